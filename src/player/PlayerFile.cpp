#include "PlayerFile.h"

#include "PlayerLog.h"

#include <QDebug>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>

bool PlayerFile::load(const QString &relativePath)
{
    if (m_param.loadParams(relativePath, QStringList { QStringLiteral("ALL") }))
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

QStringList PlayerFile::slideValues(const QString &key, const std::vector<bool> &keep) const
{
    // Split and filtered in one pass, and a value equal to one of the last few kept shares
    // that one's text: a reload reads thousands of slides, most of them repeating their
    // neighbours' delays, types, dates and colours.
    const QString text = value(key);
    const bool media = isMediaKey(key);
    QStringList kept;
    kept.reserve(qsizetype(keep.size()));
    constexpr int recentCount = 4;
    QString recent[recentCount];
    int nextRecent = 0;

    const QChar *data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    std::size_t slide = 0;
    for (qsizetype pos = 0; pos <= size; ++pos) {
        if (pos < size && data[pos] != QLatin1Char('|'))
            continue;
        if (slide >= keep.size() || keep[slide]) {
            const qsizetype length = pos - start;
            const QString *shared = nullptr;
            for (const QString &candidate : recent) {
                if (candidate.size() == length && !candidate.isNull()
                    && std::equal(data + start, data + pos, candidate.constData())) {
                    shared = &candidate;
                    break;
                }
            }
            if (shared) {
                kept.append(*shared);
            } else if (media) {
                kept.append(checkedMediaName(QString(data + start, length)));
            } else {
                recent[nextRecent] = QString(data + start, length);
                kept.append(recent[nextRecent]);
                nextRecent = (nextRecent + 1) % recentCount;
            }
        }
        start = pos + 1;
        ++slide;
    }
    return kept;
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
    const bool absolute = slashed.startsWith(QLatin1Char('/'))
        || (slashed.size() >= 2 && slashed.at(1) == QLatin1Char(':') && slashed.at(0).isLetter());
    if (!absolute && !slashed.contains(QChar(0))) {
        if (!slashed.contains(QLatin1String("..")))
            return name;
        // Kept in its cleaned form: the resolver treats any "../" as a climb above the data root,
        // even one that ends a part such as "DATA../", which cleaning leaves in place.
        const QString cleaned = QDir::cleanPath(QStringLiteral("LUPLAYER/") + slashed);
        if (cleaned.startsWith(QLatin1String("LUPLAYER/")) && !cleaned.contains(QLatin1String("../")))
            return cleaned.mid(9);
    }
    qCWarning(lcPlayer).noquote() << "Nom de fichier hors de LUPLAYER/ ignoré: " + name;
    return QString();
}
