#include "SwapPlan.h"

#include "CheckRules.h"
#include "FolderTree.h"
#include "PathResolver.h"
#include "SyncLog.h"
#include "TagFileStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    QSaveFile file(resolvePath(kPlanFile));
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcSync).noquote() << "qERROR: " + file.fileName() + " write";
        return false;
    }
    const QString text = QStringLiteral("DELETE=\"%1\"\r\nPURGE=\"%2\"\r\nDONE=\"%3\"\r\nEMPREINTE=\"\"\r\n")
                             .arg(joined(deletes), joined(purges), QString::number(done));
    file.write(text.toUtf8());
    return file.commit();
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

void SwapPlan::deleteMedium(const QString &name)
{
    if (!isSafeMediaName(name))
        return;
    const QString path = resolvePath(QStringLiteral("LUPLAYER/") + name);
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

void SwapPlan::purgeFolder(const QString &name)
{
    if (!isSafePlaylistName(name))
        return;
    const QString folder = resolvePath(QStringLiteral("LUPLAYER/DATA/") + name + QLatin1Char('/'));
    QDir dir(folder);
    if (!dir.exists())
        return;
    for (const QString &file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        qCDebug(lcSync).noquote() << "path Dir:" << folder + file;
        dir.remove(file);
    }
    qCDebug(lcSync).noquote() << "RM Dir:" << folder;
    QDir().rmdir(folder);
}

void SwapPlan::moveDownloadTree()
{
    FolderTree::transferTree(FolderTree::Mode::Move, resolvePath(QStringLiteral("LUSYNC/DOWNLOAD/")),
        resolvePath(QStringLiteral("LUPLAYER/")), true, true);
}

QStringList SwapPlan::playerFolders()
{
    return QDir(resolvePath(QStringLiteral("LUPLAYER/DATA/")))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void SwapPlan::resume()
{
    if (!exists())
        return;
    const Phase reached = done();
    qCWarning(lcSync).noquote() << "Reprise du remplacement du contenu interrompu, phase:" << int(reached);
    if (reached < Deleted) {
        for (const QString &name : deletes())
            deleteMedium(name);
        markDone(Deleted);
    }
    if (reached < Purged) {
        for (const QString &name : purges())
            purgeFolder(name);
        markDone(Purged);
    }
    if (reached < Moved) {
        moveDownloadTree();
        markDone(Moved);
    }
    remove();
}
