// The network settings' rules: the accepted subnet masks, the checks a value meets before it
// reaches a system file, the texts of /etc/dhcpcd.conf and wpa_supplicant.conf, their writer,
// and what the Wi-Fi sequence reads of nmcli (its profile list) and logs of its arguments.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace NetworkFiles {

// The prefix ("/24", ...) of one of the nine accepted masks; false for any other text.
bool maskToPrefix(const QString &mask, QString *prefix);

// What the page holds when it saves.
struct Settings
{
    bool ipAuto = true;
    QString ipAddress;
    QString maskAddress;
    QString gatewayAddress;
    QString dnsAddress;
    QString ssidName;
    QString password;
    bool ssidHidden = false;
};

// Four decimal parts from 0 to 255.
bool isDottedIpv4(const QString &text);
// The field (as the page names it) of the first value that may not be written, or an empty
// text: a fixed address, gateway or DNS that is not dotted IPv4, a fixed mask outside the
// table, a network name over 32 UTF-8 bytes, a password that is neither empty, 8 to 63 bytes
// nor 64 hexadecimal digits, and any control character.
QString invalidField(const Settings &settings);

// The dhcpcd file: the fixed addresses of both interfaces (with the mask's prefix), when fixed
// addressing has an address, then the common lines. LF line ends.
QByteArray dhcpcdConf(const Settings &settings);
// The supplicant's file for the one network: hidden, open or with its passphrase or 64-digit
// key. CR LF line ends.
QByteArray wpaSupplicantConf(const Settings &settings);
// Atomically (in place where the folder takes no new file, as /etc may not); ownerOnly makes
// a new file readable by its owner alone.
bool writeSystemFile(const QString &path, const QByteArray &bytes, bool ownerOnly);

// One line of "nmcli -t -f UUID,TYPE,NAME con show".
struct Profile
{
    QString uuid;
    QString type;
    QString name;
};
// Lines with fewer than two separators are left out; the name's escapes are undone.
QList<Profile> parseProfiles(const QString &output);
// The arguments with the value after "password" and after "wifi-sec.psk" masked.
QStringList maskedForLog(const QStringList &arguments);

} // namespace NetworkFiles
