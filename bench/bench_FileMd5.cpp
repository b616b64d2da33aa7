// The engine's file sum of a 1 GiB generated file beside md5sum of the same file, warm cache,
// alternated, best of three. Targets: at least 0.8 times md5sum's throughput, and a peak memory
// growth under 16 MiB (the file is never held whole).
#include "ProcessRunner.h"
#include "SyncRules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
constexpr qint64 kFileSize = qint64(1) << 30;

// Captures the digits of a line such as "VmHWM:     1234 kB". Gives -1 when the file cannot be
// opened and 0 when the field is absent, since the capture is then empty.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpression line(QString::fromLatin1(field) + QStringLiteral(":\\s+(\\d+) kB"));
    return line.match(text).captured(1).toLongLong();
}

// Writes 1,024 blocks of 1 MiB and holds only one at a time. VmHWM covers the whole life of the
// process and is not reset, so a large buffer here would show up in the measured peak.
bool generate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    // Xorshift state: it must not be 0, which would yield only zeros. It carries on from block to
    // block, so the blocks differ.
    quint32 x = 2463534242u;
    for (qint64 written = 0; written < kFileSize; written += block.size()) {
        for (int i = 0; i < block.size(); i += 4) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            memcpy(block.data() + i, &x, 4);
        }
        // A short write, as on a full disk, ends the run instead of timing a smaller file.
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/big.bin");
    if (!dir.isValid() || !generate(path)) {
        out << "fileMd5: cannot write the 1 GiB test file\n";
        return 1;
    }
    SyncRules::fileMd5(path); // warms the cache

    // Index 0 is fileMd5, index 1 is md5sum; the first round replaces the huge start values.
    double best[2] = { 1e300, 1e300 };
    QString sums[2];
    const qint64 rssBefore = statusKiB("VmRSS");
    qint64 peak = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        sums[0] = SyncRules::fileMd5(path);
        best[0] = qMin(best[0], timer.nsecsElapsed() / 1e9);
        // md5sum runs as a process of its own, so its memory is not in this figure.
        peak = qMax(peak, statusKiB("VmHWM"));

        timer.restart();
        const ProcessRunner::Result result = ProcessRunner::run(QStringLiteral("md5sum"), { path }, 600000);
        best[1] = qMin(best[1], timer.nsecsElapsed() / 1e9);
        // md5sum prints 32 hex digits and then the file name; the digits are put in upper case to
        // compare with fileMd5's.
        sums[1] = QString::fromLatin1(result.standardOutput.left(32)).toUpper();
    }
    const double mb = kFileSize / 1e6;
    // Both read the same bytes, so the inverse ratio of times is the ratio of throughputs:
    // md5sum's 2.0 s over 2.5 s gives 0.8, just enough.
    const double ratio = best[1] / best[0];
    const double growthMiB = (peak - rssBefore) / 1024.0;
    out << QStringLiteral("fileMd5: %1 MB/s, md5sum: %2 MB/s, ratio %3 (target >= 0.80)\n")
               .arg(mb / best[0], 0, 'f', 0)
               .arg(mb / best[1], 0, 'f', 0)
               .arg(ratio, 0, 'f', 2);
    out << QStringLiteral("peak memory growth: %1 MiB (target < 16)\n").arg(growthMiB, 0, 'f', 1);
    // A wrong sum fails the run whatever the speed.
    if (sums[0] != sums[1]) {
        out << "fileMd5 and md5sum disagree: " << sums[0] << " " << sums[1] << "\n";
        return 1;
    }
    return ratio >= 0.8 && growthMiB < 16 ? 0 : 1;
}
