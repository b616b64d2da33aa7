#include "BrightnessClient.h"

#include "DeviceActions.h"
#include "PlayerLog.h"

#include <QTcpSocket>
#include <QTimer>

BrightnessClient::BrightnessClient(QObject *parent)
    : QObject(parent)
{ }

void BrightnessClient::setService(const QString &host, quint16 port, int waitMs)
{
    m_host = host;
    m_port = port;
    m_waitMs = waitMs;
}

void BrightnessClient::send(double ratio)
{
    qCDebug(lcPlayer).noquote() << "sendBrightnessToPython: IP: " + m_host
            + " PORT:" + QString::number(m_port);
    auto *socket = new QTcpSocket(this);
    auto *limit = new QTimer(socket);
    limit->setSingleShot(true);
    const QByteArray line = DeviceActions::brightnessLine(ratio);
    auto done = [this, socket, limit](bool written) {
        limit->stop();
        socket->disconnect(this);
        if (written)
            socket->disconnectFromHost();
        else
            socket->abort();
        socket->deleteLater();
        emit finished(written);
    };
    connect(limit, &QTimer::timeout, this, [done] { done(false); });
    connect(socket, &QAbstractSocket::errorOccurred, this, [done] { done(false); });
    connect(socket, &QTcpSocket::connected, this, [this, socket, limit, line] {
        qCDebug(lcPlayer) << "sendBrightnessToPython: Connected";
        socket->write(line);
        qCDebug(lcPlayer) << "sendBrightnessToPython: write " << line;
        limit->start(m_waitMs);
    });
    connect(socket, &QTcpSocket::bytesWritten, this, [socket, done](qint64) {
        if (socket->bytesToWrite() == 0)
            done(true);
    });
    limit->start(m_waitMs);
    socket->connectToHost(m_host, m_port);
}
