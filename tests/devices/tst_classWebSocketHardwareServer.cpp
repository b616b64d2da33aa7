#include "DeviceSettings.h"
#include "HardwarePage.h"
#include "LogCapture.h"
#include "MessageHandler.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "classWebSocketHardwareServer.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <climits>
#include <memory>
#include <vector>

namespace {

QString screensDetected(const char *serials)
{
    return QStringLiteral(R"({"data":{"serial_numbers":%1},"type":"SCREENS_DETECTED"})")
        .arg(QLatin1String(serials));
}

QString errorMessage(const QString &reason)
{
    return QStringLiteral(R"({"data":{"reason":"%1"},"type":"ERROR"})").arg(reason);
}

// The warning every refusal logs, expected by the test that causes it.
void expectRefusal(const QString &peer, const QString &reason)
{
    QTest::ignoreMessage(QtWarningMsg,
        qPrintable(QStringLiteral("[WSHardware] Erreur protocole de %1 : %2").arg(peer, reason)));
}

QString volumeMessage(int value)
{
    return QStringLiteral(R"({"data":{"value":%1},"type":"VOLUME"})").arg(value);
}

// A page that writes WebSocket frames by hand, to send what QWebSocket never would: a text
// frame that is not UTF-8, or half a frame before it goes away.
class RawPage
{
public:
    bool open(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        QByteArray answer;
        const bool done = QTest::qWaitFor(
            [&] {
                answer += m_socket.readAll();
                return answer.contains("\r\n\r\n");
            },
            20000);
        return done && answer.startsWith("HTTP/1.1 101");
    }
    // One masked client frame; payloadLength larger than payload leaves the frame unfinished.
    void sendFrame(quint8 opcode, const QByteArray &payload, qint64 payloadLength = -1)
    {
        const qint64 length = payloadLength < 0 ? payload.size() : payloadLength;
        QByteArray frame;
        frame.append(char(0x80 | opcode));
        if (length < 126) {
            frame.append(char(0x80 | length));
        } else {
            frame.append(char(0x80 | 126));
            frame.append(char((length >> 8) & 0xff));
            frame.append(char(length & 0xff));
        }
        const char mask[4] = { 0x12, 0x34, 0x56, 0x78 };
        frame.append(mask, 4);
        for (qsizetype i = 0; i < payload.size(); ++i)
            frame.append(char(payload.at(i) ^ mask[i % 4]));
        m_socket.write(frame);
        m_socket.flush();
    }
    void abort() { m_socket.abort(); }
    QString peer() const { return QStringLiteral("127.0.0.1:%1").arg(m_socket.localPort()); }

private:
    QTcpSocket m_socket;
};

} // namespace

class tst_classWebSocketHardwareServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void connectingPageFirstHearsSerialNumber_data();
    void connectingPageFirstHearsSerialNumber();
    void unreadableIdentityKeepsLastGoodLoad();
    void messagesBecomeSignalsOrRefusals_data();
    void messagesBecomeSignalsOrRefusals();
    void volumeChangeReachesEveryPage();
    void secondInstanceOnSamePortLeavesFirstServing();
    void badInputAffectsOnlyItsOwnConnection_data();
    void badInputAffectsOnlyItsOwnConnection();
    void floodOfPagesLeavesNoClientBehind();
    void destroyingServerClosesItsPages();

private:
    // A server on a free port whose volume requests come straight back as notifications, as
    // they do through the amplifier.
    std::unique_ptr<classWebSocketHardwareServer> makeServer();
    std::unique_ptr<HardwarePage> openPage(classWebSocketHardwareServer &server);

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LogCapture> m_log;
};

void tst_classWebSocketHardwareServer::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.devices") });
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), "NUMEROSERIE=\"12345\"\r\nEMPREINTE=\"\"\r\n"));
}

void tst_classWebSocketHardwareServer::cleanup()
{
    DeviceSettings::resetToDefaults();
    m_log.reset();
    m_root.reset();
}

std::unique_ptr<classWebSocketHardwareServer> tst_classWebSocketHardwareServer::makeServer()
{
    auto server = std::make_unique<classWebSocketHardwareServer>(quint16(0));
    classWebSocketHardwareServer *raw = server.get();
    connect(raw, &classWebSocketHardwareServer::signalVolumeSet, raw,
        &classWebSocketHardwareServer::notifyVolume);
    return server;
}

std::unique_ptr<HardwarePage> tst_classWebSocketHardwareServer::openPage(classWebSocketHardwareServer &server)
{
    auto page = std::make_unique<HardwarePage>();
    if (!page->open(server.serverPort()) || !page->waitForMessages(1))
        return nullptr;
    return page;
}

void tst_classWebSocketHardwareServer::connectingPageFirstHearsSerialNumber_data()
{
    QTest::addColumn<QByteArray>("identity"); // empty: no file
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<QString>("expected");
    QTest::newRow("serial") << QByteArray("NUMEROSERIE=\" 12345 \"\r\nEMPREINTE=\"\"\r\n") << false
                            << screensDetected(R"(["12345"])");
    QTest::newRow("enciphered file") << QByteArray("12345") << true << screensDetected(R"(["12345"])");
    QTest::newRow("empty serial") << QByteArray("NUMEROSERIE=\"\"\r\nEMPREINTE=\"\"\r\n") << false
                                  << screensDetected("[]");
    QTest::newRow("no key") << QByteArray("CODE=\"K7Q2\"\r\nEMPREINTE=\"\"\r\n") << false
                            << screensDetected(R"(["NULL"])");
    QTest::newRow("no file since start") << QByteArray() << false << screensDetected(R"(["NULL"])");
}

void tst_classWebSocketHardwareServer::connectingPageFirstHearsSerialNumber()
{
    QFETCH(QByteArray, identity);
    QFETCH(bool, enciphered);
    QFETCH(QString, expected);
    QFile::remove(m_root->path(QStringLiteral("DATA/BOX.lupub")));
    if (enciphered)
        QVERIFY(writeParamsCrypt({ { QStringLiteral("NUMEROSERIE") }, { QString::fromLatin1(identity) } },
            QStringLiteral("DATA/BOX.lupub")));
    else if (!identity.isEmpty())
        QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), identity));

    auto server = makeServer();
    QVERIFY(server->isListening());
    QSignalSpy connected(server.get(), &classWebSocketHardwareServer::clientConnected);
    auto page = openPage(*server);
    QVERIFY(page);
    QCOMPARE(page->messages().first(), expected);
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.first().first().toString(), page->peer());

    // Nothing came between: the next message is the answer to this one.
    expectRefusal(page->peer(), QStringLiteral("Invalid JSON: no error occurred"));
    page->send(QStringLiteral("[]"));
    QVERIFY(page->waitForMessages(2));
    QCOMPARE(page->messages().size(), 2);
    QCOMPARE(page->last(), errorMessage(QStringLiteral("Invalid JSON: no error occurred")));
}

void tst_classWebSocketHardwareServer::unreadableIdentityKeepsLastGoodLoad()
{
    auto server = makeServer();
    QCOMPARE(openPage(*server)->messages().first(), screensDetected(R"(["12345"])"));

    // A file gone since the last good load: the serial number of that load.
    QVERIFY(QFile::remove(m_root->path(QStringLiteral("DATA/BOX.lupub"))));
    QCOMPARE(openPage(*server)->messages().first(), screensDetected(R"(["12345"])"));

    // A readable file is read again.
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), "NUMEROSERIE=\"678\"\r\nEMPREINTE=\"\"\r\n"));
    QCOMPARE(openPage(*server)->messages().first(), screensDetected(R"(["678"])"));
}

void tst_classWebSocketHardwareServer::messagesBecomeSignalsOrRefusals_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason"); // empty: accepted
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QVariantList>("arguments");

    const QVariantMap none;
    const QString range = QStringLiteral("VOLUME 'value' must be between 0 and 100");
    auto accepted
        = [](const char *name, const char *message, const char *signal, const QVariantList &arguments) {
              QTest::newRow(name) << QString::fromUtf8(message) << QString() << QString::fromLatin1(signal)
                                  << arguments;
          };
    auto refused = [](const char *name, const char *message, const QString &reason) {
        QTest::newRow(name) << QString::fromUtf8(message) << reason << QString() << QVariantList();
    };

    accepted("set 0", R"({"type":"VOLUME","data":{"action":"set","value":0}})", "set", { 0, none });
    accepted("set 100", R"({"type":"VOLUME","data":{"action":"set","value":100}})", "set", { 100, none });
    const QVariantMap device { { QStringLiteral("brand"), QStringLiteral("Denon") },
        { QStringLiteral("model"), QStringLiteral("AVR") },
        { QStringLiteral("ip"), QStringLiteral("127.0.0.9") }, { QStringLiteral("port"), 11080 },
        { QStringLiteral("zone"), QStringLiteral("main") } };
    accepted("device passed whole",
        R"({"type":"VOLUME","data":{"action":"set","value":50,"device":{"brand":"Denon","model":"AVR",)"
        R"("ip":"127.0.0.9","port":11080,"zone":"main"}}})",
        "set", { 50, device });
    accepted("device not an object", R"({"type":"VOLUME","data":{"action":"up","device":"Denon"}})", "up",
        { 5, none });
    refused("set -1", R"({"type":"VOLUME","data":{"action":"set","value":-1}})", range);
    refused("set 101", R"({"type":"VOLUME","data":{"action":"set","value":101}})", range);
    refused("set 50.5", R"({"type":"VOLUME","data":{"action":"set","value":50.5}})", range);
    refused("set null", R"({"type":"VOLUME","data":{"action":"set","value":null}})", range);
    refused("set text", R"({"type":"VOLUME","data":{"action":"set","value":"50"}})", range);
    refused("set without value", R"({"type":"VOLUME","data":{"action":"set"}})",
        QStringLiteral("VOLUME 'set' requires 'value'"));
    accepted("up without step", R"({"type":"VOLUME","data":{"action":"up"}})", "up", { 5, none });
    accepted("up step 0", R"({"type":"VOLUME","data":{"action":"up","step":0}})", "up", { 0, none });
    accepted("down step -3", R"({"type":"VOLUME","data":{"action":"down","step":-3}})", "down", { -3, none });
    accepted(
        "fractional step", R"({"type":"VOLUME","data":{"action":"down","step":2.5}})", "down", { 5, none });
    accepted("largest step", R"({"type":"VOLUME","data":{"action":"up","step":2147483647}})", "up",
        { INT_MAX, none });
    refused("volume action", R"({"type":"VOLUME","data":{"action":"mute"}})",
        QStringLiteral("VOLUME unknown action: mute"));
    refused("type in lower case", R"({"type":"volume","data":{"action":"set","value":5}})",
        QStringLiteral("Unknown type: volume"));
    refused("type not a text", R"({"type":7,"data":{}})", QStringLiteral("Unknown type: "));
    refused("no data", R"({"type":"VOLUME"})", QStringLiteral("Missing 'type' or 'data' field"));
    refused("no type", R"({"data":{}})", QStringLiteral("Missing 'type' or 'data' field"));
    refused(
        "data an array", R"({"type":"VOLUME","data":[]})", QStringLiteral("'data' must be a JSON object"));
    refused("data null", R"({"type":"PRINT","data":null})", QStringLiteral("'data' must be a JSON object"));

    const QVariantMap ticket { { QStringLiteral("title"), QStringLiteral("Ticket 12") },
        { QStringLiteral("lines"), QVariantList { QStringLiteral("a"), QStringLiteral("b") } } };
    accepted("ticket",
        R"({"type":"PRINT","data":{"format":"ticket","content":{"title":"Ticket 12","lines":["a","b"]}}})",
        "ticket", { ticket });
    refused("ticket as text", R"({"type":"PRINT","data":{"format":"ticket","content":"Ticket 12"}})",
        QStringLiteral("PRINT 'ticket' requires object 'content'"));
    accepted("image not base64", R"({"type":"PRINT","data":{"format":"image","content":"%%not base64%%"}})",
        "image", { QStringLiteral("%%not base64%%") });
    const QString imageReason = QStringLiteral("PRINT 'image' requires base64 'content'");
    refused("empty image", R"({"type":"PRINT","data":{"format":"image","content":""}})", imageReason);
    refused("image a number", R"({"type":"PRINT","data":{"format":"image","content":12}})", imageReason);
    refused("no image", R"({"type":"PRINT","data":{"format":"image"}})", imageReason);
    refused("print format", R"({"type":"PRINT","data":{"format":"PDF"}})",
        QStringLiteral("PRINT unknown format: PDF"));

    accepted("open", R"({"type":"NAVIGATOR","data":{"action":"open","url":"http://127.0.0.1/menu"}})", "open",
        { QStringLiteral("http://127.0.0.1/menu") });
    const QString urlReason = QStringLiteral("NAVIGATOR 'open' requires 'url'");
    refused("open empty url", R"({"type":"NAVIGATOR","data":{"action":"open","url":""}})", urlReason);
    refused("open without url", R"({"type":"NAVIGATOR","data":{"action":"open"}})", urlReason);
    accepted("close, other members ignored", R"({"type":"NAVIGATOR","data":{"action":"close"},"id":7})",
        "close", {});
    refused("navigator action", R"({"type":"NAVIGATOR","data":{"action":"Open","url":"x"}})",
        QStringLiteral("NAVIGATOR unknown action: Open"));
}

void tst_classWebSocketHardwareServer::messagesBecomeSignalsOrRefusals()
{
    QFETCH(QString, message);
    QFETCH(QString, reason);
    QFETCH(QString, signal);
    QFETCH(QVariantList, arguments);

    auto server = makeServer();
    classWebSocketHardwareServer *s = server.get();
    QSignalSpy received(s, &classWebSocketHardwareServer::messageReceived);
    QSignalSpy refusals(s, &classWebSocketHardwareServer::signalProtocolError);
    QSignalSpy set(s, &classWebSocketHardwareServer::signalVolumeSet);
    QSignalSpy up(s, &classWebSocketHardwareServer::signalVolumeUp);
    QSignalSpy down(s, &classWebSocketHardwareServer::signalVolumeDown);
    QSignalSpy ticket(s, &classWebSocketHardwareServer::signalPrintTicket);
    QSignalSpy image(s, &classWebSocketHardwareServer::signalPrintImage);
    QSignalSpy open(s, &classWebSocketHardwareServer::signalNavigatorOpen);
    QSignalSpy close(s, &classWebSocketHardwareServer::signalNavigatorClose);
    const QHash<QString, QSignalSpy *> requests { { QStringLiteral("set"), &set },
        { QStringLiteral("up"), &up }, { QStringLiteral("down"), &down },
        { QStringLiteral("ticket"), &ticket }, { QStringLiteral("image"), &image },
        { QStringLiteral("open"), &open }, { QStringLiteral("close"), &close } };

    auto page = openPage(*server);
    QVERIFY(page);
    expectRefusal(
        page->peer(), reason.isEmpty() ? QStringLiteral("Invalid JSON: no error occurred") : reason);
    page->send(message);
    if (!reason.isEmpty()) {
        QVERIFY(page->waitForMessages(2));
        QCOMPARE(page->last(), errorMessage(reason));
        QCOMPARE(refusals.count(), 1);
        QCOMPARE(refusals.first(), QVariantList({ page->peer(), reason }));
        for (QSignalSpy *spy : requests)
            QCOMPARE(spy->count(), 0);
        QVERIFY(LogCapture::contains(QStringLiteral("[WSHardware] Erreur protocole de ") + page->peer()));
    } else {
        QSignalSpy *emitted = requests.value(signal);
        QTRY_COMPARE_WITH_TIMEOUT(emitted->count(), 1, 20000);
        QCOMPARE(emitted->first(), arguments);
        for (QSignalSpy *spy : requests)
            QCOMPARE(spy->count(), spy == emitted ? 1 : 0);
        // No error came back: the next message answers the next request (a "set" is notified
        // back first, by this fixture's wiring).
        page->send(QStringLiteral("[]"));
        const int expected = signal == QLatin1String("set") ? 3 : 2;
        QVERIFY(page->waitForMessages(expected));
        QCOMPARE(page->messages().size(), expected);
        if (signal == QLatin1String("set"))
            QCOMPARE(page->messages().at(1), volumeMessage(arguments.first().toInt()));
        QCOMPARE(page->last(), errorMessage(QStringLiteral("Invalid JSON: no error occurred")));
        QCOMPARE(refusals.count(), 1);
    }
    QCOMPARE(received.first(), QVariantList({ page->peer(), message }));
    QVERIFY(page->isConnected());
}

void tst_classWebSocketHardwareServer::volumeChangeReachesEveryPage()
{
    auto server = makeServer();
    server->notifyVolume(40);
    QVERIFY(LogCapture::contains(QStringLiteral("[WSHardware] notifyVolume = 40 -> 0 client(s)")));

    auto first = openPage(*server);
    auto second = openPage(*server);
    QVERIFY(first && second);
    server->notifyVolume(40);
    QVERIFY(LogCapture::contains(QStringLiteral("[WSHardware] notifyVolume = 40 -> 2 client(s)")));
    for (HardwarePage *page : { first.get(), second.get() }) {
        QVERIFY(page->waitForMessages(2));
        QCOMPARE(page->last(), volumeMessage(40));
    }
    server->broadcastMessage(QStringLiteral("as it stands"));
    QVERIFY(second->waitForMessages(3));
    QCOMPARE(second->last(), QStringLiteral("as it stands"));
}

void tst_classWebSocketHardwareServer::secondInstanceOnSamePortLeavesFirstServing()
{
    auto first = makeServer();
    QVERIFY(first->isListening());
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(
            QStringLiteral("^\\[WSHardware\\] Impossible de démarrer le serveur sur le port %1 : .+")
                .arg(first->serverPort())));
    classWebSocketHardwareServer second(first->serverPort());
    QVERIFY(!second.isListening());
    QCOMPARE(second.port(), first->serverPort());

    auto page = openPage(*first);
    QVERIFY(page);
    page->send(QStringLiteral(R"({"type":"VOLUME","data":{"action":"set","value":12}})"));
    QVERIFY(page->waitForMessages(2));
    QCOMPARE(page->last(), volumeMessage(12));
}

namespace {
enum Kind { Text, Binary, RawText, Oversized, OversizedInPieces, GoneMidMessage };
}

void tst_classWebSocketHardwareServer::badInputAffectsOnlyItsOwnConnection_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("reason"); // the ERROR sent back; empty: none
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("warning"); // a warning naming the peer; empty: none

    QTest::newRow("JSON array") << int(Text) << QByteArray("[1,2]")
                                << QStringLiteral("Invalid JSON: no error occurred") << false << QString();
    const QByteArray truncated = R"({"type":"VOLUME","data":{"action":)";
    QJsonParseError parse;
    QJsonDocument::fromJson(truncated, &parse);
    QTest::newRow("truncated JSON") << int(Text) << truncated
                                    << QStringLiteral("Invalid JSON: ") + parse.errorString() << false
                                    << QString();
    QTest::newRow("binary frame") << int(Binary) << QByteArray("\x01\x02\x03", 3)
                                  << QStringLiteral("Binary frames not supported, JSON text expected")
                                  << false << QString();
    QTest::newRow("text not UTF-8") << int(RawText) << QByteArray("{\"type\":\"\xff\xfe\"}") << QString()
                                    << true << QStringLiteral("[WSHardware] Connexion fermée de ");
    QTest::newRow("above the limit") << int(Oversized) << QByteArray() << QString() << true
                                     << QStringLiteral("[WSHardware] Message trop long de ");
    QTest::newRow("above the limit in pieces") << int(OversizedInPieces) << QByteArray() << QString() << true
                                               << QStringLiteral("[WSHardware] Message trop long de ");
    QTest::newRow("gone mid-message")
        << int(GoneMidMessage) << QByteArray("{\"type\":") << QString() << true << QString();
    QTest::newRow("CR LF and a trigger phrase")
        << int(Text)
        << (QByteArray("{\"type\":\"NAVIGATOR\",\r\n\"data\":{\"action\":\"open\",\"url\":\"http://x/?q=")
               + MessageHandler::triggerPhrases().at(1).toUtf8() + "\\r\\nFatal: x\"}}")
        << QString() << false << QString();
}

void tst_classWebSocketHardwareServer::badInputAffectsOnlyItsOwnConnection()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, payload);
    QFETCH(QString, reason);
    QFETCH(bool, closes);
    QFETCH(QString, warning);

    const qint64 limit = 64 * 1024;
    DeviceSettings::setHardwareMessageLimit(limit);
    auto server = makeServer();
    QSignalSpy gone(server.get(), &classWebSocketHardwareServer::clientDisconnected);
    auto other = openPage(*server);
    QVERIFY(other);

    QString peer;
    std::unique_ptr<HardwarePage> page;
    RawPage raw;
    auto expectWarnings = [&] {
        if (!reason.isEmpty())
            expectRefusal(peer, reason);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(warning + peer)));
    };
    if (kind == RawText || kind == GoneMidMessage) {
        QVERIFY(raw.open(server->serverPort()));
        peer = raw.peer();
        expectWarnings();
        if (kind == RawText) {
            raw.sendFrame(0x1, payload);
        } else {
            raw.sendFrame(0x1, payload, 1000);
            QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("Client connecté: ") + peer), 20000);
            raw.abort();
        }
    } else {
        page = openPage(*server);
        QVERIFY(page);
        peer = page->peer();
        expectWarnings();
        if (kind == Binary) {
            page->sendBinary(payload);
        } else if (kind == Text) {
            page->send(QString::fromUtf8(payload));
        } else {
            if (kind == OversizedInPieces)
                page->socket().setOutgoingFrameSize(limit / 4);
            page->send(QString(int(limit) + 1, QLatin1Char('x')));
        }
    }

    if (closes) {
        QTRY_VERIFY_WITH_TIMEOUT(gone.count() == 1, 20000);
        QCOMPARE(gone.first().first().toString(), peer);
        if (page)
            QVERIFY(page->waitForClose());
    } else if (!reason.isEmpty()) {
        QVERIFY(page->waitForMessages(2));
        QCOMPARE(page->last(), errorMessage(reason));
    }
    if (!warning.isEmpty())
        QVERIFY2(!LogCapture::warnings(warning + peer).isEmpty(), qPrintable(LogCapture::lines().join('\n')));

    // Every other page is still served, and so is this one when it stays.
    other->send(QStringLiteral(R"({"type":"VOLUME","data":{"action":"set","value":40}})"));
    QVERIFY(other->waitForMessages(2));
    QCOMPARE(other->last(), volumeMessage(40));
    if (!closes) {
        QVERIFY(page->isConnected());
        QTRY_COMPARE_WITH_TIMEOUT(page->last(), volumeMessage(40), 20000);
    }
    QCOMPARE(server->clientCount(), closes ? 1 : 2);

    // A peer's text reaches the log as one line, and no phrase the handler acts on gets through.
    for (const QString &line : LogCapture::lines()) {
        if (line.contains(QLatin1String("[WSHardware]")))
            QVERIFY2(
                !line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')), qPrintable(line));
        for (const QString &phrase : MessageHandler::triggerPhrases())
            QVERIFY2(!line.contains(phrase), qPrintable(line));
    }
}

void tst_classWebSocketHardwareServer::floodOfPagesLeavesNoClientBehind()
{
    auto server = makeServer();
    QSignalSpy gone(server.get(), &classWebSocketHardwareServer::clientDisconnected);
    std::vector<std::unique_ptr<HardwarePage>> pages;
    for (int i = 0; i < 200; ++i) {
        pages.push_back(std::make_unique<HardwarePage>());
        QVERIFY2(pages.back()->open(server->serverPort()), qPrintable(QString::number(i)));
    }
    for (const auto &page : pages) {
        QVERIFY(page->waitForMessages(1));
        QCOMPARE(page->messages().first(), screensDetected(R"(["12345"])"));
    }
    QCOMPARE(server->clientCount(), 200);

    for (const auto &page : pages)
        page->close();
    QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 200, 60000);
    QCOMPARE(server->clientCount(), 0);
    pages.clear();

    auto late = openPage(*server);
    QVERIFY(late);
    QCOMPARE(late->messages().first(), screensDetected(R"(["12345"])"));
}

void tst_classWebSocketHardwareServer::destroyingServerClosesItsPages()
{
    auto server = makeServer();
    auto first = openPage(*server);
    auto second = openPage(*server);
    QVERIFY(first && second);
    server.reset();
    QVERIFY(first->waitForClose());
    QVERIFY(second->waitForClose());
}

QTEST_GUILESS_MAIN(tst_classWebSocketHardwareServer)
#include "tst_classWebSocketHardwareServer.moc"
