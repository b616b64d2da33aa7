#include "RemoteChannel.h"

#include "LUSYNC.h"
#include "LogFiles.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "RemoteCodec.h"
#include "RemoteFileEncoder.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "classVersion.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

RemoteChannel::RemoteChannel(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{
    m_webSocket = new QWebSocket(QString(), QWebSocketProtocol::Version13, this);
    // Frames past the refusal limit are still read and refused with the connection kept; only a
    // frame far beyond it ends the connection, so that memory stays bounded.
    m_webSocket->setMaxAllowedIncomingMessageSize(quint64(SyncSettings::remoteFrameLimit()) * 8);
    m_webSocket->setMaxAllowedIncomingFrameSize(quint64(SyncSettings::remoteFrameLimit()) * 8);

    m_fileThread = new QThread(this);
    m_fileThread->setObjectName(QStringLiteral("RemoteFiles"));
    m_fileEncoder = new RemoteFileEncoder();
    m_fileEncoder->moveToThread(m_fileThread);
    connect(m_fileThread, &QThread::finished, m_fileEncoder, &QObject::deleteLater);
    connect(m_fileEncoder, &RemoteFileEncoder::encoded, this, &RemoteChannel::takeEncoded);
    m_fileThread->start(QThread::LowPriority);
}

RemoteChannel::~RemoteChannel()
{
    m_fileThread->quit();
    m_fileThread->wait();
    m_webSocket->disconnect(this);
    m_webSocket->abort();
}

// ---------------------------------------------------------------------------------------------
// Connection

void RemoteChannel::initWebSocket()
{
    qCDebug(lcSync).noquote() << "initWebSocket";
    connect(m_webSocket, &QWebSocket::connected, this, &RemoteChannel::onConnectedWebSocket);
    connect(m_webSocket, &QWebSocket::textMessageReceived, this, &RemoteChannel::onTextMessageReceived);
    connect(m_webSocket, &QWebSocket::binaryMessageReceived, this,
        [this](const QByteArray &bytes) { refuse(QStringLiteral("not a text frame"), bytes.size()); });
    connect(m_webSocket, &QWebSocket::disconnected, this, &RemoteChannel::onDisconnectedWebSocket);
    connect(m_webSocket, &QWebSocket::pong, this, &RemoteChannel::onPong);
    connect(m_webSocket, &QWebSocket::sslErrors, this, &RemoteChannel::onSslErrors);
    connect(m_webSocket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
        [this](QAbstractSocket::SocketError) {
            qCWarning(lcSync).noquote()
                << "WebSocket error:" << OutsideText::forLog(m_webSocket->errorString());
        });
    m_cleAES = SyncSettings::remoteChannelKey();
    m_ivAES = SyncSettings::remoteChannelIv();
    m_ctx.m_etatWebSocket = 0;
    m_ctx.m_demandeMaj = 1;
    m_dernierEtatEnvoye = -1;
}

QString RemoteChannel::resolutionText(double ratio) const
{
    return QString::number(m_engine.largeurPage() * ratio, 'g', 6) + QLatin1Char('x')
        + QString::number(m_engine.hauteurPage() * ratio, 'g', 6);
}

RemoteChannel::SensorTexts RemoteChannel::sensors() const
{
    return m_sensors ? m_sensors() : SensorTexts {};
}

RemoteMessage RemoteChannel::authMessage() const
{
    const SensorTexts sensor = sensors();
    QString version = QSysInfo::productVersion();
    if (!classVersion::TvModel().isEmpty())
        version += QStringLiteral(" (TV:") + classVersion::TvModel() + QLatin1Char(')');
    const QJsonObject data {
        { QStringLiteral("NOMCOMPTE"), m_ctx.m_Account },
        { QStringLiteral("NUMEROSERIE"), m_ctx.m_Serial },
        { QStringLiteral("TYPE"), classVersion::System() },
        { QStringLiteral("CODE"), m_ctx.m_codeAppareil },
        { QStringLiteral("SHORTLINK"), m_ctx.m_storedShortCode },
        { QStringLiteral("RES"), resolutionText(m_engine.devicePixelRatio()) },
        { QStringLiteral("SYS"), classVersion::System() },
        { QStringLiteral("VER"), version },
        { QStringLiteral("BOX"), m_engine.version() },
        { QStringLiteral("USB"), sensor.usb },
        { QStringLiteral("IP"), m_engine.ipAddress() },
        { QStringLiteral("MAC"), m_ctx.m_MacAdress },
        { QStringLiteral("TMP"), sensor.temp },
        { QStringLiteral("DSK"), sensor.disk },
        { QStringLiteral("CONNECTIONSPEED"), QString::number(m_ctx.m_FLAG_VitesseFichier / 1000) },
        { QStringLiteral("RAM"), sensor.ram },
        { QStringLiteral("STATE"), m_ctx.m_serverState },
        { QStringLiteral("SCREEN"), m_ctx.m_screenPowerState },
        { QStringLiteral("CONNECTIONTYPE"), m_ctx.m_typeConnexion },
    };
    return { QStringLiteral("AUTH"), data };
}

void RemoteChannel::connectWebSocket()
{
    const QString endpoint = classVersion::WebSocket();
    if (SyncContext::isUnset(m_ctx.m_Account) || SyncContext::isUnset(m_ctx.m_Serial) || endpoint.isEmpty())
        return;
    // One socket at a time: an attempt under way or a live connection is not opened again.
    if (m_webSocket->state() != QAbstractSocket::UnconnectedState)
        return;
    const QByteArray auth = authMessage().toJson(RemoteMessage::Layout::Indented);
    qCDebug(lcSync).noquote() << "WebSocket->AUTH=" + QString::fromUtf8(auth);
    const QByteArray token
        = RemoteCodec::encode(auth, RemoteCodec::keyBytes(m_cleAES), RemoteCodec::keyBytes(m_ivAES));
    if (token.isEmpty()) {
        qCWarning(lcSync).noquote() << "WebSocket: the channel key or IV has the wrong length";
        return;
    }
    const QUrl url(endpoint + QStringLiteral("/?token=") + QString::fromLatin1(token), QUrl::TolerantMode);
    appendQEvents(QStringLiteral("[WEBSOCKET AUTH]"));
    m_webSocket->open(url);
}

void RemoteChannel::onConnectedWebSocket()
{
    qCDebug(lcSync).noquote() << "WebSocket connected";
    m_ctx.m_etatWebSocket = 1;
    appendQEvents(QStringLiteral("[WEBSOCKET CONNECTED]"));
    m_ctx.m_timerReconnect->stop();
    m_ctx.m_timerPing->start();
    emit m_engine.signalWebSocket(1);
}

void RemoteChannel::onDisconnectedWebSocket()
{
    qCDebug(lcSync).noquote() << "WebSocket Disconnected";
    if (m_ctx.m_etatWebSocket == 1)
        appendQEvents(QStringLiteral("[WEBSOCKET DISCONNECTED]"));
    m_ctx.m_etatWebSocket = 0;
    m_ctx.m_timerReconnect->start();
    m_ctx.m_timerPing->stop();
    emit m_engine.signalWebSocket(0);
}

void RemoteChannel::onPong(quint64 elapsedTime, const QByteArray &payload)
{
    Q_UNUSED(payload)
    qCDebug(lcSync).noquote() << "Received pong from server. Round-trip time:" << elapsedTime << "ms";
}

void RemoteChannel::onSslErrors(const QList<QSslError> &errors)
{
    // Reported only: verification stays in force and the handshake fails.
    QStringList texts;
    for (const QSslError &error : errors)
        texts << error.errorString();
    qCWarning(lcSync).noquote() << "SslErrors=" + OutsideText::forLog(texts.join(QStringLiteral("; ")));
}

void RemoteChannel::sendWebSoketPing()
{
    m_webSocket->ping();
}

// ---------------------------------------------------------------------------------------------
// Incoming

void RemoteChannel::refuse(const QString &reason, qsizetype length)
{
    qCWarning(lcSync).noquote() << "WebSocket: frame refused," << reason + QLatin1Char(',') << length
                                << "bytes";
}

void RemoteChannel::onTextMessageReceived(const QString &message)
{
    const RemoteCodec::Decoded decoded = RemoteCodec::decode(message, RemoteCodec::keyBytes(m_cleAES),
        RemoteCodec::keyBytes(m_ivAES), SyncSettings::remoteFrameLimit());
    if (decoded.refusal != RemoteCodec::Refusal::None) {
        refuse(RemoteCodec::refusalText(decoded.refusal), message.size());
        return;
    }
    qCDebug(lcSync).noquote() << "Message decrypt:" << OutsideText::forLog(decoded.plain);
    emit messageReceived(decoded.message);
}

// ---------------------------------------------------------------------------------------------
// Outgoing

QByteArray RemoteChannel::encoded(const RemoteMessage &message) const
{
    return RemoteCodec::encode(
        message.toJson(), RemoteCodec::keyBytes(m_cleAES), RemoteCodec::keyBytes(m_ivAES));
}

void RemoteChannel::sendFrame(const QByteArray &frame, const QString &eventLine)
{
    if (m_ctx.m_etatWebSocket != 1 || frame.isEmpty())
        return;
    if (!eventLine.isEmpty())
        appendQEvents(eventLine);
    m_webSocket->sendBinaryMessage(frame);
}

void RemoteChannel::sendDebugLive(const QString &msg)
{
    // No log line here: it would come back in the next live message.
    const RemoteMessage message { QStringLiteral("DEBUG"),
        { { QStringLiteral("DEBUG"), 0 },
            { QStringLiteral("MESSAGE"), RemoteCodec::escapeLineFeeds(msg) } } };
    sendFrame(encoded(message), QStringLiteral("[WEBSOCKET DEBUG LIVE]"));
}

void RemoteChannel::sendError(const QString &msg)
{
    if (m_ctx.m_envoiErreurs != 1 || m_ctx.m_etatWebSocket != 1)
        return;
    const RemoteMessage message { QStringLiteral("ERROR"),
        { { QStringLiteral("ERROR"), 1 }, { QStringLiteral("MESSAGE"), msg } } };
    sendFrame(encoded(message), QString());
}

void RemoteChannel::noteFileMessage(int typeFile) const
{
    if (m_ctx.m_etatWebSocket == 1)
        appendQEvents(typeFile == 1 ? QStringLiteral("[WEBSOCKET DEBUG FILE]")
                : typeFile == 2     ? QStringLiteral("[WEBSOCKET EVENT FILE]")
                                    : QStringLiteral("[WEBSOCKET FILE]"));
}

void RemoteChannel::sendFile(int typeFile, const QString &pathFile)
{
    noteFileMessage(typeFile);
    QMetaObject::invokeMethod(m_fileEncoder, "encodeFile", Qt::QueuedConnection, Q_ARG(int, typeFile),
        Q_ARG(QString, pathFile), Q_ARG(QByteArray, RemoteCodec::keyBytes(m_cleAES)),
        Q_ARG(QByteArray, RemoteCodec::keyBytes(m_ivAES)));
}

void RemoteChannel::sendFileRefused(int typeFile, const QString &pathFile)
{
    noteFileMessage(typeFile);
    const RemoteMessage message { QStringLiteral("DEBUG"),
        { { QStringLiteral("DEBUG"), typeFile },
            { QStringLiteral("MESSAGE"), QString(QStringLiteral("ERROR READ FILE: ") + pathFile) } } };
    // Behind any file message still being encoded, in the order asked.
    QMetaObject::invokeMethod(
        m_fileEncoder,
        [encoder = m_fileEncoder, frame = encoded(message),
            length = message.data.value(QStringLiteral("MESSAGE")).toString().size()] {
            emit encoder->encoded(frame, length, false);
        },
        Qt::QueuedConnection);
}

void RemoteChannel::sendImageFile(int typeFile, const QString &pathFile)
{
    QMetaObject::invokeMethod(m_fileEncoder, "encodeImage", Qt::QueuedConnection, Q_ARG(int, typeFile),
        Q_ARG(QString, pathFile), Q_ARG(QByteArray, RemoteCodec::keyBytes(m_cleAES)),
        Q_ARG(QByteArray, RemoteCodec::keyBytes(m_ivAES)));
}

void RemoteChannel::takeEncoded(const QByteArray &frame, qsizetype messageLength, bool image)
{
    if (image)
        qCDebug(lcSync).noquote() << QStringLiteral("[sendImageFile] encoded length=%1 wsStatus=%2")
                                         .arg(messageLength)
                                         .arg(m_ctx.m_etatWebSocket);
    sendFrame(frame, QString());
}

void RemoteChannel::sendHardware()
{
    const SensorTexts sensor = sensors();
    const RemoteMessage message { QStringLiteral("HARDWARE"),
        { { QStringLiteral("TMP"), sensor.temp }, { QStringLiteral("DSK"), sensor.disk },
            { QStringLiteral("CONNECTIONSPEED"), QString::number(m_ctx.m_FLAG_VitesseFichier / 1000) },
            { QStringLiteral("RAM"), sensor.ram } } };
    qCDebug(lcSync).noquote() << "Websocket->HARDWARE:" + QString::fromUtf8(message.toJson());
    sendFrame(encoded(message), QStringLiteral("[WEBSOCKET HARDWARE]"));
}

void RemoteChannel::sendState()
{
    const int state = m_ctx.m_serverState;
    const int screen = m_ctx.m_screenPowerState;
    if (state == m_dernierEtatEnvoye && screen == m_dernierScreenEnvoye)
        return;
    m_dernierEtatEnvoye = state;
    m_dernierScreenEnvoye = screen;
    const RemoteMessage message { QStringLiteral("STATE"),
        { { QStringLiteral("STATE"), state }, { QStringLiteral("SCREEN"), screen } } };
    qCDebug(lcSync).noquote() << "Websocket->STATE:" + QString::fromUtf8(message.toJson());
    sendFrame(encoded(message), QStringLiteral("[WEBSOCKET ETAT] State=%1 Screen=%2").arg(state).arg(screen));
}

void RemoteChannel::sendSystem()
{
    const QString idPath = resolvePath(QStringLiteral("DATA/IDTEAMVIEWER.lupub"));
    QString teamViewer;
    QFile idFile(idPath);
    if (idFile.open(QIODevice::ReadOnly))
        teamViewer = QString::fromUtf8(idFile.readAll());
    else
        qCDebug(lcSync).noquote() << "qERROR: " + idPath + " read\n";
    const SensorTexts sensor = sensors();
    const RemoteMessage message { QStringLiteral("SYSTEM"),
        { { QStringLiteral("RES"), resolutionText(1) }, { QStringLiteral("SYS"), classVersion::System() },
            { QStringLiteral("VER"), QSysInfo::productVersion() },
            { QStringLiteral("BOX"), m_engine.version() }, { QStringLiteral("USB"), sensor.usb },
            { QStringLiteral("IP"), m_engine.ipAddress() }, { QStringLiteral("MAC"), m_ctx.m_MacAdress },
            { QStringLiteral("IDTEAMVIEWER"), teamViewer } } };
    qCDebug(lcSync).noquote() << "Websocket->SYSTEM:" + OutsideText::forLog(message.toJson());
    sendFrame(encoded(message), QStringLiteral("[WEBSOCKET SYSTEM]"));
}

void RemoteChannel::purgeQdebugFiles()
{
    QDir root(resolvePath(QString()));
    const QStringList names
        = root.entryList({ QStringLiteral("Qdebug*") }, QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString &name : names) {
        if (root.remove(name))
            qCDebug(lcSync).noquote() << "Fichier supprimé:" << name;
        else
            qCDebug(lcSync).noquote() << "Erreur lors de la suppression:" << name;
    }
}
