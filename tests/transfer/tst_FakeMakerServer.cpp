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

QTEST_GUILESS_MAIN(tst_FakeMakerServer)
#include "tst_FakeMakerServer.moc"
