#include "BackupRestore.h"

#include "LUSYNC.h"
#include "PathResolver.h"
#include "SyncContext.h"
#include "SyncLog.h"

#include <QDebug>
#include <QFileInfo>

BackupRestore::BackupRestore(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

QList<int> BackupRestore::steps() const
{
    return { SyncStep::RestoreBackup, SyncStep::CopyBackup };
}

void BackupRestore::runStep(int step)
{
    if (step == SyncStep::RestoreBackup)
        checkBackup();
    else
        copyBackup();
}

void BackupRestore::checkBackup()
{
    if (QFileInfo(resolvePath(m_ctx.m_backupFolder)).isDir()) {
        m_ctx.Indice_guide = SyncStep::CopyBackup;
        return;
    }
    qCDebug(lcSync).noquote() << "Aucune possibilité de revenir à la version antérieur";
    // Back to the idle state the way a restore ends, rather than asking again at every tick.
    m_ctx.Indice_guide = SyncStep::PauseAfterCycle;
}

void BackupRestore::copyBackup()
{
    // The upload status pair is left as it is: no upload starts here, so nothing waits for one.
    m_engine.copyDir(resolvePath(m_ctx.m_backupFolder), resolvePath(QString()), false, true);
    qCDebug(lcSync).noquote() << "BackUpOK";
    m_ctx.Indice_guide = SyncStep::PauseAfterCycle;
}
