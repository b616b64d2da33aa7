#include "API_TIMER.h"

API_TIMER::API_TIMER(QObject *parent)
    : QObject(parent)
{ }

API_TIMER::~API_TIMER() = default;

void API_TIMER::setTimeInterval(int value)
{
    if (value <= 0)
        return;
    m_timeInterval = value;
    emit timeIntervalChanged();
}

void API_TIMER::start() { }
void API_TIMER::stop() { }
void API_TIMER::GuideStart() { }

void API_TIMER::finishTimer()
{
    emit timerFinishChanged();
}

void API_TIMER::timerFinishElapsed()
{
    emit timerFinishElapsedChanged();
}
