// The remote-control commands' rules: which day names a log file, and which states the step
// machine may leave at once for a remote jump.
#pragma once

#include <QString>

namespace RemoteRules {

// "yy-MM-dd" exactly: two digits, "-", two, "-", two.
bool isLogDate(const QString &date);
// The idle states and the power states; every other state runs to its end first.
bool jumpsAtOnce(int step);

} // namespace RemoteRules
