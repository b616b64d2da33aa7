#include "BuildSettings.h"
#include "PacLookup.h"
#include "ProxyResolver.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QThread>
#include <QtTest>

namespace {
QByteArray pacFixture(const char *name)
{
    QFile file(QStringLiteral(LUBOX_TEST_SOURCE_DIR "/data/pac/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}
} // namespace

class tst_ProxyResolver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pacAnswerListGivesFirstProxy_data();
    void pacAnswerListGivesFirstProxy();
    void systemAnswerBecomesHostAndPort_data();
    void systemAnswerBecomesHostAndPort();
    void pacFileAnswersForHostWithEmptyUrl();
    void pacFileAnswerListKeepsFirstProxyOrNone_data();
    void pacFileAnswerListKeepsFirstProxyOrNone();
    void failingPacFileGivesNoProxy_data();
    void failingPacFileGivesNoProxy();
    void pacAnswersAreKeptPerHostUntilFileChanges();
    void pacFileAnswersOnAnotherThread();
    void scriptStateNeverOutlivesOneLookup();
    void hostileScriptIsStoppedAndNotRunAgainUntilFileChanges_data();
    void hostileScriptIsStoppedAndNotRunAgainUntilFileChanges();
    void proxyForUrlAsksPacWithDecodedHost();
    void customerFallbackWithoutPacFile_data();
    void customerFallbackWithoutPacFile();
    void pacFileWinsOverCustomerFallback();

private:
    std::unique_ptr<TempDataRoot> m_root;
};

void tst_ProxyResolver::init()
{
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->isValid());
    PacLookup::reset();
    PacLookup::setHelperPath(QStringLiteral(LUBOX_PAC_HELPER));
}

void tst_ProxyResolver::cleanup()
{
    m_root.reset();
    classVersion::setNomCompteAssociation(QString());
    classVersion::setSystem(QString());
}

void tst_ProxyResolver::pacAnswerListGivesFirstProxy_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one proxy") << "PROXY a.example:3128"
                               << "a.example:3128";
    QTest::newRow("proxy then direct") << "PROXY a:1; DIRECT"
                                       << "a:1";
    QTest::newRow("two proxies") << "PROXY a:1;PROXY b:2"
                                 << "a:1";
    QTest::newRow("direct") << "DIRECT"
                            << "";
    QTest::newRow("direct first") << "DIRECT; PROXY a:1"
                                  << "";
    QTest::newRow("other kind skipped") << "SOCKS s:1; PROXY a:1"
                                        << "a:1";
    QTest::newRow("spaces around") << "  PROXY   a:1  ; DIRECT"
                                   << "a:1";
    QTest::newRow("lower-case keyword") << "proxy a:1"
                                        << "a:1";
    QTest::newRow("bare host:port") << "a:1"
                                    << "";
    QTest::newRow("keyword without host") << "PROXY ; PROXY b:2"
                                          << "b:2";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ProxyResolver::pacAnswerListGivesFirstProxy()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QCOMPARE(proxyFromPacAnswer(answer), expected);
}

void tst_ProxyResolver::systemAnswerBecomesHostAndPort_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("scheme and final slash") << "http://proxy.lan:8080/"
                                            << "proxy.lan:8080";
    QTest::newRow("secure scheme any case") << "HTTPS://proxy.lan:8080"
                                            << "proxy.lan:8080";
    QTest::newRow("plain") << "proxy.lan:8080"
                           << "proxy.lan:8080";
    QTest::newRow("only one final slash") << "proxy.lan:8080//"
                                          << "proxy.lan:8080/";
    QTest::newRow("per-scheme http first") << "http=p1:80;https=p2:443"
                                           << "p1:80";
    QTest::newRow("per-scheme http later") << "ftp=p3:21;https=p2:443;http=p1:80"
                                           << "p1:80";
    QTest::newRow("per-scheme upper case") << "HTTP=p1:80;https=p2:443"
                                           << "p1:80";
    QTest::newRow("per-scheme spaced") << "https=p2:443; http=p1:80"
                                       << "p1:80";
    QTest::newRow("per-scheme entry with scheme") << "http=http://p1:80/"
                                                  << "p1:80";
    QTest::newRow("per-scheme without http") << "https=p2:443;ftp=p3:21"
                                             << "https=p2:443;ftp=p3:21";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ProxyResolver::systemAnswerBecomesHostAndPort()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QCOMPARE(cleanSystemProxyAnswer(answer), expected);
}

void tst_ProxyResolver::pacFileAnswersForHostWithEmptyUrl()
{
    QVERIFY(m_root->write(QStringLiteral("DATA/proxy-vmt.pac"),
        "function FindProxyForURL(url, host) {\n"
        "  if (shExpMatch(url, 'http://*')) return 'PROXY by-url:1';\n"
        "  if (url !== '') return 'PROXY wrong-url:1';\n"
        "  if (dnsDomainIs(host, '.intra.example')) return 'PROXY inner:3128';\n"
        "  return 'PROXY outer:8080';\n"
        "}\n"));
    QCOMPARE(pacProxy(QStringLiteral("www.intra.example")), QStringLiteral("inner:3128"));
    QCOMPARE(pacProxy(QStringLiteral("www.example.net")), QStringLiteral("outer:8080"));
}

void tst_ProxyResolver::pacFileAnswerListKeepsFirstProxyOrNone_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("proxy then direct") << QByteArray("PROXY a:1; DIRECT") << "a:1";
    QTest::newRow("direct") << QByteArray("DIRECT") << "";
    QTest::newRow("direct then proxy") << QByteArray("DIRECT; PROXY a:1") << "";
}

void tst_ProxyResolver::pacFileAnswerListKeepsFirstProxyOrNone()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    QVERIFY(m_root->write(QStringLiteral("DATA/proxy-vmt.pac"),
        "function FindProxyForURL(url, host) { return '" + answer + "'; }\n"));
    QTest::ignoreMessage(QtInfoMsg, ("PROXY-->" + answer).constData());
    QCOMPARE(pacProxy(QStringLiteral("www.example.net")), expected);
}

void tst_ProxyResolver::failingPacFileGivesNoProxy_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("syntax error") << QByteArray("function FindProxyForURL(url, host) {");
    QTest::newRow("unknown helper") << QByteArray(
        "function FindProxyForURL(u, h) { return timeRange(8, 18) ? "
        "'PROXY a:1' : 'PROXY b:2'; }");
    QTest::newRow("endless loop") << QByteArray("function FindProxyForURL(u, h) { for (;;) {} }");
}

void tst_ProxyResolver::failingPacFileGivesNoProxy()
{
    QFETCH(QByteArray, script);
    QVERIFY(m_root->write(QStringLiteral("DATA/proxy-vmt.pac"), script));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^qERROR: ")));
    QCOMPARE(pacProxy(QStringLiteral("www.example.net")), QString());
}

void tst_ProxyResolver::pacAnswersAreKeptPerHostUntilFileChanges()
{
    StubKit stubs;
    // Counts the helper's runs, then runs it.
    stubs.addScript(QStringLiteral("pac-counted"), "exec \"" LUBOX_PAC_HELPER "\" \"$@\"");
    PacLookup::setHelperPath(stubs.binDir() + QStringLiteral("/pac-counted"));
    QVERIFY(m_root->write(QStringLiteral("DATA/proxy-vmt.pac"),
        "var calls = 0;\n"
        "function FindProxyForURL(url, host) { calls++; return 'PROXY ' + host + calls + ':1'; }\n"));
    QCOMPARE(pacProxy(QStringLiteral("a")), QStringLiteral("a1:1"));
    QCOMPARE(pacProxy(QStringLiteral("a")), QStringLiteral("a1:1"));
    QCOMPARE(pacProxy(QStringLiteral("b")), QStringLiteral("b1:1"));
    QCOMPARE(stubs.calls(QStringLiteral("pac-counted")).size(), 2);

    QVERIFY(m_root->write(QStringLiteral("DATA/proxy-vmt.pac"),
        "function FindProxyForURL(url, host) { return 'PROXY changed-' + host + ':1'; }\n"));
    QCOMPARE(pacProxy(QStringLiteral("a")), QStringLiteral("changed-a:1"));
    QCOMPARE(stubs.calls(QStringLiteral("pac-counted")).size(), 3);
}

void tst_ProxyResolver::pacFileAnswersOnAnotherThread()
{
    QVERIFY(m_root->write(QStringLiteral("DATA/proxy-vmt.pac"),
        "var calls = 0;\n"
        "function FindProxyForURL(url, host) { calls++; return 'PROXY ' + host + calls + ':1'; }\n"));
    QCOMPARE(pacProxy(QStringLiteral("main")), QStringLiteral("main1:1"));
    QString workerAnswer;
    QString keptAnswer;
    std::unique_ptr<QThread> worker(QThread::create([&workerAnswer, &keptAnswer] {
        workerAnswer = pacProxy(QStringLiteral("worker"));
        keptAnswer = pacProxy(QStringLiteral("main"));
    }));
    worker->start();
    QVERIFY(worker->wait(30000));
    QCOMPARE(workerAnswer, QStringLiteral("worker1:1"));
    // The answer found on the main thread serves the worker too.
    QCOMPARE(keptAnswer, QStringLiteral("main1:1"));
}

void tst_ProxyResolver::scriptStateNeverOutlivesOneLookup()
{
    // The script adds a megabyte to a global on every call: each lookup starts from the file.
    QVERIFY(m_root->write(QStringLiteral("DATA/proxy-vmt.pac"), pacFixture("stateful.pac")));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(pacProxy(QStringLiteral("host%1.example").arg(i)), QStringLiteral("kept1:3128"));
}

void tst_ProxyResolver::hostileScriptIsStoppedAndNotRunAgainUntilFileChanges_data()
{
    // Killed at the deadline, stopped by a limit or interrupted by the engine: on a loaded
    // machine the script's own steps take longer and another of these may come first.
    const QString kStopped
        = QStringLiteral("^qERROR: (fichier PAC (arrêté|interrompu)|FindProxyForURL interrompue)");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("expectedLog");
    // Native string work that no script interrupt reaches, until memory runs out.
    QTest::newRow("doubling string") << pacFixture("doubling.pac") << kStopped;
    // One native call (a sort of three million numbers as texts) that runs for many seconds.
    QTest::newRow("native sort") << QByteArray(
        "function FindProxyForURL(u, h) { var a = [];\n"
        "  for (var i = 0; i < 3000000; i++) a.push((i * 7919) % 1000003);\n"
        "  a.sort(); return 'PROXY sorted:1'; }")
                                 << kStopped;
    // Script time past the limit, at load and at the call.
    QTest::newRow("endless load") << QByteArray(
        "for (;;) {}\nfunction FindProxyForURL(u, h) { return 'PROXY a:1'; }")
                                  << kStopped;
    QTest::newRow("endless call") << QByteArray("function FindProxyForURL(u, h) { for (;;) {} }") << kStopped;
}

void tst_ProxyResolver::hostileScriptIsStoppedAndNotRunAgainUntilFileChanges()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, expectedLog);
    StubKit stubs;
    stubs.addScript(QStringLiteral("pac-counted"), "exec \"" LUBOX_PAC_HELPER "\" \"$@\"");
    PacLookup::setHelperPath(stubs.binDir() + QStringLiteral("/pac-counted"));
    // Short limits keep the test quick; the kill and the limits work the same at any value.
    PacLookup::setTimeLimitMs(500);
    QVERIFY(m_root->write(QStringLiteral("DATA/proxy-vmt.pac"), script));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(expectedLog));
    QCOMPARE(pacProxy(QStringLiteral("a.example")), QString());
    // Neither the same host nor another one runs the script again.
    QCOMPARE(pacProxy(QStringLiteral("a.example")), QString());
    QCOMPARE(pacProxy(QStringLiteral("b.example")), QString());
    QCOMPARE(stubs.calls(QStringLiteral("pac-counted")).size(), 1);

    QVERIFY(m_root->write(
        QStringLiteral("DATA/proxy-vmt.pac"), "function FindProxyForURL(u, h) { return 'PROXY mended:1'; }"));
    QCOMPARE(pacProxy(QStringLiteral("a.example")), QStringLiteral("mended:1"));
    QCOMPARE(stubs.calls(QStringLiteral("pac-counted")).size(), 2);
}

void tst_ProxyResolver::proxyForUrlAsksPacWithDecodedHost()
{
    QVERIFY(m_root->write(QStringLiteral("DATA/proxy-vmt.pac"),
        "function FindProxyForURL(url, host) { return 'PROXY ' + host + ':' + (url === '' ? 1 : 2); }\n"));
    QCOMPARE(proxyForUrl(QStringLiteral("http://WWW.Example.NET:8080/a%20b?x=1")),
        QStringLiteral("www.example.net:1"));
}

void tst_ProxyResolver::customerFallbackWithoutPacFile_data()
{
    const QString intranetProxy = QString::fromUtf8(BuildSettings::velmontIntranetProxy);
    const QString outerProxy = QString::fromUtf8(BuildSettings::velmontOuterProxy);
    const QString insideHost
        = QStringLiteral("srv.") + QString::fromUtf8(BuildSettings::velmontIntranetDomain);
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expected");
    QTest::newRow("intranet host") << "92130_VELMONT"
                                   << "raspberry4" << insideHost << intranetProxy;
    QTest::newRow("outside host") << "92130_VELMONT"
                                  << "raspberry4"
                                  << "www.example.net" << outerProxy;
    QTest::newRow("raspberry5") << "92130_VELMONT"
                                << "raspberry5" << insideHost << "";
    QTest::newRow("windows") << "92130_VELMONT"
                             << "windows"
                             << "www.example.net"
                             << "";
    QTest::newRow("other account") << "75001_OTHER"
                                   << "raspberry4" << insideHost << "";
}

void tst_ProxyResolver::customerFallbackWithoutPacFile()
{
    QFETCH(QString, account);
    QFETCH(QString, platform);
    QFETCH(QString, host);
    QFETCH(QString, expected);
    classVersion::setNomCompteAssociation(account);
    classVersion::setSystem(platform);
    if (expected.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, "Pas de fichier .PAC à regarder");
    QCOMPARE(pacProxy(host), expected);
}

void tst_ProxyResolver::pacFileWinsOverCustomerFallback()
{
    classVersion::setNomCompteAssociation(QStringLiteral("92130_VELMONT"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    QVERIFY(m_root->write(
        QStringLiteral("DATA/proxy-vmt.pac"), "function FindProxyForURL(u, h) { return 'DIRECT'; }"));
    QCOMPARE(pacProxy(QStringLiteral("www.example.net")), QString());
}

QTEST_GUILESS_MAIN(tst_ProxyResolver)
#include "tst_ProxyResolver.moc"
