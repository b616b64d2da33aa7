/*
 * Combines a single shot with a 10 ms ticker over one elapsed clock. start() arms the shot and
 * restarts the clock, stop() freezes the elapsed value, and connectNotify starts the ticker for a
 * listener that connects during a run.
 */
#include "API_TIMER.h"

#include "MediaLog.h"

#include <QDebug>
#include <QMetaMethod>

API_TIMER::API_TIMER(QObject *parent)
    : QObject(parent)
{
    m_shot.setSingleShot(true);
    m_shot.setTimerType(Qt::PreciseTimer);
    m_ticker.setInterval(10);
    connect(&m_shot, &QTimer::timeout, this, &API_TIMER::finishTimer);
    connect(&m_ticker, &QTimer::timeout, this, &API_TIMER::timerFinishElapsed);
}

API_TIMER::~API_TIMER() = default;

void API_TIMER::setTimeInterval(int value)
{
    if (value <= 0)
        return;
    qCDebug(lcMedia).noquote() << QStringLiteral("settimeInterval-->") << value << QStringLiteral("ms");
    m_timeInterval = value;
    // If the shot is already running, this begins its wait again with the new length, while the
    // elapsed clock carries on.
    m_shot.setInterval(value);
    emit timeIntervalChanged();
}

void API_TIMER::start()
{
    qCDebug(lcMedia) << "StartTimer";
    m_shot.start(m_timeInterval);
    m_elapsed.restart();
    m_running = true;
    if (hasElapsedListener())
        m_ticker.start(10);
    else
        m_ticker.stop();
}

void API_TIMER::stop()
{
    qCDebug(lcMedia) << "StopTimer";
    // The m_running test keeps a second stop() from overwriting the frozen value.
    if (m_running && m_elapsed.isValid())
        m_elapsedTimeValue = int(m_elapsed.elapsed());
    m_running = false;
    m_shot.stop();
    m_ticker.stop();
}

int API_TIMER::elapsedTimeValue() const
{
    // m_running stays true after the shot fires, so the live value keeps growing until stop().
    return m_running && m_elapsed.isValid() ? int(m_elapsed.elapsed()) : m_elapsedTimeValue;
}

bool API_TIMER::hasElapsedListener() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&API_TIMER::timerFinishElapsedChanged));
}

void API_TIMER::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&API_TIMER::timerFinishElapsedChanged) && m_running
        && !m_ticker.isActive())
        m_ticker.start(10);
}

void API_TIMER::finishTimer()
{
    emit timerFinishChanged();
}

void API_TIMER::timerFinishElapsed()
{
    m_elapsedTimeValue = m_elapsed.isValid() ? int(m_elapsed.elapsed()) : 0;
    emit timerFinishElapsedChanged();
}
