#include "RemoteRules.h"

#include "SyncStep.h"

namespace RemoteRules {

bool isLogDate(const QString &date)
{
    if (date.size() != 8)
        return false;
    for (int i = 0; i < date.size(); ++i) {
        const QChar c = date.at(i);
        const bool ok
            = (i == 2 || i == 5) ? c == QLatin1Char('-') : (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!ok)
            return false;
    }
    return true;
}

bool jumpsAtOnce(int step)
{
    return step == SyncStep::EnterIdle || step == SyncStep::Idle
        || (step >= SyncStep::StandbyDecided && step <= SyncStep::RebootNow);
}

} // namespace RemoteRules
