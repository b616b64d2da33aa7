// The control server's small rules, kept apart so that tests feed them tables: the remote-control
// level that the driving letters need, which peers count as local, how request fields are read
// from a payload, the read cursor of the listed answers, and the mask that keeps the Wi-Fi key of
// a request out of the log.
#pragma once

#include "NetworkInterfaceInfo.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

namespace ControlRules {

// "K", "Q", "R", "Y" and "Z" need a level of "2" or more, compared as text ("10" is below "2").
bool isGated(char letter);
bool levelAllows(const QString &level);

// A loopback peer, or one that holds an address of this box's interfaces.
bool isLocalPeer(const QHostAddress &peer, const QList<NetworkInterfaceInfo> &interfaces);

// The payload's bytes [position, position + width), as far as they exist, read as UTF-8.
QString field(const QByteArray &payload, int position, int width);
// A decimal number with spaces around it; 0 when the text is not one.
int number(const QString &text);
// Leading and trailing white space removed, each inner run made one space.
QString simplifiedField(const QByteArray &payload, int position, int width);

// The entry at the cursor, which then advances; "END" for an empty list, and "END" with the
// cursor back at 0 once it has passed the last entry.
QString nextEntry(const QStringList &list, int &cursor);

// The payload with the bytes [position, position + width) as asterisks.
QByteArray masked(QByteArray payload, int position, int width);

} // namespace ControlRules
