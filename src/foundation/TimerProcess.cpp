#include "TimerProcess.h"

#include <QTimer>

TimerProcess::TimerProcess(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &TimerProcess::Valid);
}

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
