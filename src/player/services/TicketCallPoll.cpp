/*
 * Runs a small step machine from a one-second timer: step 1 emits the question and starts the
 * wait, step 2 looks for the answer that the reply slot has left in m_answer. "OUI" leads to step
 * 100, which stops the timer and asks for the touch mode; resuming from there starts again at step
 * 1.
 */
#include "TicketCallPoll.h"

#include "ChildObjects.h"
#include "PlayerLog.h"

#include <QTimer>

TicketCallPoll::TicketCallPoll(QObject *parent)
    : QObject(parent)
{
    m_timerEvents = ChildObjects::makeTimer(this, 1000, ChildObjects::Shot::Repeating, "timerEvents");
    connect(m_timerEvents, &QTimer::timeout, this, &TicketCallPoll::checkEvents);
}

void TicketCallPoll::start(const QString &agencyId)
{
    m_agencyId = agencyId;
    m_timerEvents->start();
}

void TicketCallPoll::resumeAfterTouchMode()
{
    if (m_step != 100)
        return;
    m_step = 1;
    m_timerEvents->start();
}

void TicketCallPoll::checkEvents()
{
    switch (m_step) {
    case 0:
        m_answer.clear();
        m_step = 1;
        return;
    case 1:
        m_answer.clear();
        emit ticketsAsked(m_agencyId);
        m_wait.start(m_waitMs);
        m_step = 2;
        return;
    case 2:
        if (m_answer == QLatin1String("OUI"))
            m_step = 100;
        else if (m_answer == QLatin1String("NON"))
            m_step = 110;
        else if (m_wait.isFinished() == 1)
            m_step = 1;
        return;
    case 100:
        m_timerEvents->stop();
        emit touchModeRequested();
        return;
    // Step 110 ends here, so a "NON" seen at one tick is followed by a new question two ticks
    // later.
    default:
        m_step = 1;
        return;
    }
}

void TicketCallPoll::slotInfoEventsRetourPost(QString error, QString events)
{
    qCDebug(lcPlayer).noquote()
        << QStringLiteral("slotInfoEventsRetourPost: -> erreur: %1, Events: %2").arg(error, events);
    m_answer = events;
}
