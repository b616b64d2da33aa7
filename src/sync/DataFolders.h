// The engine's data folders: the tree it works in, created at its construction; the identity
// files carried over from where older installations kept them, each through a temporary name so
// that a cut copy never stands for one and an existing file is never replaced; and the
// recursive folder copy that restores a backup.
#pragma once

#include <QString>

namespace DataFolders {

// Creates the folder (absolute) when it is missing: three attempts, no result.
void creationDuDossier(const QString &Path);
// The folder tree, in order, then the older places of the identity file. True.
bool createFolder();
// DATA/ and DATA/LOG/, then the four identity files of BOX/DATA/ where DATA/ has none. True.
bool checkAndCopyFiles();
// Source into Destination, file by file as the worker copies (a file replaced only when
// DestinationFileRemove, a source file removed after its copy when SourceFileRemove). True.
bool copyDir(
    const QString &Source, const QString &Destination, bool SourceFileRemove, bool DestinationFileRemove);

} // namespace DataFolders
