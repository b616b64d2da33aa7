// The backup restore: on the BACKUPSYST or BACKUP command the tree kept in LUSYNC/BACKUP/,
// laid out as the data root, is copied over the data root, each file it holds replacing the
// file of the same path in one rename. Nothing in the engine fills the backup folder.
#pragma once

#include "SyncProcedure.h"

class BackupRestore : public SyncProcedure
{
    Q_OBJECT
public:
    BackupRestore(LUSYNC &engine, SyncContext &context);

    QList<int> steps() const override;
    void runStep(int step) override;

private:
    void checkBackup();
    void copyBackup();
};
