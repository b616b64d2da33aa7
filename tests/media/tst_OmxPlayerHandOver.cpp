#include "API_OMXPLAYER.h"
#include "LogCapture.h"
#include "StartupValues.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "VideoPlayerStub.h"
#include "classVersion.h"

#include <QtTest>

#include <memory>

namespace {
constexpr int kWait = 15000;

// One zone driving the item as the zone screen does: lists first, then index, time, source, play.
struct Zone
{
    explicit Zone(int handOverMs, int commandPlayeur = 1)
    {
        item.setTimings({ 20, handOverMs, 300, 5000 });
        item.setScreen(1);
        item.setWindow(QStringLiteral("0,0,1920,1080,0,1920,1080"));
        item.setCommandPlayeur(commandPlayeur);
    }
    void play(int index, int tempsAffiche)
    {
        item.setIndice(index);
        item.setTempsAffiche(tempsAffiche);
        item.setSource(item.playlist().at(index));
        item.play(true);
    }
    API_OMXPLAYER item;
};
} // namespace

// Both players alternating, with stubs for omxplayer and mpv.
class tst_OmxPlayerHandOver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void twoVideosAlternate_data();
    void twoVideosAlternate();
    void oneVideoResumesItsFrozenCopy_data();
    void oneVideoResumesItsFrozenCopy();
    void blankedNextEntryLeavesPlayerOne_data();
    void blankedNextEntryLeavesPlayerOne();
    void preloadNeedsTwoSecondsOfSlide_data();
    void preloadNeedsTwoSecondsOfSlide();
    void displayPausedSchedulesNoPreload_data();
    void displayPausedSchedulesNoPreload();
    void emptySourceStartsNothing();
    void layerCounterStartsAgainBelowThree();
    void refusedStreamRestarts_data();
    void refusedStreamRestarts();
    void frozenPlayersRefusalStillCounts();
    void preloadedStreamsOutputHidesItsPassword();
    void playerEndingByItself_data();
    void playerEndingByItself();
    void stopLeavesLoadingAndFrozenPlayers_data();
    void stopLeavesLoadingAndFrozenPlayers();
    void oldStopTimerSparesTheNextVideo_data();
    void oldStopTimerSparesTheNextVideo();
    void videoPauseCommandStopsThePreload();
    void seekZeroRewindsThePlayingPlayer();
    void noPlayerOutlivesInitOrTheItem_data();
    void noPlayerOutlivesInitOrTheItem();

private:
    void addPlatforms();
    QString video(const QString &name) const;
    QList<QStringList> playerCalls() const; // without the information runs
    int keyCount(const QString &source, char key) const;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
};

void tst_OmxPlayerHandOver::init()
{
    m_stubs = std::make_unique<StubKit>();
    VideoPlayerStub::install(*m_stubs);
    m_root = std::make_unique<TempDataRoot>();
    StartupValues::setTargetScreenX(0);
    classVersion::setMarque(QString());
}

void tst_OmxPlayerHandOver::cleanup()
{
    QTRY_COMPARE_WITH_TIMEOUT(VideoPlayerStub::aliveCount(*m_stubs), 0, kWait);
    m_root.reset();
    m_stubs.reset();
}

void tst_OmxPlayerHandOver::addPlatforms()
{
    QTest::addColumn<QString>("platform");
    QTest::newRow("raspberry4") << "raspberry4";
    QTest::newRow("hawk") << "veduzirer-stft-hawk";
}

QString tst_OmxPlayerHandOver::video(const QString &name) const
{
    const QString relative = QStringLiteral("LUPLAYER/VIDEO/") + name;
    if (!m_root->exists(relative))
        m_root->write(relative, "video");
    return m_root->path(relative);
}

QList<QStringList> tst_OmxPlayerHandOver::playerCalls() const
{
    QList<QStringList> result;
    for (const QStringList &call : m_stubs->calls(QStringLiteral("stdbuf"))) {
        if (call.value(5) != QLatin1String("-i"))
            result.append(call);
    }
    return result;
}

int tst_OmxPlayerHandOver::keyCount(const QString &source, char key) const
{
    int n = 0;
    for (const VideoPlayerStub::Key &k : VideoPlayerStub::keys(*m_stubs)) {
        if (k.source == source && k.bytes == QByteArray(1, key))
            ++n;
    }
    return n;
}

void tst_OmxPlayerHandOver::twoVideosAlternate_data()
{
    addPlatforms();
}

void tst_OmxPlayerHandOver::twoVideosAlternate()
{
    QFETCH(QString, platform);
    StartupValues::setPlatformName(platform);
    const bool omx = platform == QLatin1String("raspberry4");
    const QString a = video(QStringLiteral("a.mp4"));
    const QString b = video(QStringLiteral("b.mp4"));
    Zone zone(600);
    zone.item.setPlaylist({ a, b });

    zone.play(0, 1200);
    QCOMPARE(zone.item.playerStatus(1), int(API_OMXPLAYER::PLAYVIDEO));
    QCOMPARE(zone.item.playerStatus(2), int(API_OMXPLAYER::PAUSEVIDEO));
    QTRY_COMPARE_WITH_TIMEOUT(zone.item.playerStatus(2), int(API_OMXPLAYER::PAUSEVIDEOOK), kWait);
    QCOMPARE(zone.item.playerSource(2), b);
    if (omx)
        QTRY_COMPARE_WITH_TIMEOUT(keyCount("b.mp4", 'p'), 1, kWait); // frozen on its first pictures
    QTRY_COMPARE_WITH_TIMEOUT(zone.item.playerStatus(1), int(API_OMXPLAYER::STOPVIDEO), kWait);
    QCOMPARE(zone.item.playerSource(1), QString());

    zone.item.stop();
    zone.play(1, 1200);
    QCOMPARE(zone.item.playerStatus(2), int(API_OMXPLAYER::PLAYVIDEO));
    QCOMPARE(zone.item.playerStatus(1), int(API_OMXPLAYER::PAUSEVIDEO));
    if (omx)
        QTRY_COMPARE_WITH_TIMEOUT(keyCount("b.mp4", 'p'), 2, kWait); // and resumed
    QTRY_COMPARE_WITH_TIMEOUT(zone.item.playerStatus(1), int(API_OMXPLAYER::PAUSEVIDEOOK), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(zone.item.playerStatus(2), int(API_OMXPLAYER::STOPVIDEO), kWait);

    zone.item.stop();
    zone.play(0, 1200);
    QCOMPARE(zone.item.playerStatus(1), int(API_OMXPLAYER::PLAYVIDEO));
    if (omx)
        QTRY_COMPARE_WITH_TIMEOUT(keyCount("a.mp4", 'p'), 2, kWait);
    else
        QCOMPARE(keyCount("a.mp4", 'p') + keyCount("b.mp4", 'p'), 0); // nothing is written to mpv

    QTRY_VERIFY_WITH_TIMEOUT(playerCalls().size() >= 4, kWait);
    const QList<QStringList> calls = playerCalls();
    const QStringList sources { a, b, a, b };
    for (int i = 0; i < 4; ++i) {
        const QStringList &args = calls.at(i);
        QVERIFY2(args.count(sources.at(i)) == 1, qPrintable(args.join(' ')));
        if (omx) {
            QCOMPARE(args.at(args.indexOf("--layer") + 1), QString::number(32768 - i));
            QVERIFY(args.contains("--no-osd"));
        } else {
            const QString socket = i % 2 ? QStringLiteral("TEMP/mpvsocket2-screen1")
                                         : QStringLiteral("TEMP/mpvsocket-screen1");
            QVERIFY(args.contains(QStringLiteral("--input-ipc-server=") + m_root->root() + socket));
            QCOMPARE(args.contains("--cache=yes"), i > 0);
            QVERIFY(args.contains("--vo=x11"));
        }
    }
}

void tst_OmxPlayerHandOver::oneVideoResumesItsFrozenCopy_data()
{
    addPlatforms();
}

void tst_OmxPlayerHandOver::oneVideoResumesItsFrozenCopy()
{
    QFETCH(QString, platform);
    StartupValues::setPlatformName(platform);
    LogCapture log;
    const QString a = video(QStringLiteral("a.mp4"));
    Zone zone(5000);
    zone.item.setPlaylist({ a });
    zone.play(0, 5000); // the pre-load starts at once
    QTRY_COMPARE_WITH_TIMEOUT(zone.item.playerStatus(2), int(API_OMXPLAYER::PAUSEVIDEOOK), kWait);
    qint64 frozenPid = 0;
    if (platform == QLatin1String("raspberry4")) {
        QTRY_COMPARE_WITH_TIMEOUT(keyCount("a.mp4", 'p'), 1, kWait);
        frozenPid = VideoPlayerStub::keys(*m_stubs).first().pid;
    }
    QCOMPARE(zone.item.playerSource(1), a);
    QCOMPARE(zone.item.playerSource(2), a);

    // Player 1 still holds the same video: the frozen copy wins.
    zone.play(0, 5000);
    QVERIFY(LogCapture::contains(QStringLiteral("Source identique!!!!")));
    QCOMPARE(zone.item.playerStatus(2), int(API_OMXPLAYER::PLAYVIDEO));
    QCOMPARE(zone.item.playerStatus(1), int(API_OMXPLAYER::PAUSEVIDEO));
    if (platform == QLatin1String("raspberry4")) {
        auto keysOfFrozen = [&] {
            int n = 0;
            for (const VideoPlayerStub::Key &k : VideoPlayerStub::keys(*m_stubs))
                n += k.pid == frozenPid && k.bytes == "p" ? 1 : 0;
            return n;
        };
        QTRY_COMPARE_WITH_TIMEOUT(keysOfFrozen(), 2, kWait); // frozen, then resumed
    }
}

void tst_OmxPlayerHandOver::blankedNextEntryLeavesPlayerOne_data()
{
    addPlatforms();
}

void tst_OmxPlayerHandOver::blankedNextEntryLeavesPlayerOne()
{
    QFETCH(QString, platform);
    StartupValues::setPlatformName(platform);
    LogCapture log;
    const QString a = video(QStringLiteral("a.mp4"));
    const QString b = video(QStringLiteral("b.mp4"));
    Zone zone(300);
    zone.item.setPlaylist({ a, QString() });
    zone.play(0, 300);
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("startPlayPause()2")), kWait);
    QCOMPARE(zone.item.playerStatus(2), int(API_OMXPLAYER::STOPVIDEO));
    QCOMPARE(zone.item.playerSource(2), QString());
    QTest::qWait(800); // longer than a stop timer would run: none was armed
    QCOMPARE(zone.item.playerStatus(1), int(API_OMXPLAYER::PLAYVIDEO));
    QCOMPARE(playerCalls().size(), 1);

    zone.item.setPlaylist({ a, b });
    zone.play(1, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(playerCalls().size(), 2, kWait);
    QCOMPARE(playerCalls().at(1).count(b), 1);
    QCOMPARE(zone.item.playerSource(1), b);
}

void tst_OmxPlayerHandOver::preloadNeedsTwoSecondsOfSlide_data()
{
    QTest::addColumn<int>("tempsAffiche");
    QTest::addColumn<bool>("preloads");
    QTest::newRow("1999 ms") << 1999 << false;
    QTest::newRow("2000 ms") << 2000 << true;
}

void tst_OmxPlayerHandOver::preloadNeedsTwoSecondsOfSlide()
{
    QFETCH(int, tempsAffiche);
    QFETCH(bool, preloads);
    StartupValues::setPlatformName(QStringLiteral("veduzirer-stft-hawk"));
    API_OMXPLAYER item; // the item's own periods
    item.setPlaylist({ video(QStringLiteral("a.mp4")), video(QStringLiteral("b.mp4")) });
    item.setTempsAffiche(tempsAffiche);
    item.setSource(item.playlist().at(0));
    item.play(true);
    if (preloads) {
        QTRY_COMPARE_WITH_TIMEOUT(playerCalls().size(), 2, kWait);
    } else {
        QTest::qWait(500);
        QCOMPARE(playerCalls().size(), 1);
    }
}

void tst_OmxPlayerHandOver::displayPausedSchedulesNoPreload_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("startsAfterReplay");
    QTest::newRow("raspberry4 starts afresh") << "raspberry4" << 2;
    QTest::newRow("hawk resumes") << "veduzirer-stft-hawk" << 1;
}

void tst_OmxPlayerHandOver::displayPausedSchedulesNoPreload()
{
    QFETCH(QString, platform);
    QFETCH(int, startsAfterReplay);
    StartupValues::setPlatformName(platform);
    Zone zone(300, 0);
    zone.item.setPlaylist({ video(QStringLiteral("a.mp4")), video(QStringLiteral("b.mp4")) });
    zone.play(0, 300);
    QTRY_COMPARE_WITH_TIMEOUT(playerCalls().size(), 1, kWait);
    QTest::qWait(600);
    QCOMPARE(playerCalls().size(), 1);
    zone.play(0, 300);
    QTRY_COMPARE_WITH_TIMEOUT(playerCalls().size(), startsAfterReplay, kWait);
    QCOMPARE(zone.item.playerStatus(1), int(API_OMXPLAYER::PLAYVIDEO));
    QCOMPARE(m_stubs->calls(QStringLiteral("stdbuf")).size(), startsAfterReplay); // no information run
}

void tst_OmxPlayerHandOver::emptySourceStartsNothing()
{
    StartupValues::setPlatformName(QStringLiteral("raspberry4"));
    LogCapture log;
    Zone zone(300);
    zone.item.setPlaylist({ QStringLiteral("/nowhere/a.mp4") });
    zone.play(0, 300);
    QVERIFY(LogCapture::contains(QStringLiteral("OMXPlayer->setSource [ERROR] Le fichier source est vide")));
    QTest::qWait(400);
    QCOMPARE(m_stubs->calls(QStringLiteral("stdbuf")).size(), 0);
    QCOMPARE(zone.item.playerStatus(1), int(API_OMXPLAYER::STOPVIDEO));
    QCOMPARE(zone.item.playerStatus(2), int(API_OMXPLAYER::STOPVIDEO));
}

void tst_OmxPlayerHandOver::layerCounterStartsAgainBelowThree()
{
    // Built on a platform whose counter starts at 32, so that it runs down in 30 starts.
    StartupValues::setPlatformName(QStringLiteral("ubuntu"));
    API_OMXPLAYER item;
    StartupValues::setPlatformName(QStringLiteral("raspberry4"));
    item.setCommandPlayeur(0); // every play is a fresh start
    item.setSource(video(QStringLiteral("a.mp4")));
    for (int i = 0; i < 31; ++i) {
        item.play(true);
        QTRY_COMPARE_WITH_TIMEOUT(playerCalls().size(), i + 1, kWait);
    }
    const QList<QStringList> calls = playerCalls();
    auto layer = [](const QStringList &args) { return args.at(args.indexOf("--layer") + 1); };
    QCOMPARE(layer(calls.first()), QStringLiteral("32"));
    QCOMPARE(layer(calls.at(29)), QStringLiteral("3"));
    QCOMPARE(layer(calls.at(30)), QStringLiteral("32768"));
}

void tst_OmxPlayerHandOver::refusedStreamRestarts_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("player");
    QTest::newRow("raspberry4 player 1") << "raspberry4" << 1;
    QTest::newRow("raspberry4 player 2") << "raspberry4" << 2;
    QTest::newRow("hawk player 1") << "veduzirer-stft-hawk" << 1;
    QTest::newRow("hawk player 2") << "veduzirer-stft-hawk" << 2;
}

void tst_OmxPlayerHandOver::refusedStreamRestarts()
{
    QFETCH(QString, platform);
    QFETCH(int, player);
    StartupValues::setPlatformName(platform);
    LogCapture log;
    const QString stream = QStringLiteral("rtsp://admin:secret@cam.local/cam1");
    const QString a = video(QStringLiteral("a.mp4"));
    VideoPlayerStub::setKnob(*m_stubs, QStringLiteral("cam1"), QStringLiteral("refused"));
    Zone zone(300);
    QSignalSpy stopped(&zone.item, &API_OMXPLAYER::stopped);
    QString restarted;
    if (player == 1) {
        // The stream is the slide on screen; the restart loads it into player 1 again.
        zone.item.setPlaylist({ stream, a });
        zone.play(0, 60000);
        restarted = stream;
    } else {
        // The stream was being pre-loaded; player 2 restarts with the current slide.
        zone.item.setPlaylist({ a, stream });
        zone.play(0, 300);
        restarted = a;
    }
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kWait); // exit code 1
    VideoPlayerStub::setKnob(*m_stubs, QStringLiteral("cam1"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(zone.item.playerStatus(player), int(API_OMXPLAYER::PLAYVIDEO), kWait);
    QCOMPARE(zone.item.playerSource(player), restarted);

    const QList<QStringList> calls = playerCalls();
    const QStringList &args = calls.last();
    QCOMPARE(
        args.last().endsWith(QLatin1String("--cache-pause-wait=3")) ? args.at(args.size() - 4) : args.last(),
        restarted);
    // Built on the shared prefix alone, although a pre-load came before it.
    QCOMPARE(args.count(restarted), 1);
    QVERIFY(args.count(QStringLiteral("--layer")) <= 1);
    QVERIFY(args.count(QStringLiteral("--vol=0")) <= 1);
    if (platform == QLatin1String("raspberry4"))
        QCOMPARE(args.count(QStringLiteral("--layer")), 1);
    else
        QCOMPARE(args.filter(QStringLiteral("--input-ipc-server=")).size(), 1);
    // A restarted stream plays on at once: no freeze key.
    QTest::qWait(200);
    QCOMPARE(zone.item.playerStatus(player), int(API_OMXPLAYER::PLAYVIDEO));
    QCOMPARE(keyCount(QFileInfo(restarted).fileName(), 'p'), 0);

    for (const QString &line : LogCapture::lines())
        QVERIFY2(!line.contains(QLatin1String("secret")), qPrintable(line));
    QVERIFY(LogCapture::contains(QStringLiteral("rtsp://***@cam.local/cam1")));
    QVERIFY(m_stubs->calls(QStringLiteral("stdbuf")).first().contains(stream) || player == 2);
}

// The paused pre-loaded player echoes its stream's address: the log shows it masked.
void tst_OmxPlayerHandOver::preloadedStreamsOutputHidesItsPassword()
{
    StartupValues::setPlatformName(QStringLiteral("veduzirer-stft-hawk"));
    LogCapture log;
    const QString stream = QStringLiteral("rtsp://admin:secret@cam.local/cam1");
    VideoPlayerStub::setKnob(*m_stubs, QStringLiteral("cam1"), QStringLiteral("echo"));
    Zone zone(300);
    zone.item.setPlaylist({ video(QStringLiteral("a.mp4")), stream });
    zone.play(0, 300);
    QTRY_VERIFY_WITH_TIMEOUT(
        LogCapture::contains(QStringLiteral("trame=Playing: rtsp://***@cam.local/cam1")), kWait);
    for (const QString &line : LogCapture::lines())
        QVERIFY2(!line.contains(QLatin1String("secret")), qPrintable(line));
    zone.item.stop();
}

void tst_OmxPlayerHandOver::frozenPlayersRefusalStillCounts()
{
    StartupValues::setPlatformName(QStringLiteral("raspberry4"));
    LogCapture log;
    const QString a = video(QStringLiteral("a.mp4"));
    const QString b = video(QStringLiteral("b.mp4"));
    VideoPlayerStub::setKnob(*m_stubs, QStringLiteral("b.mp4"), QStringLiteral("refusedwhenpaused"));
    Zone zone(5000);
    zone.item.setPlaylist({ a, b });
    zone.play(0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(
        LogCapture::contains(QStringLiteral("<--API_OMXPLAYER-->relanceStreaming2()")), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(playerCalls().size(), 3, kWait);
    QCOMPARE(playerCalls().last().last(), a);
}

void tst_OmxPlayerHandOver::playerEndingByItself_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("knob");
    QTest::addColumn<int>("stoppedCount");
    QTest::newRow("exit 0") << "raspberry4"
                            << "exit 0" << 1;
    QTest::newRow("exit 1") << "raspberry4"
                            << "exit 1" << 1;
    QTest::newRow("exit 255") << "raspberry4"
                              << "exit 255" << 0;
    QTest::newRow("mpv exit 0") << "veduzirer-stft-hawk"
                                << "exit 0" << 1;
    QTest::newRow("mpv without sound device") << "veduzirer-stft-hawk"
                                              << "nosound" << 0;
}

void tst_OmxPlayerHandOver::playerEndingByItself()
{
    QFETCH(QString, platform);
    QFETCH(QString, knob);
    QFETCH(int, stoppedCount);
    StartupValues::setPlatformName(platform);
    LogCapture log;
    VideoPlayerStub::setKnob(*m_stubs, QStringLiteral("a.mp4"), knob);
    Zone zone(300);
    zone.item.setPlaylist({ video(QStringLiteral("a.mp4")), video(QStringLiteral("b.mp4")) });
    QSignalSpy stopped(&zone.item, &API_OMXPLAYER::stopped);
    zone.play(0, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(
        LogCapture::contains(QStringLiteral("<--API_OMXPLAYER-->statusVideo==STOPVIDEO")), kWait);
    QCOMPARE(zone.item.playerStatus(1), int(API_OMXPLAYER::STOPVIDEO));
    QCOMPARE(zone.item.playerSource(1), QString());
    QCOMPARE(stopped.count(), stoppedCount);

    // The source is forgotten with the process: playing it again starts it afresh.
    VideoPlayerStub::setKnob(*m_stubs, QStringLiteral("a.mp4"), QString());
    zone.play(0, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(playerCalls().size(), 2, kWait);
    QCOMPARE(zone.item.playerStatus(1), int(API_OMXPLAYER::PLAYVIDEO));
}

void tst_OmxPlayerHandOver::stopLeavesLoadingAndFrozenPlayers_data()
{
    QTest::addColumn<QString>("knob");
    QTest::addColumn<int>("status2");
    QTest::newRow("frozen") << "" << int(API_OMXPLAYER::PAUSEVIDEOOK);
    QTest::newRow("loading") << "silent" << int(API_OMXPLAYER::PAUSEVIDEO);
}

void tst_OmxPlayerHandOver::stopLeavesLoadingAndFrozenPlayers()
{
    QFETCH(QString, knob);
    QFETCH(int, status2);
    StartupValues::setPlatformName(QStringLiteral("raspberry4"));
    VideoPlayerStub::setKnob(*m_stubs, QStringLiteral("b.mp4"), knob);
    Zone zone(5000);
    zone.item.setPlaylist({ video(QStringLiteral("a.mp4")), video(QStringLiteral("b.mp4")) });
    QSignalSpy stopped(&zone.item, &API_OMXPLAYER::stopped);
    zone.play(0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!VideoPlayerStub::pids(*m_stubs, QStringLiteral("b.mp4")).isEmpty(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(zone.item.playerStatus(2), status2, kWait);
    const qint64 pid2 = VideoPlayerStub::pids(*m_stubs, QStringLiteral("b.mp4")).first();

    zone.item.stop();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(zone.item.playerStatus(1), int(API_OMXPLAYER::STOPVIDEO));
    QCOMPARE(zone.item.playerStatus(2), status2);
    QVERIFY(VideoPlayerStub::isAlive(pid2));
}

void tst_OmxPlayerHandOver::oldStopTimerSparesTheNextVideo_data()
{
    QTest::addColumn<bool>("throughInit");
    QTest::newRow("after init") << true;
    QTest::newRow("fresh start") << false;
}

void tst_OmxPlayerHandOver::oldStopTimerSparesTheNextVideo()
{
    QFETCH(bool, throughInit);
    StartupValues::setPlatformName(QStringLiteral("raspberry4"));
    const QString c = video(QStringLiteral("c.mp4"));
    Zone zone(600);
    zone.item.setPlaylist({ video(QStringLiteral("a.mp4")), video(QStringLiteral("b.mp4")), c });
    zone.play(0, 600); // b pre-loads at once and arms the stop timer of player 1
    QTRY_COMPARE_WITH_TIMEOUT(playerCalls().size(), 2, kWait);
    // Armed after the old stop timer with twice its time, this one fires after it, however
    // slow the machine: once it has, the old timer has had its moment.
    QTimer pastOldStop;
    pastOldStop.setSingleShot(true);
    pastOldStop.setTimerType(Qt::PreciseTimer);
    QSignalSpy past(&pastOldStop, &QTimer::timeout);
    pastOldStop.start(2 * 600);
    if (throughInit)
        zone.item.init();
    zone.play(2, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(playerCalls().size(), 3, kWait);
    // c's information run, its player and the player's output loop.
    QTRY_COMPARE_WITH_TIMEOUT(VideoPlayerStub::pids(*m_stubs, QStringLiteral("c.mp4")).size(), 3, kWait);
    QVERIFY(past.count() == 1 || past.wait(kWait));
    QCOMPARE(zone.item.playerStatus(1), int(API_OMXPLAYER::PLAYVIDEO));
    QCOMPARE(zone.item.playerSource(1), c);
    // The information run has ended by itself; the player and its output loop still run.
    int alive = 0;
    for (qint64 pid : VideoPlayerStub::pids(*m_stubs, QStringLiteral("c.mp4")))
        alive += VideoPlayerStub::isAlive(pid) ? 1 : 0;
    QVERIFY2(alive >= 2, qPrintable(QString::number(alive)));
}

void tst_OmxPlayerHandOver::videoPauseCommandStopsThePreload()
{
    StartupValues::setPlatformName(QStringLiteral("veduzirer-stft-hawk"));
    LogCapture log;
    API_OMXPLAYER item;
    item.setTimings({ 20, 300, 300, 5000 });
    item.setPlaylist({ video(QStringLiteral("a.mp4")), video(QStringLiteral("b.mp4")) });
    item.setTempsAffiche(900);
    item.setSource(item.playlist().at(0));
    item.play(true);
    QSignalSpy paused(&item, &API_OMXPLAYER::paused);
    item.setCommandPlayeur(1);
    QVERIFY(LogCapture::contains(QStringLiteral("VIDEO=PAUSE")));
    QCOMPARE(paused.count(), 2);
    QTest::qWait(1000);
    QCOMPARE(playerCalls().size(), 1);
}

void tst_OmxPlayerHandOver::seekZeroRewindsThePlayingPlayer()
{
    StartupValues::setPlatformName(QStringLiteral("raspberry4"));
    Zone zone(300);
    zone.item.setPlaylist({ video(QStringLiteral("a.mp4")) });
    zone.play(0, 60000);
    zone.item.setSeek(0);
    QTRY_COMPARE_WITH_TIMEOUT(
        VideoPlayerStub::keyText(*m_stubs), QStringLiteral("a.mp4:\\e a.mp4:[ a.mp4:D"), kWait);
}

void tst_OmxPlayerHandOver::noPlayerOutlivesInitOrTheItem_data()
{
    addPlatforms();
}

void tst_OmxPlayerHandOver::noPlayerOutlivesInitOrTheItem()
{
    QFETCH(QString, platform);
    StartupValues::setPlatformName(platform);
    auto zone = std::make_unique<Zone>(5000);
    zone->item.setPlaylist({ video(QStringLiteral("a.mp4")), video(QStringLiteral("b.mp4")) });
    zone->play(0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(zone->item.playerStatus(2), int(API_OMXPLAYER::PAUSEVIDEOOK), kWait);
    QVERIFY(VideoPlayerStub::aliveCount(*m_stubs) >= 2);
    zone->item.init();
    QCOMPARE(zone->item.playerStatus(1), int(API_OMXPLAYER::STOPVIDEO));
    QCOMPARE(zone->item.playerStatus(2), int(API_OMXPLAYER::STOPVIDEO));
    QTRY_COMPARE_WITH_TIMEOUT(VideoPlayerStub::aliveCount(*m_stubs), 0, kWait);

    zone->play(0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(zone->item.playerStatus(2), int(API_OMXPLAYER::PAUSEVIDEOOK), kWait);
    zone.reset();
    QTRY_COMPARE_WITH_TIMEOUT(VideoPlayerStub::aliveCount(*m_stubs), 0, kWait);
}

QTEST_GUILESS_MAIN(tst_OmxPlayerHandOver)
#include "tst_OmxPlayerHandOver.moc"
