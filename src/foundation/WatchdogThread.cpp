#include "WatchdogThread.h"

#include "FoundationLog.h"

#include <QDebug>
#include <QMutexLocker>

#include <cstdlib>

WatchdogThread::WatchdogThread(QObject *parent, int checkIntervalMs, int timeoutMs)
    : QThread(parent)
    , m_checkIntervalMs(checkIntervalMs)
    , m_timeoutMs(timeoutMs)
    // The main thread no longer answers, so a call queued to its event loop would never run:
    // the process itself ends, and the supervisor restarts it. The log lines are already written.
    , m_exitAction([](int code) { std::_Exit(code); })
{
    m_lastHeartbeat.start();
}

WatchdogThread::~WatchdogThread()
{
    stop();
    wait();
}

void WatchdogThread::setActive(bool active)
{
    m_active.storeRelaxed(active);
}
bool WatchdogThread::isActive() const
{
    return m_active.loadRelaxed();
}

void WatchdogThread::heartbeat()
{
    QMutexLocker locker(&m_mutex);
    m_lastHeartbeat.restart();
}

void WatchdogThread::stop()
{
    m_stop.storeRelaxed(true);
}

void WatchdogThread::setExitAction(std::function<void(int)> action)
{
    m_exitAction = std::move(action);
}

qint64 WatchdogThread::msSinceHeartbeat()
{
    QMutexLocker locker(&m_mutex);
    return m_lastHeartbeat.elapsed();
}

void WatchdogThread::run()
{
    while (!m_stop.loadRelaxed()) {
        QThread::msleep(m_checkIntervalMs);
        if (m_stop.loadRelaxed() || !m_active.loadRelaxed())
            continue;
        const qint64 silent = msSinceHeartbeat();
        if (silent <= m_timeoutMs)
            continue;
        qCWarning(lcFoundation).noquote()
            << "Watchdog: TIMEOUT détecté! Le programme principal ne répond plus depuis" << silent / 1000;
        emit timeoutDetected();
        QThread::msleep(500);
        qCWarning(lcFoundation).noquote() << "Watchdog: Fermeture forcée de l'application";
        if (m_exitAction)
            m_exitAction(1);
        return;
    }
}
