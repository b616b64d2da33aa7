/*
 * Drives TvRotationClient against a local FakeTvServer and checks both ends: the HTTP request that
 * arrives, and the replyLogged signal and log lines that follow the answer. init() gives each test
 * a new server and a client pointed at it; a test then sets how the server answers, sends a
 * rotation and waits for replyLogged. The signal's first argument tells a good answer from a
 * failed one. Spies and expected warnings are set up before the request, so that nothing is
 * missed.
 */
#include "TvRotationClient.h"

#include "FakeTvServer.h"
#include "LogCapture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QtTest>

class tst_TvRotationClient : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void postsRotationWithKeyHeaderToVideoService();
    void bodyIsIndentedWithMembersInOrder();
    void twoRequestsInARowDoNotWaitForEachOther();
    void refusedKeyIsLoggedAsWarning();
    void unreachableTvIsLoggedAsWarning();
    void keyIsNeverLogged();
    void defaultsAreLocalTvAndFactoryKey();

private:
    // Declared before the client so that it is destroyed after it: members go in reverse order.
    std::unique_ptr<FakeTvServer> m_tv;
    std::unique_ptr<TvRotationClient> m_client;
};

void tst_TvRotationClient::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    // The previous test's client goes first, so that it does not outlive the server it was pointed
    // at.
    m_client.reset();
    m_tv = std::make_unique<FakeTvServer>();
    m_client = std::make_unique<TvRotationClient>();
    m_client->setAddress(m_tv->address());
    m_client->setPreSharedKey(QStringLiteral("k3y-under-test-16"));
}

void tst_TvRotationClient::postsRotationWithKeyHeaderToVideoService()
{
    QSignalSpy logged(m_client.get(), &TvRotationClient::replyLogged);
    m_client->setScreenRotation(270);
    QVERIFY(logged.wait());
    QCOMPARE(logged.first().first().toBool(), true);

    QCOMPARE(m_tv->requests.size(), 1);
    const FakeTvServer::Request &request = m_tv->requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/sony/video"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    QCOMPARE(request.headers.value("x-auth-psk"), QByteArray("k3y-under-test-16"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(body.value("id").toInt(), 102);
    QCOMPARE(body.value("method").toString(), QStringLiteral("setScreenRotation"));
    QCOMPARE(body.value("version").toString(), QStringLiteral("1.0"));
    QCOMPARE(body.value("params").toArray().size(), 1);
    const QJsonObject params = body.value("params").toArray().first().toObject();
    QCOMPARE(params.keys(), QStringList { "rotation" });
    // Qt holds JSON numbers as doubles, so this refuses a rotation sent as the string "270".
    QVERIFY(params.value("rotation").isDouble());
    QCOMPARE(params.value("rotation").toInt(), 270);
}

// Works on the text, since a parsed object would no longer show the indentation or the order of
// the members.
void tst_TvRotationClient::bodyIsIndentedWithMembersInOrder()
{
    const QByteArray body = TvRotationClient::rotationBody(90);
    QVERIFY(body.contains("\n    \"id\": 102"));
    const int id = body.indexOf("\"id\"");
    const int method = body.indexOf("\"method\"");
    const int params = body.indexOf("\"params\"");
    const int version = body.indexOf("\"version\"");
    // A missing method, params or version gives -1 and breaks the chain; a missing id would not,
    // but the check for the indented id above has already caught that.
    QVERIFY(id < method && method < params && params < version);
}

void tst_TvRotationClient::twoRequestsInARowDoNotWaitForEachOther()
{
    // The TV answers neither request until both have arrived.
    m_tv->holdAnswers = true;
    QSignalSpy logged(m_client.get(), &TvRotationClient::replyLogged);
    m_client->setScreenRotation(90);
    m_client->setScreenRotation(0);
    QTRY_COMPARE(m_tv->requests.size(), 2);
    // Both requests are in and no reply has been logged, so the second was sent without waiting
    // for the first one's answer.
    QCOMPARE(logged.size(), 0);
    m_tv->releaseAnswers();
    QTRY_COMPARE(logged.size(), 2);
    // A set, because the two requests may arrive in either order.
    QSet<int> rotations;
    for (const FakeTvServer::Request &request : m_tv->requests)
        rotations.insert(QJsonDocument::fromJson(request.body)["params"][0]["rotation"].toInt());
    QCOMPARE(rotations, (QSet<int> { 90, 0 }));
}

void tst_TvRotationClient::refusedKeyIsLoggedAsWarning()
{
    m_tv->status = 403;
    m_tv->answer = R"({"error":[403,"Forbidden"]})";
    QSignalSpy logged(m_client.get(), &TvRotationClient::replyLogged);
    // Also a check: the test fails if no warning starting with "Erreur: " is written.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Erreur: .*"));
    m_client->setScreenRotation(90);
    QVERIFY(logged.wait());
    QCOMPARE(logged.first().first().toBool(), false);
}

void tst_TvRotationClient::unreachableTvIsLoggedAsWarning()
{
    quint16 closedPort = 0;
    {
        // Listening on port 0 gets a free port from the system; leaving the block closes it again,
        // so that a connection to that number is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    m_client->setAddress(QStringLiteral("127.0.0.1:") + QString::number(closedPort));
    QSignalSpy logged(m_client.get(), &TvRotationClient::replyLogged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Erreur: .*"));
    m_client->setScreenRotation(0);
    QVERIFY(logged.wait());
    QCOMPARE(logged.first().first().toBool(), false);
}

void tst_TvRotationClient::keyIsNeverLogged()
{
    LogCapture log({ QStringLiteral("lubox.player") });
    QSignalSpy logged(m_client.get(), &TvRotationClient::replyLogged);
    m_client->setScreenRotation(90);
    const bool answered = logged.wait();
    // Changed only after the first answer is in, so that one request succeeds and the next is
    // refused: both logging paths run under the capture.
    m_tv->status = 403;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Erreur: .*"));
    m_client->setScreenRotation(90);
    const bool refused = logged.wait();

    QVERIFY(answered && refused);
    // Without captured lines, the search for the key below would pass while proving nothing.
    QVERIFY(!LogCapture::lines().isEmpty());
    const QString key = QStringLiteral("k3y-under-test-16");
    QVERIFY2(LogCapture::lineContaining(key).isEmpty(), qPrintable(LogCapture::lineContaining(key)));
}

void tst_TvRotationClient::defaultsAreLocalTvAndFactoryKey()
{
    // A client of its own, since init() has already given m_client another address and key.
    TvRotationClient client;
    QCOMPARE(client.address(), QStringLiteral("127.0.0.1"));
    // Compares the length alone, so the key's text does not appear in the test.
    QCOMPARE(TvRotationClient::defaultPreSharedKey().size(), 16);
}

QTEST_GUILESS_MAIN(tst_TvRotationClient)
#include "tst_TvRotationClient.moc"
