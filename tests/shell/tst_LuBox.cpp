#include "LUSYNC.h"
#include "ListNetworkDevices.h"
#include "LuBox.h"
#include "NetworkBackend.h"
#include "TempDataRoot.h"
#include "UsineBackend.h"
#include "classDenonAmplifier.h"
#include "classTcpServer.h"
#include "classVersion.h"
#include "classWebSocketHardwareServer.h"

#include <QDir>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

class tst_LuBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { classDenonAmplifier::setDefaultHost(QStringLiteral("127.0.0.5")); }
    void init();
    void cleanup();

    void constructionShowsSynchronisationPage();
    void tcpServerOnlyOnKnownPlatforms_data();
    void tcpServerOnlyOnKnownPlatforms();
    void discoveryByRemoteMode_data();
    void discoveryByRemoteMode();
    void pointerPollFromConstructionOnlyOnWindowsWithTrayTime_data();
    void pointerPollFromConstructionOnlyOnWindowsWithTrayTime();

    void factoryCodeTwiceLoadsAndNotifiesTwice();
    void networkCodeLaysPageOverSynchronisation();
    void playerCodeExchangesSynchronisationForPlayer();
    void otherCodesChangeNoPage_data();
    void otherCodesChangeNoPage();
    void closingFactoryPageClearsPageOpenAndGivesFocusBack();
    void closingNetworkPageClearsPageOpen();

    void updateScreensNotifiesOnChangeAndAlwaysResizes();
    void fastPassReachesSyncEngine();
    void tcpSaveNoticeIsLogged();
    void editBarcodeNotifiesOnlyOnChange();

    void volumeRequestRetargetsDenon_data();
    void volumeRequestRetargetsDenon();
    void volumeChangeGoesBackToPages();

private:
    std::unique_ptr<LuBox> makeShell(
        const QString &platform = QStringLiteral("raspberry5"), const QString &mode = QStringLiteral("0"));
    QStringList eventLogLines() const;

    std::unique_ptr<TempDataRoot> m_root;
};

void tst_LuBox::init()
{
    m_root = std::make_unique<TempDataRoot>();
    QDir().mkpath(m_root->path(QStringLiteral("DATA/LOG")));
    classVersion::setSystemTrayTime(QStringLiteral("0"));
}

void tst_LuBox::cleanup()
{
    classVersion::setSystem(QString());
    classVersion::setTelecommande(QString());
    m_root.reset();
}

std::unique_ptr<LuBox> tst_LuBox::makeShell(const QString &platform, const QString &mode)
{
    classVersion::setSystem(platform);
    classVersion::setTelecommande(mode);
    return std::make_unique<LuBox>();
}

QStringList tst_LuBox::eventLogLines() const
{
    const QString text = QString::fromUtf8(m_root->read(QStringLiteral("DATA/LOG/Events.lupub")));
    QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines;
}

void tst_LuBox::constructionShowsSynchronisationPage()
{
    auto shell = makeShell();
    QVERIFY(shell->synchVisible());
    QVERIFY(!shell->playerVisible());
    QVERIFY(!shell->usineVisible());
    QVERIFY(!shell->networkVisible());
    QCOMPARE(shell->largeurPage(), 1920);
    QCOMPARE(shell->hauteurPage(), 1080);
    QCOMPARE(shell->syncInstance()->parent(), shell.get());
    QCOMPARE(shell->usineInstance()->parent(), shell.get());
    QCOMPARE(shell->networkInstance()->parent(), shell.get());
    QCOMPARE(shell->hardwareServer()->port(), quint16(3300));
    QCOMPARE(shell->denon()->port, quint16(11080));
    QVERIFY(shell->tahoma());
    QVERIFY(shell->extron());
}

void tst_LuBox::tcpServerOnlyOnKnownPlatforms_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("known");
    for (const char *name : { "raspbian", "raspberry3", "raspberry4", "raspberry5", "ubuntu", "ubuntu-20.04",
             "android", "windows", "macos" })
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    QTest::newRow("linux") << "linux" << false;
    QTest::newRow("debian") << "debian" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_LuBox::tcpServerOnlyOnKnownPlatforms()
{
    QFETCH(QString, platform);
    QFETCH(bool, known);
    auto shell = makeShell(platform);
    QCOMPARE(shell->tcpServer() != nullptr, known);
    QVERIFY(shell->synchVisible());
    QVERIFY(shell->hardwareServer());

    // The debug switches of the synchronisation engine are relayed only with the TCP block.
    QSignalSpy on(shell.get(), &LuBox::signalActiveDebug);
    QSignalSpy off(shell.get(), &LuBox::signaldesActiveDebug);
    QSignalSpy liveOn(shell.get(), &LuBox::signalActiveDebugLive);
    QSignalSpy liveOff(shell.get(), &LuBox::signaldesActiveDebugLive);
    emit shell->syncEngine()->signalActiveDebug();
    emit shell->syncEngine()->signaldesActiveDebug();
    emit shell->syncEngine()->signalActiveDebugLive();
    emit shell->syncEngine()->signaldesActiveDebugLive();
    const int expected = known ? 1 : 0;
    QCOMPARE(on.count(), expected);
    QCOMPARE(off.count(), expected);
    QCOMPARE(liveOn.count(), expected);
    QCOMPARE(liveOff.count(), expected);
}

void tst_LuBox::discoveryByRemoteMode_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("discovery");
    QTest::newRow("master") << "raspberry5"
                            << "4" << true;
    QTest::newRow("discovery only") << "ubuntu"
                                    << "6" << true;
    QTest::newRow("nfc slave") << "ubuntu"
                               << "7" << false;
    QTest::newRow("plain") << "ubuntu"
                           << "0" << false;
    QTest::newRow("master on unknown platform") << "linux"
                                                << "4" << false;
}

void tst_LuBox::discoveryByRemoteMode()
{
    QFETCH(QString, platform);
    QFETCH(QString, mode);
    QFETCH(bool, discovery);
    auto shell = makeShell(platform, mode);
    QCOMPARE(shell->listNetworkDevices() != nullptr, discovery);
    if (discovery)
        QCOMPARE(shell->listNetworkDevices()->parent(), shell.get());
}

void tst_LuBox::pointerPollFromConstructionOnlyOnWindowsWithTrayTime_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("trayTime");
    QTest::addColumn<bool>("running");
    QTest::newRow("windows 30") << "windows"
                                << "30" << true;
    QTest::newRow("windows 0") << "windows"
                               << "0" << false;
    QTest::newRow("windows -1") << "windows"
                                << "-1" << false;
    QTest::newRow("ubuntu 30") << "ubuntu"
                               << "30" << false;
}

void tst_LuBox::pointerPollFromConstructionOnlyOnWindowsWithTrayTime()
{
    QFETCH(QString, platform);
    QFETCH(QString, trayTime);
    QFETCH(bool, running);
    classVersion::setSystemTrayTime(trayTime);
    auto shell = makeShell(platform);
    auto *timerMouse = shell->findChild<QTimer *>(QStringLiteral("timerMouse"));
    QVERIFY(timerMouse);
    QCOMPARE(timerMouse->isActive(), running);
    QCOMPARE(timerMouse->interval(), 500);
}

void tst_LuBox::factoryCodeTwiceLoadsAndNotifiesTwice()
{
    auto shell = makeShell();
    QSignalSpy usine(shell.get(), &LuBox::usineVisibleChanged);
    shell->slotButtons(4);
    shell->slotButtons(4);
    QCOMPARE(usine.count(), 2);
    QCOMPARE(shell->usineBackend()->loadCount(), 2);
    QVERIFY(shell->usineVisible());
    QVERIFY(shell->synchVisible()); // covered, not replaced
}

void tst_LuBox::networkCodeLaysPageOverSynchronisation()
{
    auto shell = makeShell();
    QSignalSpy network(shell.get(), &LuBox::networkVisibleChanged);
    // Row 13: the engine's configuration button reaches the shell.
    shell->syncEngine()->slotConfigurationButton();
    QVERIFY(shell->networkVisible());
    QVERIFY(shell->synchVisible());
    QCOMPARE(network.count(), 1);
    QCOMPARE(shell->networkBackend()->loadCount(), 1);
    QVERIFY(shell->syncEngine()->pageOpen());
}

void tst_LuBox::playerCodeExchangesSynchronisationForPlayer()
{
    auto shell = makeShell();
    QSignalSpy synch(shell.get(), &LuBox::synchVisibleChanged);
    QSignalSpy player(shell.get(), &LuBox::playerVisibleChanged);
    QSignalSpy resize(shell.get(), &LuBox::signalResize);
    shell->slotButtons(1);
    QVERIFY(!shell->synchVisible());
    QVERIFY(shell->playerVisible());
    QCOMPARE(resize.count(), 1);
    QCOMPARE(resize.first(), QVariantList({ 1920, 1080, 0 }));
    QCOMPARE(eventLogLines().size(), 1);

    // Showing it again changes no flag: each notifies only on change.
    shell->slotButtons(1);
    QCOMPARE(synch.count(), 1);
    QCOMPARE(player.count(), 1);
}

void tst_LuBox::otherCodesChangeNoPage_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("2") << 2;
    QTest::newRow("5") << 5;
    QTest::newRow("-1") << -1;
}

void tst_LuBox::otherCodesChangeNoPage()
{
    QFETCH(int, code);
    QVERIFY(m_root->write(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"),
        "WEBAPPURL=\"https://example.net/#SITEWEBAPP#\"\nEMPREINTE=\"\"\n"));
    auto shell = makeShell();
    QSignalSpy synch(shell.get(), &LuBox::synchVisibleChanged);
    QSignalSpy player(shell.get(), &LuBox::playerVisibleChanged);
    QSignalSpy usine(shell.get(), &LuBox::usineVisibleChanged);
    QSignalSpy network(shell.get(), &LuBox::networkVisibleChanged);
    QSignalSpy resize(shell.get(), &LuBox::signalResize);
    shell->slotButtons(code);
    shell->slotStatus(code);
    QCOMPARE(synch.count() + player.count() + usine.count() + network.count() + resize.count(), 0);
    QVERIFY(shell->synchVisible());
}

void tst_LuBox::closingFactoryPageClearsPageOpenAndGivesFocusBack()
{
    auto shell = makeShell();
    LUSYNC *sync = shell->syncEngine();
    sync->slotUsineButton(); // row 13
    QVERIFY(shell->usineVisible());
    QVERIFY(sync->pageOpen());

    QSignalSpy focus(sync, &LUSYNC::windowFocusChanged);
    QSignalSpy usine(shell.get(), &LuBox::usineVisibleChanged);
    shell->usineBackend()->onCancelButtonClicked(); // row 9
    QVERIFY(!shell->usineVisible());
    QVERIFY(!sync->pageOpen());
    QVERIFY(sync->windowFocus());
    QCOMPARE(focus.count(), 1);
    QCOMPARE(usine.count(), 1);

    // Hiding again still notifies, and the focus property notifies on every write.
    shell->hideUsine();
    QCOMPARE(usine.count(), 2);
    QCOMPARE(focus.count(), 2);
}

void tst_LuBox::closingNetworkPageClearsPageOpen()
{
    auto shell = makeShell();
    LUSYNC *sync = shell->syncEngine();
    sync->slotConfigurationButton();
    QSignalSpy focus(sync, &LUSYNC::windowFocusChanged);
    QTest::ignoreMessage(QtDebugMsg, "❌ Annulation");
    QTest::ignoreMessage(QtDebugMsg, "❌ Masquage de la page Network");
    shell->networkBackend()->cancel(); // row 35
    QVERIFY(!shell->networkVisible());
    QVERIFY(!sync->pageOpen());
    QCOMPARE(focus.count(), 0);
    QVERIFY(shell->synchVisible());
}

void tst_LuBox::updateScreensNotifiesOnChangeAndAlwaysResizes()
{
    auto shell = makeShell();
    QSignalSpy width(shell.get(), &LuBox::largeurPageChanged);
    QSignalSpy height(shell.get(), &LuBox::hauteurPageChanged);
    QSignalSpy resize(shell.get(), &LuBox::signalResize);

    shell->updateScreens(3840, 1080);
    shell->updateScreens(3840, 2160, 0);
    QCOMPARE(width.count(), 1);
    QCOMPARE(height.count(), 1);
    QCOMPARE(resize.count(), 2);
    QCOMPARE(resize.last(), QVariantList({ 3840, 2160, 0 }));
    // Row 10: the synchronisation engine stores the size.
    QCOMPARE(shell->syncEngine()->largeurPage(), 3840);
    QCOMPARE(shell->syncEngine()->hauteurPage(), 2160);

    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith(QStringLiteral("Démarrage Logiciel Résolution largeur:3840 hauteur:1080")));
    QVERIFY(lines.at(1).endsWith(QStringLiteral("Démarrage Logiciel Résolution largeur:3840 hauteur:2160")));
}

void tst_LuBox::fastPassReachesSyncEngine()
{
    auto shell = makeShell();
    QSignalSpy fast(shell.get(), &LuBox::signalFastPass);
    shell->setFastPass(1);
    QVERIFY(!shell->syncEngine()->fastStart());
    shell->setFastPass(2); // row 11
    QVERIFY(shell->syncEngine()->fastStart());
    QCOMPARE(fast.count(), 2);
}

void tst_LuBox::tcpSaveNoticeIsLogged()
{
    auto shell = makeShell();
    QTest::ignoreMessage(QtDebugMsg, "slotSaveConfig()");
    emit shell->tcpServer()->signalSaveNetworkConfig(); // row 37
}

void tst_LuBox::editBarcodeNotifiesOnlyOnChange()
{
    auto shell = makeShell();
    QSignalSpy changed(shell.get(), &LuBox::editBarcodeChanged);
    shell->setEditBarcode(QStringLiteral("12"));
    shell->setEditBarcode(QStringLiteral("12"));
    shell->setProperty("editBarcode", QStringLiteral("123"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(shell->editBarcode(), QStringLiteral("123"));
}

void tst_LuBox::volumeRequestRetargetsDenon_data()
{
    QTest::addColumn<QVariantMap>("device");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("pollStarts");

    const QString defaultHost = classDenonAmplifier::defaultHost();
    auto device = [](const char *brand, const QVariant &ip, const QVariant &port) {
        return QVariantMap { { QStringLiteral("brand"), QString::fromLatin1(brand) },
            { QStringLiteral("ip"), ip }, { QStringLiteral("port"), port } };
    };
    QTest::newRow("denon in capitals")
        << device("DENON", QStringLiteral("127.0.0.7"), 11080) << "127.0.0.7" << 11080 << 1;
    QTest::newRow("port as text") << device("denon", QStringLiteral("127.0.0.8"), QStringLiteral("8080"))
                                  << "127.0.0.8" << 8080 << 1;
    QTest::newRow("same target") << device("Denon", defaultHost, 11080) << defaultHost << 11080 << 0;
    QTest::newRow("port 0") << device("Denon", QStringLiteral("127.0.0.7"), 0) << defaultHost << 11080 << 0;
    QTest::newRow("port 70000") << device("Denon", QStringLiteral("127.0.0.7"), 70000) << defaultHost << 11080
                                << 0;
    QTest::newRow("port not a number")
        << device("Denon", QStringLiteral("127.0.0.7"), QStringLiteral("x")) << defaultHost << 11080 << 0;
    QTest::newRow("empty address") << device("Denon", QString(), 11080) << defaultHost << 11080 << 0;
    QTest::newRow("other brand") << device("Yamaha", QStringLiteral("127.0.0.7"), 11080) << defaultHost
                                 << 11080 << 0;
    QTest::newRow("no device") << QVariantMap() << defaultHost << 11080 << 0;
}

void tst_LuBox::volumeRequestRetargetsDenon()
{
    QFETCH(QVariantMap, device);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(int, pollStarts);

    auto shell = makeShell();
    classDenonAmplifier *denon = shell->denon();
    classWebSocketHardwareServer *server = shell->hardwareServer();

    emit server->signalVolumeSet(50, device); // row 69
    QCOMPARE(denon->host, host);
    QCOMPARE(int(denon->port), port);
    QCOMPARE(denon->pollStarts(), pollStarts);
    if (pollStarts)
        QCOMPARE(denon->pollInterval(), 3000);
    QCOMPARE(denon->volumePercent(), 50);

    // The same request again changes no target before the volume call.
    emit server->signalVolumeUp(5, device); // row 70
    QCOMPARE(denon->pollStarts(), pollStarts);
    QCOMPARE(denon->volumePercent(), 55);
    emit server->signalVolumeDown(60, device); // row 71
    QCOMPARE(denon->volumePercent(), 0);
}

void tst_LuBox::volumeChangeGoesBackToPages()
{
    auto shell = makeShell();
    shell->denon()->setVolume(120); // clamped by the client, then row 72
    QCOMPARE(shell->hardwareServer()->lastNotifiedVolume(), 97);
}

QTEST_MAIN(tst_LuBox)
#include "tst_LuBox.moc"
