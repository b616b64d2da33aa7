/*
 * Turns plain records into the fixed-width text of the control replies by joining fields in a set
 * order, without separators. A reader finds a field by its offset alone, so changing an order or a
 * width moves what follows. Text fields are filled with spaces and most status numbers with zeros,
 * through the small helpers at the top. Only the player name is shortened to fit.
 */
#include "ControlRecords.h"

namespace ControlRecords {

namespace {

// Two digits for 0 to 99, else "-1".
QString playlistIndex(int index)
{
    return index >= 0 && index <= 99 ? QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'))
                                     : QStringLiteral("-1");
}

// A leading zero for one digit; any other number as it is (100 and up shift what follows).
QString slideIndex(int index)
{
    return index >= 0 && index <= 9 ? QStringLiteral("0") + QString::number(index) : QString::number(index);
}

// A minimum width: 45 in three places gives "045", while a number with more digits stays whole and
// lengthens the record.
QString zeroPadded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The result has exactly 40 characters, so the level after it starts at offset 220 when the
// earlier fields fit.
QString playerNameField(const QString &name)
{
    if (name.size() >= 40)
        return name.left(37) + QStringLiteral("...");
    return padded(name, 40);
}

} // namespace

QString padded(const QString &value, int width)
{
    return value.leftJustified(width, QLatin1Char(' '), false);
}

QString text(const InformationRecord &r)
{
    return padded(r.serial, 10) + padded(r.account, 20) + padded(r.brand, 20) + padded(r.model, 20)
        + padded(r.version, 10) + padded(r.agencyCode, 10) + padded(r.shortCode, 10)
        + padded(r.associationAccount, 40) + padded(r.domain, 40) + playerNameField(r.playerName) + r.level;
}

// With values that fit, the record has 38 characters: the volume starts at offset 16 and the music
// playlist at 25.
QString text(const StatusRecord &r)
{
    QString out;
    out.reserve(40);
    out += r.update ? QLatin1Char('1') : QLatin1Char('0');
    out += playlistIndex(r.playlist);
    out += slideIndex(r.slide);
    out += zeroPadded(r.elapsedMs, 8);
    out += QString::number(r.playState);
    out += QString::number(r.standby);
    out += QString::number(r.scentState);
    out += zeroPadded(r.volume, 3);
    out += zeroPadded(r.scentLevel, 3);
    out += zeroPadded(r.brightness, 3);
    out += playlistIndex(r.musicPlaylist);
    out += slideIndex(r.musicSlide);
    out += zeroPadded(r.musicElapsedMs, 8);
    out += QString::number(r.musicPlayState);
    return out;
}

QString text(const AddressRecord &r)
{
    return padded(r.platform, 20) + padded(r.ip, 20) + padded(r.mac, 20) + padded(r.netmask, 20)
        + padded(r.cameraIp, 20) + padded(r.productionDomain, 40) + padded(r.webSocket, 40);
}

QString text(const NetworkRecord &r)
{
    return padded(r.mode, 10) + padded(r.ip, 20) + padded(r.mask, 20) + padded(r.gateway, 20)
        + padded(r.dns, 20);
}

QString text(const WifiScreenRecord &r)
{
    return padded(r.ssidCache, 5) + padded(r.ssid, 50) + padded(r.key, 100) + padded(r.rotation, 5)
        + padded(r.width, 10) + padded(r.height, 10);
}

QString maskedText(const WifiScreenRecord &r)
{
    // The whole field goes, padding included, so the log tells nothing of a key of up to 100 characters.
    WifiScreenRecord masked = r;
    // As long as the field in text(), so the rotation still starts at offset 155 for a key that
    // fits.
    masked.key = QString(qMax<qsizetype>(100, r.key.size()), QLatin1Char('*'));
    return text(masked);
}

QString text(const ScentRecord &r)
{
    return padded(r.capsuleId, 20) + padded(r.fragranceId, 20) + padded(r.fragranceName, 40)
        + padded(r.current, 4) + padded(r.end, 4);
}

} // namespace ControlRecords
