// What the start-up states need to know of one network interface, so that the address and
// device-code rules can be fed any list in tests. The default list is the system's own.
#pragma once

#include <QList>
#include <QString>

struct NetworkInterfaceInfo
{
    struct Entry
    {
        QString ip; // address text
        QString netmask;
        bool ipv4 = false;
    };
    QString name;
    QString humanReadableName; // what the system shows (the name itself on Linux)
    QString hardwareAddress;
    bool running = false;
    bool up = false;
    bool loopback = false;
    QList<Entry> entries;
};

// The interfaces as QNetworkInterface lists them, in the system's order.
QList<NetworkInterfaceInfo> systemNetworkInterfaces();
