#include "ControllerFixture.h"
#include "TransferSettings.h"
#include "TransferStatus.h"
#include "Worker.h"
#include "classVersion.h"

#include <QDir>
#include <QStorageInfo>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace TransferStatus;
using Reply = FakeMakerServer::Reply;

class tst_Download : public QObject, protected ControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void downloadsFileAndReportsSentThenReceived();
    void savesUnderLastPathSegmentWithoutQuery();
    void typeOneSavesIntoInfoDownloadFolder();
    void failureKeepsOldFileAndReportsThree_data();
    void failureKeepsOldFileAndReportsThree();
    void largeFileReportsSpeedThenIndicatorThenEnd();
    void smallFileReportsNoSpeed();
    void tagFileDownloadIsCapped_data();
    void tagFileDownloadIsCapped();
    void freeSpaceReserveHolds_data();
    void freeSpaceReserveHolds();
    void replyBufferStaysBoundedWhileDiskIsSlow();
    void pacedBodiesComplete_data();
    void pacedBodiesComplete();
    void folderTargetReportsFailureNotSuccess();
    void vantoBrandRequestsThumbnail();
    void eachOwnerSeesOnlyItsOwnPairs();
    void destroyingControllerMidTransferEndsWorkerFirst();
    void newDownloadEndsRunningOneAsFailed();

private:
    QByteArray url(const QByteArray &path) const { return m_server->baseUrl().toUtf8() + path.mid(1); }
    void download(const QByteArray &path, const QString &folder, int type = 0);
    // Starts a download into DL/ of a file that stalls after its first bytes, over an old
    // copy holding "OLD"; false when the request never reached the server.
    bool startStalledDownload(const QByteArray &path);
    QStringList filesIn(const QString &relativeFolder) const;
};

void tst_Download::init()
{
    QVERIFY(startServer(false));
    classVersion::setMarque("NORVA");
    startController(true);
}

void tst_Download::cleanup()
{
    stopAll();
    Worker::setDownloadChunkHook(nullptr);
}

void tst_Download::download(const QByteArray &path, const QString &folder, int type)
{
    emit m_controller->signalurltodownload(QString::fromUtf8(url(path)), folder, type);
}

bool tst_Download::startStalledDownload(const QByteArray &path)
{
    Reply stalled = FakeMakerServer::generated(100000);
    stalled.stallAfter = 1000;
    m_server->setReply("GET", path, stalled);
    m_root->write(QStringLiteral("DL") + QString::fromLatin1(path), "OLD");
    QSignalSpy received(m_server.get(), &FakeMakerServer::requestReceived);
    download(path, "DL/");
    return received.wait();
}

QStringList tst_Download::filesIn(const QString &relativeFolder) const
{
    return QDir(m_root->path(relativeFolder)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

void tst_Download::downloadsFileAndReportsSentThenReceived()
{
    const QByteArray tagFile = "PLAYER=\"P1\"\r\nEMPREINTE=\"\"\r\n";
    m_server->setFile("/lubox/lu_A1/S9/PLAYLIST.lupub", tagFile);
    m_root->write("LUSYNC/DOWNLOAD/PLAYLIST.lupub", "OLD");
    QSignalSpy activity(m_controller.get(), &Controller::signalActivityDownload);

    download("/lubox/lu_A1/S9/PLAYLIST.lupub", "LUSYNC/DOWNLOAD/");

    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }), Done);
    QCOMPARE(m_root->read("LUSYNC/DOWNLOAD/PLAYLIST.lupub"), tagFile);
    QCOMPARE(filesIn("LUSYNC/DOWNLOAD/"), QStringList { "PLAYLIST.lupub" });
    const QList<QPair<QString, int>> expected { { "m_FLAG_FichierTelecharge", Started },
        { "m_FLAG_IndicConnect", ConnectionOk }, { "m_FLAG_FichierTelecharge", Done } };
    QCOMPARE(m_log->pairs, expected);
    QVERIFY(!activity.isEmpty());
    QCOMPARE(activity.first().first().toInt(), 0);
}

void tst_Download::savesUnderLastPathSegmentWithoutQuery()
{
    m_server->setFile("/media/clip.mp4", "video");
    download("/media/clip.mp4?v=3#part", "LUPLAYER/MEDIA/");
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }), Done);
    QCOMPARE(m_server->lastRequest().queryValue("v"), QString("3"));
    QCOMPARE(filesIn("LUPLAYER/MEDIA/"), QStringList { "clip.mp4" });
}

void tst_Download::typeOneSavesIntoInfoDownloadFolder()
{
    m_server->setFile("/a/update.tar", "tar");
    QVERIFY(QDir().mkpath(m_root->path("LUSYNC/DOWNLOAD")));
    emit m_controller->signalInfo(
        m_server->baseUrl() + "lubox/", "LUSYNC/DOWNLOAD/", "NORVA", "KoBox", "A1", "S9");
    download("/a/update.tar", "OTHER/", 1);
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }), Done);
    QCOMPARE(m_root->read("LUSYNC/DOWNLOAD/update.tar"), QByteArray("tar"));
    QVERIFY(QFileInfo(m_root->path("OTHER")).isDir());
    QVERIFY(filesIn("OTHER/").isEmpty());
}

void tst_Download::failureKeepsOldFileAndReportsThree_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("indicator");
    enum { CloseMidBody, NotFound, ServerError, Stall, StallMidBody, Refused };
    QTest::newRow("closed mid-body") << int(CloseMidBody) << 0 << true;
    QTest::newRow("404") << int(NotFound) << 0 << true;
    QTest::newRow("500") << int(ServerError) << 0 << true;
    QTest::newRow("headers then silence") << int(Stall) << 0 << true;
    QTest::newRow("silence mid-body") << int(StallMidBody) << 0 << true;
    QTest::newRow("refused") << int(Refused) << 0 << true;
    QTest::newRow("type 2 refused: no indicator") << int(Refused) << 2 << false;
    QTest::newRow("type 2 closed: no indicator") << int(CloseMidBody) << 2 << false;
}

void tst_Download::failureKeepsOldFileAndReportsThree()
{
    QFETCH(int, fault);
    QFETCH(int, type);
    QFETCH(bool, indicator);
    TransferSettings::setTransferWatchdogMs(400);
    Reply reply = FakeMakerServer::generated(200000);
    switch (fault) {
    case 0:
        reply.closeAfter = 50000;
        break;
    case 1:
        reply = FakeMakerServer::text("missing", 404);
        break;
    case 2:
        reply = FakeMakerServer::text("oops", 500);
        break;
    case 3:
        reply.stallAfter = 0;
        break;
    case 4:
        reply.stallAfter = 70000;
        break;
    default:
        break;
    }
    m_server->setReply("GET", "/lubox/player.zip", reply);
    m_root->write("DL/player.zip", "OLD");

    // Bound but not listening: connections are refused and no other test can take the port.
    QTcpSocket refusing;
    if (fault == 5) {
        QVERIFY(refusing.bind(QHostAddress::LocalHost, 0));
        emit m_controller->signalurltodownload(
            QStringLiteral("http://127.0.0.1:%1/lubox/player.zip").arg(refusing.localPort()), "DL/", type);
    } else {
        download("/lubox/player.zip", "DL/", type);
    }

    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }), Failed);
    QCOMPARE(m_root->read("DL/player.zip"), QByteArray("OLD"));
    QCOMPARE(filesIn("DL/"), QStringList { "player.zip" });
    QCOMPARE(
        m_log->valuesOf("m_FLAG_IndicConnect"), indicator ? QList<int> { ConnectionFailed } : QList<int> {});
    QCOMPARE(m_log->valuesOf("m_FLAG_FichierTelecharge"), (QList<int> { Started, Failed }));
}

void tst_Download::largeFileReportsSpeedThenIndicatorThenEnd()
{
    const qint64 size = 3 * 1024 * 1024 + 17;
    m_server->setReply("GET", "/big.bin", FakeMakerServer::generated(size));
    download("/big.bin", "DL/");
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }), Done);
    QCOMPARE(m_log->keys(),
        (QStringList { "m_FLAG_FichierTelecharge", "m_FLAG_VitesseFichier", "m_FLAG_IndicConnect",
            "m_FLAG_FichierTelecharge" }));
    QVERIFY(m_log->valuesOf("m_FLAG_VitesseFichier").first() > 0);
    const QByteArray bytes = m_root->read("DL/big.bin");
    QCOMPARE(bytes.size(), size);
    for (qint64 i = 0; i < size; i += 4099)
        QCOMPARE(bytes.at(i), FakeMakerServer::generatedByte(i));
}

void tst_Download::smallFileReportsNoSpeed()
{
    m_server->setReply("GET", "/small.bin", FakeMakerServer::generated(400000));
    download("/small.bin", "DL/");
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }), Done);
    QVERIFY(m_log->valuesOf("m_FLAG_VitesseFichier").isEmpty());
}

void tst_Download::tagFileDownloadIsCapped_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("capped");
    QTest::newRow("endless list") << QByteArray("/lubox/PLAYLIST.lupub") << FakeMakerServer::endlessBody()
                                  << true;
    Reply declared = FakeMakerServer::generated(1000);
    declared.declaredLength = qint64(2) * 1024 * 1024 * 1024;
    QTest::newRow("2 GiB declared command file") << QByteArray("/lubox/COMMAND.lupub") << declared << true;
    // Media are as large as they are.
    QTest::newRow("medium past the cap")
        << QByteArray("/lubox/big.jpg") << FakeMakerServer::generated(300 * 1024) << false;
}

// A list, player or command file is no larger than an answer: a longer one is abandoned and
// the old copy stays.
void tst_Download::tagFileDownloadIsCapped()
{
    QFETCH(QByteArray, path);
    QFETCH(Reply, reply);
    QFETCH(bool, capped);
    TransferSettings::setAnswerLimitBytes(64 * 1024);
    const QString name = QString::fromLatin1(path.mid(path.lastIndexOf('/') + 1));
    m_root->write(QStringLiteral("DL/") + name, "OLD");
    m_server->setReply("GET", path, reply);
    QSignalSpy messages(m_controller.get(), &Controller::signalMessage);
    if (capped)
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^Téléchargement abandonné: fichier de plus de 65536 octets")));
    download(path, "DL/");
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }, 60000), capped ? Failed : Done);
    QCOMPARE(filesIn("DL/"), QStringList { name });
    if (capped) {
        QCOMPARE(m_root->read(QStringLiteral("DL/") + name), QByteArray("OLD"));
        QTRY_VERIFY(!messages.isEmpty()
            && messages.last().at(0).toString() == QStringLiteral("Download failed: fichier trop long."));
    } else {
        QCOMPARE(m_root->read(QStringLiteral("DL/") + name).size(), 300 * 1024);
    }
}

void tst_Download::freeSpaceReserveHolds_data()
{
    QTest::addColumn<bool>("declared");
    // A length that would leave the partition under its reserve, refused before any byte.
    QTest::newRow("declared past the reserve") << true;
    // No length and no end: written until the reserve is reached.
    QTest::newRow("endless, no length") << false;
}

void tst_Download::freeSpaceReserveHolds()
{
    QFETCH(bool, declared);
    m_root->write("DL/player.zip", "OLD");
    const QStorageInfo storage(m_root->path("DL/"));
    QVERIFY(storage.isValid());
    Reply reply;
    if (declared) {
        // Leaves the default reserve untouched: the partition's whole free space is declared.
        reply = FakeMakerServer::generated(1000);
        reply.declaredLength = storage.bytesAvailable();
    } else {
        // A reserve a few MiB under what is free now.
        TransferSettings::setFreeSpaceReserveBytes(storage.bytesAvailable() - 8 * 1024 * 1024);
        reply = FakeMakerServer::endlessBody();
    }
    m_server->setReply("GET", "/lubox/player.zip", reply);
    std::atomic<int> written { 0 };
    Worker::setDownloadChunkHook([&written](qint64) { ++written; });
    QSignalSpy messages(m_controller.get(), &Controller::signalMessage);
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^Téléchargement abandonné: il resterait moins de")));
    download("/lubox/player.zip", "DL/");

    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }, 60000), Failed);
    // The temporary file is gone and the old file stays; the connection is not blamed.
    QCOMPARE(filesIn("DL/"), QStringList { "player.zip" });
    QCOMPARE(m_root->read("DL/player.zip"), QByteArray("OLD"));
    QCOMPARE(m_log->valuesOf("m_FLAG_IndicConnect"), QList<int> { ConnectionOk });
    QTRY_VERIFY(!messages.isEmpty()
        && messages.last().at(0).toString() == QStringLiteral("Download failed: espace disque insuffisant."));
    if (declared)
        QCOMPARE(written.load(), 0);
    else
        QVERIFY(written.load() > 0);
}

void tst_Download::replyBufferStaysBoundedWhileDiskIsSlow()
{
    // A fast server and a disk that takes 30 ms per piece: the server may run ahead of the disk
    // only by the reply's buffer and the sockets' own, instead of the whole file piling up in
    // memory.
    const qint64 size = 64 * 1024 * 1024;
    const qint64 piece = 1024 * 1024;
    m_server->setReply("GET", "/big.bin", FakeMakerServer::generated(size));
    FakeMakerServer *server = m_server.get();
    qint64 consumed = 0;
    std::atomic<qint64> mostAhead { 0 };
    Worker::setDownloadChunkHook([&, server](qint64 buffered) {
        mostAhead = qMax(mostAhead.load(), server->bodyBytesSent() - consumed);
        consumed += qMin(buffered, piece);
        QThread::msleep(30);
    });
    download("/big.bin", "DL/");
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }, 90000), Done);
    QCOMPARE(QFileInfo(m_root->path("DL/big.bin")).size(), size);
    QVERIFY2(mostAhead.load() <= 24 * piece, qPrintable(QString::number(mostAhead.load())));
}

void tst_Download::pacedBodiesComplete_data()
{
    QTest::addColumn<int>("chunkSize");
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<bool>("contentLength");
    // Longer in all than the watchdog, but never silent for anywhere near that long, so a
    // loaded machine pausing the test for a while does not trip it.
    QTest::newRow("trickle") << 50 << 50 << true;
    QTest::newRow("split in many writes") << 7 << 1 << true;
    QTest::newRow("no Content-Length") << 0 << 0 << false;
}

void tst_Download::pacedBodiesComplete()
{
    QFETCH(int, chunkSize);
    QFETCH(int, intervalMs);
    QFETCH(bool, contentLength);
    TransferSettings::setTransferWatchdogMs(1500);
    Reply reply = FakeMakerServer::text(QByteArray(2000, 'x') + "end");
    reply.contentLength = contentLength;
    reply.chunkSize = chunkSize;
    reply.chunkIntervalMs = intervalMs;
    m_server->setReply("GET", "/slow.txt", reply);
    download("/slow.txt", "DL/");
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }, 20000), Done);
    QCOMPARE(m_root->read("DL/slow.txt"), reply.body);
}

void tst_Download::folderTargetReportsFailureNotSuccess()
{
    m_server->setFile("/lubox/", "index");
    QSignalSpy messages(m_controller.get(), &Controller::signalMessage);
    download("/lubox/", "DL/");
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }), Failed);
    QTRY_VERIFY(!messages.isEmpty());
    QVERIFY(messages.first().first().toString().startsWith("Unable to save the file "));
    QVERIFY(QFileInfo(m_root->path("DL")).isDir());
}

void tst_Download::vantoBrandRequestsThumbnail()
{
    classVersion::setMarque("VANTO");
    m_server->setFile("/img/board.png", "png");
    download("/img/board.png", "DL/");
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }), Done);
    QCOMPARE(m_server->lastRequest().target, QByteArray("/img/board.png?minia=true"));
    QCOMPARE(m_root->read("DL/board.png"), QByteArray("png"));
}

void tst_Download::eachOwnerSeesOnlyItsOwnPairs()
{
    Reply slow = FakeMakerServer::text(QByteArray(300, 'a'));
    slow.chunkSize = 50;
    slow.chunkIntervalMs = 20;
    m_server->setReply("GET", "/a.txt", slow);
    m_server->setFile("/b.txt", "b");
    Controller other;
    StatusLog otherLog(&other);

    download("/a.txt", "DL/A/");
    emit other.signalurltodownload(QString::fromUtf8(url("/b.txt")), "DL/B/", 0);

    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }), Done);
    QCOMPARE(otherLog.waitFor("m_FLAG_FichierTelecharge", { Done, Failed }), Done);
    QCOMPARE(m_log->pairs.size(), 3);
    QCOMPARE(otherLog.pairs.size(), 3);
    QCOMPARE(m_root->read("DL/A/a.txt"), slow.body);
    QCOMPARE(m_root->read("DL/B/b.txt"), QByteArray("b"));
}

void tst_Download::destroyingControllerMidTransferEndsWorkerFirst()
{
    QVERIFY(startStalledDownload("/stuck.bin"));
    QTRY_COMPARE(m_log->valuesOf("m_FLAG_FichierTelecharge"), QList<int> { Started });

    m_log.reset();
    m_controller.reset();
    // The worker (and its half-written temporary file) is gone once the destructor returned.
    QCOMPARE(filesIn("DL/"), QStringList { "stuck.bin" });
    QCOMPARE(m_root->read("DL/stuck.bin"), QByteArray("OLD"));
}

void tst_Download::newDownloadEndsRunningOneAsFailed()
{
    m_server->setFile("/second.bin", "second");
    QVERIFY(startStalledDownload("/first.bin"));

    download("/second.bin", "DL/");
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Failed }), Failed);
    QCOMPARE(m_log->waitFor("m_FLAG_FichierTelecharge", { Done, Failed }), Done);
    QCOMPARE(m_log->valuesOf("m_FLAG_FichierTelecharge"), (QList<int> { Started, Failed, Started, Done }));
    QCOMPARE(m_root->read("DL/first.bin"), QByteArray("OLD"));
    QCOMPARE(m_root->read("DL/second.bin"), QByteArray("second"));
}

QTEST_GUILESS_MAIN(tst_Download)
#include "tst_Download.moc"
