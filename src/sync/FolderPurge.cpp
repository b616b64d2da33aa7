#include "FolderPurge.h"

#include "FileOperations.h"
#include "SyncLog.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {
QString withoutSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

bool removeLink(const QString &path)
{
    const QString link = withoutSlash(path);
    qCDebug(lcSync).noquote() << "RM Link:" << link;
    FileOperations &operations = FileOperations::current();
    // A link to a folder is removed as a folder where the system asks it so; rmdir never
    // follows a link.
    return operations.removeFile(link) || (QFileInfo(link).isDir() && operations.removeFolder(link));
}
} // namespace

bool FolderPurge::isLink(const QString &path)
{
    const QFileInfo info(withoutSlash(path));
    return info.isSymLink() || info.isJunction();
}

bool FolderPurge::removeEntry(const QString &path)
{
    if (isLink(path))
        return removeLink(path);
    const QFileInfo info(withoutSlash(path));
    if (!info.exists())
        return true;
    FileOperations &operations = FileOperations::current();
    if (!info.isDir())
        return operations.removeFile(info.filePath());
    const QString folder = withSlash(info.filePath());
    bool whole = true;
    for (const QString &name :
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        whole = removeEntry(folder + name) && whole;
    return operations.removeFolder(info.filePath()) && whole;
}

bool FolderPurge::purgeFiles(const QString &folder)
{
    if (isLink(folder))
        return removeLink(folder);
    const QString base = withSlash(folder);
    FileOperations &operations = FileOperations::current();
    bool whole = true;
    for (const QString &file : QDir(base).entryList(QDir::Files | QDir::Hidden | QDir::System))
        whole = operations.removeFile(base + file) && whole;
    return whole;
}

bool FolderPurge::purgeFolder(const QString &folder)
{
    if (isLink(folder))
        return removeLink(folder);
    const QString base = withSlash(folder);
    QDir dir(base);
    if (!dir.exists())
        return true;
    FileOperations &operations = FileOperations::current();
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    qCDebug(lcSync).noquote() << "List Files:" << files;
    bool whole = true;
    for (const QString &file : files) {
        qCDebug(lcSync).noquote() << "path Dir:" << base + file;
        whole = operations.removeFile(base + file) && whole;
    }
    // Links to folders are no folders of its own: they go too.
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (isLink(base + name))
            whole = removeLink(base + name) && whole;
    }
    qCDebug(lcSync).noquote() << "RM Dir:" << base;
    return whole && operations.removeFolder(base);
}

bool FolderPurge::purgeSubFolders(const QString &folder)
{
    const QString base = withSlash(folder);
    const QStringList folders = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    qCDebug(lcSync).noquote() << "List Dirs:" << folders;
    bool whole = true;
    for (const QString &name : folders)
        whole = purgeFolder(base + name) && whole;
    return whole;
}
