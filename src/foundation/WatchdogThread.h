// A thread that ends the program when the main thread stops sending heartbeats: while it is
// active it checks every few seconds whether the last heartbeat is older than the limit, and
// then logs, signals, and ends the application with code 1 so that the supervisor restarts
// it. Nothing creates one yet; the intervals are arguments so the rule can be tested.
#pragma once

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>

#include <functional>

class WatchdogThread : public QThread
{
    Q_OBJECT
public:
    explicit WatchdogThread(QObject *parent = nullptr, int checkIntervalMs = 5000, int timeoutMs = 180000);
    ~WatchdogThread() override;

    void setActive(bool active);
    bool isActive() const;
    // Called from the main thread to say it is still alive.
    void heartbeat();
    // Ends the run loop at its next check.
    void stop();
    // How the application is ended; by default the process exits at once with the code.
    void setExitAction(std::function<void(int)> action);

signals:
    void timeoutDetected();

protected:
    void run() override;

private:
    qint64 msSinceHeartbeat();

    const int m_checkIntervalMs;
    const int m_timeoutMs;
    QAtomicInteger<bool> m_active = false;
    QAtomicInteger<bool> m_stop = false;
    QMutex m_mutex;
    QElapsedTimer m_lastHeartbeat;
    std::function<void(int)> m_exitAction;
};
