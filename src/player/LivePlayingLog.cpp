#include "LivePlayingLog.h"

#include "TagFileStore.h"

LivePlayingLog::LivePlayingLog(int maxEntries)
    : m_maxEntries(qMax(1, maxEntries))
{ }

void LivePlayingLog::setMaxEntries(int maxEntries)
{
    m_maxEntries = qMax(1, maxEntries);
    trim();
}

QString LivePlayingLog::cleanName(QString name, const QString &luplayerPath)
{
    if (!luplayerPath.isEmpty())
        name.remove(luplayerPath);
    name.remove(QStringLiteral("file://"));
    // A quote or a line break would end the tag-file line early.
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    name.remove(QLatin1Char('"'));
    return name;
}

bool LivePlayingLog::add(
    const QString &screen, const QString &name, const QTime &time, const QString &luplayerPath)
{
    if (name.contains(resetMarker())) {
        if (++m_resets > 6) {
            m_names.clear();
            m_times.clear();
            m_screens.clear();
            m_resets = 0;
        }
        return false;
    }
    m_names.append(cleanName(name, luplayerPath));
    m_times.append(time.toString(QStringLiteral("hh:mm:ss")));
    QString cleanScreen = screen;
    m_screens.append(cleanName(cleanScreen, QString()));
    trim();
    return true;
}

void LivePlayingLog::trim()
{
    while (m_names.size() > m_maxEntries) {
        m_names.removeFirst();
        m_times.removeFirst();
        m_screens.removeFirst();
    }
}

QString LivePlayingLog::joined(const QStringList &entries)
{
    QString text;
    for (const QString &entry : entries)
        text += entry + QLatin1Char('|');
    return text;
}

bool LivePlayingLog::write(const QString &relativePath) const
{
    bool ok = setParam(QStringLiteral("PlayLive:"), names(), relativePath);
    ok = setParam(QStringLiteral("PlayLiveTime:"), times(), relativePath) && ok;
    ok = setParam(QStringLiteral("PlayLiveScreen:"), screens(), relativePath) && ok;
    return ok;
}
