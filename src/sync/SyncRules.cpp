#include "SyncRules.h"

#include "PlatformTable.h"
#include "SyncLog.h"
#include "classParam.h"
#include "classVersion.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SyncRules {

double numeroVersion(QString text, int decimals)
{
    text.remove(QLatin1Char('V'));
    const int point = text.indexOf(QLatin1Char('.'));
    // Without a point the whole number counts: cutting it to the decimals would read 123 as 12.
    if (point >= 0)
        text = text.left(point + decimals + 1);
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

QString chooseIpAddress(const QList<NetworkInterfaceInfo> &interfaces)
{
    QString ip;
    for (const NetworkInterfaceInfo &interface : interfaces) {
        if (!interface.running || interface.loopback)
            continue;
        for (const NetworkInterfaceInfo::Entry &entry : interface.entries) {
            if (entry.ipv4 && !entry.ip.startsWith(QLatin1String("169.254."))) {
                qCDebug(lcSync).noquote() << entry.ip;
                ip = entry.ip;
                break;
            }
        }
    }
    return ip;
}

AddressOwner addressOwner(const QList<NetworkInterfaceInfo> &interfaces, const QString &ip)
{
    AddressOwner owner;
    for (const NetworkInterfaceInfo &interface : interfaces) {
        qCDebug(lcSync).noquote() << "Interface: " << interface.hardwareAddress;
        for (const NetworkInterfaceInfo::Entry &entry : interface.entries) {
            if (entry.ip == ip) {
                owner.mac = interface.hardwareAddress;
                owner.netmask = entry.netmask;
            }
        }
    }
    return owner;
}

QString connectionType(
    const QList<NetworkInterfaceInfo> &interfaces, const QString &mac, const QString &productType)
{
    for (const NetworkInterfaceInfo &interface : interfaces) {
        qCDebug(lcSync).noquote() << "RESEARCH TYPE CONNEXION:" << interface.name
                                  << interface.hardwareAddress;
        if (interface.hardwareAddress != mac)
            continue;
        const bool wireless = interface.name.contains(QLatin1Char('w'))
            || PlatformTable::forProductType(productType).has(PlatformFact::AlwaysWifi);
        return wireless ? QStringLiteral("CONNEXION WIFI") : QStringLiteral("CONNEXION FILAIRE");
    }
    return {};
}

QString deviceCodeMac(const QList<NetworkInterfaceInfo> &interfaces, const QString &fallbackMac)
{
    QString mac;
    for (const NetworkInterfaceInfo &interface : interfaces) {
        qCDebug(lcSync).noquote() << "RESEARCH WIFI:" << interface.name << interface.hardwareAddress;
        mac = interface.hardwareAddress;
        if (mac != QLatin1String("00:00:00:00:00:00") && interface.name.contains(QLatin1Char('w')))
            break;
    }
    return mac.isEmpty() ? fallbackMac : mac;
}

QString deviceCode(const QString &macWithoutColons, const QString &key, const QString &fallback)
{
    QString code = classParam::cryptKey(key, macWithoutColons);
    if (code.isEmpty())
        code = fallback;
    if (code.size() > 50) {
        qCDebug(lcSync).noquote() << "Code trop long (" << code.size() << " car.), troncature a 50:" << code;
        code = code.left(50);
    }
    return code;
}

QString startupSummary(const QString &serial, const QString &resolution, const QString &connection)
{
    const QStringList lines {
        QStringLiteral("[START KO-BOX]"),
        QStringLiteral("        BRAND: ") + classVersion::Marque(),
        QStringLiteral("       MODEL: ") + classVersion::Model(),
        QStringLiteral("        NAME: ") + classVersion::VersionName(),
        QStringLiteral("      SYSTEM: ") + classVersion::System(),
        QStringLiteral(" ASSOCIATION: ") + classVersion::NomCompteAssociation(),
        QStringLiteral("      DOMAIN: ") + classVersion::NomDeDomaine(),
        QStringLiteral("  PRODUCTION: ") + classVersion::NomDeDomaineProduction(),
        QStringLiteral("   WEBSOCKET: ") + classVersion::WebSocket(),
        QStringLiteral("        CODE: ") + classVersion::Code(),
        QStringLiteral("      REMOTE: ") + classVersion::Telecommande(),
        QStringLiteral("   TRAY TIME: ") + classVersion::SystemTrayTime(),
        QStringLiteral("      MOVE X: ") + classVersion::MoveX(),
        QStringLiteral("      MOVE Y: ") + classVersion::MoveY(),
        QStringLiteral("    SCREEN H: ") + classVersion::ScreenH(),
        QStringLiteral("    SCREEN W: ") + classVersion::ScreenW(),
        QStringLiteral("    KO-BOX n°: ") + serial,
        QStringLiteral("     VERSION: ") + classVersion::Version(),
        QStringLiteral("    TV MODEL: ") + classVersion::TvModel(),
        QStringLiteral("  RESOLUTION: ") + resolution,
        QStringLiteral("  CONNECTION: ") + connection,
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString powerText(const QList<QStringList> &rows, const QStringList &days)
{
    const QString none = QStringLiteral("--:--");
    if (!rows.isEmpty() && rows.first().size() >= 2 && rows.first().at(0).contains(none)
        && rows.first().at(1).contains(none))
        return QStringLiteral("OFF");
    QString text;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        if (row.size() < 2)
            continue;
        if (row.at(0).contains(none) || row.at(1).contains(none))
            continue;
        text += QString::number(i + 1) + QStringLiteral(": ") + row.at(0) + QLatin1Char('/') + row.at(1)
            + QLatin1Char('/') + days.value(i) + QLatin1Char('\n');
    }
    return text;
}

QTime calculHeureMajSyst(const QString &hhmm, const QString &serial, int draw)
{
    const QTime start = QTime::fromString(hhmm, QStringLiteral("hhmm"));
    const int r = draw % 501;
    qCDebug(lcSync).noquote() << "rando Value:" << r;
    bool ok = false;
    int serialNumber = serial.toInt(&ok);
    if (!ok)
        serialNumber = 0;
    const int a = (r + serialNumber) % 480;
    const int b = ((a + 60 * start.hour() + start.minute()) % 120 + 120) % 120;
    qCDebug(lcSync).noquote() << "Random: " << b;
    const QTime next = start.addSecs(b * 60);
    qCDebug(lcSync).noquote() << "Heure Depart: " + hhmm;
    qCDebug(lcSync).noquote() << "HEURE PROCHAINE RECHERCHE MAJ SYST:"
                              << next.toString(QStringLiteral("hh:mm:ss-->"));
    return next;
}

QString fileMd5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcSync).noquote() << "error:" << QStringLiteral("Unable to open file %1").arg(path);
        return {};
    }
    qCDebug(lcSync).noquote() << "File use:" << path;
    QCryptographicHash hash(QCryptographicHash::Md5);
    char buffer[16384];
    while (true) {
        const qint64 read = file.read(buffer, sizeof buffer);
        if (read < 0) {
            // The sum of part of a file would pass for the sum of a different file.
            qCDebug(lcSync).noquote() << "Read error!!!!";
            return {};
        }
        if (read == 0)
            break;
        hash.addData(QByteArrayView(buffer, read));
    }
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

void purgeLogs(const QString &folder, int keep)
{
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed);
    while (files.size() > keep) {
        QFile::remove(files.takeFirst().absoluteFilePath());
    }
}

void purgeFiles(const QString &folder)
{
    QDir dir(folder);
    for (const QString &file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(file);
}

} // namespace SyncRules
