/*
 * Holds the decisions of the control server as functions without state: which letters are gated,
 * which level and peer pass, and how fields are cut from a payload. Bad positions and unreadable
 * numbers give empty text or 0 instead of an error. The one thing carried between calls is the
 * cursor of nextEntry, which the caller keeps.
 */
#include "ControlRules.h"

namespace ControlRules {

namespace {
// Peers of a dual-stack socket show IPv4 addresses as ::ffff:a.b.c.d.
QHostAddress plain(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}
} // namespace

bool isGated(char letter)
{
    return letter == 'K' || letter == 'Q' || letter == 'R' || letter == 'Y' || letter == 'Z';
}

bool levelAllows(const QString &level)
{
    // Compared as text: an empty level or "1" fails, "2" and "3" pass.
    return QString::compare(level, QStringLiteral("2"), Qt::CaseSensitive) >= 0;
}

bool isLocalPeer(const QHostAddress &peer, const QList<NetworkInterfaceInfo> &interfaces)
{
    const QHostAddress address = plain(peer);
    if (address.isNull())
        return false;
    if (address.isLoopback())
        return true;
    for (const NetworkInterfaceInfo &interface : interfaces) {
        for (const NetworkInterfaceInfo::Entry &entry : interface.entries) {
            const QHostAddress own = plain(QHostAddress(entry.ip));
            if (!own.isNull() && own.isEqual(address, QHostAddress::StrictConversion))
                return true;
        }
    }
    return false;
}

QString field(const QByteArray &payload, int position, int width)
{
    if (position < 0 || position >= payload.size() || width <= 0)
        return QString();
    // Position and width count bytes, so an accented letter takes two; a payload that ends early
    // gives a shorter field.
    return QString::fromUtf8(payload.mid(position, width));
}

int number(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString simplifiedField(const QByteArray &payload, int position, int width)
{
    return field(payload, position, width).simplified();
}

// Successive calls on A and B return A, B, END and then A again.
QString nextEntry(const QStringList &list, int &cursor)
{
    if (list.isEmpty())
        return QStringLiteral("END");
    if (cursor < 0 || cursor >= list.size()) {
        cursor = 0;
        return QStringLiteral("END");
    }
    return list.at(cursor++);
}

QByteArray masked(QByteArray payload, int position, int width)
{
    // The sum is made in qsizetype, so a large position and width do not overflow int.
    for (qsizetype i = qMax(0, position); i < payload.size() && i < qsizetype(position) + width; ++i)
        payload[i] = '*';
    return payload;
}

} // namespace ControlRules
