#include "NetworkInterfaceInfo.h"

#include <QNetworkInterface>

QList<NetworkInterfaceInfo> systemNetworkInterfaces()
{
    QList<NetworkInterfaceInfo> list;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        NetworkInterfaceInfo info;
        info.name = interface.name();
        info.humanReadableName = interface.humanReadableName();
        info.hardwareAddress = interface.hardwareAddress();
        info.running = interface.flags().testFlag(QNetworkInterface::IsRunning);
        info.up = interface.flags().testFlag(QNetworkInterface::IsUp);
        info.loopback = interface.flags().testFlag(QNetworkInterface::IsLoopBack);
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            NetworkInterfaceInfo::Entry e;
            e.ip = entry.ip().toString();
            e.netmask = entry.netmask().toString();
            e.ipv4 = entry.ip().protocol() == QAbstractSocket::IPv4Protocol;
            info.entries.append(e);
        }
        list.append(info);
    }
    return list;
}
