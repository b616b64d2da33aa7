#include "Thread.h"

#include <QMutexLocker>

Thread::Thread(QObject *parent)
    : QThread(parent)
{
    // started() is emitted from the new thread; a direct call wakes the waiters from there.
    connect(this, &QThread::started, this, &Thread::setReadyStatus, Qt::DirectConnection);
}

bool Thread::waitUntilReady(unsigned long timeoutMs)
{
    QMutexLocker locker(&m_mutex);
    if (!m_isReady)
        m_ready.wait(&m_mutex, timeoutMs);
    return m_isReady;
}

void Thread::setReadyStatus()
{
    QMutexLocker locker(&m_mutex);
    m_isReady = true;
    m_ready.wakeAll();
}

void Thread::stopExecutor()
{
    emit aboutToStop();
    exit(0);
}
