#include "ControlWrites.h"

#include "ControlRules.h"
#include "DevicesLog.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "TagFileStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ControlWrites {

namespace {

const QString networkFile = QStringLiteral("DATA/NETWORK.txt");
const QString screenFile = QStringLiteral("DATA/SCREEN.txt");
const QString boxFile = QStringLiteral("DATA/BOX.lupub");
const QString makerFile = QStringLiteral("MAKER.lupub");
const QString cameraFile = QStringLiteral("DATA/KOCAM.txt");

enum class Creation { Existed, Created, Failed };

Creation createEmptyFile(const QString &relativePath)
{
    const QString path = resolvePath(relativePath);
    if (QFileInfo::exists(path))
        return Creation::Existed;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->Création impossible de ") + path;
        return Creation::Failed;
    }
    return Creation::Created;
}

struct FieldWrite
{
    const char *key;
    int position;
    int width;
    const QString &file;
    bool enciphered = false;
};

// Writes each field in turn; true when every write succeeded.
bool writeFields(const char *command, const QByteArray &payload, std::initializer_list<FieldWrite> fields)
{
    bool all = true;
    for (const FieldWrite &f : fields) {
        const QString key = QLatin1String(f.key);
        const QString value = ControlRules::simplifiedField(payload, f.position, f.width);
        const bool written
            = f.enciphered ? setParamCryptFile(f.file, key, value) : setParam(key, value, f.file);
        if (!written) {
            qCDebug(lcDevices).noquote()
                << QStringLiteral("classTcpServer-->%1: écriture de %2 dans %3 échouée")
                       .arg(QLatin1String(command), key, f.file);
            all = false;
        }
    }
    return all;
}

} // namespace

void writeNetworkSettings(const QByteArray &payload)
{
    if (createEmptyFile(networkFile) == Creation::Created)
        qCDebug(lcDevices).noquote() << "Create NETWORK.txt Success!";
    if (payload.size() < 91)
        return;
    if (writeFields("SetParameters", payload,
            { { "IP_MODE", 1, 10, networkFile }, { "ADRESS_IP", 11, 20, networkFile },
                { "ADRESS_MASK", 31, 20, networkFile }, { "ADRESS_GATEWAY", 51, 20, networkFile },
                { "ADRESS_DNS", 71, 20, networkFile } }))
        qCDebug(lcDevices).noquote() << QStringLiteral("SetParameters=") + OutsideText::forLog(payload);
}

void writeWifiAndScreen(const QByteArray &payload)
{
    if (payload.size() < 181)
        return;
    if (writeFields("SetParameters2", payload,
            { { "SSIDCACHE", 1, 5, networkFile }, { "#011#", 6, 50, networkFile },
                { "#012#", wifiKeyPosition, wifiKeyWidth, networkFile }, { "#300#", 156, 5, screenFile },
                { "#LARGEUR#", 161, 10, screenFile }, { "#HAUTEUR#", 171, 10, screenFile } }))
        qCDebug(lcDevices).noquote() << QStringLiteral("SetParameters=")
                + OutsideText::forLog(ControlRules::masked(payload, wifiKeyPosition, wifiKeyWidth));
}

void writeSystem(const QByteArray &payload)
{
    if (payload.size() < 131)
        return;
    // The enciphered writer creates no file: without this a new box would drop its serial.
    createEmptyFile(boxFile);
    if (createEmptyFile(cameraFile) == Creation::Created)
        qCDebug(lcDevices).noquote() << "Create Success!";
    if (writeFields("SetSystem", payload,
            { { "NUMEROSERIE", 1, 10, boxFile, true }, { "ACCOUNT", 11, 20, boxFile, true },
                { "NOMDEDOMAINE", 31, 40, makerFile, true },
                { "NOMDEDOMAINEDATETIME", 31, 40, makerFile, true },
                { "NOMDEDOMAINEPRODUCTION", 31, 40, makerFile, true }, { "IpCamera", 71, 20, cameraFile },
                { "WEBSOCKET", 91, 40, makerFile, true } }))
        qCDebug(lcDevices).noquote() << QStringLiteral("SetSystem=") + OutsideText::forLog(payload);
}

void removeDataFile(const QString &relativePath)
{
    const QString path = resolvePath(relativePath);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->Suppression impossible de ") + path;
}

} // namespace ControlWrites
