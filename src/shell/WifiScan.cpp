/*
 * Turns the text of a Wi-Fi scan into the entries the page lists. Output from nmcli is read line
 * by line and yields names with a signal strength, while the script's output is decoded and cut at
 * its "ESSID:" markers. The decoder walks the text and replaces an escape run only when its bytes
 * form one valid UTF-8 character, so doubtful input survives as written. The functions share no
 * state beyond compiled expressions and can be called in any order.
 */
#include "WifiScan.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Keeps the first occurrence and the order of the input. Names are compared after trimming, so
// "Home" and " Home " are one entry.
QStringList trimmedUnique(const QStringList &entries)
{
    QStringList unique;
    for (const QString &entry : entries) {
        const QString name = entry.trimmed();
        if (!name.isEmpty() && !unique.contains(name))
            unique.append(name);
    }
    return unique;
}

// Gives -1 for a character that is not a hexadecimal digit, which cannot be confused with the
// digit 0.
int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The byte of a \xHH escape at position i, or -1.
int escapedByte(const QString &text, qsizetype i)
{
    // The bounds test comes first, as at() must not be called beyond the end. For \xC3 the digits
    // are 12 and 3, giving 12 * 16 + 3 = 195.
    if (i + 3 >= text.size() || text.at(i) != QLatin1Char('\\') || text.at(i + 1) != QLatin1Char('x'))
        return -1;
    const int high = hexValue(text.at(i + 2));
    const int low = hexValue(text.at(i + 3));
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// How many bytes the UTF-8 character of this lead byte takes; 0 for a byte that starts none of
// two to four bytes.
int sequenceLength(int lead)
{
    // C0 and C1 could only begin overlong forms, and ASCII bytes give 0: an escape such as \x41
    // therefore stays as written.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// One UTF-8 character in exactly these bytes, or a null text.
QString strictCharacter(const QByteArray &bytes)
{
    // A right lead byte and length are not enough: E0 80 80 has both and is still invalid.
    // Stateless makes a sequence cut short an error instead of something to be continued by a
    // later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    if (decoder.hasError() || decoded.isEmpty() || decoded.contains(QChar::ReplacementCharacter))
        return QString();
    return decoded;
}

} // namespace

namespace WifiScan {

QStringList parseNmcliList(const QString &output)
{
    static const QRegularExpression finalNumber(QStringLiteral("(\\d+)\\s*$"));
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList entries;
    QStringList names;
    // Starts at 1 to step over the header; empty lines are already gone and cannot be taken for
    // it.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = finalNumber.match(lines.at(i));
        if (!match.hasMatch())
            continue;
        // Only the last number is the strength, so "Home 5   72" gives the name "Home 5" and 72.
        const QString name = lines.at(i).left(match.capturedStart()).trimmed();
        if (name.isEmpty() || name == QLatin1String("--") || names.contains(name))
            continue;
        // Names are kept apart from the entries because the same network may appear with two
        // strengths: the first line wins.
        names.append(name);
        entries.append(name + QStringLiteral(" (Signal:") + match.captured(1) + QStringLiteral("%)"));
    }
    return entries;
}

QStringList parseScriptOutput(const QString &output)
{
    QString text = output;
    text.remove(QLatin1Char('"'));
    text.remove(QLatin1Char('\r'));
    // With line breaks removed, only the "ESSID:" marker separates one name from the next.
    text.remove(QLatin1Char('\n'));
    QStringList pieces = decodeSsidEscapes(text).split(QStringLiteral("ESSID:"), Qt::SkipEmptyParts);
    if (!pieces.isEmpty())
        pieces.removeFirst();
    return trimmedUnique(pieces);
}

// For caf\xC3\xA9, position 3 holds a lead byte of length 2, the second escape is read at 3 + 4,
// and the pair becomes é. The position then moves by 8, four characters for each byte.
QString decodeSsidEscapes(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const int lead = escapedByte(text, i);
        const int length = lead < 0 ? 0 : sequenceLength(lead);
        QString character;
        if (length > 0) {
            QByteArray bytes(1, char(lead));
            for (int k = 1; k < length; ++k) {
                const int next = escapedByte(text, i + 4 * k);
                if (next < 0)
                    break;
                bytes.append(char(next));
            }
            if (bytes.size() == length)
                character = strictCharacter(bytes);
        }
        if (!character.isNull()) {
            out += character;
            i += 4 * length;
        } else {
            // Only one character is copied after a failure, so a valid sequence that begins a
            // little further on is still found.
            out += text.at(i);
            ++i;
        }
    }
    return out;
}

QString ssidOfEntry(const QString &entry, bool withSignal)
{
    if (!withSignal)
        return entry;
    static const QRegularExpression signal(QStringLiteral("\\(Signal:.*?%\\)"));
    QString name = entry;
    // "Home 5 (Signal:72%)" becomes "Home 5". Without signal strengths the entry is returned
    // untouched, so a name that happens to contain such text is not cut.
    name.remove(signal);
    return name.trimmed();
}

} // namespace WifiScan
