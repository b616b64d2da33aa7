#include "AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

bool AtomicFile::write(
    const QString &fullPath, const QByteArray &bytes, std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile file(fullPath);
    // Unbuffered, a disk that takes only part of the bytes shows in write()'s count; through
    // the buffer, the short write at commit() would go unseen and a cut file replace a whole one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (permissions && !file.setPermissions(*permissions)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // commit() flushes the data to disk before the rename.
    if (!file.commit())
        return false;
    syncFolderOf(fullPath);
    return true;
}

void AtomicFile::syncFolderOf(const QString &fullPath)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFileInfo(fullPath).absolutePath().toLocal8Bit();
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#else
    // Windows makes a completed rename durable with the file's own flush.
    Q_UNUSED(fullPath)
#endif
}
