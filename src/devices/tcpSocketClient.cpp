#include "tcpSocketClient.h"

#include "DevicesLog.h"
#include "OutsideText.h"
#include "TcpFrame.h"
#include "TcpReceiveBuffer.h"

#include <QDebug>
#include <QTcpSocket>

namespace {

// Bounds what Qt reads ahead of us from the peer, as the control server does.
constexpr qint64 socketReadBufferSize = 64 * 1024;

QString errorLine(const QString &text)
{
    return QStringLiteral("<em><font color=\"red\">") + text + QStringLiteral("</em>");
}

} // namespace

tcpSocketClient::tcpSocketClient(QObject *parent)
    : QObject(parent)
{ }

tcpSocketClient::~tcpSocketClient()
{
    if (!m_socket)
        return;
    // The owner is going: nothing the socket reports while it closes may reach it.
    m_socket->disconnect(this);
    m_socket->disconnectFromHost();
}

void tcpSocketClient::connectToServer(const QHostAddress &address, quint16 port)
{
    if (m_socket)
        return;
    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(socketReadBufferSize);
    m_peerName = address.toString();
    connect(m_socket, &QTcpSocket::readyRead, this, &tcpSocketClient::readSocket);
    connect(m_socket, &QTcpSocket::connected, this, &tcpSocketClient::onConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &tcpSocketClient::onDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &tcpSocketClient::onSocketErrorOccurred);
    m_socket->connectToHost(address, port, QIODevice::ReadWrite);
}

void tcpSocketClient::sendMessage(char cmd, QString message)
{
    const QByteArray frame = TcpFrame::build(cmd, message.toUtf8());
    // A failed connection carries nothing; one still being made sends what was written once it is up.
    if (frame.isEmpty() || !m_socket || m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    qCDebug(lcDevices).noquote() << QStringLiteral("MessageEnvoyé:") + OutsideText::forLog(frame);
    m_socket->write(frame + TcpFrame::LineFeed);
}

void tcpSocketClient::readSocket()
{
    QByteArray bytes = m_socket->readAll();
    if (m_skipToLineEnd) {
        const qsizetype end = bytes.indexOf(TcpFrame::LineFeed);
        if (end < 0)
            return;
        bytes.remove(0, end + 1);
        m_skipToLineEnd = false;
    }
    m_partial += bytes;
    qsizetype from = 0;
    for (qsizetype end = m_partial.indexOf(TcpFrame::LineFeed); end >= 0;
         end = m_partial.indexOf(TcpFrame::LineFeed, from)) {
        emit messageReceived(m_peerName, QString::fromUtf8(m_partial.mid(from, end + 1 - from)));
        from = end + 1;
    }
    m_partial.remove(0, from);
    // As the control server keeps an unfinished frame: bounded, and the rest of that line dropped.
    if (m_partial.size() > TcpReceiveBuffer::MaxKept) {
        qCDebug(lcDevices).noquote() << QStringLiteral(
            "tcpSocketClient-->Ligne sans fin abandonnée: %1 octets sans fin de ligne de %2")
                                            .arg(m_partial.size())
                                            .arg(m_peerName);
        m_partial.clear();
        m_skipToLineEnd = true;
    }
}

void tcpSocketClient::onConnected()
{
    qCDebug(lcDevices).noquote() << "Connected";
    emit connected(m_peerName);
}

void tcpSocketClient::onDisconnected()
{
    if (m_socket->bytesAvailable() > 0)
        readSocket();
    if (!m_partial.isEmpty())
        qCDebug(lcDevices).noquote() << QStringLiteral(
            "tcpSocketClient-->Ligne incomplète abandonnée à la fermeture (%1 octets) de %2")
                                            .arg(m_partial.size())
                                            .arg(m_peerName);
    m_partial.clear();
    m_skipToLineEnd = false;
    emit disconnected();
}

void tcpSocketClient::onSocketErrorOccurred(QAbstractSocket::SocketError erreur)
{
    emit socketErrorOccurred(m_socket->errorString());
    switch (erreur) {
    case QAbstractSocket::ConnectionRefusedError:
        qCDebug(lcDevices).noquote() << errorLine(
            QStringLiteral("ERR003: le serveur a refusé la connexion. (Vérifiez l'IP et le port)."));
        break;
    case QAbstractSocket::RemoteHostClosedError:
        qCDebug(lcDevices).noquote() << errorLine(QStringLiteral("ERR004: le serveur a coupé la connexion."));
        break;
    case QAbstractSocket::HostNotFoundError:
        qCDebug(lcDevices).noquote() << errorLine(
            QStringLiteral("ERR002: le serveur n'a pas pu être trouvé. (Vérifiez l'IP et le port)."));
        break;
    case QAbstractSocket::UnknownSocketError:
        qCDebug(lcDevices).noquote() << errorLine(QStringLiteral("ERR006: Erreur non connue."));
        break;
    case QAbstractSocket::NetworkError:
        break;
    default:
        qCDebug(lcDevices).noquote() << errorLine(
            QStringLiteral("ERR00X: ") + OutsideText::forLog(m_socket->errorString()));
        break;
    }
}
