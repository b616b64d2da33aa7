/*
 * Drives a real LuPlayer against a temporary data folder, a local fake HTTP server and stub shell
 * scripts, and checks its ticket-call poll, its radio and its music playback. init() builds fresh
 * surroundings before a test, and the player itself is created on first use, so data files and
 * settings can be put in place beforehand. The tests call the player's slots, let its timers and
 * processes run, then compare emitted signals, requests received by the server and command lines
 * logged by the stubs.
 */
#include "Controller.h"
#include "FakeMakerServer.h"
#include "LuPlayer.h"
#include "PathResolver.h"
#include "PlayerFileWriter.h"
#include "StubKit.h"
#include "SystemSettings.h"
#include "TempDataRoot.h"
#include "TransferSettings.h"
#include "classVersion.h"

#include <QDir>
#include <QJsonObject>
#include <QTimer>
#include <QtTest>

#include <memory>

using Entries = PlayerFileWriter::Entries;

class tst_LuPlayerServices : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pollAnswerYesOpensTouchModeOnceUntilExit();
    void pollAnswerNoAsksEveryThirdTick();
    void pollWithoutAnswerWaitsAndAsksAgain();
    void radioFollowsTheVideoNames();
    void radioRefusesAnAddressThatIsNoStream();
    void radioFailedStartIsRetriedByTheNextVideo();
    void musicCommandLine_data();
    void musicCommandLine();
    void musicStopAndInvalidSelections();

private:
    // Creates the player on the first call, which is why timer() and process() also bring it into
    // being when a test uses them first.
    LuPlayer &player();
    // Finds the child by its object name and gives null when there is none, so a renamed timer in
    // the player crashes the tests that dereference it.
    QTimer *timer(const char *name) { return player().findChild<QTimer *>(QLatin1String(name)); }
    QProcess *process(const char *name) { return player().findChild<QProcess *>(QLatin1String(name)); }
    // One main player of three video slides, the main file naming this web application.
    void loadPlayer(const QString &webAppUrl);
    // Sets the server's reply to the poll. It can be called again in mid-test to change the
    // answer.
    void setAnswer(bool tickets, int status = 200);

    // Declared so that destruction in reverse order also removes the player before the stubs,
    // server and data folder it works with.
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_server;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<LuPlayer> m_player;
};

void tst_LuPlayerServices::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    // Static setting shared by the whole run. It is set again for every test because
    // musicCommandLine() changes it.
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setSystem(QStringLiteral("debian"));
    m_root = std::make_unique<TempDataRoot>();
    m_server = std::make_unique<FakeMakerServer>();
    QVERIFY(m_server->listen());
    TransferSettings::setQueueTicketBase(m_server->baseUrl());
    m_stubs = std::make_unique<StubKit>();
    // Players that run until terminated; "end" in the stubs' folder makes the radio end by itself.
    m_stubs->addScript(QStringLiteral("mpv"),
        "trap 'exit 0' TERM\nwhile [ ! -f \"$STUB_DIR/end\" ]; do sleep 0.02; done\nrm -f "
        "\"$STUB_DIR/end\"\n");
    // Reads its input line by line and ends on a line starting with q or at end of input. The -n
    // test keeps a last line that has no newline.
    m_stubs->addScript(QStringLiteral("stdbuf"),
        "while IFS= read -r line || [ -n \"$line\" ]; do case \"$line\" in q*) exit 0;; esac; done\n");
}

void tst_LuPlayerServices::cleanup()
{
    // The player goes first, while the stub programs, the server and the data folder it uses still
    // exist.
    m_player.reset();
    m_stubs.reset();
    m_server.reset();
    m_root.reset();
    // The ticket base set in init() is static too and would otherwise keep pointing at the
    // destroyed server.
    TransferSettings::resetToDefaults();
}

LuPlayer &tst_LuPlayerServices::player()
{
    if (!m_player) {
        m_player = std::make_unique<LuPlayer>();
        // Changes a copy of the current settings, so fields not named here keep their values. The
        // short waits keep the tests quick.
        LuPlayer::ServiceSettings settings = m_player->serviceSettings();
        settings.pollWaitMs = 300;
        settings.musicWaitMs = 30;
        m_player->setServiceSettings(settings);
        // timer() calls player() again; this does not recurse because m_player is already set.
        timer("timerRadio")->setInterval(20);
    }
    return *m_player;
}

void tst_LuPlayerServices::loadPlayer(const QString &webAppUrl)
{
    // A failed QVERIFY leaves this helper but not the calling test, which goes on after recording
    // the failure.
    QVERIFY(PlayerFileWriter::write(*m_root, "LUPLAYER/DATA/PLAYER.lupub", { { "WEBAPPURL", webAppUrl } }));
    // The values are lists split by "|", one position per slide: slide index 2 is VIDEO/c.mp3 with
    // a delay of 5.
    QVERIFY(PlayerFileWriter::write(*m_root, "LUPLAYER/DATA/MAIN/PLAYER.lupub",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON|ON|ON" }, { "SLIDETYPE", "VIDEO|VIDEO|VIDEO" },
            { "SLIDEDELAY", "5|5|5" }, { "NUMEROECRAN", "1|1|1" }, { "NOMAFFICHE", "a|b|c" },
            { "SLIDENAMEVIDEO", "VIDEO/a.mp3|VIDEO/b.mp3|VIDEO/c.mp3" } }));
    player().updateLuPlayer();
    QCOMPARE(player().scheduler().lists().count(), 1);
}

void tst_LuPlayerServices::setAnswer(bool tickets, int status)
{
    // With tickets true the body is {"erreur":"","data":{"ifTicketsToCall":true}}.
    QJsonObject data { { "ifTicketsToCall", tickets } };
    m_server->setReply("POST", "/?action=ifTicketsToCall",
        FakeMakerServer::json(QJsonObject { { "erreur", "" }, { "data", data } }, status));
}

// ---------------------------------------------------------------------------------------------
// Ticket-call poll.

void tst_LuPlayerServices::pollAnswerYesOpensTouchModeOnceUntilExit()
{
    // Must precede loadPlayer(), since loading already leaves the poll timer running.
    setAnswer(true);
    loadPlayer("https://q.test/#ATTENTE#?idAgency=42");
    QTimer *poll = timer("timerEvents");
    QVERIFY(poll->isActive());
    poll->setInterval(20);
    QSignalSpy touch(player().systemSettings(), &SystemSettings::requestActiveTactile);

    QTRY_COMPARE_WITH_TIMEOUT(touch.size(), 1, 10000);
    QVERIFY(!poll->isActive());
    QCOMPARE(player().eventsStep(), 100);
    const auto asked = m_server->requestsTo("/");
    // Exactly one request: after a yes the poll stops, and step 100 holds until slotExit() puts it
    // back to 1.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().queryValue("idAgency"), QStringLiteral("42"));

    // The touch mode ends: the poll asks again.
    setAnswer(false);
    // The answer was switched to no first; with yes still in place the resumed poll would open
    // touch mode a second time.
    player().slotExit();
    QCOMPARE(player().eventsStep(), 1);
    QVERIFY(poll->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requestsTo("/").size() >= 2, 10000);
    QCOMPARE(touch.size(), 1);
}

void tst_LuPlayerServices::pollAnswerNoAsksEveryThirdTick()
{
    setAnswer(false);
    QSignalSpy asks(player().transferController(), &Controller::signalInfoEvents);
    QSignalSpy touch(player().systemSettings(), &SystemSettings::requestActiveTactile);
    QList<int> askTicks;
    for (int tick = 1; tick <= 9; ++tick) {
        const qsizetype before = asks.size();
        // Ticks are made by hand and the call is direct, so a question shows up in the spy before
        // the next line runs.
        QVERIFY(QMetaObject::invokeMethod(&player(), "checkEvents"));
        if (asks.size() > before) {
            askTicks << tick;
            // Feeds the no straight into the player instead of waiting for the server's reply.
            QVERIFY(QMetaObject::invokeMethod(
                &player(), "slotInfoEventsRetourPost", Q_ARG(QString, QString()), Q_ARG(QString, "NON")));
        }
    }
    // Tick 1 is silent, tick 2 asks and gets its no, ticks 3 and 4 are silent, tick 5 asks again.
    QCOMPARE(askTicks, QList<int>({ 2, 5, 8 }));
    QCOMPARE(touch.size(), 0);
}

void tst_LuPlayerServices::pollWithoutAnswerWaitsAndAsksAgain()
{
    // The body still says true, so this also shows that the status outweighs the content.
    setAnswer(true, 500); // an error gives no answer
    QSignalSpy touch(player().systemSettings(), &SystemSettings::requestActiveTactile);
    QTimer *poll = timer("timerEvents");
    poll->setInterval(20);
    // No player file is loaded in this test, so the timer is started by hand.
    poll->start();
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requestsTo("/").size() >= 2, 10000);
    QCOMPARE(touch.size(), 0);
    QVERIFY(poll->isActive());
}

// ---------------------------------------------------------------------------------------------
// Radio.

void tst_LuPlayerServices::radioFollowsTheVideoNames()
{
    const QString stream = QStringLiteral("http://127.0.0.1:9/live");
    loadPlayer("#RADIO#" + stream + "|");
    // The trailing "|" of the setting is not part of the address.
    QCOMPARE(player().adresseRadio(), stream);
    QProcess *radio = process("processRadio");
    const QStringList expected { "--no-video", stream };

    player().slotNomVideo(QString()); // a picture slide
    QVERIFY(!timer("timerRadio")->isActive());
    player().slotNomVideo("a.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(player().radioInprogress(), 10000);
    QTRY_COMPARE(m_stubs->calls("mpv"), QList<QStringList> { expected }); // logged by the stub once it runs
    QTRY_VERIFY(!timer("timerRadio")->isActive());

    // The radio already runs, so another video must not arm the timer for a second start.
    player().slotNomVideo("a.mp4");
    QVERIFY(!timer("timerRadio")->isActive());

    // A live stream stops the radio, and that end does not restart it.
    player().slotNomVideo("rtsp://cam.test/1");
    QTRY_COMPARE_WITH_TIMEOUT(radio->state(), QProcess::NotRunning, 10000);
    QVERIFY(!player().radioInprogress());
    QVERIFY(!timer("timerRadio")->isActive());

    player().slotNomVideo("b.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(player().radioInprogress(), 10000);
    QTRY_COMPARE(m_stubs->calls("mpv").size(), 2);

    // The radio ending by itself comes back.
    QFile end(m_stubs->binDir() + "/end");
    QVERIFY(end.open(QIODevice::WriteOnly));
    end.close();
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls("mpv").size(), 3, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(player().radioInprogress(), 10000);
    QTRY_COMPARE(m_stubs->calls("mpv").last(), expected);
}

void tst_LuPlayerServices::radioRefusesAnAddressThatIsNoStream()
{
    // A command line, not a stream address.
    loadPlayer("#RADIO#/usr/bin/mplayer http://radio.test/live");
    // The address is stored as written; the refusal comes when a video tries to start the radio.
    QCOMPARE(player().adresseRadio(), QStringLiteral("/usr/bin/mplayer http://radio.test/live"));
    // Must be set before the message appears, and fails the test if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a stream address"));
    player().slotNomVideo("a.mp4");
    // Waits until the start attempt is over; the checks below would otherwise pass simply by
    // running too early.
    QTRY_VERIFY_WITH_TIMEOUT(!timer("timerRadio")->isActive(), 10000);
    QVERIFY(!player().radioInprogress());
    QVERIFY(m_stubs->calls("mpv").isEmpty());
    QCOMPARE(process("processRadio")->state(), QProcess::NotRunning);
}

void tst_LuPlayerServices::radioFailedStartIsRetriedByTheNextVideo()
{
    loadPlayer("#RADIO#https://radio.test/live");
    LuPlayer::ServiceSettings settings = player().serviceSettings();
    // A path with no file behind it makes the process fail to start.
    settings.radioProgram = m_stubs->binDir() + "/no-such-radio-player";
    player().setServiceSettings(settings);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RADIO: start failed"));
    player().slotNomVideo("a.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(!timer("timerRadio")->isActive(), 10000);
    QVERIFY(!player().radioInprogress());

    settings.radioProgram = QStringLiteral("mpv");
    player().setServiceSettings(settings);
    player().slotNomVideo("b.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(player().radioInprogress(), 10000);
    // One logged call, from the second attempt: the failed one never reached the stub.
    QTRY_COMPARE(m_stubs->calls("mpv"),
        QList<QStringList> { QStringList({ "--no-video", "https://radio.test/live" }) });
}

// ---------------------------------------------------------------------------------------------
// Music.

void tst_LuPlayerServices::musicCommandLine_data()
{
    QTest::addColumn<QString>("marque");
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<QString>("output");
    // The first two rows share the same screen setting, so the marque alone turns local into alsa.
    // For NORVA, 1 gives local, while 2 or no file gives hdmi.
    QTest::newRow("VANTO") << "VANTO" << QByteArray("#400#=\"1\"\r\n") << "alsa";
    QTest::newRow("local output") << "NORVA" << QByteArray("#400#=\"1\"\r\n") << "local";
    QTest::newRow("other output") << "NORVA" << QByteArray("#400#=\"2\"\r\n") << "hdmi";
    QTest::newRow("no setting") << "NORVA" << QByteArray() << "hdmi";
}

void tst_LuPlayerServices::musicCommandLine()
{
    QFETCH(QString, marque);
    QFETCH(QByteArray, screen);
    // Marque and screen file are put in place before loadPlayer() creates the player.
    classVersion::setMarque(marque);
    if (!screen.isEmpty())
        QVERIFY(m_root->write("DATA/SCREEN.txt", screen));
    loadPlayer("NULL");
    QSignalSpy status(&player(), &LuPlayer::signalStatusMusic);
    // The arguments are command, playlist index and slide index. 1, 0, 2 plays the third video and
    // is reported as 0, 2, 0, 1, with the command last.
    player().slotPlaylistSlideMusic(1, 0, 2);
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 1, 10000);
    QCOMPARE(status.first(), QVariantList({ 0, 2, 0, 1 }));
    QTRY_VERIFY_WITH_TIMEOUT(!timer("timerSetPlaylistSlideMusic")->isActive(), 10000);
    QFETCH(QString, output);
    // The player is launched through stdbuf, so the stub of that name receives the whole command
    // line and omxplayer itself is not run.
    QTRY_COMPARE(m_stubs->calls("stdbuf"),
        QList<QStringList> { QStringList({ "-o", "0", "-i", "0", "/usr/bin/omxplayer", "--win", "0,0,10,10",
            "--alpha", "0", "--dbus_name", "org.mpris.MediaPlayer2.omxplayer.music", "-o", output, "--no-osd",
            resolvePath("LUPLAYER/VIDEO/c.mp3") }) });
    QCOMPARE(process("processMp3")->state(), QProcess::Running);
}

void tst_LuPlayerServices::musicStopAndInvalidSelections()
{
    loadPlayer("NULL");
    QSignalSpy status(&player(), &LuPlayer::signalStatusMusic);
    QProcess *music = process("processMp3");
    player().slotPlaylistSlideMusic(1, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(music->state(), QProcess::Running, 10000);
    // Lets the first selection finish before the next one is sent, so the two do not overlap.
    QTRY_VERIFY_WITH_TIMEOUT(!timer("timerSetPlaylistSlideMusic")->isActive(), 10000);

    // Stop: the track ends, nothing new starts, the status still goes out.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression("Le fichier MP3 ne peut pas être joué!!! mem_indexPlaylistMusic=0 "
                           "ListNameVideo.count\\(\\)=1mem_commandMusic=0"));
    player().slotPlaylistSlideMusic(0, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 10000);
    QCOMPARE(music->state(), QProcess::NotRunning);
    QCOMPARE(status.last(), QVariantList({ 0, 0, 0, 0 }));
    QTRY_VERIFY_WITH_TIMEOUT(!timer("timerSetPlaylistSlideMusic")->isActive(), 10000);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("mem_indexSlideMusic=9 ListMp3.count\\(\\)=3"));
    // Slide 9 of three: nothing plays, yet the status reports the index as requested.
    player().slotPlaylistSlideMusic(1, 0, 9);
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 3, 10000);
    QCOMPARE(status.last(), QVariantList({ 0, 9, 0, 1 }));
    QTRY_VERIFY_WITH_TIMEOUT(!timer("timerSetPlaylistSlideMusic")->isActive(), 10000);

    // A player index outside the loaded players is refused by the remote request itself.
    player().slotPlaylistSlideMusic(1, 4, 0);
    // Checked without waiting, because the refusal happens inside the call, before the timer is
    // armed.
    QVERIFY(!timer("timerSetPlaylistSlideMusic")->isActive());
    // Of the four requests in this test, the first alone launched a program.
    QCOMPARE(m_stubs->calls("stdbuf").size(), 1);
}

// Runs the tests with a plain core application, which gives timers and processes their event loop
// without needing a display.
QTEST_GUILESS_MAIN(tst_LuPlayerServices)
#include "tst_LuPlayerServices.moc"
