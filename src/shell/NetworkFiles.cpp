#include "NetworkFiles.h"

#include "AtomicFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

struct MaskPrefix
{
    const char *mask;
    const char *prefix;
};
constexpr MaskPrefix kMasks[] = {
    { "255.255.255.0", "/24" },
    { "255.255.0.0", "/16" },
    { "255.0.0.0", "/8" },
    { "255.255.255.128", "/25" },
    { "255.255.255.192", "/26" },
    { "255.255.255.224", "/27" },
    { "255.255.255.240", "/28" },
    { "255.255.255.248", "/29" },
    { "255.255.255.252", "/30" },
};

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool isHexKey(const QString &text)
{
    if (text.size() != 64)
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("NetworkBackend", text);
}

} // namespace

namespace NetworkFiles {

bool maskToPrefix(const QString &mask, QString *prefix)
{
    for (const MaskPrefix &row : kMasks) {
        if (mask == QLatin1String(row.mask)) {
            *prefix = QLatin1String(row.prefix);
            return true;
        }
    }
    return false;
}

bool isDottedIpv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

QString invalidField(const Settings &s)
{
    if (!s.ipAuto) {
        if (!s.ipAddress.isEmpty() && !isDottedIpv4(s.ipAddress))
            return tr("Adresse IP");
        QString prefix;
        if (!s.maskAddress.isEmpty() && !maskToPrefix(s.maskAddress, &prefix))
            return tr("Masque");
        if (!s.gatewayAddress.isEmpty() && !isDottedIpv4(s.gatewayAddress))
            return tr("Passerelle");
        if (!s.dnsAddress.isEmpty() && !isDottedIpv4(s.dnsAddress))
            return tr("Dns");
    }
    if (s.ssidName.toUtf8().size() > 32 || hasControlCharacter(s.ssidName))
        return tr("Réseau Wi-Fi");
    const qsizetype bytes = s.password.toUtf8().size();
    const bool passphrase = bytes >= 8 && bytes <= 63;
    if (hasControlCharacter(s.password) || !(s.password.isEmpty() || passphrase || isHexKey(s.password)))
        return tr("Mot de passe");
    return QString();
}

QByteArray dhcpcdConf(const Settings &s)
{
    QString prefix;
    if (!s.maskAddress.isEmpty())
        maskToPrefix(s.maskAddress, &prefix);
    QString text;
    if (!s.ipAuto && s.ipAddress.size() > 5) {
        for (const char *interface : { "eth0", "wlan0" }) {
            text += QStringLiteral("interface ") + QLatin1String(interface) + QLatin1Char('\n');
            text += QStringLiteral("static ip_address=") + s.ipAddress + prefix + QLatin1Char('\n');
            text += QStringLiteral("static routers=") + s.gatewayAddress + QLatin1Char('\n');
            text += QStringLiteral("static domain_name_servers=") + s.dnsAddress
                + QStringLiteral(" 8.8.8.8\n");
            text += QLatin1Char('\n');
        }
    }
    text += QStringLiteral("# DHCP configuration\n"
                           "hostname\n"
                           "clientid\n"
                           "persistent\n"
                           "option rapid_commit\n"
                           "option domain_name_servers, domain_name, domain_search, host_name\n"
                           "option classless_static_routes\n"
                           "option ntp_servers\n"
                           "require dhcp_server_identifier\n"
                           "slaac private\n"
                           "nohook lookup-hostname\n");
    return text.toUtf8();
}

QByteArray wpaSupplicantConf(const Settings &s)
{
    QStringList lines { QStringLiteral("ctrl_interface=DIR=/var/run/wpa_supplicant GROUP=netdev"),
        QStringLiteral("update_config=1"), QStringLiteral("country=FR"), QString(),
        QStringLiteral("network={"), QStringLiteral("ssid=\"") + s.ssidName + QLatin1Char('"') };
    if (s.ssidHidden)
        lines << QStringLiteral("scan_ssid=1");
    if (s.password.isEmpty())
        lines << QStringLiteral("key_mgmt=NONE");
    else if (isHexKey(s.password))
        lines << QStringLiteral("psk=") + s.password; // a raw key is read unquoted
    else
        lines << QStringLiteral("psk=\"") + s.password + QLatin1Char('"');
    lines << QStringLiteral("}");
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

bool writeSystemFile(const QString &path, const QByteArray &bytes, bool ownerOnly)
{
    const QFileInfo info(path);
    const bool existed = info.exists();
    if (!existed || QFileInfo(info.absolutePath()).isWritable()) {
        std::optional<QFileDevice::Permissions> permissions;
        if (!existed && ownerOnly)
            permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        return AtomicFile::write(path, bytes, permissions);
    }
    // The folder refuses new files but the file itself may be writable.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = file.write(bytes) == bytes.size() && file.flush();
#ifdef Q_OS_UNIX
    ok = ok && ::fsync(file.handle()) == 0;
#endif
    return ok;
}

QList<Profile> parseProfiles(const QString &output)
{
    QList<Profile> profiles;
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype first = line.indexOf(QLatin1Char(':'));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(':'), first + 1);
        if (second < 0)
            continue;
        Profile profile { line.left(first), line.mid(first + 1, second - first - 1), QString() };
        // nmcli's terse form escapes ":" and "\" with a backslash.
        const QString rest = line.mid(second + 1);
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest.at(i) == QLatin1Char('\\') && i + 1 < rest.size()
                && (rest.at(i + 1) == QLatin1Char(':') || rest.at(i + 1) == QLatin1Char('\\')))
                ++i;
            profile.name += rest.at(i);
        }
        profiles.append(profile);
    }
    return profiles;
}

QStringList maskedForLog(const QStringList &arguments)
{
    QStringList copy = arguments;
    for (const char *key : { "password", "wifi-sec.psk" }) {
        const qsizetype at = copy.indexOf(QLatin1String(key));
        if (at >= 0 && at + 1 < copy.size())
            copy[at + 1] = QStringLiteral("********");
    }
    return copy;
}

} // namespace NetworkFiles
