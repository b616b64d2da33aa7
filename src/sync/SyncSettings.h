// The paths, keys and periods of the synchronisation engine: the sibling service's marker, the
// start script, the scent-diffuser program, the system files uploaded from a Pi, the places
// older installations kept the identity file, the device-code keys and every timer period.
// Process-wide values set once at start-up (or by tests, which shorten the periods, point the
// paths into a temporary folder and feed their own network interfaces and random draws).
#pragma once

#include "NetworkInterfaceInfo.h"

#include <QList>
#include <QString>

#include <functional>

class SyncSettings
{
public:
    // Its existence says the sibling service runs on this box.
    static QString koServicePath();
    static void setKoServicePath(const QString &value);
    // The start script, launched with "2" by the fast restart.
    static QString startScriptPath();
    static void setStartScriptPath(const QString &value);
    // The scent-diffuser program and its single argument.
    static QString aromadPath();
    static void setAromadPath(const QString &value);
    static QString aromadArgument();
    static void setAromadArgument(const QString &value);
    // System files uploaded with the configuration on a Pi, written as the server knows them.
    static QString wpaSupplicantPath();
    static void setWpaSupplicantPath(const QString &value);
    static QString dhcpcdPath();
    static void setDhcpcdPath(const QString &value);

    // Where older installations kept the identity file.
    static QString windowsProgramDataPrefix();
    static void setWindowsProgramDataPrefix(const QString &value);
    static QString windowsUsersFolder();
    static void setWindowsUsersFolder(const QString &value);
    static QString androidStoragePrefix();
    static void setAndroidStoragePrefix(const QString &value);

    // Key of the device code (10 hex digits) and the code of a box without a MAC address.
    static QString deviceCodeKey();
    static void setDeviceCodeKey(const QString &value);
    static QString fallbackDeviceCode();
    static void setFallbackDeviceCode(const QString &value);

    enum Period {
        GeneralTick, // the step machine's usual tick
        FastTick, // its tick after a fast-start request
        SlowTick, // its tick at the end of a cycle and while the player is stopped
        PollerTick,
        FastRestartTick,
        PairingTick,
        PlayerInfoTick,
        SerialTick,
        WatchdogTick,
        PingTick,
        PythonTick,
        ResolutionTick,
        ResolutionRelaunch,
        ConfigUploadTick,
        ReconnectDelay,
        LiveDebugTick,
        RelaunchDelay,
        FirstPagePause, // state 2's wait before the idle state
        PeriodCount
    };
    static int period(Period which);
    static void setPeriod(Period which, int milliseconds);

    // The network interfaces the start-up reads; the system's by default.
    static QList<NetworkInterfaceInfo> networkInterfaces();
    static void setNetworkInterfaceSource(std::function<QList<NetworkInterfaceInfo>()> source);

    // One pseudo-random draw (0 and up); by default the C generator seeded with the current
    // millisecond.
    static int randomDraw();
    static void setRandomSource(std::function<int()> source);

    static void resetToDefaults();
};
