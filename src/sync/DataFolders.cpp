#include "DataFolders.h"

#include "FolderTree.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "classVersion.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {
void copyIfMissing(const QString &source, const QString &destination)
{
    if (!QFileInfo::exists(source) || QFileInfo::exists(destination))
        return;
    // Through a temporary name, so that a cut copy never stands for the identity file.
    const QString temporary = destination + QStringLiteral(".part");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary) || !QFile::rename(temporary, destination))
        QFile::remove(temporary);
}

QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}
} // namespace

namespace DataFolders {

void creationDuDossier(const QString &Path)
{
    // No events are processed between attempts: this runs inside the engine's constructor.
    for (int attempt = 0; attempt < 3 && !QFileInfo::exists(Path); ++attempt)
        QDir().mkpath(Path);
}

bool createFolder()
{
    static const char *const folders[]
        = { "DATA/", "TEMP/", "DATA/LOG/", "LUPLAYER/", "LUPLAYER/DATA/", "LUPLAYER/VIDEO/", "LUPLAYER/TEXT/",
              "LUPLAYER/IMAGE/", "LUSYNC/", "LUSYNC/UPDATE/", "LUSYNC/DOWNLOAD/", "LUSYNC/DOWNLOAD/DATA/",
              "LUSYNC/DOWNLOAD/VIDEO/", "LUSYNC/DOWNLOAD/TEXT/", "LUSYNC/DOWNLOAD/IMAGE/", "LUSYNC/DATA/" };
    for (const char *folder : folders)
        creationDuDossier(resolvePath(QString::fromLatin1(folder)));

    const QString destination = resolvePath(kBoxFile);
    const QString brandModel = classVersion::Marque() + QLatin1Char('/') + classVersion::Model();
    QStringList sources;
    const PlatformRow &host = PlatformTable::host();
    if (host.has(PlatformFact::IdentityFromWindowsFolders)) {
        if (classVersion::NomCompteAssociation() == QLatin1String("34130_TALVERIDE")) {
            sources << SyncSettings::windowsProgramDataPrefix() + brandModel
                    + QStringLiteral("/DATA/BOX.lupub");
        } else {
            const QString users = SyncSettings::windowsUsersFolder();
            const QStringList names = QDir(users).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString &user : names)
                sources << users + user + QStringLiteral("/Documents/") + brandModel
                        + QStringLiteral("/DATA/BOX.lupub");
        }
    } else if (host.has(PlatformFact::IdentityFromAndroidStorage)) {
        const QString storage = SyncSettings::androidStoragePrefix();
        sources << storage + QStringLiteral("LuPub/LuBox/DATA/BOX.lupub")
                << storage + QStringLiteral("Documents/") + brandModel + QStringLiteral("/DATA/BOX.lupub")
                << storage + QStringLiteral("Download/") + brandModel + QStringLiteral("/DATA/BOX.lupub");
    }
    for (const QString &source : std::as_const(sources)) {
        qCDebug(lcSync).noquote() << source << destination;
        copyIfMissing(source, destination);
    }
    return true;
}

bool checkAndCopyFiles()
{
    creationDuDossier(resolvePath(QStringLiteral("DATA/")));
    creationDuDossier(resolvePath(QStringLiteral("DATA/LOG/")));
    for (const char *name : { "BOX.lupub", "SERIAL.lupub", "STATUS.lupub", "WATCHDOG_LUSYNC.lupub" }) {
        const QString file = QString::fromLatin1(name);
        copyIfMissing(
            resolvePath(QStringLiteral("BOX/DATA/") + file), resolvePath(QStringLiteral("DATA/") + file));
    }
    return true;
}

bool copyDir(
    const QString &Source, const QString &Destination, bool SourceFileRemove, bool DestinationFileRemove)
{
    if (Source == Destination)
        return true;
    const QString source = withSlash(Source);
    const QString destination = withSlash(Destination);
    if (!QFileInfo::exists(destination)) {
        // An absolute destination is created where it is named.
        QDir().mkpath(QDir::isAbsolutePath(destination) ? destination
                                                        : resolvePath(QStringLiteral("../") + destination));
    }
    // As the worker copies: a file is replaced by a whole copy renamed over it, never removed
    // first, so a copy that fails leaves the old file.
    FolderTree::transferTree(
        FolderTree::Mode::Copy, source, destination, SourceFileRemove, DestinationFileRemove);
    return true;
}

} // namespace DataFolders
