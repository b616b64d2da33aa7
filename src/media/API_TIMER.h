// The slide-duration timer of a zone screen: one shot after timeInterval milliseconds, and the
// time elapsed since it was started. Its timing arrives with the widgets issue; until then it
// holds its properties only.
#pragma once

#include <QObject>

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
    bool timerFinish() const { return true; }
    int elapsedTimeValue() const { return m_elapsedTimeValue; }
    void setTimeInterval(int value);

signals:
    void readyChanged();
    void timeIntervalChanged();
    void timerFinishChanged();
    void timerFinishElapsedChanged();

public slots:
    void start();
    void stop();
    void GuideStart();
    void finishTimer();
    void timerFinishElapsed();

private:
    int m_timeInterval = 1;
    int m_elapsedTimeValue = 0;
};
