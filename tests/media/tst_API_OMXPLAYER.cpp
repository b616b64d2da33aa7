#include "API_OMXPLAYER.h"
#include "LogCapture.h"
#include "StartupValues.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "VideoPlayerStub.h"
#include "classVersion.h"

#include <QtTest>

#include <memory>

// The item's properties and small slots; players are stubs, so nothing real starts.
class tst_API_OMXPLAYER : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void commandPlayeurWrites_data();
    void commandPlayeurWrites();
    void vantoStartsWithDisplayPaused_data();
    void vantoStartsWithDisplayPaused();
    void sourceWrites_data();
    void sourceWrites();
    void emptySourceKeepsThePrevious();
    void seekTexts_data();
    void seekTexts();
    void screenZeroIsIgnored();
    void windowWrites_data();
    void windowWrites();
    void windowReadsScreenSettingAtEveryConversion();
    void settersNotifyEveryWrite();
    void stopAndPauseWithoutPlayers();
    void settingsFilesReachTheCommandLine_data();
    void settingsFilesReachTheCommandLine();
    void secondDisplayIsSticky();
    void singleModeRestartsPlayerOne();
    void windowsStartsMpvExeFromTheProgramFolder();
    void otherPlatformsStartNothing();

private:
    QString video(const QString &name) const;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
};

void tst_API_OMXPLAYER::init()
{
    m_stubs = std::make_unique<StubKit>();
    VideoPlayerStub::install(*m_stubs);
    m_root = std::make_unique<TempDataRoot>();
    StartupValues::setPlatformName(QStringLiteral("raspbian"));
    StartupValues::setTargetScreenX(0);
    classVersion::setMarque(QString());
}

void tst_API_OMXPLAYER::cleanup()
{
    QTRY_COMPARE_WITH_TIMEOUT(VideoPlayerStub::aliveCount(*m_stubs), 0, 10000);
    m_root.reset();
    m_stubs.reset();
}

QString tst_API_OMXPLAYER::video(const QString &name) const
{
    const QString relative = QStringLiteral("LUPLAYER/VIDEO/") + name;
    if (!m_root->exists(relative))
        m_root->write(relative, "video");
    return m_root->path(relative);
}

void tst_API_OMXPLAYER::commandPlayeurWrites_data()
{
    QTest::addColumn<QList<int>>("writes");
    QTest::addColumn<int>("readBack");
    QTest::addColumn<int>("pausedCount");
    QTest::addColumn<QStringList>("logs");
    QTest::newRow("1 after construction")
        << QList<int> { 1 } << 1 << 2 << QStringList { "AFFICHE=PLAY", "VIDEO=PAUSE" };
    QTest::newRow("3 keeps the video playing")
        << QList<int> { 3 } << 1 << 0 << QStringList { "AFFICHE=PLAY" };
    QTest::newRow("0 then 2") << QList<int> { 0, 2 } << 0 << 4
                              << QStringList { "AFFICHE=PAUSE", "VIDEO=PAUSE", "VIDEO=PLAY" };
    QTest::newRow("2 twice") << QList<int> { 2, 2 } << 0 << 0 << QStringList { "AFFICHE=PAUSE" };
}

void tst_API_OMXPLAYER::commandPlayeurWrites()
{
    QFETCH(QList<int>, writes);
    QFETCH(int, readBack);
    QFETCH(int, pausedCount);
    QFETCH(QStringList, logs);
    LogCapture log;
    API_OMXPLAYER item;
    QSignalSpy changed(&item, &API_OMXPLAYER::commandPlayeurChanged);
    QSignalSpy paused(&item, &API_OMXPLAYER::paused);
    for (int value : writes)
        item.setCommandPlayeur(value);
    QCOMPARE(item.commandPlayeur(), readBack);
    QCOMPARE(changed.count(), writes.size());
    QCOMPARE(paused.count(), pausedCount);
    for (const QString &line : logs)
        QVERIFY2(LogCapture::contains(line), qPrintable(line));
    QVERIFY(!item.pausedFlag()); // no player ran
}

void tst_API_OMXPLAYER::vantoStartsWithDisplayPaused_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("commandPlayeur");
    QTest::newRow("VANTO") << "VANTO" << 0;
    QTest::newRow("other") << "LUBOX" << 3;
    QTest::newRow("case matters") << "vanto" << 3;
}

void tst_API_OMXPLAYER::vantoStartsWithDisplayPaused()
{
    QFETCH(QString, brand);
    QFETCH(int, commandPlayeur);
    classVersion::setMarque(brand);
    API_OMXPLAYER item;
    QCOMPARE(item.commandPlayeur(), commandPlayeur);
}

void tst_API_OMXPLAYER::sourceWrites_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("commandPlayeur"); // -1: as constructed
    QTest::addColumn<QString>("input"); // "@file": an existing video's path
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("infoRun");
    QTest::addColumn<QString>("duration");

    QTest::newRow("missing file") << "raspbian" << -1 << "/nowhere/x.mp4"
                                  << "" << false << "";
    QTest::newRow("stream") << "raspbian" << 1 << "rtsp://cam.local/1"
                            << "rtsp://cam.local/1" << false << "";
    QTest::newRow("http") << "ubuntu" << -1 << "http://tv.example/live.m3u8"
                          << "http://tv.example/live.m3u8" << false << "";
    QTest::newRow("option-like") << "raspbian" << 1 << "-vf=crop"
                                 << "" << false << "";
    QTest::newRow("file:/// on raspberry4") << "raspberry4" << -1 << "file://@file"
                                            << "file://@file" << false << "0";
    QTest::newRow("file:/// on hawk") << "veduzirer-stft-hawk" << 1 << "file://@file"
                                      << "file://@file" << false << "";
    QTest::newRow("file URL elsewhere") << "android" << -1 << "file://@file"
                                        << "" << false << "";
    QTest::newRow("info run") << "raspbian" << 1 << "@file"
                              << "@file" << true << "83450";
    QTest::newRow("no info run while paused") << "raspberry3" << 0 << "@file"
                                              << "@file" << false << "0";
    QTest::newRow("no info run on mpv") << "ubuntu" << 1 << "@file"
                                        << "@file" << false << "";
}

void tst_API_OMXPLAYER::sourceWrites()
{
    QFETCH(QString, platform);
    QFETCH(int, commandPlayeur);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(bool, infoRun);
    QFETCH(QString, duration);
    const QString file = video(QStringLiteral("a.mp4"));
    input.replace(QLatin1String("@file"), file);
    expected.replace(QLatin1String("@file"), file);

    StartupValues::setPlatformName(platform);
    API_OMXPLAYER item;
    if (commandPlayeur >= 0)
        item.setCommandPlayeur(commandPlayeur);
    QSignalSpy changed(&item, &API_OMXPLAYER::sourceChanged);
    item.setSource(input);
    QCOMPARE(item.source(), expected);
    QCOMPARE(changed.count(), 1);
    if (infoRun) {
        QTRY_COMPARE_WITH_TIMEOUT(item.duration(), duration, 10000);
        const auto calls = m_stubs->calls(QStringLiteral("stdbuf"));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first(), (QStringList { "-o", "0", "-i", "0", "/usr/bin/omxplayer", "-i", file }));
    } else {
        QCOMPARE(item.duration(), duration);
        QCOMPARE(m_stubs->calls(QStringLiteral("stdbuf")).size(), 0);
    }
}

void tst_API_OMXPLAYER::emptySourceKeepsThePrevious()
{
    API_OMXPLAYER item;
    item.setSource(QStringLiteral("rtsp://cam.local/1"));
    QSignalSpy changed(&item, &API_OMXPLAYER::sourceChanged);
    item.setSource(QString());
    QCOMPARE(item.source(), QStringLiteral("rtsp://cam.local/1"));
    QCOMPARE(changed.count(), 0);
}

void tst_API_OMXPLAYER::seekTexts_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("61 s") << 61000 << "00:01:01";
    QTest::newRow("100 h") << 360000000 << "100:00:00";
    QTest::newRow("under a second") << 999 << "00:00:00";
    QTest::newRow("zero") << 0 << "0";
}

void tst_API_OMXPLAYER::seekTexts()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    API_OMXPLAYER item;
    QCOMPARE(item.seekText(), QString());
    QSignalSpy position(&item, &API_OMXPLAYER::positionChanged);
    QSignalSpy seek(&item, &API_OMXPLAYER::seekChanged);
    item.setSeek(ms);
    QCOMPARE(item.seekText(), text);
    QCOMPARE(item.seek(), ms);
    QCOMPARE(position.count(), 1);
    QCOMPARE(seek.count(), 0);
}

void tst_API_OMXPLAYER::screenZeroIsIgnored()
{
    API_OMXPLAYER item;
    QSignalSpy changed(&item, &API_OMXPLAYER::screenChanged);
    item.setScreen(2);
    item.setScreen(0);
    QCOMPARE(item.screen(), 2);
    QCOMPARE(changed.count(), 1);
}

void tst_API_OMXPLAYER::windowWrites_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<int>("changes");
    QTest::newRow("accepted") << 1 << "10,20,300,200,0,1920,1080"
                              << "10,20,310,220" << 1;
    QTest::newRow("refused on screen 1") << 1 << "312,416,312,416,0,624,832"
                                         << "0,0,1920,1080" << 0;
    QTest::newRow("refused upper half on screen 1") << 1 << "312,0,312,416,0,624,832"
                                                    << "0,0,1920,1080" << 0;
    QTest::newRow("accepted on screen 2") << 2 << "312,416,312,416,0,624,832"
                                          << "312,416,624,832" << 1;
    QTest::newRow("empty ignored") << 1 << ""
                                   << "0,0,1920,1080" << 0;
    QTest::newRow("bad text gives the default") << 1 << "1,2,3"
                                                << "0,0,1920,1080" << 1;
}

void tst_API_OMXPLAYER::windowWrites()
{
    QFETCH(int, screen);
    QFETCH(QString, window);
    QFETCH(QString, readBack);
    QFETCH(int, changes);
    LogCapture log;
    API_OMXPLAYER item;
    item.setScreen(screen);
    QSignalSpy changed(&item, &API_OMXPLAYER::windowChanged);
    item.setWindow(window);
    QCOMPARE(item.window(), readBack);
    QCOMPARE(changed.count(), changes);
    QCOMPARE(
        LogCapture::contains(QStringLiteral("Probleme OMXPlayer")), screen == 1 && window.startsWith("312"));
}

void tst_API_OMXPLAYER::windowReadsScreenSettingAtEveryConversion()
{
    StartupValues::setPlatformName(QStringLiteral("raspberry4"));
    API_OMXPLAYER item;
    const QString portrait = QStringLiteral("0,0,480,640,0,480,640");
    QVERIFY(m_root->write("DATA/SCREEN.txt", "#300#=\"1\"\r\n"));
    item.setWindow(portrait);
    QCOMPARE(item.window(), QStringLiteral("0,0,640,480"));
    QVERIFY(m_root->write("DATA/SCREEN.txt", "#300#=\"0\"\r\n"));
    item.setWindow(portrait);
    QCOMPARE(item.window(), QStringLiteral("0,0,480,640"));
}

void tst_API_OMXPLAYER::settersNotifyEveryWrite()
{
    API_OMXPLAYER item;
    QSignalSpy indice(&item, &API_OMXPLAYER::indiceChanged);
    QSignalSpy temps(&item, &API_OMXPLAYER::tempsAfficheChanged);
    QSignalSpy radio(&item, &API_OMXPLAYER::activeRadioChanged);
    QSignalSpy single(&item, &API_OMXPLAYER::activeSinglePlayeurChanged);
    QSignalSpy volume(&item, &API_OMXPLAYER::commandVolumeChanged);
    QSignalSpy playlist(&item, &API_OMXPLAYER::playlistChanged);
    QSignalSpy playlistText(&item, &API_OMXPLAYER::playlistTextChanged);
    for (int i = 0; i < 2; ++i) {
        item.setIndice(4);
        item.setTempsAffiche(5000);
        item.setActiveRadio(true);
        item.setActiveSinglePlayeur(true);
        item.setCommandVolume(80);
        item.setPlaylist({ QStringLiteral("a"), QString() });
        item.setPlaylistText({ QString() });
    }
    for (QSignalSpy *spy : { &indice, &temps, &radio, &single, &volume, &playlist, &playlistText })
        QCOMPARE(spy->count(), 2);
    QCOMPARE(item.indice(), 4);
    QCOMPARE(item.tempsAffiche(), 5000);
    QCOMPARE(item.commandVolume(), 80);
    QCOMPARE(item.playlist(), (QStringList { QStringLiteral("a"), QString() }));
}

void tst_API_OMXPLAYER::stopAndPauseWithoutPlayers()
{
    API_OMXPLAYER item;
    QSignalSpy stopped(&item, &API_OMXPLAYER::stopped);
    QSignalSpy paused(&item, &API_OMXPLAYER::paused);
    item.stop();
    item.pause();
    item.pause2();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(paused.count(), 2);
    QVERIFY(!item.pausedFlag());
    item.init();
    item.videoSynchro();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(paused.count(), 2);
}

void tst_API_OMXPLAYER::settingsFilesReachTheCommandLine_data()
{
    QTest::addColumn<QByteArray>("screenTxt");
    QTest::addColumn<QByteArray>("aspectTxt"); // empty: no file
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("aspect");
    QTest::newRow("no files") << QByteArray() << QByteArray() << "hdmi"
                              << "Letterbox";
    QTest::newRow("sound code 1") << QByteArray("#300#=\"0\"\r\n#400#=\"1\"\r\n") << QByteArray() << "local"
                                  << "Letterbox";
    QTest::newRow("sound code 2") << QByteArray("#400#=\"2\"\r\n") << QByteArray() << "hdmi"
                                  << "Letterbox";
    QTest::newRow("fill") << QByteArray() << QByteArray("#000#=\"1\"\r\n") << "hdmi"
                          << "fill";
    QTest::newRow("stretch") << QByteArray() << QByteArray("#000#=\"2\"\r\n") << "hdmi"
                             << "stretch";
    QTest::newRow("other aspect") << QByteArray() << QByteArray("#000#=\"3\"\r\n") << "hdmi"
                                  << "Letterbox";
}

void tst_API_OMXPLAYER::settingsFilesReachTheCommandLine()
{
    QFETCH(QByteArray, screenTxt);
    QFETCH(QByteArray, aspectTxt);
    QFETCH(QString, output);
    QFETCH(QString, aspect);
    if (!screenTxt.isEmpty())
        QVERIFY(m_root->write("DATA/SCREEN.txt", screenTxt));
    if (!aspectTxt.isEmpty())
        QVERIFY(m_root->write("DATA/ASPECTMODE.txt", aspectTxt));
    API_OMXPLAYER item;
    item.setSource(video(QStringLiteral("a.mp4")));
    item.play(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("stdbuf")).size(), 1, 10000);
    const QStringList args = m_stubs->calls(QStringLiteral("stdbuf")).first();
    QCOMPARE(args.at(args.indexOf(QStringLiteral("-o"), 5) + 1), output);
    QCOMPARE(args.at(args.indexOf(QStringLiteral("--aspect-mode")) + 1), aspect);
}

void tst_API_OMXPLAYER::secondDisplayIsSticky()
{
    API_OMXPLAYER item;
    item.setScreen(2);
    item.setWindow(QStringLiteral("1920,0,960,540,0,3840,1080"));
    QCOMPARE(item.window(), QStringLiteral("0,0,960,540"));
    item.setWindow(QStringLiteral("0,0,960,540,90,1920,1080"));
    item.setSource(video(QStringLiteral("a.mp4")));
    item.play(false);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("stdbuf")).size(), 1, 10000);
    const QStringList args = m_stubs->calls(QStringLiteral("stdbuf")).value(0);
    QCOMPARE(
        args.mid(5, 5), (QStringList { "--win", "540,0,1080,960", "--display=7", "--orientation", "90" }));
    QVERIFY(!args.contains(QStringLiteral("--loop")));
}

void tst_API_OMXPLAYER::singleModeRestartsPlayerOne()
{
    API_OMXPLAYER item;
    item.setCommandPlayeur(1);
    item.setTempsAffiche(2000); // would pre-load at once in the double-buffered mode
    item.setPlaylist({ video(QStringLiteral("a.mp4")), video(QStringLiteral("b.mp4")) });
    item.setSource(video(QStringLiteral("a.mp4")));
    QTRY_COMPARE_WITH_TIMEOUT(item.duration(), QStringLiteral("83450"), 10000); // the information run
    item.play(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("stdbuf")).size(), 2, 10000);
    // The information run, the player and its output loop.
    QTRY_COMPARE_WITH_TIMEOUT(VideoPlayerStub::pids(*m_stubs, QStringLiteral("a.mp4")).size(), 3, 10000);
    item.setSource(video(QStringLiteral("b.mp4")));
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("stdbuf")).size(), 3, 10000);
    item.play(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("stdbuf")).size(), 4, 10000);
    QCOMPARE(item.playerStatus(1), int(API_OMXPLAYER::PLAYVIDEO));
    QCOMPARE(item.playerStatus(2), int(API_OMXPLAYER::STOPVIDEO));
    for (qint64 pid : VideoPlayerStub::pids(*m_stubs, QStringLiteral("a.mp4")))
        QTRY_VERIFY_WITH_TIMEOUT(!VideoPlayerStub::isAlive(pid), 10000);

    QList<QStringList> players;
    for (const QStringList &call : m_stubs->calls(QStringLiteral("stdbuf"))) {
        if (call.value(5) != QLatin1String("-i"))
            players.append(call);
    }
    QCOMPARE(players.size(), 2);
    QCOMPARE(players.at(0).mid(players.at(0).size() - 4),
        (QStringList { "--layer", "32768", "--vol=0", video(QStringLiteral("a.mp4")) }));
    QCOMPARE(players.at(1).mid(players.at(1).size() - 4),
        (QStringList { "--layer", "32767", "--vol=0", video(QStringLiteral("b.mp4")) }));
}

void tst_API_OMXPLAYER::windowsStartsMpvExeFromTheProgramFolder()
{
    StartupValues::setPlatformName(QStringLiteral("windows"));
    VideoPlayerStub::installMpvExe(*m_stubs);
    API_OMXPLAYER item;
    item.setProgramFolder(m_stubs->binDir());
    item.setScreen(3);
    item.setSource(video(QStringLiteral("a.mp4")));
    item.play(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("mpv.exe")).size(), 1, 10000);
    const auto calls = m_stubs->calls(QStringLiteral("mpv.exe"));
    QCOMPARE(calls.first().first(), QStringLiteral("--geometry=1920x1080+0+0"));
    QVERIFY(calls.first().contains(
        QStringLiteral("--input-ipc-server=") + m_root->root() + QStringLiteral("TEMP/mpvsocket-screen3")));
    QCOMPARE(m_stubs->calls(QStringLiteral("stdbuf")).size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!item.duration().isEmpty(), 10000);
    QCOMPARE(item.duration(), QStringLiteral("3000"));
}

void tst_API_OMXPLAYER::otherPlatformsStartNothing()
{
    StartupValues::setPlatformName(QStringLiteral("android"));
    API_OMXPLAYER item;
    item.setSource(QStringLiteral("rtsp://cam.local/1"));
    item.play(true);
    QCOMPARE(m_stubs->calls(QStringLiteral("stdbuf")).size(), 0);
    QCOMPARE(item.playerStatus(1), int(API_OMXPLAYER::STOPVIDEO));
}

QTEST_GUILESS_MAIN(tst_API_OMXPLAYER)
#include "tst_API_OMXPLAYER.moc"
