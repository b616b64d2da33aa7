#include "ControlFixture.h"
#include "ProcessRunner.h"
#include "TagFileStore.h"
#include "TcpFrame.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using namespace ControlFixture;

// The control server over real sockets on 127.0.0.1: connections, the reading of frames and lines,
// the frame errors, the identity request, replies, shared cursors and the reboot routine.
class tst_ControlServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listensOnTheSettingsAddressAtAFreePort();
    void badInputIsLoggedAndServingGoesOn_data();
    void badInputIsLoggedAndServingGoesOn();
    void twoFramesOnOneLineAreAnsweredInOrder();
    void aBadChecksumEndsTheLine();
    void aFrameWithoutLineFeedIsAnswered();
    void boxSendsTheIdentityTable_data();
    void boxSendsTheIdentityTable();
    void anOversizedReplyIsNotSent();
    void cursorsAreSharedByAllPeers();
    void remoteChannelStateSetsTheReport();
    void foregroundFlag();
    void rebootGoesThroughSudoOrTheMailbox_data();
    void rebootGoesThroughSudoOrTheMailbox();
    void aFloodOfIdlePeersLeavesRoomForOneMore();
    void aPeerThatReadsNoRepliesIsReadNoFurther();

private:
    std::unique_ptr<Box> m_box;
};

namespace {
QByteArray innerWithChecksum(const QByteArray &letterLenData)
{
    return letterLenData + TcpFrame::checksum(QByteArray(1, TcpFrame::Stx) + letterLenData);
}
QByteArray rawFrame(const QByteArray &letterLenData)
{
    return TcpFrame::Stx + innerWithChecksum(letterLenData) + TcpFrame::Etx;
}
} // namespace

void tst_ControlServer::init()
{
    m_box = std::make_unique<Box>();
    QVERIFY(m_box->port() != 0);
    QCOMPARE(m_box->stubs.unstubbed({ QStringLiteral("sudo"), QStringLiteral("reboot") }), QString());
}

void tst_ControlServer::cleanup()
{
    m_box.reset();
}

void tst_ControlServer::listensOnTheSettingsAddressAtAFreePort()
{
    QVERIFY(LogCapture::contains(
        QStringLiteral("Le serveur a été démarré sur le port <strong>%1</strong>.").arg(m_box->port())));
    auto peer = m_box->peer();
    QVERIFY(peer);
    QTRY_COMPARE(m_box->server->connectionCount(), 1);
    QVERIFY(LogCapture::contains(
        QStringLiteral("classTcpServer-->Nouvelle connexion!!!-->Nombre de connexion:1")));
    // A second server at the same port is refused, logged, and does not listen.
    classTcpServer second;
    second.startServer(m_box->port());
    QCOMPARE(second.serverPort(), quint16(0));
    QVERIFY(LogCapture::contains(QStringLiteral("Le serveur n'a pas pu être démarré. Raison :<br />")));
    QVERIFY(LogCapture::contains(QStringLiteral("ATTENTION: Une autre execution est déjà en cours")));

    QSignalSpy gone(m_box->server.get(), &classTcpServer::clientDisconnected);
    peer->close();
    QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, ControlPeer::defaultTimeoutMs);
    QCOMPARE(gone.first().first().toString(), QStringLiteral("127.0.0.1"));
    QTRY_COMPARE(m_box->server->connectionCount(), 0);
    QVERIFY(LogCapture::contains(QStringLiteral("classTcpServer-->Déconnecté:127.0.0.1")));
}

void tst_ControlServer::badInputIsLoggedAndServingGoesOn_data()
{
    QTest::addColumn<QList<QByteArray>>("writes"); // each flushed on its own
    QTest::addColumn<bool>("closeAfter");
    QTest::addColumn<QString>("logLine"); // a line that must appear
    QTest::addColumn<QString>("replies"); // the letters this peer gets, in order
    const QByteArray d = TcpFrame::build('D', {}) + '\n';

    QTest::newRow("truncated frame, then close")
        << QList<QByteArray> { "\x02"
                               "D0" }
        << true << QStringLiteral("classTcpServer-->Trame incomplète abandonnée à la fermeture (3 octets)")
        << QString();
    QTest::newRow("a frame in two writes") << QList<QByteArray> { "\x02"
                                                                  "D0",
        "05A\x03\n" } << false << QString() << QStringLiteral("D");
    QList<QByteArray> byBytes;
    for (char c : d)
        byBytes << QByteArray(1, c);
    QTest::newRow("one byte at a time") << byBytes << false << QString() << QStringLiteral("D");
    QTest::newRow("5 KiB without line feed or ETX")
        << QList<QByteArray> { QByteArray(1, '\x02') + QByteArray(5120, 'x') } << false
        << QStringLiteral("classTcpServer-->Trame sans fin abandonnée") << QString();
    QTest::newRow("LEN 05 over 4 bytes")
        << QList<QByteArray> { rawFrame("S05abcd") + d } << false
        << QStringLiteral("ERREUR010: la taille du message n'est pas correct. Taille reçu=4 Taille calculé=5")
        << QString();
    QTest::newRow("LEN FF over 10 bytes") << QList<QByteArray> { rawFrame("SFF0123456789") + "\n" } << false
                                          << QStringLiteral("Taille reçu=10 Taille calculé=255") << QString();
    QTest::newRow("LEN not hexadecimal")
        << QList<QByteArray> { QByteArray("\x02"
                                          "DZZ5A\x03\n") }
        << false << QStringLiteral("Taille reçu=0 Taille calculé=\"ZZ\"") << QString();
    QTest::newRow("bad checksum") << QList<QByteArray> { QByteArray("\x02"
                                                                    "D005B\x03\n") }
                                  << false
                                  << QStringLiteral("ERREUR011: le Checksum du message n'est pas correct.")
                                  << QString();
    QTest::newRow("empty frame") << QList<QByteArray> { QByteArray("\x02\x03\n") } << false
                                 << QStringLiteral("Taille reçu=-5 Taille calculé=\"\"") << QString();
    QTest::newRow("NAK") << QList<QByteArray> { QByteArray("\x02\x15"
                                                           "00EB\x03\n") }
                         << false << QStringLiteral("ERREUR009 la commande envoyée est non valide.")
                         << QString();
    QTest::newRow("stray ETX before a frame")
        << QList<QByteArray> { "xx\x03" + d } << false << QString() << QStringLiteral("D");
    QTest::newRow("lower-case letter")
        << QList<QByteArray> { TcpFrame::build('a', {}) + '\n' } << false
        << QStringLiteral("classTcpServer-->Commande inconnue: a") << QString();
    QTest::newRow("bracket") << QList<QByteArray> { TcpFrame::build('[', {}) + '\n' } << false
                             << QStringLiteral("classTcpServer-->Commande inconnue: [") << QString();
    QTest::newRow("non-ASCII letter")
        << QList<QByteArray> { TcpFrame::build('\xc3', "\x9c") + '\n' } << false
        << QStringLiteral("classTcpServer-->Commande inconnue: \\xc3") << QString();
    QTest::newRow("gated letter at level 1")
        << QList<QByteArray> { QByteArray("LEVEL1") + TcpFrame::build('K', "-1  ") + '\n' } << false
        << QStringLiteral("classTcpServer-->Commande K ignorée: niveau de télécommande \"1\"") << QString();
    QTest::newRow("invalid UTF-8 in M") << QList<QByteArray> { TcpFrame::build('M',
                                                                   "\xff\xfe"
                                                                   "ok.")
        + '\n' } << false << QStringLiteral("🔧KO-SERVICE🔧-->\\xff\\xfeok")
                                        << QStringLiteral("M");
    QTest::newRow("invalid UTF-8 in S")
        << QList<QByteArray> { TcpFrame::build('S', "\xff\xfe") + '\n' } << false
        << QStringLiteral("classTcpServer-->SetParameters:S\\xff\\xfe") << QStringLiteral("S");
    QTest::newRow("a log line and a stop phrase forged in a field")
        << QList<QByteArray> { TcpFrame::build('M', "x\nQImage: out of memory.") + '\n' } << false
        << QStringLiteral("🔧KO-SERVICE🔧-->x\\nQImage:_out of memory") << QStringLiteral("M");
}

void tst_ControlServer::badInputIsLoggedAndServingGoesOn()
{
    QFETCH(QList<QByteArray>, writes);
    QFETCH(bool, closeAfter);
    QFETCH(QString, logLine);
    QFETCH(QString, replies);

    auto first = m_box->peer();
    QVERIFY(first);
    // An earlier frame's effect, which the bad input must leave in place.
    QSignalSpy actions(m_box->server.get(), &classTcpServer::signalActions);
    QVERIFY(first->request('Z', "10042000070").valid);
    QCOMPARE(actions.size(), 1);
    first->clear();

    if (writes.first().startsWith("LEVEL1")) {
        classVersion::setTelecommande(QStringLiteral("1"));
        writes.first().remove(0, 6);
    }
    for (const QByteArray &bytes : std::as_const(writes)) {
        first->sendRaw(bytes);
        QTest::qWait(0); // lets each write reach the server on its own when it can
    }
    if (closeAfter)
        first->close();

    // A second peer is answered, and the status still holds the earlier settings.
    auto second = m_box->peer();
    QVERIFY(second);
    const ControlPeer::Reply status = second->request('D');
    QVERIFY(status.valid);
    QCOMPARE(status.data.mid(14, 11), QByteArray("10042000070"));
    if (!logLine.isEmpty())
        QTRY_VERIFY2(LogCapture::contains(logLine), qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));
    if (!closeAfter) {
        // The first peer's next line is answered after whatever its bad input gave.
        first->sendRaw("\n");
        first->send('N');
        QVERIFY(first->waitForReply('N').valid);
        QString got;
        const QList<ControlPeer::Reply> all = first->replies();
        for (qsizetype i = 0; i + 1 < all.size(); ++i)
            got += QLatin1Char(all.at(i).letter);
        QCOMPARE(got, replies);
    }
    // No peer text ever reaches the log with a line break or a phrase the handler acts on.
    for (const QString &text : { QStringLiteral("x\nQImage"), QStringLiteral("QImage: out of memory") })
        QVERIFY2(LogCapture::lineContaining(text).isEmpty(), qPrintable(LogCapture::lineContaining(text)));
}

void tst_ControlServer::twoFramesOnOneLineAreAnsweredInOrder()
{
    auto peer = m_box->peer();
    peer->sendRaw(TcpFrame::build('N', {}) + TcpFrame::build('F', {}) + '\n');
    QVERIFY(peer->waitForLines(2));
    const QList<ControlPeer::Reply> replies = peer->replies();
    QCOMPARE(replies.at(0).letter, 'N');
    QCOMPARE(replies.at(1).letter, 'F');
    QCOMPARE(replies.at(1).data, QByteArray("-1"));
}

void tst_ControlServer::aBadChecksumEndsTheLine()
{
    auto peer = m_box->peer();
    QSignalSpy messages(m_box->server.get(), &classTcpServer::SignalMessage);
    peer->sendRaw(TcpFrame::build('N', {})
        + "\x02"
          "F0047\x03"
        + TcpFrame::build('F', {}) + '\n');
    peer->send('D');
    QVERIFY(peer->waitForReply('D').valid);
    const QList<ControlPeer::Reply> replies = peer->replies();
    QCOMPARE(replies.size(), 2); // the third frame of the line was never read
    QCOMPARE(replies.first().letter, 'N');
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().first().toString(),
        QStringLiteral("<em><font color=\"red\">ERREUR011: le Checksum du message n'est pas correct.</em>"));
}

void tst_ControlServer::aFrameWithoutLineFeedIsAnswered()
{
    auto peer = m_box->peer();
    peer->sendRaw(TcpFrame::build('N', {}));
    QVERIFY(peer->waitForLines(1));
    QCOMPARE(peer->replies().first().data, QByteArray("1"));
}

void tst_ControlServer::boxSendsTheIdentityTable_data()
{
    QTest::addColumn<bool>("encipher");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QList<QByteArray>>("lines");
    const QList<QByteArray> table { "NUMEROSERIE", "ACCOUNT", "EMPREINTE", "NV00012345", "75001_PARIS", "" };
    QTest::newRow("plain") << false << QByteArray("BOX\r\n") << table;
    QTest::newRow("enciphered, no line feed") << true << QByteArray("BOX") << table;
    QTest::newRow("lower case is no request") << false << QByteArray("box\n") << QList<QByteArray>();
}

void tst_ControlServer::boxSendsTheIdentityTable()
{
    QFETCH(bool, encipher);
    QFETCH(QByteArray, request);
    QFETCH(QList<QByteArray>, lines);
    const QByteArray identity = tagFile({ { "NUMEROSERIE", "NV00012345" }, { "ACCOUNT", "75001_PARIS" } });
    QVERIFY(m_box->root.write(QStringLiteral("DATA/BOX.lupub"), encipher ? enciphered(identity) : identity));
    auto peer = m_box->peer();
    peer->sendRaw(request);
    if (!lines.isEmpty()) {
        QVERIFY(peer->waitForLines(int(lines.size())));
        QCOMPARE(peer->lines(), lines);
        return;
    }
    QVERIFY(peer->request('N').valid);
    QCOMPARE(peer->lines().size(), 1);
}

void tst_ControlServer::anOversizedReplyIsNotSent()
{
    QVERIFY(
        m_box->root.write(QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", QByteArray(60, 'a') } })));
    auto peer = m_box->peer();
    QSignalSpy messages(m_box->server.get(), &classTcpServer::SignalMessage);
    peer->send('G');
    QCOMPARE(peer->request('N').letter, 'N'); // the "G" got nothing
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().first().toString().contains(QStringLiteral("ERREUR007")));
}

void tst_ControlServer::cursorsAreSharedByAllPeers()
{
    m_box->server->slotMessageBluetooth({ QStringLiteral("ping 1"), QStringLiteral("ping 2") });
    auto one = m_box->peer();
    auto two = m_box->peer();
    QCOMPARE(one->request('A').data, QByteArray("ping 1"));
    QCOMPARE(two->request('A').data, QByteArray("ping 2"));
    QCOMPARE(one->request('A').data, QByteArray("END"));
    QCOMPARE(two->request('A').data, QByteArray("ping 1"));
}

void tst_ControlServer::remoteChannelStateSetsTheReport()
{
    auto peer = m_box->peer();
    QCOMPARE(peer->request('F').data, QByteArray("-1")); // down since the start
    QCOMPARE(peer->request('F').data, QByteArray("0 ")); // the report was read
    m_box->server->slotSavFromWebSocket(7, QStringLiteral("https://sav.example.net/t/1"));
    m_box->server->slotWebSocket(2);
    QCOMPARE(peer->request('F').data, QByteArray("7 https://sav.example.net/t/1"));
    m_box->server->slotSavFromWebSocket(12, QStringLiteral("u"));
    m_box->server->slotWebSocket(1);
    QCOMPARE(peer->request('F').data, QByteArray("0 "));
    m_box->server->slotWebSocket(0);
    QCOMPARE(peer->request('F').data, QByteArray("-1"));
}

void tst_ControlServer::foregroundFlag()
{
    auto peer = m_box->peer();
    QCOMPARE(peer->request('N').data, QByteArray("1"));
    m_box->server->slotApplicationStateChanged(Qt::ApplicationInactive);
    QCOMPARE(peer->request('N').data, QByteArray("0"));
    QVERIFY(LogCapture::contains(
        QStringLiteral("classTcpServer-->Ko-Box passe en arriere-plan (etat ApplicationInactive)")));
    m_box->server->slotApplicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(peer->request('N').data, QByteArray("1"));
    QCOMPARE(
        LogCapture::count(QStringLiteral("classTcpServer-->Ko-Box au premier plan (etat ApplicationActive)")),
        1);
}

void tst_ControlServer::rebootGoesThroughSudoOrTheMailbox_data()
{
    QTest::addColumn<bool>("service");
    QTest::addColumn<bool>("sudoStarts");
    QTest::newRow("no sibling service: sudo reboot") << false << true;
    QTest::newRow("sibling service: the mailbox") << true << true;
    QTest::newRow("sudo cannot start") << false << false;
}

void tst_ControlServer::rebootGoesThroughSudoOrTheMailbox()
{
    QFETCH(bool, service);
    QFETCH(bool, sudoStarts);
    if (service) {
        QFile marker(SyncSettings::koServicePath());
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    if (!sudoStarts)
        ProcessRunner::setProgramPath(
            QStringLiteral("sudo"), m_box->system.path() + QStringLiteral("/missing"));
    auto peer = m_box->peer();
    QCOMPARE(peer->request('X').letter, 'X');
    ProcessRunner::clearProgramPaths();
    if (service) {
        QCOMPARE(getParam(QStringLiteral("#200#"), QStringLiteral("DATA/KOSERVICE.txt")),
            QStringLiteral("REBOOT"));
        QVERIFY(m_box->stubs.calls(QStringLiteral("sudo")).isEmpty());
    } else if (sudoStarts) {
        QTRY_COMPARE(
            m_box->stubs.calls(QStringLiteral("sudo")), QList<QStringList> { { QStringLiteral("reboot") } });
        QVERIFY(!m_box->root.exists(QStringLiteral("DATA/KOSERVICE.txt")));
    } else {
        QVERIFY(LogCapture::contains(QStringLiteral("classTcpServer-->Redémarrage impossible")));
    }
}

void tst_ControlServer::aFloodOfIdlePeersLeavesRoomForOneMore()
{
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    // In batches, so that the listening socket's backlog never overflows.
    while (flood.size() < 200) {
        for (int i = 0; i < 20; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, m_box->port());
            if (flood.size() % 2 == 0)
                socket->write("\x02"
                              "D0"); // half of them stop mid-frame
            flood.push_back(std::move(socket));
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_box->server->connectionCount(), int(flood.size()), 30000);
    }
    auto fresh = m_box->peer();
    QVERIFY(fresh);
    QCOMPARE(fresh->request('D').letter, 'D');
    fresh->close();
    for (auto &socket : flood)
        socket->disconnectFromHost();
    QTRY_COMPARE_WITH_TIMEOUT(m_box->server->connectionCount(), 0, 30000);
    QCOMPARE(LogCapture::count(QStringLiteral("Trame incomplète abandonnée à la fermeture (3 octets)")), 100);
}

void tst_ControlServer::aPeerThatReadsNoRepliesIsReadNoFurther()
{
    QTcpSocket flooder;
    flooder.setReadBufferSize(1024); // Qt takes no more from the kernel than this
    flooder.connectToHost(QHostAddress::LocalHost, m_box->port());
    QVERIFY(flooder.waitForConnected(ControlPeer::defaultTimeoutMs));
    flooder.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16 * 1024);
    const QByteArray line = TcpFrame::build('D', {}) + '\n';
    const int requests = 600000; // some 27 MB of replies
    QByteArray burst;
    burst.reserve(line.size() * requests);
    for (int i = 0; i < requests; ++i)
        burst += line;
    flooder.write(burst);

    const auto pendingReplies = [this] {
        qint64 most = 0;
        for (const QTcpSocket *socket : m_box->server->findChildren<QTcpSocket *>())
            most = qMax(most, socket->bytesToWrite());
        return most;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pendingReplies() >= 256 * 1024, ControlPeer::defaultTimeoutMs);
    // Other peers are served meanwhile, and the replies waiting for the flooder stay bounded.
    auto other = m_box->peer();
    QVERIFY(other);
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(other->request('N').letter, 'N');
        QVERIFY2(pendingReplies() < 1024 * 1024, qPrintable(QString::number(pendingReplies())));
    }

    // Once it reads, every request is answered.
    qint64 replies = 0;
    connect(&flooder, &QTcpSocket::readyRead, this, [&] { replies += flooder.readAll().count('\n'); });
    flooder.setReadBufferSize(0);
    replies += flooder.readAll().count('\n');
    QTRY_COMPARE_WITH_TIMEOUT(replies, qint64(requests), 120000);
}

QTEST_GUILESS_MAIN(tst_ControlServer)
#include "tst_ControlServer.moc"
