#include "SyncFixture.h"

#include "DataRootCopy.h"
#include "FakeMakerServer.h"
#include "LuBox.h"
#include "LuPlayer.h"
#include "PlayerLists.h"
#include "PlayerTreeLoader.h"
#include "SettingsSandbox.h"
#include "ShellCodes.h"
#include "StubKit.h"
#include "classDenonAmplifier.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace SyncFixture;

// The whole start-up in process: the shell builds the engine, the engine uploads, runs its
// start-up states and asks for the player page, and the player loads the local players; with
// the fake server, and offline with and without a network interface.
class tst_EngineInShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { classDenonAmplifier::setDefaultHost(QStringLiteral("127.0.0.5")); }
    void cleanup();
    void startupReachesThePlayer_data();
    void startupReachesThePlayer();
};

void tst_EngineInShell::cleanup()
{
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

void tst_EngineInShell::startupReachesThePlayer_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("interfaces");
    QTest::newRow("with the server") << true << true;
    QTest::newRow("offline, with an interface") << false << true;
    QTest::newRow("offline, no interface") << false << false;
}

void tst_EngineInShell::startupReachesThePlayer()
{
    QFETCH(bool, server);
    QFETCH(bool, interfaces);

    quietTimers();
    SettingsSandbox sandbox; // the shell rotates on a Pi 5: its display files stay here
    SyncSettings::setPeriod(SyncSettings::GeneralTick, 20);
    SyncSettings::setPeriod(SyncSettings::FastTick, 10);
    SyncSettings::setPeriod(SyncSettings::SlowTick, 50);
    SyncSettings::setPeriod(SyncSettings::ConfigUploadTick, 5);
    SyncSettings::setPeriod(SyncSettings::PlayerInfoTick, 20);
    SyncSettings::setPeriod(SyncSettings::FirstPagePause, 20);
    // Without an address the check runs the start-up twice more, then asks for the access point.
    for (SyncSettings::Period wait :
        { SyncSettings::NoAddressPause, SyncSettings::AccessPointOpen, SyncSettings::AccessPointClose })
        SyncSettings::setPeriod(wait, 20);
    // Offline, the player-information guide waits out its whole wait for an answer.
    SyncSettings::setPeriod(SyncSettings::PlayerInfoWait, 200);
    QTemporaryDir etc;
    SyncSettings::setWpaSupplicantPath(etc.path() + QStringLiteral("/wpa_supplicant.conf"));
    SyncSettings::setDhcpcdPath(etc.path() + QStringLiteral("/dhcpcd.conf"));
    for (const QString &path : { SyncSettings::wpaSupplicantPath(), SyncSettings::dhcpcdPath() }) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# box\n");
    }
    if (interfaces) {
        SyncFixture::useOneWifiInterface();
    } else {
        SyncSettings::setNetworkInterfaceSource([] { return QList<NetworkInterfaceInfo> {}; });
    }

    StubKit stubs;
    TempDataRoot root;
    QVERIFY(DataRootCopy::copy(QStringLiteral(LUBOX_TEST_SOURCE_DIR "/../../demo/root"), root.root()));
    // Every configuration file present, so that the whole list goes up.
    QVERIFY(root.write(QStringLiteral("DATA/NETWORK.txt"), tagFile({ { "#100#", "DHCP" } })));
    QVERIFY(root.write(QStringLiteral("DATA/SCREEN.txt"), tagFile({ { "#300#", "0" } })));
    QVERIFY(root.write(QStringLiteral("MAKER.lupub"), tagFile({ { "LANGUAGE", "FRA" } })));
    classVersion::setSystemTrayTime(QStringLiteral("0"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    classVersion::setNomCompteAssociation(QString());
    FakeMakerServer fake;
    QVERIFY(fake.listen());
    fake.installMakerRoutes();
    classVersion::setNomDeDomaine(server ? fake.baseUrl() : QStringLiteral("http://127.0.0.1:9/"));
    classVersion::setSystem(QStringLiteral("raspberry5"));
    classVersion::setTelecommande(QStringLiteral("0"));

    LuBox shell;
    LUSYNC *engine = shell.syncEngine();
    QSignalSpy pages(engine, &LUSYNC::signalButton);
    // The step after each tick (83 is set by the player-information guide between two ticks).
    QList<int> steps { engine->guideStep() };
    connect(engine->generalTimer(), &QTimer::timeout, this, [&steps, engine] {
        if (steps.isEmpty() || steps.last() != engine->guideStep())
            steps.append(engine->guideStep());
    });

    QTRY_VERIFY_WITH_TIMEOUT(shell.playerVisible(), 30000);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().first().toInt(), int(ShellButton::PlayerPage));
    QVERIFY(!shell.synchVisible());
    QCOMPARE(engine->serialNumber(), QStringLiteral("00001"));
    QCOMPARE(engine->ipAddress(), interfaces ? QStringLiteral("10.0.0.5") : QString());
    QCOMPARE(fake.requestsTo("/lubox/upload.php").size(), server ? 6 : 0);
    LuPlayer *player = shell.player();
    QVERIFY(player);
    QCOMPARE(player->scheduler().tree().lists.PrioriteLIST.size(), 2);
    // The first idle tick opens a check cycle, starting with the playlist list.
    QList<int> startup { 80, 81, 82, 84 };
    if (!interfaces)
        startup << 80 << 81 << 82 << 84 << 80 << 81 << 82 << 84;
    const QList<int> expected = startup + QList<int> { 85, 86, 0, 1, 2, 3, 90, 91, 600 };
    QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= expected.size(), 10000);
    QCOMPARE(steps.mid(0, expected.size()), expected);
    // That first cycle ends without a server and leaves the players as they were.
    QTRY_VERIFY_WITH_TIMEOUT(steps.size() > expected.size() && steps.last() == 91, 30000);
    if (!server) {
        QDirIterator it(root.path(QStringLiteral("LUPLAYER/")), QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << QDir(root.path(QStringLiteral("LUPLAYER/"))).relativeFilePath(it.next());
        files.sort();
        QCOMPARE(files,
            (QStringList { "DATA/01_ACCUEIL/PLAYER.lupub", "DATA/02_PLAYLIST_OFFRES/PLAYER.lupub",
                "DATA/PLAYER.lupub" }));
        QFile demo(QStringLiteral(LUBOX_TEST_SOURCE_DIR "/../../demo/root/LUPLAYER/DATA/PLAYER.lupub"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QCOMPARE(root.read(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")), demo.readAll());
    }
}

QTEST_MAIN(tst_EngineInShell)
#include "tst_EngineInShell.moc"
