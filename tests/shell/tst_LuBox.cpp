/*
 * Exercises a complete LuBox shell by building a fresh one for each test or data row and driving
 * it through its slots or by emitting the signals of its child objects. Results are read from
 * getters, signal spies, expected log messages, files under a temporary data root and commands
 * recorded by stubs. Platform, remote mode and tray time are process-wide values in classVersion,
 * so they have to be in place before the shell is constructed, because construction decides which
 * optional parts exist. The fixture objects outlive the shell, which is a local of the running
 * test, and cleanup() then puts the shared state back.
 */
#include "Controller.h"
#include "DeviceSettings.h"
#include "FakeMakerServer.h"
#include "HardwarePage.h"
#include "KioskController.h"
#include "LUSYNC.h"
#include "ListNetworkDevices.h"
#include "LuBox.h"
#include "LuPlayer.h"
#include "NetworkBackend.h"
#include "PointerWatch.h"
#include "RemoteControlMode.h"
#include "SettingsSandbox.h"
#include "ShellCodes.h"
#include "ShellSettings.h"
#include "StubKit.h"
#include "SystemSettings.h"
#include "TempDataRoot.h"
#include "TicketPrinter.h"
#include "TimerProcess.h"
#include "TransferSettings.h"
#include "UsineBackend.h"
#include "classDenonAmplifier.h"
#include "classExtron.h"
#include "classTahoma.h"
#include "classTcpServer.h"
#include "classVersion.h"
#include "classWebSocketHardwareServer.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include <memory>

// QtTest runs the private slots in declaration order. A slot whose name ends in _data is no test
// itself: it fills the table for the slot of the same name, which then runs once per row with
// init() and cleanup() around each row.
class tst_LuBox : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test. The loopback address keeps a shell that nobody retargets
    // from polling a real amplifier on the network, and it differs from the addresses used in the
    // retargeting rows, so a changed host can be told from an unchanged one.
    void initTestCase() { classDenonAmplifier::setDefaultHost(QStringLiteral("127.0.0.5")); }
    void init();
    void cleanup();

    void constructionShowsSynchronisationPage();
    void runningApplicationEndsWithShell();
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
    void pageVolumeReachesAmplifierAndEveryPage();

    void shellSignalsReachEngine();
    void syncEngineSignalsReachEngine();
    void engineSignalsReachShellAndSyncEngine();
    void statusCodesReachPlayerPage_data();
    void statusCodesReachPlayerPage();
    void cycleFinishedReloadsEngine();
    void playerCodeReloadsEngineAndShowsTouchPage_data();
    void playerCodeReloadsEngineAndShowsTouchPage();
    void clickAndTouchReachEngineOnceHoweverOftenPlayerShown();
    void eventPlaylistReachesShuttersAndSwitcherOnKnownPlatforms_data();
    void eventPlaylistReachesShuttersAndSwitcherOnKnownPlatforms();
    void tcpCommandsReachEngine();
    void scentStatusRequestGoesThroughEngineController();
    void remoteModeRowsConnectDiscoveryOrNfc_data();
    void remoteModeRowsConnectDiscoveryOrNfc();
    void webApplicationSignalsDriveTheKiosk();
    void commandSettingKeepsSynchronisationPage();
    void printRequestsReachThePrinter();

private:
    std::unique_ptr<LuBox> makeShell(
        const QString &platform = QStringLiteral("raspberry5"), const QString &mode = QStringLiteral("0"));
    QStringList eventLogLines() const;

    // Members are destroyed in reverse order: sandbox, stubs, then data root. cleanup() resets
    // them in that same order, so a new member that needs the data root has to be declared after
    // it.
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<SettingsSandbox> m_sandbox;
};

void tst_LuBox::init()
{
    // The data root comes first and the other fixtures are built while it exists. A new set for
    // every test and data row means that files, recorded calls and settings do not carry over.
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
    m_sandbox = std::make_unique<SettingsSandbox>();
    // The log directory has to exist before a shell is built, since eventLogLines() expects the
    // shell's event log inside it.
    QDir().mkpath(m_root->path(QStringLiteral("DATA/LOG")));
    // With "0" the pointer poll stays off at construction even on Windows, so a test that wants it
    // running sets another value before calling makeShell().
    classVersion::setSystemTrayTime(QStringLiteral("0"));
    // Nothing is launched unless a test asks for it.
    ShellSettings::setStepWait(3600000);
    // A fixed list with one name replaces the lookup of installed printers, so the print test
    // gives the same result on a machine with no printer.
    ShellSettings::setPrinterNamesReader([] { return QStringList { QStringLiteral("SANEI") }; });
}

void tst_LuBox::cleanup()
{
    // These values are static and would otherwise reach the next test, which may build its shell
    // for another platform. The shell is already gone here, because it is a local of the test
    // function, even when a failed check returned early.
    classVersion::setSystem(QString());
    classVersion::setTelecommande(QString());
    m_sandbox.reset();
    ShellSettings::resetToDefaults();
    // Qt keeps override cursors on a stack, and overrideCursor() answers null once it is empty.
    // One restore would remove just the top entry, and a leftover cursor could satisfy the shape
    // checks of a later test.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    m_stubs.reset();
    m_root.reset();
}

std::unique_ptr<LuBox> tst_LuBox::makeShell(const QString &platform, const QString &mode)
{
    // Both values are set before the constructor runs, because that is where the TCP server and
    // the network discovery are created or left out. Setting them on a finished shell would not
    // add or remove those parts.
    classVersion::setSystem(platform);
    classVersion::setTelecommande(mode);
    return std::make_unique<LuBox>();
}

QStringList tst_LuBox::eventLogLines() const
{
    // Entries end with CR LF, so splitting "A\r\nB\r\n" yields a last empty part. Skipping empty
    // parts makes the size of the list equal the number of entries, which is what the tests count.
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
    // The QObject parent is the owner, so these checks establish that the page objects are deleted
    // together with the shell.
    QCOMPARE(shell->syncInstance()->parent(), shell.get());
    QCOMPARE(shell->usineInstance()->parent(), shell.get());
    QCOMPARE(shell->networkInstance()->parent(), shell.get());
    // The cast gives both sides the same type, which QCOMPARE needs. The check is on identity: the
    // pages are handed the very engine that player() returns, not a second one.
    QCOMPARE(shell->playerInstance(), static_cast<QObject *>(shell->player()));
    QCOMPARE(shell->player()->parent(), shell.get());
    // This reads the value by name through the meta-object, so it fails if the property is renamed
    // or not registered, even though the C++ getter still works.
    QCOMPARE(shell->property("playerInstance").value<QObject *>(), shell->playerInstance());
    // The engine is created between the synchronisation engine and the factory back-end.
    const QObjectList children = shell->children();
    // children() lists objects in the order they were added, and the QObject destructor deletes
    // them in that order, so these two lines fix the order of teardown as well. indexOf() answers
    // -1 for an object that is no child, which the parent checks above already exclude.
    QVERIFY(children.indexOf(shell->syncInstance()) < children.indexOf(shell->playerInstance()));
    QVERIFY(children.indexOf(shell->playerInstance()) < children.indexOf(shell->usineInstance()));
    QVERIFY(!shell->player()->scheduler().started()); // nothing is loaded before the player page
    QCOMPARE(shell->hardwareServer()->port(), DeviceSettings::hardwarePort());
    QCOMPARE(shell->denon()->port, quint16(11080));
    QVERIFY(shell->tahoma());
    QVERIFY(shell->extron());
    // Their configuration templates land in the box's own data root, and switch both off.
    QVERIFY(m_root->exists(QStringLiteral("DATA/EXTRON_CONFIG.txt")));
    QVERIFY(m_root->exists(QStringLiteral("DATA/TAHOMA_CONFIG.txt")));
    QVERIFY(!shell->extron()->isListening());
}

void tst_LuBox::runningApplicationEndsWithShell()
{
    auto shell = makeShell();
    // The timer process has to be found as a descendant of the shell, since findChild() searches
    // the object tree and answers null for anything outside it.
    QVERIFY(shell->findChild<TimerProcess *>());
    // The kiosk controller's process, started as it would start a web application.
    auto *process = shell->findChild<QProcess *>(QStringLiteral("processExecute"));
    QVERIFY(process);
    // The command sleeps for 60 seconds, far longer than the test needs, so its disappearance
    // further down can be put down to the shell's destruction and not to a normal exit.
    process->start(QStringLiteral("sleep"), { QStringLiteral("60") });
    QVERIFY(process->waitForStarted());
    // The path is built while the process object still exists, because its id cannot be asked for
    // afterwards. On Linux a process that was killed but not waited for keeps its /proc entry, so
    // a missing entry proves both steps.
    const QString procEntry = QStringLiteral("/proc/%1").arg(process->processId());
    QVERIFY(QFileInfo::exists(procEntry));

    // QPointer turns null when its object is destroyed, whereas the raw pointer would be left
    // dangling and could not be checked.
    QPointer<QProcess> watched = process;
    shell.reset();
    QVERIFY(watched.isNull());
    QVERIFY(!QFileInfo::exists(procEntry)); // ended and reaped, not left running
}

void tst_LuBox::tcpServerOnlyOnKnownPlatforms_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("known");
    // The row name doubles as the platform value. "ubuntu-20.04" is accepted with its version
    // suffix, while "linux" and "debian" below are not, so a general Linux name does not count as
    // a known platform.
    for (const char *name : { "raspbian", "raspberry3", "raspberry4", "raspberry5", "ubuntu", "ubuntu-20.04",
             "android", "windows", "macos" })
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // A plain literal fits the QString column because QtTest stores a streamed const char * as a
    // QString.
    QTest::newRow("linux") << "linux" << false;
    QTest::newRow("debian") << "debian" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_LuBox::tcpServerOnlyOnKnownPlatforms()
{
    QFETCH(QString, platform);
    QFETCH(bool, known);
    auto shell = makeShell(platform);
    // On an unknown platform tcpServer() answers null, so callers have to test it before use. The
    // hardware server and the synchronisation page are expected either way.
    QCOMPARE(shell->tcpServer() != nullptr, known);
    QVERIFY(shell->synchVisible());
    QVERIFY(shell->hardwareServer());

    // The debug switches of the synchronisation engine are relayed only with the TCP block.
    QSignalSpy on(shell.get(), &LuBox::signalActiveDebug);
    QSignalSpy off(shell.get(), &LuBox::signaldesActiveDebug);
    QSignalSpy liveOn(shell.get(), &LuBox::signalActiveDebugLive);
    QSignalSpy liveOff(shell.get(), &LuBox::signaldesActiveDebugLive);
    // Signals are public members in Qt, so a test can emit them in place of the engine. The spies
    // are read straight afterwards with no event loop in between, which means the relays have to
    // be direct.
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
    // Discovery needs both a suitable mode and a known platform: the master mode gives a device
    // list on "raspberry5" but none on "linux", as the last row shows.
    const QString master = RemoteControlMode::SynchronisationMaster;
    QTest::newRow("master") << "raspberry5" << master << true;
    QTest::newRow("discovery only") << "ubuntu" << QString(RemoteControlMode::DiscoveryOnly) << true;
    QTest::newRow("nfc slave") << "ubuntu" << QString(RemoteControlMode::TcpCodes) << false;
    QTest::newRow("plain") << "ubuntu"
                           << "0" << false;
    QTest::newRow("master on unknown platform") << "linux" << master << false;
}

void tst_LuBox::discoveryByRemoteMode()
{
    QFETCH(QString, platform);
    QFETCH(QString, mode);
    QFETCH(bool, discovery);
    auto shell = makeShell(platform, mode);
    // The list is absent, not merely idle, in the other modes, so code that uses
    // listNetworkDevices() has to expect null.
    QCOMPARE(shell->listNetworkDevices() != nullptr, discovery);
    if (discovery)
        QCOMPARE(shell->listNetworkDevices()->parent(), shell.get());
}

void tst_LuBox::pointerPollFromConstructionOnlyOnWindowsWithTrayTime_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("trayTime");
    QTest::addColumn<bool>("running");
    // Both conditions are needed: Windows with 30 starts the poll, Windows with 0 or -1 does not,
    // and a value of 30 on ubuntu has no effect.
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
    // Replaces the "0" from init() and has to come before makeShell(), since the poll is started
    // or not during construction.
    classVersion::setSystemTrayTime(trayTime);
    auto shell = makeShell(platform);
    auto *timerMouse = shell->findChild<QTimer *>(QStringLiteral("timerMouse"));
    QVERIFY(timerMouse);
    QCOMPARE(timerMouse->isActive(), running);
    // The interval is expected in every row, including those where the timer is idle, so a later
    // start elsewhere needs no interval of its own.
    QCOMPARE(timerMouse->interval(), 500);
}

void tst_LuBox::factoryCodeTwiceLoadsAndNotifiesTwice()
{
    auto shell = makeShell();
    QSignalSpy usine(shell.get(), &LuBox::usineVisibleChanged);
    shell->slotButtons(ShellButton::FactoryPage);
    shell->slotButtons(ShellButton::FactoryPage);
    // Repeating the code is not filtered: the page loads its data again and the change signal is
    // sent although the flag was already true. The player and synchronisation flags behave
    // differently and notify on a real change.
    QCOMPARE(usine.count(), 2);
    QCOMPARE(shell->usineBackend()->loadCount(), 2);
    QVERIFY(shell->usineVisible());
    QVERIFY(shell->synchVisible()); // covered, not replaced
}

void tst_LuBox::networkCodeLaysPageOverSynchronisation()
{
    auto shell = makeShell();
    QSignalSpy network(shell.get(), &LuBox::networkVisibleChanged);
    // The engine's configuration button reaches the shell.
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
    shell->slotButtons(ShellButton::PlayerPage);
    QVERIFY(!shell->synchVisible());
    QVERIFY(shell->playerVisible());
    // Showing the player also announces the page size once, with the default 1920 x 1080, and
    // leaves one entry in the event log. The log is counted before the second call for that
    // reason.
    QCOMPARE(resize.count(), 1);
    QCOMPARE(resize.first(), QVariantList({ 1920, 1080, 0 }));
    QCOMPARE(eventLogLines().size(), 1);

    // Showing it again changes no flag: each notifies only on change.
    shell->slotButtons(ShellButton::PlayerPage);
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
    // The file names a site, so a code wrongly handled as the player page would have something to
    // show and would be noticed.
    QVERIFY(m_root->write(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"),
        "WEBAPPURL=\"https://example.net/#SITEWEBAPP#\"\nEMPREINTE=\"\"\n"));
    auto shell = makeShell();
    QSignalSpy synch(shell.get(), &LuBox::synchVisibleChanged);
    QSignalSpy player(shell.get(), &LuBox::playerVisibleChanged);
    QSignalSpy usine(shell.get(), &LuBox::usineVisibleChanged);
    QSignalSpy network(shell.get(), &LuBox::networkVisibleChanged);
    QSignalSpy resize(shell.get(), &LuBox::signalResize);
    // The same number goes to the button entry and to the status entry, as the two have separate
    // code lists and both have to ignore it.
    shell->slotButtons(code);
    shell->slotStatus(code);
    // Counts cannot be negative, so a sum of zero means that each of the five signals stayed
    // silent.
    QCOMPARE(synch.count() + player.count() + usine.count() + network.count() + resize.count(), 0);
    QVERIFY(shell->synchVisible());
}

void tst_LuBox::closingFactoryPageClearsPageOpenAndGivesFocusBack()
{
    auto shell = makeShell();
    LUSYNC *sync = shell->syncEngine();
    sync->slotUsineButton();
    QVERIFY(shell->usineVisible());
    QVERIFY(sync->pageOpen());

    // The spies are created after the page was opened, so the counts below cover the closing
    // alone.
    QSignalSpy focus(sync, &LUSYNC::windowFocusChanged);
    QSignalSpy usine(shell.get(), &LuBox::usineVisibleChanged);
    shell->usineBackend()->onCancelButtonClicked();
    QVERIFY(!shell->usineVisible());
    QVERIFY(!sync->pageOpen());
    QVERIFY(sync->windowFocus());
    QCOMPARE(focus.count(), 1);
    QCOMPARE(usine.count(), 1);

    // Hiding again still notifies, and the focus property notifies on every write.
    shell->hideUsine();
    // Cancelling gave one notification and hideUsine() on the already hidden page gives another,
    // which brings both counts to 2. Handlers of these signals therefore have to cope with a
    // repeated value.
    QCOMPARE(usine.count(), 2);
    QCOMPARE(focus.count(), 2);
}

void tst_LuBox::closingNetworkPageClearsPageOpen()
{
    auto shell = makeShell();
    LUSYNC *sync = shell->syncEngine();
    sync->slotConfigurationButton();
    QSignalSpy focus(sync, &LUSYNC::windowFocusChanged);
    // ignoreMessage() is an assertion as well as a filter: QtTest fails the test when the
    // announced message does not appear. It has to be called before the action, and the text has
    // to match exactly.
    QTest::ignoreMessage(QtDebugMsg, "❌ Annulation");
    QTest::ignoreMessage(QtDebugMsg, "❌ Masquage de la page Network");
    shell->networkBackend()->cancel();
    QVERIFY(!shell->networkVisible());
    QVERIFY(!sync->pageOpen());
    // Unlike the factory page, closing the network page does not write the focus property at all;
    // it clears pageOpen and leaves the synchronisation page visible.
    QCOMPARE(focus.count(), 0);
    QVERIFY(shell->synchVisible());
}

void tst_LuBox::updateScreensNotifiesOnChangeAndAlwaysResizes()
{
    auto shell = makeShell();
    QSignalSpy width(shell.get(), &LuBox::largeurPageChanged);
    QSignalSpy height(shell.get(), &LuBox::hauteurPageChanged);
    QSignalSpy resize(shell.get(), &LuBox::signalResize);

    // From 1920 x 1080 this call changes the width alone, and the next one changes the height
    // alone. Each property therefore notifies once over the two calls, while the resize signal is
    // sent for both.
    shell->updateScreens(3840, 1080);
    shell->updateScreens(3840, 2160, 0);
    QCOMPARE(width.count(), 1);
    QCOMPARE(height.count(), 1);
    QCOMPARE(resize.count(), 2);
    QCOMPARE(resize.last(), QVariantList({ 3840, 2160, 0 }));
    // The synchronisation engine stores the size.
    QCOMPARE(shell->syncEngine()->largeurPage(), 3840);
    QCOMPARE(shell->syncEngine()->hauteurPage(), 2160);

    // Each call writes one entry, whether or not a dimension changed. The comparison is made on
    // the end of the line, so whatever precedes the message does not matter.
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith(QStringLiteral("Démarrage Logiciel Résolution largeur:3840 hauteur:1080")));
    QVERIFY(lines.at(1).endsWith(QStringLiteral("Démarrage Logiciel Résolution largeur:3840 hauteur:2160")));
}

void tst_LuBox::fastPassReachesSyncEngine()
{
    auto shell = makeShell();
    QSignalSpy fast(shell.get(), &LuBox::signalFastPass);
    // The signal is forwarded for both values, but the engine takes 2 as a fast start and leaves
    // the flag off for 1.
    shell->setFastPass(1);
    QVERIFY(!shell->syncEngine()->fastStart());
    shell->setFastPass(2);
    QVERIFY(shell->syncEngine()->fastStart());
    QCOMPARE(fast.count(), 2);
}

void tst_LuBox::tcpSaveNoticeIsLogged()
{
    auto shell = makeShell();
    // The expected message is the one check here: if the TCP server's signal were not connected,
    // the text would not appear and the test would fail. The default platform is a known one, so
    // tcpServer() is not null.
    QTest::ignoreMessage(QtDebugMsg, "slotSaveConfig()");
    emit shell->tcpServer()->signalSaveNetworkConfig();
}

void tst_LuBox::editBarcodeNotifiesOnlyOnChange()
{
    auto shell = makeShell();
    QSignalSpy changed(shell.get(), &LuBox::editBarcodeChanged);
    shell->setEditBarcode(QStringLiteral("12"));
    shell->setEditBarcode(QStringLiteral("12"));
    // The last write goes through the property system, as a page would do it. Of the writes "12",
    // "12" and "123", the middle one changes nothing, which leaves two notifications.
    shell->setProperty("editBarcode", QStringLiteral("123"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(shell->editBarcode(), QStringLiteral("123"));
}

void tst_LuBox::volumeRequestRetargetsDenon_data()
{
    QTest::addColumn<QVariantMap>("device");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // Counts how often polling is started by the requests. It is 1 for a new valid target and 0
    // when the target is unchanged or refused, so a repeated request cannot keep restarting the
    // poll.
    QTest::addColumn<int>("pollStarts");

    const QString defaultHost = classDenonAmplifier::defaultHost();
    // Address and port are passed as QVariant because a page may send the port as a number or as
    // text; the "port as text" row expects "8080" to be accepted as 8080.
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
    // The port has to be checked before it is narrowed to 16 bits: 70000 would otherwise wrap to
    // 70000 - 65536 = 4464 and look valid. The row expects the old target to stay.
    QTest::newRow("port 70000") << device("Denon", QStringLiteral("127.0.0.7"), 70000) << defaultHost << 11080
                                << 0;
    QTest::newRow("port not a number")
        << device("Denon", QStringLiteral("127.0.0.7"), QStringLiteral("x")) << defaultHost << 11080 << 0;
    QTest::newRow("empty address") << device("Denon", QString(), 11080) << defaultHost << 11080 << 0;
    QTest::newRow("other brand") << device("Yamaha", QStringLiteral("127.0.0.7"), 11080) << defaultHost
                                 << 11080 << 0;
    // A request without a device is still a volume request: the target stays as it was, and the
    // test expects the level to change just as in the other rows.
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

    // The volume is applied in every row, even when the device in the request is refused; a bad
    // target leaves the old one in use and does not cancel the command.
    emit server->signalVolumeSet(50, device);
    QCOMPARE(denon->host, host);
    QCOMPARE(int(denon->port), port);
    QCOMPARE(denon->pollStarts(), pollStarts);
    // The interval is checked when this request has started the poll; in the other rows no start
    // is counted and nothing is claimed about it.
    if (pollStarts)
        QCOMPARE(denon->pollInterval(), 3000);
    QCOMPARE(denon->volumePercent(), 50);

    // The same request again changes no target before the volume call.
    emit server->signalVolumeUp(5, device);
    // Still the same number of starts, because the target already matches. The level goes from 50
    // to 55.
    QCOMPARE(denon->pollStarts(), pollStarts);
    QCOMPARE(denon->volumePercent(), 55);
    // 55 - 60 would be -5, and the level stops at 0.
    emit server->signalVolumeDown(60, device);
    QCOMPARE(denon->volumePercent(), 0);
}

void tst_LuBox::volumeChangeGoesBackToPages()
{
    auto shell = makeShell();
    // The upper limit is 97, not 100, so a page that asks for 120 is told 97. The value is read
    // right after the call, before any network reply could have been processed.
    shell->denon()->setVolume(120); // clamped by the client, then sent back
    QCOMPARE(shell->hardwareServer()->lastNotifiedVolume(), 97);
}

void tst_LuBox::pageVolumeReachesAmplifierAndEveryPage()
{
    FakeMakerServer amplifier;
    QVERIFY(amplifier.listen());
    // The amplifier's scale is in tenths: 305 is 30.5, which is reported as 31 %, and 50 % is
    // later sent as 500. The level differs from the requested one so that a stale poll result
    // would be visible.
    amplifier.setReply("GET", "/ajax/globals/get_config",
        FakeMakerServer::text(
            "<listGlobals><MainZone><Volume>305</Volume><Mute>2</Mute></MainZone></listGlobals>"));
    amplifier.setReply("GET", "/ajax/globals/set_config", FakeMakerServer::text("<ok/>"));
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), "NUMEROSERIE=\"12345\"\r\nEMPREINTE=\"\"\r\n"));
    auto shell = makeShell();
    classWebSocketHardwareServer *server = shell->hardwareServer();
    QVERIFY(server->isListening());

    HardwarePage sender;
    HardwarePage listener;
    QVERIFY(sender.open(server->serverPort()) && listener.open(server->serverPort()));
    // Each page receives one message after connecting. Waiting for it before anything is sent
    // guarantees that the second message is the volume notice.
    QVERIFY(sender.waitForMessages(1) && listener.waitForMessages(1));
    QElapsedTimer elapsed;
    // Started before the request leaves, so the time measured below includes the whole debounce.
    elapsed.start();
    // Adjacent raw strings are joined into one JSON text, and %1 becomes the port the fake
    // amplifier is listening on. The address differs from the default host, so this request also
    // retargets the client.
    sender.send(QStringLiteral(R"({"type":"VOLUME","data":{"action":"set","value":50,)"
                               R"("device":{"brand":"Denon","ip":"127.0.0.1","port":%1}}})")
                    .arg(amplifier.port()));
    // The sender is notified too, not just the other page. The text is compared exactly, so the
    // order of the keys, data before type, is part of the expectation.
    for (HardwarePage *page : { &sender, &listener }) {
        QVERIFY(page->waitForMessages(2));
        QCOMPARE(page->last(), QStringLiteral(R"({"data":{"value":50},"type":"VOLUME"})"));
    }

    // Sent once, after the debounce; the amplifier's earlier level (31 %) does not come back.
    classDenonAmplifier *denon = shell->denon();
    QTRY_VERIFY_WITH_TIMEOUT(!amplifier.requestsTo("/ajax/globals/set_config").isEmpty(), 20000);
    QVERIFY(elapsed.elapsed() >= 200);
    // The counts below are meaningful once nothing is pending or in flight; read earlier, they
    // could miss a second request. The macro keeps the event loop running, which the fake server
    // needs in order to answer.
    QTRY_VERIFY_WITH_TIMEOUT(!denon->sendPending() && !denon->pollInFlight(), 20000);
    const QList<FakeMakerServer::Request> sets = amplifier.requestsTo("/ajax/globals/set_config");
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets.first().queryValue(QStringLiteral("data")),
        QStringLiteral("<MainZone><Volume>500</Volume></MainZone>"));
    QCOMPARE(amplifier.requestsTo("/ajax/globals/get_config").size(), 1);
    QCOMPARE(denon->volumePercent(), 50);
    // The connect message and one volume notice: had the polled 31 % been passed on to the pages,
    // there would be a third.
    QCOMPARE(sender.messages().size(), 2);
}

void tst_LuBox::shellSignalsReachEngine()
{
    auto shell = makeShell();
    LuPlayer *player = shell->player();
    SystemSettings *settings = player->systemSettings();

    // The playlist engine stores the page size.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("LuPlayer->m_Largeur: 1280$")));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("LuPlayer->m_Hauteur: 720$")));
    shell->updateScreens(1280, 720);

    emit shell->signalMousePosition(12, 34);
    QCOMPARE(settings->mouseX(), 12);
    QCOMPARE(settings->mouseY(), 34);

    QSignalSpy stop(settings, &SystemSettings::requestInitStop);
    QSignalSpy restart(settings, &SystemSettings::requestRestart);
    emit shell->signalPlayerStop();
    QCOMPARE(stop.count(), 1);
    // Stop and restart are separate requests, so the restart count is checked between the two
    // emits to show that a stop does not trigger it.
    QCOMPARE(restart.count(), 0);
    emit shell->signalPlayerRestart();
    QCOMPARE(restart.count(), 1);

    QSignalSpy touchPage(settings, &SystemSettings::siteWebTactileUrlChanged);
    emit shell->signalExitTablette();
    QCOMPARE(touchPage.count(), 1);
    QCOMPARE(settings->siteWebTactileUrl(), player->exitPageUrl());
}

void tst_LuBox::syncEngineSignalsReachEngine()
{
    auto shell = makeShell();
    LuPlayer *player = shell->player();
    LUSYNC *sync = shell->syncEngine();

    // The box's location fills the weather slides that name no town.
    emit sync->signalInfoPlayer(
        QStringLiteral("75011"), QStringLiteral("Paris"), QStringLiteral("48.85"), QStringLiteral("2.37"));
    // The lists run in parallel by index: entry 0 is a weather slide and receives the town, while
    // entry 1 is an image and stays empty even though its town is empty too.
    const QStringList types { QStringLiteral("WIDGETMETEO"), QStringLiteral("IMAGE") };
    QCOMPARE(player->fillMeteoCity({ QString(), QString() }, types), QStringList({ "Paris", "" }));
    QCOMPARE(player->fillMeteoZip({ QString(), QString() }, types), QStringList({ "75011", "" }));

    QSignalSpy black(player, &LuPlayer::ecranNoirVisibleChanged);
    emit sync->signalEcranNoir(true);
    QVERIFY(player->ecranNoirVisible());
    emit sync->signalEcranNoir(false);
    QVERIFY(!player->ecranNoirVisible());
    QCOMPARE(black.count(), 2);
}

void tst_LuBox::engineSignalsReachShellAndSyncEngine()
{
    auto shell = makeShell();
    LuPlayer *player = shell->player();
    LUSYNC *sync = shell->syncEngine();

    // The engine asks for a first check cycle at construction; the slot's own line shows the relay.
    QTest::ignoreMessage(QtDebugMsg, "Problème de fichier NULL: slotForcePlayerToUpdate!!!!!!");
    emit player->signalForcePlayerToUpdate();
    QVERIFY(sync->updateRequested());

    // The flag is checked before the emit as well, so the later true value can come from nothing
    // but the relayed signal.
    QVERIFY(!sync->cameraConnected());
    emit player->signalConnexionCameraOK();
    QVERIFY(sync->cameraConnected());

    // A page code sent by the engine takes the same route as a button of the shell, so the player
    // can bring its own page to the front.
    emit player->signalButton(ShellButton::PlayerPage);
    QVERIFY(shell->playerVisible());
    QVERIFY(!shell->synchVisible());
}

void tst_LuBox::statusCodesReachPlayerPage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("status"); // empty: the status text stays as it was
    // These codes reach the player as their number written as text. CycleFinished is left to a
    // test of its own, because it reloads the engine.
    for (int code : { ShellStatus::HideStatus, ShellStatus::Downloading, ShellStatus::UpToDate,
             ShellStatus::StopPlayback, ShellStatus::ResumePlayback })
        QTest::newRow(qPrintable(QString::number(code))) << code << QString::number(code);
    QTest::newRow("3") << 3 << QString();
    QTest::newRow("7") << 7 << QString();
}

void tst_LuBox::statusCodesReachPlayerPage()
{
    QFETCH(int, code);
    QFETCH(QString, status);
    auto shell = makeShell();
    SystemSettings *settings = shell->player()->systemSettings();
    // A known starting text tells an ignored code from one that empties the status: after code 3
    // or 7 it still has to read "before".
    settings->setCurrentStatus(QStringLiteral("before"));
    emit shell->syncEngine()->signalStatus(code);
    QCOMPARE(settings->currentStatus(), status.isEmpty() ? QStringLiteral("before") : status);
}

void tst_LuBox::cycleFinishedReloadsEngine()
{
    auto shell = makeShell();
    LuPlayer *player = shell->player();
    QSignalSpy product(player, &LuPlayer::systemProductChanged);
    // The status signal alone is enough to start the scheduler. The product name is filled in
    // during the reload from the platform given to makeShell(), hence the single change
    // notification.
    emit shell->syncEngine()->signalStatus(ShellStatus::CycleFinished); // then the reload
    QVERIFY(player->scheduler().started());
    QCOMPARE(player->systemProduct(), QStringLiteral("raspberry5"));
    QCOMPARE(product.count(), 1);
    // The synchronisation page stays: a finished cycle does not switch pages.
    QVERIFY(shell->synchVisible());
    QVERIFY(!shell->playerVisible());
}

void tst_LuBox::playerCodeReloadsEngineAndShowsTouchPage_data()
{
    QTest::addColumn<QByteArray>("playerFile"); // empty: no main player file
    QTest::addColumn<bool>("touchPage");
    // An empty array means that the file is not written at all, which is a different case from a
    // file without a usable address, as in the last row.
    QTest::newRow("no player file") << QByteArray() << false;
    QTest::newRow("site web app") << QByteArray("WEBAPPURL=\"https://example.net/app#SITEWEBAPP#\"\n")
                                  << true;
    QTest::newRow("radio") << QByteArray("WEBAPPURL=\"http://example.net/stream#RADIO#\"\n") << true;
    QTest::newRow("no address") << QByteArray("WEBAPPURL=\"ftp://example.net/\"\n") << false;
}

void tst_LuBox::playerCodeReloadsEngineAndShowsTouchPage()
{
    QFETCH(QByteArray, playerFile);
    QFETCH(bool, touchPage);
    // The closing EMPREINTE line is added here so that the rows hold nothing but the line that
    // varies. The file has to be in place before the shell is built.
    if (!playerFile.isEmpty())
        QVERIFY(m_root->write(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"), playerFile + "EMPREINTE=\"\"\n"));
    auto shell = makeShell();
    LuPlayer *player = shell->player();
    QSignalSpy show(player->systemSettings(), &SystemSettings::requestShowTouchEcran);
    shell->slotButtons(ShellButton::PlayerPage);
    QVERIFY(player->scheduler().started());
    // The touch page is requested once for a site or a radio and not at all otherwise, while the
    // player page and the scheduler are expected in every row.
    QCOMPARE(show.count(), touchPage ? 1 : 0);
    QVERIFY(shell->playerVisible());
}

void tst_LuBox::clickAndTouchReachEngineOnceHoweverOftenPlayerShown()
{
    auto shell = makeShell();
    LuPlayer *player = shell->player();

    // Before the player page is shown, input does not reach the engine.
    emit shell->signalMouseClick();
    emit shell->signalTouchEvent();
    QCOMPARE(player->mouseClick(), 0);
    QCOMPARE(player->touchEvent(), 0);

    // Showing the page twice must not connect the input signals twice. With doubled connections
    // one click would be counted as two, and the comparisons with 1 below would fail.
    shell->slotButtons(ShellButton::PlayerPage);
    shell->slotButtons(ShellButton::PlayerPage);
    emit shell->signalMouseClick();
    emit shell->signalTouchEvent();
    QCOMPARE(player->mouseClick(), 1);
    QCOMPARE(player->touchEvent(), 1);

    // A press becomes a click through the click timer, still once.
    auto *timerClick = shell->findChild<QTimer *>(QStringLiteral("timerClick"));
    QVERIFY(timerClick);
    // Created after the first click was counted, so it sees the timer's click alone: the total
    // goes from 1 to 2 with a single notification.
    QSignalSpy clicks(player, &LuPlayer::mouseClickChanged);
    timerClick->start();
    QVERIFY(clicks.wait(10000));
    QCOMPARE(player->mouseClick(), 2);
    QCOMPARE(clicks.count(), 1);
}

void tst_LuBox::eventPlaylistReachesShuttersAndSwitcherOnKnownPlatforms_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("heard"); // the event state the devices last heard
    QTest::newRow("known") << "raspberry4" << 1;
    // -1 is what both devices report when the event never reached them. They exist on an unknown
    // platform as well; it is the connection to the playlist that is missing there.
    QTest::newRow("unknown") << "linux" << -1;
}

void tst_LuBox::eventPlaylistReachesShuttersAndSwitcherOnKnownPlatforms()
{
    QFETCH(QString, platform);
    QFETCH(int, heard);
    auto shell = makeShell(platform);
    emit shell->player()->signalPlaylistEventChange(1, QStringLiteral("SOLDES"), true);
    QCOMPARE(shell->tahoma()->lastEventActive(), heard);
    QCOMPARE(shell->extron()->lastEventActive(), heard);
}

void tst_LuBox::tcpCommandsReachEngine()
{
    auto shell = makeShell();
    SystemSettings *settings = shell->player()->systemSettings();
    QSignalSpy position(settings, &SystemSettings::videoSynchroPositionChanged);
    emit shell->tcpServer()->signalVideoSynchro(4200);
    QCOMPARE(settings->videoSynchroPosition(), 4200);
    QCOMPARE(position.count(), 1);
}

void tst_LuBox::scentStatusRequestGoesThroughEngineController()
{
    // A port that refuses on the loopback: the request fails at once and its failure comes back.
    QTcpServer refusing;
    // Listening first makes the system pick a free port; closing the server straight away leaves a
    // port number on which connections are refused, so no outside service is needed.
    QVERIFY(refusing.listen(QHostAddress::LocalHost));
    const quint16 port = refusing.serverPort();
    refusing.close();
    const QString host = TransferSettings::scentServiceHost();
    const int oldPort = TransferSettings::scentServicePort();
    TransferSettings::setScentServiceHost(QStringLiteral("127.0.0.1"));
    TransferSettings::setScentServicePort(port);
    // The host and port are static and have to be put back even when a failed check returns early.
    // The guard is declared before the shell, so it runs after the shell has been destroyed and no
    // request can start against the restored address.
    auto restore = qScopeGuard([&] {
        TransferSettings::setScentServiceHost(host);
        TransferSettings::setScentServicePort(oldPort);
    });

    auto shell = makeShell();
    LuPlayer *player = shell->player();
    QSignalSpy asked(player->transferController(), &Controller::signalStatusOlfactif);
    QSignalSpy answer(player, &LuPlayer::signalInfoStatusOlfactif);
    emit shell->tcpServer()->signalStatusOlfactif();
    // The request reaches the controller during the emit, so it can be counted at once. The answer
    // depends on the network and needs the event loop, which is why it is waited for.
    QCOMPARE(asked.count(), 1);
    QVERIFY(answer.wait(10000));
    QVERIFY(!answer.first().at(0).toString().isEmpty()); // the failure text
}

void tst_LuBox::remoteModeRowsConnectDiscoveryOrNfc_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("discoveryRows");
    QTest::addColumn<bool>("nfcRow");
    QTest::newRow("4") << QString(RemoteControlMode::SynchronisationMaster) << true << false;
    // In this mode the device list exists but the player's signals are not connected to it, so
    // having the object does not imply that it takes part in the synchronisation.
    QTest::newRow("6") << QString(RemoteControlMode::DiscoveryOnly) << false << false;
    QTest::newRow("7") << QString(RemoteControlMode::TcpCodes) << false << true;
    QTest::newRow("0") << "0" << false << false;
}

void tst_LuBox::remoteModeRowsConnectDiscoveryOrNfc()
{
    QFETCH(QString, mode);
    QFETCH(bool, discoveryRows);
    QFETCH(bool, nfcRow);
    auto shell = makeShell(QStringLiteral("ubuntu"), mode);
    LuPlayer *player = shell->player();

    // The list is null in the last two rows, and the else branch then makes sure that no row
    // expecting connections ends up without it. A time of 0 and no message sent mean that the
    // signals were not connected.
    if (ListNetworkDevices *devices = shell->listNetworkDevices()) {
        QSignalSpy sent(devices, &ListNetworkDevices::sendMessage);
        emit player->signalSyncroMaster(1500);
        emit player->signalTcpMessage('S', QStringLiteral("synchro"));
        QCOMPARE(devices->synchroTime(), discoveryRows ? 1500 : 0);
        QCOMPARE(sent.count(), discoveryRows ? 1 : 0);
        if (discoveryRows)
            QCOMPARE(sent.first(), QVariantList({ QVariant::fromValue('S'), QStringLiteral("synchro") }));
    } else {
        QVERIFY(!discoveryRows);
    }

    // TCP codes in their mode: the engine's code handling has nothing to show yet, so the connection itself
    // is what is checked (disconnecting answers whether it existed).
    QCOMPARE(QObject::disconnect(
                 shell->tcpServer(), &classTcpServer::signalNfcCode, player, &LuPlayer::slotNumeroNfc),
        nfcRow);
    // Codes from the synchronisation engine reach the player in every mode.
    QVERIFY(QObject::disconnect(
        shell->syncEngine(), &LUSYNC::signalAfficheParCode, player, &LuPlayer::slotNumeroNfc));
}

void tst_LuBox::webApplicationSignalsDriveTheKiosk()
{
    QVERIFY(m_root->write(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"),
        "WEBAPPURL=\"https://site.test/app#SITEWEBAPP#\"\nEMPREINTE=\"\"\n"));
    // Uses a known platform, and the player file is written before this call, so the shell finds
    // the site address when the player page is requested.
    auto shell = makeShell(QStringLiteral("raspberry4"));
    LuPlayer *player = shell->player();
    auto *timerMouse = shell->findChild<QTimer *>(QStringLiteral("timerMouse"));
    QVERIFY(timerMouse);

    // A site: the player page shows it and the pointer is watched; nothing is launched yet.
    shell->slotButtons(ShellButton::PlayerPage);
    QVERIFY(shell->playerVisible());
    QVERIFY(timerMouse->isActive());
    QVERIFY(!shell->kiosk()->running());
    // The shapes are cast to int because QCOMPARE can then print both values on failure. For a
    // site the pointer is hidden, whereas a command leaves the arrow visible.
    QCOMPARE(int(QGuiApplication::overrideCursor()->shape()), int(Qt::BlankCursor));

    // Two seconds after the player starts it, the site goes to the kiosk browser.
    emit player->signalStopExecuteMouse();
    QVERIFY(shell->kiosk()->running());
    QVERIFY(shell->kiosk()->launchLine().endsWith(QStringLiteral(" -- 'https://site.test/app'")));

    // The playlist moves on: the machine stops and every browser is ended.
    emit player->signalFinWebApp();
    QVERIFY(!shell->kiosk()->running());
    // The stub runs as a separate process and its call is recorded some time after the emit, so
    // the list is polled and not read once.
    QTRY_VERIFY(m_stubs->calls(QStringLiteral("sudo"))
                    .contains(QStringList({ "killall", "-q", "chromium", "chromium-browser", "chrome" })));

    // The touch view closes: the pointer is watched again.
    timerMouse->stop();
    emit player->signalStartExecuteMouse();
    QVERIFY(timerMouse->isActive());

    // The page asks to leave the touch mode: the player shows its exit page.
    SystemSettings *settings = player->systemSettings();
    emit shell->kiosk()->signalExitTablette();
    QCOMPARE(settings->siteWebTactileUrl(), player->exitPageUrl());
}

void tst_LuBox::commandSettingKeepsSynchronisationPage()
{
    // The setting holds a command in place of an address. The player code then starts the kiosk at
    // once, does not reload the engine and leaves the synchronisation page where it was.
    QVERIFY(m_root->write(
        QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"), "WEBAPPURL=\"#EXECUTE#app --x\"\nEMPREINTE=\"\"\n"));
    auto shell = makeShell();
    shell->slotButtons(ShellButton::PlayerPage);
    QVERIFY(shell->synchVisible());
    QVERIFY(!shell->playerVisible());
    QVERIFY(!shell->player()->scheduler().started());
    QVERIFY(shell->kiosk()->running());
    QCOMPARE(int(QGuiApplication::overrideCursor()->shape()), int(Qt::ArrowCursor));
}

// The touch view's addresses and the kiosk browser's pages print through the one printer.
void tst_LuBox::printRequestsReachThePrinter()
{
    auto shell = makeShell();
    QSignalSpy ended(shell->ticketPrinter(), &TicketPrinter::requestEnded);
    // The ticket value is percent-encoded twice, %25 being an escaped percent sign, so the
    // receiving side has to decode it in two steps.
    const QString ticket
        = QStringLiteral("https://site.test/?ticket=%257B%2522number%2522%253A%25227%2522%257D");
    // The touch view reports every address, a repeated one too.
    emit shell->player()->signalUrlTactile(ticket);
    emit shell->player()->signalUrlTactile(ticket);
    // The size is chosen to be recognisable in the print command: 576 x 480 has to come out as
    // w576h480, while the two tickets are expected as w576h240.
    QImage picture(576, 480, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes into png, which is declared before it and therefore outlives it. It has to
    // be open before save() can write the image.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    // Base64 text may contain plus, slash and equals signs, so it is percent-encoded as it would
    // be inside an address.
    emit shell->kiosk()->imageRequested(QString::fromLatin1(png.toBase64().toPercentEncoding()));
    // Two tickets and one image make three requests. Waiting for all of them to end ensures that
    // the recorded calls below are complete.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 3, 30000);

    const QList<QStringList> calls = m_stubs->calls(QStringLiteral("lp"));
    QCOMPARE(calls.size(), 3);
    // The order of the calls is part of the expectation: requests are printed in the order they
    // came in, tickets first and the image last. Index 3 is the fourth argument given to the print
    // command.
    QCOMPARE(calls.at(0).at(3), QStringLiteral("media=w576h240"));
    QCOMPARE(calls.at(1).at(3), QStringLiteral("media=w576h240"));
    QCOMPARE(calls.at(2).at(3), QStringLiteral("media=w576h480"));
}

// Creates the application object that cursors, timers and the event loop depend on, then runs the
// tests. The class is declared in a .cpp file, so its meta-object code has to be included at the
// end for the signals and slots to link.
QTEST_MAIN(tst_LuBox)
#include "tst_LuBox.moc"
