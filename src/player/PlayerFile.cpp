#include "PlayerFile.h"

#include "PathResolver.h"
#include "PlayerLog.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

bool PlayerFile::load(const QString &relativePath)
{
    // Only a regular file is opened: a pipe or a device of that name would block the reload or
    // feed it without end.
    if (QFileInfo(resolvePath(relativePath)).isFile()
        && m_param.loadParams(relativePath, QStringList { QStringLiteral("ALL") }))
        return true;
    // The store would keep the previous file's table; a player must never inherit another's slides.
    m_param.m_table = QList<QStringList> { QStringList(), QStringList() };
    qCWarning(lcPlayer).noquote() << "Fichier player illisible, lu sans clés: " + relativePath;
    return false;
}

QStringList PlayerFile::split(const QString &key) const
{
    return value(key).split(QLatin1Char('|'));
}

namespace {
// The format's own words ("NULL" for a missing value, "ON" for a slide switched on) fill whole
// columns; as literals their copies share static text, which copying and freeing never touch.
QString newValue(QStringView text)
{
    if (text == QLatin1String("NULL"))
        return QStringLiteral("NULL");
    if (text == QLatin1String("ON"))
        return QStringLiteral("ON");
    return text.toString();
}
} // namespace

QStringList PlayerFile::slideValues(const QString &key, const std::vector<bool> &keep) const
{
    // Split and filtered in one pass, and a value equal to one of the last few kept shares
    // that one's text: a reload reads thousands of slides, most of them repeating their
    // neighbours' delays, types, dates and colours.
    const QString text = value(key);
    const bool media = isMediaKey(key);
    constexpr int recentCount = 4;
    QString recent[recentCount];
    int nextRecent = 0;
    int lastMatch = 0;

    // Filled through a pointer into a list sized for one value per mask entry (grown when the
    // key has more parts): appending value by value costs more than the values themselves.
    QStringList kept(qsizetype(keep.size()) + 1);
    QString *out = kept.data();
    qsizetype count = 0;

    const QChar *const data = text.constData();
    const QChar *const last = data + text.size();
    std::size_t slide = 0;
    for (const QChar *start = data;; ++slide) {
        // A part equal to a recent value is recognised by one comparison, without a scan for
        // its end; the value that matched last is tried first.
        const QString *shared = nullptr;
        const qsizetype left = last - start;
        for (int k = 0; k < recentCount; ++k) {
            const QString &candidate = recent[(lastMatch + k) % recentCount];
            const qsizetype length = candidate.size();
            if (candidate.isNull() || length > left || (length < left && start[length] != QLatin1Char('|')))
                continue;
            // The last character first: numbered names differ there, and most of them are unique.
            if (length > 0
                && (start[length - 1] != candidate.at(length - 1)
                    || std::memcmp(start, candidate.constData(), std::size_t(length) * sizeof(QChar)) != 0))
                continue;
            shared = &candidate;
            lastMatch = (lastMatch + k) % recentCount;
            break;
        }
        const QChar *const stop = shared ? start + shared->size() : std::find(start, last, QChar(u'|'));
        if (slide >= keep.size() || keep[slide]) {
            if (count == kept.size()) {
                kept.resize(count * 2);
                out = kept.data();
            }
            const qsizetype length = stop - start;
            if (shared) {
                out[count] = *shared;
            } else if (media && !isPlainMediaName(QStringView(start, length))) {
                out[count] = checkedMediaName(QString(start, length));
            } else {
                recent[nextRecent] = newValue(QStringView(start, length));
                out[count] = recent[nextRecent];
                lastMatch = nextRecent;
                nextRecent = (nextRecent + 1) % recentCount;
            }
            ++count;
        }
        if (stop == last)
            break;
        start = stop + 1;
    }
    kept.resize(count);
    return kept;
}

bool PlayerFile::isPlainMediaName(QStringView name)
{
    // Without a colon, a backslash, a NUL, a leading slash or "..", a name is neither an
    // address nor a path that could leave LUPLAYER/, and checkedMediaName keeps it as it is.
    if (name.isEmpty())
        return true;
    if (name.front() == QLatin1Char('/'))
        return false;
    QChar previous;
    for (const QChar c : name) {
        if (c == QLatin1Char(':') || c == QLatin1Char('\\') || c.isNull()
            || (c == QLatin1Char('.') && previous == QLatin1Char('.')))
            return false;
        previous = c;
    }
    return true;
}

bool PlayerFile::isMediaKey(const QString &key)
{
    return key == QLatin1String("SLIDENAMEIMAGE") || key == QLatin1String("SLIDENAMEVIDEO")
        || key == QLatin1String("SLIDENAMETXT");
}

QString PlayerFile::checkedMediaName(const QString &name)
{
    // An address starts with its scheme; a "://" further on does not make a path one, nor does a
    // drive letter ("C://").
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    if (name.isEmpty() || (name.contains(QLatin1String("://")) && address.match(name).hasMatch()))
        return name;
    // Checked with either separator, since the same names are used on every platform.
    const QString slashed = name.contains(QLatin1Char('\\'))
        ? QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))
        : name;
    // Kept in its cleaned form: the resolver treats any "../" as a climb above the data root,
    // even one that ends a part such as "DATA../", which cleaning leaves in place.
    QString kept = name;
    if (slashed.contains(QLatin1String(".."))) {
        const QString cleaned = QDir::cleanPath(QStringLiteral("LUPLAYER/") + slashed);
        kept = cleaned.startsWith(QLatin1String("LUPLAYER/")) ? cleaned.mid(9) : QString();
    }
    // A leading "/" is judged on the name as written; the rest by the one shared name check.
    if (!slashed.startsWith(QLatin1Char('/')) && !kept.isEmpty()
        && isSafeRelativeName(QString(kept).replace(QLatin1Char('\\'), QLatin1Char('/'))))
        return kept;
    qCWarning(lcPlayer).noquote() << "Nom de fichier hors de LUPLAYER/ ignoré: " + name;
    return QString();
}
