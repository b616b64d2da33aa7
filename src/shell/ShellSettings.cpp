#include "ShellSettings.h"

namespace {

struct Values
{
    quint16 debuggingPort = 9222;
    QString chromePath = QStringLiteral("C:/Program Files/Google/Chrome/Application/chrome.exe");
    QString browserLockFile = QStringLiteral("/tmp/.kobox-chromium-premier-plan.lock");
};

Values &values()
{
    static Values v;
    return v;
}

} // namespace

quint16 ShellSettings::debuggingPort()
{
    return values().debuggingPort;
}
void ShellSettings::setDebuggingPort(quint16 port)
{
    values().debuggingPort = port;
}

QString ShellSettings::chromePath()
{
    return values().chromePath;
}
void ShellSettings::setChromePath(const QString &value)
{
    values().chromePath = value;
}

QString ShellSettings::browserLockFile()
{
    return values().browserLockFile;
}
void ShellSettings::setBrowserLockFile(const QString &value)
{
    values().browserLockFile = value;
}

void ShellSettings::resetToDefaults()
{
    values() = Values();
}
