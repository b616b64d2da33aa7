// A headless sway compositor for tests that capture a Wayland screen with grim. sway refuses
// to run as root, so it runs as the unprivileged user "nobody" (through setpriv) in a runtime
// folder of its own; while it lives, WAYLAND_DISPLAY and XDG_RUNTIME_DIR of this process name it.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class HeadlessSway
{
public:
    HeadlessSway();
    ~HeadlessSway(); // stops sway and restores the environment

    // Starts sway and waits for its display socket; false (with the reason) when it cannot.
    bool start(int timeoutMs = 20000);
    QString failure() const { return m_failure; }
    QString log() const;

private:
    QTemporaryDir m_dir;
    QProcess m_sway;
    QString m_failure;
    QByteArray m_oldWayland;
    QByteArray m_oldRuntime;
    bool m_hadWayland = false;
    bool m_hadRuntime = false;
};
