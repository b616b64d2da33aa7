// Plans the morning reload of the players (a random time between 04:00:00 and 04:29:59, so
// that boxes do not all ask at once) and decides at each tick whether it is due, skipped
// because the screen is off, or deferred because a priority display is on screen.
//
// The engine holds one planner: at construction planAtStart(now, drawSeconds()); every 30 s
// tick() with the clock's time and its state. Reload: append "[RECHARGE QUOTIDIEN]
// updateLuPlayer() a hh:mm:ss" to the dated event log, updateLuPlayer(), then
// plan(drawSeconds()). The other answers need nothing more (the planner logs them).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

class DailyReloadPlanner
{
public:
    struct Situation
    {
        QDateTime now;
        bool started = false; // updateLuPlayer has run
        int powerState = 0; // 1: screen off
        // On screen now: an interruption saved, a ticket shown, a mandatory web application.
        bool interruptionSaved = false;
        bool ticketShown = false;
        bool webAppActive = false;
    };

    enum class Action { None, SkippedPowerOff, Deferred, Reload };

    // A whole number of seconds from 0 to 1799, from the system-wide generator.
    static int drawSeconds();

    // Today's reload at 04:00:00 plus seconds.
    void plan(int seconds);
    // The plan at program start; a start between 04:00 and 05:00 counts as today's reload.
    void planAtStart(const QDateTime &now, int seconds);

    // Marks the day done on a reload or a power-off skip; a deferral retries at the next tick.
    Action tick(const Situation &situation);

    QTime heureRechargeQuotidien() const { return m_heureRechargeQuotidien; }
    QDate dateRechargeQuotidien() const { return m_dateRechargeQuotidien; }

private:
    QTime m_heureRechargeQuotidien;
    QDate m_dateRechargeQuotidien;
};
