#include "IdleState.h"

#include "CheckRules.h"
#include "LUSYNC.h"
#include "LogFiles.h"
#include "PlatformTable.h"
#include "ShellCodes.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "TagFileStore.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>

namespace {
const QString kCommandFile = QStringLiteral("DATA/COMMAND.txt");

void clearCommand()
{
    setParam(QStringLiteral("#200#"), QStringLiteral("0"), kCommandFile);
}
} // namespace

IdleState::IdleState(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

const QHash<int, IdleState::State> &IdleState::states()
{
    using namespace SyncStep;
    static const QHash<int, State> table {
        { EnterIdle, &IdleState::enterIdle },
        { Idle, &IdleState::idleTick },
        { AnnounceNewContent, &IdleState::announceNewContent },
        { PauseAfterCycle, &IdleState::pauseAfterCycle },
        { BackToIdle, &IdleState::backToIdle },
    };
    return table;
}

QList<int> IdleState::steps() const
{
    return states().keys();
}

void IdleState::runStep(int step)
{
    (this->*states().value(step))();
}

void IdleState::enterIdle()
{
    m_ctx.Indice_guide = SyncStep::Idle;
    m_ctx.m_pollerStep = 0;
}

void IdleState::announceNewContent()
{
    m_ctx.m_generalTimer->start(SyncSettings::period(SyncSettings::SlowTick));
    emit m_engine.signalStatus(ShellStatus::CycleFinished);
    m_ctx.Indice_guide = SyncStep::BackToIdle;
}

void IdleState::pauseAfterCycle()
{
    m_ctx.m_generalTimer->start(SyncSettings::period(SyncSettings::SlowTick));
    m_ctx.Indice_guide = SyncStep::BackToIdle;
}

void IdleState::backToIdle()
{
    m_ctx.Indice_guide = SyncStep::EnterIdle;
    m_engine.readPowerTime();
    m_ctx.m_generalTimer->start(SyncSettings::period(SyncSettings::GeneralTick));
    m_ctx.m_pollerTimer->start();
}

void IdleState::idleTick()
{
    // A remote jump held while the machine was busy goes first, one per tick.
    if (!m_ctx.m_heldJumps.isEmpty()) {
        m_ctx.Indice_guide = m_ctx.m_heldJumps.takeFirst();
        return;
    }
    if (m_ctx.m_etatWebSocket == 1)
        m_ctx.m_TimerMAJCheck = 0;
    if (m_ctx.m_TimerMAJCheck > m_ctx.m_checkThreshold || m_ctx.m_demandeMaj == 1) {
        startCheckCycle();
        return;
    }
    if (m_ctx.m_veilleWebSocket == 0 && m_engine.PowerOnOffManagement())
        return;

    const QString command = getParam(QStringLiteral("#200#"), kCommandFile);
    if (m_ctx.m_systemUpdateTime.isValid() && m_ctx.m_currentTime >= m_ctx.m_systemUpdateTime
        && qAbs(m_ctx.m_currentTime.hour() - m_ctx.m_systemUpdateTime.hour()) < 5)
        m_ctx.m_PlaylistChecked = 0;

    if (const CheckRules::IdleCommand *row = CheckRules::matchIdleCommand(command))
        runCommand(*row);
    m_ctx.m_TimerMAJCheck += 1;
}

void IdleState::runCommand(const CheckRules::IdleCommand &row)
{
    using Command = CheckRules::IdleCommand;
    switch (row.action) {
    case Command::ResearchSystem:
        // Where the sibling service runs, the command is its own.
        if (!QFileInfo::exists(SyncSettings::koServicePath())) {
            clearCommand();
            m_ctx.Indice_guide = SyncStep::CheckSystemUpdate;
        }
        break;
    case Command::Backup:
        clearCommand();
        m_ctx.Indice_guide = SyncStep::RestoreBackup;
        break;
    case Command::Research:
        clearCommand();
        emit researchRequested();
        m_ctx.Indice_guide = SyncStep::PreparePlayerRequest;
        break;
    case Command::Upload:
        clearCommand();
        if (row.uploadCode == 5)
            qCDebug(lcSync).noquote() << "INDIC_COMMAND UPLOADFILE:";
        m_ctx.m_TimerMAJCheck = 0;
        m_ctx.m_pendingUpload = row.uploadCode;
        if (row.uploadCode == 7)
            emit m_engine.signaldesActiveDebug();
        break;
    case Command::Reset:
        clearCommand();
        m_ctx.reportEvent(QStringLiteral("Déclenchement manuel RESET"), QStringLiteral("[RESET]"));
        setParamCryptFile(kBoxFile, QStringLiteral("ACCOUNT"), QStringLiteral("NULL"));
        setParamCryptFile(kBoxFile, QStringLiteral("NUMEROSERIE"), QStringLiteral("NULL"));
        m_ctx.Indice_guide = SyncStep::Reboot;
        break;
    case Command::ResetAccount:
        clearCommand();
        m_ctx.reportEvent(
            QStringLiteral("Déclenchement manuel RESET ACCOUNT"), QStringLiteral("[RESET ACCOUNT]"));
        m_ctx.Indice_guide = SyncStep::Reboot;
        break;
    case Command::Update:
        clearCommand();
        emit updateRequested();
        m_ctx.Indice_guide = SyncStep::PurgePlayerFolders;
        break;
    case Command::StopDisplay:
        clearCommand();
        m_engine.StopHdmi();
        break;
    case Command::Reboot:
        clearCommand();
        m_ctx.Indice_guide = SyncStep::Reboot;
        break;
    case Command::CheckPlaylist:
        m_ctx.m_PlaylistChecked = 0;
        break;
    case Command::StartVpn:
        clearCommand();
        appendUiLog(QStringLiteral("Events.lupub"), QStringLiteral("Déclenchement manuel STARTVPN"));
        m_engine.SendSystemCommand(SyncSettings::vpnProgramPath());
        break;
    case Command::StartScreenshot:
        clearCommand();
        m_ctx.reportEvent(
            QStringLiteral("Déclenchement du screenshot"), QStringLiteral("[START SCREENSHOT]"));
        if (PlatformTable::current().screenshotTool != PlatformRow::ScreenshotTool::None)
            emit screenshotRequested();
        else
            appendUiLog(
                QStringLiteral("Events.lupub"), QStringLiteral("Screenshot impossible sur Android!!!"));
        break;
    }
}

void IdleState::startCheckCycle()
{
    m_ctx.m_checkThreshold = 150;
    m_ctx.m_statusThreshold = 250;
    // The request is kept until the cycle really starts, so a power move does not lose it.
    if (m_ctx.m_veilleWebSocket == 0 && m_engine.PowerOnOffManagement())
        return;
    if (m_ctx.m_demandeMaj == 1) {
        m_ctx.m_PlaylistChecked = 0;
        m_ctx.m_demandeMaj = 0;
    }
    emit cycleStarting();
    m_ctx.Indice_guide
        = m_ctx.m_PlaylistChecked == 0 ? SyncStep::PreparePlaylistList : SyncStep::PreparePlayerRequest;
    m_ctx.m_PlaylistChecked += 1;
    if (m_ctx.m_PlaylistChecked > 1) {
        if (m_ctx.m_smallScreen)
            m_ctx.Indice_guide = SyncStep::Reboot;
        m_ctx.m_PlaylistChecked = 0;
    }
    qCDebug(lcSync).noquote() << "m_PlaylistChecked:" << m_ctx.m_PlaylistChecked;
}
