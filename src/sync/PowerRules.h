// The power schedule's rules, free of timers and files: how the schedule rows of the main player
// file are normalised, and the decision that the idle state asks for at each tick (stay, switch
// the display off, or wake and reboot).
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace PowerRules {

// The account whose boxes are never restarted by the schedule's night or clock rules.
inline const QString kNoRestartAccount = QStringLiteral("13385_QUIVA");

// One schedule value ("start|stop|days") as its three fields or more: a short value is padded by
// position (stop "--:--", days "0"), an empty start stands for no window at all, empty days for
// every day.
QStringList normaliseRow(const QString &value);

struct Schedule
{
    QList<QStringList> rows;
    QStringList days; // field 2 of each row
};
// The rows of the values read in order; no value gives one empty row and the days "0", "0".
Schedule scheduleOf(const QStringList &values);

struct Situation
{
    QTime time; // the tick's time, to the millisecond
    int weekday = 1; // 1 Monday to 7 Sunday
    QDateTime now; // the tick's date and time
    int power = 0; // the screen power state: 0 on, 1 standby, 3 small screen
    int clockState = 0; // 2 once the clock server answered
    QDateTime rebootDeadline;
    QString account;
    bool nightlyRestartDone = false; // the nightly restart already fired this night
};

struct Decision
{
    enum Move { Stay, Standby, Wake };
    enum Reason { None, ScheduleStop, ScheduleWake, NightlyRestart, WakeWithoutSchedule, NoConnection };

    Move move = Stay;
    Reason reason = None;
    bool quitPicture = false; // the standby shows the quit picture
    QStringList logLines;

    // What PowerOnOffManagement returns: the step machine leaves the idle state.
    bool leavesIdle() const { return move != Stay; }
};

Decision decide(const Schedule &schedule, const Situation &situation);

} // namespace PowerRules
