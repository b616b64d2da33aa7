// The addresses, ports and periods of the local control servers and device clients.
// Process-wide values, read from the environment once (LUBOX_CONTROL_PORT,
// LUBOX_CONTROL_ADDRESS, LUBOX_HARDWARE_PORT, LUBOX_DISCOVERY_INTERFACES) and set by tests,
// which listen on 127.0.0.1, port 0, and shorten the periods.
#pragma once

#include <QHostAddress>
#include <QStringList>

class DeviceSettings
{
public:
    // The TCP control server: port 1234 on every address (IPv4 and IPv6).
    static quint16 controlPort();
    static void setControlPort(quint16 port);
    static QHostAddress controlListenAddress();
    static void setControlListenAddress(const QHostAddress &address);

    // The hardware WebSocket server's port (it listens on 127.0.0.1 only).
    static quint16 hardwarePort();
    static void setHardwarePort(quint16 port);

    // The interfaces the box discovery scans, by name; empty: every interface.
    static QStringList discoveryInterfaces();
    static void setDiscoveryInterfaces(const QStringList &names);

    static void resetToDefaults();
};
