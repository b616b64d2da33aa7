#include "classExtron.h"

#include "AtomicFile.h"
#include "ChildObjects.h"
#include "DeviceSettings.h"
#include "DevicesLog.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "TagFileStore.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

const QString kConfigFile = QStringLiteral("DATA/EXTRON_CONFIG.txt");
constexpr int kDefaultPort = 4000;
// What a client may send without a line end before it is thrown away.
constexpr qsizetype kMaxPendingLine = 1024;
// Read from a client in pieces no larger than this, so that its buffer stays bounded.
constexpr qint64 kReadChunk = 16 * 1024;

bool isOn(const QString &value)
{
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || value.compare(QLatin1String("oui"), Qt::CaseInsensitive) == 0;
}

int portOf(const QString &value)
{
    bool ok = false;
    const int port = value.toInt(&ok);
    return ok && port >= 1 && port <= 65535 ? port : kDefaultPort;
}

QByteArray templateText()
{
    const QByteArray rule = "# " + QByteArray(59, '-');
    const QList<QByteArray> lines { rule, "# Configuration du module Extron pour lubox (mode SERVEUR TCP)",
        "# Format : BALISE=\"valeur\" (une par ligne)",
        "# lubox ECOUTE sur le PORT ci-dessous et attend qu'un client", "# Extron vienne s'y connecter.",
        rule, "# Activation du module : \"1\" = actif, \"0\" = inactif (defaut).",
        "# Tant que ACTIF n'est pas \"1\", lubox n'ouvre AUCUN serveur Extron.", "ACTIF=\"0\"",
        "# Port d'ecoute (>= 1024 sur Android ; les ports < 1024 sont interdits).", "PORT=\"4000\"",
        "# Commandes envoyees lors d'une playlist evenement", "COMMANDE_ON=\"VIDEO_ON\"",
        "COMMANDE_OFF=\"VIDEO_OFF\"" };
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + "\r\n";
    return text;
}

QString seconds(int ms)
{
    return QString::number(ms / 1000.0);
}

} // namespace

classExtron::classExtron(QObject *parent)
    : QObject(parent)
{
    m_server = new QTcpServer(this);
    m_retryTimer = ChildObjects::makeTimer(this, DeviceSettings::switcher().retryMs,
        ChildObjects::Shot::Repeating, &classExtron::ensureListening, "extronRetryTimer");
    connect(m_server, &QTcpServer::newConnection, this, &classExtron::onNewConnection);

    loadConfig();
    if (!m_active) {
        qCDebug(lcDevices).noquote() << "[Extron] Module desactive (ACTIF!=1) -- aucune ecoute.";
        return;
    }
    if (m_port < 1024)
        qCWarning(lcDevices).noquote() << "[Extron] ATTENTION : port" << m_port
                                       << "< 1024 (privilegie) -- non liable sur Android. Utilisez un port "
                                          ">= 1024 (defaut"
                                       << kDefaultPort << ").";
    if (startListening()) {
        qCDebug(lcDevices).noquote() << "[Extron] Serveur TCP en ecoute sur le port" << m_port
                                     << "-- en attente d'un client Extron";
        return;
    }
    qCDebug(lcDevices).noquote() << "[Extron] Mise en ecoute impossible -- nouvelle tentative dans"
                                 << seconds(m_retryTimer->interval()) << "s";
    m_retryTimer->start();
}

classExtron::~classExtron()
{
    m_retryTimer->stop();
    // No handler of ours runs for the ends asked here.
    for (QTcpSocket *socket : qAsConst(m_clients)) {
        socket->disconnect(this);
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->disconnectFromHost();
    }
    m_clients.clear();
    m_buffers.clear();
    if (m_server->isListening())
        m_server->close();
}

bool classExtron::isListening() const
{
    return m_server->isListening();
}

quint16 classExtron::serverPort() const
{
    return m_server->isListening() ? m_server->serverPort() : 0;
}

void classExtron::loadConfig()
{
    if (!QFileInfo::exists(resolvePath(kConfigFile))) {
        writeDefaultConfig();
        return;
    }
    // A file that does not open reads as empty (logged): the module stays off, the file as it is.
    QHash<QString, QString> values;
    getParams(kConfigFile, &values);
    m_active = isOn(values.value(QStringLiteral("ACTIF")));
    m_port = portOf(values.value(QStringLiteral("PORT")));
    const QString on = values.value(QStringLiteral("COMMANDE_ON"));
    if (!on.isEmpty())
        m_commandOn = on;
    const QString off = values.value(QStringLiteral("COMMANDE_OFF"));
    if (!off.isEmpty())
        m_commandOff = off;
    qCDebug(lcDevices).noquote() << "[Extron] Config: ACTIF=" + QLatin1String(m_active ? "true" : "false")
            + " PORT=" + QString::number(m_port) + " ON=" + m_commandOn + " OFF=" + m_commandOff;
}

void classExtron::writeDefaultConfig()
{
    const QString path = resolvePath(kConfigFile);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !AtomicFile::write(path, templateText()))
        qCWarning(lcDevices).noquote() << "[Extron] Echec creation fichier" << path;
}

bool classExtron::startListening()
{
    if (m_server->isListening())
        return true;
    if (m_server->listen(DeviceSettings::switcher().listenAddress, quint16(m_port)))
        return true;
    const QString reason = m_server->errorString();
    qCWarning(lcDevices).noquote() << "[Extron] Echec mise en ecoute sur le port" << m_port << ":" << reason;
    emit signalError(reason);
    return false;
}

void classExtron::ensureListening()
{
    if (!m_active) {
        m_retryTimer->stop();
        return;
    }
    if (!startListening())
        return;
    qCDebug(lcDevices).noquote() << "[Extron] Serveur TCP en ecoute sur le port" << m_port;
    m_retryTimer->stop();
}

void classExtron::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setReadBufferSize(kReadChunk);
        m_clients.append(socket);
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, &classExtron::onReadyRead);
        connect(socket, &QTcpSocket::disconnected, this, &classExtron::onClientDisconnected);
        qCDebug(lcDevices).noquote() << "[Extron] Client connecte :"
                                     << socket->peerAddress().toString() + QLatin1Char(':')
                + QString::number(socket->peerPort());
        emit signalClientConnected(true);
        if (!m_lastCommand.isEmpty() && socket->state() == QAbstractSocket::ConnectedState) {
            socket->write(m_lastCommand.toUtf8() + "\r\n");
            socket->flush();
            qCDebug(lcDevices).noquote()
                << "[Extron] Etat courant envoye au nouveau client :" << m_lastCommand;
            emit signalCommandSent(m_lastCommand);
        }
    }
}

void classExtron::onClientDisconnected()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket || !m_buffers.contains(socket))
        return;
    qCDebug(lcDevices).noquote() << "[Extron] Client deconnecte :" << socket->peerAddress().toString();
    m_clients.removeAll(socket);
    m_buffers.remove(socket);
    socket->deleteLater();
    emit signalClientConnected(false);
}

void classExtron::onReadyRead()
{
    QPointer<QTcpSocket> socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket || !m_buffers.contains(socket))
        return;
    QByteArray buffer = m_buffers.value(socket) + socket->readAll();
    for (;;) {
        const qsizetype cr = buffer.indexOf('\r');
        const qsizetype lf = buffer.indexOf('\n');
        const qsizetype end = cr < 0 ? lf : (lf < 0 ? cr : qMin(cr, lf));
        if (end < 0) {
            if (buffer.size() > kMaxPendingLine) {
                qCDebug(lcDevices).noquote() << "[Extron] Buffer reception purge ("
                        + QString::number(buffer.size()) + " octets sans delimiteur)";
                buffer.clear();
            }
            break;
        }
        const QByteArray raw = buffer.left(end).trimmed();
        buffer.remove(0, end + 1);
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty())
            continue;
        qCDebug(lcDevices).noquote() << "[Extron] Recu :" << OutsideText::forLog(raw);
        if (line.compare(QLatin1String("STATUS"), Qt::CaseInsensitive) != 0)
            continue;
        socket->write("OK\r");
        socket->flush();
        qCDebug(lcDevices).noquote() << "[Extron] Reponse STATUS -> OK";
        // A failed write may have ended the client there and then.
        if (!socket || !m_buffers.contains(socket))
            return;
    }
    m_buffers.insert(socket, buffer);
}

void classExtron::sendCommand(const QString &command)
{
    if (command.isEmpty()) {
        qCDebug(lcDevices).noquote() << "[Extron] Commande vide -- envoi ignore";
        return;
    }
    m_lastCommand = command;
    if (m_clients.isEmpty()) {
        qCDebug(lcDevices).noquote() << "[Extron] Aucun client connecte -- commande" << command
                                     << "memorisee, envoyee a la prochaine connexion";
        return;
    }
    const QByteArray line = command.toUtf8() + "\r\n";
    int sent = 0;
    // A flush that fails may drop a client from the list: walk a copy.
    const QList<QPointer<QTcpSocket>> clients(m_clients.cbegin(), m_clients.cend());
    for (const QPointer<QTcpSocket> &socket : clients) {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            continue;
        socket->write(line);
        socket->flush();
        ++sent;
    }
    qCDebug(lcDevices).noquote() << "[Extron] Commande" << command << "envoyee a" << sent << "client(s)";
    emit signalCommandSent(command);
}

void classExtron::slotPlaylistEvent(int active, QString playlistName, bool loop)
{
    Q_UNUSED(playlistName)
    qCDebug(lcDevices).noquote() << "[Extron] slotPlaylistEvent active=" + QString::number(active)
            + " loop=" + QLatin1String(loop ? "true" : "false");
    m_lastEventActive = active;
    if (active == 1)
        sendVideoOn();
    else
        sendVideoOff();
}

void classExtron::sendVideoOn()
{
    sendCommand(m_commandOn);
}

void classExtron::sendVideoOff()
{
    sendCommand(m_commandOff);
}
