#include "API_TIMER.h"

#include "MediaLog.h"

#include <QDebug>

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
    m_shot.setInterval(value);
    emit timeIntervalChanged();
}

void API_TIMER::start()
{
    qCDebug(lcMedia) << "StartTimer";
    m_shot.start(m_timeInterval);
    m_elapsed.restart();
    m_ticker.start(10);
}

void API_TIMER::stop()
{
    qCDebug(lcMedia) << "StopTimer";
    m_shot.stop();
    m_ticker.stop();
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
