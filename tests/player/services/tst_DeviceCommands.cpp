// The device commands inside their engine, per platform and edition (standby, volume, scent,
// brightness) and the start-up presets, against recording stubs of the box's tools and scripts
// and a local brightness service.
#include "LuPlayer.h"

#include "BrightnessClient.h"
#include "Clock.h"
#include "Controller.h"
#include "DeviceActions.h"
#include "DeviceCommands.h"
#include "PlayerFileWriter.h"
#include "StubKit.h"
#include "SystemSettings.h"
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

// Each test builds one engine at most and drives it through slotActions or slotNomAffiche. What
// comes out is read from the command lines the stubs recorded, the bytes the local server
// received, the engine's own state and the parameter file. Commands go out asynchronously, so
// their effects are awaited with QTRY_COMPARE, while stored state is compared at once.
class tst_DeviceCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void brightness_data();
    void brightness();
    void volume_data();
    void volume();
    void scent_data();
    void scent();
    void standbyKeepsTheNewVolume();
    void vantoStandbyAndWakeWithLowBrightness();
    void presetsAppliedOnceAndAfterAReload();
    void firstVantoStartCreatesTheFullPresetsFile();

private:
    // The marque and system count only on the call that builds the engine. Later calls in the same
    // test return that engine whatever they pass, so a test must name its platform in its first
    // call.
    LuPlayer &player(const QString &marque, const QString &system = QStringLiteral("raspberry4"));
    void loadOnePlayer();
    void waitIdle(const char *process);
    QList<Args> calls(const QString &name) const { return m_kit->calls(name); }

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_kit;
    std::unique_ptr<LuPlayer> m_player;
    // Stands in for the brightness service. It is a plain member and so outlives each test: init()
    // opens it and cleanup() closes it.
    QTcpServer m_service;
    // One entry per read from a socket, not per text line. The tests count entries to know how
    // many brightness values were sent.
    QByteArrayList m_lines;
};

void tst_DeviceCommands::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    // The clock is held at a fixed Monday morning, so nothing here depends on when the tests run.
    // cleanup() releases it again.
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
    // The root stands in single quotes inside the pattern, so the shell matches it literally, and
    // the star after it accepts what lies below. A path holding ".." is refused because it could
    // pass that prefix test and still leave the root. For an accepted script, shift drops the word
    // python3 and exec passes the script and its arguments on; any other command ends with 1.
    m_kit->addScript("sudo",
        "case \"$1\" in\n"
        "python3) case \"$2\" in '"
            + root
            + "'*) case \"$2\" in *..*) exit 1;; esac; shift; exec python3 \"$@\";; esac; exit 1;;\n"
              "killall) shift; exec \"$STUB_DIR/killall\" \"$@\";;\n"
              "esac\nexit 1");
    m_lines.clear();
    // Port 0 lets the system choose a free port. player() reads the chosen number with
    // serverPort(), so the server must listen before the engine is built.
    QVERIFY(m_service.listen(QHostAddress::LocalHost, 0));
    // The loop takes every pending connection, because one signal may stand for several. Each
    // socket deletes itself once the other side disconnects.
    connect(&m_service, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_service.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { m_lines << socket->readAll(); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void tst_DeviceCommands::cleanup()
{
    // The engine goes first, while the stub scripts, the server and the data folder it was set up
    // with still exist. The folder goes after all of its users.
    m_player.reset();
    m_service.close();
    m_kit.reset();
    m_root.reset();
    Clock::reset();
}

LuPlayer &tst_DeviceCommands::player(const QString &marque, const QString &system)
{
    // The marque and system are global and are set before the constructor runs, since building a
    // VANTO engine already creates its presets file. Setting them afterwards would leave the
    // engine started for the previous test's platform.
    if (!m_player) {
        classVersion::setMarque(marque);
        classVersion::setSystem(system);
        m_player = std::make_unique<LuPlayer>();
        // Every outside tool is pointed at the kit, the data root or the local port. The two
        // script delays, in milliseconds, are kept short so that the tests don't wait long.
        DeviceActions::Settings settings;
        settings.dbusControl = m_kit->binDir() + "/dbuscontrol.sh";
        settings.dbusControlMusic = m_kit->binDir() + "/dbuscontrol-music.sh";
        settings.shutOffScript = m_root->path("shut_off.py");
        settings.brightnessPort = m_service.serverPort();
        settings.scriptStopMs = 400;
        settings.scriptSettleMs = 20;
        m_player->setDeviceSettings(settings);
    }
    return *m_player;
}

void tst_DeviceCommands::loadOnePlayer()
{
    // One image slide named "a" is enough for the engine to load a player. A failed QVERIFY
    // returns from this helper only, so the calling test still goes on. The helper uses m_player
    // directly, so player() must have been called before.
    QVERIFY(PlayerFileWriter::writePlayer(*m_root, "MAIN",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON" }, { "SLIDETYPE", "IMAGE" }, { "SLIDEDELAY", "5" },
            { "NUMEROECRAN", "1" }, { "NOMAFFICHE", "a" }, { "SLIDENAMEIMAGE", "IMAGE/a.png" } }));
    m_player->updateLuPlayer();
}

// The reused alpha process takes no command while the previous one runs.
void tst_DeviceCommands::waitIdle(const char *process)
{
    // The process is looked up by its object name, so renaming it in the engine makes this check
    // fail instead of skipping the wait.
    QProcess *p = m_player->findChild<QProcess *>(QLatin1String(process));
    QVERIFY(p);
    QTRY_COMPARE(p->state(), QProcess::NotRunning);
}

// The alpha values fit 255 * level / 100 cut to a whole number: 15 gives 38.25, so 38, and 16
// gives 40.8, so 40. The service gets the level as a fraction without trailing zeros, hence "1"
// for 100. The row of 200 shows the upper limit: it gives the same output as 100.
void tst_DeviceCommands::brightness_data()
{
    QTest::addColumn<int>("luminosite");
    QTest::addColumn<QString>("alpha");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("15") << 15 << "38" << QByteArray("0.15\n");
    QTest::newRow("16") << 16 << "40" << QByteArray("0.16\n");
    QTest::newRow("100") << 100 << "255" << QByteArray("1\n");
    QTest::newRow("200") << 200 << "255" << QByteArray("1\n");
}

void tst_DeviceCommands::brightness()
{
    QFETCH(int, luminosite);
    QFETCH(QString, alpha);
    QFETCH(QByteArray, sent);

    // The arguments are standby, a second value that stays 0 throughout these tests, volume, scent
    // level and brightness. Starting from 50 makes each row's level a real change. Its command
    // must have ended before the next one is given, or the row's alpha would be dropped.
    player("VANTO").slotActions(0, 0, 100, 0, 50);
    QTRY_COMPARE(m_lines.size(), 1);
    waitIdle("processAction");
    m_kit->clearCalls("dbuscontrol.sh");

    m_player->slotActions(0, 0, 100, 0, luminosite);
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "setalpha", alpha } }));
    QTRY_COMPARE(m_lines.size(), 2);
    QCOMPARE(m_lines.last(), sent);
    // The limited level is what is stored and reported, so 200 reads back as 100 both from the
    // file and from the engine.
    QCOMPARE(getParam("Luminosite", "DATA/VANTO.txt"), QString::number(qMin(luminosite, 100)));
    QCOMPARE(m_player->deviceCommands()->lumino(), qMin(luminosite, 100));
}

// The same request for 50 takes a different way on each platform: a fraction through the D-Bus
// script, a percentage through amixer, or no command at all, in which case the volume keeps its
// starting 100. The stored column is compared for VANTO only and is left empty in the other rows.
void tst_DeviceCommands::volume_data()
{
    QTest::addColumn<QString>("marque");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QList<Args>>("dbus");
    QTest::addColumn<QList<Args>>("amixer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("volume");

    QTest::newRow("NORVA Pi") << "NORVA"
                              << "raspberry4" << QList<Args>({ { "volume", "0.50" } }) << QList<Args>() << ""
                              << 50;
    QTest::newRow("VANTO Pi") << "VANTO"
                              << "raspberry3" << QList<Args>() << QList<Args>({ { "set", "Master", "50%" } })
                              << "50" << 50;
    QTest::newRow("other platform") << "NORVA"
                                    << "debian" << QList<Args>() << QList<Args>() << "" << 100;
}

void tst_DeviceCommands::volume()
{
    QFETCH(QString, marque);
    QFETCH(QString, system);
    QFETCH(QList<Args>, dbus);
    QFETCH(QList<Args>, amixer);
    QFETCH(QString, stored);
    QFETCH(int, volume);

    // The signal is expected only where the volume goes through the D-Bus script, so its count
    // follows from the dbus column.
    QSignalSpy commandVolume(player(marque, system).systemSettings(), &SystemSettings::commandVolumeChanged);
    m_player->slotActions(0, 0, 50, 0, 100);

    QTRY_COMPARE(calls("dbuscontrol.sh"), dbus);
    QTRY_COMPARE(calls("amixer"), amixer);
    QCOMPARE(m_player->deviceCommands()->volume(), volume);
    QCOMPARE(commandVolume.size(), dbus.isEmpty() ? 0 : 1);
    if (marque == "VANTO")
        QCOMPARE(getParam("Volume", "DATA/VANTO.txt"), stored);
}

// The intensity sent is half the level in whole numbers: 1 / 2 gives 0 and 3 / 2 gives 1. The
// polling timer runs only in the row whose intensity is above 0.
void tst_DeviceCommands::scent_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("intensity");
    QTest::addColumn<bool>("polling");
    QTest::newRow("1") << 1 << "0" << false;
    QTest::newRow("3") << 3 << "1" << true;
}

void tst_DeviceCommands::scent()
{
    QFETCH(int, level);
    QFETCH(QString, intensity);
    QFETCH(bool, polling);

    QSignalSpy sent(player("VANTO").transferController(), &Controller::signalNewOlfactif);
    m_player->slotActions(0, 0, 100, level, 100);

    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().first().toString(), intensity);
    QCOMPARE(m_player->findChild<QTimer *>("timerParfum")->isActive(), polling);
    // The level is kept as sent: feeding it back in is no change, and never halves again.
    QCOMPARE(m_player->deviceCommands()->parfum(), level);
    QCOMPARE(getParam("Parfum", "DATA/VANTO.txt"), QString::number(level));
    // The status carries the scent level as its ninth value, index 8. It must be the full level,
    // not the halved intensity, because a remote side may send it back as the next request.
    QSignalSpy status(&player("VANTO"), &LuPlayer::signalStatus);
    m_player->slotIndexEcran1(0);
    QCOMPARE(status.first().at(8).toInt(), level);
}

void tst_DeviceCommands::standbyKeepsTheNewVolume()
{
    // The standby request also carries a volume of 50, but standby wins: the sound is muted with
    // 0.00, the screen is switched off, and the remembered volume stays at 100 for the wake.
    player("NORVA").slotActions(1, 0, 50, 0, 100);
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "volume", "0.00" } }));
    QTRY_COMPARE(calls("vcgencmd"), QList<Args>({ { "display_power", "0" } }));
    QCOMPARE(m_player->deviceCommands()->volume(), 100);
    QCOMPARE(m_player->deviceCommands()->etatVeille(), 1);

    m_kit->clearCalls("dbuscontrol.sh");
    m_player->slotActions(0, 0, 50, 0, 100); // wake, then the volume
    // The order matters. The wake first restores the remembered 100 as 1.00, and only then is the
    // requested 50 applied as 0.50. The screen calls were not cleared, so the wake's call is the
    // second one.
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "volume", "1.00" }, { "volume", "0.50" } }));
    QTRY_COMPARE(calls("vcgencmd").size(), 2);
    QCOMPARE(calls("vcgencmd").last(), Args({ "display_power", "1" }));
}

void tst_DeviceCommands::vantoStandbyAndWakeWithLowBrightness()
{
    // On VANTO, standby sets the alpha to 0 and mutes through amixer instead of the D-Bus script,
    // and one scent signal goes out. The wake sends another, which makes two at the end.
    QSignalSpy scent(player("VANTO").transferController(), &Controller::signalNewOlfactif);
    m_player->slotActions(1, 0, 100, 0, 100);
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "setalpha", "0" } }));
    QTRY_COMPARE(calls("amixer"), QList<Args>({ { "set", "Master", "0%" } }));
    QCOMPARE(scent.size(), 1);
    QVERIFY(calls("sudo").isEmpty()); // no slide script ran
    waitIdle("processAction");
    m_kit->clearCalls("dbuscontrol.sh");
    m_kit->clearCalls("amixer");

    // A brightness of 10 is sent as 15, hence alpha 38 and "0.15", while 10 is what is stored and
    // reported. The single entry in m_lines also shows that standby sent nothing to the brightness
    // service.
    m_player->slotActions(0, 0, 100, 0, 10);
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "setalpha", "38" } }));
    QTRY_COMPARE(calls("amixer"), QList<Args>({ { "set", "Master", "100%" } }));
    QTRY_COMPARE(m_lines, QByteArrayList({ "0.15\n" }));
    QCOMPARE(m_player->deviceCommands()->lumino(), 10);
    QCOMPARE(getParam("Luminosite", "DATA/VANTO.txt"), QStringLiteral("10"));
    QCOMPARE(scent.size(), 2);
}

void tst_DeviceCommands::presetsAppliedOnceAndAfterAReload()
{
    // The presets are written before the engine is built, so that it finds them at its start.
    // Until a slide name is reported they are only pending; the first slotNomAffiche("a") applies
    // them.
    setParam("Volume", "30", "DATA/VANTO.txt");
    setParam("Parfum", "4", "DATA/VANTO.txt");
    QSignalSpy scent(player("VANTO").transferController(), &Controller::signalNewOlfactif);
    QSignalSpy status(m_player.get(), &LuPlayer::signalStatus);
    loadOnePlayer();

    m_player->slotNomAffiche("a");
    QTRY_COMPARE(calls("amixer"), QList<Args>({ { "set", "Master", "30%" } }));
    QCOMPARE(scent.size(), 1);
    // The stored level 4 goes out halved, as 2, by the same rule as a level set by command.
    QCOMPARE(scent.first().first().toString(), QStringLiteral("2"));
    QTRY_COMPARE(m_lines, QByteArrayList({ "1\n" })); // the start-up sets the brightness to 100
    QVERIFY(m_player->findChild<QTimer *>("timerParfum")->isActive());
    QVERIFY(std::any_of(
        status.cbegin(), status.cend(), [](const QList<QVariant> &s) { return s.first().toBool(); }));

    m_player->slotNomAffiche("b"); // only logged
    // A call that must not happen can't be awaited, so the test gives it 50 ms to show up before
    // it counts.
    QTest::qWait(50);
    QCOMPARE(calls("amixer").size(), 1);

    waitIdle("processAction");
    // Reloading the players makes the presets pending again, so the next report of "a" applies
    // them a second time. The wait before it lets the alpha process end first.
    m_player->updateLuPlayer();
    m_player->slotNomAffiche("a");
    QTRY_COMPARE(calls("amixer").size(), 2);
    QCOMPARE(scent.size(), 2);
}

void tst_DeviceCommands::firstVantoStartCreatesTheFullPresetsFile()
{
    // The file must be missing at first, or the values read below could come from somewhere else
    // than the engine's start. No player is loaded here: the presets are pending from the start
    // and don't need one.
    QVERIFY(!m_root->exists("DATA/VANTO.txt"));
    player("VANTO");
    QCOMPARE(getParam("Volume", "DATA/VANTO.txt"), QStringLiteral("100"));
    QCOMPARE(getParam("Luminosite", "DATA/VANTO.txt"), QStringLiteral("100"));
    QCOMPARE(getParam("Parfum", "DATA/VANTO.txt"), QStringLiteral("0"));
    m_player->slotNomAffiche("a");
    QTRY_COMPARE(calls("amixer"), QList<Args>({ { "set", "Master", "100%" } }));
}

// The class is declared in a .cpp file, so the moc output has to be included below for its slots
// and meta-object to be built.
QTEST_MAIN(tst_DeviceCommands)
#include "tst_DeviceCommands.moc"
