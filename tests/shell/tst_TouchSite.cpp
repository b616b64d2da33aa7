/*
 * Creates the QML pages through ScreenFixture, calls their functions by name and reads the outcome
 * from properties, signals and log lines. Each test starts with a new site page whose own host is
 * site.test and whose only maker host is maker.test; other hosts are treated as foreign. Most
 * effects happen inside the call and are checked at once, and only the colour clearing and the
 * inactivity timeout need the event loop. After each test cleanup() also fails it if the QML files
 * logged a warning.
 */
#include "ScreenFixture.h"
#include "ScreenTestMain.h"

#include <QSignalSpy>

// The touch web site's commands, host rule and timeouts, and the browser's PDF viewer address.
class tst_TouchSite : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void commands_data();
    void commands();
    void sameCommandTwiceNotifiesOnce();
    void colourIsClearedLater();
    void loadingAddressesOnlyFromAllowedHosts();
    void exitPageCloses();
    void timeouts_data();
    void timeouts();
    void pdfLinkOpensTheViewer();
    void loggedAddressesAreEscaped();

private:
    std::unique_ptr<ScreenFixture> m_fixture;
    // Created through the fixture, so it has to be destroyed before it.
    std::unique_ptr<QObject> m_site;
};

namespace {
const QString site = QStringLiteral("http://site.test/accueil");
const QString exitPage = QStringLiteral("http://maker.test/lubox/exitTablette.html");
}

void tst_TouchSite::init()
{
    m_fixture = std::make_unique<ScreenFixture>();
    // The show delay is set so high that it does not run out during a test.
    m_site = m_fixture->create(QStringLiteral("WebSiteWebView.qml"),
        { { QStringLiteral("webSiteTactileUrl"), site }, { QStringLiteral("exitPageUrl"), exitPage },
            { QStringLiteral("makerHosts"), QStringList { QStringLiteral("maker.test") } },
            { QStringLiteral("showDelay"), 3600000 } });
    QVERIFY(m_site);
}

void tst_TouchSite::cleanup()
{
    // The warnings are collected before the objects are destroyed, so messages from the teardown
    // do not count. The check itself comes last because a failing QVERIFY2 returns and would skip
    // the two resets.
    const QStringList warnings = LogCapture::warnings(QStringLiteral("qrc:/qml6/"));
    m_site.reset();
    m_fixture.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void tst_TouchSite::commands_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("navigator");
    // The whole address becomes the command, not just the ticket's value.
    QTest::newRow("ticket") << "http://site.test/p?ticket=12"
                            << "http://site.test/p?ticket=12"
                            << "";
    QTest::newRow("picture from a maker host") << "https://maker.test/x?image=a.png"
                                               << "https://maker.test/x?image=a.png"
                                               << "";
    // The address holds both a ticket and a navigator parameter. The ticket is matched first, so
    // urlNavigator stays empty.
    QTest::newRow("first match wins") << "http://site.test/p?ticket=1&x=?navigator=http%3A%2F%2Fa.test"
                                      << "http://site.test/p?ticket=1&x=?navigator=http%3A%2F%2Fa.test"
                                      << "";
    // A ticket counts only from the site's own host or a maker host. Otherwise the address is
    // dropped and both properties stay empty.
    QTest::newRow("foreign host's ticket is dropped") << "http://evil.test/p?ticket=9"
                                                      << ""
                                                      << "";
    // The value ends at the '&' and is then decoded twice: %253A becomes %3A and then ':'. The
    // host rule does not apply here, as the page is a foreign one.
    QTest::newRow("navigator, decoded twice, from any page")
        << "http://evil.test/p?navigator=https%253A%252F%252Fdoc.test%252Fa%253Fb%253D1&x=1"
        << ""
        << "https://doc.test/a?b=1";
    // The name merely ends in "navigator" and must not be taken for the navigator parameter.
    QTest::newRow("exit navigator is only logged") << "http://site.test/p?exit_navigator=1"
                                                   << ""
                                                   << "";
}

void tst_TouchSite::commands()
{
    QFETCH(QString, address);
    QFETCH(QString, command);
    QFETCH(QString, navigator);
    QVariant ignored;
    // Untyped QML functions take and return QVariant, so the arguments and the result must be
    // passed as QVariant for the call to be found.
    QMetaObject::invokeMethod(
        m_site.get(), "commandCheck", Q_RETURN_ARG(QVariant, ignored), Q_ARG(QVariant, address));
    QCOMPARE(m_site->property("urlCmd").toString(), command);
    QCOMPARE(m_site->property("urlNavigator").toString(), navigator);
}

void tst_TouchSite::sameCommandTwiceNotifiesOnce()
{
    // The signal is declared in QML and has no C++ member to point to, hence the string form. A
    // property's change signal is sent only when the value differs, so the second identical
    // command is silent.
    QSignalSpy changed(m_site.get(), SIGNAL(urlCmdChanged()));
    QVariant ignored;
    for (int i = 0; i < 2; ++i)
        QMetaObject::invokeMethod(m_site.get(), "commandCheck", Q_RETURN_ARG(QVariant, ignored),
            Q_ARG(QVariant, QStringLiteral("http://site.test/p?ticket=12")));
    QCOMPARE(changed.size(), 1);
}

void tst_TouchSite::colourIsClearedLater()
{
    // Shortens the delay so that the clearing falls within QTRY_COMPARE's default wait.
    m_site->setProperty("colorClearDelay", 100);
    QVariant ignored;
    QMetaObject::invokeMethod(m_site.get(), "commandCheck", Q_RETURN_ARG(QVariant, ignored),
        Q_ARG(QVariant, QStringLiteral("http://site.test/p?color=red")));
    // Read before the event loop runs again, so the command is still there. The next check lets
    // the loop run until it has been cleared.
    QCOMPARE(m_site->property("urlCmd").toString(), QStringLiteral("http://site.test/p?color=red"));
    QTRY_COMPARE(m_site->property("urlCmd").toString(), QString());
}

void tst_TouchSite::loadingAddressesOnlyFromAllowedHosts()
{
    QSignalSpy loading(m_site.get(), SIGNAL(loadingAddress(QString)));
    QVariant ignored;
    // One address of the site, one foreign and one of the maker. The foreign one is refused
    // although its query has a ticket. The last shows that hosts are compared without regard to
    // case.
    for (const QString &address : { QStringLiteral("http://site.test/a"),
             QStringLiteral("http://evil.test/?ticket=1"), QStringLiteral("https://MAKER.test/b") })
        QMetaObject::invokeMethod(m_site.get(), "loadingChanged", Q_RETURN_ARG(QVariant, ignored),
            Q_ARG(QVariant, 2), Q_ARG(QVariant, address), Q_ARG(QVariant, QString()));
    QCOMPARE(loading.size(), 2);
    // The second signal is the maker's address, so the foreign one was skipped. It is passed on
    // with its capitals unchanged.
    QCOMPARE(loading.at(1).at(0).toString(), QStringLiteral("https://MAKER.test/b"));
}

void tst_TouchSite::exitPageCloses()
{
    QSignalSpy exit(m_site.get(), SIGNAL(qmlSignalExit()));
    QVariant ignored;
    QMetaObject::invokeMethod(m_site.get(), "loadingChanged", Q_RETURN_ARG(QVariant, ignored),
        Q_ARG(QVariant, 2), Q_ARG(QVariant, exitPage), Q_ARG(QVariant, QString()));
    QCOMPARE(exit.size(), 1);
    // Loading the exit page must also hide the site, besides sending the signal.
    QVERIFY(!m_site->property("shown").toBool());
}

void tst_TouchSite::timeouts_data()
{
    QTest::addColumn<QString>("timeout");
    QTest::addColumn<bool>("closes");
    // "OFF" and an empty setting both mean that the site stays open without limit.
    QTest::newRow("OFF") << "OFF" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("300 ms") << "300" << true;
}

void tst_TouchSite::timeouts()
{
    QFETCH(QString, timeout);
    QFETCH(bool, closes);
    QSignalSpy exit(m_site.get(), SIGNAL(qmlSignalExit()));
    // Input before the site opens keeps nothing open.
    m_site->setProperty("webSiteTimeout", timeout);
    // A change of mouseX counts as input. Before init() it must not start the inactivity timer, or
    // a site that is not open could ask to be closed.
    m_site->setProperty("mouseX", 10);
    QVERIFY(!m_site->property("inactivityTimer").value<QObject *>()->property("running").toBool());

    QVariant ignored;
    QMetaObject::invokeMethod(m_site.get(), "init", Q_RETURN_ARG(QVariant, ignored));
    // Half of the 300 ms timeout, so that the input below arrives while the timer is still
    // running.
    QTest::qWait(150);
    m_site->setProperty("mouseY", 20); // input keeps it open
    // Rows without a timeout wait 700 ms, more than twice the 300 ms of the closing row, so that
    // an unwanted exit has time to show.
    if (closes)
        QTRY_COMPARE_WITH_TIMEOUT(exit.size(), 1, 5000);
    else
        QTest::qWait(700);
    // Repeated for the closing row as well: the site must have sent exactly one exit.
    QCOMPARE(exit.size(), closes ? 1 : 0);
}

void tst_TouchSite::pdfLinkOpensTheViewer()
{
    // The viewer's host is a loopback address, so the expected address is built without an outside
    // viewer service.
    auto browser = m_fixture->create(QStringLiteral("WebBrowser.qml"),
        { { QStringLiteral("viewerHost"), QStringLiteral("http://127.0.0.1:9") } });
    QVERIFY(browser);
    QVariant ignored;
    QMetaObject::invokeMethod(browser.get(), "pdfResult", Q_RETURN_ARG(QVariant, ignored),
        Q_ARG(QVariant, QStringLiteral("http://site.test/docs/menu du jour.pdf")));
    // The link is encoded as one query value: ':' becomes %3A, '/' becomes %2F and the spaces
    // become %20, so nothing in it can be read as part of the viewer's own address.
    QCOMPARE(browser->property("urlPdf").toString(),
        QStringLiteral("http://127.0.0.1:9/"
                       "gview?embedded=true&url=http%3A%2F%2Fsite.test%2Fdocs%2Fmenu%20du%20jour.pdf"));
    QCOMPARE(browser->property("statusText").toString(), QStringLiteral("Loading PDF in progress..."));
    QVERIFY(!browser->property("isCheckingPdf").toBool());
    // No link: nothing opens.
    browser->setProperty("urlPdf", QString());
    // An empty QVariant reaches the QML function as undefined, its case of no link found. urlPdf
    // was emptied just before, so a viewer opened by mistake would show.
    QMetaObject::invokeMethod(
        browser.get(), "pdfResult", Q_RETURN_ARG(QVariant, ignored), Q_ARG(QVariant, QVariant()));
    QCOMPARE(browser->property("urlPdf").toString(), QString());
}

// A page's address reaches the log as one line that none of the handler's phrases can trip.
void tst_TouchSite::loggedAddressesAreEscaped()
{
    // The address contains a real line break, while the expected text has the characters \r\n in
    // its place and an underscore after "QXcbConnection:".
    const QString address = QStringLiteral("http://site.test/a?q=x\r\nWarning: QXcbConnection: XCB error");
    const QString logged = QStringLiteral("http://site.test/a?q=x\\r\\nWarning: QXcbConnection:_XCB error");
    QVariant ignored;
    QMetaObject::invokeMethod(m_site.get(), "loadingChanged", Q_RETURN_ARG(QVariant, ignored),
        Q_ARG(QVariant, 2), Q_ARG(QVariant, address), Q_ARG(QVariant, QString()));
    QVERIFY(LogCapture::contains(QStringLiteral("URL: ") + logged));

    auto browser = m_fixture->create(QStringLiteral("WebBrowser.qml"),
        { { QStringLiteral("viewerHost"), QStringLiteral("http://127.0.0.1:9") } });
    QVERIFY(browser);
    QMetaObject::invokeMethod(
        browser.get(), "pdfResult", Q_RETURN_ARG(QVariant, ignored), Q_ARG(QVariant, address));
    QVERIFY(LogCapture::contains(QStringLiteral("PDF link detected: ") + logged));
    // The unescaped phrase must be in no captured line, after both the site page and the browser
    // have logged the address.
    const QString phrase = QStringLiteral("QXcbConnection: XCB error");
    QVERIFY2(LogCapture::lineContaining(phrase).isEmpty(), qPrintable(LogCapture::lineContaining(phrase)));
}

LUBOX_SCREEN_TEST_MAIN(tst_TouchSite)
#include "tst_TouchSite.moc"
