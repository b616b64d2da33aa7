/*
 * Compares the clock's minute with the period once a second and emits the signal when it is a
 * multiple; nothing runs until start has found the group's file.
 */
#include "VisualSynchronisation.h"

#include "ChildObjects.h"
#include "Clock.h"
#include "PathResolver.h"
#include "PlayerLog.h"
#include "TagFileStore.h"

#include <QFile>
#include <QTimer>

VisualSynchronisation::VisualSynchronisation(QObject *parent)
    : QObject(parent)
{
    m_timerSynchro = ChildObjects::makeTimer(this, 1000, ChildObjects::Shot::Repeating, "timerSynchro");
    connect(m_timerSynchro, &QTimer::timeout, this, &VisualSynchronisation::check);
}

void VisualSynchronisation::start()
{
    if (!QFile::exists(resolvePath(QStringLiteral("DATA/KOSYNCH.txt"))))
        return;
    m_timerSynchro->start();
    m_frequence = getParamCrypt(QStringLiteral("SynchFrequence"), QStringLiteral("DATA/KOSYNCH.txt")).toInt();
}

void VisualSynchronisation::check()
{
    const int period = m_frequence;
    if (period < 1 || period > 59)
        return;
    const QDateTime now = Clock::now();
    const int minute = now.time().minute();
    // The remembered minute silences the other ticks of the same minute: with a period of 15,
    // minutes 0, 15, 30 and 45 ask once each, and minute 16 does not.
    if (minute % period != 0 || minute == m_lastMinute)
        return;
    m_lastMinute = minute;
    qCDebug(lcPlayer).noquote() << "Synchro. des visuels à " + now.toString(QStringLiteral("hh:mm:ss.zzz"));
    emit due();
}
