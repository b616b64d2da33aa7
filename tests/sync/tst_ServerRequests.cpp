#include "SyncFixture.h"

#include "CheckCycle.h"
#include "FakeMakerServer.h"
#include "ServerRequests.h"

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
