#include "Clock.h"
#include "ControllerFixture.h"
#include "TransferRules.h"
#include "TransferSettings.h"
#include "TransferStatus.h"
#include "classVersion.h"

#include <QtTest>

#include <memory>

using namespace TransferStatus;
using Reply = FakeMakerServer::Reply;

class tst_Upload : public QObject, protected ControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void reportGoesToReportsFolderWithTimeAndCheck();
    void typeChoosesFolderNameAndServer_data();
    void typeChoosesFolderNameAndServer();
    void failureReportsThree_data();
    void failureReportsThree();
    void stalledUploadIsAbortedWhileDownloadCompletes();
};

void tst_Upload::init()
{
    QVERIFY(startServer());
    classVersion::setNomDeDomaineProduction(m_server->baseUrl() + "prod/");
    m_server->setReply("POST", "/prod/lubox/upload.php", FakeMakerServer::text("OK"));
    startController(true);
    emit m_controller->signalInfo(
        m_server->baseUrl() + "lubox/", "LUSYNC/DOWNLOAD/", "NORVA", "KoBox", "A1", "S9");
}

void tst_Upload::cleanup()
{
    stopAll();
    Clock::reset();
}

void tst_Upload::reportGoesToReportsFolderWithTimeAndCheck()
{
    Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    m_root->write("DATA/LOG/STATUS.lupub", "CONNECT=\"ok\"\r\n");
    emit m_controller->signalurltoUpload("", "DATA/LOG/STATUS.lupub", "STATUS", 0);

    QCOMPARE(m_log->waitFor("m_FLAG_FichierEnvoye", { Done, Failed }), Done);
    const QList<QPair<QString, int>> expected { { "m_FLAG_FichierEnvoye", Started },
        { "m_FLAG_IndicConnect", ConnectionOk }, { "m_FLAG_FichierEnvoye", Done } };
    QCOMPARE(m_log->pairs, expected);

    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/lubox/upload.php"));
    QCOMPARE(request.queryValue("Upload_Path"), QString("Reports/"));
    QCOMPARE(request.queryValue("Time"), QString("140709"));
    const QString sent = QString::fromUtf8(request.target);
    const QString checked
        = "http://127.0.0.1:" + QString::number(m_server->port()) + sent.left(sent.indexOf("&CHK="));
    QCOMPARE(request.queryValue("CHK"), TransferRules::uploadCheck(checked));
    QCOMPARE(request.parts.size(), 1);
    QCOMPARE(request.parts.first().name, QByteArray("file"));
    QCOMPARE(request.parts.first().fileName, QByteArray("NORVA-KoBox-A1-S9-2024_03_05_14_07_09_STATUS.txt"));
    QCOMPARE(request.parts.first().body, QByteArray("CONNECT=\"ok\"\r\n"));
}

void tst_Upload::typeChoosesFolderNameAndServer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("cloudName");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("uploadPath");
    QTest::addColumn<QByteArray>("fileName");
    QTest::newRow("1 box folder") << 1 << "CHEKSUM.lupub" << QByteArray("/lubox/upload.php") << "lu_A1/S9/"
                                  << QByteArray("CHEKSUM.lupub");
    QTest::newRow("3 production") << 3 << "TESTVITESSE/speed.png" << QByteArray("/prod/lubox/upload.php")
                                  << "TESTVITESSE/" << QByteArray("speed.png");
}

void tst_Upload::typeChoosesFolderNameAndServer()
{
    QFETCH(int, type);
    QFETCH(QString, cloudName);
    QFETCH(QByteArray, path);
    QFETCH(QString, uploadPath);
    QFETCH(QByteArray, fileName);
    // A full local path (typePath 1) is used as given.
    m_root->write("TEMP/capture.bin", "bytes");
    emit m_controller->signalurltoUpload(cloudName, m_root->path("TEMP/capture.bin"), "", type, 1);

    QCOMPARE(m_log->waitFor("m_FLAG_FichierEnvoye", { Done, Failed }), Done);
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.path, path);
    QCOMPARE(request.queryValue("Upload_Path"), uploadPath);
    QCOMPARE(request.parts.value(0).fileName, fileName);
    QCOMPARE(request.parts.value(0).body, QByteArray("bytes"));
}

void tst_Upload::failureReportsThree_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QList<int>>("indicator");
    QTest::newRow("server error") << 0 << QList<int> { ConnectionFailed };
    QTest::newRow("never answered") << 1 << QList<int> { ConnectionFailed };
    QTest::newRow("local file missing") << 2 << QList<int> {};
}

void tst_Upload::failureReportsThree()
{
    QFETCH(int, fault);
    QFETCH(QList<int>, indicator);
    TransferSettings::setTransferWatchdogMs(400);
    Reply reply = FakeMakerServer::text("refused", 500);
    if (fault == 1) {
        reply = FakeMakerServer::text("late");
        reply.stallBeforeHeaders = true;
    }
    m_server->setReply("POST", "/lubox/upload.php", reply);
    if (fault != 2)
        m_root->write("DATA/LOG/Events.lupub", "event");

    emit m_controller->signalurltoUpload("Events.lupub", "DATA/LOG/Events.lupub", "", 1);

    QCOMPARE(m_log->waitFor("m_FLAG_FichierEnvoye", { Done, Failed }), Failed);
    QCOMPARE(m_log->valuesOf("m_FLAG_FichierEnvoye"), (QList<int> { Started, Failed }));
    QCOMPARE(m_log->valuesOf("m_FLAG_IndicConnect"), indicator);
}

void tst_Upload::stalledUploadIsAbortedWhileDownloadCompletes()
{
    // The download outlasts the watchdog but is never silent for anywhere near as long.
    TransferSettings::setTransferWatchdogMs(1500);
    Reply silent = FakeMakerServer::text("never");
    silent.stallBeforeHeaders = true;
    m_server->setReply("POST", "/lubox/upload.php", silent);
    Reply healthy = FakeMakerServer::text(QByteArray(3000, 'd'));
    healthy.chunkSize = 50;
    healthy.chunkIntervalMs = 50;
    m_server->setReply("GET", "/media/long.bin", healthy);
    m_root->write("DATA/LOG/Events.lupub", "event");

    emit m_controller->signalurltodownload(m_server->baseUrl() + "media/long.bin", "DL/", 0);
    emit m_controller->signalurltoUpload("Events.lupub", "DATA/LOG/Events.lupub", "", 1);

    QCOMPARE(m_log->waitFor("m_FLAG_FichierEnvoye", { Done, Failed }), Failed);
    QVERIFY(!m_log->valuesOf("m_FLAG_FichierTelecharge").contains(Failed));
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }, 20000), Done);
    QCOMPARE(m_root->read("DL/long.bin"), healthy.body);
}

QTEST_GUILESS_MAIN(tst_Upload)
#include "tst_Upload.moc"
