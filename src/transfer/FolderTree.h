// Moves or copies the files of folder trees for the transfer worker. A destination file is
// only ever replaced by an atomic rename, and a source file is deleted only once its copy or
// rename has succeeded, so a failure part-way never loses both copies of a file. Links to
// folders are skipped (logged), never followed.
#pragma once

#include <QString>

class FolderTree
{
public:
    enum class Mode { Copy, Move };

    // The files (not the subfolders) of one folder; both paths end with "/". False when a file
    // could not be carried over (its source stays).
    static bool transferFiles(Mode mode, const QString &source, const QString &destination,
        bool sourceFileRemove, bool destinationFileRemove);
    // The whole tree below source, subfolders first, then the files of source itself.
    static bool transferTree(Mode mode, const QString &source, const QString &destination,
        bool sourceFileRemove, bool destinationFileRemove);

private:
    static bool walk(Mode mode, const QString &source, const QString &destination, bool sourceFileRemove,
        bool destinationFileRemove, const QString &rootDestination);
    static bool copyOver(const QString &source, const QString &destination);
    static bool renameOver(const QString &source, const QString &destination);
};
