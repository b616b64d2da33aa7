// A data root copied for a fresh start: every file of the source (hidden ones too) but what a
// run of the program leaves behind, its dated logs (Qdebug-*.txt, QEvents-*.txt), its event and
// status logs (DATA/LOG/), its temporary and transfer state (TEMP/, LUSYNC/) and the files it
// writes at each start. A root a run has used thus starts like the one it was copied from;
// DebugActif.txt in particular would switch the dated log off after five days.
#pragma once

#include <QString>

namespace DataRootCopy {

// Whether a file, named relative to the root, is one a run leaves behind.
bool isRunLeftover(const QString &relativePath);

// Copies source into target (created; files already there are replaced). False, with the
// file that failed in *error, when one cannot be copied.
bool copy(const QString &source, const QString &target, QString *error = nullptr);

} // namespace DataRootCopy
