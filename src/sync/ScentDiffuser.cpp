#include "ScentDiffuser.h"

#include "ChildObjects.h"
#include "OutsideText.h"
#include "ProcessRunner.h"
#include "SyncLog.h"
#include "SyncSettings.h"

#include <QDebug>

ScentDiffuser::ScentDiffuser(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
    , m_processAROMAD(ChildObjects::makeProcess(this))
{
    m_processAROMAD->setProcessChannelMode(QProcess::MergedChannels);
    connect(
        m_processAROMAD, &QProcess::readyReadStandardOutput, this, &ScentDiffuser::readResultCommandAROMAD);
    connect(m_processAROMAD, &QProcess::finished, this, &ScentDiffuser::finishedAROMAD);
}

ScentDiffuser::~ScentDiffuser()
{
    // A child process must not outlive the engine, nor be left a zombie.
    ChildObjects::endChild(m_processAROMAD, this);
}

void ScentDiffuser::startDiffuser()
{
    m_processAROMAD->setProcessChannelMode(QProcess::MergedChannels);
    ProcessRunner::start(m_processAROMAD, SyncSettings::aromadPath(), { SyncSettings::aromadArgument() });
}

void ScentDiffuser::readResultCommandAROMAD()
{
    const QByteArray bytes = m_processAROMAD->readAllStandardOutput();
    qCDebug(lcSync).noquote() << "CmdLine->readyOutAROMAD: " + OutsideText::forLog(bytes);
    // Only the last read is kept: nothing reads it but the log.
    m_aromadOutput = QString::fromLocal8Bit(bytes.left(64 * 1024));
}

void ScentDiffuser::finishedAROMAD(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_aromadFinished = true;
    qCDebug(lcSync).noquote() << "CmdLine->finishedAROMAD: " << exitCode << int(exitStatus);
}
