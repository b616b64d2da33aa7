// The paths, ports and programs of the shell: the kiosk browser's debugging port, the Chrome
// program of Windows and the lock file that keeps one window-placing loop on the desktop.
// Process-wide values set once at start-up or by tests, which point the paths into a
// temporary folder.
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

    static void resetToDefaults();
};
