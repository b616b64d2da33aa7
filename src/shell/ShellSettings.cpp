#include "ShellSettings.h"

#include "BuildSettings.h"

namespace {

struct Values
{
    quint16 debuggingPort = 9222;
    QString chromePath = QStringLiteral("C:/Program Files/Google/Chrome/Application/chrome.exe");
    QString browserLockFile = QStringLiteral("/tmp/.kobox-chromium-premier-plan.lock");

    // Factory page.
    QString accountCode = QString::fromLatin1(BuildSettings::factoryAccountCode);
    QString serialCode = QString::fromLatin1(BuildSettings::factorySerialCode);
    QString resetCode = QString::fromLatin1(BuildSettings::factoryResetCode);
    QString addressCode = QString::fromLatin1(BuildSettings::factoryAddressCode);
    QString translationFolder = QStringLiteral(":/translations/");
    int languageDelayMs = 500;
    int rebootDelayMs = 3000;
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

// Factory page.
QString ShellSettings::accountCode()
{
    return values().accountCode;
}
void ShellSettings::setAccountCode(const QString &value)
{
    values().accountCode = value;
}

QString ShellSettings::serialCode()
{
    return values().serialCode;
}
void ShellSettings::setSerialCode(const QString &value)
{
    values().serialCode = value;
}

QString ShellSettings::resetCode()
{
    return values().resetCode;
}
void ShellSettings::setResetCode(const QString &value)
{
    values().resetCode = value;
}

QString ShellSettings::addressCode()
{
    return values().addressCode;
}
void ShellSettings::setAddressCode(const QString &value)
{
    values().addressCode = value;
}

QString ShellSettings::translationFolder()
{
    return values().translationFolder;
}
void ShellSettings::setTranslationFolder(const QString &value)
{
    values().translationFolder = value;
}

int ShellSettings::languageDelayMs()
{
    return values().languageDelayMs;
}
void ShellSettings::setLanguageDelayMs(int value)
{
    values().languageDelayMs = value;
}

int ShellSettings::rebootDelayMs()
{
    return values().rebootDelayMs;
}
void ShellSettings::setRebootDelayMs(int value)
{
    values().rebootDelayMs = value;
}

void ShellSettings::resetToDefaults()
{
    values() = Values();
}
