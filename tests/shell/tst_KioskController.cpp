#include "FakeDebugger.h"
#include "KioskController.h"
#include "LogCapture.h"
#include "ShellSettings.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <memory>

Q_DECLARE_METATYPE(FakeDebugger::Reply)

// The kiosk controller against a browser stub and a fake debugging port: the setting's forms per
// platform, the launch, the page poll and its requests, the relaunch of a mandatory site and the
// answers a debugging port may give.
class tst_KioskController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void checkIfApp_data();
    void checkIfApp();
    void commandWithoutDebuggingRunsUnwatched_data();
    void commandWithoutDebuggingRunsUnwatched();
    void ticketAddressOnConsecutivePollsAskedOnce();
    void imageAddressAsksForItsPayload();
    void exitPageEndsBrowserAndMachine_data();
    void exitPageEndsBrowserAndMachine();
    void requestsOnlyFromLaunchedSiteOrMaker_data();
    void requestsOnlyFromLaunchedSiteOrMaker();
    void mandatorySiteRelaunchedWhenNoBrowserLeft_data();
    void mandatorySiteRelaunchedWhenNoBrowserLeft();
    void badDebuggingAnswers_data();
    void badDebuggingAnswers();
    void closedDebuggingPortLaunchesAgainAndSaysSoOnce();
    void endOfWebApplicationEndsBrowsers();

private:
    void makeController(const QString &platform);
    void launchSite(const QString &address);
    QList<int> browserPids() const;

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<FakeDebugger> m_debugger;
    std::unique_ptr<KioskController> m_kiosk;
};

namespace {
const QString site = QStringLiteral("https://site.test/app");
const QString ticketJson
    = QStringLiteral("%257B%2522number%2522%253A%252212%2522%252C%2522waiting%2522%253A%25225%2522%257D");
} // namespace

void tst_KioskController::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
    // The browser records its pid and runs until it is ended.
    m_stubs->addScript(
        QStringLiteral("chromium"), "echo $$ >> \"$STUB_DIR/chromium.pids\"\nexec /bin/sleep 3600");
    // The desktop's window loop gives up at once, as a second copy does (its own test is the rules').
    m_stubs->add(QStringLiteral("flock"), {}, 1);
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.shell") });
    m_debugger = std::make_unique<FakeDebugger>();
    ShellSettings::setDebuggingPort(m_debugger->port());
    ShellSettings::setBrowserLockFile(m_root->path(QStringLiteral("premier-plan.lock")));
    ShellSettings::setStepWait(100);
    ShellSettings::setBrowserPresentReader([] { return true; });
}

void tst_KioskController::cleanup()
{
    m_kiosk.reset();
    // Any browser stub still running, ours by its recorded pid.
    for (int pid : browserPids())
        ::kill(pid, SIGKILL);
    m_debugger.reset();
    m_log.reset();
    m_stubs.reset();
    m_root.reset();
    ShellSettings::resetToDefaults();
    classVersion::setSystem(QString());
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void tst_KioskController::makeController(const QString &platform)
{
    classVersion::setSystem(platform);
    m_kiosk = std::make_unique<KioskController>(
        [] { return QSize(1280, 720); }, [] { return QStringLiteral("maker.test"); });
}

void tst_KioskController::launchSite(const QString &address)
{
    QVERIFY(!m_kiosk->checkIfApp(address));
    m_kiosk->slotStopExecuteMouse();
    QVERIFY(m_kiosk->running());
}

QList<int> tst_KioskController::browserPids() const
{
    QList<int> pids;
    QFile file(m_stubs->binDir() + QStringLiteral("/chromium.pids"));
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.toInt() > 0)
                pids.append(line.toInt());
        }
    }
    return pids;
}

void tst_KioskController::checkIfApp_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("machine");

    const int arrow = Qt::ArrowCursor;
    const int blank = Qt::BlankCursor;
    QTest::newRow("command") << "ubuntu"
                             << "#EXECUTE#cmd --x" << false << true << arrow << true;
    QTest::newRow("the same command again") << "ubuntu"
                                            << "#EXECUTE#cmd --x" << true << true << arrow << false;
    QTest::newRow("command on raspberry3") << "raspberry3"
                                           << "#EXECUTE#cmd" << false << true << arrow << true;
    QTest::newRow("command on windows") << "windows"
                                        << "#EXECUTE#cmd.exe" << false << true << arrow << true;
    QTest::newRow("another # later") << "ubuntu"
                                     << "#EXECUTE#a#b" << false << false << blank << false;
    QTest::newRow("no #") << "ubuntu"
                          << "https://site.test/app" << false << false << blank << false;
    QTest::newRow("mandatory site") << "raspberry4"
                                    << "https://site.test/app#SITEWEBAPP#|" << false << false << blank
                                    << false;
    QTest::newRow("radio") << "ubuntu"
                           << "http://radio.test/#RADIO#" << false << false << blank << false;
    QTest::newRow("unknown platform") << "raspbian"
                                      << "#EXECUTE#cmd" << false << false << blank << false;
}

void tst_KioskController::checkIfApp()
{
    QFETCH(QString, platform);
    QFETCH(QString, setting);
    QFETCH(bool, twice);
    QFETCH(bool, answer);
    QFETCH(int, cursor);
    QFETCH(bool, machine);
    ShellSettings::setStepWait(3600000); // nothing is launched
    makeController(platform);
    // A cursor someone else set is changed, not stacked upon.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (twice) {
        // A launch is what makes it the last command.
        ShellSettings::setStepWait(0);
        m_kiosk->checkIfApp(setting);
        QTRY_VERIFY(LogCapture::contains(QStringLiteral("Lancement de la page à exécuter: cmd --x")));
        // Only a launch that has started is remembered as the last command.
        QTRY_COMPARE(m_kiosk->lastLaunched(), QStringLiteral("cmd --x"));
        ShellSettings::setStepWait(3600000);
    }
    QCOMPARE(m_kiosk->checkIfApp(setting), answer);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(int(QGuiApplication::overrideCursor()->shape()), cursor);
    QCOMPARE(m_kiosk->running(), machine);
    if (machine)
        QCOMPARE(m_kiosk->step(), 0);
    QGuiApplication::restoreOverrideCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_KioskController::commandWithoutDebuggingRunsUnwatched_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("launchedAgain");
    QTest::newRow("browser platform") << "raspberry4" << false;
    QTest::newRow("command-only platform") << "raspberry3" << true;
}

void tst_KioskController::commandWithoutDebuggingRunsUnwatched()
{
    QFETCH(QString, platform);
    QFETCH(bool, launchedAgain);
    makeController(platform);
    // It outlives the machine's next tick, which stops the machine after an unwatched launch.
    QVERIFY(m_kiosk->checkIfApp(QStringLiteral("#EXECUTE#echo hello; sleep 1")));
    QTRY_VERIFY(LogCapture::contains(QStringLiteral("Execute=hello")));
    QTRY_VERIFY(LogCapture::contains(QStringLiteral("Execute->Finished")));
    if (launchedAgain) {
        // An application that ends is started again where no browser rule applies.
        QVERIFY(LogCapture::contains(QStringLiteral("Redémarrer l'Apps")));
        QTRY_VERIFY(
            LogCapture::count(QStringLiteral("Lancement de la page à exécuter: echo hello; sleep 1")) >= 2);
    } else {
        QTRY_VERIFY(!m_kiosk->running());
        QCOMPARE(m_kiosk->step(), 0);
        QVERIFY(LogCapture::contains(QStringLiteral("Ne pas redémarrer l'Apps")));
        QCOMPARE(LogCapture::count(QStringLiteral("Lancement de la page à exécuter:")), 1);
    }
    QCOMPARE(m_debugger->connections, 0);
}

void tst_KioskController::ticketAddressOnConsecutivePollsAskedOnce()
{
    makeController(QStringLiteral("raspberry4"));
    QSignalSpy tickets(m_kiosk.get(), &KioskController::ticketRequested);
    const QString ticket = site + QStringLiteral("?ticket=") + ticketJson;
    m_debugger->script({ FakeDebugger::pages(site), FakeDebugger::pages(ticket) });
    launchSite(site);
    QTRY_VERIFY_WITH_TIMEOUT(m_debugger->requests >= 5, 30000);
    QCOMPARE(tickets.count(), 1);
    QCOMPARE(tickets.first(), QVariantList({ QStringLiteral("12"), QStringLiteral("5"), QString() }));
    QCOMPARE(m_kiosk->activeUrl(), ticket);
    QCOMPARE(m_debugger->connections, 1); // one connection, kept between polls
    QCOMPARE(m_debugger->received.first(), QByteArray("GET /json/list HTTP/1.1\r\nHost: localhost\r\n\r\n"));

    // Every browser was ended before the launch, and the address came last, after "--".
    QCOMPARE(m_stubs->calls(QStringLiteral("sudo")).first(),
        QStringList({ "killall", "-q", "chromium", "chromium-browser", "chrome" }));
    const QStringList browser = m_stubs->calls(QStringLiteral("chromium")).first();
    QCOMPARE(browser.mid(browser.size() - 3),
        QStringList({ QStringLiteral("--remote-debugging-port=%1").arg(m_debugger->port()), "--", site }));
}

void tst_KioskController::imageAddressAsksForItsPayload()
{
    makeController(QStringLiteral("raspberry4"));
    QSignalSpy images(m_kiosk.get(), &KioskController::imageRequested);
    m_debugger->script({ FakeDebugger::pages(site + QStringLiteral("?image=iVBOR%252Bw%253D&x=1")) });
    launchSite(site);
    QVERIFY(images.wait(30000));
    QCOMPARE(images.first().first().toString(), QStringLiteral("iVBOR%252Bw%253D&x=1"));
}

void tst_KioskController::exitPageEndsBrowserAndMachine_data()
{
    QTest::addColumn<QString>("platform");
    QTest::newRow("raspberry") << "raspberry4";
    // Its line runs the window loop beside the browser.
    QTest::newRow("desktop") << "ubuntu";
}

void tst_KioskController::exitPageEndsBrowserAndMachine()
{
    QFETCH(QString, platform);
    makeController(platform);
    QSignalSpy exits(m_kiosk.get(), &KioskController::signalExitTablette);
    QSignalSpy tickets(m_kiosk.get(), &KioskController::ticketRequested);
    // Both requests in one address: only the exit counts.
    m_debugger->script(
        { FakeDebugger::pages(QStringLiteral("https://maker.test/exitTablette.html?ticket=") + ticketJson) });
    launchSite(site);
    QVERIFY(exits.wait(30000));
    QVERIFY(!m_kiosk->running());
    QTRY_VERIFY(LogCapture::contains(QStringLiteral("Execute->Finished")));
    QCOMPARE(tickets.count(), 0);
    QCOMPARE(exits.count(), 1);
    // The browser itself has ended, not only what launched it.
    QCOMPARE(browserPids().size(), 1);
    QTRY_VERIFY(::kill(browserPids().first(), 0) != 0);
}

void tst_KioskController::requestsOnlyFromLaunchedSiteOrMaker_data()
{
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("asked");
    QTest::newRow("launched site") << false << "https://SITE.test/done?ticket=" + ticketJson << true;
    QTest::newRow("maker page") << false << "https://maker.test/t?ticket=" + ticketJson << true;
    QTest::newRow("other host") << false << "https://evil.test/t?ticket=" + ticketJson << false;
    QTest::newRow("host in the query only")
        << false << "https://evil.test/?u=https://site.test/&ticket=" + ticketJson << false;
    QTest::newRow("command line's page") << true << "https://evil.test/t?ticket=" + ticketJson << true;
}

void tst_KioskController::requestsOnlyFromLaunchedSiteOrMaker()
{
    QFETCH(bool, commandLine);
    QFETCH(QString, page);
    QFETCH(bool, asked);
    makeController(QStringLiteral("raspberry4"));
    QSignalSpy tickets(m_kiosk.get(), &KioskController::ticketRequested);
    m_debugger->script({ FakeDebugger::pages(page) });
    if (commandLine) {
        QVERIFY(m_kiosk->checkIfApp(
            QStringLiteral("#EXECUTE#chromium --remote-debugging-port=%1 https://site.test/")
                .arg(m_debugger->port())));
    } else {
        launchSite(site);
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_debugger->requests >= 3, 30000);
    QCOMPARE(tickets.count(), asked ? 1 : 0);
    // Asked for or not, the page is the one the controller now knows.
    QCOMPARE(m_kiosk->activeUrl(), page);
    QCOMPARE(LogCapture::contains(QStringLiteral("Requête ignorée, hôte non autorisé:")), !asked);
}

void tst_KioskController::mandatorySiteRelaunchedWhenNoBrowserLeft_data()
{
    QTest::addColumn<int>("pgrepExit");
    QTest::addColumn<bool>("relaunched");
    QTest::newRow("none left") << 1 << true;
    QTest::newRow("one still runs") << 0 << false;
}

void tst_KioskController::mandatorySiteRelaunchedWhenNoBrowserLeft()
{
    QFETCH(int, pgrepExit);
    QFETCH(bool, relaunched);
    m_stubs->add(QStringLiteral("pgrep"), {}, pgrepExit);
    makeController(QStringLiteral("raspberry4"));
    m_debugger->script({ FakeDebugger::pages(site) });
    launchSite(site + QStringLiteral("#SITEWEBAPP#"));
    QTRY_VERIFY_WITH_TIMEOUT(m_debugger->requests >= 1, 30000);
    QCOMPARE(browserPids().size(), 1);

    // The browser ends by itself.
    ::kill(browserPids().first(), SIGTERM);
    if (relaunched) {
        QTRY_VERIFY_WITH_TIMEOUT(
            LogCapture::contains(QStringLiteral("Site web obligatoire : relance de Chromium")), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("chromium")).size(), 2, 30000);
        QCOMPARE(m_stubs->calls(QStringLiteral("pgrep")),
            QList<QStringList>({ { "-x", "chrome" }, { "-x", "chromium" } }));
        QCOMPARE(m_stubs->calls(QStringLiteral("chromium")).last().last(), site);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(
            LogCapture::contains(QStringLiteral("Chromium tourne encore : pas de relance")), 30000);
        QCOMPARE(m_stubs->calls(QStringLiteral("pgrep")), QList<QStringList>({ { "-x", "chrome" } }));
        QCOMPARE(m_stubs->calls(QStringLiteral("chromium")).size(), 1);
    }
}

void tst_KioskController::badDebuggingAnswers_data()
{
    QTest::addColumn<FakeDebugger::Reply>("reply");
    QTest::addColumn<QString>("logged"); // empty: the answer reads whole
    QTest::addColumn<int>("answerWait");
    QTest::addColumn<int>("connections");

    using Reply = FakeDebugger::Reply;
    const QString nothing = QStringLiteral("Erreur: Aucun contenu prêt à être lu.");
    const QString noJson = QStringLiteral("Erreur: Impossible de trouver la partie JSON de la réponse.");
    const QString noPage = QStringLiteral("Aucune page trouvée dans la réponse JSON.");
    QTest::newRow("none") << Reply { Reply::Silent, {} } << nothing << 1500 << 1;
    QTest::newRow("no blank line") << Reply { Reply::Answer, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n[]" }
                                   << noJson << 1500 << 1;
    QTest::newRow("not an array") << Reply { Reply::Answer,
        FakeDebugger::http("{\"url\":\"https://x.test/\"}") }
                                  << noPage << 30000 << 1;
    QTest::newRow("empty array") << Reply { Reply::Answer, FakeDebugger::http("[]") } << noPage << 30000 << 1;
    QTest::newRow("invalid UTF-8") << Reply { Reply::Answer, FakeDebugger::http("[{\"url\":\"\xff\xfe\"}]") }
                                   << noPage << 30000 << 1;
    // Made again after the wait that precedes a connection.
    QTest::newRow("dropped connection") << Reply { Reply::Close, {} } << nothing << 30000 << 3;
    Reply split = FakeDebugger::pages(site + QStringLiteral("/split"));
    split.kind = Reply::Split;
    QTest::newRow("split headers and body") << split << QString() << 30000 << 1;
}

void tst_KioskController::badDebuggingAnswers()
{
    QFETCH(FakeDebugger::Reply, reply);
    QFETCH(QString, logged);
    QFETCH(int, answerWait);
    QFETCH(int, connections);
    ShellSettings::setAnswerWait(answerWait);
    makeController(QStringLiteral("raspberry4"));
    const QString good = site + QStringLiteral("/after");
    if (logged.isEmpty()) {
        m_debugger->script({ reply });
        launchSite(site);
        QTRY_COMPARE_WITH_TIMEOUT(m_kiosk->activeUrl(), site + QStringLiteral("/split"), 30000);
        QCOMPARE(m_debugger->connections, connections);
        return;
    }
    // Twice the bad answer, then a good one: the failure is said once and polling goes on.
    m_debugger->script({ reply, reply, FakeDebugger::pages(good) });
    launchSite(site);
    QTRY_COMPARE_WITH_TIMEOUT(m_kiosk->activeUrl(), good, 60000);
    QCOMPARE(LogCapture::count(logged), 1);
    QCOMPARE(m_debugger->connections, connections);
    QCOMPARE(LogCapture::count(QStringLiteral("Active chromium URL:")), 1);
}

void tst_KioskController::closedDebuggingPortLaunchesAgainAndSaysSoOnce()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    ShellSettings::setDebuggingPort(closed.serverPort());
    closed.close();
    makeController(QStringLiteral("raspberry4"));
    launchSite(site);
    QTRY_VERIFY_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("chromium")).size() >= 3, 60000);
    QCOMPARE(
        LogCapture::count(QStringLiteral("Erreur: Impossible de se connecter au débogueur à distance.")), 1);
}

void tst_KioskController::endOfWebApplicationEndsBrowsers()
{
    makeController(QStringLiteral("ubuntu"));
    QSignalSpy released(m_kiosk.get(), &KioskController::pointerWatchReleased);
    QSignalSpy watched(m_kiosk.get(), &KioskController::pointerWatchRequested);
    m_debugger->script({ FakeDebugger::pages(site) });
    launchSite(site);
    QTRY_VERIFY_WITH_TIMEOUT(m_debugger->requests >= 1, 30000);
    m_stubs->clearCalls(QStringLiteral("sudo"));

    m_kiosk->slotFinWebApp();
    QVERIFY(!m_kiosk->running());
    QCOMPARE(m_kiosk->step(), 0);
    QCOMPARE(released.count(), 1);
    QTRY_COMPARE(m_stubs->calls(QStringLiteral("sudo")).size(), 1);
    QTRY_VERIFY(LogCapture::contains(QStringLiteral("Ne pas redémarrer l'Apps")));

    // The touch view closes: the pointer is watched again and nothing is launched.
    m_kiosk->slotStartExecuteMouse();
    QCOMPARE(watched.count(), 1);
    QVERIFY(!m_kiosk->running());
}

QTEST_MAIN(tst_KioskController)
#include "tst_KioskController.moc"
