// The addresses, ports and periods of the local control servers and device clients.
// Process-wide values, read from the environment once (LUBOX_CONTROL_PORT,
// LUBOX_CONTROL_ADDRESS, LUBOX_HARDWARE_PORT, LUBOX_DISCOVERY_INTERFACES) and set by tests,
// which listen on 127.0.0.1, port 0, and shorten the periods.
#pragma once

#include <QHostAddress>
#include <QString>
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

    // ---- Hardware WebSocket server and amplifier client ----
    // The largest message a page may send (a print image fits); a larger one closes its
    // connection.
    static qint64 hardwareMessageLimit();
    static void setHardwareMessageLimit(qint64 bytes);

    // The amplifier's HTTP port when no page names another.
    static quint16 amplifierPort();
    static void setAmplifierPort(quint16 port);

    // The amplifier client's periods, in milliseconds.
    struct AmplifierPeriods
    {
        int sendDelayMs = 250; // debounce of volume sends
        int holdRepeatMs = 120; // step repetition while a button is held
        int holdGraceMs = 2000; // polls stay ignored this long after a hold
        int pollMs = 3000; // poll period unless startPolling names one
        int requestTimeoutMs = 2500; // a request without traffic this long fails
        int requestDeadlineMs = 10000; // a request still unfinished this long fails
    };
    static AmplifierPeriods amplifierPeriods();
    static void setAmplifierPeriods(const AmplifierPeriods &periods);
    // ---- end of the hardware WebSocket server and amplifier client ----
    // --- Switcher server, shutter gateway and music receiver ---
    struct Switcher
    {
        // Every address, IPv4 and IPv6 (tests: 127.0.0.1); the port is the module's file's.
        QHostAddress listenAddress { QHostAddress::Any };
        // How soon a server that could not listen tries again.
        int retryMs = 5000;
    };
    static Switcher switcher();
    static void setSwitcher(const Switcher &settings);

    struct Gateway
    {
        // A request is given up after this long without progress...
        int requestTimeoutMs = 20000;
        // ...or once its answer passes this size.
        qint64 maxAnswerBytes = 4 * 1024 * 1024;
    };
    static Gateway gateway();
    static void setGateway(const Gateway &settings);

    struct MusicReceiver
    {
        QString program = QStringLiteral("/home/LUBOX/spotifyd");
        // A run shorter than this is a quick exit; from the second in a row on, the next start
        // waits firstDelayMs, doubling up to maxDelayMs.
        int shortRunMs = 10000;
        int firstDelayMs = 1000;
        int maxDelayMs = 60000;
    };
    static MusicReceiver musicReceiver();
    static void setMusicReceiver(const MusicReceiver &settings);
    // --- end of switcher, shutter gateway and music receiver ---
    // --- Box discovery ---
    // The discovery's periods, in milliseconds.
    enum DiscoveryPeriod {
        DiscoveryStepTick, // the step machine's tick
        DiscoveryConnectWait, // after connecting to every address
        DiscoveryInformationWait, // for the answers to "G"
        DiscoveryPollPause, // between two status polls
        DiscoveryPollWait, // at most, for the answers to "D"
        DiscoveryOnlyFirstScan, // from construction to the first scan at level "6"
        DiscoveryMasterFirstScan, // the same at any other level
        DiscoveryPeriodCount
    };
    static int discoveryPeriod(DiscoveryPeriod which);
    static void setDiscoveryPeriod(DiscoveryPeriod which, int milliseconds);
    // --- end of box discovery ---

    static void resetToDefaults();
};
