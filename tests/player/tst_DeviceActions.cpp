// Device actions per platform and edition (standby, volume, scent, brightness, music), the
// start-up presets, the brightness service, and the slide-script machine, against recording
// stubs of the box's tools and scripts and a local brightness service.
#include "LuPlayer.h"

#include "BrightnessClient.h"
#include "Clock.h"
#include "Controller.h"
#include "DeviceActions.h"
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

class tst_DeviceActions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void commandLines_data();
    void commandLines();
    void brightness_data();
    void brightness();
    void volume_data();
    void volume();
    void scent_data();
    void scent();
    void standbyKeepsTheNewVolume();
    void vantoStandbyAndWakeWithLowBrightness();
    void musicVolumeAndPosition();
    void presetsAppliedOnceAndAfterAReload();
    void firstVantoStartCreatesTheFullPresetsFile();
    void absentBrightnessServiceIsGivenUp();

    void slideScriptGetsTheBrightnessThenTheAlpha();
    void missingScriptStillRestoresTheAlpha();
    void twoReportsRunOnceWithTheSecondName();
    void emptyNameEndsWithoutAlpha();
    void stopThatNeverEndsTimesOut();

private:
    LuPlayer &player(const QString &marque, const QString &system = QStringLiteral("raspberry4"));
    void loadOnePlayer();
    void waitIdle(const char *process);
    QList<Args> calls(const QString &name) const { return m_kit->calls(name); }
    QString writeScript(const QString &name);

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_kit;
    std::unique_ptr<LuPlayer> m_player;
    QTcpServer m_service;
    QByteArrayList m_lines;
};

void tst_DeviceActions::init()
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
    m_kit->addScript("sudo",
        "case \"$1\" in\n"
        "python3) case \"$2\" in '"
            + root
            + "'*) case \"$2\" in *..*) exit 1;; esac; shift; exec python3 \"$@\";; esac; exit 1;;\n"
              "killall) shift; exec \"$STUB_DIR/killall\" \"$@\";;\n"
              "esac\nexit 1");
    m_lines.clear();
    QVERIFY(m_service.listen(QHostAddress::LocalHost, 0));
    connect(&m_service, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_service.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { m_lines << socket->readAll(); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void tst_DeviceActions::cleanup()
{
    m_player.reset();
    m_service.close();
    m_kit.reset();
    m_root.reset();
    Clock::reset();
}

LuPlayer &tst_DeviceActions::player(const QString &marque, const QString &system)
{
    if (!m_player) {
        classVersion::setMarque(marque);
        classVersion::setSystem(system);
        m_player = std::make_unique<LuPlayer>();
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

void tst_DeviceActions::loadOnePlayer()
{
    QVERIFY(PlayerFileWriter::writePlayer(*m_root, "MAIN",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON" }, { "SLIDETYPE", "IMAGE" }, { "SLIDEDELAY", "5" },
            { "NUMEROECRAN", "1" }, { "NOMAFFICHE", "a" }, { "SLIDENAMEIMAGE", "IMAGE/a.png" } }));
    m_player->updateLuPlayer();
}

// The reused alpha process takes no command while the previous one runs.
void tst_DeviceActions::waitIdle(const char *process)
{
    QProcess *p = m_player->findChild<QProcess *>(QLatin1String(process));
    QVERIFY(p);
    QTRY_COMPARE(p->state(), QProcess::NotRunning);
}

QString tst_DeviceActions::writeScript(const QString &name)
{
    const QString path = m_root->path("LUPLAYER/" + name + ".py");
    m_root->write("LUPLAYER/" + name + ".py",
        "import sys\nopen(sys.argv[0] + '.args', 'w').write(' '.join(sys.argv[1:]))\n");
    return path;
}

void tst_DeviceActions::commandLines_data()
{
    QTest::addColumn<DeviceActions::Command>("command");
    QTest::addColumn<QString>("line");
    using namespace DeviceActions;
    const Settings s;
    QTest::newRow("volume") << DeviceActions::volume(s, 50) << "/home/LUBOX/DATA/dbuscontrol.sh volume 0.50";
    QTest::newRow("mute") << DeviceActions::volume(s, 0) << "/home/LUBOX/DATA/dbuscontrol.sh volume 0.00";
    QTest::newRow("volume clamped") << DeviceActions::volume(s, 250)
                                    << "/home/LUBOX/DATA/dbuscontrol.sh volume 1.00";
    QTest::newRow("alpha") << overlayAlpha(s, alphaFor(50)) << "/home/LUBOX/DATA/dbuscontrol.sh setalpha 127";
    QTest::newRow("alpha clamped") << overlayAlpha(s, alphaFor(-3))
                                   << "/home/LUBOX/DATA/dbuscontrol.sh setalpha 0";
    QTest::newRow("amixer") << systemVolume(50) << "amixer set Master 50%";
    QTest::newRow("hdmi off") << displayPower(false) << "vcgencmd display_power 0";
    QTest::newRow("standby script") << standbyScript(s) << "sudo python3 /home/LUBOX/shut_off.py";
    QTest::newRow("music volume") << musicVolume(s, 40)
                                  << "/home/LUBOX/DATA/dbuscontrol-music.sh volume 0.40";
    QTest::newRow("music position") << musicPosition(s, 3600)
                                    << "/home/LUBOX/DATA/dbuscontrol-music.sh setposition 3600000000";
    QTest::newRow("music position clamped")
        << musicPosition(s, -5) << "/home/LUBOX/DATA/dbuscontrol-music.sh setposition 0";
    QTest::newRow("script") << runScript("/d/LUPLAYER/a.py", 100)
                            << "sudo python3 /d/LUPLAYER/a.py --brightness 1.00";
}

void tst_DeviceActions::commandLines()
{
    QFETCH(DeviceActions::Command, command);
    QFETCH(QString, line);
    QCOMPARE(command.line(), line);
}

void tst_DeviceActions::brightness_data()
{
    QTest::addColumn<int>("luminosite");
    QTest::addColumn<QString>("alpha");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("15") << 15 << "38" << QByteArray("0.15\n");
    QTest::newRow("16") << 16 << "40" << QByteArray("0.16\n");
    QTest::newRow("100") << 100 << "255" << QByteArray("1\n");
    QTest::newRow("200") << 200 << "255" << QByteArray("1\n");
}

void tst_DeviceActions::brightness()
{
    QFETCH(int, luminosite);
    QFETCH(QString, alpha);
    QFETCH(QByteArray, sent);

    player("VANTO").slotActions(0, 0, 100, 0, 50);
    QTRY_COMPARE(m_lines.size(), 1);
    waitIdle("processAction");
    m_kit->clearCalls("dbuscontrol.sh");

    m_player->slotActions(0, 0, 100, 0, luminosite);
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "setalpha", alpha } }));
    QTRY_COMPARE(m_lines.size(), 2);
    QCOMPARE(m_lines.last(), sent);
    QCOMPARE(getParam("Luminosite", "DATA/VANTO.txt"), QString::number(qMin(luminosite, 100)));
    QCOMPARE(m_player->lumino(), qMin(luminosite, 100));
}

void tst_DeviceActions::volume_data()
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

void tst_DeviceActions::volume()
{
    QFETCH(QString, marque);
    QFETCH(QString, system);
    QFETCH(QList<Args>, dbus);
    QFETCH(QList<Args>, amixer);
    QFETCH(QString, stored);
    QFETCH(int, volume);

    QSignalSpy commandVolume(player(marque, system).systemSettings(), &SystemSettings::commandVolumeChanged);
    m_player->slotActions(0, 0, 50, 0, 100);

    QTRY_COMPARE(calls("dbuscontrol.sh"), dbus);
    QTRY_COMPARE(calls("amixer"), amixer);
    QCOMPARE(m_player->volume(), volume);
    QCOMPARE(commandVolume.size(), dbus.isEmpty() ? 0 : 1);
    if (marque == "VANTO")
        QCOMPARE(getParam("Volume", "DATA/VANTO.txt"), stored);
}

void tst_DeviceActions::scent_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("intensity");
    QTest::addColumn<bool>("polling");
    QTest::newRow("1") << 1 << "0" << false;
    QTest::newRow("3") << 3 << "1" << true;
}

void tst_DeviceActions::scent()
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
    QCOMPARE(m_player->parfum(), level);
    QCOMPARE(getParam("Parfum", "DATA/VANTO.txt"), QString::number(level));
    QSignalSpy status(&player("VANTO"), &LuPlayer::signalStatus);
    m_player->slotIndexEcran1(0);
    QCOMPARE(status.first().at(8).toInt(), level);
}

void tst_DeviceActions::standbyKeepsTheNewVolume()
{
    player("NORVA").slotActions(1, 0, 50, 0, 100);
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "volume", "0.00" } }));
    QTRY_COMPARE(calls("vcgencmd"), QList<Args>({ { "display_power", "0" } }));
    QCOMPARE(m_player->volume(), 100);
    QCOMPARE(m_player->etatVeille(), 1);

    m_kit->clearCalls("dbuscontrol.sh");
    m_player->slotActions(0, 0, 50, 0, 100); // wake, then the volume
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "volume", "1.00" }, { "volume", "0.50" } }));
    QTRY_COMPARE(calls("vcgencmd").size(), 2);
    QCOMPARE(calls("vcgencmd").last(), Args({ "display_power", "1" }));
}

void tst_DeviceActions::vantoStandbyAndWakeWithLowBrightness()
{
    QSignalSpy scent(player("VANTO").transferController(), &Controller::signalNewOlfactif);
    m_player->slotActions(1, 0, 100, 0, 100);
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "setalpha", "0" } }));
    QTRY_COMPARE(calls("amixer"), QList<Args>({ { "set", "Master", "0%" } }));
    QCOMPARE(scent.size(), 1);
    QVERIFY(calls("sudo").isEmpty()); // no slide script ran
    waitIdle("processAction");
    m_kit->clearCalls("dbuscontrol.sh");
    m_kit->clearCalls("amixer");

    m_player->slotActions(0, 0, 100, 0, 10);
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "setalpha", "38" } }));
    QTRY_COMPARE(calls("amixer"), QList<Args>({ { "set", "Master", "100%" } }));
    QTRY_COMPARE(m_lines, QByteArrayList({ "0.15\n" }));
    QCOMPARE(m_player->lumino(), 10);
    QCOMPARE(getParam("Luminosite", "DATA/VANTO.txt"), QStringLiteral("10"));
    QCOMPARE(scent.size(), 2);
}

void tst_DeviceActions::musicVolumeAndPosition()
{
    player("NORVA");
    m_player->slotActionsActionsMusicVolume(40);
    m_player->slotActionsActionsMusicPosition(3600);
    QCOMPARE(m_player->musicVolume(), 40); // kept for the next track
    QCOMPARE(m_player->musicPosition(), 0); // dropped
    QTest::qWait(50);
    QVERIFY(calls("dbuscontrol-music.sh").isEmpty());

    loadOnePlayer();
    m_player->slotPlaylistSlideMusic(1, 0, 0);
    m_player->slotActionsActionsMusicVolume(150);
    m_player->slotActionsActionsMusicPosition(3600);
    QTRY_COMPARE(calls("dbuscontrol-music.sh").size(), 2);
    QCOMPARE(calls("dbuscontrol-music.sh").first(), Args({ "volume", "1.00" }));
    QCOMPARE(calls("dbuscontrol-music.sh").last(), Args({ "setposition", "3600000000" }));
    QCOMPARE(m_player->musicPosition(), 3600);
}

void tst_DeviceActions::presetsAppliedOnceAndAfterAReload()
{
    setParam("Volume", "30", "DATA/VANTO.txt");
    setParam("Parfum", "4", "DATA/VANTO.txt");
    QSignalSpy scent(player("VANTO").transferController(), &Controller::signalNewOlfactif);
    QSignalSpy status(m_player.get(), &LuPlayer::signalStatus);
    loadOnePlayer();

    m_player->slotNomAffiche("a");
    QTRY_COMPARE(calls("amixer"), QList<Args>({ { "set", "Master", "30%" } }));
    QCOMPARE(scent.size(), 1);
    QCOMPARE(scent.first().first().toString(), QStringLiteral("2"));
    QTRY_COMPARE(m_lines, QByteArrayList({ "1\n" })); // the start-up sets the brightness to 100
    QVERIFY(m_player->findChild<QTimer *>("timerParfum")->isActive());
    QVERIFY(std::any_of(
        status.cbegin(), status.cend(), [](const QList<QVariant> &s) { return s.first().toBool(); }));

    m_player->slotNomAffiche("b"); // only logged
    QTest::qWait(50);
    QCOMPARE(calls("amixer").size(), 1);

    waitIdle("processAction");
    m_player->updateLuPlayer();
    m_player->slotNomAffiche("a");
    QTRY_COMPARE(calls("amixer").size(), 2);
    QCOMPARE(scent.size(), 2);
}

void tst_DeviceActions::firstVantoStartCreatesTheFullPresetsFile()
{
    QVERIFY(!m_root->exists("DATA/VANTO.txt"));
    player("VANTO");
    QCOMPARE(getParam("Volume", "DATA/VANTO.txt"), QStringLiteral("100"));
    QCOMPARE(getParam("Luminosite", "DATA/VANTO.txt"), QStringLiteral("100"));
    QCOMPARE(getParam("Parfum", "DATA/VANTO.txt"), QStringLiteral("0"));
    m_player->slotNomAffiche("a");
    QTRY_COMPARE(calls("amixer"), QList<Args>({ { "set", "Master", "100%" } }));
}

void tst_DeviceActions::absentBrightnessServiceIsGivenUp()
{
    const quint16 port = m_service.serverPort();
    m_service.close();
    BrightnessClient client;
    client.setService("127.0.0.1", port, 200);
    QSignalSpy done(&client, &BrightnessClient::finished);
    client.send(0.5);
    QVERIFY(done.wait(5000));
    QCOMPARE(done.first().first().toBool(), false);
}

void tst_DeviceActions::slideScriptGetsTheBrightnessThenTheAlpha()
{
    const QString script = writeScript("clip");
    player("VANTO").slotActions(0, 0, 100, 0, 50);
    waitIdle("processAction");
    m_kit->clearCalls("dbuscontrol.sh");

    m_player->startSlideScript("file:///media/VIDEO/clip.mp4");
    QTRY_COMPARE(QFile::exists(script + ".args"), true);
    QTRY_COMPARE(m_root->read("LUPLAYER/clip.py.args"), QByteArray("--brightness 0.50"));
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "setalpha", "127" } }));
    QTRY_VERIFY(!m_player->findChild<QTimer *>("timerPython")->isActive());
    QCOMPARE(calls("sudo").first(), Args({ "killall", "python3" }));
    QCOMPARE(calls("killall"), QList<Args>({ { "python3" } }));
    QCOMPARE(m_player->lastScriptCommand(), Args({ "python3", script, "--brightness", "0.50" }));
    QVERIFY(m_player->scriptEnCours());
}

void tst_DeviceActions::missingScriptStillRestoresTheAlpha()
{
    player("VANTO").startSlideScript("VIDEO/nope.mp4");
    QTRY_COMPARE(calls("dbuscontrol.sh"), QList<Args>({ { "setalpha", "255" } }));
    QTRY_VERIFY(!m_player->findChild<QTimer *>("timerPython")->isActive());
    QCOMPARE(calls("sudo"), QList<Args>({ { "killall", "python3" } }));
    QVERIFY(m_player->scriptEnCours()); // the next run stops first
}

void tst_DeviceActions::twoReportsRunOnceWithTheSecondName()
{
    writeScript("a");
    writeScript("b");
    player("VANTO").startSlideScript("VIDEO/a.mp4");
    QTest::qWait(100);
    m_player->startSlideScript("VIDEO/b.mp4");
    QTRY_VERIFY(m_root->exists("LUPLAYER/b.py.args"));
    QTRY_VERIFY(!m_player->findChild<QTimer *>("timerPython")->isActive());
    QVERIFY(!m_root->exists("LUPLAYER/a.py.args"));
    QCOMPARE(calls("sudo").size(), 2); // one stop, one start
    QCOMPARE(calls("dbuscontrol.sh").size(), 1);
}

void tst_DeviceActions::emptyNameEndsWithoutAlpha()
{
    player("VANTO").startSlideScript(QString());
    QTRY_VERIFY(!m_player->findChild<QTimer *>("timerPython")->isActive());
    QTest::qWait(50);
    QVERIFY(calls("dbuscontrol.sh").isEmpty());
}

void tst_DeviceActions::stopThatNeverEndsTimesOut()
{
    m_kit->addScript("killall", "sleep 20");
    const QString script = writeScript("clip");
    player("VANTO").startSlideScript("VIDEO/clip.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(m_root->exists("LUPLAYER/clip.py.args"), 10000);
    QTRY_COMPARE(calls("dbuscontrol.sh").size(), 1);
    QCOMPARE(m_player->findChild<QProcess *>("processPython")->state(), QProcess::Running);
}

QTEST_MAIN(tst_DeviceActions)
#include "tst_DeviceActions.moc"
