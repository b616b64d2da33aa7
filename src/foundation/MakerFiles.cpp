#include "MakerFiles.h"

#include "BuildSettings.h"
#include "FoundationLog.h"
#include "MakerPreset.h"
#include "PathResolver.h"
#include "PlatformInfo.h"
#include "PlatformTable.h"
#include "Rc4.h"
#include "TagFileStore.h"
#include "TagText.h"
#include "classParam.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QDebug>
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

// The values a MAKER.lupub holds, in the order a new file lists them.
struct MakerField
{
    const char *key;
    QString (*get)();
    void (*set)(const QString &);
    QString MakerPreset::*preset;
};

const MakerField kFields[] = {
    { "MARQUE", classVersion::Marque, classVersion::setMarque, &MakerPreset::marque },
    { "MODEL", classVersion::Model, classVersion::setModel, &MakerPreset::model },
    { "VERSIONNAME", classVersion::VersionName, classVersion::setVersionName, &MakerPreset::versionName },
    { "NOMCOMPTEASSOCIATION", classVersion::NomCompteAssociation, classVersion::setNomCompteAssociation,
        &MakerPreset::nomCompteAssociation },
    { "NOMDEDOMAINE", classVersion::NomDeDomaine, classVersion::setNomDeDomaine, &MakerPreset::nomDeDomaine },
    { "NOMDEDOMAINEDATETIME", classVersion::NomDeDomaineDateTime, classVersion::setNomDeDomaineDateTime,
        &MakerPreset::nomDeDomaineDateTime },
    { "NOMDEDOMAINEPRODUCTION", classVersion::NomDeDomaineProduction, classVersion::setNomDeDomaineProduction,
        &MakerPreset::nomDeDomaineProduction },
    { "BACKGROUND", [] { return g_background; }, [](const QString &value) { g_background = value; },
        &MakerPreset::background },
    { "LOGO", classVersion::Logo, classVersion::setLogo, &MakerPreset::logo },
    { "SYSTEMTRAYTIME", classVersion::SystemTrayTime, classVersion::setSystemTrayTime,
        &MakerPreset::systemTrayTime },
    { "MOVEX", classVersion::MoveX, classVersion::setMoveX, &MakerPreset::moveX },
    { "MOVEY", classVersion::MoveY, classVersion::setMoveY, &MakerPreset::moveY },
    { "SCREENW", classVersion::ScreenW, classVersion::setScreenW, &MakerPreset::screenW },
    { "SCREENH", classVersion::ScreenH, classVersion::setScreenH, &MakerPreset::screenH },
    { "TELECOMMANDE", classVersion::Telecommande, classVersion::setTelecommande, &MakerPreset::telecommande },
    { "WEBSOCKET", classVersion::WebSocket, classVersion::setWebSocket, &MakerPreset::webSocket },
};

void applyPreset(const MakerPreset &p)
{
    for (const MakerField &field : kFields)
        field.set(p.*field.preset);
    classVersion::setTypeSerial(p.typeSerial);
}

QString currentValue(const QString &key)
{
    for (const MakerField &field : kFields) {
        if (key == QLatin1String(field.key))
            return field.get();
    }
    return QString();
}

void applyFile(const classParam &file, const QString &productType)
{
    // These keep a value of their own where the file has none, rather than the preset's.
    if (file.getValue(QStringLiteral("TYPESERIAL")) == QLatin1String("OEMSERIAL"))
        classVersion::setTypeSerial(QStringLiteral("1"));
    classVersion::setSystemTrayTime(QStringLiteral("0"));
    classVersion::setTelecommande(MakerPreset::platformTelecommande(productType));

    for (const MakerField &field : kFields) {
        if (QLatin1String(field.key) == QLatin1String("WEBSOCKET"))
            continue;
        const QString value = file.getValue(QString::fromLatin1(field.key));
        if (isSet(value))
            field.set(value);
    }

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
    const bool existed = QFileInfo::exists(path);
    // The four values in one rewrite, so a power cut leaves the old file or the new one.
    const bool written = TagText::writeEntriesPlain(kMakerTxt,
        { { QStringLiteral("MARQUE"), classVersion::Marque() },
            { QStringLiteral("MODEL"), classVersion::Model() },
            { QStringLiteral("SYSTEMTRAYTIME"), classVersion::SystemTrayTime() },
            { QStringLiteral("TELECOMMANDE"), classVersion::Telecommande() } },
        false);
    if (!written && !existed)
        qCDebug(lcFoundation).noquote() << QStringLiteral("Erreur création du fichier ") + path;
}

void rewriteFromPreset(const QString &path, bool exists)
{
    qCDebug(lcFoundation).noquote() << QStringLiteral("qERROR: Le fichier MAKER n'existe pas:") + path
            + QStringLiteral(" read\n");
    // The whole file is built in memory and put in place once: a first start cut short by a
    // power failure leaves no file, or a complete one, never an empty or partial file that
    // the next start would take as existing.
    QList<QPair<QString, QString>> entries;
    const QStringList keys = makerKeys();
    for (const QString &key : keys)
        entries.append({ key, currentValue(key) });
    const bool written = TagText::writeEntriesEnciphered(kMakerFile, entries,
        Rc4::keySchedule(Rc4::keyBytesFromHex(classParam::dataFileKey())), false, !exists);
    if (written && !exists)
        qCDebug(lcFoundation).noquote() << "Create Success!:" << path;
}
} // namespace

QString makerLupubPath()
{
    const PlatformRow &platform = PlatformTable::current();
    if (platform.has(PlatformFact::FilesBesideProgram))
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') + kMakerFile;
    if (platform.has(PlatformFact::MakerFileInApplicationData))
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            + QLatin1String("/NORVA/KoBox/") + kMakerFile;
    return resolvePath(kMakerFile);
}

QStringList makerKeys()
{
    QStringList keys;
    for (const MakerField &field : kFields)
        keys.append(QString::fromLatin1(field.key));
    return keys;
}

void initMaker()
{
    // The Windows and Android data roots are named after these, and are needed from here on.
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    QString brandWord = QString::fromLatin1(BuildSettings::brandWord);

    const QString path = makerLupubPath();
    qCDebug(lcFoundationStartup).noquote() << "strfile=" << path;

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
