// The hold of playback. Players that loop in under a second show nothing, so the loop is timed
// between two pushes of the first player and a fast one holds playback for a minute, whose end
// asks the engine to resume; the power-off and the remote selection's rebuild hold it too.
#pragma once

#include <QObject>

class QTimer;

class PlaybackHold : public QObject
{
    Q_OBJECT
public:
    explicit PlaybackHold(QObject *parent = nullptr);

    bool held() const { return m_stopToPlay; }
    void setHeld(bool held) { m_stopToPlay = held; }
    // A push of the first player starts the timing, the next one ends it: true when that loop
    // was too fast and playback is now held for a minute.
    bool measureCycle();
    // The timing starts again at the next push of the first player.
    void restartCycle() { m_cycleStarted = false; }

signals:
    void minuteOver();

private:
    QTimer *m_timerStopToPlay = nullptr;
    bool m_stopToPlay = false;
    qint64 m_cycleStart = 0; // ms since the epoch
    bool m_cycleStarted = false;
};
