// The sums of the local media remembered from one check cycle to the next in
// LUSYNC/MEDIASUMS.lupub (name, size, modification time, sum), so a medium that has not
// changed is not hashed again. Written whole and atomically.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class MediaSums
{
public:
    void load();
    bool save() const;
    // The remembered sum of a file (path resolved) when its size and time still match; empty
    // otherwise.
    QString lookup(const QString &name, const QString &path) const;
    void remember(const QString &name, const QString &path, const QString &sum);
    void clear() { m_entries.clear(); }
    // Forgets every name but these.
    void retain(const QStringList &names);

private:
    struct Entry
    {
        qint64 size = -1;
        qint64 modified = 0;
        QString sum;
    };
    QHash<QString, Entry> m_entries;
};
