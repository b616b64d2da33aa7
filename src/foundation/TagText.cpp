#include "TagText.h"

#include "AtomicFile.h"
#include "FoundationLog.h"
#include "PathResolver.h"
#include "TagFileStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {
QString decodeUtf8OrLatin1(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes.data(), bytes.size());
    return text;
}

bool hasUtf16Mark(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

QByteArrayView withoutUtf8Mark(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
}

bool isSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
} // namespace

QString decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(QByteArrayView(bytes).sliced(2));
    const QByteArrayView body = withoutUtf8Mark(bytes);
    QStringDecoder utf8(QStringConverter::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8(body);
    if (!utf8.hasError())
        return text;
    // One bad byte must not turn every valid character of the file into two.
    text.clear();
    text.reserve(body.size());
    qsizetype start = 0;
    while (start < body.size()) {
        const qsizetype lineFeed = body.indexOf('\n', start);
        const qsizetype end = lineFeed < 0 ? body.size() : lineFeed + 1;
        text += decodeUtf8OrLatin1(body.sliced(start, end - start));
        start = end;
    }
    return text;
}

QList<PlainLine> plainLines(const QByteArray &bytes)
{
    QList<PlainLine> lines;
    if (hasUtf16Mark(bytes)) {
        // Written back as UTF-8, line by line.
        const QString text = decode(bytes);
        QStringList parts = text.split(QLatin1Char('\n'));
        if (text.endsWith(QLatin1Char('\n')) || text.isEmpty())
            parts.removeLast();
        for (QString &part : parts) {
            if (part.endsWith(QLatin1Char('\r')))
                part.chop(1);
            lines.append(PlainLine { part, part.toUtf8() });
        }
        return lines;
    }
    const QByteArrayView body = withoutUtf8Mark(bytes);
    qsizetype start = 0;
    while (start < body.size()) {
        const qsizetype lineFeed = body.indexOf('\n', start);
        const qsizetype end = lineFeed < 0 ? body.size() : lineFeed;
        QByteArrayView line = body.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(PlainLine { decodeUtf8OrLatin1(line), line.toByteArray() });
        start = lineFeed < 0 ? body.size() : lineFeed + 1;
    }
    return lines;
}

QByteArray encipheredCandidate(const QByteArray &raw)
{
    QByteArrayView view = withoutUtf8Mark(raw);
    while (!view.isEmpty() && (view.back() == '\0' || view.back() == '\x1A' || isSpaceByte(view.back())))
        view.chop(1);
    return view.size() == raw.size() ? raw : view.toByteArray();
}

bool isEnciphered(const QByteArray &raw)
{
    bool digits = false;
    for (const char c : encipheredCandidate(raw)) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!hex && !isSpaceByte(c))
            return false;
        digits = digits || hex;
    }
    return digits; // a blank file is an empty plain file
}

bool readText(const QString &fullPath, const Rc4::State &keyed, QString *text, Form *form)
{
    QFile file(fullPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray raw = file.readAll();
    file.close();
    const QByteArray candidate = encipheredCandidate(raw);
    QByteArray plain;
    Form found = Form::Plain;
    if (Rc4::decipherHexText(keyed, candidate, &plain)) {
        *text = decode(plain);
        found = Form::Enciphered;
    } else {
        *text = decode(raw);
        text->remove(QLatin1Char('\r'));
        if (candidate.trimmed().isEmpty())
            found = Form::Empty;
    }
    if (form)
        *form = found;
    return true;
}

bool isEntryText(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // NUL and ^Z count as blank, as they do after an enciphered text.
        line.remove(QChar(0)).remove(QChar(0x1A));
        if (!line.trimmed().isEmpty() && !line.contains(QLatin1Char('=')))
            return false;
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
    // A key holding "=" or a double quote reads back as another key ('MARQUE="EVIL" X' is read
    // as MARQUE), and a NUL cuts it short for other programs.
    if (key.contains(QLatin1Char('=')) || key.contains(QLatin1Char('"')) || key.contains(QChar(0))) {
        qCDebug(lcFoundation).noquote()
            << QStringLiteral("%1: BALISE refusée, caractère interdit (BALISE de %2 caractères)")
                   .arg(QLatin1String(writer))
                   .arg(key.size());
        return false;
    }
    // A line end would let a value forge entries of its own; only the key's length is shown,
    // since the key itself holds the line end.
    if (hasLineBreak(key) || hasLineBreak(value)) {
        qCDebug(lcFoundation).noquote()
            << QStringLiteral("%1: BALISE ou TEXT refusé, fin de ligne (BALISE de %2 caractères)")
                   .arg(QLatin1String(writer))
                   .arg(key.size());
        return false;
    }
    if (refuseFootprintKey && key == QLatin1String("EMPREINTE")) {
        qCDebug(lcFoundation).noquote()
            << QStringLiteral("%1: BALISE:EMPREINTE refusée").arg(QLatin1String(writer));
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
    return AtomicFile::write(fullPath, bytes);
}

QString withEntry(QString text, const QString &key, const QString &value, bool objectWriter)
{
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
    return text;
}

bool writeEntriesEnciphered(const QString &relativePath, const QList<QPair<QString, QString>> &entries,
    const Rc4::State &keyed, bool objectWriter, bool createMissing, bool startEmpty)
{
    const char *writer = objectWriter ? "setParamCrypt" : "setParamCryptFile";
    for (const auto &entry : entries) {
        if (!acceptEntry(writer, entry.first, entry.second, true))
            return false;
    }

    const QString fullPath = resolvePath(relativePath);
    QString text;
    Form form = Form::Empty;
    if (startEmpty) {
        // Nothing of the old content is kept, so nothing of it is read.
    } else if (!readText(fullPath, keyed, &text, &form)) {
        if (!createMissing || QFileInfo::exists(fullPath)) {
            qCDebug(lcFoundation).noquote()
                << QStringLiteral("qERROR: ") + fullPath + QStringLiteral(" read\n");
            return false;
        }
        text.clear();
    }
    // Rewriting a text that is neither entries nor hexadecimal would replace every entry that a
    // damaged byte hides with garbage.
    if (form == Form::Plain && !isEntryText(text)) {
        qCDebug(lcFoundation).noquote()
            << QStringLiteral("%1: fichier illisible laissé intact-->").arg(QLatin1String(writer)) + fullPath;
        return false;
    }
    for (const auto &entry : entries) {
        // The value carries identity data and may reach the server: only its length is logged.
        if (objectWriter)
            qCDebug(lcFoundation).noquote() << QStringLiteral("setParamCrypt: BALISE:") + entry.first
                    + QStringLiteral(" TEXT:(%1 caractères)").arg(entry.second.size());
        text = withEntry(text, entry.first, entry.second, objectWriter);
    }

    const QByteArray hex = encipher(keyed, text);
    qCDebug(lcFoundation).noquote() << QStringLiteral("PATH FILE:") + fullPath;
    if (!writeAtomically(fullPath, hex)) {
        qCDebug(lcFoundation).noquote() << QStringLiteral("qERROR: ") + fullPath + QStringLiteral(" write\n");
        return false;
    }
    return true;
}

bool writeOneKeyEnciphered(const QString &relativePath, const QString &key, const QString &value,
    const Rc4::State &keyed, bool objectWriter)
{
    return writeEntriesEnciphered(relativePath, { { key, value } }, keyed, objectWriter, false);
}

bool writeEntriesPlain(
    const QString &relativePath, const QList<QPair<QString, QString>> &entries, bool logCreation)
{
    for (const auto &entry : entries) {
        if (!acceptEntry("setParam", entry.first, entry.second, true))
            return false;
    }

    const QString fullPath = resolvePath(relativePath);
    const QString folder = QFileInfo(fullPath).absolutePath();
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder); // one level: its parent must exist

    // A missing file is written whole at once, never created empty first.
    const bool existed = QFileInfo::exists(fullPath);
    QByteArray raw;
    if (existed) {
        QFile file(fullPath);
        if (!file.open(QIODevice::ReadOnly)) {
            qCDebug(lcFoundation).noquote()
                << QStringLiteral("qERROR: ") + fullPath + QStringLiteral(" read\n");
            return false;
        }
        raw = file.readAll();
        file.close();
    }
    // An enciphered file would otherwise be replaced by a one-entry plain file.
    if (isEnciphered(raw)) {
        qCDebug(lcFoundation).noquote()
            << QStringLiteral("setParam: fichier chiffré laissé intact-->") + fullPath;
        return false;
    }

    QList<QByteArray> newLines;
    for (const auto &entry : entries)
        newLines.append((entry.first + kEntrySeparator + entry.second + QLatin1Char('"')).toUtf8());
    QList<bool> matched(entries.size(), false);
    QByteArray out;
    out.reserve(raw.size() + 64);
    for (const PlainLine &line : plainLines(raw)) {
        // Lines left alone keep their bytes: a line in another encoding stays as it was.
        QByteArray bytes = line.raw;
        QString text = line.text;
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? text : text.left(equals);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (key == entries.at(i).first) {
                bytes = newLines.at(i);
                text = QString::fromUtf8(bytes);
                matched[i] = true;
                break;
            }
        }
        if (text.startsWith(QLatin1String(footprintMarker)))
            continue;
        if (!text.contains(QLatin1Char('='))) {
            qCDebug(lcFoundation).noquote().nospace() << "Ligne Corrompue=" << text << " position=" << -1;
            continue;
        }
        out += bytes + "\r\n";
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!matched.at(i))
            out += newLines.at(i) + "\r\n";
    }
    out += footprintMarker;

    if (!writeAtomically(fullPath, out)) {
        if (!existed && logCreation)
            qCDebug(lcFoundation).noquote() << QStringLiteral("Create file Failed!!!!-->") + fullPath;
        qCDebug(lcFoundation).noquote()
            << QStringLiteral("qERROR: ") + relativePath + QStringLiteral(" write\n");
        return false;
    }
    if (!existed && logCreation)
        qCDebug(lcFoundation).noquote() << QStringLiteral("Create file Success!-->") + fullPath;
    return true;
}

} // namespace TagText
