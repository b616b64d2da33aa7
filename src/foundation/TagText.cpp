#include "TagText.h"

#include "PathResolver.h"
#include "TagFileStore.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace TagText {

namespace {
const QString kEntrySeparator = QStringLiteral("=\"");

bool atLineStart(const QString &text, qsizetype pos)
{
    return pos == 0 || text.at(pos - 1) == QLatin1Char('\n');
}

// Removes every line that begins with the footprint marker; true when there was one.
bool removeFootprintLines(QString *text)
{
    const QLatin1String marker(footprintMarker);
    bool found = false;
    qsizetype from = 0;
    while ((from = text->indexOf(marker, from)) >= 0) {
        if (!atLineStart(*text, from)) {
            from += 1;
            continue;
        }
        found = true;
        const qsizetype end = text->indexOf(QLatin1Char('\n'), from);
        text->remove(from, end < 0 ? text->size() - from : end + 1 - from);
    }
    return found;
}

void ensureLineEnd(QString *text)
{
    if (!text->isEmpty() && !text->endsWith(QLatin1Char('\n')))
        text->append(QLatin1Char('\n'));
}

// Every entry of the key whose value is the old one gets the new value; its closing quote
// and line end stay.
QString replaceValue(
    const QString &text, const QString &key, const QString &oldValue, const QString &newValue)
{
    const QString needle = key + kEntrySeparator;
    QString out;
    out.reserve(text.size() + newValue.size());
    qsizetype copied = 0;
    qsizetype from = 0;
    while ((from = text.indexOf(needle, from)) >= 0) {
        const qsizetype valueStart = from + needle.size();
        if (atLineStart(text, from) && valueAt(text, from, key) == oldValue
            && QStringView(text).mid(valueStart).startsWith(oldValue)) {
            out += QStringView(text).mid(copied, valueStart - copied);
            out += newValue;
            copied = valueStart + oldValue.size();
        }
        from = valueStart;
    }
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace

QString decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(QByteArrayView(bytes).sliced(2));
    const QByteArrayView body
        = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    QStringDecoder utf8(QStringConverter::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8(body);
    if (utf8.hasError())
        return QString::fromLatin1(body.data(), body.size());
    return text;
}

bool isEnciphered(const QByteArray &raw)
{
    bool digits = false;
    for (const char c : raw) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
        if (!hex && !space)
            return false;
        digits = digits || hex;
    }
    return digits; // a blank file is an empty plain file
}

bool readText(const QString &fullPath, const Rc4::State &keyed, QString *text)
{
    QFile file(fullPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray raw = file.readAll();
    file.close();
    QByteArray plain;
    if (Rc4::decipherHexText(keyed, raw, &plain)) {
        *text = decode(plain);
    } else {
        *text = decode(raw);
        text->remove(QLatin1Char('\r'));
    }
    return true;
}

qsizetype findEntry(const QString &text, const QString &key)
{
    const QString needle = key + kEntrySeparator;
    qsizetype from = 0;
    while ((from = text.indexOf(needle, from)) >= 0) {
        if (atLineStart(text, from))
            return from;
        from += 1;
    }
    return -1;
}

QString valueAt(const QString &text, qsizetype entry, const QString &key)
{
    const qsizetype start = qMin(entry + key.size() + 2, text.size());
    qsizetype end = text.indexOf(QLatin1Char('\n'), start);
    if (end < 0)
        end = text.size();
    QString value = text.mid(start, end - start);
    value.remove(QLatin1Char('\r'));
    value.chop(1);
    return value;
}

bool lookup(const QString &text, const QString &key, QString *value)
{
    const qsizetype entry = findEntry(text, key);
    if (entry >= 0) {
        *value = valueAt(text, entry, key);
        return true;
    }
    const QString bare = key + QLatin1Char('=');
    qsizetype from = 0;
    while ((from = text.indexOf(bare, from)) >= 0) {
        const qsizetype after = from + bare.size();
        const QStringView rest = QStringView(text).mid(after);
        if (atLineStart(text, from)
            && (rest.isEmpty() || rest.startsWith(QLatin1Char('\n')) || rest == QLatin1String("\r")
                || rest.startsWith(QLatin1String("\r\n")))) {
            value->clear();
            return true;
        }
        from += 1;
    }
    return false;
}

bool acceptEntry(const char *writer, const QString &key, const QString &value, bool refuseFootprintKey)
{
    // A line end would let a value forge entries of its own; only the key's length is shown,
    // since the key itself holds the line end.
    if (hasLineBreak(key) || hasLineBreak(value)) {
        qDebug().noquote() << QStringLiteral(
            "%1: BALISE ou TEXT refusé, fin de ligne (BALISE de %2 caractères)")
                                  .arg(QLatin1String(writer))
                                  .arg(key.size());
        return false;
    }
    if (refuseFootprintKey && key == QLatin1String("EMPREINTE")) {
        qDebug().noquote() << QStringLiteral("%1: BALISE:EMPREINTE refusée").arg(QLatin1String(writer));
        return false;
    }
    return true;
}

bool hasLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

QByteArray encipher(const Rc4::State &keyed, const QString &text)
{
    return Rc4::toHex(Rc4::apply(keyed, text.toLatin1()));
}

bool writeAtomically(const QString &fullPath, const QByteArray &bytes)
{
    QSaveFile file(fullPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeOneKeyEnciphered(const QString &relativePath, const QString &key, const QString &value,
    const Rc4::State &keyed, bool objectWriter)
{
    const char *writer = objectWriter ? "setParamCrypt" : "setParamCryptFile";
    if (!acceptEntry(writer, key, value, true))
        return false;

    const QString fullPath = resolvePath(relativePath);
    QString text;
    if (!readText(fullPath, keyed, &text)) {
        qDebug().noquote() << QStringLiteral("qERROR: ") + fullPath + QStringLiteral(" read\n");
        return false;
    }
    // The value carries identity data and may reach the server: only its length is logged.
    if (objectWriter)
        qDebug().noquote() << QStringLiteral("setParamCrypt: BALISE:") + key
                + QStringLiteral(" TEXT:(%1 caractères)").arg(value.size());

    const qsizetype entry = findEntry(text, key);
    const QString oldValue = entry >= 0 ? valueAt(text, entry, key) : QString();
    const bool hadFootprint = removeFootprintLines(&text);
    if (entry < 0) {
        ensureLineEnd(&text);
        text += key + kEntrySeparator + value + QStringLiteral("\"\r\n");
    } else {
        text = replaceValue(text, key, oldValue, value);
        if (!hadFootprint) {
            if (objectWriter)
                text += QLatin1Char('\n');
            else
                ensureLineEnd(&text);
        }
    }
    text += QLatin1String(footprintMarker);
    text += QLatin1Char('"') + sha1Hex(text) + QLatin1Char('"');

    const QByteArray hex = encipher(keyed, text);
    qDebug().noquote() << QStringLiteral("PATH FILE:") + fullPath;
    if (!writeAtomically(fullPath, hex)) {
        qDebug().noquote() << QStringLiteral("qERROR: ") + fullPath + QStringLiteral(" write\n");
        return false;
    }
    return true;
}

} // namespace TagText
