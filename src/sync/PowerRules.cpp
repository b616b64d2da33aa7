#include "PowerRules.h"

namespace PowerRules {

namespace {

const QString kNoTime = QStringLiteral("--:--");

// A time of day in milliseconds; a field that is no "hh:mm" time comes before every real one.
int msecs(const QTime &time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() : -1;
}

QTime fieldTime(const QStringList &row, int field)
{
    return QTime::fromString(row.value(field), QStringLiteral("hh:mm"));
}

bool isValidRow(const Schedule &schedule, int index)
{
    if (index >= schedule.rows.size())
        return false;
    const QStringList &row = schedule.rows.at(index);
    return row.size() >= 2 && !row.at(0).contains(kNoTime) && !row.at(1).contains(kNoTime);
}

// Both ends included; a start not before the stop spans midnight, so equal ends span the day.
bool inWindow(const QTime &start, const QTime &stop, const QTime &time)
{
    const int s = msecs(start);
    const int e = msecs(stop);
    const int t = msecs(time);
    return s < e ? (s <= t && t <= e) : (t >= s || t <= e);
}

bool dayValid(const QString &days, int weekday)
{
    return days == QLatin1String("0") || days.contains(QString::number(weekday));
}

QString hhmm(const QTime &time)
{
    return time.toString(QStringLiteral("hhmm"));
}

struct Row
{
    QTime start, stop;
    bool in = false, day = false;
};

Row rowAt(const Schedule &schedule, int index, const Situation &situation)
{
    Row row;
    row.start = fieldTime(schedule.rows.at(index), 0);
    row.stop = fieldTime(schedule.rows.at(index), 1);
    row.in = inWindow(row.start, row.stop, situation.time);
    row.day = dayValid(schedule.days.value(index), situation.weekday);
    return row;
}

// A box that never reached the clock server reboots once its deadline has passed.
bool noConnectionRebootDue(const Situation &situation, Decision &decision)
{
    if (situation.clockState == 2 || situation.account == kNoRestartAccount
        || !situation.rebootDeadline.isValid() || situation.now <= situation.rebootDeadline)
        return false;
    decision.move = Decision::Wake;
    decision.reason = Decision::NoConnection;
    return true;
}

Decision withoutSchedule(const Situation &situation)
{
    Decision decision;
    const int t = msecs(situation.time);
    const bool nightMinute = t > msecs(QTime(3, 0)) && t < msecs(QTime(3, 1));
    if (nightMinute && situation.account != kNoRestartAccount && !situation.nightlyRestartDone) {
        decision.move = Decision::Wake;
        decision.reason = Decision::NightlyRestart;
        decision.logLines << QStringLiteral("REDEMARRAGE NOCTURNE!!!");
        return decision;
    }
    if (situation.power == 1) {
        decision.move = Decision::Wake;
        decision.reason = Decision::WakeWithoutSchedule;
        return decision;
    }
    noConnectionRebootDue(situation, decision);
    return decision;
}

} // namespace

QStringList normaliseRow(const QString &value)
{
    static const QStringList padding { QString(), kNoTime, QStringLiteral("0") };
    QStringList fields = value.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    while (fields.size() < 3)
        fields.append(padding.at(fields.size()));
    if (fields.at(0).isEmpty()) {
        fields[0] = kNoTime;
        fields[1] = kNoTime;
    }
    if (fields.at(2).isEmpty())
        fields[2] = QStringLiteral("0");
    return fields;
}

Schedule scheduleOf(const QStringList &values)
{
    Schedule schedule;
    for (const QString &value : values) {
        schedule.rows.append(normaliseRow(value));
        schedule.days.append(schedule.rows.last().at(2));
    }
    if (schedule.rows.isEmpty()) {
        schedule.rows.append(QStringList());
        schedule.days = QStringList { QStringLiteral("0"), QStringLiteral("0") };
    }
    return schedule;
}

Decision decide(const Schedule &schedule, const Situation &situation)
{
    if (!isValidRow(schedule, 0))
        return withoutSchedule(situation);

    Decision decision;
    const int t = msecs(situation.time);
    const Row row0 = rowAt(schedule, 0, situation);
    const bool hasRow1 = isValidRow(schedule, 1);
    const Row row1 = hasRow1 ? rowAt(schedule, 1, situation) : Row();
    QString message;
    bool pendingStop = false;

    if (situation.power == 0 && (!row0.in || !row0.day)) {
        message = QStringLiteral("ARRET HDMI POWERTIME!!!");
        pendingStop = true;
    } else if (row0.in && row0.day && situation.power == 1) {
        decision.move = Decision::Wake;
        decision.reason = Decision::ScheduleWake;
        decision.logLines << QStringLiteral("REDEMARRAGE BOX!!!");
        return decision;
    } else if (row0.in && row0.day && situation.power == 0) {
        return decision;
    }

    if (hasRow1) {
        const bool inRow0Span = msecs(row0.start) <= t && t < msecs(row0.stop);
        if (situation.power == 0 && (!row1.in || (!row1.day && (!row0.day || !inRow0Span)))) {
            message = QStringLiteral("ARRET HDMI POWERTIME1!!!");
            decision.quitPicture = true;
            decision.move = Decision::Standby;
            decision.reason = Decision::ScheduleStop;
        } else if (row1.in && row1.day && situation.power == 1) {
            decision.move = Decision::Wake;
            decision.reason = Decision::ScheduleWake;
            decision.logLines << QStringLiteral("REDEMARRAGE2 BOX!!! now: %1 PowerStart: %2")
                                     .arg(hhmm(situation.time), hhmm(row1.start));
            return decision;
        } else if (row1.in && situation.power == 0) {
            // Either window open keeps the display on.
            return Decision();
        }
    }

    if (noConnectionRebootDue(situation, decision))
        return decision;
    if (pendingStop) {
        decision.quitPicture = true;
        decision.move = Decision::Standby;
        decision.reason = Decision::ScheduleStop;
    }
    if (decision.leavesIdle()) {
        decision.logLines << message
                          << QStringLiteral("now: %1 PowerStart: %2 PowerStop: %3 m_DayWeek.at(0): %4")
                                 .arg(hhmm(situation.time), hhmm(row0.start), hhmm(row0.stop),
                                     schedule.days.value(0))
                          << QStringLiteral("now: %1 PowerStart1: %2 PowerStop1: %3")
                                 .arg(hhmm(situation.time), hhmm(row1.start), hhmm(row1.stop));
    }
    return decision;
}

} // namespace PowerRules
