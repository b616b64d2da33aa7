// The platforms the program knows, one row per platform name, with the facts the code decides
// on. Most rules read the platform name that start-up settles (classVersion::System); a few read
// the operating system's product type before or without it, and find their row through that.
// Callers ask the table instead of comparing names; a new platform is one row.
#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

enum class PlatformFact : quint32 {
    // Read through the platform name.
    ControlServer = 1u << 0, // the TCP control server, and its connections in the shell
    SystemTray = 1u << 1, // the pointer poll runs from the start when SYSTEMTRAYTIME is set
    ConfigurationButton = 1u << 2, // the synchronisation page offers the configuration button
    ChoosesTargetScreen = 1u << 3, // start-up chooses a target screen (command line or SCREENINDEX)
    RestartsOnXcbError = 1u << 4, // an XCB error in the log asks for a display restart
    VelmontProxyFallback = 1u << 5, // the VELMONT account's fixed proxies when no PAC file is there
    MakerFileInApplicationData = 1u << 6, // MAKER.lupub under the application-data folder
    FeedsWebPageZones = 1u << 7, // the engine hands web-page slides to the screen zones
    NeedsTls12 = 1u << 8, // server requests ask for TLS 1.2 or later
    RotationOpensNetworkPage = 1u << 9, // a rotation in DATA/SCREEN.txt opens the network page at start
    ServiceRebootsBox = 1u << 10, // with the service program, a reboot request goes to its mailbox
    WritesWatchdogFile = 1u << 11, // the synchronisation engine's heartbeat file
    UploadsNetworkConfigFiles = 1u << 12, // the Wi-Fi and DHCP files go with the configuration upload
    // Read through the platform name or the product type (the rows agree).
    FilesBesideProgram = 1u << 13, // MAKER.lupub, DateTime.txt, the ticket-path file in the program's folder
    // cmd, shutdown, taskkill; programs are .exe files; file URLs take three slashes (drive letters).
    WindowsToolsAndPaths = 1u << 18,
    // Read through the product type.
    PresetRemoteControl = 1u << 14, // the edition preset turns remote control on, production serials
    WebEngineWithoutGpu = 1u << 15, // the web engine starts without GPU and sandbox
    UsesServiceMailbox = 1u << 16, // sudo commands go to the service program when it is installed
    RunsSystemCommandsInBash = 1u << 17, // system commands run through "bash -c"
    KillsWithKillall = 1u << 19, // a program is ended with killall
    IdentityFromWindowsFolders = 1u << 20, // an older box identity file is looked for in Windows folders
    IdentityFromAndroidStorage = 1u << 21, // ... and in the Android storage folders
    AlwaysWifi = 1u << 22, // the network connection counts as Wi-Fi whatever the interface's name
    // Other Debian machines report this product type too: a rule read through it also needs the
    // platform name to agree.
    SharedProductType = 1u << 23,
    // Read through the platform name: the media players and widgets.
    OmxplayerVideo = 1u << 24, // video through the omxplayer processes of the external player item
    MpvProcessVideo = 1u << 25, // video through mpv processes of the external player item
    DoubleOmxplayer = 1u << 26, // two omxplayers alternate, the next video pre-loaded in the second
    PlayerRotatesFromScreenSetting = 1u << 27, // a portrait zone takes its rotation from the screen setting
    SoftwareMpv = 1u << 28, // mpv needs the X11 output and the software profile
    ReadsBoardSensors = 1u << 29, // the sensor readings' board tools are there
    MpvSetsNumericLocale = 1u << 30, // the libmpv item sets the numeric locale to C itself
    HashesWithMd5sum = 1u << 31, // the check cycle hashes local media with one md5sum process each
};
Q_DECLARE_FLAGS(PlatformFacts, PlatformFact)
Q_DECLARE_OPERATORS_FOR_FLAGS(PlatformFacts)

// Facts read by one subsystem each form a named set of their own beside the general facts (whose
// 32 bits are taken), so that a subsystem's new fact is one line of its enum and the rows that have
// it. A new set is an enum with its flags, a member of PlatformRow, and a has() and a with().

// The screens' rules, handed to QML once (PlatformTable::screenFacts). Read through the platform
// name, except where said.
enum class ScreenFact : quint32 {
    ExternalPlayerItem = 1u << 0, // a zone plays its videos through the external player item
    LibmpvItem = 1u << 1, // ... through its two libmpv items
    AndroidPlayer = 1u << 2, // ... through the Android player
    KeepsPictureUnderVideo = 1u << 3, // a video slide keeps the previous picture up while its video starts
    SlowVideoChain = 1u << 4, // two video slides in a row do not start the second 10 ms after the step
    StopsExternalAtSlideEnd = 1u << 5, // the slide end stops the external player item
    ResetsExternalForWebPage = 1u << 6, // a web-page slide resets the external player item first
    ResetsExternalForClock = 1u << 7, // ... a clock slide
    ResetsExternalForWidget = 1u << 8, // ... a widget slide
    NoVideoCover = 1u << 9, // the black cover is not put over a starting video
    UnloadsWebPage = 1u << 10, // leaving a web slide also unloads its page
    PreloadsWebPage = 1u << 11, // the next web page loads in the background before its slide
    TransparentPage = 1u << 12, // the page is see-through, for a player drawing under the scene
    SeeksBeforeStart = 1u << 13, // the external player item seeks before it starts
    // Read through the product type (the rows of one product type agree).
    FullScreenWindow = 1u << 14, // the root window shows full screen, else maximised
    NativeWebViewStaysVisible = 1u << 15, // a native web view created hidden never shows: it is moved away
    NoLibmpvItems = 1u << 16, // the zones create no libmpv items
    HidesLoadProgress = 1u << 17, // the browser shows no loading bar
};
Q_DECLARE_FLAGS(ScreenFacts, ScreenFact)
Q_DECLARE_OPERATORS_FOR_FLAGS(ScreenFacts)

// The player's device services, read through the platform name: remote device actions (sound,
// standby, scent, brightness), and the price images burned into the videos.
enum class PlayerService : quint32 {
    DrivesDevices = 1u << 0,
    BurnsPriceImages = 1u << 1,
};
Q_DECLARE_FLAGS(PlayerServices, PlayerService)
Q_DECLARE_OPERATORS_FOR_FLAGS(PlayerServices)

// The synchronisation engine's services, read through the platform name, except where said.
enum class SyncService : quint32 {
    SetsSystemClock = 1u << 0, // the clock server's answer sets the system clock
    // Read through the product type: a standby decision leaves the page's message as it is.
    NoStandbyPicture = 1u << 1,
    // System update and status report.
    RestartsOnOpenFiles = 1u << 2, // too many open files restart the program
    AndroidPackageInstaller = 1u << 3, // the update's installer is an .apk: verified, never started
    // The connection and resolution checks, the Wi-Fi scan and the access point.
    ScansCec = 1u << 4, // the connection check looks for a TV on HDMI-CEC
    ChecksResolution = 1u << 5, // the HDMI outputs are set to the configured resolution
    StopsVideoProcess = 1u << 6, // the external video program's PID file names a process to end
    ScansWifi = 1u << 7, // Wi-Fi networks are listed, and an access point is asked for without network
};
Q_DECLARE_FLAGS(SyncServices, SyncService)
Q_DECLARE_OPERATORS_FOR_FLAGS(SyncServices)

// How a box is provisioned with its identity, read through the platform name.
enum class ProvisioningFact : quint32 {
    NamesHost = 1u << 0, // serial programming names the host after the serial number
    ExpandsRootFilesystem = 1u << 1, // ... and grows the root file system to the card
    TabletDeviceName = 1u << 2, // a paired device is named as a tablet
};
Q_DECLARE_FLAGS(ProvisioningFacts, ProvisioningFact)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProvisioningFacts)

struct PlatformRow
{
    // What the network and screen page applies to the system: nothing; the dhcpcd and Wi-Fi
    // files only; those and the X11 desktop's rotation and touch calibration (Pi 3 and 4); or
    // NetworkManager, the Wayland desktop's outputs and touch mapping (Pi 5).
    enum class BoxSettings { None, DhcpcdFiles, X11Pi, WaylandPi };
    // Where the data root lies; read through the product type.
    enum class DataRoot { Documents, ApplicationData, LinuxHome, HosData, ProgramData };
    // Which kiosk browser checkBrowser looks for.
    enum class KioskBrowser { None, Chrome, Chromium };
    // Which program takes a screenshot; AskOthers: the box asks its peers instead, None: nothing.
    enum class ScreenshotTool { AskOthers, None, Raspi2png, Scrot, Grim, Nircmd };
    // How the engine switches the display on and off; None: only the page's black overlay.
    enum class DisplayPowerTool { None, Tvservice, Xrandr, FirmwareAndCec };

    // How the shell runs a player's web application outside the window: not at all, command lines
    // only, or also an address in the kiosk browser of the Linux desktop, of a Raspberry Pi (which
    // end every browser before a launch) or of Windows (when Chrome is installed).
    enum class KioskMode { None, CommandOnly, Desktop, Raspberry, Windows };

    // The folder of the system-update descriptor on the update server; null: no update.
    struct UpdateFolder
    {
        const char *path = nullptr;
    };

    // Null in the last row, which answers for every platform name not listed.
    const char *name;
    // Detection: the product type the system reports, and what else must hold for this name
    // (null: nothing): text the board model contains, the exact product version.
    const char *productType;
    const char *modelText;
    const char *productVersion;
    DataRoot dataRoot;
    KioskBrowser kioskBrowser;
    ScreenshotTool screenshotTool;
    PlatformFacts facts;
    // The columns below have a default that a row changes with with(); a new column that most rows
    // leave at its default goes here too, with a with() of its own type.
    BoxSettings boxSettings = BoxSettings::None;
    ScreenFacts screenFacts = {};
    PlayerServices playerServices = {};
    SyncServices syncServices = {};
    DisplayPowerTool displayPowerTool = DisplayPowerTool::None;
    UpdateFolder updateFolder = {};
    KioskMode kioskMode = KioskMode::None;
    ProvisioningFacts provisioningFacts = {};

    bool has(PlatformFact fact) const { return facts.testFlag(fact); }
    bool has(ScreenFact fact) const { return screenFacts.testFlag(fact); }
    bool has(PlayerService service) const { return playerServices.testFlag(service); }
    bool has(SyncService service) const { return syncServices.testFlag(service); }
    bool has(ProvisioningFact fact) const { return provisioningFacts.testFlag(fact); }

    constexpr PlatformRow with(BoxSettings kind) const { return withSet(&PlatformRow::boxSettings, kind); }
    // The row with one of those columns given: PlatformRow { ... }.with(ScreenFact::A | ScreenFact::B).
    constexpr PlatformRow with(ScreenFacts set) const { return withSet(&PlatformRow::screenFacts, set); }
    constexpr PlatformRow with(PlayerServices set) const
    {
        return withSet(&PlatformRow::playerServices, set);
    }
    constexpr PlatformRow with(SyncServices set) const { return withSet(&PlatformRow::syncServices, set); }
    constexpr PlatformRow with(DisplayPowerTool tool) const
    {
        return withSet(&PlatformRow::displayPowerTool, tool);
    }
    constexpr PlatformRow with(UpdateFolder folder) const
    {
        return withSet(&PlatformRow::updateFolder, folder);
    }
    constexpr PlatformRow with(KioskMode mode) const { return withSet(&PlatformRow::kioskMode, mode); }
    constexpr PlatformRow with(ProvisioningFacts set) const
    {
        return withSet(&PlatformRow::provisioningFacts, set);
    }

private:
    template <typename Set> constexpr PlatformRow withSet(Set PlatformRow::*member, Set set) const
    {
        PlatformRow row = *this;
        row.*member = set;
        return row;
    }
};

class PlatformTable
{
public:
    // The row of a platform name; a name not listed gets the row of any other platform.
    static const PlatformRow &forName(const QString &name);
    // The first row of a product type; those rows agree on what is read through it.
    static const PlatformRow &forProductType(const QString &productType);
    // The row of classVersion::System().
    static const PlatformRow &current();
    // The row of PlatformInfo::productType(), read afresh.
    static const PlatformRow &host();

    // The platform name for the system's answers: the first row of the product type whose
    // conditions hold, else the product type itself. readModel is called at most once, and
    // only when a row of that product type tests the board model.
    static QString detect(
        const QString &productType, const QString &productVersion, const std::function<QString()> &readModel);

    // Every listed platform name, in table order.
    static QStringList names();

    // The screens' facts of a row as QML reads them: every ScreenFact by its name with a lower-case
    // first letter ("externalPlayerItem"), true or false.
    static QVariantMap screenFacts(const PlatformRow &row);
};
