// A zone's two MpvPlayer instances used as the zone screen uses them, on clips ffmpeg makes for
// the run: frames dropped per clip (targets: at most 3% at 720p, 5% at 1080p), the hand-over gap
// between two consecutive videos (target: no background frame, under one frame interval, 40 ms;
// a cold switch printed beside it), the zone screen's own hand-over over ten changes between two
// video slides (the same targets; mpv's own playlist of the same clips beside it when mpv is
// installed), and the peak memory growth of playing a clip (targets: a 120 s clip within 10% of a
// 10 s one, a 2160p clip within 256 MiB). Runs under a display.
#include "ColourBlend.h"
#include "MpvScene.h"
#include "ScreenFixture.h"
#include "VideoClip.h"

#include <QElapsedTimer>
#include <QQmlProperty>
#include <QScreen>
#include <QStandardPaths>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <cstdio>
#include <limits>

namespace {

using ColourBlend::onBlend;
// Sets both the expected frame count of a clip (10 s gives 250 frames) and the interval the gaps
// are judged by: 1000000000 / 25 = 40000000 ns, or 40 ms.
constexpr int kFps = 25;
constexpr qint64 kFrameNs = 1000000000LL / kFps;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QByteArray zoneScene()
{
    // "2" lies above "1" but starts fully transparent, so a switch needs no change of stacking,
    // just of opacity. Zone looks the players up by these object names.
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
    // qWaitFor keeps processing events while it polls, which is what lets the signal handlers
    // connected by the callers run and set the flags their conditions read.
    if (QTest::qWaitFor(condition, timeoutMs))
        return true;
    out() << QStringLiteral("not within %1 s: %2   MISSED\n").arg(timeoutMs / 1000).arg(QLatin1String(what));
    out().flush();
    return false;
}

// Owns one window with both players. The raw pointers refer to objects inside the scene, so they
// are valid for as long as the Zone lives. Construction can fail without throwing: check ready
// before using the players.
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
                [this] { return mpv1->renderCount() > 0 && mpv2->renderCount() > 0; }, 20000);
    }
    // Sets the source without starting playback, so a clip can be loaded ahead and wait until
    // play() is called.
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

// Counts the renders that brought a new video frame, starting at render number from. Taking
// renderCount() beforehand and passing it here limits the count to what happened since; renders
// without the newFrame flag are left out.
int newFramesSince(const MpvObject *mpv, quint64 from)
{
    int count = 0;
    for (const auto &record : mpv->renderRecords(from))
        count += record.newFrame ? 1 : 0;
    return count;
}

bool droppedFrames(const QString &clip, const char *label, double targetPercent, const QSize &zoneSize)
{
    Zone zone(zoneSize.width(), zoneSize.height());
    if (!zone.ready)
        return false;
    // Taken before the load, so a first frame drawn while the clip is still paused counts as drawn
    // rather than dropped.
    const quint64 from = zone.mpv1->renderCount();
    bool ended = false;
    // Connected before play(), so the end of the clip cannot be missed.
    QObject::connect(zone.mpv1, &MpvObject::finished, zone.mpv1, [&] { ended = true; });
    Zone::load(zone.p1, clip);
    if (!waitFor(
            "the clip ready", [&] { return zone.mpv1->videoReady(); }, 20000))
        return false;
    Zone::play(zone.p1);
    if (!waitFor(
            "the clip's end", [&] { return ended; }, 60000))
        return false;
    // Assumes a clip of exactly 10 s, hence 250 frames. With the 3% target, 7 missing frames give
    // 2.8% and pass, while 8 give 3.2% and miss. If more frames than expected were drawn, the qMax
    // below reports zero dropped.
    const int expected = 10 * kFps;
    const int drawn = newFramesSince(zone.mpv1, from);
    const int dropped = qMax(0, expected - drawn);
    const double percent = 100.0 * dropped / expected;
    const bool ok = ended && percent <= targetPercent;
    // Each arg() fills the lowest-numbered marker still left, so width and height come last in the
    // chain because they are %7 and %8, although they appear early in the text.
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

// Time of the latest new frame at or before the given time, limit included, or 0 when there is
// none. The loop keeps overwriting its answer, so it relies on the records being in time order.
qint64 lastNewFrame(const MpvObject *mpv, qint64 before = std::numeric_limits<qint64>::max())
{
    qint64 last = 0;
    for (const auto &record : mpv->renderRecords())
        if (record.newFrame && record.nanoseconds <= before)
            last = record.nanoseconds;
    return last;
}

// Time of the first new frame from render number from onwards. It answers 0 while there is none,
// so callers can poll it with "> 0" as a wait condition.
qint64 firstNewFrameAfter(const MpvObject *mpv, quint64 from)
{
    for (const auto &record : mpv->renderRecords(from))
        if (record.newFrame)
            return record.nanoseconds;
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
    // Being ready is not enough for the waiting instance: it must also have drawn its first frame,
    // or raising its opacity would uncover a player with no picture yet.
    if (!waitFor(
            "both clips ready", [&] { return zone.mpv1->videoReady() && zone.mpv2->videoReady(); }, 20000)
        || !waitFor(
            "the paused clip's first frame", [&] { return newFramesSince(zone.mpv2, 0) > 0; }, 20000))
        return false;
    quint64 fromB = 0;
    bool switched = false;
    QObject::connect(zone.mpv1, &MpvObject::finished, zone.mpv1, [&] {
        // Read before play(), so the frame "2" drew while paused is not taken for the first frame
        // after the switch.
        fromB = zone.mpv2->renderCount();
        Zone::play(zone.p2);
        // Both opacities change within one handler call, without a return to the event loop
        // between them, so no state with both players hidden is handed to the renderer.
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
        // A player shows something when its latest render brought a frame and the effective
        // opacity reaches one half. The two opacities multiply: a player at 1.0 around a video
        // item at 0.4 gives 0.4 and does not count.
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
    // This zone stays open while the cold switch is measured below; from here on its frames no
    // longer add to the count.
    watching = false;
    const qint64 lastA = lastNewFrame(zone.mpv1);
    const qint64 firstB = firstNewFrameAfter(zone.mpv2, fromB);
    // Record times are in nanoseconds: a last frame at 5000 ms and a first one at 5033 ms give
    // 33.0 ms, which is under the 40 ms limit.
    const double warmMs = (firstB - lastA) / 1e6;

    // Cold: B loaded into "1" once A has ended.
    Zone cold;
    if (!cold.ready)
        return false;
    Zone::load(cold.p1, clipA);
    quint64 fromCold = 0;
    bool coldSwitched = false;
    QObject::connect(cold.mpv1, &MpvObject::finished, cold.mpv1, [&] {
        // One instance draws both clips here, so this render number is what separates the frames
        // of A from those of B in a single list of records.
        fromCold = cold.mpv1->renderCount();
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
    // The upper limit is inclusive, so the - 1 keeps B's own first frame from being picked as A's
    // last, which would make the gap zero.
    const qint64 lastColdA = lastNewFrame(cold.mpv1, firstNewFrameAfter(cold.mpv1, fromCold) - 1);
    const double coldMs = (firstNewFrameAfter(cold.mpv1, fromCold) - lastColdA) / 1e6;

    // The cold figure is printed for comparison and has no part in the verdict.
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

// Calls back when a QML property it is connected to changes.
class Notified : public QObject
{
    Q_OBJECT
public:
    // May be left empty, in which case notifications are ignored. It runs directly inside the
    // slot, so whatever it captures must stay alive while the connection exists.
    std::function<void()> callback;
public slots:
    // A real slot is needed because QQmlProperty::connectNotifySignal takes a receiver and a slot
    // name, not a lambda. That is also why the class has Q_OBJECT and the .moc file is included at
    // the end.
    void notify()
    {
        if (callback)
            callback();
    }
};

// Reads one pixel back from the display, so it sees the composed result and not what a player
// believes it drew. With a window, the point is relative to that window, (960, 540) for 1920x1080;
// with null, the whole screen is grabbed at its centre.
QColor centreOnDisplay(QWindow *window)
{
    const QPoint centre = window ? QPoint(window->width() / 2, window->height() / 2)
                                 : QGuiApplication::primaryScreen()->geometry().center();
    const WId id = window ? window->winId() : 0;
    return QGuiApplication::primaryScreen()
        ->grabWindow(id, centre.x(), centre.y(), 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

// The zone screen itself plays two video slides in turn: ten changes, each measured from the
// last new frame the outgoing instance drew to the first the incoming one drew after its start,
// and the frames whose centre, as the display shows it, is neither clip nor a blend of the two.
bool zoneHandOver(const QString &clipA, const QString &clipB, const QString &delay, const QString &label)
{
    // These must equal the colours main() gives the clips, 0x20a040 for A and 0x283cc8 for B;
    // otherwise every sampled frame would fail the colour test.
    const QColor colourA(0x20, 0xa0, 0x40);
    const QColor colourB(0x28, 0x3c, 0xc8);
    ScreenFixture fixture({ QStringLiteral("MpvPlayer.qml") });
    fixture.setPlatform(QStringLiteral("raspberry5"));
    // The playlist properties are parallel lists with one entry per slide: index 0 describes slide
    // A and index 1 slide B, so all of them need two entries.
    const QStringList two { QStringLiteral("ON"), QStringLiteral("ON") };
    const QStringList empty { QString(), QString() };
    const QStringList null { QStringLiteral("NULL"), QStringLiteral("NULL") };
    auto zone = fixture.create(QStringLiteral("EcranSimple.qml"),
        { { QStringLiteral("playlistEnable"), two }, { QStringLiteral("playlistType"), empty },
            { QStringLiteral("playlistDelay"), QStringList { delay, delay } },
            { QStringLiteral("playlistVideo"),
                QStringList {
                    QUrl::fromLocalFile(clipA).toString(), QUrl::fromLocalFile(clipB).toString() } },
            { QStringLiteral("playlistImage"), empty }, { QStringLiteral("playlistTxt"), empty },
            { QStringLiteral("playlistOpacity"),
                QStringList { QStringLiteral("100"), QStringLiteral("100") } },
            { QStringLiteral("playlistNomAffiche"),
                QStringList { QStringLiteral("A"), QStringLiteral("B") } },
            { QStringLiteral("playlistDateDebut"), null }, { QStringLiteral("playlistTimeDebut"), null },
            { QStringLiteral("opacity"), 1 }, { QStringLiteral("mediaEcranPresent"), true },
            { QStringLiteral("width"), 1920 }, { QStringLiteral("height"), 1080 } });
    if (!zone)
        return false;
    QQuickWindow window;
    window.resize(1920, 1080);
    window.setColor(QColor(255, 0, 255));
    // This sets the visual parent, which makes the item render in the window; ownership stays with
    // zone.
    qobject_cast<QQuickItem *>(zone.get())->setParentItem(window.contentItem());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;

    struct Change
    {
        qint64 nanoseconds;
        MpvObject *incoming;
        MpvObject *outgoing;
        // The incoming instance's render count at the moment of the step, from which its first new
        // frame is searched later.
        quint64 incomingFrom;
    };
    QList<Change> changes;
    const auto inner
        = [](QObject *player) { return player ? player->findChild<MpvObject *>("mpv") : nullptr; };
    // Each video step names its video: the instance it goes into is the incoming one.
    Notified step;
    QQmlProperty(zone.get(), QStringLiteral("nomVideoEnCours")).connectNotifySignal(&step, SLOT(notify()));
    bool first = true;
    step.callback = [&] {
        if (zone->property("nomVideoEnCours").toString().isEmpty())
            return;
        // The two instances swap roles, so which one receives the next video is read at each step:
        // the back one when mpvplayerBackLoading is set, otherwise the front one.
        const bool back = zone->property("mpvplayerBackLoading").toBool();
        MpvObject *incoming = inner(qvariant_cast<QObject *>(zone->property(back ? "mpvBack" : "mpvFront")));
        MpvObject *outgoing = inner(qvariant_cast<QObject *>(zone->property(back ? "mpvFront" : "mpvBack")));
        // The first video has nothing to take over from, so it is not recorded as a change.
        if (!first && incoming && outgoing)
            changes.append({ 0, incoming, outgoing, incoming->renderCount() });
        first = false;
    };
    int neither = 0;
    bool started = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        const QColor c = centreOnDisplay(&window);
        // A blend of a colour with itself is that colour alone, so this asks whether the centre
        // shows purely A or purely B.
        const bool clip = onBlend(c, colourA, colourA) || onBlend(c, colourB, colourB);
        // Frames before the first clip appears are start-up background and are skipped; once a
        // clip has been seen, every later frame is judged. A mixture of A and B is accepted as a
        // cross-fade.
        if (!clip && !started)
            return;
        started = true;
        if (!clip && !onBlend(c, colourA, colourB))
            ++neither;
    });
    QMetaObject::invokeMethod(zone.get(), "goToNextMedia");
    // Ten changes are measured but eleven awaited: the arrival of the eleventh means the tenth has
    // had its whole slide to draw its frames.
    if (!waitFor(
            "ten changes between the two slides", [&] { return changes.size() >= 11; }, 180000))
        return false;
    double sum = 0;
    double worst = 0;
    int measured = 0;
    for (int i = 0; i < 10; ++i) {
        const Change &change = changes.at(i);
        const qint64 first = firstNewFrameAfter(change.incoming, change.incomingFrom);
        // The outgoing instance plays again two changes later, so its records also hold newer
        // frames. The limit picks the last one it drew before the incoming video appeared.
        const qint64 before = lastNewFrame(change.outgoing, first);
        // A change with no frame on either side is left out of the mean, but measured then stays
        // below 10 and the target is reported as missed.
        if (first <= 0 || before <= 0)
            continue;
        const double gap = (first - before) / 1e6;
        sum += gap;
        worst = qMax(worst, gap);
        ++measured;
    }
    // The worst gap decides, not the mean: nine gaps of 30 ms and one of 45 ms average 31.5 ms and
    // still miss the 40 ms target.
    const bool ok = measured == 10 && neither == 0 && worst < kFrameNs / 1e6;
    out() << QStringLiteral("zone hand-over, %1: gap mean %2 ms, worst %3 ms over %4 changes; %5 frame(s) "
                            "showing neither   target: under %6 ms, none   %7\n")
                 .arg(label)
                 .arg(measured ? sum / measured : 0.0, 0, 'f', 1)
                 .arg(worst, 0, 'f', 1)
                 .arg(measured)
                 .arg(neither)
                 .arg(kFrameNs / 1e6, 0, 'f', 0)
                 .arg(ok ? "ok" : "MISSED");
    out().flush();
    return ok;
}

// mpv's own playlist of the same clips, full screen: centre samples that show neither clip, as
// fast as the display answers, over about ten changes.
void mpvPlaylist(const QString &clipA, const QString &clipB, double clipSeconds)
{
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    // The comparison is optional: without mpv on the path nothing is printed and the exit code is
    // unaffected.
    if (mpv.isEmpty())
        return;
    const QColor colourA(0x20, 0xa0, 0x40);
    const QColor colourB(0x28, 0x3c, 0xc8);
    QProcess player;
    // Merging the channels sends mpv's errors to the null device together with its output, so
    // nothing piles up in this process unread.
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.setStandardOutputFile(QProcess::nullDevice());
    player.start(mpv,
        { QStringLiteral("--vo=gpu"), QStringLiteral("--gpu-context=x11egl"), QStringLiteral("--fs"),
            QStringLiteral("--really-quiet"), QStringLiteral("--no-audio"),
            QStringLiteral("--loop-playlist=inf"), clipA, clipB });
    if (!player.waitForStarted(10000))
        return;
    // Leaves mpv time to open its window and show the first clip before sampling starts.
    QTest::qWait(3000);
    int samples = 0;
    int neither = 0;
    QElapsedTimer clock;
    clock.start();
    // Ten clip lengths, so 3 s clips are sampled for 30 s. The state check ends the loop early if
    // mpv quits, since later samples would show the bare desktop.
    while (clock.elapsed() < qint64(clipSeconds * 10 * 1000) && player.state() == QProcess::Running) {
        // The window belongs to another process, so the whole screen is sampled; --fs puts its
        // centre on the video.
        const QColor c = centreOnDisplay(nullptr);
        ++samples;
        if (!onBlend(c, colourA, colourA) && !onBlend(c, colourB, colourB) && !onBlend(c, colourA, colourB))
            ++neither;
        QTest::qWait(5);
    }
    // The playlist loops for ever, so the player has to be stopped; waiting for its exit keeps it
    // from running on into the next measurement.
    player.kill();
    player.waitForFinished(10000);
    out() << QStringLiteral("mpv's own playlist of the same clips (comparison): %1 of %2 centre samples show "
                            "neither over about ten changes\n")
                 .arg(neither)
                 .arg(samples);
    out().flush();
}

// Key includes its colon. A line such as "VmRSS:   123456 kB" is cut after the key, trimmed and
// split at the space, giving 123456. The answer is 0 when the file cannot be opened or has no such
// line.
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
    // Taken once both instances have rendered, so the memory already held by Qt, the window and
    // the two players is subtracted from the result.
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
    // VmHWM is the peak of the whole process and does not fall again when memory is freed, which
    // is why each clip is measured in a process of its own.
    std::printf("%lld\n", static_cast<long long>(statusKiB("VmHWM:") - before));
    return 0;
}

// Runs this same program in its child mode and answers the growth in KiB, or -1 when the child
// fails or does not finish in time.
qint64 memoryGrowth(const QString &clip)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--memory"), clip });
    // The limit lies above the sum of the child's own waits, 20 + 30 + 300 = 350 s, so a stuck
    // child normally reports its failure itself.
    if (!child.waitForFinished(400000) || child.exitCode() != 0)
        return -1;
    // The figure is the last thing the child prints, so taking the last line skips anything
    // written to standard output before it.
    return child.readAllStandardOutput().trimmed().split('\n').last().toLongLong();
}

bool memory(const QTemporaryDir &dir)
{
    const qint64 short720 = memoryGrowth(dir.filePath("a720.mp4"));
    const qint64 long720 = memoryGrowth(dir.filePath("long720.mp4"));
    const qint64 uhd = memoryGrowth(dir.filePath("uhd.mp4"));
    // The checks against zero reject the -1 of a failed run, which would otherwise pass as a small
    // growth. The target is one-sided: with 100 MiB for the short clip, the long one may use up to
    // 110 MiB.
    const bool longOk = short720 > 0 && long720 > 0 && long720 <= short720 * 1.1;
    // Growth is in KiB, so 256 MiB is 256 * 1024 = 262144.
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
    // The child needs the application set up above but not the clips: it leaves here with a path
    // into the parent's temporary directory, which exists until the parent's main() returns.
    if (args.size() == 3 && args.at(1) == QLatin1String("--memory"))
        return memoryChild(args.at(2));

    QTemporaryDir dir;
    out() << "making the clips...\n";
    out().flush();
    // The chain stops at the first clip that cannot be made. Clips named a are green and those
    // named b blue, so the centre colour tells which one is on screen.
    const bool made = VideoClip::make(dir.filePath("a720.mp4"), 10, "0x20a040", 1280, 720)
        && VideoClip::make(dir.filePath("a3.mp4"), 3, "0x20a040", 1280, 720)
        && VideoClip::make(dir.filePath("b3.mp4"), 3, "0x283cc8", 1280, 720)
        && VideoClip::make(dir.filePath("b720.mp4"), 10, "0x283cc8", 1280, 720)
        && VideoClip::make(dir.filePath("a1080.mp4"), 10, "0x20a040", 1920, 1080)
        && VideoClip::make(dir.filePath("long720.mp4"), 120, "0x20a040", 1280, 720)
        && VideoClip::make(dir.filePath("uhd.mp4"), 10, "0x20a040", 3840, 2160);
    if (!made)
        return 1;
    // The full-screen zone is the target; a small zone shows what the renderer costs apart from
    // the fill rate of the machine's OpenGL (Mesa's software renderer under Xvfb).
    bool ok = droppedFrames(dir.filePath("a720.mp4"), "720p", 3, QSize(1920, 1080));
    // The measurement stands before "&& ok" so that it runs even after an earlier target was
    // missed; the other way round, short-circuiting would skip it.
    ok = droppedFrames(dir.filePath("a1080.mp4"), "1080p", 5, QSize(1920, 1080)) && ok;
    // The small-zone results are printed with their targets but discarded, so they do not
    // influence the exit code.
    droppedFrames(dir.filePath("a720.mp4"), "720p", 3, QSize(640, 360));
    droppedFrames(dir.filePath("a1080.mp4"), "1080p", 5, QSize(640, 360));
    ok = handOver(dir.filePath("a720.mp4"), dir.filePath("b720.mp4")) && ok;
    ok = zoneHandOver(dir.filePath("a3.mp4"), dir.filePath("b3.mp4"), QStringLiteral("3"),
             QStringLiteral("3 s clips in 3 s slides"))
        && ok;
    // Here the slide ends long before its clip does, so the change interrupts a video in mid-play,
    // unlike the run above where both last 3 s.
    ok = zoneHandOver(dir.filePath("a720.mp4"), dir.filePath("b720.mp4"), QStringLiteral("3"),
             QStringLiteral("10 s clips in 3 s slides"))
        && ok;
    mpvPlaylist(dir.filePath("a3.mp4"), dir.filePath("b3.mp4"), 3);
    ok = memory(dir) && ok;
    return ok ? 0 : 1;
}

#include "bench_MpvPlayback.moc"
