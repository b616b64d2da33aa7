// The scent diffuser's program, started once by the start-up on the boxes that drive one: its
// output (kept and logged, nothing else reads it) and its end are watched, and the process ends
// with its owner, never left running or a zombie.
#pragma once

#include "SyncProcedure.h"

#include <QProcess>
#include <QString>

class ScentDiffuser : public SyncProcedure
{
    Q_OBJECT
public:
    ScentDiffuser(LUSYNC &engine, SyncContext &context);
    ~ScentDiffuser() override;

    void startDiffuser();
    void readResultCommandAROMAD();
    void finishedAROMAD(int exitCode, QProcess::ExitStatus exitStatus);

    QString output() const { return m_aromadOutput; }
    bool finished() const { return m_aromadFinished; }

private:
    QProcess *m_processAROMAD = nullptr;
    QString m_aromadOutput;
    bool m_aromadFinished = false;
};
