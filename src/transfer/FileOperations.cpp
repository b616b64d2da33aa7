#include "FileOperations.h"

#include "TransferLog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace {
FileOperations g_default;
std::atomic<FileOperations *> g_current { nullptr };

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
}
} // namespace

bool FileOperations::removeFile(const QString &path)
{
    return QFile::remove(path);
}

bool FileOperations::removeFolder(const QString &path)
{
    return QDir().rmdir(path);
}

bool FileOperations::rename(const QString &source, const QString &destination)
{
    // std::filesystem::rename replaces an existing destination in one step on every platform
    // (QFile::rename refuses to).
    std::error_code error;
    std::filesystem::rename(nativePath(source), nativePath(destination), error);
    if (error)
        qCDebug(lcTransfer) << "rename failed" << source << destination
                            << QString::fromStdString(error.message());
    return !error;
}

bool FileOperations::copy(const QString &source, const QString &destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qCWarning(lcTransfer) << "copy: cannot read" << source << in.errorString();
        return false;
    }
    // The old destination stays whole until the new copy is complete and renamed over it.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly)) {
        qCWarning(lcTransfer) << "copy: cannot write" << destination << out.errorString();
        return false;
    }
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) {
            qCWarning(lcTransfer) << "copy: read failed" << source << in.errorString();
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n) {
            qCWarning(lcTransfer) << "copy: write failed" << destination << out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    out.setPermissions(in.permissions());
    if (!out.commit()) {
        qCWarning(lcTransfer) << "copy: cannot replace" << destination << out.errorString();
        return false;
    }
    return true;
}

FileOperations &FileOperations::current()
{
    FileOperations *operations = g_current.load();
    return operations ? *operations : g_default;
}

void FileOperations::install(FileOperations *operations)
{
    g_current.store(operations);
}
