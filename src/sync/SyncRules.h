// The engine's small rules that need no engine: version numbers, the choice of address, MAC
// and connection type among the network interfaces, the device code, the start-up summary,
// the power text, the next system-update time, file sums and the log purge. Kept apart so
// tests can feed them tables.
#pragma once

#include "NetworkInterfaceInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace SyncRules {

// "V8.30" with 2 decimals is 8.3; a text without "." converts whole; 0 when not a number.
double numeroVersion(QString text, int decimals);

// The IPv4 address (not 169.254.x.x) of the last running, non-loopback interface; empty when none.
QString chooseIpAddress(const QList<NetworkInterfaceInfo> &interfaces);

struct AddressOwner
{
    QString mac;
    QString netmask;
};
// The hardware address and netmask of the interface that holds the address.
AddressOwner addressOwner(const QList<NetworkInterfaceInfo> &interfaces, const QString &ip);

// "CONNEXION WIFI", "CONNEXION FILAIRE", or empty when no interface has that MAC.
QString connectionType(
    const QList<NetworkInterfaceInfo> &interfaces, const QString &mac, const QString &productType);

// The first wireless interface's MAC that is not all zeros, else the last interface's; the
// given fallback when that is empty.
QString deviceCodeMac(const QList<NetworkInterfaceInfo> &interfaces, const QString &fallbackMac);

// The MAC (without ":") enciphered with the key; the fallback code for an empty MAC; at most
// 50 characters.
QString deviceCode(const QString &macWithoutColons, const QString &key, const QString &fallback);

// The start-up summary for the event log (20 lines, from the edition presets and these).
QString startupSummary(const QString &serial, const QString &resolution, const QString &connection);

// The page's schedule text: "OFF", or one "n: start/stop/days" line per timed row.
QString powerText(const QList<QStringList> &rows, const QStringList &days);

// The next system-update time: 0 to 119 minutes after hhmm, spread by the serial and a draw.
QTime calculHeureMajSyst(const QString &hhmm, const QString &serial, int draw);

// MD5 of a file as 32 upper-case hexadecimal digits; empty when it cannot be read whole.
QString fileMd5(const QString &path);

// Deletes the oldest files of a folder until at most keep remain.
void purgeLogs(const QString &folder, int keep);

// Deletes every file directly in the folder; its sub-folders stay.
void purgeFiles(const QString &folder);

} // namespace SyncRules
