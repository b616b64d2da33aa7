#include "classWebSocketHardwareServer.h"

#include "DeviceSettings.h"
#include "DevicesLog.h"
#include "OutsideText.h"
#include "classParam.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QWebSocket>
#include <QWebSocketServer>

#include <utility>

namespace {

const QString kVolume = QStringLiteral("VOLUME");
const QString kPrint = QStringLiteral("PRINT");
const QString kNavigator = QStringLiteral("NAVIGATOR");
const QString kError = QStringLiteral("ERROR");
const QString kScreensDetected = QStringLiteral("SCREENS_DETECTED");
const QString kIdentityFile = QStringLiteral("DATA/BOX.lupub");

QString messageText(const QString &type, const QJsonObject &data)
{
    const QJsonObject message { { QStringLiteral("type"), type }, { QStringLiteral("data"), data } };
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void sendIfValid(QWebSocket *socket, const QString &text)
{
    if (socket && socket->isValid())
        socket->sendTextMessage(text);
}

} // namespace

classWebSocketHardwareServer::classWebSocketHardwareServer(quint16 port, QObject *parent)
    : QObject(parent)
    , m_server(new QWebSocketServer(
          QStringLiteral("LuBox Hardware Server"), QWebSocketServer::NonSecureMode, this))
    , m_port(port)
    , m_identity(std::make_unique<classParam>())
{
    if (!m_server->listen(QHostAddress::LocalHost, m_port)) {
        qCWarning(lcDevices).noquote() << "[WSHardware] Impossible de démarrer le serveur sur le port"
                                       << m_port << ":" << m_server->errorString();
        return;
    }
    qCDebug(lcDevices).noquote() << "[WSHardware] Serveur WebSocket Hardware en écoute sur ws://127.0.0.1:"
            + QString::number(m_server->serverPort());
    connect(m_server, &QWebSocketServer::newConnection, this, &classWebSocketHardwareServer::onNewConnection);
}

classWebSocketHardwareServer::~classWebSocketHardwareServer()
{
    m_server->close();
    // Cut first: a socket closing in its destructor must not call back into a list being emptied.
    const QList<QWebSocket *> clients = std::exchange(m_clients, {});
    m_peers.clear();
    for (QWebSocket *socket : clients) {
        socket->disconnect(this);
        delete socket;
    }
    m_identity.reset();
}

quint16 classWebSocketHardwareServer::serverPort() const
{
    return m_server->serverPort();
}

bool classWebSocketHardwareServer::isListening() const
{
    return m_server->isListening();
}

void classWebSocketHardwareServer::broadcastMessage(QString message)
{
    for (QWebSocket *socket : std::as_const(m_clients))
        sendIfValid(socket, message);
}

void classWebSocketHardwareServer::notifyVolume(int value)
{
    m_lastNotifiedVolume = value;
    const QString text = messageText(kVolume, QJsonObject { { QStringLiteral("value"), value } });
    qCDebug(lcDevices).noquote() << "[WSHardware] notifyVolume =" << value << "->" << m_clients.size()
                                 << "client(s)";
    broadcastMessage(text);
}

void classWebSocketHardwareServer::onNewConnection()
{
    QWebSocket *socket = m_server->nextPendingConnection();
    if (!socket)
        return;
    // Taken at once after the handshake, so the limit holds before the first frame is read.
    const quint64 limit = quint64(qMax<qint64>(1, DeviceSettings::hardwareMessageLimit()));
    socket->setMaxAllowedIncomingFrameSize(limit);
    socket->setMaxAllowedIncomingMessageSize(limit);

    const QString peer
        = QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
    qCDebug(lcDevices).noquote() << "[WSHardware] Client connecté:" << peer;
    connect(
        socket, &QWebSocket::textMessageReceived, this, &classWebSocketHardwareServer::onTextMessageReceived);
    connect(socket, &QWebSocket::binaryMessageReceived, this,
        &classWebSocketHardwareServer::onBinaryMessageReceived);
    connect(socket, &QWebSocket::disconnected, this, &classWebSocketHardwareServer::onSocketDisconnected);
    m_clients.append(socket);
    m_peers.insert(socket, peer);
    emit clientConnected(peer);
    sendScreensDetected(socket);
}

void classWebSocketHardwareServer::onTextMessageReceived(QString message)
{
    auto *socket = qobject_cast<QWebSocket *>(sender());
    if (!socket)
        return;
    const QString peer = m_peers.value(socket);
    qCDebug(lcDevices).noquote() << "[WSHardware] Message reçu de" << peer << ":"
                                 << OutsideText::forLog(message);
    emit messageReceived(peer, message);
    handleMessage(socket, peer, message);
}

void classWebSocketHardwareServer::onBinaryMessageReceived(QByteArray message)
{
    auto *socket = qobject_cast<QWebSocket *>(sender());
    if (!socket)
        return;
    qCDebug(lcDevices).noquote() << QStringLiteral(
        "[WSHardware] Trame binaire ignorée (%1 octets) — protocole "
        "texte JSON attendu")
                                        .arg(message.size());
    sendError(
        socket, m_peers.value(socket), QStringLiteral("Binary frames not supported, JSON text expected"));
}

void classWebSocketHardwareServer::onSocketDisconnected()
{
    auto *socket = qobject_cast<QWebSocket *>(sender());
    if (!socket || !m_clients.contains(socket))
        return;
    const QString peer = m_peers.take(socket);
    // The socket closes by itself on a message past the limit or a text frame that is not UTF-8.
    const QWebSocketProtocol::CloseCode code = socket->closeCode();
    if (code == QWebSocketProtocol::CloseCodeTooMuchData) {
        qCWarning(lcDevices).noquote()
            << "[WSHardware] Message trop long de" << peer << "(plus de"
            << DeviceSettings::hardwareMessageLimit() << "octets), connexion fermée";
    } else if (code != QWebSocketProtocol::CloseCodeNormal
        && code != QWebSocketProtocol::CloseCodeGoingAway) {
        qCWarning(lcDevices).noquote() << "[WSHardware] Connexion fermée de" << peer << ":" << int(code)
                                       << OutsideText::forLog(socket->closeReason());
    }
    qCDebug(lcDevices).noquote() << "[WSHardware] Client déconnecté:" << peer;
    m_clients.removeAll(socket);
    socket->deleteLater();
    emit clientDisconnected(peer);
}

void classWebSocketHardwareServer::handleMessage(
    QWebSocket *socket, const QString &peer, const QString &message)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        sendError(socket, peer, QStringLiteral("Invalid JSON: %1").arg(error.errorString()));
        return;
    }
    const QJsonObject object = document.object();
    if (!object.contains(QLatin1String("type")) || !object.contains(QLatin1String("data"))) {
        sendError(socket, peer, QStringLiteral("Missing 'type' or 'data' field"));
        return;
    }
    const QString type = object.value(QLatin1String("type")).toString();
    const QJsonValue data = object.value(QLatin1String("data"));
    if (!data.isObject()) {
        sendError(socket, peer, QStringLiteral("'data' must be a JSON object"));
        return;
    }
    if (type == kVolume)
        handleVolume(socket, peer, data.toObject());
    else if (type == kPrint)
        handlePrint(socket, peer, data.toObject());
    else if (type == kNavigator)
        handleNavigator(socket, peer, data.toObject());
    else
        sendError(socket, peer, QStringLiteral("Unknown type: %1").arg(type));
}

void classWebSocketHardwareServer::handleVolume(
    QWebSocket *socket, const QString &peer, const QJsonObject &data)
{
    const QString action = data.value(QLatin1String("action")).toString();
    QVariantMap device;
    const QJsonValue deviceValue = data.value(QLatin1String("device"));
    if (deviceValue.isObject()) {
        const QJsonObject object = deviceValue.toObject();
        device = object.toVariantMap();
        auto field = [&object](const char *name) {
            return OutsideText::forLog(object.value(QLatin1String(name)).toString(), 256);
        };
        qCDebug(lcDevices).noquote() << "[WSHardware] VOLUME device:" << field("brand")
                                     << field("model") + QLatin1Char('@') + field("ip") + QLatin1Char(':')
                + QString::number(device.value(QStringLiteral("port")).toInt());
    }

    if (action == QLatin1String("set")) {
        if (!data.contains(QLatin1String("value"))) {
            sendError(socket, peer, QStringLiteral("VOLUME 'set' requires 'value'"));
            return;
        }
        // toInt gives the fallback for anything but a whole number: a fraction, null, a text.
        const int value = data.value(QLatin1String("value")).toInt(-1);
        if (value < 0 || value > 100) {
            sendError(socket, peer, QStringLiteral("VOLUME 'value' must be between 0 and 100"));
            return;
        }
        qCDebug(lcDevices).noquote() << "[WSHardware] VOLUME set =" << value;
        emit signalVolumeSet(value, device);
    } else if (action == QLatin1String("up")) {
        const int step = data.value(QLatin1String("step")).toInt(5);
        qCDebug(lcDevices).noquote() << "[WSHardware] VOLUME up step =" << step;
        emit signalVolumeUp(step, device);
    } else if (action == QLatin1String("down")) {
        const int step = data.value(QLatin1String("step")).toInt(5);
        qCDebug(lcDevices).noquote() << "[WSHardware] VOLUME down step =" << step;
        emit signalVolumeDown(step, device);
    } else {
        sendError(socket, peer, QStringLiteral("VOLUME unknown action: %1").arg(action));
    }
}

void classWebSocketHardwareServer::handlePrint(
    QWebSocket *socket, const QString &peer, const QJsonObject &data)
{
    const QString format = data.value(QLatin1String("format")).toString();
    const QJsonValue content = data.value(QLatin1String("content"));
    if (format == QLatin1String("ticket")) {
        if (!content.isObject()) {
            sendError(socket, peer, QStringLiteral("PRINT 'ticket' requires object 'content'"));
            return;
        }
        const QJsonObject ticket = content.toObject();
        qCDebug(lcDevices).noquote() << "[WSHardware] PRINT ticket:"
                                     << OutsideText::forLog(
                                            QJsonDocument(ticket).toJson(QJsonDocument::Compact));
        emit signalPrintTicket(ticket.toVariantMap());
    } else if (format == QLatin1String("image")) {
        const QString image = content.toString();
        if (image.isEmpty()) {
            sendError(socket, peer, QStringLiteral("PRINT 'image' requires base64 'content'"));
            return;
        }
        qCDebug(lcDevices).noquote()
            << QStringLiteral("[WSHardware] PRINT image (%1 chars base64)").arg(image.size());
        emit signalPrintImage(image);
    } else {
        sendError(socket, peer, QStringLiteral("PRINT unknown format: %1").arg(format));
    }
}

void classWebSocketHardwareServer::handleNavigator(
    QWebSocket *socket, const QString &peer, const QJsonObject &data)
{
    const QString action = data.value(QLatin1String("action")).toString();
    if (action == QLatin1String("open")) {
        const QString url = data.value(QLatin1String("url")).toString();
        if (url.isEmpty()) {
            sendError(socket, peer, QStringLiteral("NAVIGATOR 'open' requires 'url'"));
            return;
        }
        qCDebug(lcDevices).noquote() << "[WSHardware] NAVIGATOR open:" << OutsideText::forLog(url);
        emit signalNavigatorOpen(url);
    } else if (action == QLatin1String("close")) {
        qCDebug(lcDevices).noquote() << "[WSHardware] NAVIGATOR close";
        emit signalNavigatorClose();
    } else {
        sendError(socket, peer, QStringLiteral("NAVIGATOR unknown action: %1").arg(action));
    }
}

void classWebSocketHardwareServer::sendError(QWebSocket *socket, const QString &peer, const QString &reason)
{
    qCWarning(lcDevices).noquote() << "[WSHardware] Erreur protocole de" << peer << ":"
                                   << OutsideText::forLog(reason);
    sendIfValid(socket, messageText(kError, QJsonObject { { QStringLiteral("reason"), reason } }));
    emit signalProtocolError(peer, reason);
}

void classWebSocketHardwareServer::sendScreensDetected(QWebSocket *socket)
{
    // A file unreadable now leaves the store with its last good load.
    m_identity->loadParams(kIdentityFile, { QStringLiteral("ALL") });
    const QString serial = m_identity->getValue(QStringLiteral("NUMEROSERIE")).trimmed();
    QJsonArray serials;
    if (!serial.isEmpty())
        serials.append(serial);
    const QString text
        = messageText(kScreensDetected, QJsonObject { { QStringLiteral("serial_numbers"), serials } });
    qCDebug(lcDevices).noquote() << "[WSHardware] SCREENS_DETECTED JSON ->" << OutsideText::forLog(text);
    sendIfValid(socket, text);
}
