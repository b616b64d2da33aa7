/*
 * Times the loop between two measureCycle calls and holds playback after a fast one; the timer's
 * end just emits minuteOver, and the hold lasts until setHeld(false).
 */
#include "PlaybackHold.h"

#include "ChildObjects.h"
#include "Clock.h"
#include "PlayerLog.h"

#include <QTimer>

PlaybackHold::PlaybackHold(QObject *parent)
    : QObject(parent)
{
    m_timerStopToPlay = ChildObjects::makeTimer(this, 60000, ChildObjects::Shot::Single, "timerStopToPlay");
    connect(m_timerStopToPlay, &QTimer::timeout, this, &PlaybackHold::minuteOver);
}

bool PlaybackHold::measureCycle()
{
    if (!m_cycleStarted) {
        m_cycleStarted = true;
        m_cycleStart = Clock::currentMSecsSinceEpoch();
        return false;
    }
    const qint64 elapsed = Clock::currentMSecsSinceEpoch() - m_cycleStart;
    qCDebug(lcPlayer) << "Temps du tour (en ms):" << elapsed;
    // Calls work in pairs, so the third one starts a new timing. A loop of 400 ms holds playback,
    // one of 1000 ms does not.
    m_cycleStarted = false;
    // A negative time is the box's clock set back, not a fast cycle.
    if (elapsed < 0 || elapsed >= 1000)
        return false;
    qCDebug(lcPlayer) << "Relance le playeur dans 60 secondes!!!! ";
    m_stopToPlay = true;
    m_timerStopToPlay->start(60000);
    return true;
}
