#include "TimerProcess.h"

#include "ChildObjects.h"

#include <QTimer>

TimerProcess::TimerProcess(QObject *parent)
    : QObject(parent)
    , m_timer(ChildObjects::makeTimer(this, 0, ChildObjects::Shot::Repeating, &TimerProcess::Valid))
{ }

TimerProcess::~TimerProcess() = default;

void TimerProcess::start(int milliseconds)
{
    m_timer->stop();
    m_timer->setInterval(milliseconds);
    m_timer->start();
    m_finished = 0;
}

int TimerProcess::isFinished() const
{
    return m_finished == 1 ? 1 : -1;
}

void TimerProcess::Valid()
{
    m_timer->stop();
    m_finished = 1;
}
