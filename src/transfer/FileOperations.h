// The removes, renames and copies of a content swap and of the folder moves. Every one goes
// through the installed instance, plain QFile/QDir by default, so a test can make one of them
// fail and check that what is left on disk is always whole.
#pragma once

#include <QString>

class FileOperations
{
public:
    virtual ~FileOperations() = default;

    // Removes one file.
    virtual bool removeFile(const QString &path);
    // Removes one empty folder.
    virtual bool removeFolder(const QString &path);
    // Renames source over destination in one step, replacing an existing file.
    virtual bool rename(const QString &source, const QString &destination);
    // Copies source over destination through a temporary file renamed at the end.
    virtual bool copy(const QString &source, const QString &destination);

    // The instance in use; install(nullptr) puts the default back. The caller keeps ownership.
    static FileOperations &current();
    static void install(FileOperations *operations);
};
