#include "TcpFrame.h"

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Two hexadecimal digits exactly (either case); -1 otherwise.
int twoHexDigits(QByteArrayView digits)
{
    if (digits.size() != 2)
        return -1;
    const int high = hexValue(digits.at(0));
    const int low = hexValue(digits.at(1));
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

const char hexDigits[] = "0123456789ABCDEF";

void appendHexByte(QByteArray &out, int value)
{
    out.append(hexDigits[(value >> 4) & 0xf]);
    out.append(hexDigits[value & 0xf]);
}

int checksumValue(uint sum)
{
    return int((256 - (sum & 0xff)) & 0xff);
}

} // namespace

QByteArray TcpFrame::checksum(QByteArrayView bytes)
{
    uint sum = 0;
    for (const char c : bytes)
        sum += uchar(c);
    QByteArray out;
    appendHexByte(out, checksumValue(sum));
    return out;
}

QByteArray TcpFrame::build(char letter, QByteArrayView data)
{
    if (data.size() > MaxData)
        return {};
    QByteArray frame;
    frame.reserve(data.size() + 8); // room for the line feed that follows a written frame
    frame.append(Stx);
    frame.append(letter);
    appendHexByte(frame, int(data.size()));
    frame.append(data);
    uint sum = 0;
    for (const char c : std::as_const(frame))
        sum += uchar(c);
    appendHexByte(frame, checksumValue(sum));
    frame.append(Etx);
    return frame;
}

TcpFrame::Check TcpFrame::check(QByteArrayView inner)
{
    Check result;
    const qsizetype size = inner.size();
    if (size > 0 && inner.at(0) == Nak) {
        result.error = Error::InvalidCommand;
        return result;
    }
    // A frame too short to hold its letter, LEN and CHK fails here: its LEN, when it has one,
    // cannot match a negative data size.
    const QByteArrayView lengthDigits
        = size > 1 ? inner.sliced(1, qMin<qsizetype>(size - 1, 2)) : QByteArrayView();
    const int declared = twoHexDigits(lengthDigits);
    if (size < 5 || declared < 0 || declared != size - 5) {
        result.error = Error::BadLength;
        result.receivedLength = size - 5;
        result.declaredLength = lengthDigits.toByteArray();
        return result;
    }
    uint sum = uchar(Stx);
    for (qsizetype i = 0; i < size - 2; ++i)
        sum += uchar(inner.at(i));
    const int sent = twoHexDigits(inner.sliced(size - 2));
    if (sent < 0 || sent != checksumValue(sum)) {
        result.error = Error::BadChecksum;
        return result;
    }
    result.payload.reserve(size - 4);
    result.payload.append(inner.at(0));
    result.payload.append(inner.sliced(3, size - 5));
    return result;
}

bool TcpFrame::nextFrame(QByteArrayView bytes, qsizetype &from, QByteArrayView *frame)
{
    for (qsizetype etx = bytes.indexOf(Etx, from); etx >= 0; etx = bytes.indexOf(Etx, from)) {
        const qsizetype begin = from;
        const qsizetype stx = bytes.sliced(begin, etx - begin).indexOf(Stx);
        from = etx + 1;
        if (stx >= 0) {
            *frame = bytes.sliced(begin + stx + 1, etx - begin - stx - 1);
            return true;
        }
    }
    return false;
}

TcpFrame::Split TcpFrame::split(QByteArrayView bytes)
{
    Split result;
    QByteArrayView frame;
    while (nextFrame(bytes, result.end, &frame))
        result.frames.append(frame.toByteArray());
    result.incompleteStart = bytes.indexOf(Stx, result.end);
    return result;
}

QString TcpFrame::errorText(Error error)
{
    switch (error) {
    case Error::InvalidCommand:
        return QStringLiteral("ERREUR009 la commande envoyée est non valide.");
    case Error::BadLength:
        return QStringLiteral("ERREUR010: la taille du message n'est pas correct.");
    case Error::BadChecksum:
        return QStringLiteral("ERREUR011: le Checksum du message n'est pas correct.");
    case Error::None:
        break;
    }
    return QString();
}

QString TcpFrame::errorMessage(Error error)
{
    return QStringLiteral("<em><font color=\"red\">") + errorText(error) + QStringLiteral("</em>");
}

QString TcpFrame::oversizeMessage()
{
    return QStringLiteral(
        "<em><font color=\"red\">ERREUR007: La taille du tableau à envoyer dépasse 255 valeurs</em>");
}
