#include "SwapPlan.h"

#include "AtomicFile.h"
#include "CheckRules.h"
#include "FileOperations.h"
#include "FolderTree.h"
#include "PathResolver.h"
#include "SyncLog.h"
#include "TagFileStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kPlanFile = QStringLiteral("LUSYNC/SWAP.lupub");

QString joined(const QStringList &list)
{
    return list.join(QLatin1Char('|'));
}

QStringList split(const QString &text)
{
    return text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

bool store(const QStringList &deletes, const QStringList &purges, int done)
{
    const QString path = resolvePath(kPlanFile);
    const QString text = QStringLiteral("DELETE=\"%1\"\r\nPURGE=\"%2\"\r\nDONE=\"%3\"\r\nEMPREINTE=\"\"\r\n")
                             .arg(joined(deletes), joined(purges), QString::number(done));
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
    return store(deletes, purges, done);
}

bool SwapPlan::markDone(Phase phase)
{
    if (!exists())
        return false;
    return store(deletes(), purges(), phase);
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

bool SwapPlan::deleteMedium(const QString &name)
{
    if (!CheckRules::isSafeMediaName(name))
        return true;
    const QString path = resolvePath(QStringLiteral("LUPLAYER/") + name);
    return !QFileInfo::exists(path) || FileOperations::current().removeFile(path);
}

bool SwapPlan::purgeFolder(const QString &name)
{
    if (!CheckRules::isSafePlaylistName(name))
        return true;
    const QString folder = resolvePath(QStringLiteral("LUPLAYER/DATA/") + name + QLatin1Char('/'));
    QDir dir(folder);
    if (!dir.exists())
        return true;
    FileOperations &operations = FileOperations::current();
    bool whole = true;
    for (const QString &file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        qCDebug(lcSync).noquote() << "path Dir:" << folder + file;
        whole = operations.removeFile(folder + file) && whole;
    }
    qCDebug(lcSync).noquote() << "RM Dir:" << folder;
    return whole && operations.removeFolder(folder);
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
