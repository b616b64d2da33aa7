#include "SyncFixture.h"

#include "CheckCycle.h"
#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "ServerRequests.h"
#include "TransferSettings.h"

#include <QtTest>

using namespace SyncFixture;

// The engine's own md5 and DELETE_FILE requests against the fake server.
class tst_ServerRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void md5Request();
    void secondMd5RequestAbortsTheFirst();
    void md5Errors();
    void hostileMd5AnswerEndsWithinBounds_data();
    void hostileMd5AnswerEndsWithinBounds();
    void md5AnswerReachesTheLogCut();
    void deleteFileRequest();

private:
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_server;
};

void tst_ServerRequests::init()
{
    quietTimers();
    m_root = std::make_unique<TempDataRoot>();
    classVersion::setSystem(QStringLiteral("raspberry4"));
    m_server = std::make_unique<FakeMakerServer>();
    QVERIFY(m_server->listen());
    classVersion::setNomDeDomaine(m_server->baseUrl());
    QVERIFY(m_root->write(
        QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", "75001_A" }, { "NUMEROSERIE", "00042" } })));
}

void tst_ServerRequests::cleanup()
{
    m_server.reset();
    m_root.reset();
    SyncSettings::resetToDefaults();
    TransferSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

void tst_ServerRequests::md5Request()
{
    m_server->setReply("GET", "/lubox/json_Cmd.php?Cmd_Php=GET_MD5",
        FakeMakerServer::json(QJsonObject { { "md5", "0123456789ABCDEF0123456789ABCDEF" }, { "x", 1 } }));
    LUSYNC engine;
    engine.getMd5Player(QStringLiteral("lu_75001_A/00042/"));
    QVERIFY(engine.serverRequests().md5RequestRunning());
    QTRY_VERIFY(!engine.serverRequests().md5RequestRunning());
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.path, QByteArray("/lubox/json_Cmd.php"));
    QCOMPARE(request.query.queryItems(QUrl::FullyDecoded),
        (QList<QPair<QString, QString>> { { "Cmd_Php", "GET_MD5" }, { "PathDir", "lu_75001_A/00042/" },
            { "CHK", SyncSettings::md5CheckDigit() } }));
    QCOMPARE(engine.checkCycle().checksumPlayer(), QStringList { "0123456789ABCDEF0123456789ABCDEF" });
    QCOMPARE(engine.md5Answer(), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    QCOMPARE(engine.checkCycle().localPlayerSums(), QStringList { " " });
}

void tst_ServerRequests::secondMd5RequestAbortsTheFirst()
{
    m_server->setHandler(
        "GET", "/lubox/json_Cmd.php?Cmd_Php=GET_MD5", [](const FakeMakerServer::Request &request) {
            FakeMakerServer::Reply reply
                = FakeMakerServer::json(QJsonObject { { "md5", request.queryValue("PathDir") } });
            if (request.queryValue("PathDir") == QLatin1String("slow/"))
                reply.chunkIntervalMs = 300, reply.chunkSize = 1;
            return reply;
        });
    LUSYNC engine;
    engine.checkCycle().setCurrentPlaylists({ QStringLiteral("00042") });
    engine.getMd5Player(QStringLiteral("slow/"));
    QTRY_COMPARE(m_server->requestCount(), 1);
    engine.getMd5Player(QStringLiteral("fast/"));
    QTRY_VERIFY(!engine.serverRequests().md5RequestRunning());
    QTest::qWait(200);
    QCOMPARE(engine.checkCycle().checksumPlayer(), QStringList { "fast/" });
    QVERIFY(engine.checkCycle().localPlayerSums().isEmpty());
}

void tst_ServerRequests::md5Errors()
{
    LUSYNC engine;
    m_server->setReply("GET", "/lubox/json_Cmd.php?Cmd_Php=GET_MD5", FakeMakerServer::json(QJsonObject {}));
    engine.getMd5Player(QStringLiteral("a/"));
    QTRY_VERIFY(!engine.serverRequests().md5RequestRunning());
    QCOMPARE(engine.checkCycle().checksumPlayer(), QStringList { QString() });

    m_server->setReply("GET", "/lubox/json_Cmd.php?Cmd_Php=GET_MD5", FakeMakerServer::text("gone", 404));
    engine.getMd5Player(QStringLiteral("b/"));
    QTRY_VERIFY(!engine.serverRequests().md5RequestRunning());
    QVERIFY(!engine.md5Answer().isEmpty());
    QCOMPARE(engine.checkCycle().checksumPlayer().size(), 1);
}

void tst_ServerRequests::hostileMd5AnswerEndsWithinBounds_data()
{
    QTest::addColumn<FakeMakerServer::Reply>("reply");
    QTest::addColumn<QString>("logged");
    QTest::newRow("endless and fast") << FakeMakerServer::endlessBody() << "trop longue";
    FakeMakerServer::Reply declared = FakeMakerServer::generated(4096);
    declared.declaredLength = qint64(4) * 1024 * 1024 * 1024;
    QTest::newRow("4 GiB declared") << declared << "trop longue";
    QTest::newRow("endless and slow") << FakeMakerServer::endlessBody(20000) << "abandonnée après 1500 ms";
}

// The worker's answer limit and deadline hold for the engine's own request too: the request
// ends as a failure, within the deadline, and no sum is taken.
void tst_ServerRequests::hostileMd5AnswerEndsWithinBounds()
{
    QFETCH(FakeMakerServer::Reply, reply);
    QFETCH(QString, logged);
    TransferSettings::setAnswerLimitBytes(256 * 1024);
    TransferSettings::setRequestDeadlineMs(1500);
    m_server->setReply("GET", "/lubox/json_Cmd.php?Cmd_Php=GET_MD5", reply);
    LogCapture log;
    LUSYNC engine;
    engine.getMd5Player(QStringLiteral("lu_75001_A/00042/"));
    QTRY_VERIFY_WITH_TIMEOUT(!engine.serverRequests().md5RequestRunning(), 10000);
    QVERIFY(!engine.md5Answer().isEmpty());
    QVERIFY(engine.checkCycle().checksumPlayer().isEmpty());
    QCOMPARE(LogCapture::warnings(logged).size(), 1);
}

void tst_ServerRequests::md5AnswerReachesTheLogCut()
{
    const QString filler(100000, QLatin1Char('x'));
    m_server->setReply("GET", "/lubox/json_Cmd.php?Cmd_Php=GET_MD5",
        FakeMakerServer::json(
            QJsonObject { { "filler", filler }, { "md5", "0123456789ABCDEF0123456789ABCDEF" } }));
    LogCapture log({ QStringLiteral("lubox.sync") });
    LUSYNC engine;
    engine.getMd5Player(QStringLiteral("lu_75001_A/00042/"));
    QTRY_VERIFY(!engine.serverRequests().md5RequestRunning());
    QCOMPARE(engine.md5Answer(), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    const QString line = LogCapture::lineContaining(QStringLiteral("Recept Json"));
    QVERIFY(!line.isEmpty());
    QVERIFY2(line.size() < 1000, qPrintable(QString::number(line.size())));
}

void tst_ServerRequests::deleteFileRequest()
{
    LUSYNC engine;
    const QString path = QStringLiteral("lu_75001_A/IMAGE/a b&x=1#c.jpg");
    engine.requestDeleteFile(path);
    QCOMPARE(engine.serverRequests().commandCode(), 5);
    QTRY_COMPARE(m_server->requestsTo("/lubox/json_Cmd.php").size(), 1);
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.query.queryItems(QUrl::FullyDecoded),
        (QList<QPair<QString, QString>> { { "Cmd_Php", "DELETE_FILE" }, { "PathFile", path } }));
}

QTEST_MAIN(tst_ServerRequests)
#include "tst_ServerRequests.moc"
