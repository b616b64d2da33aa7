// A delay that the step machines poll without blocking the event loop: start it, then ask
// isFinished() at each tick until it answers 1.
#pragma once

#include <QObject>

class QTimer;

class TimerProcess : public QObject
{
    Q_OBJECT
public:
    explicit TimerProcess(QObject *parent = nullptr);
    ~TimerProcess() override;

    // Restarts the delay; the flag is cleared until it runs out.
    void start(int milliseconds);
    // 1 once the delay has run out since the last start, -1 otherwise (never 0).
    int isFinished() const;

public slots:
    void Valid();

private:
    QTimer *m_timer;
    int m_finished = 0;
};
