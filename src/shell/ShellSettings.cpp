#include "ShellSettings.h"

#include "BuildSettings.h"
#include "classVersion.h"

#include <QCursor>
#include <QPrinterInfo>

namespace {

struct Values
{
    quint16 debuggingPort = 9222;
    QString chromePath = QStringLiteral("C:/Program Files/Google/Chrome/Application/chrome.exe");
    QString browserLockFile = QStringLiteral("/tmp/.kobox-chromium-premier-plan.lock");

    // Network and screen page.
    QString displayConfigFolder;
    QString systemLabwcConfig = QStringLiteral("/etc/xdg/labwc/rc.xml");
    QString inputDevicesFolder = QStringLiteral("/sys/class/input");
    QString ssidSearchScript = QStringLiteral("/home/LUBOX/DATA/ssid_Search");
    ShellSettings::NetworkTimings networkTimings;

    // Factory page.
    QString accountCode = QString::fromLatin1(BuildSettings::factoryAccountCode);
    QString serialCode = QString::fromLatin1(BuildSettings::factorySerialCode);
    QString resetCode = QString::fromLatin1(BuildSettings::factoryResetCode);
    QString addressCode = QString::fromLatin1(BuildSettings::factoryAddressCode);
    QString translationFolder = QStringLiteral(":/translations/");
    int languageDelayMs = 500;
    int rebootDelayMs = 3000;

    // Kiosk controller, input and ticket printing.
    int startWait = 1000;
    int stepWait = 5000;
    int answerWait = 30000;
    int pgrepWait = 5000;
    int printWait = 5000;
    int maxPrintPayload = 8 * 1024 * 1024;
    int pictureAllocationLimitMb = 64;
    int maxDebuggerAnswer = 32 * 1024 * 1024;
    int maxWaitingPrints = 8;
    std::function<QPoint()> cursorPosition = [] { return QCursor::pos(); };
    std::function<bool()> browserPresent = [] { return classVersion::checkBrowser(); };
    std::function<QStringList()> printerNames = [] { return QPrinterInfo::availablePrinterNames(); };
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

// ---- Network and screen page ----
QString ShellSettings::displayConfigFolder()
{
    if (!values().displayConfigFolder.isEmpty())
        return values().displayConfigFolder;
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return xdg;
    return qEnvironmentVariable("HOME") + QStringLiteral("/.config");
}
void ShellSettings::setDisplayConfigFolder(const QString &value)
{
    values().displayConfigFolder = value;
}

QString ShellSettings::systemLabwcConfig()
{
    return values().systemLabwcConfig;
}
void ShellSettings::setSystemLabwcConfig(const QString &value)
{
    values().systemLabwcConfig = value;
}

QString ShellSettings::inputDevicesFolder()
{
    return values().inputDevicesFolder;
}
void ShellSettings::setInputDevicesFolder(const QString &value)
{
    values().inputDevicesFolder = value;
}

QString ShellSettings::ssidSearchScript()
{
    return values().ssidSearchScript;
}
void ShellSettings::setSsidSearchScript(const QString &value)
{
    values().ssidSearchScript = value;
}

ShellSettings::NetworkTimings ShellSettings::networkTimings()
{
    return values().networkTimings;
}
void ShellSettings::setNetworkTimings(const NetworkTimings &value)
{
    values().networkTimings = value;
}
// ---- end of network and screen page ----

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

// ---- Kiosk controller, input and ticket printing ----

int ShellSettings::startWait()
{
    return values().startWait;
}
void ShellSettings::setStartWait(int milliseconds)
{
    values().startWait = milliseconds;
}

int ShellSettings::stepWait()
{
    return values().stepWait;
}
void ShellSettings::setStepWait(int milliseconds)
{
    values().stepWait = milliseconds;
}

int ShellSettings::answerWait()
{
    return values().answerWait;
}
void ShellSettings::setAnswerWait(int milliseconds)
{
    values().answerWait = milliseconds;
}

int ShellSettings::pgrepWait()
{
    return values().pgrepWait;
}
void ShellSettings::setPgrepWait(int milliseconds)
{
    values().pgrepWait = milliseconds;
}

int ShellSettings::printWait()
{
    return values().printWait;
}
void ShellSettings::setPrintWait(int milliseconds)
{
    values().printWait = milliseconds;
}

int ShellSettings::maxPrintPayload()
{
    return values().maxPrintPayload;
}
void ShellSettings::setMaxPrintPayload(int characters)
{
    values().maxPrintPayload = characters;
}

int ShellSettings::pictureAllocationLimitMb()
{
    return values().pictureAllocationLimitMb;
}
void ShellSettings::setPictureAllocationLimitMb(int megabytes)
{
    values().pictureAllocationLimitMb = megabytes;
}

int ShellSettings::maxDebuggerAnswer()
{
    return values().maxDebuggerAnswer;
}
void ShellSettings::setMaxDebuggerAnswer(int bytes)
{
    values().maxDebuggerAnswer = bytes;
}

int ShellSettings::maxWaitingPrints()
{
    return values().maxWaitingPrints;
}
void ShellSettings::setMaxWaitingPrints(int count)
{
    values().maxWaitingPrints = count;
}

QPoint ShellSettings::cursorPosition()
{
    return values().cursorPosition();
}
void ShellSettings::setCursorPositionReader(std::function<QPoint()> reader)
{
    values().cursorPosition = std::move(reader);
}

bool ShellSettings::browserPresent()
{
    return values().browserPresent();
}
void ShellSettings::setBrowserPresentReader(std::function<bool()> reader)
{
    values().browserPresent = std::move(reader);
}

QStringList ShellSettings::printerNames()
{
    return values().printerNames();
}
void ShellSettings::setPrinterNamesReader(std::function<QStringList()> reader)
{
    values().printerNames = std::move(reader);
}

// ---- end of kiosk controller, input and ticket printing ----

void ShellSettings::resetToDefaults()
{
    values() = Values();
}
