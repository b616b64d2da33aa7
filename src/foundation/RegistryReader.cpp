#include "RegistryReader.h"

namespace {
std::optional<QList<RegistryReader::Entry>> &fake()
{
    static std::optional<QList<RegistryReader::Entry>> entries;
    return entries;
}

QString withoutTrailingSeparator(QString key)
{
    while (key.endsWith(QLatin1Char('\\')) || key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key.replace(QLatin1Char('/'), QLatin1Char('\\'));
}
} // namespace

QString RegistryReader::value(const QString &key, const QString &name)
{
    if (!fake())
        return systemValue(key, name);
    const QString wanted = withoutTrailingSeparator(key);
    for (const Entry &entry : std::as_const(*fake())) {
        if (withoutTrailingSeparator(entry.key).compare(wanted, Qt::CaseInsensitive) == 0
            && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return QString();
}

QStringList RegistryReader::valuePaths(const QString &key)
{
    if (!fake())
        return systemValuePaths(key);
    const QString wanted = withoutTrailingSeparator(key);
    QStringList paths;
    for (const Entry &entry : std::as_const(*fake())) {
        const QString entryKey = withoutTrailingSeparator(entry.key);
        if (entryKey.compare(wanted, Qt::CaseInsensitive) == 0) {
            paths << entry.name;
        } else if (entryKey.startsWith(wanted + QLatin1Char('\\'), Qt::CaseInsensitive)) {
            const QString below
                = entryKey.mid(wanted.size() + 1).replace(QLatin1Char('\\'), QLatin1Char('/'));
            paths << below + QLatin1Char('/') + entry.name;
        }
    }
    return paths;
}

void RegistryReader::setFake(std::optional<QList<Entry>> entries)
{
    fake() = std::move(entries);
}
