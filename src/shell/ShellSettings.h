// The paths, ports and programs of the shell: the kiosk browser's debugging port, the Chrome
// program of Windows and the lock file that keeps one window-placing loop on the desktop; the
// factory page's access codes, translation folder and delays. Process-wide values set once at
// start-up or by tests, which point the paths into a temporary folder.
#pragma once

#include <QString>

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

    static void resetToDefaults();
};
