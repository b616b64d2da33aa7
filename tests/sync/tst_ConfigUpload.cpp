#include "SyncFixture.h"

#include "FakeMakerServer.h"
#include "SyncRules.h"
#include "TagFileStore.h"
#include "TransferRules.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace SyncFixture;

// The configuration upload of each start, against the fake server.
class tst_ConfigUpload : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void changedFilesAreSentInOrder();
    void unchangedFilesSendNothing();
    void failedUploadIsRetriedNextStart();
    void noSerialSendsNothing();

private:
    void writeConfiguration(const QByteArray &serial = "00042");
    QStringList expectedNames() const;
    bool waitForMachine(LUSYNC &engine);

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<QTemporaryDir> m_etc;
    std::unique_ptr<FakeMakerServer> m_server;
};

void tst_ConfigUpload::init()
{
    quietTimers();
    SyncSettings::setPeriod(SyncSettings::ConfigUploadTick, 5);
    m_root = std::make_unique<TempDataRoot>();
    m_etc = std::make_unique<QTemporaryDir>();
    SyncSettings::setWpaSupplicantPath(
        m_etc->path() + QStringLiteral("/etc/wpa_supplicant/wpa_supplicant.conf"));
    SyncSettings::setDhcpcdPath(m_etc->path() + QStringLiteral("/etc/dhcpcd.conf"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    m_server = std::make_unique<FakeMakerServer>();
    QVERIFY(m_server->listen());
    m_server->installMakerRoutes();
    classVersion::setNomDeDomaine(m_server->baseUrl());
}

void tst_ConfigUpload::cleanup()
{
    m_server.reset();
    m_etc.reset();
    m_root.reset();
    SyncSettings::resetToDefaults();
}

void tst_ConfigUpload::writeConfiguration(const QByteArray &serial)
{
    // Brand and model as the presets: the screenshot object's reconciliation leaves the file alone.
    QList<QPair<QByteArray, QByteArray>> box { { "ACCOUNT", "75001_A" }, { "MARQUE", "NORVA" },
        { "MODELE", "KoBox" } };
    if (!serial.isEmpty())
        box.append({ "NUMEROSERIE", serial });
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), tagFile(box)));
    QVERIFY(m_root->write(QStringLiteral("DATA/NETWORK.txt"), tagFile({ { "#100#", "DHCP" } })));
    QVERIFY(m_root->write(QStringLiteral("MAKER.lupub"), tagFile({ { "LANGUAGE", "FRA" } })));
    QVERIFY(m_root->write(QStringLiteral("DATA/SCREEN.txt"), tagFile({ { "#300#", "0" } })));
    QVERIFY(QDir().mkpath(m_etc->path() + QStringLiteral("/etc/wpa_supplicant")));
    QFile wpa(SyncSettings::wpaSupplicantPath());
    QVERIFY(wpa.open(QIODevice::WriteOnly));
    wpa.write("network={\n ssid=\"vitrine\"\n}\n");
    wpa.close();
    QFile dhcp(SyncSettings::dhcpcdPath());
    QVERIFY(dhcp.open(QIODevice::WriteOnly));
    dhcp.write("interface eth0\n");
}

QStringList tst_ConfigUpload::expectedNames() const
{
    const auto name = [](QString path) { return path.replace(QLatin1Char('/'), QLatin1Char('-')); };
    return { name(m_root->path(QStringLiteral("DATA/BOX.lupub"))),
        name(m_root->path(QStringLiteral("DATA/NETWORK.txt"))),
        name(m_root->path(QStringLiteral("MAKER.lupub"))),
        name(m_root->path(QStringLiteral("DATA/SCREEN.txt"))), name(SyncSettings::wpaSupplicantPath()),
        name(SyncSettings::dhcpcdPath()) };
}

bool tst_ConfigUpload::waitForMachine(LUSYNC &engine)
{
    return QTest::qWaitFor([&engine] { return engine.generalTimer()->isActive(); }, 20000)
        && !engine.configUploadTimer()->isActive();
}

void tst_ConfigUpload::changedFilesAreSentInOrder()
{
    writeConfiguration();
    QList<QByteArray> bytes;
    for (const char *file : { "DATA/BOX.lupub", "DATA/NETWORK.txt", "MAKER.lupub", "DATA/SCREEN.txt" })
        bytes.append(m_root->read(QString::fromLatin1(file)));
    for (const QString &path : { SyncSettings::wpaSupplicantPath(), SyncSettings::dhcpcdPath() }) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes.append(file.readAll());
    }
    {
        LUSYNC engine;
        QVERIFY(waitForMachine(engine));
    }
    const QList<FakeMakerServer::Request> sent = m_server->requestsTo("/lubox/upload.php");
    QCOMPARE(sent.size(), 6);
    const QStringList names = expectedNames();
    QVERIFY(names.first().endsWith(QLatin1String("-LUBOX-DATA-BOX.lupub")));
    for (int i = 0; i < sent.size(); ++i) {
        const FakeMakerServer::Request &request = sent.at(i);
        QCOMPARE(request.queryValue(QStringLiteral("Upload_Path")), QStringLiteral("lu_75001_A/00042/"));
        const QString target = QString::fromUtf8(request.target);
        const QString checked = QStringLiteral("http://127.0.0.1:") + QString::number(m_server->port())
            + target.left(target.indexOf(QLatin1String("&CHK=")));
        QCOMPARE(request.queryValue(QStringLiteral("CHK")), TransferRules::uploadCheck(checked));
        QCOMPARE(request.parts.size(), 1);
        QCOMPARE(QString::fromUtf8(request.parts.first().fileName), names.at(i));
        QCOMPARE(request.parts.first().body, bytes.at(i));
    }
    QCOMPARE(getParamCrypt(QStringLiteral("CHECKSUM_0"), QStringLiteral("CHEKSUM.lupub")),
        SyncRules::fileMd5(m_root->path(QStringLiteral("DATA/BOX.lupub"))));
    QCOMPARE(getParamCrypt(QStringLiteral("CHECKSUM_5"), QStringLiteral("CHEKSUM.lupub")),
        SyncRules::fileMd5(SyncSettings::dhcpcdPath()));
}

void tst_ConfigUpload::unchangedFilesSendNothing()
{
    writeConfiguration();
    {
        LUSYNC engine;
        QVERIFY(waitForMachine(engine));
    }
    m_server->clearRequests();
    SyncSettings::setPeriod(SyncSettings::ConfigUploadTick, 100000000);
    LUSYNC engine;
    uploadStep(&engine); // the list and the identity
    uploadStep(&engine); // the sums: all equal
    QVERIFY(!engine.generalTimer()->isActive());
    uploadStep(&engine);
    QVERIFY(engine.generalTimer()->isActive());
    QVERIFY(!engine.configUploadTimer()->isActive());
    QCOMPARE(m_server->requestCount(), 0);

    // One change sends them all again.
    QVERIFY(m_root->write(QStringLiteral("DATA/SCREEN.txt"), tagFile({ { "#300#", "1" } })));
    m_server->clearRequests();
    SyncSettings::setPeriod(SyncSettings::ConfigUploadTick, 5);
    LUSYNC again;
    QVERIFY(waitForMachine(again));
    QCOMPARE(m_server->requestsTo("/lubox/upload.php").size(), 6);
}

void tst_ConfigUpload::failedUploadIsRetriedNextStart()
{
    writeConfiguration();
    int count = 0;
    m_server->setHandler("POST", "/lubox/upload.php", [&count](const FakeMakerServer::Request &) {
        return ++count == 2 ? FakeMakerServer::text("erreur", 500) : FakeMakerServer::text("OK");
    });
    {
        LUSYNC engine;
        QVERIFY(waitForMachine(engine));
    }
    QCOMPARE(m_server->requestsTo("/lubox/upload.php").size(), 2);
    QCOMPARE(
        getParamCrypt(QStringLiteral("CHECKSUM_0"), QStringLiteral("CHEKSUM.lupub")), QStringLiteral("NULL"));

    m_server->clearRequests();
    LUSYNC engine;
    QVERIFY(waitForMachine(engine));
    QCOMPARE(m_server->requestsTo("/lubox/upload.php").size(), 6);
}

void tst_ConfigUpload::noSerialSendsNothing()
{
    writeConfiguration(QByteArray());
    LUSYNC engine;
    QVERIFY(waitForMachine(engine));
    QCOMPARE(m_server->requestCount(), 0);
}

QTEST_MAIN(tst_ConfigUpload)
#include "tst_ConfigUpload.moc"
