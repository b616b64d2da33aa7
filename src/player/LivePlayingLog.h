// The live playing log: one entry per media start (name, time, screen), accumulated in memory
// and written whole to a tag file that the synchronisation engine uploads on request. Each
// accumulation keeps its newest entries only, so memory and the rewrite stay bounded.
#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

class LivePlayingLog
{
public:
    static constexpr int defaultMaxEntries = 1000;
    static QString resetMarker() { return QStringLiteral("RESETLUPUB12345"); }

    explicit LivePlayingLog(int maxEntries = defaultMaxEntries);
    void setMaxEntries(int maxEntries);
    int maxEntries() const { return m_maxEntries; }

    // Adds one report; false for the reset marker, which is counted and never written (the
    // seventh one empties the accumulations).
    bool add(const QString &screen, const QString &name, const QTime &time, const QString &luplayerPath);
    // The name as the log keeps it: without the player folder, "file://", CR, LF and '"'.
    static QString cleanName(QString name, const QString &luplayerPath);

    QString names() const { return joined(m_names); }
    QString times() const { return joined(m_times); }
    QString screens() const { return joined(m_screens); }
    int resetCount() const { return m_resets; }
    // The three keys, in order, through the tag-file writer.
    bool write(const QString &relativePath) const;

private:
    static QString joined(const QStringList &entries);
    void trim();

    QStringList m_names, m_times, m_screens;
    int m_resets = 0;
    int m_maxEntries;
};
