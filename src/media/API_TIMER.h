// The slide-duration timer of a zone screen: one shot after timeInterval milliseconds, and the
// time elapsed since the last start, refreshed every 10 ms until stop(), also after the shot.
// The 10 ms ticker runs only while something listens to its notifier: a slide timer nobody
// reads wakes the program once, not a hundred times a second.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class API_TIMER : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(int timeInterval READ timeInterval WRITE setTimeInterval NOTIFY timeIntervalChanged)
    Q_PROPERTY(bool timerFinish READ timerFinish NOTIFY timerFinishChanged)
    Q_PROPERTY(int elapsedTimeValue READ elapsedTimeValue NOTIFY timerFinishElapsedChanged)

public:
    explicit API_TIMER(QObject *parent = nullptr);
    ~API_TIMER() override;

    bool ready() const { return true; }
    int timeInterval() const { return m_timeInterval; }
    // Its notifier is the event that the shot has fired.
    bool timerFinish() const { return true; }
    int elapsedTimeValue() const;
    // 0 or less is ignored.
    void setTimeInterval(int value);

signals:
    void readyChanged();
    void timeIntervalChanged();
    void timerFinishChanged();
    void timerFinishElapsedChanged();
    void startChanged();
    void stopChanged();

public slots:
    void start();
    void stop();
    void finishTimer();
    void timerFinishElapsed();

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    bool hasElapsedListener() const;

    bool m_running = false;
    int m_timeInterval = 0;
    int m_elapsedTimeValue = 0;
    QTimer m_shot;
    QTimer m_ticker;
    QElapsedTimer m_elapsed;
};
