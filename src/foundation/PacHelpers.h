// The native side of the helper functions that a proxy auto-configuration script may call:
// the wildcard match, the network test and the day and month ranges. The script engine
// wraps these methods; the static rules are plain functions so they can be tested alone.
#pragma once

#include <QObject>
#include <QStringList>

class PacHelpers : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whole-text, case-sensitive: "*" any run (empty included), "?" one character.
    static bool wildcardMatch(const QString &text, const QString &pattern);
    // No name is resolved, so the host always stands for an empty address: only a pattern
    // whose first dotted number is 0 contains it.
    static bool emptyAddressInNet(const QString &pattern);
    // True when current lies between start's index and end's index searched from start
    // onward; an unknown start, a missing end or a range wrapping past the last name is false.
    static bool nameRangeContains(
        const QStringList &names, const QString &start, const QString &end, int current);

    static const QStringList &dayNames();
    static const QStringList &monthNames();

    Q_INVOKABLE bool shExpMatch(const QString &text, const QString &pattern) const;
    Q_INVOKABLE bool isInNet(const QString &pattern) const;
    Q_INVOKABLE bool weekdayRange(const QString &startDay, const QString &endDay) const;
    Q_INVOKABLE bool dateRange(const QString &startMonth, const QString &endMonth) const;
};
