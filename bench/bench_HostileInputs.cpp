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
// - the same endless answer to the engine's own md5 request, to the weather widget and to a
//   news feed, each in a run of its own. Targets: peak memory growth under 32 MiB, and the
//   request given up within its deadline.
//
//   bench_HostileInputs

#include "AppModel.h"
#include "Controller.h"
#include "FakeMakerServer.h"
#include "LUSYNC.h"
#include "PacLookup.h"
#include "ProxyResolver.h"
#include "RssReader.h"
#include "ServerRequests.h"
#include "SyncSettings.h"
#include "TempDataRoot.h"
#include "TransferSettings.h"
#include "WidgetSettings.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <memory>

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
    server.setReply("GET", "/lubox/json_Cmd.php", FakeMakerServer::endlessBody());
    server.setReply("GET", "/data/2.5/weather", FakeMakerServer::endlessBody());
    // The widget's cycle ends with its forecast, asked once the weather answer is over.
    server.setReply("GET", "/data/2.5/forecast", FakeMakerServer::json(QJsonObject {}));
    server.setReply("GET", "/feed.xml", FakeMakerServer::endlessBody());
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

const char *const kAnswerCases[] = { "engine md5 request", "weather widget", "news feed" };

struct AnswerFigure
{
    double growthMiB = 0;
    qint64 ms = 0;
    bool givenUp = false;
    qint64 deadlineMs = 0;
};

// One endless answer to one of the program's own requests, against the server at base.
AnswerFigure measureAnswer(int which, const QString &base)
{
    TempDataRoot root;
    classVersion::setNomDeDomaine(base);
    QEventLoop loop;
    AnswerFigure figure;
    qint64 peak = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, &loop, [&] { peak = qMax(peak, statusKiB("VmRSS")); });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    std::unique_ptr<LUSYNC> engine;
    std::unique_ptr<AppModel> weather;
    std::unique_ptr<RssReader> feed;
    std::function<void()> start;
    if (which == 0) {
        for (int p = 0; p < SyncSettings::PeriodCount; ++p)
            SyncSettings::setPeriod(SyncSettings::Period(p), 100000000);
        engine = std::make_unique<LUSYNC>();
        figure.deadlineMs = TransferSettings::requestDeadlineMs();
        QTimer *poll = new QTimer(&loop);
        QObject::connect(poll, &QTimer::timeout, &loop, [&] {
            if (!engine->serverRequests().md5RequestRunning())
                loop.quit();
        });
        start = [&, poll] {
            engine->getMd5Player(QStringLiteral("lu_75001_A/00042/"));
            poll->start(10);
        };
    } else if (which == 1) {
        WidgetSettings::setWeatherBase(base.chopped(1));
        WidgetSettings::setWeatherKey(QStringLiteral("bench"));
        weather = std::make_unique<AppModel>();
        figure.deadlineMs = TransferSettings::requestDeadlineMs();
        QObject::connect(weather.get(), &AppModel::weatherChanged, &loop, &QEventLoop::quit);
        start = [&] { weather->setZip(QStringLiteral("75001,fr")); };
    } else {
        feed = std::make_unique<RssReader>();
        figure.deadlineMs = feed->settings().deadlineMs;
        QObject::connect(feed.get(), &RssReader::feedsReady, &loop, &QEventLoop::quit);
        start = [&] {
            feed->initRssFeeds({ QStringLiteral("WIDGETRSS") }, { QStringLiteral("1") },
                { base + QStringLiteral("feed.xml") }, { QStringLiteral("5000") }, QStringLiteral("00:20:00"),
                QStringLiteral("7"));
        };
    }
    sampler.start(20);
    resetPeak();
    const qint64 before = statusKiB("VmRSS");
    QElapsedTimer clock;
    clock.start();
    start();
    loop.exec();
    figure.ms = clock.elapsed();
    sampler.stop();
    peak = qMax(peak, statusKiB("VmHWM"));
    figure.growthMiB = double(peak - before) / 1024.0;
    figure.givenUp = figure.ms < 300000;
    return figure;
}

} // namespace

int main(int argc, char **argv)
{
    int answerAt = -1;
    for (int i = 1; i + 2 < argc; ++i) {
        if (qstrcmp(argv[i], "--answer") == 0)
            answerAt = i;
    }
    // The engine and the widgets live in a GUI application; no window is shown.
    if (answerAt > 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application = answerAt > 0
        ? std::make_unique<QGuiApplication>(argc, argv)
        : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication &app = *application;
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
    if (answerAt > 0) {
        const AnswerFigure figure = measureAnswer(
            QString::fromLocal8Bit(argv[answerAt + 1]).toInt(), QString::fromLocal8Bit(argv[answerAt + 2]));
        std::printf("%.1f %lld %d %lld\n", figure.growthMiB, static_cast<long long>(figure.ms),
            figure.givenUp ? 1 : 0, static_cast<long long>(figure.deadlineMs));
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
        out.flush();

        // The program's own requests, each in a run of its own against the same server.
        server.start(app.applicationFilePath(), { QStringLiteral("--serve") });
        if (!server.waitForStarted() || !server.waitForReadyRead(10000)) {
            out << "cannot start the server\n";
            return 2;
        }
        const QString again
            = QStringLiteral("http://127.0.0.1:%1/").arg(QString::fromLatin1(server.readLine().trimmed()));
        for (int i = 0; i < int(sizeof(kAnswerCases) / sizeof(kAnswerCases[0])); ++i) {
            QProcess run;
            run.start(app.applicationFilePath(), { QStringLiteral("--answer"), QString::number(i), again });
            run.waitForFinished(310000);
            const QList<QByteArray> figures = run.readAllStandardOutput().trimmed().split(' ');
            const bool ran = figures.size() == 4;
            const double growth = figures.value(0).toDouble();
            const qint64 ms = figures.value(1).toLongLong();
            const qint64 deadline = figures.value(3).toLongLong();
            const bool memoryOk = ran && growth < 32.0;
            const bool timeOk = ran && figures.value(2) == "1" && ms <= deadline;
            ok = ok && memoryOk && timeOk;
            out << "endless answer to the " << kAnswerCases[i] << ": memory growth "
                << QString::number(growth, 'f', 1) << " MiB, target < 32 MiB "
                << (memoryOk ? "met" : "MISSED") << "; given up after " << ms << " ms, target <= " << deadline
                << " ms (its deadline) " << (timeOk ? "met" : "MISSED") << "\n";
            out.flush();
        }
        server.kill();
        server.waitForFinished();
    }
    out.flush();
    return ok ? 0 : 1;
}
