#include "KoCamFrames.h"

namespace {
quint8 checksumOf(const QByteArray &bytesAfterStx)
{
    unsigned sum = quint8(KoCam::stx);
    for (char c : bytesAfterStx)
        sum += quint8(c);
    return quint8(-sum & 0xFF);
}

QByteArray hex2(unsigned value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

// Two hexadecimal digits of either case; -1 when they are not.
int readHex2(const QByteArray &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    return ok && digits.size() == 2 ? value : -1;
}
} // namespace

namespace KoCam {

QByteArray buildFrame(char letter, const QByteArray &data)
{
    if (data.size() > 255)
        return {};
    const QByteArray inner = QByteArray(1, letter) + hex2(unsigned(data.size())) + data;
    return QByteArray(1, stx) + inner + hex2(checksumOf(inner)) + QByteArray(1, etx);
}

QList<QByteArray> extractBodies(QByteArray &buffer)
{
    QList<QByteArray> bodies;
    qsizetype ends = buffer.count(etx);
    if (ends > 200) {
        buffer.clear();
        ends = 0;
    }
    for (qsizetype pass = 0; pass < ends; ++pass) {
        const qsizetype start = buffer.indexOf(stx);
        if (start < 0) {
            buffer.clear();
            break;
        }
        buffer.remove(0, start);
        const qsizetype end = buffer.indexOf(etx);
        if (end < 0)
            break;
        bodies.append(buffer.mid(1, end - 1));
        buffer.remove(0, end + 1);
    }
    const qsizetype start = buffer.indexOf(stx);
    if (start < 0)
        buffer.clear();
    else
        buffer.remove(0, start);
    if (buffer.size() > maxBufferBytes)
        buffer.clear();
    return bodies;
}

BodyCheck checkBody(const QByteArray &body)
{
    if (!body.isEmpty() && body.at(0) == nak)
        return BodyCheck::Rejected;
    if (body.size() < 5 || readHex2(body.mid(1, 2)) != body.size() - 5)
        return BodyCheck::BadLength;
    if (readHex2(body.right(2)) != checksumOf(body.left(body.size() - 2)))
        return BodyCheck::BadChecksum;
    return BodyCheck::Good;
}

QByteArray bodyData(const QByteArray &body)
{
    return body.mid(3, body.size() - 5);
}

} // namespace KoCam
