// The removals of the content purges (download tree, player folders, media). A link, to a file
// or to a folder, is removed itself and never followed, so a purge never deletes anything
// outside the data root. Every removal goes through FileOperations.
#pragma once

#include <QString>

namespace FolderPurge {

// True when path (with or without its ending "/") is a symbolic link or a junction.
bool isLink(const QString &path);
// One entry: a link or a file is removed itself, a folder with everything below it.
bool removeEntry(const QString &path);
// Every file directly in the folder (links among them removed themselves); its sub-folders
// stay. A folder that is itself a link is removed as a link.
bool purgeFiles(const QString &folder);
// The files directly in the folder, then the folder, which stays while it holds folders. A
// folder that is itself a link is removed as a link.
bool purgeFolder(const QString &folder);
// Each sub-folder of folder through purgeFolder.
bool purgeSubFolders(const QString &folder);

} // namespace FolderPurge
