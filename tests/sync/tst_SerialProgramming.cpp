#include "IdentityFixture.h"

#include "IdentityRules.h"
#include "LogCapture.h"
#include "PlatformTable.h"
#include "SerialProgramming.h"
#include "StubKit.h"
#include "TagFileStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QTimer>

using namespace IdentityFixture;
using SyncFixture::tagFile;

// Serial programming against the maker's fake server, with sudo stubbed.
class tst_SerialProgramming : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void serverNumbering_data();
    void serverNumbering();
    void unwritableHostFileGoesOn();
    void counterNumbering_data();
    void counterNumbering();
    void failuresStop_data();
    void failuresStop();
    void acceptedSerials_data();
    void acceptedSerials();
    void provisioningRows_data();
    void provisioningRows();

private:
    // An engine that ran start-up state 82 without a serial number: the serial timer runs.
    void startGuide(LUSYNC &engine);
    // Ticks the guide until its timer stops.
    bool runGuide(LUSYNC &engine);
    QList<FakeMakerServer::Request> uploads() const { return m_fake->requestsTo("/lubox/upload.php"); }
    QList<FakeMakerServer::Request> serialRequests() const
    {
        QList<FakeMakerServer::Request> found;
        for (const FakeMakerServer::Request &request : m_fake->requestsTo("/WebManager/")) {
            if (request.queryValue(QStringLiteral("page")) == QLatin1String("getSerialNumber"))
                found.append(request);
        }
        return found;
    }

    std::unique_ptr<FakeMakerServer> m_fake;
    std::unique_ptr<QTemporaryDir> m_etc;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
};

namespace {
const QByteArray kSerialRoute = "/WebManager/?page=getSerialNumber";

QString decipheredBox(const TempDataRoot &root)
{
    // The decipherer answers in hexadecimal.
    return QString::fromLatin1(QByteArray::fromHex(
        classParam::decryptKey(classParam::dataFileKey(), QString::fromLatin1(root.read("DATA/BOX.lupub")))
            .toLatin1()));
}
} // namespace

void tst_SerialProgramming::init()
{
    m_fake = std::make_unique<FakeMakerServer>();
    QVERIFY(m_fake->listen());
    m_etc = std::make_unique<QTemporaryDir>();
    setUp(*m_fake, *m_etc);
    SyncSettings::setPeriod(SyncSettings::SerialWait, 300);
    SyncSettings::setDefaultPlayerFootprint(QStringLiteral("ABCDEF0123456789ABCDEF0123456789ABCDEF01"));
    m_stubs = std::make_unique<StubKit>();
    m_stubs->add(QStringLiteral("sudo"));
    m_stubs->add(QStringLiteral("cmd"));
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->write(QStringLiteral("LUSYNC/DOWNLOAD/left-over.txt"), "x"));
    // The manufacturing date is the engine's clock's.
    Clock::setOffsetFromSystem(
        QDateTime::currentDateTime().msecsTo(QDateTime(QDate(2026, 3, 14), QTime(12, 0))));
}

void tst_SerialProgramming::cleanup()
{
    m_root.reset();
    m_stubs.reset();
    m_fake.reset();
    m_etc.reset();
    classVersion::setTypeSerial(QStringLiteral("0"));
    tearDown();
}

void tst_SerialProgramming::startGuide(LUSYNC &engine)
{
    QVERIFY(runTo(&engine, 82));
    SyncFixture::tick(&engine);
    QVERIFY(engine.serialTimer()->isActive());
    QVERIFY(!engine.generalTimer()->isActive());
}

bool tst_SerialProgramming::runGuide(LUSYNC &engine)
{
    QElapsedTimer clock;
    clock.start();
    while (engine.serialTimer()->isActive() && clock.elapsed() < 30000) {
        call(&engine, "GuideProgSerialNumber");
        QTest::qWait(2);
    }
    return !engine.serialTimer()->isActive();
}

void tst_SerialProgramming::serverNumbering_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("typeSerial");
    QTest::addColumn<bool>("hostname");
    QTest::addColumn<bool>("expandsRoot");
    QTest::addColumn<bool>("service"); // the sibling service runs: the commands go to its mailbox
    QTest::newRow("Pi 4") << "raspberry4"
                          << "raspbian"
                          << "0" << true << true << false;
    QTest::newRow("Pi 4 with the service") << "raspberry4"
                                           << "raspbian"
                                           << "0" << true << true << true;
    QTest::newRow("Pi 5 (debian)") << "raspberry5"
                                   << "debian"
                                   << "0" << true << true << false;
    QTest::newRow("ubuntu, OEM") << "ubuntu"
                                 << "ubuntu"
                                 << "1" << true << false << false;
    QTest::newRow("windows") << "windows"
                             << "windows"
                             << "0" << false << false << false;
    QTest::newRow("android") << "android"
                             << "android"
                             << "0" << false << false << false;
}

void tst_SerialProgramming::serverNumbering()
{
    QFETCH(QString, system);
    QFETCH(QString, productType);
    QFETCH(QString, typeSerial);
    QFETCH(bool, hostname);
    QFETCH(bool, expandsRoot);
    QFETCH(bool, service);
    classVersion::setTypeSerial(typeSerial);
    LUSYNC engine;
    startGuide(engine);
    // The row's platform names the host; the data root stays the test's.
    QElapsedTimer clock;
    clock.start();
    while (engine.serialStep() != SerialProgramming::ServerHostname && clock.elapsed() < 30000) {
        call(&engine, "GuideProgSerialNumber");
        QTest::qWait(2);
    }
    QCOMPARE(engine.serialStep(), int(SerialProgramming::ServerHostname));
    SyncFixture::setPlatform(system, productType);
    if (service)
        QVERIFY(QDir().mkpath(SyncSettings::koServicePath()));
    call(&engine, "GuideProgSerialNumber");
    SyncFixture::setPlatform(QStringLiteral("raspberry5"), QStringLiteral("debian"));
    QVERIFY(runGuide(engine));

    QCOMPARE(engine.guideStep(), 80);
    QVERIFY(engine.generalTimer()->isActive());
    QVERIFY(!engine.pollerTimer()->isActive());
    QCOMPARE(serialRequests().size(), 1);
    QCOMPARE(serialRequests().first().formValue(QStringLiteral("typeSerialNumber")),
        typeSerial == "1" ? QStringLiteral("oem") : QStringLiteral("prod"));

    // The identity is exactly what emptying the file and writing key by key would leave.
    QVERIFY(m_root->write(QStringLiteral("DATA/REF.lupub"), QByteArray()));
    classParam reference;
    reference.setParamCrypt(
        QStringLiteral("DATA/REF.lupub"), QStringLiteral("NUMEROSERIE"), QStringLiteral("NV0001234"));
    reference.setParamCrypt(
        QStringLiteral("DATA/REF.lupub"), QStringLiteral("DATEFABRICATION"), QStringLiteral("14/03/2026"));
    reference.setParamCrypt(
        QStringLiteral("DATA/REF.lupub"), QStringLiteral("SHORTCODE"), QStringLiteral("K7Q2"));
    const QByteArray box = m_root->read(QStringLiteral("DATA/BOX.lupub"));
    QCOMPARE(box, m_root->read(QStringLiteral("DATA/REF.lupub")));
    QVERIFY2(decipheredBox(*m_root).startsWith("NUMEROSERIE=\"NV0001234\"\r\nDATEFABRICATION=\"14/03/"
                                               "2026\"\r\nSHORTCODE=\"K7Q2\"\r\nEMPREINTE=\""),
        qPrintable(decipheredBox(*m_root)));

    QCOMPARE(uploads().size(), 1);
    QCOMPARE(uploads().first().parts.size(), 1);
    QCOMPARE(uploads().first().parts.first().body, box);
    QVERIFY2(uploads().first().target.contains("Upload_Path=Production/Reports/&"), uploads().first().target);
    QCOMPARE(QString::fromLatin1(uploads().first().parts.first().fileName),
        QStringLiteral("NV0001234_") + classVersion::Code() + ".lupub");

    const QString hostFile = SyncSettings::hostnameFile();
    QCOMPARE(QFile::exists(hostFile), hostname);
    if (hostname) {
        QFile file(hostFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Ko-Box_NV0001234\r\n"));
    }
    QList<QStringList> expected;
    if (hostname)
        expected.append(QStringList { "chmod", "777", hostFile });
    if (expandsRoot)
        expected.append(QStringList { "raspi-config", "--expand-rootfs" });
    if (service) {
        QCOMPARE(getParam(QStringLiteral("#200#"), QStringLiteral("DATA/KOSERVICE.txt")),
            QStringLiteral("sudo chmod 777 ") + hostFile
                + QStringLiteral(";sudo raspi-config --expand-rootfs"));
        expected.clear();
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")).size(), int(expected.size()), 10000);
    QCOMPARE(m_stubs->calls(QStringLiteral("sudo")), expected);
    QVERIFY(m_stubs->calls(QStringLiteral("cmd")).isEmpty());

    QCOMPARE(m_root->read(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")),
        QByteArray("SLIDETYPE=\"Image\"\r\nSLIDEDELAY=\"10\"\r\nSLIDEENABLE=\"ON\"\r\n"
                   "EMPREINTE=\"ABCDEF0123456789ABCDEF0123456789ABCDEF01\"\r\n\r\n"));
    QVERIFY(!m_root->exists(QStringLiteral("LUSYNC/DOWNLOAD/left-over.txt")));
    engine.generalTimer()->stop();
}

void tst_SerialProgramming::unwritableHostFileGoesOn()
{
    // Root writes into a read-only folder: a missing one stands for it.
    SyncSettings::setHostnameFile(m_etc->path() + QStringLiteral("/missing/hostname"));
    LogCapture log({ QStringLiteral("lubox.sync") });
    LUSYNC engine;
    startGuide(engine);
    QVERIFY(runGuide(engine));
    QCOMPARE(engine.guideStep(), 80);
    QVERIFY(!QFile::exists(SyncSettings::hostnameFile()));
    QVERIFY(!LogCapture::lineContaining(QStringLiteral("ERROR: ") + SyncSettings::hostnameFile() + " write")
                 .isEmpty());
    QVERIFY(m_root->exists(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")));
    engine.generalTimer()->stop();
}

void tst_SerialProgramming::counterNumbering_data()
{
    QTest::addColumn<QString>("typeSerial");
    QTest::addColumn<QByteArray>("counter");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QByteArray>("next");
    QTest::newRow("41") << "0" << QByteArray("00041") << "00041" << QByteArray("00042");
    QTest::newRow("six digits") << "0" << QByteArray("123456") << "123456" << QByteArray("123457");
    QTest::newRow("OEM") << "1" << QByteArray("7") << "00007" << QByteArray("00008");
}

void tst_SerialProgramming::counterNumbering()
{
    QFETCH(QString, typeSerial);
    QFETCH(QByteArray, counter);
    QFETCH(QString, serial);
    QFETCH(QByteArray, next);
    classVersion::setTypeSerial(typeSerial);
    classVersion::setNomCompteAssociation(IdentityRules::kVelmontAccount);
    const QByteArray name = typeSerial == "1" ? "PROD_EOM.lupub" : "PROD.lupub";
    m_fake->setFile("/lubox/Production/" + name, tagFile({ { "NUM_SERIAL", counter } }));
    QVERIFY(m_root->write(QStringLiteral("DATA/SERIAL.lupub"), "export NUMERODESERIE=\"00040\"\r\n"));
    LUSYNC engine;
    startGuide(engine);
    QVERIFY(runGuide(engine));
    QCOMPARE(engine.guideStep(), 80);
    QCOMPARE(serialRequests().size(), 0);
    QCOMPARE(readBox(QStringLiteral("NUMEROSERIE")), serial);
    QCOMPARE(readBox(QStringLiteral("SHORTCODE")), QStringLiteral("NULL"));
    QCOMPARE(m_root->read(QStringLiteral("DATA/SERIAL.lupub")),
        "export NUMERODESERIE=\"00040\"\r\nexport NUMERODESERIE=\"" + serial.toLatin1() + "\"\r\n");
    // The report first, then the counter moved on.
    QCOMPARE(uploads().size(), 2);
    QVERIFY(uploads().at(0).target.contains("Upload_Path=Production/Reports/&"));
    QVERIFY(uploads().at(0).parts.value(0).fileName.startsWith(serial.toLatin1() + "_"));
    QVERIFY2(uploads().at(1).target.contains("Upload_Path=Production/&"), uploads().at(1).target);
    QCOMPARE(uploads().at(1).parts.value(0).fileName, name);
    QVERIFY2(uploads().at(1).parts.value(0).body.contains("NUM_SERIAL=\"" + next + "\""),
        uploads().at(1).parts.value(0).body);
    QVERIFY(!m_root->exists(QStringLiteral("LUSYNC/DOWNLOAD/") + name));
    QVERIFY(!m_root->exists(QStringLiteral("LUSYNC/DOWNLOAD/left-over.txt")));
    engine.generalTimer()->stop();
}

void tst_SerialProgramming::failuresStop_data()
{
    QTest::addColumn<bool>("counter"); // counter numbering
    QTest::addColumn<QByteArray>("answer"); // the serial answer's JSON, or the counter file ("-": none)
    QTest::addColumn<QByteArray>("failingUpload"); // the upload answered 500 ("": none)
    QTest::newRow("no serial in time")
        << false << QByteArray(R"({"erreur":"x/plus de numéro"})") << QByteArray();
    QTest::newRow("a numeric serial")
        << false << QByteArray(R"({"erreur":"","serialNumber":1234})") << QByteArray();
    QTest::newRow("a path as serial")
        << false << QByteArray(R"({"erreur":"","serialNumber":"../x"})") << QByteArray();
    QTest::newRow("500 on the report") << false << QByteArray() << QByteArray("Reports");
    QTest::newRow("counter absent") << true << QByteArray("-") << QByteArray();
    QTest::newRow("counter NULL") << true << QByteArray("NULL") << QByteArray();
    QTest::newRow("counter 0") << true << QByteArray("0") << QByteArray();
    QTest::newRow("counter abc") << true << QByteArray("abc") << QByteArray();
    QTest::newRow("counter without a next value")
        << true << QByteArray("9223372036854775807") << QByteArray();
    QTest::newRow("500 on the counter upload") << true << QByteArray("00041") << QByteArray("PROD.lupub");
}

void tst_SerialProgramming::failuresStop()
{
    QFETCH(bool, counter);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, failingUpload);
    if (counter) {
        classVersion::setNomCompteAssociation(IdentityRules::kVelmontAccount);
        if (answer != "-")
            m_fake->setFile("/lubox/Production/PROD.lupub", tagFile({ { "NUM_SERIAL", answer } }));
    } else if (!answer.isEmpty()) {
        FakeMakerServer::Reply reply = FakeMakerServer::text(answer);
        reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        m_fake->setReply("POST", kSerialRoute, reply);
    }
    if (!failingUpload.isEmpty()) {
        m_fake->setHandler(
            "POST", "/lubox/upload.php", [failingUpload](const FakeMakerServer::Request &request) {
                const bool failing = request.target.contains(failingUpload)
                    || request.parts.value(0).fileName.contains(failingUpload);
                return failing ? FakeMakerServer::text("panne", 500) : FakeMakerServer::text("OK");
            });
    }
    LUSYNC engine;
    startGuide(engine);
    QVERIFY(runGuide(engine));
    QCOMPARE(engine.serialStep(), int(SerialProgramming::ChooseNumbering));
    QVERIFY(!engine.generalTimer()->isActive());
    QCOMPARE(engine.guideStep(), 82);
    const int seen = m_fake->requestCount();
    QTest::qWait(100);
    QCOMPARE(m_fake->requestCount(), seen);
    QVERIFY(!m_root->exists(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")));
}

void tst_SerialProgramming::acceptedSerials_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("letters and digits") << "NV0001234" << true;
    QTest::newRow("underscore and dash") << "A_b-9" << true;
    QTest::newRow("32 characters") << QString(32, QLatin1Char('7')) << true;
    QTest::newRow("33 characters") << QString(33, QLatin1Char('7')) << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a path") << "../x" << false;
    QTest::newRow("a space") << "NV 1" << false;
    QTest::newRow("a quote") << "NV\"1" << false;
}

void tst_SerialProgramming::acceptedSerials()
{
    QFETCH(QString, serial);
    QFETCH(bool, accepted);
    QCOMPARE(IdentityRules::isAcceptableSerial(serial), accepted);
}

void tst_SerialProgramming::provisioningRows_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("namesHost");
    QTest::addColumn<bool>("expandsRoot");
    QTest::addColumn<bool>("tablet");
    QTest::newRow("raspbian") << "raspbian" << true << true << false;
    QTest::newRow("raspberry3") << "raspberry3" << true << true << false;
    QTest::newRow("ubuntu-20.04") << "ubuntu-20.04" << true << false << false;
    QTest::newRow("windows") << "windows" << false << false << false;
    QTest::newRow("android") << "android" << false << false << true;
    QTest::newRow("macos") << "macos" << false << false << false;
}

void tst_SerialProgramming::provisioningRows()
{
    QFETCH(QString, system);
    QFETCH(bool, namesHost);
    QFETCH(bool, expandsRoot);
    QFETCH(bool, tablet);
    const PlatformRow &row = PlatformTable::forName(system);
    QCOMPARE(row.has(ProvisioningFact::NamesHost), namesHost);
    QCOMPARE(row.has(ProvisioningFact::ExpandsRootFilesystem), expandsRoot);
    QCOMPARE(row.has(ProvisioningFact::TabletDeviceName), tablet);
}

QTEST_MAIN(tst_SerialProgramming)
#include "tst_SerialProgramming.moc"
