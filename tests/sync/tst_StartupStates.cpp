#include "SyncFixture.h"

#include "FakeMakerServer.h"
#include "LogFiles.h"
#include "ShellCodes.h"
#include "StubKit.h"
#include "SyncRules.h"
#include "TagFileStore.h"
#include "TransferSettings.h"
#include "TransferStatus.h"
#include "classParam.h"

#include <QDir>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace SyncFixture;

// The start-up states, tick by tick, from identity fixtures.
class tst_StartupStates : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void progressRing();
    void versionReconciliation_data();
    void versionReconciliation();
    void startupPaths_data();
    void startupPaths();
    void pairingWait_data();
    void pairingWait();
    void vantoStartsTheDiffuser();
    void undefinedStateGoesIdle();

private:
    // The connection check's programs answer from stubs.
    std::unique_ptr<StubKit> m_stubs;
};

namespace {
const int kGeneral = 100000000;
const int kFast = 99999999;

QList<NetworkInterfaceInfo> g_interfaces;

NetworkInterfaceInfo interface(const QString &name, const QString &mac, const QString &ip)
{
    NetworkInterfaceInfo info;
    info.name = name;
    info.hardwareAddress = mac;
    info.running = true;
    info.entries.append({ ip, QStringLiteral("255.255.255.0"), true });
    return info;
}

// Runs the player-information guide to its hand-back (no server answers: its wait is short).
bool infoGuideHandsBack(LUSYNC *engine)
{
    for (int i = 0; i < 2000 && engine->guideStep() != 83; ++i) {
        QMetaObject::invokeMethod(engine, "GuideInfoPlayer");
        if (engine->guideStep() != 83)
            QTest::qWait(5);
    }
    return engine->guideStep() == 83;
}

// The connection check of state 84, run for real until the start-up goes on to 85: no server
// answers its speed test, stubs its scans; a restart without an address hands back to 84 the way
// the player-information guide does.
bool passConnectionCheck(LUSYNC *engine)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        const int step = engine->guideStep();
        if (step == 85)
            return true;
        tick(engine);
        if (engine->guideStep() == 82 && step == 82 && !infoGuideHandsBack(engine))
            return false;
        QTest::qWait(1);
    }
    return false;
}

// Ticks until the machine reaches the step; false after the given number of ticks.
bool runTo(LUSYNC *engine, int step, int maxTicks = 40)
{
    for (int i = 0; i < maxTicks && engine->guideStep() != step; ++i)
        tick(engine);
    return engine->guideStep() == step;
}

QString readBox(const QString &key)
{
    classParam box;
    box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
    return box.getValue(key);
}
} // namespace

void tst_StartupStates::init()
{
    quietTimers();
    SyncSettings::setPeriod(SyncSettings::GeneralTick, kGeneral);
    SyncSettings::setPeriod(SyncSettings::FastTick, kFast);
    SyncSettings::setPeriod(SyncSettings::FirstPagePause, 1);
    SyncSettings::setPeriod(SyncSettings::PlayerInfoWait, 1);
    classVersion::setNomDeDomaine(QStringLiteral("http://127.0.0.1:9/"));
    g_interfaces = { interface(QStringLiteral("eth0"), QStringLiteral("B8:27:EB:00:00:01"),
                         QStringLiteral("192.168.1.10")),
        interface(QStringLiteral("wlan0"), QStringLiteral("B8:27:EB:00:00:02"), QStringLiteral("10.0.0.5")) };
    SyncSettings::setNetworkInterfaceSource([] { return g_interfaces; });
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    classVersion::setNomCompteAssociation(QString());
    classVersion::setCode(QString());
    setPlatform(QStringLiteral("raspberry5"), QStringLiteral("debian"));
    m_stubs = std::make_unique<StubKit>();
    SyncSettings::setKoServicePath(m_stubs->binDir() + QStringLiteral("/no-KO-SERVICE"));
    // Nothing listens there: the speed test fails at once.
    classVersion::setNomDeDomaine(QStringLiteral("http://127.0.0.1:9/"));
    for (SyncSettings::Period wait :
        { SyncSettings::NoAddressPause, SyncSettings::AccessPointOpen, SyncSettings::AccessPointClose })
        SyncSettings::setPeriod(wait, 1);
}

void tst_StartupStates::cleanup()
{
    m_stubs.reset();
    classVersion::setNomDeDomaine(QString());
    SyncSettings::resetToDefaults();
    classVersion::setNomCompteAssociation(QString());
}

void tst_StartupStates::progressRing()
{
    TempDataRoot root;
    LUSYNC engine;
    engine.setGuideStep(91);
    QList<int> seen;
    for (int i = 0; i < 33; ++i) {
        tick(&engine);
        seen.append(engine.loadingProgress());
    }
    QCOMPARE(seen.mid(0, 5), (QList<int> { 3, 6, 9, 12, 16 }));
    QCOMPARE(seen.at(29), 96);
    QCOMPARE(seen.at(30), 100);
    QCOMPARE(seen.at(32), 100);
    QVERIFY(!engine.dateTime().isEmpty());
}

void tst_StartupStates::versionReconciliation_data()
{
    QTest::addColumn<QByteArray>("stored"); // empty: no VERSION key
    QTest::addColumn<QString>("expected");
    QTest::newRow("older is raised") << QByteArray("V8.25") << "V8.30";
    QTest::newRow("newer stays") << QByteArray("V9.00") << "V9.00";
    QTest::newRow("equal at two decimals stays") << QByteArray("V8.301") << "V8.301";
    QTest::newRow("missing is written") << QByteArray() << "V8.30";
}

void tst_StartupStates::versionReconciliation()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    TempDataRoot root;
    QList<QPair<QByteArray, QByteArray>> pairs { { "ACCOUNT", "75001_A" }, { "NUMEROSERIE", "00042" } };
    if (!stored.isEmpty())
        pairs.append({ "VERSION", stored });
    QVERIFY(root.write(QStringLiteral("DATA/BOX.lupub"), tagFile(pairs)));
    LUSYNC engine;
    tick(&engine);
    QCOMPARE(readBox(QStringLiteral("VERSION")), expected);
    QCOMPARE(readBox(QStringLiteral("MARQUE")), QStringLiteral("NORVA"));
    QCOMPARE(readBox(QStringLiteral("MODELE")), QStringLiteral("KoBox"));
    // The system version of this run is what the store read: "NULL" on a first start.
    const QByteArray info = root.read(QStringLiteral("INFO.txt"));
    QVERIFY2(info.startsWith(
                 "----------->Account:75001_A\n----->Serial Number:00042\n------>Program name:KoBox\n"),
        info);
    QVERIFY(!info.contains("ShortCode"));
    QVERIFY2(info.contains("---->System Version:"
                 + (stored.isEmpty() ? QByteArray("NULL") : expected.toLatin1()) + "\n"),
        info);
}

void tst_StartupStates::startupPaths_data()
{
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QByteArray>("serial"); // empty with empty account: no identity file
    QTest::addColumn<bool>("fast");
    QTest::addColumn<bool>("interfaces");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QByteArray>("rotation");
    QTest::addColumn<int>("page"); // the page state 2 asks for; 0: start-up waits for a guide

    QTest::newRow("account and serial") << QByteArray("75001_A") << QByteArray("00042") << false << true
                                        << "raspberry5" << QByteArray() << int(ShellButton::PlayerPage);
    QTest::newRow("no interface") << QByteArray("75001_A") << QByteArray("00042") << false << false
                                  << "raspberry5" << QByteArray() << int(ShellButton::PlayerPage);
    QTest::newRow("fast start") << QByteArray("75001_A") << QByteArray("00042") << true << true
                                << "raspberry5" << QByteArray() << int(ShellButton::PlayerPage);
    QTest::newRow("raspbian rotated") << QByteArray("75001_A") << QByteArray("00042") << false << true
                                      << "raspbian" << QByteArray("2") << int(ShellButton::NetworkPage);
    QTest::newRow("raspbian upright") << QByteArray("75001_A") << QByteArray("00042") << false << true
                                      << "raspbian" << QByteArray("0") << int(ShellButton::PlayerPage);
    QTest::newRow("serial, no account")
        << QByteArray("NULL") << QByteArray("00042") << false << true << "raspberry5" << QByteArray() << 0;
    QTest::newRow("no identity file")
        << QByteArray() << QByteArray() << false << true << "raspberry5" << QByteArray() << 0;
}

void tst_StartupStates::startupPaths()
{
    QFETCH(QByteArray, account);
    QFETCH(QByteArray, serial);
    QFETCH(bool, fast);
    QFETCH(bool, interfaces);
    QFETCH(QString, system);
    QFETCH(QByteArray, rotation);
    QFETCH(int, page);

    TempDataRoot root(
        system == QLatin1String("raspbian") ? QStringLiteral("raspbian") : QStringLiteral("debian"));
    classVersion::setSystem(system);
    if (!interfaces)
        g_interfaces.clear();
    if (!serial.isEmpty())
        QVERIFY(root.write(QStringLiteral("DATA/BOX.lupub"),
            tagFile({ { "ACCOUNT", account }, { "NUMEROSERIE", serial }, { "SHORTCODE", "K7Q2" } })));
    if (!rotation.isEmpty())
        QVERIFY(root.write(QStringLiteral("DATA/SCREEN.txt"), tagFile({ { "#300#", rotation } })));

    LUSYNC engine;
    QSignalSpy pages(&engine, &LUSYNC::signalButton);
    if (fast) {
        engine.slotFastPass(2);
        QCOMPARE(engine.generalTimer()->interval(), kFast);
    }

    tick(&engine); // 80
    QCOMPARE(engine.guideStep(), 81);
    QCOMPARE(engine.ipAddress(), interfaces ? QStringLiteral("10.0.0.5") : QString());
    QCOMPARE(engine.connectionKind(), interfaces ? QStringLiteral("CONNEXION WIFI") : QString());
    QCOMPARE(engine.deviceMac(), interfaces ? QStringLiteral("B8:27:EB:00:00:02") : QString());
    const bool identified = !serial.isEmpty() && account != "NULL";
    QCOMPARE(root.exists(QStringLiteral("INFO.txt")), identified);
    tick(&engine); // 81: the proxy procedure ends at its second call
    QCOMPARE(engine.guideStep(), 81);
    tick(&engine);
    QCOMPARE(engine.guideStep(), 82);
    tick(&engine); // 82
    QCOMPARE(engine.guideStep(), 82);
    QVERIFY(engine.diagnosticVisible());
    QVERIFY(!engine.generalTimer()->isActive());
    const QString code = interfaces
        ? classParam::cryptKey(SyncSettings::deviceCodeKey(), QStringLiteral("B827EB000002"))
        : SyncSettings::fallbackDeviceCode();
    QCOMPARE(classVersion::Code(), code);
    QVERIFY(QString::fromUtf8(root.read(QDir(root.root()).entryList({ "QEvents-*.txt" }).value(0)))
                .contains(QStringLiteral("        CODE: ") + code + QLatin1Char('\n')));

    if (serial.isEmpty()) {
        QCOMPARE(engine.serialNumber(), QStringLiteral("_____"));
        QVERIFY(engine.serialTimer()->isActive());
        QVERIFY(!engine.playerInfoTimer()->isActive());
        QCOMPARE(readBox(QStringLiteral("MARQUE")), QStringLiteral("NORVA"));
        return;
    }
    QCOMPARE(engine.serialNumber(), QString::fromLatin1(serial));
    QCOMPARE(engine.shortCode(), QStringLiteral("K7Q2"));
    QVERIFY(engine.playerInfoTimer()->isActive());
    QCOMPARE(readBox(QStringLiteral("PRODUCTKEY")), account == "NULL" ? code : QStringLiteral("NULL"));

    QVERIFY(infoGuideHandsBack(&engine));
    QCOMPARE(engine.guideStep(), 83);
    QVERIFY(engine.generalTimer()->isActive());
    QVERIFY(engine.pollerTimer()->isActive());
    QVERIFY(!engine.playerInfoTimer()->isActive());

    tick(&engine); // 83
    QVERIFY(passConnectionCheck(&engine)); // 84
    int waited = 0;
    while (engine.guideStep() == 85 && waited < 30) {
        tick(&engine);
        ++waited;
    }
    if (page == 0) {
        QCOMPARE(engine.guideStep(), 85);
        QVERIFY(engine.shortCodeViewVisible());
        return;
    }
    QCOMPARE(waited, fast ? 1 : 13);
    QVERIFY(runTo(&engine, 3));
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().first().toInt(), page);
    QCOMPARE(engine.ecranNoirVisible(), page == 1);
    // The usual tick is back after a fast start, on every path.
    QCOMPARE(engine.generalTimer()->interval(), kGeneral);
    QTRY_VERIFY(engine.guideStep() == 90 || (tick(&engine), engine.guideStep() == 90));
    tick(&engine);
    QCOMPARE(engine.guideStep(), 91);
    engine.generalTimer()->stop();
    engine.pollerTimer()->stop();
}

void tst_StartupStates::pairingWait_data()
{
    QTest::addColumn<bool>("server"); // whether the connection check's speed test reaches one
    QTest::addColumn<int>("nextStep");
    QTest::addColumn<bool>("pairing");
    QTest::newRow("no server contact: start again") << false << 80 << false;
    QTest::newRow("server reached: pairing guide") << true << 84 << true;
}

void tst_StartupStates::pairingWait()
{
    QFETCH(bool, server);
    QFETCH(int, nextStep);
    QFETCH(bool, pairing);
    TempDataRoot root;
    FakeMakerServer fake;
    QVERIFY(fake.listen());
    fake.setFile("/lubox/TESTVITESSE/NORVAPaysage-TestVitesse.png", QByteArray(600000, 'p'));
    TransferSettings::setFreeSpaceReserveBytes(0);
    if (server)
        classVersion::setNomDeDomaine(fake.baseUrl());
    classVersion::setNomCompteAssociation(QStringLiteral("31100_KPX"));
    QVERIFY(root.write(
        QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", "" }, { "NUMEROSERIE", "00042" } })));
    LUSYNC engine;
    QVERIFY(runTo(&engine, 82));
    tick(&engine);
    QVERIFY(infoGuideHandsBack(&engine));
    tick(&engine); // 83
    QElapsedTimer clock;
    clock.start();
    while (engine.guideStep() == 84 && !engine.pairingTimer()->isActive() && clock.elapsed() < 30000) {
        tick(&engine);
        QTest::qWait(1);
    }
    QCOMPARE(engine.guideStep(), nextStep);
    TransferSettings::resetToDefaults();
    QCOMPARE(engine.pairingTimer()->isActive(), pairing);
    QCOMPARE(engine.generalTimer()->isActive(), !pairing);
    engine.generalTimer()->stop();
    engine.pollerTimer()->stop();
}

void tst_StartupStates::vantoStartsTheDiffuser()
{
    TempDataRoot root;
    StubKit stubs;
    stubs.add(QStringLiteral("aromad"));
    SyncSettings::setAromadPath(stubs.binDir() + QStringLiteral("/aromad"));
    classVersion::setMarque(QStringLiteral("VANTO"));
    QVERIFY(root.write(
        QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", "75001_A" }, { "NUMEROSERIE", "00042" } })));
    LUSYNC engine;
    engine.slotFastPass(2);
    QVERIFY(runTo(&engine, 82));
    tick(&engine);
    QVERIFY(infoGuideHandsBack(&engine));
    QVERIFY(runTo(&engine, 0));
    QTRY_COMPARE_WITH_TIMEOUT(stubs.calls(QStringLiteral("aromad")).size(), 1, 10000);
    QCOMPARE(stubs.calls(QStringLiteral("aromad")).first(), QStringList { QStringLiteral("5345") });
    engine.generalTimer()->stop();
    engine.pollerTimer()->stop();
    classVersion::setMarque(QStringLiteral("NORVA"));
}

void tst_StartupStates::undefinedStateGoesIdle()
{
    TempDataRoot root;
    LUSYNC engine;
    engine.setGuideStep(7);
    QTest::ignoreMessage(QtDebugMsg, "Erreur: Le programme va sur la case default!!! indice_guide= 7");
    tick(&engine);
    QCOMPARE(engine.guideStep(), 90);
    engine.setGuideStep(-3);
    tick(&engine);
    QCOMPARE(engine.guideStep(), 90);
}

QTEST_MAIN(tst_StartupStates)
#include "tst_StartupStates.moc"
