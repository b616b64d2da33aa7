// Writes a file that matters so that a reader, a crash or a power cut finds the old content or
// the new one, never a part: the bytes go to a temporary file beside it, which is flushed to
// disk and renamed over the old one, and the folder is then flushed so the rename itself lasts.
#pragma once

#include <QByteArray>
#include <QString>

class AtomicFile
{
public:
    static bool write(const QString &fullPath, const QByteArray &bytes);
    // Flushes the folder holding the file, so that a rename into it survives a power cut.
    static void syncFolderOf(const QString &fullPath);
};
