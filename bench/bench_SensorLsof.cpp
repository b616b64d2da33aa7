// Counts the open-file lines of an lsof stand-in that prints 500,000 lines (about 60 MB)
// through the sensor object, and the same output with wc -l in the same run. Targets: at least
// half of wc's throughput, and peak memory growing by at most 4 MiB while the count runs.
//
//   bench_SensorLsof [--lines N]

#include "API_SENSOR.h"
#include "StartupValues.h"
#include "WidgetSettings.h"

#include "StubKit.h"
#include "TempDataRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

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

// Lets the peak resident size start again from the current one.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qint64 lines = 500000;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--lines"));
    if (at >= 0)
        lines = args.value(at + 1).toLongLong();

    TempDataRoot root;
    StubKit stubs;
    const QString listing = stubs.binDir() + QStringLiteral("/lsof.txt");
    {
        QFile file(listing);
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        const QByteArray pad(64, 'x');
        for (qint64 i = 0; i < lines; ++i)
            file.write("lubox    1234 root  " + QByteArray::number(i % 1000) + "u  REG  179,2  4096  "
                + QByteArray::number(100000 + i) + " /home/LUBOX/" + pad + '\n');
    }
    const qint64 bytes = QFile(listing).size();
    stubs.addScript(QStringLiteral("lsof"), "cat \"$STUB_DIR/lsof.txt\"\n");
    WidgetSettings::setLsofPath(stubs.binDir() + QStringLiteral("/lsof"));

    QElapsedTimer clock;
    clock.start();
    QProcess wc;
    wc.start(QStringLiteral("sh"),
        { QStringLiteral("-c"), QStringLiteral("\"$0\" | wc -l"), WidgetSettings::lsofPath() });
    wc.waitForFinished(-1);
    const double wcSeconds = clock.nsecsElapsed() / 1e9;
    const QByteArray wcCount = wc.readAllStandardOutput().trimmed();

    StartupValues::setPlatformName(QStringLiteral("raspberry4"));
    const qint64 rssBefore = statusKiB("VmRSS");
    resetPeak();
    API_SENSOR sensor(nullptr, 3600000, 1);
    // The reading is timed from the start of the lsof process, the last of the five.
    const QList<QProcess *> tools = sensor.findChildren<QProcess *>(Qt::FindDirectChildrenOnly);
    if (tools.size() != 5)
        return 2;
    QObject::connect(tools.last(), &QProcess::started, [&clock] { clock.restart(); });
    QEventLoop loop;
    QObject::connect(&sensor, &API_SENSOR::lsofChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    const double sensorSeconds = clock.nsecsElapsed() / 1e9;
    const qint64 growthKiB = statusKiB("VmHWM") - rssBefore;

    const double wcRate = bytes / kMiB / wcSeconds;
    const double sensorRate = bytes / kMiB / sensorSeconds;
    const double ratio = sensorRate / wcRate;
    std::printf("lsof output: %lld lines, %.1f MiB\n", lines, double(bytes) / kMiB);
    std::printf("wc -l: %s lines in %.3f s, %.1f MiB/s\n", wcCount.constData(), wcSeconds, wcRate);
    std::printf(
        "sensor: %s pieces in %.3f s, %.1f MiB/s\n", qPrintable(sensor.lsof()), sensorSeconds, sensorRate);
    std::printf("throughput ratio sensor/wc: %.2f (target >= 0.50)\n", ratio);
    std::printf("peak memory growth: %.2f MiB (target <= 4)\n", growthKiB / 1024.0);
    const bool ok = ratio >= 0.5 && growthKiB <= 4 * 1024 && sensor.lsof().toLongLong() > lines;
    return ok ? 0 : 1;
}
