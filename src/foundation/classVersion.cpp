#include "classVersion.h"

#include "PlatformTable.h"
#include "StartupValues.h"

#include <QFileInfo>
#include <QReadWriteLock>
#include <QStandardPaths>

namespace {
QString g_marque;
QString g_model;
QString g_versionName;
QString g_typeSerial;
QString g_nomCompteAssociation;
QString g_nomDeDomaine;
QString g_nomDeDomaineDateTime;
QString g_nomDeDomaineProduction;
QString g_logo;
QString g_systemTrayTime;
QString g_moveX;
QString g_moveY;
QString g_screenW;
QString g_screenH;
QString g_telecommande;
QString g_webSocket;

// The values that change at run time, read from the worker threads too.
struct RunTimeValues
{
    QReadWriteLock lock;
    QString code;
    QString nomGroupe;
    QString nomPlayer;
};

RunTimeValues &runTime()
{
    static RunTimeValues values;
    return values;
}

QString readRunTime(const QString RunTimeValues::*member)
{
    RunTimeValues &values = runTime();
    QReadLocker locker(&values.lock);
    return values.*member;
}

void writeRunTime(QString RunTimeValues::*member, const QString &value)
{
    RunTimeValues &values = runTime();
    QWriteLocker locker(&values.lock);
    values.*member = value;
}
} // namespace

QString classVersion::Marque()
{
    return g_marque;
}
void classVersion::setMarque(const QString &value)
{
    g_marque = value;
}
QString classVersion::Model()
{
    return g_model;
}
void classVersion::setModel(const QString &value)
{
    g_model = value;
}
QString classVersion::VersionName()
{
    return g_versionName;
}
void classVersion::setVersionName(const QString &value)
{
    g_versionName = value;
}
QString classVersion::TypeSerial()
{
    return g_typeSerial;
}
void classVersion::setTypeSerial(const QString &value)
{
    g_typeSerial = value;
}
QString classVersion::NomCompteAssociation()
{
    return g_nomCompteAssociation;
}
void classVersion::setNomCompteAssociation(const QString &value)
{
    g_nomCompteAssociation = value;
}
QString classVersion::NomDeDomaine()
{
    return g_nomDeDomaine;
}
void classVersion::setNomDeDomaine(const QString &value)
{
    g_nomDeDomaine = value;
}
QString classVersion::NomDeDomaineDateTime()
{
    return g_nomDeDomaineDateTime;
}
void classVersion::setNomDeDomaineDateTime(const QString &value)
{
    g_nomDeDomaineDateTime = value;
}
QString classVersion::NomDeDomaineProduction()
{
    return g_nomDeDomaineProduction;
}
void classVersion::setNomDeDomaineProduction(const QString &value)
{
    g_nomDeDomaineProduction = value;
}
QString classVersion::Logo()
{
    return g_logo;
}
void classVersion::setLogo(const QString &value)
{
    g_logo = value;
}
QString classVersion::SystemTrayTime()
{
    return g_systemTrayTime;
}
void classVersion::setSystemTrayTime(const QString &value)
{
    g_systemTrayTime = value;
}
QString classVersion::MoveX()
{
    return g_moveX;
}
void classVersion::setMoveX(const QString &value)
{
    g_moveX = value;
}
QString classVersion::MoveY()
{
    return g_moveY;
}
void classVersion::setMoveY(const QString &value)
{
    g_moveY = value;
}
QString classVersion::ScreenW()
{
    return g_screenW;
}
void classVersion::setScreenW(const QString &value)
{
    g_screenW = value;
}
QString classVersion::ScreenH()
{
    return g_screenH;
}
void classVersion::setScreenH(const QString &value)
{
    g_screenH = value;
}
QString classVersion::Telecommande()
{
    return g_telecommande;
}
void classVersion::setTelecommande(const QString &value)
{
    g_telecommande = value;
}
QString classVersion::WebSocket()
{
    return g_webSocket;
}
void classVersion::setWebSocket(const QString &value)
{
    g_webSocket = value;
}
QString classVersion::Code()
{
    return readRunTime(&RunTimeValues::code);
}
void classVersion::setCode(const QString &value)
{
    writeRunTime(&RunTimeValues::code, value);
}
QString classVersion::NomGroupe()
{
    return readRunTime(&RunTimeValues::nomGroupe);
}
void classVersion::setNomGroupe(const QString &value)
{
    writeRunTime(&RunTimeValues::nomGroupe, value);
}
QString classVersion::NomPlayer()
{
    return readRunTime(&RunTimeValues::nomPlayer);
}
void classVersion::setNomPlayer(const QString &value)
{
    writeRunTime(&RunTimeValues::nomPlayer, value);
}
QString classVersion::TvModel()
{
    return QString();
}
QString classVersion::System()
{
    return StartupValues::platformName();
}
void classVersion::setSystem(const QString &value)
{
    StartupValues::setPlatformName(value);
}

QString classVersion::Version()
{
    return QLatin1Char('V') + QString::number(8.3, 'f', 2);
}

QString classVersion::UrlActivation(const QString &codeActivation, const QString &numeroSerie)
{
    return g_nomDeDomaineProduction + QLatin1String("/WebManager/?page=choixGroupe&codeActivation=")
        + codeActivation + QLatin1String("&numeroSerie=") + numeroSerie;
}

bool classVersion::checkBrowser()
{
    switch (PlatformTable::current().kioskBrowser) {
    case PlatformRow::KioskBrowser::Chrome:
        return QFileInfo::exists(QStringLiteral("C:/Program Files/Google/Chrome/Application/chrome.exe"));
    case PlatformRow::KioskBrowser::Chromium:
        return !QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty()
            || QFileInfo::exists(QStringLiteral("/snap/bin/chromium"))
            || QFileInfo::exists(QStringLiteral("/usr/bin/chromium"));
    case PlatformRow::KioskBrowser::None:
        break;
    }
    return false;
}
