#include "MediaSums.h"

#include "AtomicFile.h"
#include "PathResolver.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

namespace {
const QString kFile = QStringLiteral("LUSYNC/MEDIASUMS.lupub");
}

void MediaSums::load()
{
    m_entries.clear();
    QFile file(resolvePath(kFile));
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        if (fields.size() != 4 || fields[3].size() != 32)
            continue;
        bool sizeOk = false, timeOk = false;
        Entry entry { fields[1].toLongLong(&sizeOk), fields[2].toLongLong(&timeOk), fields[3] };
        if (sizeOk && timeOk)
            m_entries.insert(fields[0], entry);
    }
}

bool MediaSums::save() const
{
    QByteArray text;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        text += it.key().toUtf8() + '\t' + QByteArray::number(it->size) + '\t'
            + QByteArray::number(it->modified) + '\t' + it->sum.toLatin1() + '\n';
    }
    return AtomicFile::write(resolvePath(kFile), text);
}

QString MediaSums::lookup(const QString &name, const QString &path) const
{
    const auto found = m_entries.constFind(name);
    if (found == m_entries.constEnd())
        return QString();
    const QFileInfo info(path);
    if (!info.exists() || info.size() != found->size
        || info.lastModified().toMSecsSinceEpoch() != found->modified)
        return QString();
    return found->sum;
}

void MediaSums::remember(const QString &name, const QString &path, const QString &sum)
{
    if (sum.size() != 32) {
        m_entries.remove(name);
        return;
    }
    const QFileInfo info(path);
    m_entries.insert(name, { info.size(), info.lastModified().toMSecsSinceEpoch(), sum });
}

void MediaSums::retain(const QStringList &names)
{
    const QSet<QString> keep(names.cbegin(), names.cend());
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (keep.contains(it.key()))
            ++it;
        else
            it = m_entries.erase(it);
    }
}
