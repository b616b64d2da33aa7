#include "FakeMakerServer.h"

#include <QTcpSocket>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

// The fake server itself, where its own faults would make transfer tests crash or lie.
class tst_FakeMakerServer : public QObject
{
    Q_OBJECT
private slots:
    void trickleSurvivesClientsResettingMidBody();
    void endlessBodyAndDeclaredLengthKnobs();
};

void tst_FakeMakerServer::trickleSurvivesClientsResettingMidBody()
{
#ifndef Q_OS_UNIX
    QSKIP("needs SO_LINGER to reset a connection");
#else
    FakeMakerServer server;
    QVERIFY(server.listen());
    // Far more pieces than go out before the client resets.
    FakeMakerServer::Reply trickle = FakeMakerServer::generated(1024 * 1024 * 1024);
    trickle.chunkSize = 16 * 1024;
    trickle.chunkIntervalMs = 0;
    server.setReply("GET", "/t", trickle);

    // A client that resets the connection while pieces are still due: the server's next write
    // fails inside the trickle and drops the connection there and then.
    for (int i = 0; i < 50; ++i) {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, server.port());
        QTRY_COMPARE(client.state(), QAbstractSocket::ConnectedState);
        client.write("GET /t HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QTRY_VERIFY(client.bytesAvailable() > 0);
        const struct linger reset
        {
            1, 0
        };
        QCOMPARE(
            ::setsockopt(int(client.socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
        client.abort();
        QTest::qWait(5);
    }

    server.setFile("/after", "still here");
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.port());
    QTRY_COMPARE(client.state(), QAbstractSocket::ConnectedState);
    client.write("GET /after HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    QTRY_VERIFY((answer += client.readAll()).endsWith("still here"));
#endif
}

void tst_FakeMakerServer::endlessBodyAndDeclaredLengthKnobs()
{
    FakeMakerServer server;
    QVERIFY(server.listen());
    server.setReply("GET", "/endless", FakeMakerServer::endlessBody(8 * 1024 * 1024));
    FakeMakerServer::Reply longer = FakeMakerServer::text(QByteArray(100, 'x'));
    longer.declaredLength = 10;
    server.setReply("GET", "/longer", longer);

    auto fetch = [&server](const QByteArray &path, qint64 atLeast) {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, server.port());
        client.waitForConnected(5000);
        client.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        if (!QTest::qWaitFor([&] { return (answer += client.readAll()).size() >= atLeast; }, 10000))
            qWarning() << "fake server answer short:" << answer.size();
        return answer;
    };
    // Far more than any generated body's pattern, with no length and the connection still open.
    const QByteArray endless = fetch("/endless", 3 * 1024 * 1024);
    QVERIFY(endless.size() >= 3 * 1024 * 1024);
    QVERIFY(!endless.left(endless.indexOf("\r\n\r\n")).contains("Content-Length"));
    const QByteArray answer = fetch("/longer", 100);
    QVERIFY(answer.contains("Content-Length: 10\r\n"));
    QVERIFY(answer.endsWith(QByteArray(100, 'x')));
}

QTEST_GUILESS_MAIN(tst_FakeMakerServer)
#include "tst_FakeMakerServer.moc"
