// The background radio inside its engine: the video names a zone reports start, stop and restart
// a recording radio player stub.
#include "LuPlayer.h"
#include "PlayerFileWriter.h"
#include "RadioPlayback.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QTimer>
#include <QtTest>

#include <memory>

// The tests only report video names through slotNomVideo and watch what follows: the timer carries
// out a start, radioInprogress() tells whether the radio counts as playing, and the stub's calls
// count the actual starts.
class tst_RadioPlayback : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void radioFollowsTheVideoNames();
    void radioRefusesAnAddressThatIsNoStream();
    void radioFailedStartIsRetriedByTheNextVideo();

private:
    LuPlayer &player();
    RadioPlayback &radio() { return *player().radio(); }
    QTimer *timer() { return player().findChild<QTimer *>(QStringLiteral("timerRadio")); }
    QProcess *process() { return player().findChild<QProcess *>(QStringLiteral("processRadio")); }
    // One main player, the main file naming this web application.
    void loadPlayer(const QString &webAppUrl);

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<LuPlayer> m_player;
};

void tst_RadioPlayback::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setSystem(QStringLiteral("debian"));
    m_root = std::make_unique<TempDataRoot>();
    // In the stub, the trap makes a termination end with 0, and the short sleeps let the shell
    // react quickly to it. The "end" file is removed on the way out; left in place, it would end
    // the restarted player at once too.
    m_stubs = std::make_unique<StubKit>();
    // A player that runs until terminated; "end" in the stubs' folder makes it end by itself.
    m_stubs->addScript(QStringLiteral("mpv"),
        "trap 'exit 0' TERM\nwhile [ ! -f \"$STUB_DIR/end\" ]; do sleep 0.02; done\nrm -f "
        "\"$STUB_DIR/end\"\n");
}

void tst_RadioPlayback::cleanup()
{
    // The engine goes first, so that its radio process is gone before the stub's folder is
    // removed.
    m_player.reset();
    m_stubs.reset();
    m_root.reset();
}

LuPlayer &tst_RadioPlayback::player()
{
    if (!m_player) {
        m_player = std::make_unique<LuPlayer>();
        // timer() calls player() again, which works because m_player is already set and is simply
        // returned. The 20 ms interval shortens the wait for each start.
        timer()->setInterval(20);
    }
    return *m_player;
}

void tst_RadioPlayback::loadPlayer(const QString &webAppUrl)
{
    // The radio address comes from the main file, while the slides come from the player's own
    // file. Both must be written before the load reads them.
    QVERIFY(PlayerFileWriter::write(*m_root, "LUPLAYER/DATA/PLAYER.lupub", { { "WEBAPPURL", webAppUrl } }));
    QVERIFY(PlayerFileWriter::write(*m_root, "LUPLAYER/DATA/MAIN/PLAYER.lupub",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON" }, { "SLIDETYPE", "VIDEO" }, { "SLIDEDELAY", "5" },
            { "NUMEROECRAN", "1" }, { "NOMAFFICHE", "a" }, { "SLIDENAMEVIDEO", "VIDEO/a.mp4" } }));
    player().updateLuPlayer();
    QCOMPARE(player().scheduler().lists().count(), 1);
}

void tst_RadioPlayback::radioFollowsTheVideoNames()
{
    const QString stream = QStringLiteral("http://127.0.0.1:9/live");
    loadPlayer("#RADIO#" + stream + "|");
    // The "#RADIO#" mark and the closing bar are stripped, which leaves the bare address.
    QCOMPARE(radio().urlRadio(), stream);
    const QStringList expected { "--no-video", stream };

    player().slotNomVideo(QString()); // a picture slide
    // An empty name starts nothing, so the radio waits for the first real video.
    QVERIFY(!timer()->isActive());
    player().slotNomVideo("a.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(radio().radioInprogress(), 10000);
    QTRY_COMPARE(m_stubs->calls("mpv"), QList<QStringList> { expected }); // logged by the stub once it runs
    QTRY_VERIFY(!timer()->isActive());

    player().slotNomVideo("a.mp4");
    // The same name while the radio plays changes nothing, so a looping video doesn't interrupt
    // it.
    QVERIFY(!timer()->isActive());

    // A live stream stops the radio, and that end does not restart it.
    player().slotNomVideo("rtsp://cam.test/1");
    QTRY_COMPARE_WITH_TIMEOUT(process()->state(), QProcess::NotRunning, 10000);
    // The flag is cleared too; the engine uses a wanted stop differently from an end it did not
    // ask for, which brings the radio back further down.
    QVERIFY(!radio().radioInprogress());
    QVERIFY(!timer()->isActive());

    player().slotNomVideo("b.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(radio().radioInprogress(), 10000);
    QTRY_COMPARE(m_stubs->calls("mpv").size(), 2);

    // The radio ending by itself comes back.
    QFile end(m_stubs->binDir() + "/end");
    QVERIFY(end.open(QIODevice::WriteOnly));
    end.close();
    // No video name is reported here: the third start comes from the player's end alone.
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls("mpv").size(), 3, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(radio().radioInprogress(), 10000);
    QTRY_COMPARE(m_stubs->calls("mpv").last(), expected);
}

void tst_RadioPlayback::radioRefusesAnAddressThatIsNoStream()
{
    // A command line, not a stream address.
    loadPlayer("#RADIO#/usr/bin/mplayer http://radio.test/live");
    // The text is kept as it was given and is only refused when a start is tried, so loading it
    // succeeds without a warning.
    QCOMPARE(radio().urlRadio(), QStringLiteral("/usr/bin/mplayer http://radio.test/live"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a stream address"));
    player().slotNomVideo("a.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), 10000);
    QVERIFY(!radio().radioInprogress());
    QVERIFY(m_stubs->calls("mpv").isEmpty());
    QCOMPARE(process()->state(), QProcess::NotRunning);
}

void tst_RadioPlayback::radioFailedStartIsRetriedByTheNextVideo()
{
    loadPlayer("#RADIO#https://radio.test/live");
    RadioPlayback::Settings settings = radio().settings();
    settings.program = m_stubs->binDir() + "/no-such-radio-player";
    radio().setSettings(settings);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RADIO: start failed"));
    player().slotNomVideo("a.mp4");
    // A failed start ends the timer and doesn't repeat by itself; the flag stays false, which lets
    // the next video name try again.
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), 10000);
    QVERIFY(!radio().radioInprogress());

    settings.program = QStringLiteral("mpv");
    // With a program that exists, the same address now starts. The single recorded call belongs to
    // this second try, since the first program never ran.
    radio().setSettings(settings);
    player().slotNomVideo("b.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(radio().radioInprogress(), 10000);
    QTRY_COMPARE(m_stubs->calls("mpv"),
        QList<QStringList> { QStringList({ "--no-video", "https://radio.test/live" }) });
}

QTEST_GUILESS_MAIN(tst_RadioPlayback)
#include "tst_RadioPlayback.moc"
