#include "classTcpServer.h"

classTcpServer::classTcpServer(QObject *parent)
    : QObject(parent)
{ }

// Listening, the frame reader and the status answers come with the control server itself.
void classTcpServer::startServer(quint16 port)
{
    Q_UNUSED(port)
}
void classTcpServer::sendMessage(QString message)
{
    Q_UNUSED(message)
}
void classTcpServer::slotApplicationStateChanged(Qt::ApplicationState state)
{
    Q_UNUSED(state)
}
void classTcpServer::slotReboot() { }
void classTcpServer::slotMessageBluetooth(QStringList list)
{
    Q_UNUSED(list)
}
void classTcpServer::slotPlaylistName(QStringList Nom, QStringList Priorite, QList<QStringList> Affiches)
{
    Q_UNUSED(Nom)
    Q_UNUSED(Priorite)
    Q_UNUSED(Affiches)
}
void classTcpServer::slotStatus(bool, int, int, int, int, int, int, int, int, int) { }
void classTcpServer::slotStatusMusic(int, int, int, int) { }
void classTcpServer::slotListSsid(QStringList Ssid)
{
    Q_UNUSED(Ssid)
}
void classTcpServer::slotSavFromWebSocket(int sav, QString urlsav)
{
    Q_UNUSED(sav)
    Q_UNUSED(urlsav)
}
void classTcpServer::slotWebSocket(int connect)
{
    Q_UNUSED(connect)
}
void classTcpServer::slotInfoStatusOlfactif(QString, QString, QString, QString, QString, QString) { }
