#include "classWebSocketHardwareServer.h"

classWebSocketHardwareServer::classWebSocketHardwareServer(quint16 port, QObject *parent)
    : QObject(parent)
    , m_port(port)
{
    // Listening on the loopback address comes with the server itself.
}

void classWebSocketHardwareServer::broadcastMessage(QString message)
{
    Q_UNUSED(message)
}

void classWebSocketHardwareServer::notifyVolume(int value)
{
    // No client can be connected yet: the value is only kept.
    m_lastNotifiedVolume = value;
}
