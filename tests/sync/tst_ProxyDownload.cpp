#include "SyncFixture.h"

#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "PacLookup.h"
#include "PathResolver.h"
#include "ProxyResolver.h"
#include "RegistryReader.h"
#include "ScratchFolder.h"

#include <QtTest>

using namespace SyncFixture;

// The proxy file of a Windows box: the PAC address from the (fake) registry, its download from a
// fake server, the rewrite stored as DATA/proxy-vmt.pac and what the proxy resolution then
// answers; the old file gone without an address; nothing done elsewhere.
class tst_ProxyDownload : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void otherPlatformsTouchNothing();
    void noAddressRemovesTheOldFile_data();
    void noAddressRemovesTheOldFile();
    void downloadedAndDeclared_data();
    void downloadedAndDeclared();
    void registryPaths();

private:
    int runProxy(LUSYNC &engine, int *calls)
    {
        QElapsedTimer clock;
        clock.start();
        *calls = 0;
        while (clock.elapsed() < 20000) {
            ++*calls;
            if (engine.verificationProxy() == 1)
                return 1;
            QTest::qWait(5);
        }
        return 0;
    }

    // Through the data root as the engine resolves it (the Windows one lies in the current folder).
    static bool write(const QString &name, const QByteArray &bytes)
    {
        const QString path = resolvePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray read(const QString &name)
    {
        QFile file(resolvePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool exists(const QString &name) { return QFileInfo::exists(resolvePath(name)); }

    std::unique_ptr<ScratchFolder> m_scratch;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_server;
    std::unique_ptr<LogCapture> m_log;
};

namespace {
const QString kKey
    = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
const QString kStored = QStringLiteral("DATA/proxy-vmt.pac");
} // namespace

void tst_ProxyDownload::init()
{
    quietTimers();
    m_scratch = std::make_unique<ScratchFolder>();
    m_server = std::make_unique<FakeMakerServer>();
    QVERIFY(m_server->listen());
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.sync") });
    RegistryReader::setFake(QList<RegistryReader::Entry>());
}

void tst_ProxyDownload::cleanup()
{
    RegistryReader::setFake(std::nullopt);
    PacLookup::reset();
    m_log.reset();
    m_server.reset();
    m_root.reset();
    m_scratch.reset();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

void tst_ProxyDownload::otherPlatformsTouchNothing()
{
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("raspbian"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    RegistryReader::setFake(
        QList<RegistryReader::Entry> { { kKey, "AutoConfigURL", m_server->baseUrl() + "p.pac" } });
    QVERIFY(write(kStored, "function FindProxyForURL(u, h) { return \"DIRECT\"; }"));
    LUSYNC engine;
    QCOMPARE(engine.verificationProxy(), 0);
    QCOMPARE(engine.verificationProxy(), 1);
    QVERIFY(exists(kStored));
    QCOMPARE(m_server->requestCount(), 0);
    // The next start-up pass runs it from its start.
    QCOMPARE(engine.verificationProxy(), 0);
}

void tst_ProxyDownload::noAddressRemovesTheOldFile_data()
{
    QTest::addColumn<QString>("address"); // empty: no value in the registry
    QTest::addColumn<bool>("requested");
    QTest::newRow("no registry value") << "" << false;
    QTest::newRow("download fails") << "missing.pac" << true;
}

void tst_ProxyDownload::noAddressRemovesTheOldFile()
{
    QFETCH(QString, address);
    QFETCH(bool, requested);
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("windows"));
    setPlatform(QStringLiteral("windows"), QStringLiteral("windows"));
    if (!address.isEmpty())
        RegistryReader::setFake(
            QList<RegistryReader::Entry> { { kKey, "AutoConfigURL", m_server->baseUrl() + address } });
    QVERIFY(write(kStored, "function FindProxyForURL(u, h) { return \"PROXY old:1\"; }"));
    LUSYNC engine;
    int calls = 0;
    QCOMPARE(runProxy(engine, &calls), 1);
    QVERIFY(!exists(kStored));
    QCOMPARE(m_server->requestCount() > 0, requested);
    if (!requested)
        QCOMPARE(calls, 3);
}

void tst_ProxyDownload::downloadedAndDeclared_data()
{
    QTest::addColumn<QByteArray>("pac");
    QTest::addColumn<QByteArray>("stored");
    const QByteArray head = "function FindProxyForURL(url, host) {\n";
    const QByteArray declared = head
        + "  var proxy = \"DIRECT\";\n  if (host == \"intranet.example\") proxy = \"PROXY 10.1.2.3:8080\";\n "
          " return proxy;\n}\n";
    QTest::newRow("declared: kept") << declared << declared;
    QTest::newRow("both forms: declared") << head
            + "  proxy = \"DIRECT\";\n  if (host == \"intranet.example\") proxy=\"PROXY 10.1.2.3:8080\";\n  "
              "return proxy;\n}\n"
                                          << head
            + "  var proxy = \"DIRECT\";\n  if (host == \"intranet.example\") var proxy=\"PROXY "
              "10.1.2.3:8080\";\n  return proxy;\n}\n";
}

void tst_ProxyDownload::downloadedAndDeclared()
{
    QFETCH(QByteArray, pac);
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("windows"));
    setPlatform(QStringLiteral("windows"), QStringLiteral("windows"));
    m_server->setFile("/config/proxy.pac", pac);
    RegistryReader::setFake(QList<RegistryReader::Entry> {
        { kKey, "ProxyEnable", "0" }, { kKey, "AutoConfigURL", m_server->baseUrl() + "config/proxy.pac" } });
    LUSYNC engine;
    int calls = 0;
    QCOMPARE(runProxy(engine, &calls), 1);
    QCOMPARE(m_server->requestsTo("/config/proxy.pac").size(), 1);
    QTEST(read(kStored), "stored");
    // The download itself stays beside it.
    QCOMPARE(read(QStringLiteral("DATA/proxy.pac")), pac);
    QCOMPARE(proxyForUrl(QStringLiteral("http://intranet.example/page")), QStringLiteral("10.1.2.3:8080"));
    QCOMPARE(proxyForUrl(QStringLiteral("http://elsewhere.example/")), QString());
}

void tst_ProxyDownload::registryPaths()
{
    const QString root = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Editeur");
    RegistryReader::setFake(
        QList<RegistryReader::Entry> { { root, "Version", "2" }, { root + "\\Ecrans\\1", "Largeur", "1920" },
            { "HKEY_LOCAL_MACHINE\\SOFTWARE\\Autre", "X", "1" }, { root + "\\Ecrans", "Nombre", "1" } });
    QCOMPARE(
        RegistryReader::valuePaths(root), (QStringList { "Version", "Ecrans/1/Largeur", "Ecrans/Nombre" }));
    QCOMPARE(RegistryReader::value(root + "\\Ecrans\\1", QStringLiteral("Largeur")), QStringLiteral("1920"));
    QCOMPARE(RegistryReader::value(root, QStringLiteral("Absent")), QString());
    RegistryReader::setFake(std::nullopt);
    // No registry here.
    QCOMPARE(RegistryReader::value(kKey, QStringLiteral("AutoConfigURL")), QString());
}

QTEST_GUILESS_MAIN(tst_ProxyDownload)
#include "tst_ProxyDownload.moc"
