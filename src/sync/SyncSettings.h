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

    // The check digit of the md5 request, agreed with the server.
    static QString md5CheckDigit();
    static void setMd5CheckDigit(const QString &value);
    // The VPN program started by the STARTVPN command.
    static QString vpnProgramPath();
    static void setVpnProgramPath(const QString &value);
    // The synchronisation page's footer notice and the web manager address of its short-code view.
    static QString footerNotice();
    static void setFooterNotice(const QString &value);
    static QString webManagerAddress();
    static void setWebManagerAddress(const QString &value);
    // How long the check cycle waits for the move of the download tree to end.
    static int copyWaitMs();
    static void setCopyWaitMs(int milliseconds);
    // How long the check cycle waits for the server's md5 answer.
    static int md5AnswerWaitMs();
    static void setMd5AnswerWaitMs(int milliseconds);

    // Display power and the clock: the Pi firmware's display tool, how long one CEC or xrandr
    // run may take before it is ended, and how long the clock server may take to answer.
    static QString tvservicePath();
    static void setTvservicePath(const QString &value);
    static int displayToolRunLimitMs();
    static void setDisplayToolRunLimitMs(int milliseconds);
    static int clockAnswerWaitMs();
    static void setClockAnswerWaitMs(int milliseconds);

    // The pace of the deletions from LUPLAYER/ (one file each).
    static int deletePaceMs();
    static void setDeletePaceMs(int milliseconds);
    // The least time given to the move of the download tree.
    static int moveSettleMs();
    static void setMoveSettleMs(int milliseconds);
    // How long one md5sum process may run (plus one second per 20 MB of the file) before the
    // sum is computed in process instead.
    static int checksumWaitMs();
    static void setChecksumWaitMs(int milliseconds);

    // The remote-control channel: its AES-256 key (32 characters) and CBC IV (16), shared with
    // the endpoint and never logged, and the longest text frame it takes.
    static QString remoteChannelKey();
    static void setRemoteChannelKey(const QString &value);
    static QString remoteChannelIv();
    static void setRemoteChannelIv(const QString &value);
    static int remoteFrameLimit();
    static void setRemoteFrameLimit(int bytes);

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
        // The connection and resolution checks, the Wi-Fi scan, the access point and the scripts.
        NoAddressPause, // before the start-up runs again without an IP address
        NoAddressPauseVanto, // ... for the VANTO brand
        SpeedTestTicks, // a count: the ticks the speed test may take
        CecScanLimit, // the CEC scan's wait, after which it is ended
        WifiScanLimit, // the Wi-Fi scan's, likewise
        QuitPause, // a forced geometry that does not match: before the program ends
        Hdmi1SettleWait, // after HDMI-1's resolution is set
        Hdmi2SettleWait, // after HDMI-2's
        SmallModeRebootWait, // a box found in 640x480: before it reboots
        AccessPointOpenVanto, // how long the access point stays asked for, VANTO brand
        AccessPointOpen, // ... each of the two waits of another brand
        AccessPointClose, // after it is closed, before the check ends
        ScriptAnswerWait, // the server's answer for one script
        // End of the checks' block.
        // Pairing, player information and serial programming.
        PairingRetryPause, // after a failed association, before the next attempt
        PlayerInfoWait, // the player-information and short-code guides' wait for an answer
        SerialWait, // how long serial programming waits for the server's number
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

    // The system update: the server its descriptors are under (empty: the main server,
    // classVersion::NomDeDomaine), its pauses before the install, the unpacking and the
    // script, how long tar may unpack before it is stopped, and how long the script waits for
    // the modes of LUSYNC/ to be set.
    static QString updateBaseUrl();
    static void setUpdateBaseUrl(const QString &value);
    enum UpdateWait {
        UpdateShortPause, // state 338
        UpdateInstallPause, // states 340 and 341
        UpdateUnpackPause, // before tar starts
        UpdateScriptPause, // after tar started, before the script
        UpdateTarLimit, // tar is killed past this
        UpdateChmodLimit, // chmod is stopped past this, and the script starts
        UpdateWaitCount
    };
    static int updateWait(UpdateWait which);
    static void setUpdateWait(UpdateWait which, int milliseconds);

    // The connection and resolution checks: the file the external video program writes its PID
    // into.
    static QString videoPidPath();
    static void setVideoPidPath(const QString &value);
    // Serial programming: the host-name file the serial number names (LUBOX_HOSTNAME_FILE when
    // set), and the footprint of the default player it installs (40 upper-case hex digits).
    static QString hostnameFile();
    static void setHostnameFile(const QString &value);
    static QString defaultPlayerFootprint();
    static void setDefaultPlayerFootprint(const QString &value);

    static void resetToDefaults();
};
