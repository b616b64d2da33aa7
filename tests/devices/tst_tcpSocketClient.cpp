/*
 * Drives tcpSocketClient over real loopback connections and checks the lines it hands on, the
 * bytes it writes and the failures it reports. In all tests but the last a Listener plays the
 * server: the client connects, accept() takes the connection, and the test then writes or reads on
 * peer. The last test lets a ControlFixture::Box answer instead, so requests and replies are
 * checked against the real server class. Client and server share one thread, so waits for data
 * have to keep the event loop running.
 */
#include "ControlFixture.h"
#include "DiscoveryRules.h"
#include "LogCapture.h"
#include "TcpFrame.h"
#include "tcpSocketClient.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

// Upper bound of a single wait. A wait ends as soon as its condition holds, so a passing test does
// not take this long.
constexpr int timeoutMs = 30000;

// A server on 127.0.0.1 with the one connection a client makes to it.
struct Listener
{
    QTcpServer server;
    // Owned by server, which is the parent of the sockets it gives out. Null until accept()
    // succeeds, so receiveUntil() may only be called after it.
    QTcpSocket *peer = nullptr;
    QByteArray received;

    // With no port given the system picks a free one; the tests read it back with serverPort().
    Listener() { server.listen(QHostAddress(QHostAddress::LocalHost)); }

    bool accept()
    {
        // The connection may already be queued if events have run since the client connected; only
        // otherwise is there one to wait for.
        if (!server.hasPendingConnections() && !server.waitForNewConnection(timeoutMs))
            return false;
        peer = server.nextPendingConnection();
        return peer != nullptr;
    }

    // Until the bytes received end with end.
    bool receiveUntil(const QByteArray &end)
    {
        // qWaitFor runs events between two checks, which lets the client in this same thread send
        // what it holds. The bytes add up in received, so an end split over two reads is still
        // found.
        return QTest::qWaitFor(
            [&] {
                received += peer->readAll();
                return received.endsWith(end);
            },
            timeoutMs);
    }
};

// The kept text of the first frame of a reply line: letter, LEN and data.
QString keptText(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    qsizetype from = 0;
    QByteArrayView frame;
    // A line without a valid frame gives an empty string, which cannot match the replies the
    // caller expects.
    if (!TcpFrame::nextFrame(bytes, from, &frame) || TcpFrame::check(frame).error != TcpFrame::Error::None)
        return {};
    // The last two bytes are the checksum, so "K00" followed by its two hex digits is cut back to
    // "K00".
    return QString::fromUtf8(frame.first(frame.size() - 2));
}

} // namespace

// QtTest runs a slot ending in _data first, to fill the rows, then the slot of the same name once
// for each row.
class tst_tcpSocketClient : public QObject
{
    Q_OBJECT
private slots:
    void linesAreHandedOnWhole_data();
    void linesAreHandedOnWhole();
    void framesAreWrittenWithALineFeed_data();
    void framesAreWrittenWithALineFeed();
    void aSecondConnectDoesNothing();
    void failuresAreReportedAndLogged_data();
    void failuresAreReportedAndLogged();
    void anEndlessLineIsDropped();
    void speaksWithTheControlServer();
};

void tst_tcpSocketClient::linesAreHandedOnWhole_data()
{
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QStringList>("lines");
    // The second literal is split after \x02 because a hex escape takes in every hex digit that
    // follows it, and D, 0 and 0 are all hex digits. G is not one, so the first line can stay
    // whole.
    QTest::newRow("two lines in one burst") << QList<QByteArray> { "\x02G0057\x03\n\x02"
                                                                   "D00\x03\n" }
                                            << QStringList { "\x02G0057\x03\n",
                                                   "\x02"
                                                   "D00\x03\n" };
    QTest::newRow("a line in two writes")
        << QList<QByteArray> { "\x02G0", "057\x03\n" } << QStringList { "\x02G0057\x03\n" };
    QTest::newRow("UTF-8 decoded") << QList<QByteArray> { "Modèle\n" } << QStringList { "Modèle\n" };
}

void tst_tcpSocketClient::linesAreHandedOnWhole()
{
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QStringList, lines);
    Listener listener;
    tcpSocketClient client;
    QSignalSpy received(&client, &tcpSocketClient::messageReceived);
    client.connectToServer(QHostAddress(QHostAddress::LocalHost), listener.server.serverPort());
    QVERIFY(listener.accept());
    auto *socket = client.findChild<QTcpSocket *>();
    QVERIFY(socket);
    QSignalSpy arrived(socket, &QTcpSocket::readyRead);
    for (const QByteArray &bytes : std::as_const(writes)) {
        const int before = int(arrived.count());
        listener.peer->write(bytes);
        listener.peer->flush();
        // Each write has to reach the client before the next is made. Otherwise both halves could
        // arrive in one read, and the row would no longer test a line cut in two.
        QTRY_VERIFY_WITH_TIMEOUT(arrived.count() > before, timeoutMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), lines.size(), timeoutMs);
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(received.at(i).at(0).toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(received.at(i).at(1).toString(), lines.at(i));
    }
}

void tst_tcpSocketClient::framesAreWrittenWithALineFeed_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("expected"); // empty: nothing written
    // The checksum counts the start byte too: 0x02 + 0x44 + 0x30 + 0x30 = 0xA6, and 0x100 - 0xA6 =
    // 0x5A.
    QTest::newRow("empty") << 'D' << QString()
                           << QByteArray("\x02"
                                         "D005A\x03\n");
    QTest::newRow("synchronisation time")
        << 'K' << QStringLiteral("500 ") << QByteArray("\x02K04500 9A\x03\n");
    // The single character is C3 A9 in UTF-8, hence length 02. The bytes add up to 0x21D; the low
    // byte 0x1D taken from 0x100 leaves E3.
    QTest::newRow("a non-ASCII character counts its bytes") << 'M' << QStringLiteral("é")
                                                            << QByteArray("\x02M02\xc3\xa9"
                                                                          "E3\x03\n");
    QTest::newRow("255 bytes") << 'M' << QString(255, QLatin1Char('a'))
                               << TcpFrame::build('M', QByteArray(255, 'a')) + '\n';
    // 255 is the most that two hex digits can count. One byte more and the message is left out
    // whole, not cut short.
    QTest::newRow("256 bytes: nothing") << 'M' << QString(256, QLatin1Char('a')) << QByteArray();
}

void tst_tcpSocketClient::framesAreWrittenWithALineFeed()
{
    QFETCH(char, letter);
    QFETCH(QString, message);
    QFETCH(QByteArray, expected);
    Listener listener;
    tcpSocketClient client;
    client.connectToServer(QHostAddress(QHostAddress::LocalHost), listener.server.serverPort());
    // Written while the connection is being made: it goes once it is up.
    client.sendMessage(letter, message);
    client.sendMessage('A', QString()); // what follows tells that all has come
    QVERIFY(listener.accept());
    const QByteArray marker = TcpFrame::build('A', {}) + '\n';
    QVERIFY(listener.receiveUntil(marker));
    // In the 256-byte row expected is empty, so the marker must be all that arrived, with no part
    // of the refused message before it.
    QCOMPARE(listener.received, expected + marker);
}

void tst_tcpSocketClient::aSecondConnectDoesNothing()
{
    Listener first;
    Listener second;
    tcpSocketClient client;
    QSignalSpy connected(&client, &tcpSocketClient::connected);
    client.connectToServer(QHostAddress(QHostAddress::LocalHost), first.server.serverPort());
    // Called before events have run, so the client has not yet announced the first connection;
    // that attempt must still win.
    client.connectToServer(QHostAddress(QHostAddress::LocalHost), second.server.serverPort());
    QVERIFY(connected.wait(timeoutMs));
    QCOMPARE(connected.first().at(0).toString(), QStringLiteral("127.0.0.1"));
    const QList<QTcpSocket *> sockets = client.findChildren<QTcpSocket *>();
    QCOMPARE(sockets.size(), 1);
    QCOMPARE(sockets.first()->peerPort(), first.server.serverPort());
    QVERIFY(first.accept());
    // Checked last, because the wait above ran the events that would have queued a connection
    // here.
    QVERIFY(!second.server.hasPendingConnections());
}

void tst_tcpSocketClient::failuresAreReportedAndLogged_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("logged");
    QTest::newRow("refused") << true
                             << QStringLiteral(
                                    "<em><font color=\"red\">ERR003: le serveur a refusé la connexion. "
                                    "(Vérifiez l'IP et le port).</em>");
    QTest::newRow("closed by the server")
        << false << QStringLiteral("<em><font color=\"red\">ERR004: le serveur a coupé la connexion.</em>");
}

void tst_tcpSocketClient::failuresAreReportedAndLogged()
{
    QFETCH(bool, refused);
    QFETCH(QString, logged);
    LogCapture log { { QStringLiteral("lubox.devices") } };
    auto listener = std::make_unique<Listener>();
    const quint16 port = listener->server.serverPort();
    if (refused)
        listener.reset(); // the port just freed: nothing listens there
    tcpSocketClient client;
    QSignalSpy errors(&client, &tcpSocketClient::socketErrorOccurred);
    QSignalSpy disconnected(&client, &tcpSocketClient::disconnected);
    client.connectToServer(QHostAddress(QHostAddress::LocalHost), port);
    if (!refused) {
        QVERIFY(listener->accept());
        listener->peer->write("\x02G0"); // half a line, dropped with the connection
        listener->peer->flush();
        listener->peer->disconnectFromHost();
        QVERIFY(disconnected.wait(timeoutMs));
    }
    // Both rows pass here: a close by the server must be reported as a socket error too, besides
    // the disconnected signal.
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), timeoutMs);
    QVERIFY(!errors.first().at(0).toString().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(logged), timeoutMs);
    // The three bytes are 0x02, G and 0. A refused connection has received nothing, so no such
    // line is expected for it.
    if (!refused)
        QVERIFY(log.contains(
            QStringLiteral("Ligne incomplète abandonnée à la fermeture (3 octets) de 127.0.0.1")));
    // No reconnection, and nothing is written on a failed connection.
    client.sendMessage('G', QString());
    // A second socket here would mean that the client had tried to connect again.
    QCOMPARE(client.findChildren<QTcpSocket *>().size(), 1);
}

void tst_tcpSocketClient::anEndlessLineIsDropped()
{
    LogCapture log { { QStringLiteral("lubox.devices") } };
    Listener listener;
    tcpSocketClient client;
    QSignalSpy received(&client, &tcpSocketClient::messageReceived);
    client.connectToServer(QHostAddress(QHostAddress::LocalHost), listener.server.serverPort());
    QVERIFY(listener.accept());
    // 5 KiB without a line end, the rest of that line, then a line of its own.
    listener.peer->write(QByteArray(5 * 1024, 'x'));
    listener.peer->flush();
    // Waiting for the log line ensures that the 5120 bytes are dropped before the rest comes, so
    // the client must remember that it is still inside the dropped line.
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("Ligne sans fin abandonnée")), timeoutMs);
    listener.peer->write(QByteArray(100, 'y') + "\nnext\n");
    // The y bytes and their line feed only finish the dropped line. Were they handed on, they
    // would come first and the text compared below would not be "next".
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, timeoutMs);
    QCOMPARE(received.first().at(1).toString(), QStringLiteral("next\n"));
}

void tst_tcpSocketClient::speaksWithTheControlServer()
{
    ControlFixture::Box box;
    QVERIFY(box.root.write(QStringLiteral("DATA/BOX.lupub"),
        ControlFixture::tagFile({ { "NUMEROSERIE", "NV00012345" }, { "ACCOUNT", "ACC42" },
            { "MARQUE", "VANTO" }, { "MODELE", "KB-4" }, { "VERSION", "V8.30" } })));
    // The 3, 7 and 4321 given here are expected back in the reply to D as playlist, slide and
    // elapsed time.
    box.server->slotStatus(false, 3, 7, 4321, 1, 1, 1, 100, 0, 100);
    QSignalSpy position(box.server.get(), &classTcpServer::signalVideoSynchro);
    tcpSocketClient client;
    QSignalSpy received(&client, &tcpSocketClient::messageReceived);
    client.connectToServer(QHostAddress(QHostAddress::LocalHost), box.port());
    // The three requests go out without waiting for replies, which are then told apart by order
    // alone: 0 answers G, 1 answers D and 2 answers K.
    client.sendMessage('G', QString());
    client.sendMessage('D', QString());
    client.sendMessage('K', QStringLiteral("12345"));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 3, timeoutMs);

    const DiscoveryRules::BoxInformation information
        = DiscoveryRules::readInformation(keptText(received.at(0).at(1).toString()));
    // The first five values come from the tag file written above; the domain, player name and
    // level are not set in this test.
    QCOMPARE((QStringList { information.serial, information.account, information.brand, information.model,
                 information.version, information.domain, information.playerName, information.level }),
        (QStringList {
            "NV00012345", "ACC42", "VANTO", "KB-4", "V8.30", "https://maker.example.net/", "Accueil", "2" }));
    const DiscoveryRules::BoxStatus status
        = DiscoveryRules::readStatus(keptText(received.at(1).at(1).toString()));
    QCOMPARE((QList<int> { status.playlist, status.slide, status.elapsedMs }), (QList<int> { 3, 7, 4321 }));
    // The reply to K is its letter with length 00 and no data; the position itself shows up in the
    // server's signal.
    QCOMPARE(keptText(received.at(2).at(1).toString()), QStringLiteral("K00"));
    QCOMPARE(position.count(), 1);
    QCOMPARE(position.first().at(0).toInt(), 12345);
}

QTEST_GUILESS_MAIN(tst_tcpSocketClient)
#include "tst_tcpSocketClient.moc"
