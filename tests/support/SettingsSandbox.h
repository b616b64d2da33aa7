// The system paths a shell reaches on its own (the display configuration folder, labwc's
// system-wide file, the kernel's input devices, the Wi-Fi scan script, the sibling service's
// marker, the dhcpcd and Wi-Fi files) pointed into a temporary folder for one test, and put
// back when it ends. Every test that builds a LuBox holds one, beside its StubKit: this
// machine counts as a Pi 5, whose shell rotates, scans and may save.
// Header only: include it from tests that link the shell and sync libraries.
#pragma once

#include "ShellSettings.h"
#include "SyncSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

class SettingsSandbox
{
public:
    SettingsSandbox()
        : m_displayConfigFolder(ShellSettings::displayConfigFolder())
        , m_systemLabwcConfig(ShellSettings::systemLabwcConfig())
        , m_inputDevicesFolder(ShellSettings::inputDevicesFolder())
        , m_ssidSearchScript(ShellSettings::ssidSearchScript())
        , m_koServicePath(SyncSettings::koServicePath())
        , m_dhcpcdPath(SyncSettings::dhcpcdPath())
        , m_wpaSupplicantPath(SyncSettings::wpaSupplicantPath())
    {
        for (const char *folder :
            { "config", "etc/xdg/labwc", "etc/wpa_supplicant", "sys/class/input", "bin" })
            QDir().mkpath(path(QLatin1String(folder)));
        ShellSettings::setDisplayConfigFolder(path(QStringLiteral("config")));
        ShellSettings::setSystemLabwcConfig(path(QStringLiteral("etc/xdg/labwc/rc.xml")));
        ShellSettings::setInputDevicesFolder(path(QStringLiteral("sys/class/input")));
        ShellSettings::setSsidSearchScript(path(QStringLiteral("bin/ssid_Search")));
        SyncSettings::setKoServicePath(path(QStringLiteral("KO-SERVICE")));
        SyncSettings::setDhcpcdPath(path(QStringLiteral("etc/dhcpcd.conf")));
        SyncSettings::setWpaSupplicantPath(path(QStringLiteral("etc/wpa_supplicant/wpa_supplicant.conf")));
    }
    ~SettingsSandbox()
    {
        // The folder set is kept only when a test had set one.
        ShellSettings::setDisplayConfigFolder(QString());
        if (m_displayConfigFolder != ShellSettings::displayConfigFolder())
            ShellSettings::setDisplayConfigFolder(m_displayConfigFolder);
        ShellSettings::setSystemLabwcConfig(m_systemLabwcConfig);
        ShellSettings::setInputDevicesFolder(m_inputDevicesFolder);
        ShellSettings::setSsidSearchScript(m_ssidSearchScript);
        SyncSettings::setKoServicePath(m_koServicePath);
        SyncSettings::setDhcpcdPath(m_dhcpcdPath);
        SyncSettings::setWpaSupplicantPath(m_wpaSupplicantPath);
    }
    SettingsSandbox(const SettingsSandbox &) = delete;
    SettingsSandbox &operator=(const SettingsSandbox &) = delete;

    QString path(const QString &relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

private:
    QTemporaryDir m_dir;
    QString m_displayConfigFolder;
    QString m_systemLabwcConfig;
    QString m_inputDevicesFolder;
    QString m_ssidSearchScript;
    QString m_koServicePath;
    QString m_dhcpcdPath;
    QString m_wpaSupplicantPath;
};
