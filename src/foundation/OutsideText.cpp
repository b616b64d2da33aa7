#include "OutsideText.h"

#include "MessageHandler.h"

#include <QStringDecoder>

namespace {
void appendEscaped(QString &out, char32_t c)
{
    switch (c) {
    case U'\r':
        out += QLatin1String("\\r");
        return;
    case U'\n':
        out += QLatin1String("\\n");
        return;
    case U'\t':
        out += QLatin1String("\\t");
        return;
    case U'\\':
        out += QLatin1String("\\\\");
        return;
    default:
        break;
    }
    if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x2028 || c == 0x2029) {
        out += QStringLiteral("\\x%1").arg(uint(c), c > 0xff ? 4 : 2, 16, QLatin1Char('0'));
        return;
    }
    out += QString::fromUcs4(&c, 1);
}

// Breaks each phrase the handler reacts to, wherever it stands in the text.
void breakTriggerPhrases(QString &text)
{
    for (const QString &phrase : MessageHandler::triggerPhrases()) {
        const qsizetype space = phrase.indexOf(QLatin1Char(' '));
        if (space < 0)
            continue;
        for (qsizetype at = text.indexOf(phrase); at >= 0; at = text.indexOf(phrase, at + 1))
            text[at + space] = QLatin1Char('_');
    }
}

QString bounded(QString text, qsizetype originalLength, qsizetype maxLength)
{
    if (maxLength >= 0 && text.size() > maxLength) {
        text.truncate(maxLength);
        text += QStringLiteral("...(%1)").arg(originalLength);
    }
    breakTriggerPhrases(text);
    return text;
}
} // namespace

QString OutsideText::forLog(QStringView text, qsizetype maxLength)
{
    QString out;
    out.reserve(qMin(text.size(), maxLength < 0 ? text.size() : maxLength + 8));
    for (const char32_t c : text.toUcs4()) {
        appendEscaped(out, c);
        if (maxLength >= 0 && out.size() > maxLength)
            break;
    }
    return bounded(std::move(out), text.size(), maxLength);
}

QString OutsideText::forLog(const QByteArray &bytes, qsizetype maxLength)
{
    QString out;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n && (maxLength < 0 || out.size() <= maxLength)) {
        const uchar lead = uchar(bytes[i]);
        int length = lead < 0x80  ? 1
            : (lead >> 5) == 0x6  ? 2
            : (lead >> 4) == 0xe  ? 3
            : (lead >> 3) == 0x1e ? 4
                                  : 0;
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k)
            valid = (uchar(bytes[i + k]) & 0xc0) == 0x80;
        if (valid && length > 1) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString one = decoder(QByteArrayView(bytes.constData() + i, length));
            valid = !decoder.hasError() && !one.contains(QChar::ReplacementCharacter);
            if (valid) {
                for (const char32_t c : one.toUcs4())
                    appendEscaped(out, c);
            }
        } else if (valid) {
            appendEscaped(out, char32_t(lead));
        }
        if (!valid) {
            out += QStringLiteral("\\x%1").arg(uint(lead), 2, 16, QLatin1Char('0'));
            length = 1;
        }
        i += length;
    }
    return bounded(std::move(out), n, maxLength);
}
