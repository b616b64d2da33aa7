/*
 * Answers the pattern, network and calendar questions of a PAC script. The invokable methods only
 * supply the name lists and today's date, then leave the decision to the static rules, which keep
 * no state between calls. A name's position in its list serves as its number, so the order of the
 * lists and the date arithmetic must stay in step.
 */
#include "PacHelpers.h"

#include "Clock.h"

bool PacHelpers::wildcardMatch(const QString &text, const QString &pattern)
{
    // Greedy scan that backtracks only to the last "*": linear in practice, never exponential,
    // whatever pattern a script hands us.
    qsizetype t = 0;
    qsizetype p = 0;
    // Stays -1 until a "*" has been met; up to then the first mismatch ends the scan.
    qsizetype starPattern = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            starPattern = p++;
            starText = t;
        } else if (p < pattern.size() && (pattern.at(p) == QLatin1Char('?') || pattern.at(p) == text.at(t))) {
            ++p;
            ++t;
        } else if (starPattern >= 0) {
            // The last "*" takes one more character and the pattern after it is tried again. For
            // "a.b.com" against "*.com" the star grows from nothing to "a", "a." and "a.b" before
            // ".com" fits.
            p = starPattern + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Stars left at the end may match nothing, so "ab*" accepts "ab"; any other leftover is a
    // mismatch.
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

bool PacHelpers::emptyAddressInNet(const QString &pattern)
{
    bool ok = false;
    // Without ok, a first part that is no number would pass as 0, since toInt returns 0 on
    // failure.
    const int first = pattern.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&ok);
    return ok && first == 0;
}

bool PacHelpers::nameRangeContains(
    const QStringList &names, const QString &start, const QString &end, int current)
{
    const int startIndex = names.indexOf(start);
    if (startIndex < 0)
        return false;
    // FRI to MON fails here, because MON sits at 1 and the search starts at 5. Equal names give a
    // range of one.
    const int endIndex = names.indexOf(end, startIndex);
    return endIndex >= 0 && current >= startIndex && current <= endIndex;
}

const QStringList &PacHelpers::dayNames()
{
    static const QStringList names { QStringLiteral("SUN"), QStringLiteral("MON"), QStringLiteral("TUE"),
        QStringLiteral("WED"), QStringLiteral("THU"), QStringLiteral("FRI"), QStringLiteral("SAT") };
    return names;
}

const QStringList &PacHelpers::monthNames()
{
    static const QStringList names { QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"),
        QStringLiteral("APR"), QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"),
        QStringLiteral("AUG"), QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"),
        QStringLiteral("DEC") };
    return names;
}

bool PacHelpers::shExpMatch(const QString &text, const QString &pattern) const
{
    return wildcardMatch(text, pattern);
}

bool PacHelpers::isInNet(const QString &pattern) const
{
    return emptyAddressInNet(pattern);
}

bool PacHelpers::weekdayRange(const QString &startDay, const QString &endDay) const
{
    // QDate counts Monday 1 to Sunday 7; the day names start on Sunday.
    return nameRangeContains(dayNames(), startDay, endDay, Clock::today().dayOfWeek() % 7);
}

bool PacHelpers::dateRange(const QString &startMonth, const QString &endMonth) const
{
    return nameRangeContains(monthNames(), startMonth, endMonth, Clock::today().month() - 1);
}
