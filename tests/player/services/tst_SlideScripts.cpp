// The slide-script machine inside its engine, against recording stubs of sudo, killall and the
// box's overlay script, with real Python scripts in the data root.
#include "LuPlayer.h"

#include "Clock.h"
#include "DeviceActions.h"
#include "SlideScripts.h"
#include "StubKit.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <memory>

using Args = QStringList;

// Each test names the edition in its first call of player(), starts a script and then polls the
// calls recorded by the stubs and the files written by the scripts. The work runs in child
// processes, so results are waited for and not read at once.
class tst_SlideScripts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void slideScriptGetsTheBrightnessThenTheAlpha();
    void missingScriptStillRestoresTheAlpha();
    void twoReportsRunOnceWithTheSecondName();
    void emptyNameEndsWithoutAlpha();
    void stopThatNeverEndsTimesOut();
    void vantoStandbyStopsTheScriptAndTheWakeRunsItAgain();

private:
    // The edition and system count only in the call that creates the engine; later calls return
    // that engine and ignore both.
    LuPlayer &player(const QString &marque, const QString &system = QStringLiteral("raspberry4"));
    void waitIdle(const char *process);
    QList<Args> calls(const QString &name) const { return m_kit->calls(name); }
    QString writeScript(const QString &name);

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_kit;
    std::unique_ptr<LuPlayer> m_player;
    QTcpServer m_service;
    QByteArrayList m_lines;
};

void tst_SlideScripts::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    Clock::setNow(QDateTime(QDate(2024, 12, 16), QTime(10, 0)));
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(m_root->path("DATA")));
    QVERIFY(QDir().mkpath(m_root->path("LUPLAYER/DATA")));
    m_kit = std::make_unique<StubKit>();
    m_kit->add("amixer");
    m_kit->add("dbuscontrol.sh");
    m_kit->add("dbuscontrol-music.sh");
    // sudo runs only python3 on a script of the test's data root, or the kit's killall stub.
    const QByteArray root = m_root->root().toUtf8();
    // The script path must begin with the data root and hold no "..", and anything else exits with
    // 1. The real killall python3 would end every Python process it may signal on the machine,
    // hence the stub. With exec, the started program takes the place of the shell, so its running
    // state and exit code are those the engine sees.
    m_kit->addScript("sudo",
        "case \"$1\" in\n"
        "python3) case \"$2\" in '"
            + root
            + "'*) case \"$2\" in *..*) exit 1;; esac; shift; exec python3 \"$@\";; esac; exit 1;;\n"
              "killall) shift; exec \"$STUB_DIR/killall\" \"$@\";;\n"
              "esac\nexit 1");
    // Qt Test uses one object for all the tests, so members keep their content unless it is
    // cleared here.
    m_lines.clear();
    // Port 0 lets the system pick a free one; player() reads it back for the brightness settings.
    QVERIFY(m_service.listen(QHostAddress::LocalHost, 0));
    connect(&m_service, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the loop takes them until null
        // is returned.
        while (QTcpSocket *socket = m_service.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { m_lines << socket->readAll(); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void tst_SlideScripts::cleanup()
{
    // The engine goes first, while the service and the stub programs it uses still exist.
    m_player.reset();
    m_service.close();
    m_kit.reset();
    m_root.reset();
    Clock::reset();
}

LuPlayer &tst_SlideScripts::player(const QString &marque, const QString &system)
{
    if (!m_player) {
        classVersion::setMarque(marque);
        classVersion::setSystem(system);
        m_player = std::make_unique<LuPlayer>();
        DeviceActions::Settings settings;
        settings.dbusControl = m_kit->binDir() + "/dbuscontrol.sh";
        settings.dbusControlMusic = m_kit->binDir() + "/dbuscontrol-music.sh";
        // Lies under the data root, the place from which the sudo stub lets python3 run a script.
        settings.shutOffScript = m_root->path("shut_off.py");
        settings.brightnessPort = m_service.serverPort();
        // Limits the wait for the killall step, so a stop that hangs delays a script by 400 ms at
        // most before the machine goes on.
        settings.scriptStopMs = 400;
        settings.scriptSettleMs = 20;
        m_player->setDeviceSettings(settings);
    }
    return *m_player;
}

// The reused alpha process takes no command while the previous one runs.
void tst_SlideScripts::waitIdle(const char *process)
{
    // Reads m_player directly, so the engine must already have been created by player().
    QProcess *p = m_player->findChild<QProcess *>(QLatin1String(process));
    QVERIFY(p);
    QTRY_COMPARE(p->state(), QProcess::NotRunning);
}

QString tst_SlideScripts::writeScript(const QString &name)
{
    const QString path = m_root->path("LUPLAYER/" + name + ".py");
    // The script leaves its arguments beside itself: clip.py writes clip.py.args. That file proves
    // both that it ran and what it was given.
    m_root->write("LUPLAYER/" + name + ".py",
        "import sys\nopen(sys.argv[0] + '.args', 'w').write(' '.join(sys.argv[1:]))\n");
    return path;
}

void tst_SlideScripts::slideScriptGetsTheBrightnessThenTheAlpha()
{
    const QString script = writeScript("clip");
    // The last argument, 50, comes back below as the brightness 0.50 and as the alpha 127, half of
    // 255 rounded down.
    player("VANTO").slotActions(0, 0, 100, 0, 50);
    waitIdle("processAction");
    // Drops the calls made by slotActions(), once they have ended, so that the single alpha
    // expected below belongs to the script run.
    m_kit->clearCalls("dbuscontrol.sh");

    // Just the base name counts: clip.mp4 leads to LUPLAYER/clip.py, whatever the folder or the
    // file: prefix.
    m_player->startSlideScript("file:///media/VIDEO/clip.mp4");
    QTRY_COMPARE(QFile::exists(script + ".args"), true);
    // Python creates the file before its text is written, so the content is polled as well as the
    // existence.
    QTRY_COMPARE(m_root->read("LUPLAYER/clip.py.args"), QByteArray("--brightness 0.50"));
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "setalpha", "127" } }));
    QTRY_VERIFY(!m_player->findChild<QTimer *>("timerPython")->isActive());
    QCOMPARE(calls("sudo").first(), Args({ "killall", "python3" }));
    QCOMPARE(calls("killall"), QList<Args>({ { "python3" } }));
    QCOMPARE(
        m_player->slideScripts()->lastScriptCommand(), Args({ "python3", script, "--brightness", "0.50" }));
    QVERIFY(m_player->slideScripts()->scriptEnCours());
}

void tst_SlideScripts::missingScriptStillRestoresTheAlpha()
{
    player("VANTO").startSlideScript("VIDEO/nope.mp4");
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "setalpha", "255" } }));
    QTRY_VERIFY(!m_player->findChild<QTimer *>("timerPython")->isActive());
    // The stop is the one sudo call: with no nope.py in the folder, python3 is not started at all.
    QCOMPARE(calls("sudo"), QList<Args>({ { "killall", "python3" } }));
    QVERIFY(m_player->slideScripts()->scriptEnCours()); // the next run stops first
}

void tst_SlideScripts::twoReportsRunOnceWithTheSecondName()
{
    writeScript("a");
    writeScript("b");
    player("VANTO").startSlideScript("VIDEO/a.mp4");
    // After 100 ms the first run has not yet started its script, so the second name can still take
    // its place.
    QTest::qWait(100);
    m_player->startSlideScript("VIDEO/b.mp4");
    QTRY_VERIFY(m_root->exists("LUPLAYER/b.py.args"));
    QTRY_VERIFY(!m_player->findChild<QTimer *>("timerPython")->isActive());
    QVERIFY(!m_root->exists("LUPLAYER/a.py.args"));
    QCOMPARE(calls("sudo").size(), 2); // one stop, one start
    QCOMPARE(calls("dbuscontrol.sh").size(), 1);
}

void tst_SlideScripts::emptyNameEndsWithoutAlpha()
{
    player("VANTO").startSlideScript(QString());
    QTRY_VERIFY(!m_player->findChild<QTimer *>("timerPython")->isActive());
    // An absent call cannot be polled for, so a short wait gives a late one time to appear.
    QTest::qWait(50);
    QVERIFY(calls("dbuscontrol.sh").isEmpty());
}

void tst_SlideScripts::stopThatNeverEndsTimesOut()
{
    // The stub sleeps for 20 s, far beyond the 400 ms limit and longer than the 10 s wait below,
    // so the script can appear in time only if the engine stops waiting.
    m_kit->addScript("killall", "sleep 20");
    const QString script = writeScript("clip");
    player("VANTO").startSlideScript("VIDEO/clip.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(m_root->exists("LUPLAYER/clip.py.args"), 10000);
    QTRY_COMPARE(calls("dbuscontrol.sh").size(), 1);
    // The stop is still running, which shows that the script was started beside it and not after
    // its end.
    QCOMPARE(m_player->findChild<QProcess *>("processPython")->state(), QProcess::Running);
}

void tst_SlideScripts::vantoStandbyStopsTheScriptAndTheWakeRunsItAgain()
{
    const QString script = writeScript("clip");
    player("VANTO").startSlideScript("VIDEO/clip.mp4");
    QTRY_VERIFY(!m_player->findChild<QTimer *>("timerPython")->isActive());
    QTRY_COMPARE(m_root->read("LUPLAYER/clip.py.args"), QByteArray("--brightness 1.00"));
    // Both processes must have ended before the calls are cleared, or a late one would be mixed
    // with those of the standby.
    waitIdle("processScript");
    waitIdle("processAction");
    // With the old result gone, the file can come back only through a second run of the script.
    QVERIFY(QFile::remove(script + ".args"));
    m_kit->clearCalls("sudo");

    m_player->slotActions(1, 0, 100, 0, 100);
    const Args standby { "python3", m_root->path("shut_off.py") };
    // The whole list is compared, so the order counts too: the slide script is stopped first, then
    // the standby script runs three times.
    QTRY_COMPARE(calls("sudo"), QList<Args>({ { "killall", "python3" }, standby, standby, standby }));

    // No script is named here: the engine remembers the last one and starts it again on waking.
    m_player->slotActions(0, 0, 100, 0, 100);
    QTRY_COMPARE(m_root->read("LUPLAYER/clip.py.args"), QByteArray("--brightness 1.00"));
}

QTEST_MAIN(tst_SlideScripts)
#include "tst_SlideScripts.moc"
