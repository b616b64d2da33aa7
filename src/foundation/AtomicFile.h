// Writes a file that matters so that a reader, a crash or a power cut finds the old content or
// the new one, never a part: the bytes go to a temporary file beside it, which is flushed to
// disk and renamed over the old one, and the folder is then flushed so the rename itself lasts.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

class AtomicFile
{
public:
    // permissions, when given, are the new file's from its first byte on (a secret never
    // sits in a file others can read); else a new file gets the default and an old one
    // keeps its own.
    static bool write(const QString &fullPath, const QByteArray &bytes,
        std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    // Flushes the folder holding the file, so that a rename into it survives a power cut.
    static void syncFolderOf(const QString &fullPath);
};
