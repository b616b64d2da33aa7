#include "FolderTree.h"

#include "TransferLog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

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

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
}

} // namespace

bool FolderTree::copyOver(const QString &source, const QString &destination)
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

bool FolderTree::renameOver(const QString &source, const QString &destination)
{
    // std::filesystem::rename replaces an existing destination in one step on every platform
    // (QFile::rename refuses to).
    std::error_code error;
    std::filesystem::rename(nativePath(source), nativePath(destination), error);
    if (!error)
        return true;
    // Another file system: copy beside the destination and rename, then drop the source.
    if (copyOver(source, destination))
        return QFile::remove(source) || !QFileInfo::exists(source);
    qCWarning(lcTransfer) << "move failed" << source << destination
                          << QString::fromStdString(error.message());
    return false;
}

void FolderTree::transferFiles(Mode mode, const QString &source, const QString &destination,
    bool sourceFileRemove, bool destinationFileRemove)
{
    const bool move = mode == Mode::Move;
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
            QFile::remove(from);
        }
    }
}

void FolderTree::transferTree(Mode mode, const QString &source, const QString &destination,
    bool sourceFileRemove, bool destinationFileRemove)
{
    if (destination == source)
        return;
    walk(mode, source, destination, sourceFileRemove, destinationFileRemove,
        QDir::cleanPath(QFileInfo(destination).absoluteFilePath()));
}

void FolderTree::walk(Mode mode, const QString &source, const QString &destination, bool sourceFileRemove,
    bool destinationFileRemove, const QString &rootDestination)
{
    QDir().mkpath(destination);
    for (const QString &name : listFolders(source)) {
        const QString from = source + name + QLatin1Char('/');
        const QString to = destination + name + QLatin1Char('/');
        // A destination inside the source would otherwise be walked into without end.
        if (QDir::cleanPath(QFileInfo(from).absoluteFilePath()) == rootDestination)
            continue;
        if (!QFileInfo::exists(to))
            QDir(destination).mkdir(name);
        transferFiles(mode, from, to, sourceFileRemove, destinationFileRemove);
        if (!listFolders(from, false).isEmpty())
            walk(mode, from, to, sourceFileRemove, destinationFileRemove, rootDestination);
    }
    transferFiles(mode, source, destination, sourceFileRemove, destinationFileRemove);
}
