// The plan of a content swap, kept in LUSYNC/SWAP.lupub: the media to delete from LUPLAYER/,
// the player folders to purge, then the move of the download tree into LUPLAYER/. It is stored
// in one atomic write before LUPLAYER/ is touched and each phase's end is marked in it, so a
// start after a power cut carries a plan to its end and never loads a mix of old and new.
#pragma once

#include <QString>
#include <QStringList>

namespace SwapPlan {

enum Phase { None = 0, Deleted = 1, Purged = 2, Moved = 3 };

// True when a plan is stored.
bool exists();
// Stores a new plan tied to the download tree by the sum of its main player file; done is the
// last phase already over (Deleted when there is nothing to delete). False, and nothing is
// stored, when the download holds no main player file or the write failed.
bool write(const QStringList &deletes, const QStringList &purges, Phase done = None);
bool markDone(Phase phase);
Phase done();
QStringList deletes();
QStringList purges();
void remove();

// Carries a stored plan to its end (every step can be redone) and removes it. Synchronous.
// False when a step failed: the plan then stays, its open phase to be redone. A plan whose
// download is absent or another one is dropped before its purges, deleting nothing more.
bool resume();

// True when the download tree holds a readable main player file, one a swap may install.
bool downloadReady();

// The steps, each harmless to repeat; false when a file operation failed. Names are relative
// to LUPLAYER/.
bool deleteMedium(const QString &name);
bool purgeFolder(const QString &name);
bool moveDownloadTree();

// The player folders of the current content (relative to LUPLAYER/DATA/).
QStringList playerFolders();

} // namespace SwapPlan
