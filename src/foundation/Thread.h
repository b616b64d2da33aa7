// A worker thread that can be waited on until it has started: start() wakes its ready
// condition through setReadyStatus, and stopExecutor ends its event loop. Kept for workers
// that need a started thread before they are handed work; nothing creates one yet.
#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <climits>

class Thread : public QThread
{
    Q_OBJECT
public:
    explicit Thread(QObject *parent = nullptr);

    // Blocks until the thread has started or the timeout has run out; true when started.
    bool waitUntilReady(unsigned long timeoutMs = ULONG_MAX);

signals:
    void aboutToStop();

public slots:
    void setReadyStatus();
    void stopExecutor();

private:
    QMutex m_mutex;
    QWaitCondition m_ready;
    bool m_isReady = false;
};
