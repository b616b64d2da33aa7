// The rules of the box's identity: the agency code and device name that pairing derives, which
// account and serial number from the server are taken, the serial of the production counter,
// and the host-name and default-player texts that serial programming writes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace IdentityRules {

// The editions whose pairing or numbering differs.
inline const QString kVelmontAccount = QStringLiteral("92130_VELMONT");
inline const QString kTalverideAccount = QStringLiteral("34130_TALVERIDE");
inline const QString kRentaviaAccount = QStringLiteral("78960_RENTAVIA");

// The agency code in a group-policy DNName: the six characters three after the first "CN=",
// or from index 2 when there is none (fewer where the text is shorter).
QString agencyCodeFromDnName(const QString &dnName);

// One value below the enrolment key: its path (relative to the key) and its text.
struct EnrollmentValue
{
    QString path;
    QString value;
};
// The agency code of the enrolments: for each value whose path holds "UPN", the part of its text
// before "@" when it has one, then cut to three characters; the last such value wins.
QString agencyCodeFromEnrollments(const QList<EnrollmentValue> &values);

// The paired device's name; other accounts keep the name read from the identity file.
QString deviceName(const QString &account, const QString &agencyCode, const QString &serial, bool tablet,
    const QString &current);

// The name of the pairing log (agency code, "-", device name): empty when it could not be a plain
// file name in the data root.
QString pairingLogName(const QString &agencyCode, const QString &deviceName);

// An account the server names, accepted when it can go into server paths and addresses as it is.
bool isAcceptableAccount(const QString &account);
// A serial number from the server, accepted when it can name the host and the server folders.
bool isAcceptableSerial(const QString &serial);

// The production counter's serial number: its integer as at least five digits with leading zeros;
// empty when the counter is absent, unreadable, not a number, below 1 or without a next value.
QString counterSerial(const QString &counter);
// The counter's next value in the same form; empty for a serial that is not a counter serial.
QString nextCounterSerial(const QString &serial);

// The line of DATA/SERIAL.lupub for a programmed box.
QByteArray serialLogLine(const QString &serial);
// The host-name file's text.
QByteArray hostnameText(const QString &serial);
// The default player a programmed box starts with.
QByteArray defaultPlayer(const QString &footprint);

} // namespace IdentityRules
