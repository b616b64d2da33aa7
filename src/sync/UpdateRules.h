// The system update's decisions that need no engine: which entry of the update descriptor
// applies to this box (serial lists, then version, brand and sum), whether a package's sum
// is the one the descriptor gives, and where the descriptor lies. Kept apart so tests can feed
// them tables.
#pragma once

#include <QString>

#include <functional>

namespace UpdateRules {

// The descriptor's value of a key, "NULL" when it has none (as the tag-file reader answers).
using Descriptor = std::function<QString(const QString &key)>;

// The entries examined: MINDEX above this names none.
constexpr int kMaxEntries = 10;

// The entry that applies to the serial: the last entry whose MSERIAL list names it, or the
// first "ALL" while no entry before it named the box or failed to; 0 when no entry was
// examined, -1 when a list left the box out.
int selectEntry(const Descriptor &descriptor, const QString &serial);

// Whether one MSERIAL list ("100-200;350") names the serial; items and serial compare as
// integers, and an item or serial that is no number names nothing.
bool serialListed(const QString &list, const QString &serial);

enum class Verdict {
    Install, // a newer version for this brand, with a sum to check it by
    AlreadyInstalled, // the box's version is as new or newer (three decimals)
    OtherBrand, // the box's brand does not contain the entry's
    BadChecksum, // newer, but the entry gives no usable sum: nothing may be installed
};
Verdict checkEntry(const QString &boxVersion, const QString &packageVersion, const QString &brand,
    const QString &entryBrand, const QString &sum);

// A sum the descriptor may give: hexadecimal digits, not empty and not "NULL".
bool isUsableSum(const QString &sum);
// An installer passes when its sum contains the descriptor's, an archive only when the two are
// the same; neither without a usable sum.
bool installerSumMatches(const QString &computed, const QString &expected);
bool archiveSumMatches(const QString &computed, const QString &expected);

// base + folder + "update.lu"; empty without a folder (a platform without updates).
QString descriptorUrl(const QString &base, const char *folder);

} // namespace UpdateRules
