#include "DeviceSettings.h"

#include <QtGlobal>

#include <array>

namespace {

struct Values
{
    quint16 controlPort = 1234;
    QHostAddress controlListenAddress { QHostAddress::Any };
    quint16 hardwarePort = 3300;
    QStringList discoveryInterfaces;
    // Hardware WebSocket server and amplifier client.
    qint64 hardwareMessageLimit = 16 * 1024 * 1024;
    quint16 amplifierPort = 11080;
    DeviceSettings::AmplifierPeriods amplifierPeriods;
    // Switcher server, shutter gateway and music receiver.
    DeviceSettings::Switcher switcher;
    DeviceSettings::Gateway gateway;
    DeviceSettings::MusicReceiver musicReceiver;
    // Box discovery.
    std::array<int, DeviceSettings::DiscoveryPeriodCount> discoveryPeriods { 10, 2000, 3000, 5000, 5000,
        60000, 180000 };
};

quint16 portFromEnvironment(const char *name, quint16 fallback)
{
    if (!qEnvironmentVariableIsSet(name))
        return fallback;
    bool ok = false;
    const uint port = qEnvironmentVariable(name).trimmed().toUInt(&ok);
    return ok && port <= 65535 ? quint16(port) : fallback;
}

Values defaults()
{
    Values v;
    v.controlPort = portFromEnvironment("LUBOX_CONTROL_PORT", v.controlPort);
    const QHostAddress address(qEnvironmentVariable("LUBOX_CONTROL_ADDRESS").trimmed());
    if (!address.isNull())
        v.controlListenAddress = address;
    v.hardwarePort = portFromEnvironment("LUBOX_HARDWARE_PORT", v.hardwarePort);
    const QString interfaces = qEnvironmentVariable("LUBOX_DISCOVERY_INTERFACES");
    for (const QString &name : interfaces.split(QLatin1Char(','), Qt::SkipEmptyParts))
        v.discoveryInterfaces.append(name.trimmed());
    return v;
}

Values &values()
{
    static Values v = defaults();
    return v;
}

} // namespace

quint16 DeviceSettings::controlPort()
{
    return values().controlPort;
}
void DeviceSettings::setControlPort(quint16 port)
{
    values().controlPort = port;
}

QHostAddress DeviceSettings::controlListenAddress()
{
    return values().controlListenAddress;
}
void DeviceSettings::setControlListenAddress(const QHostAddress &address)
{
    values().controlListenAddress = address;
}

quint16 DeviceSettings::hardwarePort()
{
    return values().hardwarePort;
}
void DeviceSettings::setHardwarePort(quint16 port)
{
    values().hardwarePort = port;
}

QStringList DeviceSettings::discoveryInterfaces()
{
    return values().discoveryInterfaces;
}
void DeviceSettings::setDiscoveryInterfaces(const QStringList &names)
{
    values().discoveryInterfaces = names;
}

// ---- Hardware WebSocket server and amplifier client ----
qint64 DeviceSettings::hardwareMessageLimit()
{
    return values().hardwareMessageLimit;
}
void DeviceSettings::setHardwareMessageLimit(qint64 bytes)
{
    values().hardwareMessageLimit = bytes;
}

quint16 DeviceSettings::amplifierPort()
{
    return values().amplifierPort;
}
void DeviceSettings::setAmplifierPort(quint16 port)
{
    values().amplifierPort = port;
}

DeviceSettings::AmplifierPeriods DeviceSettings::amplifierPeriods()
{
    return values().amplifierPeriods;
}
void DeviceSettings::setAmplifierPeriods(const AmplifierPeriods &periods)
{
    values().amplifierPeriods = periods;
}
// ---- end of the hardware WebSocket server and amplifier client ----
// --- Switcher server, shutter gateway and music receiver ---
DeviceSettings::Switcher DeviceSettings::switcher()
{
    return values().switcher;
}
void DeviceSettings::setSwitcher(const Switcher &settings)
{
    values().switcher = settings;
}

DeviceSettings::Gateway DeviceSettings::gateway()
{
    return values().gateway;
}
void DeviceSettings::setGateway(const Gateway &settings)
{
    values().gateway = settings;
}

DeviceSettings::MusicReceiver DeviceSettings::musicReceiver()
{
    return values().musicReceiver;
}
void DeviceSettings::setMusicReceiver(const MusicReceiver &settings)
{
    values().musicReceiver = settings;
}
// --- end of switcher, shutter gateway and music receiver ---
// --- Box discovery ---
int DeviceSettings::discoveryPeriod(DiscoveryPeriod which)
{
    return values().discoveryPeriods.at(which);
}
void DeviceSettings::setDiscoveryPeriod(DiscoveryPeriod which, int milliseconds)
{
    values().discoveryPeriods.at(which) = milliseconds;
}
// --- end of box discovery ---

void DeviceSettings::resetToDefaults()
{
    values() = defaults();
}
