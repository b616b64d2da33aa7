#include "ListNetworkDevices.h"

ListNetworkDevices::ListNetworkDevices(QObject *parent)
    : QObject(parent)
{
    // The discovery timers come with the discovery itself.
}

QStringList ListNetworkDevices::getNameList() const
{
    return {};
}
QString ListNetworkDevices::getMessage() const
{
    return {};
}
int ListNetworkDevices::getIndiceRecherche() const
{
    return 0;
}
void ListNetworkDevices::slotUpdateTcpDevicesDiscover() { }
void ListNetworkDevices::connectClicked(QString address)
{
    Q_UNUSED(address)
}

void ListNetworkDevices::slotSendSynchro() { }
void ListNetworkDevices::slotSendVideoSynchro(QString pos)
{
    Q_UNUSED(pos)
}
void ListNetworkDevices::slotSynchroTime(int pos)
{
    m_synchroTime = pos;
}
void ListNetworkDevices::slotSendNfcCode(QString nfc, int tpsAquisition)
{
    Q_UNUSED(nfc)
    Q_UNUSED(tpsAquisition)
}
void ListNetworkDevices::slotSendMessage(char mcmd, QString message)
{
    emit sendMessage(mcmd, message);
}
