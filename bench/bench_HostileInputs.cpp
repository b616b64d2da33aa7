// Memory and time held against hostile input, each measured against this process's own
// baseline in the same run:
// - a PAC file that doubles a string without end, one that sorts for many seconds in one
//   native call, and one that keeps state between lookups (100 lookups of distinct hosts).
//   Targets: memory above the baseline, this process and the PAC helper together, under
//   256 MiB; each lookup ends within the script's limit plus the helper's margin (+250 ms to
//   reap it).
// - a server answer that never ends, to a request parsed in memory (the player information).
//   The server runs in a child process, so only the worker's memory is measured. Target:
//   memory growth under 4 times the answer limit (the answer buffer, its growth by doubling
//   and what is in flight).
//
//   bench_HostileInputs

#include "Controller.h"
#include "FakeMakerServer.h"
#include "PacLookup.h"
#include "ProxyResolver.h"
#include "TempDataRoot.h"
#include "TransferSettings.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

qint64 childrenPeakKiB()
{
    struct rusage usage = {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int serve()
{
    FakeMakerServer server;
    if (!server.listen())
        return 1;
    server.setReply("POST", "/WebManager/modeles/GetDataPlayer.php", FakeMakerServer::endlessBody());
    std::printf("%u\n", unsigned(server.port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

const char kDoubling[] = "function FindProxyForURL(url, host) {\n"
                         "    var s = '0123456789abcdef';\n"
                         "    for (;;) { s = s + s; if (s.indexOf('PROXY') >= 0) return 'PROXY never:1'; }\n"
                         "}\n";
const char kSorting[] = "function FindProxyForURL(u, h) { var a = [];\n"
                        "  for (var i = 0; i < 3000000; i++) a.push((i * 7919) % 1000003);\n"
                        "  a.sort(); return 'PROXY sorted:1'; }\n";
const char kStateful[] = "var kept = [];\n"
                         "function FindProxyForURL(url, host) {\n"
                         "    kept.push(new Array(4 * 1024 * 1024 + 1).join('x'));\n"
                         "    return 'PROXY kept' + kept.length + ':3128';\n"
                         "}\n";

const struct
{
    const char *name;
    const char *script;
    int lookups;
} kPacCases[] = { { "doubling string", kDoubling, 1 }, { "native sort", kSorting, 1 },
    { "state kept, 100 hosts", kStateful, 100 } };

struct PacFigure
{
    qint64 ms = 0;
    double growthMiB = 0;
};

// Memory above the baseline taken just before: this process's peak and the helpers' peak.
PacFigure measurePac(TempDataRoot &root, const char *script, int lookups)
{
    root.write(QStringLiteral("DATA/proxy-vmt.pac"), script);
    PacLookup::reset();
    PacLookup::setHelperPath(QStringLiteral(LUBOX_PAC_HELPER));
    resetPeak();
    const qint64 before = statusKiB("VmRSS");
    QElapsedTimer clock;
    clock.start();
    qint64 slowest = 0;
    for (int i = 0; i < lookups; ++i) {
        QElapsedTimer one;
        one.start();
        pacProxy(QStringLiteral("host%1.example.net").arg(i));
        slowest = qMax(slowest, one.elapsed());
    }
    PacFigure figure;
    figure.ms = slowest;
    figure.growthMiB = double(statusKiB("VmHWM") - before + childrenPeakKiB()) / 1024.0;
    return figure;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quietDebug);
    if (app.arguments().contains(QStringLiteral("--serve")))
        return serve();
    const int pacAt = app.arguments().indexOf(QStringLiteral("--pac"));
    if (pacAt > 0) {
        TempDataRoot root;
        const auto &c = kPacCases[app.arguments().value(pacAt + 1).toInt()];
        const PacFigure figure = measurePac(root, c.script, c.lookups);
        std::printf("%.1f %lld\n", figure.growthMiB, static_cast<long long>(figure.ms));
        return 0;
    }
    QTextStream out(stdout);
    bool ok = true;

    // PAC files, each in a run of its own so that the helpers' peak is that case's alone.
    const qint64 timeTarget = PacLookup::timeLimitMs() + PacLookup::marginMs() + 250;
    for (int i = 0; i < int(sizeof(kPacCases) / sizeof(kPacCases[0])); ++i) {
        QProcess run;
        run.start(app.applicationFilePath(), { QStringLiteral("--pac"), QString::number(i) });
        run.waitForFinished(120000);
        const QList<QByteArray> figures = run.readAllStandardOutput().trimmed().split(' ');
        const double growthMiB = figures.value(0).toDouble();
        const qint64 ms = figures.value(1).toLongLong();
        const bool ran = figures.size() == 2;
        const bool memoryOk = ran && growthMiB < 256.0;
        const bool timeOk = ran && ms <= timeTarget;
        ok = ok && memoryOk && timeOk;
        out << "PAC " << kPacCases[i].name << ": memory above baseline (process + helper) "
            << QString::number(growthMiB, 'f', 1) << " MiB, target < 256 MiB "
            << (memoryOk ? "met" : "MISSED") << "; slowest lookup " << ms << " ms, target <= " << timeTarget
            << " ms " << (timeOk ? "met" : "MISSED") << "\n";
        out.flush();
    }

    // An endless answer.
    {
        QProcess server;
        server.start(app.applicationFilePath(), { QStringLiteral("--serve") });
        if (!server.waitForStarted() || !server.waitForReadyRead(10000)) {
            out << "cannot start the server\n";
            return 2;
        }
        const QString base
            = QStringLiteral("http://127.0.0.1:%1/").arg(QString::fromLatin1(server.readLine().trimmed()));
        TempDataRoot root;
        classVersion::setNomDeDomaine(base);
        Controller controller;
        QEventLoop loop;
        QString error;
        QObject::connect(&controller, &Controller::signalInfoPlayerStatus, &loop, [&](const QString &e) {
            error = e;
            loop.quit();
        });
        qint64 peak = 0;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, &loop, [&] { peak = qMax(peak, statusKiB("VmRSS")); });
        sampler.start(20);
        QTimer::singleShot(300000, &loop, &QEventLoop::quit);

        resetPeak();
        const qint64 before = statusKiB("VmRSS");
        QElapsedTimer clock;
        clock.start();
        emit controller.signalInfoPlayerHttp(QStringLiteral("S9"));
        loop.exec();
        const qint64 ms = clock.elapsed();
        sampler.stop();
        peak = qMax(peak, statusKiB("VmHWM"));
        server.kill();
        server.waitForFinished();

        const double limitMiB = double(TransferSettings::answerLimitBytes()) / kMiB;
        const double growthMiB = double(peak - before) / 1024.0;
        const bool failed = !error.isEmpty();
        const bool memoryOk = growthMiB < 4 * limitMiB;
        ok = ok && failed && memoryOk;
        out << "endless answer: memory growth " << QString::number(growthMiB, 'f', 1) << " MiB, target < "
            << QString::number(4 * limitMiB, 'f', 0) << " MiB (4 x the " << QString::number(limitMiB, 'f', 0)
            << " MiB answer limit) " << (memoryOk ? "met" : "MISSED") << "; ended as failed after " << ms
            << " ms: " << (failed ? "yes" : "NO") << " (" << error << ")\n";
    }
    out.flush();
    return ok ? 0 : 1;
}
