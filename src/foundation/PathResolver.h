// Every file name of the program is relative to one data root, chosen per operating system,
// per edition and, on Linux, per target screen. resolvePath is the only place that knows it.
#pragma once

#include <QString>

// Full path of a name relative to the data root; never fails. A "../" anywhere in the name
// climbs exactly one folder above the root, which internal callers rely on.
QString resolvePath(QString relativeName);

// The data root itself, ending with "/".
QString dataRoot();

// True when a name that came from a server, a file or a peer can be resolved without leaving
// the data root: no "..", no absolute path, no backslash, no drive letter, no NUL.
bool isSafeRelativeName(const QString &name);
