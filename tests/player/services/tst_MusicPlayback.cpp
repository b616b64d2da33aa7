// The remote music inside its engine: the track's command line, the stop, the refused
// selections, and the music volume and position kept between tracks, against recording stubs
// of the player and of the box's music script.
#include "DeviceActions.h"
#include "LuPlayer.h"
#include "MusicPlayback.h"
#include "PathResolver.h"
#include "PlayerFileWriter.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QTimer>
#include <QtTest>

#include <memory>

using Args = QStringList;

// Each test selects tracks through the engine's remote slot and waits for the music timer to stop,
// which marks the end of one start or stop sequence. The results are the status signals, the state
// of the player process and the recorded command lines.
class tst_MusicPlayback : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void musicCommandLine_data();
    void musicCommandLine();
    void musicStopAndInvalidSelections();
    void musicVolumeAndPosition();

private:
    LuPlayer &player();
    MusicPlayback &music() { return *player().music(); }
    // Like music(), this goes through player() and so builds the engine if none exists yet.
    QTimer *timer() { return player().findChild<QTimer *>(QStringLiteral("timerSetPlaylistSlideMusic")); }
    // One main player of three tracks.
    void loadPlayer();

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<LuPlayer> m_player;
};

// The marque is set again for every test because it is global and one row of musicCommandLine
// changes it. The program stubbed is stdbuf, since that is what gets started, with the real player
// as its argument. In its loop the test on a non-empty line catches a last "q" that comes without
// a line end; the end of input ends it as well.
void tst_MusicPlayback::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
    // A player that plays until it reads "q".
    m_stubs->addScript(QStringLiteral("stdbuf"),
        "while IFS= read -r line || [ -n \"$line\" ]; do case \"$line\" in q*) exit 0;; esac; done\n");
    m_stubs->add(QStringLiteral("dbuscontrol-music.sh"));
}

void tst_MusicPlayback::cleanup()
{
    m_player.reset();
    m_stubs.reset();
    m_root.reset();
}

LuPlayer &tst_MusicPlayback::player()
{
    // The wait of 30 ms is set only when the engine is built, so a test that needs a longer one
    // sets it after the first call to player().
    if (!m_player) {
        m_player = std::make_unique<LuPlayer>();
        DeviceActions::Settings settings;
        settings.dbusControlMusic = m_stubs->binDir() + "/dbuscontrol-music.sh";
        m_player->setDeviceSettings(settings);
        m_player->music()->setWaitMs(30);
    }
    return *m_player;
}

void tst_MusicPlayback::loadPlayer()
{
    // Values of the three slides are separated by bars, so the second and third argument of
    // slotPlaylistSlideMusic pick the player and the track: 0 and 2 mean c.mp3 of the only player.
    QVERIFY(PlayerFileWriter::write(*m_root, "LUPLAYER/DATA/MAIN/PLAYER.lupub",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON|ON|ON" }, { "SLIDETYPE", "VIDEO|VIDEO|VIDEO" },
            { "SLIDEDELAY", "5|5|5" }, { "NUMEROECRAN", "1|1|1" }, { "NOMAFFICHE", "a|b|c" },
            { "SLIDENAMEVIDEO", "VIDEO/a.mp3|VIDEO/b.mp3|VIDEO/c.mp3" } }));
    player().updateLuPlayer();
    QCOMPARE(player().scheduler().lists().count(), 1);
}

// VANTO plays through alsa even though its setting is 1. Elsewhere 1 gives local, while 2 or a
// missing file gives hdmi.
void tst_MusicPlayback::musicCommandLine_data()
{
    QTest::addColumn<QString>("marque");
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<QString>("output");
    QTest::newRow("VANTO") << "VANTO" << QByteArray("#400#=\"1\"\r\n") << "alsa";
    QTest::newRow("local output") << "NORVA" << QByteArray("#400#=\"1\"\r\n") << "local";
    QTest::newRow("other output") << "NORVA" << QByteArray("#400#=\"2\"\r\n") << "hdmi";
    QTest::newRow("no setting") << "NORVA" << QByteArray() << "hdmi";
}

void tst_MusicPlayback::musicCommandLine()
{
    QFETCH(QString, marque);
    QFETCH(QByteArray, screen);
    // The marque and the screen file are put in place before loadPlayer() builds the engine, so
    // that it starts with them.
    classVersion::setMarque(marque);
    if (!screen.isEmpty())
        QVERIFY(m_root->write("DATA/SCREEN.txt", screen));
    loadPlayer();
    QSignalSpy status(&player(), &LuPlayer::signalStatusMusic);
    player().slotPlaylistSlideMusic(1, 0, 2);
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 1, 10000);
    // The second value is the track and the last one the command, here 1 for play.
    QCOMPARE(status.first(), QVariantList({ 0, 2, 0, 1 }));
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), 10000);
    QFETCH(QString, output);
    // The first "-o" and the "-i" belong to stdbuf and switch off buffering; the second "-o" is
    // the player's sound output. The window is tiny and its alpha is 0, so only the sound is
    // noticed.
    QTRY_COMPARE(m_stubs->calls("stdbuf"),
        QList<QStringList> { QStringList({ "-o", "0", "-i", "0", "/usr/bin/omxplayer", "--win", "0,0,10,10",
            "--alpha", "0", "--dbus_name", "org.mpris.MediaPlayer2.omxplayer.music", "-o", output, "--no-osd",
            resolvePath("LUPLAYER/VIDEO/c.mp3") }) });
    QCOMPARE(player().findChild<QProcess *>("processMp3")->state(), QProcess::Running);
}

void tst_MusicPlayback::musicStopAndInvalidSelections()
{
    loadPlayer();
    QSignalSpy status(&player(), &LuPlayer::signalStatusMusic);
    QProcess *process = player().findChild<QProcess *>("processMp3");
    player().slotPlaylistSlideMusic(1, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(process->state(), QProcess::Running, 10000);
    // The start sequence must be over before the stop is asked for, so that the two don't overlap.
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), 10000);

    // Stop: the track ends, nothing new starts, the status still goes out.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression("Le fichier MP3 ne peut pas être joué!!! mem_indexPlaylistMusic=0 "
                           "ListNameVideo.count\\(\\)=1mem_commandMusic=0"));
    player().slotPlaylistSlideMusic(0, 0, 0);
    // This is the second status, the first being that of the start. The expected warning has to be
    // announced before the request, and the test fails if it never comes.
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 10000);
    QCOMPARE(process->state(), QProcess::NotRunning);
    QCOMPARE(status.last(), QVariantList({ 0, 0, 0, 0 }));
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), 10000);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("mem_indexSlideMusic=9 ListMp3.count\\(\\)=3"));
    // Track 9 of 3 is refused late, inside the sequence: it warns and still sends a status with
    // the refused index.
    player().slotPlaylistSlideMusic(1, 0, 9);
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 3, 10000);
    QCOMPARE(status.last(), QVariantList({ 0, 9, 0, 1 }));
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), 10000);

    // A player index outside the loaded players is refused by the remote request itself.
    player().slotPlaylistSlideMusic(1, 4, 0);
    QVERIFY(!timer()->isActive());
    // The only recorded start is the first one; the stop and both invalid selections launched
    // nothing.
    QCOMPARE(m_stubs->calls("stdbuf").size(), 1);
}

void tst_MusicPlayback::musicVolumeAndPosition()
{
    music().setWaitMs(500); // the track's own volume and position come well after these
    player().slotActionsActionsMusicVolume(40);
    player().slotActionsActionsMusicPosition(3600);
    // With no track, the volume is a setting worth remembering, but a position has nothing to
    // apply to and stays 0. Neither calls the script.
    QCOMPARE(music().musicVolume(), 40); // kept for the next track
    QCOMPARE(music().musicPosition(), 0); // dropped
    QTest::qWait(50);
    QVERIFY(m_stubs->calls("dbuscontrol-music.sh").isEmpty());

    loadPlayer();
    player().slotPlaylistSlideMusic(1, 0, 0);
    player().slotActionsActionsMusicVolume(150);
    player().slotActionsActionsMusicPosition(3600);
    // Both values are sent while the track is still within its 500 ms wait. The count of 2 must be
    // seen before the track's own calls raise it, so a shorter wait would make this unreliable.
    QTRY_COMPARE(m_stubs->calls("dbuscontrol-music.sh").size(), 2);
    // The volume of 150 is limited to 1.00. The position is given in seconds and sent in
    // microseconds: 3600 * 1000000 = 3600000000.
    QCOMPARE(m_stubs->calls("dbuscontrol-music.sh").first(), Args({ "volume", "1.00" }));
    QCOMPARE(m_stubs->calls("dbuscontrol-music.sh").last(), Args({ "setposition", "3600000000" }));
    QCOMPARE(music().musicPosition(), 3600);
}

QTEST_GUILESS_MAIN(tst_MusicPlayback)
#include "tst_MusicPlayback.moc"
