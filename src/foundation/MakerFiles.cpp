#include "MakerFiles.h"

#include "BuildSettings.h"
#include "MakerPreset.h"
#include "PathResolver.h"
#include "PlatformInfo.h"
#include "TagFileStore.h"
#include "classParam.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kMakerFile = QStringLiteral("MAKER.lupub");
const QString kMakerTxt = QStringLiteral("MAKER.txt");
const QString kNull = QStringLiteral("NULL");

// Nothing reads the background; it is only written into a new MAKER.lupub.
QString g_background;

bool isSet(const QString &value)
{
    return value != kNull && !value.isEmpty();
}

void applyPreset(const MakerPreset &p)
{
    classVersion::setMarque(p.marque);
    classVersion::setModel(p.model);
    classVersion::setVersionName(p.versionName);
    classVersion::setTypeSerial(p.typeSerial);
    classVersion::setNomCompteAssociation(p.nomCompteAssociation);
    classVersion::setNomDeDomaine(p.nomDeDomaine);
    classVersion::setNomDeDomaineDateTime(p.nomDeDomaineDateTime);
    classVersion::setNomDeDomaineProduction(p.nomDeDomaineProduction);
    g_background = p.background;
    classVersion::setLogo(p.logo);
    classVersion::setSystemTrayTime(p.systemTrayTime);
    classVersion::setMoveX(p.moveX);
    classVersion::setMoveY(p.moveY);
    classVersion::setScreenW(p.screenW);
    classVersion::setScreenH(p.screenH);
    classVersion::setTelecommande(p.telecommande);
    classVersion::setWebSocket(p.webSocket);
}

QString currentValue(const QString &key)
{
    if (key == QLatin1String("MARQUE"))
        return classVersion::Marque();
    if (key == QLatin1String("MODEL"))
        return classVersion::Model();
    if (key == QLatin1String("VERSIONNAME"))
        return classVersion::VersionName();
    if (key == QLatin1String("NOMCOMPTEASSOCIATION"))
        return classVersion::NomCompteAssociation();
    if (key == QLatin1String("NOMDEDOMAINE"))
        return classVersion::NomDeDomaine();
    if (key == QLatin1String("NOMDEDOMAINEDATETIME"))
        return classVersion::NomDeDomaineDateTime();
    if (key == QLatin1String("NOMDEDOMAINEPRODUCTION"))
        return classVersion::NomDeDomaineProduction();
    if (key == QLatin1String("BACKGROUND"))
        return g_background;
    if (key == QLatin1String("LOGO"))
        return classVersion::Logo();
    if (key == QLatin1String("SYSTEMTRAYTIME"))
        return classVersion::SystemTrayTime();
    if (key == QLatin1String("MOVEX"))
        return classVersion::MoveX();
    if (key == QLatin1String("MOVEY"))
        return classVersion::MoveY();
    if (key == QLatin1String("SCREENW"))
        return classVersion::ScreenW();
    if (key == QLatin1String("SCREENH"))
        return classVersion::ScreenH();
    if (key == QLatin1String("TELECOMMANDE"))
        return classVersion::Telecommande();
    if (key == QLatin1String("WEBSOCKET"))
        return classVersion::WebSocket();
    return QString();
}

void applyFile(const classParam &file, const QString &productType)
{
    const auto set = [&file](const char *key, void (*setter)(const QString &)) {
        const QString value = file.getValue(QString::fromLatin1(key));
        if (isSet(value))
            setter(value);
    };
    set("MARQUE", classVersion::setMarque);
    set("MODEL", classVersion::setModel);
    set("VERSIONNAME", classVersion::setVersionName);
    if (file.getValue(QStringLiteral("TYPESERIAL")) == QLatin1String("OEMSERIAL"))
        classVersion::setTypeSerial(QStringLiteral("1"));
    set("NOMCOMPTEASSOCIATION", classVersion::setNomCompteAssociation);
    set("NOMDEDOMAINE", classVersion::setNomDeDomaine);
    set("NOMDEDOMAINEDATETIME", classVersion::setNomDeDomaineDateTime);
    set("NOMDEDOMAINEPRODUCTION", classVersion::setNomDeDomaineProduction);
    set("BACKGROUND", [](const QString &value) { g_background = value; });
    set("LOGO", classVersion::setLogo);

    classVersion::setSystemTrayTime(QStringLiteral("0"));
    set("SYSTEMTRAYTIME", classVersion::setSystemTrayTime);
    set("MOVEX", classVersion::setMoveX);
    set("MOVEY", classVersion::setMoveY);
    set("SCREENW", classVersion::setScreenW);
    set("SCREENH", classVersion::setScreenH);
    classVersion::setTelecommande(MakerPreset::platformTelecommande(productType));
    set("TELECOMMANDE", classVersion::setTelecommande);

    // A missing address is completed, and stored so that later readers of the file see it.
    const QString webSocket = file.getValue(QStringLiteral("WEBSOCKET"));
    if (isSet(webSocket)) {
        classVersion::setWebSocket(webSocket);
    } else if (MakerPreset::isMakerServer(classVersion::NomDeDomaine())) {
        classVersion::setWebSocket(MakerPreset::makerWebSocketAddress());
        setParamCryptFile(kMakerFile, QStringLiteral("WEBSOCKET"), classVersion::WebSocket());
    } else if (webSocket.isEmpty()) {
        setParamCryptFile(kMakerFile, QStringLiteral("WEBSOCKET"), classVersion::WebSocket());
    }
}

void updateMakerTxt()
{
    const QString path = resolvePath(kMakerTxt);
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            qDebug().noquote() << QStringLiteral("Erreur création du fichier ") + path;
            return;
        }
    }
    setParam(QStringLiteral("MARQUE"), classVersion::Marque(), kMakerTxt);
    setParam(QStringLiteral("MODEL"), classVersion::Model(), kMakerTxt);
    setParam(QStringLiteral("SYSTEMTRAYTIME"), classVersion::SystemTrayTime(), kMakerTxt);
    setParam(QStringLiteral("TELECOMMANDE"), classVersion::Telecommande(), kMakerTxt);
}

void rewriteFromPreset(const QString &path, bool exists)
{
    qDebug().noquote() << QStringLiteral("qERROR: Le fichier MAKER n'existe pas:") + path
            + QStringLiteral(" read\n");
    if (!exists) {
        // The enciphered writer never creates a file, so an empty one comes first.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Text))
            qDebug().noquote() << "Create Success!:" << path;
    }
    const QStringList keys = makerKeys();
    for (const QString &key : keys)
        setParamCryptFile(kMakerFile, key, currentValue(key));
}
} // namespace

QString makerLupubPath()
{
    const QString system = classVersion::System();
    if (system == QLatin1String("windows"))
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') + kMakerFile;
    if (system == QLatin1String("android"))
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            + QLatin1String("/NORVA/KoBox/") + kMakerFile;
    return resolvePath(kMakerFile);
}

QStringList makerKeys()
{
    return { QStringLiteral("MARQUE"), QStringLiteral("MODEL"), QStringLiteral("VERSIONNAME"),
        QStringLiteral("NOMCOMPTEASSOCIATION"), QStringLiteral("NOMDEDOMAINE"),
        QStringLiteral("NOMDEDOMAINEDATETIME"), QStringLiteral("NOMDEDOMAINEPRODUCTION"),
        QStringLiteral("BACKGROUND"), QStringLiteral("LOGO"), QStringLiteral("SYSTEMTRAYTIME"),
        QStringLiteral("MOVEX"), QStringLiteral("MOVEY"), QStringLiteral("SCREENW"),
        QStringLiteral("SCREENH"), QStringLiteral("TELECOMMANDE"), QStringLiteral("WEBSOCKET") };
}

void initMaker()
{
    // The Windows and Android data roots are named after these, and are needed from here on.
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    QString brandWord = QString::fromLatin1(BuildSettings::brandWord);

    const QString path = makerLupubPath();
    qDebug().noquote() << "strfile=" << path;

    const bool exists = QFileInfo::exists(path);
    classParam file;
    if (exists) {
        file.loadParamsNoCheck(path, { QStringLiteral("ALL") });
        const QString marque = file.getValue(QStringLiteral("MARQUE"));
        if (isSet(marque))
            brandWord = marque;
    }

    const QString productType = PlatformInfo::productType();
    applyPreset(MakerPreset::forBrand(brandWord, productType));

    // CALDERIE boxes always get their file rewritten from the preset.
    if (exists && brandWord != QLatin1String("CALDERIE")) {
        applyFile(file, productType);
        updateMakerTxt();
    } else {
        rewriteFromPreset(path, exists);
    }
}
