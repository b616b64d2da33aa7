#include "FolderTree.h"

#include "FileOperations.h"
#include "TransferLog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QStringList listFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
}

// Links to folders are not followed: a loop would recurse until the stack ends, and a link
// to / would copy the machine. They are skipped, and said so.
QStringList listFolders(const QString &folder, bool logLinks = true)
{
    QStringList folders;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink()) {
            if (logLinks)
                qCWarning(lcTransfer) << "lien vers un dossier ignoré:" << entry.filePath();
            continue;
        }
        folders.append(entry.fileName());
    }
    return folders;
}

} // namespace

bool FolderTree::copyOver(const QString &source, const QString &destination)
{
    return FileOperations::current().copy(source, destination);
}

bool FolderTree::renameOver(const QString &source, const QString &destination)
{
    FileOperations &operations = FileOperations::current();
    if (operations.rename(source, destination))
        return true;
    // Another file system: copy beside the destination and rename, then drop the source.
    if (copyOver(source, destination))
        return operations.removeFile(source) || !QFileInfo::exists(source);
    qCWarning(lcTransfer) << "move failed" << source << destination;
    return false;
}

bool FolderTree::transferFiles(Mode mode, const QString &source, const QString &destination,
    bool sourceFileRemove, bool destinationFileRemove)
{
    const bool move = mode == Mode::Move;
    bool whole = true;
    for (const QString &name : listFiles(source)) {
        const QString from = source + name;
        const QString to = destination + name;
        if (move)
            qCDebug(lcTransfer) << "----------------------MoveFiles: " << name
                                << " ------------------------------";
        bool handled = true;
        const bool exists = QFileInfo::exists(to);
        if (!exists || destinationFileRemove) {
            if (move) {
                if (exists)
                    qCDebug(lcTransfer) << "🗑️ 🎯" << to;
                qCDebug(lcTransfer) << "📄" << from << "--->🎯" << to;
                handled = renameOver(from, to);
            } else {
                handled = copyOver(from, to);
            }
        }
        // A source whose copy or rename failed is the only copy left: it stays.
        if (sourceFileRemove && handled && QFileInfo::exists(from)) {
            if (move)
                qCDebug(lcTransfer) << "🗑️ 📄" << from;
            handled = FileOperations::current().removeFile(from);
        }
        whole = whole && handled;
    }
    return whole;
}

bool FolderTree::transferTree(Mode mode, const QString &source, const QString &destination,
    bool sourceFileRemove, bool destinationFileRemove)
{
    if (destination == source)
        return true;
    return walk(mode, source, destination, sourceFileRemove, destinationFileRemove,
        QDir::cleanPath(QFileInfo(destination).absoluteFilePath()));
}

bool FolderTree::walk(Mode mode, const QString &source, const QString &destination, bool sourceFileRemove,
    bool destinationFileRemove, const QString &rootDestination)
{
    QDir().mkpath(destination);
    bool whole = true;
    for (const QString &name : listFolders(source)) {
        const QString from = source + name + QLatin1Char('/');
        const QString to = destination + name + QLatin1Char('/');
        // A destination inside the source would otherwise be walked into without end.
        if (QDir::cleanPath(QFileInfo(from).absoluteFilePath()) == rootDestination)
            continue;
        if (!QFileInfo::exists(to))
            QDir(destination).mkdir(name);
        whole = transferFiles(mode, from, to, sourceFileRemove, destinationFileRemove) && whole;
        if (!listFolders(from, false).isEmpty())
            whole = walk(mode, from, to, sourceFileRemove, destinationFileRemove, rootDestination) && whole;
    }
    return transferFiles(mode, source, destination, sourceFileRemove, destinationFileRemove) && whole;
}
