#include "SwapPlan.h"

#include "AtomicFile.h"
#include "CheckRules.h"
#include "FileOperations.h"
#include "FolderPurge.h"
#include "FolderTree.h"
#include "PathResolver.h"
#include "SyncLog.h"
#include "SyncRules.h"
#include "TagFileStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kPlanFile = QStringLiteral("LUSYNC/SWAP.lupub");
const QString kDownloadMain = QStringLiteral("LUSYNC/DOWNLOAD/DATA/PLAYER.lupub");

QString joined(const QStringList &list)
{
    return list.join(QLatin1Char('|'));
}

QStringList split(const QString &text)
{
    return text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// The sum of the downloaded main player file, empty when there is none.
QString downloadFingerprint()
{
    const QString path = resolvePath(kDownloadMain);
    return QFileInfo(path).isFile() ? SyncRules::fileMd5(path) : QString();
}

bool store(const QStringList &deletes, const QStringList &purges, int done, const QString &fingerprint)
{
    const QString path = resolvePath(kPlanFile);
    const QString text = QStringLiteral(
        "DELETE=\"%1\"\r\nPURGE=\"%2\"\r\nDONE=\"%3\"\r\nDOWNLOAD=\"%4\"\r\nEMPREINTE=\"\"\r\n")
                             .arg(joined(deletes), joined(purges), QString::number(done), fingerprint);
    if (!AtomicFile::write(path, text.toUtf8())) {
        qCWarning(lcSync).noquote() << "qERROR: " + path + " write";
        return false;
    }
    return true;
}
bool unfinished()
{
    qCWarning(lcSync).noquote() << "ERREUR: le remplacement du contenu ne se termine pas, il reprendra";
    return false;
}
} // namespace

bool SwapPlan::exists()
{
    return QFileInfo::exists(resolvePath(kPlanFile));
}

bool SwapPlan::write(const QStringList &deletes, const QStringList &purges, Phase done)
{
    // A plan is tied to the download it installs: without one there is nothing to swap in. Once
    // the purges are over, only the move is left and nothing of the old content to keep.
    const QString fingerprint = downloadFingerprint();
    if (fingerprint.isEmpty() && done < Purged) {
        qCWarning(lcSync).noquote()
            << "ERREUR: aucun fichier player téléchargé, pas de remplacement du contenu";
        return false;
    }
    return store(deletes, purges, done, fingerprint);
}

bool SwapPlan::markDone(Phase phase)
{
    if (!exists())
        return false;
    return store(deletes(), purges(), phase, getParam(QStringLiteral("DOWNLOAD"), kPlanFile));
}

SwapPlan::Phase SwapPlan::done()
{
    bool ok = false;
    const int value = getParam(QStringLiteral("DONE"), kPlanFile).toInt(&ok);
    return ok && value >= None && value <= Moved ? Phase(value) : None;
}

QStringList SwapPlan::deletes()
{
    return split(getParam(QStringLiteral("DELETE"), kPlanFile));
}

QStringList SwapPlan::purges()
{
    return split(getParam(QStringLiteral("PURGE"), kPlanFile));
}

void SwapPlan::remove()
{
    QFile::remove(resolvePath(kPlanFile));
}

bool SwapPlan::downloadReady()
{
    const QString empreinte = getParamCrypt(QStringLiteral("EMPREINTE"), kDownloadMain);
    return QFileInfo(resolvePath(kDownloadMain)).isFile() && empreinte != QLatin1String("NULL")
        && empreinte != QLatin1String("PB_OPEN");
}

bool SwapPlan::deleteMedium(const QString &name)
{
    if (!CheckRules::isSafeMediaName(name))
        return true;
    // A media folder that is a link leads outside LUPLAYER/: nothing is removed through it.
    const QString folder = resolvePath(QStringLiteral("LUPLAYER/") + name.section(QLatin1Char('/'), 0, 0));
    if (FolderPurge::isLink(folder)) {
        qCWarning(lcSync).noquote() << "ERREUR: dossier de médias lié, fichier non supprimé:" << name;
        return true;
    }
    const QString path = resolvePath(QStringLiteral("LUPLAYER/") + name);
    const QFileInfo info(path);
    return !(info.exists() || info.isSymLink()) || FileOperations::current().removeFile(path);
}

bool SwapPlan::purgeFolder(const QString &name)
{
    if (!CheckRules::isSafePlaylistName(name))
        return true;
    return FolderPurge::purgeFolder(resolvePath(QStringLiteral("LUPLAYER/DATA/") + name + QLatin1Char('/')));
}

bool SwapPlan::moveDownloadTree()
{
    return FolderTree::transferTree(FolderTree::Mode::Move, resolvePath(QStringLiteral("LUSYNC/DOWNLOAD/")),
        resolvePath(QStringLiteral("LUPLAYER/")), true, true);
}

QStringList SwapPlan::playerFolders()
{
    return QDir(resolvePath(QStringLiteral("LUPLAYER/DATA/")))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

bool SwapPlan::resume()
{
    if (!exists())
        return true;
    const Phase reached = done();
    qCWarning(lcSync).noquote() << "Reprise du remplacement du contenu interrompu, phase:" << int(reached);
    // Until the purges are over the old content may still be whole: a plan whose download is
    // gone or is another one would only destroy it.
    const QString fingerprint = getParam(QStringLiteral("DOWNLOAD"), kPlanFile);
    const QString download = downloadFingerprint();
    // A plan of an earlier version names no download (an empty key).
    if (reached < Purged && (download.isEmpty() || (!fingerprint.isEmpty() && fingerprint != download))) {
        qCWarning(lcSync).noquote() << "ERREUR: le plan de remplacement ne correspond à aucun contenu "
                                       "téléchargé, abandonné sans rien "
                                       "supprimer";
        remove();
        return true;
    }
    // A step that fails leaves its phase open and the plan stored, for the next start or cycle.
    bool whole = true;
    if (reached < Deleted) {
        for (const QString &name : deletes())
            whole = deleteMedium(name) && whole;
        if (!whole || !markDone(Deleted))
            return unfinished();
    }
    if (reached < Purged) {
        for (const QString &name : purges())
            whole = purgeFolder(name) && whole;
        if (!whole || !markDone(Purged))
            return unfinished();
    }
    if (reached < Moved) {
        if (!moveDownloadTree() || !markDone(Moved))
            return unfinished();
    }
    remove();
    return true;
}
