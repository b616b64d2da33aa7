// The one source of the current date and time, so that date-dependent rules can be tested
// on any day. Defaults to the system clock.
#pragma once

#include <QDate>
#include <QDateTime>

class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // The same moment as now(), without the cost of a local-time conversion.
    static qint64 currentMSecsSinceEpoch();

    // Tests: freeze the clock at a given moment, or let it run from there.
    static void setNow(const QDateTime &fixed);
    static void setOffsetFromSystem(qint64 msecs);
    static void reset();
};
