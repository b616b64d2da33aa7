// A zone's two MpvPlayer instances used as the zone screen uses them, on clips ffmpeg makes for
// the run: frames dropped per clip (targets: at most 3% at 720p, 5% at 1080p), the hand-over gap
// between two consecutive videos (target: no background frame, under one frame interval, 40 ms;
// a cold switch printed beside it), and the peak memory growth of playing a clip (targets: a
// 120 s clip within 10% of a 10 s one, a 2160p clip within 256 MiB). Runs under a display.
#include "MpvScene.h"
#include "VideoClip.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <cstdio>
#include <limits>

namespace {
constexpr int kFps = 25;
constexpr qint64 kFrameNs = 1000000000LL / kFps;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QByteArray zoneScene()
{
    return "MpvPlayer { objectName: \"p1\"; anchors.fill: parent; instanceName: \"1\"; z: 10 }\n"
           "MpvPlayer { objectName: \"p2\"; anchors.fill: parent; instanceName: \"2\"; z: 999; opacity: 0 }";
}

QByteArray qmlImport()
{
    return "import \"" + QUrl::fromLocalFile(QStringLiteral(LUBOX_QML_DIR)).toString().toUtf8() + "\"\n";
}

// A wait that runs out is reported by what it waited for: the figure after it would mean nothing.
template <typename Condition> bool waitFor(const char *what, Condition condition, int timeoutMs)
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return true;
    out() << QStringLiteral("not within %1 s: %2   MISSED\n").arg(timeoutMs / 1000).arg(QLatin1String(what));
    out().flush();
    return false;
}

struct Zone
{
    explicit Zone(int width = 1920, int height = 1080)
        : scene(zoneScene(), QColor(255, 0, 255), width, height, qmlImport())
    {
        p1 = scene.window->findChild<QObject *>("p1");
        p2 = scene.window->findChild<QObject *>("p2");
        mpv1 = p1->findChild<MpvObject *>("mpv");
        mpv2 = p2->findChild<MpvObject *>("mpv");
        ready = scene.show()
            && waitFor(
                "both instances' first render",
                [this] { return mpv1->renderRecords().size() > 0 && mpv2->renderRecords().size() > 0; },
                20000);
    }
    static void load(QObject *player, const QString &file)
    {
        player->setProperty("source", QUrl::fromLocalFile(file).toString());
    }
    static void play(QObject *player) { QMetaObject::invokeMethod(player, "play"); }

    MpvScene::Window scene;
    QObject *p1 = nullptr;
    QObject *p2 = nullptr;
    MpvObject *mpv1 = nullptr;
    MpvObject *mpv2 = nullptr;
    bool ready = false; // the window showed and both instances rendered
};

int newFramesSince(const MpvObject *mpv, int from)
{
    const auto records = mpv->renderRecords();
    int count = 0;
    for (int i = from; i < records.size(); ++i)
        count += records.at(i).newFrame ? 1 : 0;
    return count;
}

bool droppedFrames(const QString &clip, const char *label, double targetPercent, const QSize &zoneSize)
{
    Zone zone(zoneSize.width(), zoneSize.height());
    if (!zone.ready)
        return false;
    const int from = zone.mpv1->renderRecords().size();
    bool ended = false;
    QObject::connect(zone.mpv1, &MpvObject::finished, zone.mpv1, [&] { ended = true; });
    Zone::load(zone.p1, clip);
    if (!waitFor(
            "the clip ready", [&] { return zone.mpv1->videoReady(); }, 20000))
        return false;
    Zone::play(zone.p1);
    if (!waitFor(
            "the clip's end", [&] { return ended; }, 60000))
        return false;
    const int expected = 10 * kFps;
    const int drawn = newFramesSince(zone.mpv1, from);
    const int dropped = qMax(0, expected - drawn);
    const double percent = 100.0 * dropped / expected;
    const bool ok = ended && percent <= targetPercent;
    out() << QStringLiteral(
        "frames dropped, 10 s %1 clip in a %7x%8 zone: %2 of %3 (%4%)   target: at most %5%   %6\n")
                 .arg(QLatin1String(label))
                 .arg(dropped)
                 .arg(expected)
                 .arg(percent, 0, 'f', 1)
                 .arg(targetPercent)
                 .arg(ok ? "ok" : "MISSED")
                 .arg(zoneSize.width())
                 .arg(zoneSize.height());
    out().flush();
    return ok;
}

qint64 lastNewFrame(const MpvObject *mpv, qint64 before = std::numeric_limits<qint64>::max())
{
    qint64 last = 0;
    for (const auto &record : mpv->renderRecords())
        if (record.newFrame && record.nanoseconds <= before)
            last = record.nanoseconds;
    return last;
}

qint64 firstNewFrameAfter(const MpvObject *mpv, int from)
{
    const auto records = mpv->renderRecords();
    for (int i = from; i < records.size(); ++i)
        if (records.at(i).newFrame)
            return records.at(i).nanoseconds;
    return 0;
}

bool handOver(const QString &clipA, const QString &clipB)
{
    // Warm: B waits loaded and paused in "2" while A plays in "1".
    Zone zone;
    if (!zone.ready)
        return false;
    Zone::load(zone.p1, clipA);
    Zone::load(zone.p2, clipB);
    if (!waitFor(
            "both clips ready", [&] { return zone.mpv1->videoReady() && zone.mpv2->videoReady(); }, 20000)
        || !waitFor(
            "the paused clip's first frame", [&] { return newFramesSince(zone.mpv2, 0) > 0; }, 20000))
        return false;
    int fromB = 0;
    bool switched = false;
    QObject::connect(zone.mpv1, &MpvObject::finished, zone.mpv1, [&] {
        fromB = zone.mpv2->renderRecords().size();
        Zone::play(zone.p2);
        zone.p2->setProperty("opacity", 1.0);
        zone.p1->setProperty("opacity", 0.0);
        switched = true;
    });
    // A frame between the two videos shows the background when neither instance is visible with
    // a picture.
    int backgroundFrames = 0;
    bool watching = true;
    QObject::connect(zone.scene.window.get(), &QQuickWindow::frameSwapped, zone.mpv1, [&] {
        if (!watching)
            return;
        const auto shows = [](QObject *player, MpvObject *mpv) {
            const auto records = mpv->renderRecords();
            const bool picture = !records.isEmpty() && records.last().newFrame;
            return picture && player->property("opacity").toDouble() * mpv->opacity() >= 0.5;
        };
        if (!shows(zone.p1, zone.mpv1) && !shows(zone.p2, zone.mpv2))
            ++backgroundFrames;
    });
    Zone::play(zone.p1);
    if (!waitFor(
            "the warm switch's first frame",
            [&] { return switched && firstNewFrameAfter(zone.mpv2, fromB) > 0; }, 60000))
        return false;
    watching = false;
    const qint64 lastA = lastNewFrame(zone.mpv1);
    const qint64 firstB = firstNewFrameAfter(zone.mpv2, fromB);
    const double warmMs = (firstB - lastA) / 1e6;

    // Cold: B loaded into "1" once A has ended.
    Zone cold;
    if (!cold.ready)
        return false;
    Zone::load(cold.p1, clipA);
    int fromCold = 0;
    bool coldSwitched = false;
    QObject::connect(cold.mpv1, &MpvObject::finished, cold.mpv1, [&] {
        fromCold = cold.mpv1->renderRecords().size();
        Zone::load(cold.p1, clipB);
        Zone::play(cold.p1);
        coldSwitched = true;
    });
    if (!waitFor(
            "the cold clip ready", [&] { return cold.mpv1->videoReady(); }, 20000))
        return false;
    Zone::play(cold.p1);
    if (!waitFor(
            "the cold switch's first frame",
            [&] { return coldSwitched && firstNewFrameAfter(cold.mpv1, fromCold) > 0; }, 60000))
        return false;
    const qint64 lastColdA = lastNewFrame(cold.mpv1, firstNewFrameAfter(cold.mpv1, fromCold) - 1);
    const double coldMs = (firstNewFrameAfter(cold.mpv1, fromCold) - lastColdA) / 1e6;

    const bool ok = switched && backgroundFrames == 0 && warmMs < kFrameNs / 1e6;
    out() << QStringLiteral(
        "hand-over gap, preloaded instance: %1 ms, %2 background frame(s)   target: under %3 ms, "
        "none   %4\n")
                 .arg(warmMs, 0, 'f', 1)
                 .arg(backgroundFrames)
                 .arg(kFrameNs / 1e6, 0, 'f', 0)
                 .arg(ok ? "ok" : "MISSED");
    out() << QStringLiteral("hand-over gap, cold switch in one instance: %1 ms   (for comparison)\n")
                 .arg(coldMs, 0, 'f', 1);
    out().flush();
    return ok;
}

qint64 statusKiB(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Child mode: plays one clip in a zone, prints the peak RSS growth in KiB.
int memoryChild(const QString &clip)
{
    Zone zone;
    if (!zone.ready)
        return 1;
    const qint64 before = statusKiB("VmRSS:");
    bool ended = false;
    QObject::connect(zone.mpv1, &MpvObject::finished, zone.mpv1, [&] { ended = true; });
    Zone::load(zone.p1, clip);
    if (!waitFor(
            "the clip ready", [&] { return zone.mpv1->videoReady(); }, 30000))
        return 1;
    Zone::play(zone.p1);
    if (!waitFor(
            "the clip's end", [&] { return ended; }, 300000))
        return 1;
    std::printf("%lld\n", static_cast<long long>(statusKiB("VmHWM:") - before));
    return 0;
}

qint64 memoryGrowth(const QString &clip)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--memory"), clip });
    if (!child.waitForFinished(400000) || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().split('\n').last().toLongLong();
}

bool memory(const QTemporaryDir &dir)
{
    const qint64 short720 = memoryGrowth(dir.filePath("a720.mp4"));
    const qint64 long720 = memoryGrowth(dir.filePath("long720.mp4"));
    const qint64 uhd = memoryGrowth(dir.filePath("uhd.mp4"));
    const bool longOk = short720 > 0 && long720 > 0 && long720 <= short720 * 1.1;
    const bool uhdOk = uhd > 0 && uhd <= 256 * 1024;
    out() << QStringLiteral(
        "peak RSS growth, 10 s 720p: %1 MiB; 120 s 720p: %2 MiB   target: within 10%   %3\n")
                 .arg(short720 / 1024.0, 0, 'f', 1)
                 .arg(long720 / 1024.0, 0, 'f', 1)
                 .arg(longOk ? "ok" : "MISSED");
    out() << QStringLiteral("peak RSS growth, 10 s 2160p: %1 MiB   target: at most 256 MiB   %2\n")
                 .arg(uhd / 1024.0, 0, 'f', 1)
                 .arg(uhdOk ? "ok" : "MISSED");
    out().flush();
    return longOk && uhdOk;
}

} // namespace

int main(int argc, char **argv)
{
    MpvScene::prepareApplication(QStringLiteral("raspberry5"));
    QGuiApplication app(argc, argv);
    MpvScene::afterApplication();
    // libmpv's own lines (decoder probing) would drown the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--memory"))
        return memoryChild(args.at(2));

    QTemporaryDir dir;
    out() << "making the clips...\n";
    out().flush();
    const bool made = VideoClip::make(dir.filePath("a720.mp4"), 10, "0x20a040", 1280, 720)
        && VideoClip::make(dir.filePath("b720.mp4"), 10, "0x283cc8", 1280, 720)
        && VideoClip::make(dir.filePath("a1080.mp4"), 10, "0x20a040", 1920, 1080)
        && VideoClip::make(dir.filePath("long720.mp4"), 120, "0x20a040", 1280, 720)
        && VideoClip::make(dir.filePath("uhd.mp4"), 10, "0x20a040", 3840, 2160);
    if (!made)
        return 1;
    // The full-screen zone is the target; a small zone shows what the renderer costs apart from
    // the fill rate of the machine's OpenGL (Mesa's software renderer under Xvfb).
    bool ok = droppedFrames(dir.filePath("a720.mp4"), "720p", 3, QSize(1920, 1080));
    ok = droppedFrames(dir.filePath("a1080.mp4"), "1080p", 5, QSize(1920, 1080)) && ok;
    droppedFrames(dir.filePath("a720.mp4"), "720p", 3, QSize(640, 360));
    droppedFrames(dir.filePath("a1080.mp4"), "1080p", 5, QSize(640, 360));
    ok = handOver(dir.filePath("a720.mp4"), dir.filePath("b720.mp4")) && ok;
    ok = memory(dir) && ok;
    return ok ? 0 : 1;
}
