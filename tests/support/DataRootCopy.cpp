/*
 * Copies a directory tree file by file, leaving out what isRunLeftover() recognises by its path
 * relative to the root. The first failure ends the copy, and files already copied stay in the
 * target.
 */
#include "DataRootCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace DataRootCopy {

bool isRunLeftover(const QString &relativePath)
{
    // No slash may follow the prefix, so just files directly in the root match. The names below
    // are compared whole, so they too count in the root alone.
    static const QRegularExpression datedLog(QStringLiteral("^(Qdebug|QEvents)-[^/]*\\.txt$"));
    static const QStringList startFiles { QStringLiteral("DebugActif.txt"), QStringLiteral("INFO.txt"),
        QStringLiteral("CHEKSUM.lupub"), QStringLiteral("MAKER.txt") };
    static const QStringList stateFolders { QStringLiteral("TEMP/"), QStringLiteral("LUSYNC/") };
    if (datedLog.match(relativePath).hasMatch() || startFiles.contains(relativePath))
        return true;
    for (const QString &folder : stateFolders) {
        if (relativePath.startsWith(folder))
            return true;
    }
    // The folder's own placeholder stays, so the copy has the folder the program logs into.
    return relativePath.startsWith(QLatin1String("DATA/LOG/"))
        && !relativePath.endsWith(QLatin1String("/.keep"));
}

bool copy(const QString &source, const QString &target, QString *error)
{
    const QDir from(source);
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = from.relativeFilePath(file);
        if (isRunLeftover(relative))
            continue;
        const QString destination = QDir(target).filePath(relative);
        QDir().mkpath(QFileInfo(destination).absolutePath());
        // QFile::copy() refuses to overwrite an existing file.
        QFile::remove(destination);
        if (!QFile::copy(file, destination)) {
            if (error)
                *error = file;
            return false;
        }
    }
    // Creates the target even when no file was copied.
    QDir().mkpath(target);
    return true;
}

} // namespace DataRootCopy
