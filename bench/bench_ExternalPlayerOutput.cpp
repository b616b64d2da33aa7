// Main-thread CPU time that reading the external players' output costs: four zones in mpv mode,
// each with its two players printing mpv status lines 25 times a second, against eight bare
// QProcess readers that only drain the same stubs. Target: the zones cost at most twice as much.
#include "API_OMXPLAYER.h"
#include "StartupValues.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "VideoPlayerStub.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {
constexpr int kZones = 4;
constexpr int kMeasureMs = 10000;
constexpr double kTargetRatio = 2.0;

// CPU time of the calling thread alone. The players' processes and any other thread are left out,
// and time spent asleep in the event loop adds nothing.
double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Keeps signals and timers going for the given time, which a plain sleep would not.
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Tests first, then runs the event loop in slices of 20 ms, so that what the condition waits for
// can happen. The limit is checked between slices, so the wait can overrun by about one slice.
template <typename Ready> bool waitUntil(Ready ready, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!ready()) {
        if (timer.elapsed() > ms)
            return false;
        runEventLoop(20);
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    StubKit stubs;
    // Installed before any zone or reader starts a player.
    VideoPlayerStub::install(stubs);
    TempDataRoot root;
    StartupValues::setPlatformName(QStringLiteral("ubuntu"));
    root.write(QStringLiteral("LUPLAYER/VIDEO/a.mp4"), "video");
    root.write(QStringLiteral("LUPLAYER/VIDEO/b.mp4"), "video");
    const QStringList playlist { root.path(QStringLiteral("LUPLAYER/VIDEO/a.mp4")),
        root.path(QStringLiteral("LUPLAYER/VIDEO/b.mp4")) };

    // The zones: player 1 plays a, player 2 pre-loads b at once and stays frozen.
    long long parsedChunks = 0;
    // Declared after the counter that their handlers write to, so the zones are destroyed first if
    // main returns early.
    std::vector<std::unique_ptr<API_OMXPLAYER>> zones;
    for (int i = 0; i < kZones; ++i) {
        auto zone = std::make_unique<API_OMXPLAYER>();
        zone->setScreen(i + 1);
        zone->setPlaylist(playlist);
        zone->setTempsAffiche(2000);
        zone->setSource(playlist.first());
        QObject::connect(zone.get(), &API_OMXPLAYER::positionChanged, [&parsedChunks] { ++parsedChunks; });
        zone->play(true);
        zones.push_back(std::move(zone));
    }
    // All four zones must have player 1 playing and player 2 frozen on its pre-loaded video.
    // Otherwise start-up work would fall inside the measured span.
    const bool zonesReady = waitUntil(
        [&] {
            for (const auto &zone : zones) {
                if (zone->playerStatus(1) != API_OMXPLAYER::PLAYVIDEO
                    || zone->playerStatus(2) != API_OMXPLAYER::PAUSEVIDEOOK)
                    return false;
            }
            return true;
        },
        15000);
    if (!zonesReady) {
        std::printf("the zones' players did not come up\n");
        return 1;
    }
    // Drops what was counted during start-up, so that the count covers the same 10 s as the CPU
    // time.
    parsedChunks = 0;
    const double zonesStart = threadCpuMs();
    runEventLoop(kMeasureMs);
    const double zonesMs = threadCpuMs() - zonesStart;
    const long long zoneChunks = parsedChunks;
    // Destroyed before the second measurement, so that no zone's handler runs on this thread while
    // the readers are timed.
    zones.clear();

    // The bare readers, on the same stubs with the same arguments.
    long long drainedChunks = 0;
    std::vector<std::unique_ptr<QProcess>> readers;
    // Two readers for each zone, 8 in all, to match the two players of a zone; i % 2 gives them a
    // and b in turn.
    for (int i = 0; i < 2 * kZones; ++i) {
        auto reader = std::make_unique<QProcess>();
        // Standard error is merged in, so the one handler drains whichever channel a player prints
        // to.
        reader->setProcessChannelMode(QProcess::MergedChannels);
        // The handler captures the plain pointer, because the unique_ptr is moved into the list
        // below.
        QProcess *p = reader.get();
        QObject::connect(p, &QProcess::readyReadStandardOutput, p, [p, &drainedChunks] {
            p->readAll();
            ++drainedChunks;
        });
        // stdbuf turns off buffering of standard output and input, so status lines arrive as they
        // are printed and not in large blocks.
        p->start(QStringLiteral("stdbuf"),
            { QStringLiteral("-o"), QStringLiteral("0"), QStringLiteral("-i"), QStringLiteral("0"),
                QStringLiteral("/usr/bin/mpv"), QStringLiteral("--loop-file"), playlist.at(i % 2) });
        p->waitForStarted(5000);
        readers.push_back(std::move(reader));
    }
    // A second for the readers to settle; their start-up is left out, as it was for the zones.
    runEventLoop(1000);
    drainedChunks = 0;
    const double readersStart = threadCpuMs();
    runEventLoop(kMeasureMs);
    const double readersMs = threadCpuMs() - readersStart;
    const long long readerChunks = drainedChunks;
    // Each process is ended and waited for before its QProcess is destroyed.
    for (auto &reader : readers) {
        reader->kill();
        reader->waitForFinished(5000);
    }

    // Both spans last 10 s, so the CPU times divide directly: 300 ms against 200 ms gives 1.5,
    // within the target.
    const double ratio = readersMs > 0 ? zonesMs / readersMs : 0;
    std::printf("%d zones (8 mpv players, 25 status lines/s each) over %d ms: main-thread CPU %.1f ms, "
                "%lld chunks parsed by player 1\n",
        kZones, kMeasureMs, zonesMs, zoneChunks);
    std::printf("8 bare readers over %d ms: main-thread CPU %.1f ms, %lld chunks drained\n", kMeasureMs,
        readersMs, readerChunks);
    std::printf("ratio zones / bare readers: %.2f (target <= %.1f)\n", ratio, kTargetRatio);
    return ratio <= kTargetRatio ? 0 : 1;
}
