// The ticket-call poll of the waiting-queue web application: asks the queue-ticket service,
// once a second while it runs, whether tickets wait to be called for the box's agency; a yes
// ends the asking and asks the main screen for its touch mode, whose end resumes the asking.
#pragma once

#include "TimerProcess.h"

#include <QObject>
#include <QString>

class QTimer;

class TicketCallPoll : public QObject
{
    Q_OBJECT
public:
    explicit TicketCallPoll(QObject *parent = nullptr);

    // How long the poll waits for an answer before it asks again.
    void setWaitMs(int milliseconds) { m_waitMs = milliseconds; }
    // The waiting-queue application names its agency: the asking starts.
    void start(const QString &agencyId);
    // The touch mode has ended: a poll that had found tickets asks again.
    void resumeAfterTouchMode();

    int step() const { return m_step; }
    QString agencyId() const { return m_agencyId; }

signals:
    void ticketsAsked(const QString &agencyId);
    void touchModeRequested();

public slots:
    void checkEvents();
    void slotInfoEventsRetourPost(QString error, QString events);

private:
    QTimer *m_timerEvents = nullptr;
    int m_step = 0;
    QString m_agencyId;
    QString m_answer; // "OUI", "NON" or empty
    int m_waitMs = 20000;
    TimerProcess m_wait;
};
