// The paths, ports and programs of the shell: the kiosk browser's debugging port, the Chrome
// program of Windows and the lock file that keeps one window-placing loop on the desktop; the
// factory page's access codes, translation folder and delays; the kiosk controller's, pointer
// poll's and ticket printer's waits, limits and system readers. Process-wide values set once at
// start-up or by tests, which point the paths into a temporary folder.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class ShellSettings
{
public:
    // The kiosk browser's remote-debugging port, on localhost.
    static quint16 debuggingPort();
    static void setDebuggingPort(quint16 port);
    // The Chrome program of a Windows box.
    static QString chromePath();
    static void setChromePath(const QString &value);
    // The lock file of the desktop's window-placing loop.
    static QString browserLockFile();
    static void setBrowserLockFile(const QString &value);

    // ---- Network and screen page ----
    // The folder that holds kanshi/ and labwc/: the one set, else XDG_CONFIG_HOME, else HOME +
    // "/.config", read at each use.
    static QString displayConfigFolder();
    static void setDisplayConfigFolder(const QString &value);
    // labwc's system-wide rc.xml, the starting text when the user has none.
    static QString systemLabwcConfig();
    static void setSystemLabwcConfig(const QString &value);
    // The kernel's input devices, searched for a touch panel.
    static QString inputDevicesFolder();
    static void setInputDevicesFolder(const QString &value);
    // The installation's Wi-Fi scan script (every platform but the Wayland Pi).
    static QString ssidSearchScript();
    static void setSsidSearchScript(const QString &value);
    // The page's waits and periods; tests shorten them.
    struct NetworkTimings
    {
        int scanDelayMs = 5000; // construction to the first scan
        int touchListDelayMs = 2000; // a load to the touch device listing
        int wifiStepMs = 1000; // the Wi-Fi sequence's tick
        int nmcliListWaitMs = 10000; // a profile listing or deletion
        int nmcliConnectWaitMs = 30000; // a connection
        int wifiErrorWaitMs = 5000; // how long a connection error shows
        int restartDelayMs = 3000; // the ending's message to the restart
        int rotationStepMs = 100; // the rotation sequence's tick
        int rotationWaitMs = 5000; // each wlr-randr and the kanshi signal
        int labwcWaitMs = 5000; // pgrep and labwc's reconfiguration
    };
    static NetworkTimings networkTimings();
    static void setNetworkTimings(const NetworkTimings &value);
    // ---- end of network and screen page ----

    // Factory page: the access codes (defaults from the build settings), the folder of the
    // compiled translations, the delay before the stored language is applied after a load and
    // the one between a successful save and the reboot.
    static QString accountCode();
    static void setAccountCode(const QString &value);
    static QString serialCode();
    static void setSerialCode(const QString &value);
    static QString resetCode();
    static void setResetCode(const QString &value);
    // Guards the server, WebSocket and camera addresses.
    static QString addressCode();
    static void setAddressCode(const QString &value);
    static QString translationFolder();
    static void setTranslationFolder(const QString &value);
    static int languageDelayMs();
    static void setLanguageDelayMs(int value);
    static int rebootDelayMs();
    static void setRebootDelayMs(int value);

    // ---- Kiosk controller, input and ticket printing ----
    // How long a launch waits for its process to start (also the pointer tool's start).
    static int startWait();
    static void setStartWait(int milliseconds);
    // The pause before a launch and before each connection to the debugging port, and the delay
    // before a mandatory site's browser is looked for after it ended.
    static int stepWait();
    static void setStepWait(int milliseconds);
    // How long the connection to the debugging port and each answer may take.
    static int answerWait();
    static void setAnswerWait(int milliseconds);
    // How long each pgrep of the relaunch check may run.
    static int pgrepWait();
    static void setPgrepWait(int milliseconds);
    // How long lp may run before it is ended.
    static int printWait();
    static void setPrintWait(int milliseconds);
    // The longest print request (the text after "ticket=" or "image="), in characters.
    static int maxPrintPayload();
    static void setMaxPrintPayload(int characters);
    // What a picture may take in memory once decoded, in megabytes.
    static int pictureAllocationLimitMb();
    static void setPictureAllocationLimitMb(int megabytes);
    // The longest answer kept from the debugging port, in bytes.
    static int maxDebuggerAnswer();
    static void setMaxDebuggerAnswer(int bytes);
    // How many print requests may wait behind the one printing.
    static int maxWaitingPrints();
    static void setMaxWaitingPrints(int count);

    // The window system's cursor position, read by the idle rule (default QCursor::pos()).
    static QPoint cursorPosition();
    static void setCursorPositionReader(std::function<QPoint()> reader);
    // Whether the kiosk browser is installed (default classVersion::checkBrowser()).
    static bool browserPresent();
    static void setBrowserPresentReader(std::function<bool()> reader);
    // The system's printers, in its order (default Qt PrintSupport's list).
    static QStringList printerNames();
    static void setPrinterNamesReader(std::function<QStringList()> reader);
    // ---- end of kiosk controller, input and ticket printing ----

    static void resetToDefaults();
};
