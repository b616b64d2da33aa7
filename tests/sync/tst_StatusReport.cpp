#include "SyncFixture.h"

#include "API_SENSOR.h"
#include "Controller.h"
#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "StatusReport.h"
#include "StatusRules.h"
#include "StubKit.h"
#include "TransferStatus.h"
#include "WidgetSettings.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace SyncFixture;

// The status report: the record as written and uploaded, when it is not sent, the sensor's
// texts, the open-file restart, and its two computed texts.
class tst_StatusReport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recordIsWrittenAndUploaded();
    void secondReportWaitsForTheFirstUpload();
    void unidentifiedBoxKeepsItsReport_data();
    void unidentifiedBoxKeepsItsReport();
    void realSensorTextsReachTheRecord();
    void openFilesRestartAPi_data();
    void openFilesRestartAPi();
    void resolution_data();
    void resolution();
    void connectionSpeed();

private:
    void startEngine(const QByteArray &account = "75001_A", const QByteArray &serial = "00042");

    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_fake;
    std::unique_ptr<LUSYNC> m_engine;
    std::unique_ptr<QSignalSpy> m_uploads;
};

namespace {
const QByteArray kUploadPath = "/lubox/upload.php";

StatusReport::SensorTexts canned(const QString &lsof = QStringLiteral("12"))
{
    return { QStringLiteral("48.3"), QStringLiteral("1203-29000"), QStringLiteral("Huawei"),
        QStringLiteral("2900-3906"), lsof };
}
} // namespace

void tst_StatusReport::init()
{
    quietTimers();
    m_work = std::make_unique<QTemporaryDir>();
    SyncSettings::setKoServicePath(m_work->path() + QStringLiteral("/KO-SERVICE"));
    SyncFixture::useOneWifiInterface();
    m_stubs = std::make_unique<StubKit>();
    m_stubs->add(QStringLiteral("vcgencmd"), "temp=48.3'C\n");
    m_stubs->add(QStringLiteral("df"),
        "Filesystem 1K-blocks Used Available Use% Mounted on\n"
        "/dev/root 29000 1203 27797 5% /\n");
    m_stubs->add(QStringLiteral("lsusb"), "Bus 001 Device 004: ID 12d1:1506 Huawei Technologies Co., Ltd.\n");
    m_stubs->add(QStringLiteral("free"),
        "               total        used        free      shared  buff/cache   available\n"
        "Mem:            3906         812        1500          20        1600        2900\n");
    m_stubs->add(QStringLiteral("lsof"), "a\nb\nc\n");
    WidgetSettings::setLsofPath(m_stubs->binDir() + QStringLiteral("/lsof"));
    m_stubs->addScript(QStringLiteral("Ko-Box.sh"), "exit 0");
    SyncSettings::setStartScriptPath(m_stubs->binDir() + QStringLiteral("/Ko-Box.sh"));
    m_root = std::make_unique<TempDataRoot>();
    PlatformInfo::setProductVersion(QStringLiteral("22.04"));
    classVersion::setSystem(QStringLiteral("ubuntu"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    m_fake = std::make_unique<FakeMakerServer>();
    QVERIFY(m_fake->listen());
    m_fake->installMakerRoutes();
    classVersion::setNomDeDomaine(m_fake->baseUrl());
    QVERIFY(m_root->write(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"),
        tagFile({ { "PLAYLISTNAME", "P1|P2" }, { "SLIDENAMEVIDEO", "" } })
            .replace("EMPREINTE=\"\"", "EMPREINTE=\"F00D\"")));
}

void tst_StatusReport::cleanup()
{
    m_uploads.reset();
    m_engine.reset();
    m_fake.reset();
    m_root.reset();
    m_stubs.reset();
    m_work.reset();
    Clock::reset();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

// An engine past its identity and its first page, with the page's size known.
void tst_StatusReport::startEngine(const QByteArray &account, const QByteArray &serial)
{
    QVERIFY(m_root->write(
        QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", account }, { "NUMEROSERIE", serial } })));
    m_engine = std::make_unique<LUSYNC>();
    m_engine->setQuitAction([] {});
    for (const int step : { 80, 2 }) {
        m_engine->setGuideStep(step);
        tick(m_engine.get());
    }
    m_engine->setGuideStep(91);
    m_engine->slotResize(1920, 1080, 0);
    auto *controller = m_engine->findChild<Controller *>();
    QVERIFY(controller);
    m_uploads = std::make_unique<QSignalSpy>(
        controller, qOverload<QString, QString, QString, int, int>(&Controller::signalurltoUpload));
}

void tst_StatusReport::recordIsWrittenAndUploaded()
{
    Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    startEngine();
    m_engine->statusReport().setSensorSource([] { return canned(); });
    status(m_engine.get(), QStringLiteral("m_FLAG_VitesseFichier"), 2499999);

    m_engine->sendStatus();
    const QByteArray golden = "CONNECT=\"2024-03-05 | 14:07:09\"\r\n"
                              "STATE=\"0\"\r\n"
                              "EMPREINTE=\"F00D\"\r\n"
                              "PlayListName=\"P1|P2\"\r\n"
                              "SCREEN=\"0\"\r\n"
                              "TMP=\"48.3\"\r\n"
                              "DSK=\"1203-29000\"\r\n"
                              "RES=\"1920x1080\"\r\n"
                              "SYS=\"ubuntu\"\r\n"
                              "VER=\"22.04\"\r\n"
                              "BOX=\"V8.30\"\r\n"
                              "USB=\"Huawei\"\r\n"
                              "CONNECTIONSPEED=\"2499\"\r\n"
                              "RAM=\"2900-3906\"\r\n"
                              "IP=\"10.0.0.5\"\r\n"
                              "MAC=\"B8:27:EB:00:00:02\"\r\n";
    QCOMPARE(m_root->read(QStringLiteral("DATA/LOG/ftp-status.lupub")), golden);
    QCOMPARE(m_engine->uploadState(), int(TransferStatus::Started));

    QTRY_COMPARE(m_fake->requestsTo(kUploadPath).size(), 1);
    const FakeMakerServer::Request request = m_fake->requestsTo(kUploadPath).first();
    QCOMPARE(request.queryValue(QStringLiteral("Upload_Path")), QStringLiteral("lu_75001_A/00042/"));
    QCOMPARE(request.parts.first().fileName, QByteArray("STATUS.lupub"));
    QCOMPARE(request.parts.first().body, golden);
}

void tst_StatusReport::secondReportWaitsForTheFirstUpload()
{
    startEngine();
    m_engine->statusReport().setSensorSource([] { return canned(); });
    m_engine->sendStatus();
    QCOMPARE(m_uploads->size(), 1);
    QVERIFY(QFile::remove(m_root->path(QStringLiteral("DATA/LOG/ftp-status.lupub"))));

    m_engine->sendStatus();
    QCOMPARE(m_uploads->size(), 1);
    QVERIFY(!m_root->exists(QStringLiteral("DATA/LOG/ftp-status.lupub")));
}

void tst_StatusReport::unidentifiedBoxKeepsItsReport_data()
{
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QByteArray>("serial");
    QTest::newRow("account NULL") << QByteArray("NULL") << QByteArray("00042");
    QTest::newRow("account empty") << QByteArray() << QByteArray("00042");
    QTest::newRow("serial NULL") << QByteArray("75001_A") << QByteArray("NULL");
    QTest::newRow("serial empty") << QByteArray("75001_A") << QByteArray();
}

void tst_StatusReport::unidentifiedBoxKeepsItsReport()
{
    QFETCH(QByteArray, account);
    QFETCH(QByteArray, serial);
    startEngine(account, serial);
    m_engine->statusReport().setSensorSource([] { return canned(); });
    m_engine->sendStatus();
    QVERIFY(m_root->read(QStringLiteral("DATA/LOG/ftp-status.lupub")).contains("SYS=\"ubuntu\""));
    QCOMPARE(m_uploads->size(), 0);
    QCOMPARE(m_engine->uploadState(), int(TransferStatus::NotStarted));
}

void tst_StatusReport::realSensorTextsReachTheRecord()
{
    classVersion::setSystem(QStringLiteral("raspberry4"));
    startEngine();
    auto *sensor = m_engine->findChild<API_SENSOR *>();
    QVERIFY(sensor && sensor->isMeasuring());
    for (int step = 0; step < 5; ++step)
        QMetaObject::invokeMethod(sensor, "GuideRecupInfo", Qt::DirectConnection);
    QTRY_VERIFY_WITH_TIMEOUT(!sensor->temp().isEmpty() && !sensor->disk().isEmpty()
            && sensor->usb() == QLatin1String("Huawei") && !sensor->ram().isEmpty(),
        30000);

    m_engine->sendStatus();
    const QByteArray record = m_root->read(QStringLiteral("DATA/LOG/ftp-status.lupub"));
    for (const QByteArray &line :
        { "TMP=\"48.3\"\r\n", "DSK=\"1203-29000\"\r\n", "USB=\"Huawei\"\r\n", "RAM=\"2900-3906\"\r\n" })
        QVERIFY2(record.contains(line), line.constData());
}

void tst_StatusReport::openFilesRestartAPi_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("lsof");
    QTest::addColumn<bool>("restarts");
    for (const char *system : { "raspbian", "raspberry3", "raspberry4", "raspberry5" }) {
        QTest::addRow("%s at 150000", system) << system << "150000" << false;
        QTest::addRow("%s at 150001", system) << system << "150001" << true;
    }
    QTest::newRow("ubuntu at 150001") << "ubuntu"
                                      << "150001" << false;
}

void tst_StatusReport::openFilesRestartAPi()
{
    QFETCH(QString, system);
    QFETCH(QString, lsof);
    QFETCH(bool, restarts);
    classVersion::setSystem(system);
    startEngine();
    const QString count = lsof;
    m_engine->statusReport().setSensorSource([count] { return canned(count); });
    LogCapture log({ QStringLiteral("lubox.sync") });

    m_engine->sendStatus();
    // The report goes on in either case.
    QCOMPARE(m_uploads->size(), 1);
    if (restarts) {
        QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("Ko-Box.sh")),
            QList<QStringList> { { QStringLiteral("2") } }, 30000);
    } else {
        QVERIFY2(LogCapture::lineContaining(QStringLiteral("indice_FastRestart")).isEmpty(),
            qPrintable(LogCapture::lineContaining(QStringLiteral("indice_FastRestart"))));
    }
}

void tst_StatusReport::resolution_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("text");
    QTest::newRow("ratio 1") << 1920 << 1080 << 1.0 << "1920x1080";
    QTest::newRow("ratio 1.5") << 1280 << 720 << 1.5 << "1920x1080";
    QTest::newRow("ratio 1.25") << 1366 << 768 << 1.25 << "1707.5x960";
    QTest::newRow("no screen") << 1920 << 1080 << 0.0 << "0x0";
}

void tst_StatusReport::resolution()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, ratio);
    QFETCH(QString, text);
    QCOMPARE(StatusRules::resolution(width, height, ratio), text);
}

void tst_StatusReport::connectionSpeed()
{
    QCOMPARE(StatusRules::connectionSpeed(2499999), QStringLiteral("2499"));
    QCOMPARE(StatusRules::connectionSpeed(999), QStringLiteral("0"));
}

QTEST_MAIN(tst_StatusReport)
#include "tst_StatusReport.moc"
