// Text rules that every piece of the engine shares: when a player-file value counts as unset
// (empty, or the "NULL" that a missing key reads as) and how a bool reads in the log lines.
#pragma once

#include <QString>
#include <QStringView>

namespace PlayerText {

inline bool isUnset(QStringView value)
{
    return value.isEmpty() || value == QLatin1String("NULL");
}
inline QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace PlayerText
