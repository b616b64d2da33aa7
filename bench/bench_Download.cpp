// Downloads one large file (1 GiB by default) from the fake maker server through a Controller,
// and the same file with curl from the same server in the same run. The server runs in a
// child process so that only the downloader's memory is measured. Targets: peak memory grows
// by at most 32 MiB during the download, and the throughput is at least 70% of curl's.
//
//   bench_Download [--size BYTES]

#include "Controller.h"
#include "FakeMakerServer.h"
#include "TempDataRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// Takes the number from a line such as "VmRSS:     1234 kB": the name and colon are cut off, the
// rest is trimmed and its first word, 1234, is returned. Gives -1 when the file cannot be opened
// or has no such field.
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

// Writing 5 to clear_refs makes Linux set VmHWM back to the current resident size, so that a peak
// reached before the download is not counted.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Body of the child process. It hands its port to the parent as one line on standard output, then
// serves until the parent kills it.
int serve(qint64 size)
{
    FakeMakerServer server;
    if (!server.listen())
        return 1;
    server.setReply("GET", "/lubox/big.bin", FakeMakerServer::generated(size));
    std::printf("%u\n", unsigned(server.port()));
    // Standard output is a pipe here and so fully buffered; unflushed, the port would stay in this
    // process and the parent would give up after 10 s.
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quietDebug);
    const QStringList args = app.arguments();
    qint64 size = 1024 * kMiB;
    // Read before the --serve test because the child is given both options. Index 0 is the program
    // itself, and indexOf gives -1 when the option is absent.
    const int sizeAt = args.indexOf(QStringLiteral("--size"));
    if (sizeAt > 0)
        size = args.value(sizeAt + 1).toLongLong();
    if (args.contains(QStringLiteral("--serve")))
        return serve(size);

    QTextStream out(stdout);
    QProcess server;
    // The same executable acts as the server, with the size passed on so that both processes agree
    // on the length of the file.
    server.start(app.applicationFilePath(),
        { QStringLiteral("--serve"), QStringLiteral("--size"), QString::number(size) });
    if (!server.waitForStarted() || !server.waitForReadyRead(10000)) {
        out << "cannot start the server\n";
        return 2;
    }
    const QString url = QStringLiteral("http://127.0.0.1:%1/lubox/big.bin")
                            .arg(QString::fromLatin1(server.readLine().trimmed()));

    // curl first.
    QTemporaryDir curlDir;
    const QString curlFile = curlDir.filePath(QStringLiteral("big.bin"));
    QProcess curl;
    QElapsedTimer clock;
    clock.start();
    curl.start(QStringLiteral("curl"), { QStringLiteral("-s"), QStringLiteral("-o"), curlFile, url });
    // No time limit, since the size is the caller's choice.
    curl.waitForFinished(-1);
    // At least 1 ms, because the rates divide by it.
    const qint64 curlMs = qMax<qint64>(1, clock.elapsed());
    // A file that curl did not write has size 0, which fails the completeness test below.
    const qint64 curlSize = QFileInfo(curlFile).size();
    QFile::remove(curlFile);

    // Then the worker.
    TempDataRoot root;
    Controller controller;
    int outcome = 0;
    QEventLoop loop;
    // Values under 2 leave the loop running. Any value from 2 up ends it, but only 2 itself counts
    // as complete.
    QObject::connect(&controller, &Controller::signalHTTPStatus, &loop, [&](const QString &key, int value) {
        if (key == QLatin1String("m_FLAG_FichierTelecharge") && value >= 2) {
            outcome = value;
            loop.quit();
        }
    });
    qint64 peakRss = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, &loop, [&] { peakRss = qMax(peakRss, statusKiB("VmRSS")); });
    sampler.start(20);

    // The Controller already exists, so what it costs to build is in the baseline and only the
    // growth during the transfer is measured.
    resetPeak();
    const qint64 rssBefore = statusKiB("VmRSS");
    clock.restart();
    emit controller.signalurltodownload(url, QStringLiteral("BENCH/"), 0);
    loop.exec();
    const qint64 ourMs = qMax<qint64>(1, clock.elapsed());
    sampler.stop();
    // The kernel's own high-water mark catches peaks that fall between two samples 20 ms apart.
    const qint64 hwm = statusKiB("VmHWM");
    peakRss = qMax(peakRss, hwm);
    const qint64 ourSize = QFileInfo(root.path(QStringLiteral("BENCH/big.bin"))).size();
    QFile::remove(root.path(QStringLiteral("BENCH/big.bin")));

    server.kill();
    server.waitForFinished();

    // Bytes to MiB, milliseconds to seconds: 1 GiB in 2,000 ms is 1024 / 2 = 512 MiB/s.
    const double curlRate = double(curlSize) / kMiB / (curlMs / 1000.0);
    const double ourRate = double(ourSize) / kMiB / (ourMs / 1000.0);
    // The status fields are in KiB, so a rise of 34,816 is 34 MiB and misses the target.
    const double growthMiB = double(peakRss - rssBefore) / 1024.0;
    // Both copies must have the full size, or the two rates would compare different amounts of
    // work.
    const bool complete = outcome == 2 && ourSize == size && curlSize == size;
    const bool memoryOk = growthMiB <= 32.0;
    const bool speedOk = ourRate >= 0.7 * curlRate;

    out << "size            " << size << " bytes\n";
    out << "curl            " << curlMs << " ms, " << QString::number(curlRate, 'f', 1) << " MiB/s\n";
    out << "worker          " << ourMs << " ms, " << QString::number(ourRate, 'f', 1) << " MiB/s ("
        << QString::number(100.0 * ourRate / curlRate, 'f', 0) << "% of curl)\n";
    out << "memory growth   " << QString::number(growthMiB, 'f', 1) << " MiB (RSS before " << rssBefore / 1024
        << " MiB)\n";
    out << "complete        " << (complete ? "yes" : "NO") << "\n";
    out << "memory target   " << (memoryOk ? "met" : "MISSED") << "\n";
    out << "speed target    " << (speedOk ? "met" : "MISSED") << "\n";
    out.flush();
    // Exit code 1 is a missed target or an incomplete file; 2, above, is a server that did not
    // start.
    return complete && memoryOk && speedOk ? 0 : 1;
}
