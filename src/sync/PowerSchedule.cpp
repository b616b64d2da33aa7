#include "PowerSchedule.h"

#include "Clock.h"
#include "LUSYNC.h"
#include "OutsideText.h"
#include "PlatformTable.h"
#include "PowerRules.h"
#include "ShellCodes.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "TagFileStore.h"

#include <QDebug>

namespace {
const QString kMainPlayer = QStringLiteral("LUPLAYER/DATA/PLAYER.lupub");
const QString kReboot = QStringLiteral("sudo reboot -f");
// Only rows 0 and 1 are used; a player file with endless POWERTIMEn keys costs no more than this.
const int kMostRows = 64;
} // namespace

PowerSchedule::PowerSchedule(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

const QHash<int, PowerSchedule::State> &PowerSchedule::states()
{
    using namespace SyncStep;
    static const QHash<int, State> table {
        { StandbyDecided, &PowerSchedule::standbyDecided },
        { StandbyPause, &PowerSchedule::standbyPause },
        { StandbyDisplayOff, &PowerSchedule::standbyDisplayOff },
        { WakeDisplayOn, &PowerSchedule::wakeDisplayOn },
        { WakeReboot, &PowerSchedule::wakeReboot },
        { WakeRebootAgain, &PowerSchedule::wakeRebootAgain },
        { Reboot, &PowerSchedule::rebootRequested },
        { RebootPause, &PowerSchedule::rebootPause },
        { RebootNow, &PowerSchedule::rebootNow },
    };
    return table;
}

QList<int> PowerSchedule::steps() const
{
    return states().keys();
}

void PowerSchedule::runStep(int step)
{
    (this->*states().value(step))();
}

// ---------------------------------------------------------------------------------------------
// The schedule and the decision

void PowerSchedule::readPowerTime()
{
    QStringList values;
    const int today = Clock::today().dayOfWeek();
    for (int i = 0; i < kMostRows; ++i) {
        const QString key = i == 0 ? QStringLiteral("POWERTIME") : QStringLiteral("POWERTIME%1").arg(i);
        const QString value = getParamCrypt(key, kMainPlayer);
        qCDebug(lcSync).noquote() << "PowerTime:" << OutsideText::forLog(value) << "now.day:" << today;
        if (value == QLatin1String("NULL") || value == QLatin1String("PB_OPEN"))
            break;
        values.append(value);
    }
    const PowerRules::Schedule schedule = PowerRules::scheduleOf(values);
    for (int i = 0; i < values.size(); ++i)
        qCDebug(lcSync).noquote() << "m_PowerTimeOnOff index:" << i << "count:" << schedule.rows.at(i).size()
                                  << "Result:"
                                  << OutsideText::forLog(schedule.rows.at(i).join(QLatin1Char('|')));
    m_ctx.m_PowerTimeOnOff = schedule.rows;
    m_ctx.m_DayWeek = schedule.days;
}

bool PowerSchedule::PowerOnOffManagement()
{
    PowerRules::Situation situation;
    const QDateTime now = m_ctx.m_currentDate.isValid() && m_ctx.m_currentTime.isValid()
        ? QDateTime(m_ctx.m_currentDate, m_ctx.m_currentTime)
        : Clock::now();
    situation.time = now.time();
    situation.weekday = now.date().dayOfWeek();
    situation.now = now;
    situation.power = m_ctx.m_screenPowerState;
    situation.clockState = m_ctx.m_clockState;
    situation.rebootDeadline = m_ctx.m_rebootDeadline;
    situation.account = m_ctx.m_Account;
    situation.nightlyRestartDone = m_nightlyRestartDate == now.date();

    const PowerRules::Decision decision
        = PowerRules::decide({ m_ctx.m_PowerTimeOnOff, m_ctx.m_DayWeek }, situation);
    for (const QString &line : decision.logLines)
        qCDebug(lcSync).noquote() << OutsideText::forLog(line);

    if (decision.quitPicture && !PlatformTable::host().has(SyncService::NoStandbyPicture))
        m_engine.ShowMessageAndIcon(QStringLiteral(":/images/Quit.png"), QString(), QString(), false);
    // Each trigger fires once, so a box whose reboot does nothing is not sent round again.
    if (decision.reason == PowerRules::Decision::NightlyRestart)
        m_nightlyRestartDate = now.date();
    if (decision.reason == PowerRules::Decision::NoConnection) {
        m_ctx.reportEvent(
            QStringLiteral("REDEMARRAGE 24H CAR PAS DE CONNEXION"), QStringLiteral("[REBOOT 24H]"));
        m_ctx.m_rebootDeadline = m_ctx.m_rebootDeadline.addDays(1);
    }
    if (decision.move == PowerRules::Decision::Standby)
        m_ctx.Indice_guide = SyncStep::StandbyDecided;
    else if (decision.move == PowerRules::Decision::Wake)
        m_ctx.Indice_guide = SyncStep::WakeDisplayOn;
    return decision.leavesIdle();
}

// ---------------------------------------------------------------------------------------------
// Standby, wake and reboot

bool PowerSchedule::waiting(int ticks) const
{
    return m_ctx.m_TimerGeneral <= ticks;
}

void PowerSchedule::setPower(int state)
{
    m_ctx.m_screenPowerState = state;
    emit m_engine.signalPowerStatus(state);
}

void PowerSchedule::standbyDecided()
{
    qCDebug(lcSync).noquote() << "POWERONOFFMANAGEMENT:";
    m_ctx.m_TimerGeneral = 0;
    m_ctx.Indice_guide = SyncStep::StandbyPause;
}

void PowerSchedule::standbyPause()
{
    if (waiting(10))
        return;
    m_ctx.m_TimerGeneral = 0;
    m_ctx.Indice_guide = SyncStep::StandbyDisplayOff;
}

void PowerSchedule::standbyDisplayOff()
{
    if (waiting(5))
        return;
    m_ctx.m_screenPowerState = 1;
    m_engine.StopHdmi();
    m_ctx.m_checkThreshold = 300;
    m_ctx.m_statusThreshold = 600;
    emit m_engine.signalPowerStatus(1);
    m_ctx.Indice_guide = SyncStep::EnterIdle;
}

void PowerSchedule::wakeDisplayOn()
{
    setPower(0);
    m_ctx.m_checkThreshold = 150;
    m_ctx.m_statusThreshold = 250;
    m_engine.StartHdmi();
    m_engine.setEcranNoirVisible(true);
    emit m_engine.signalButton(ShellButton::PlayerPage);
    m_ctx.Indice_guide = SyncStep::WakeReboot;
}

void PowerSchedule::wakeReboot()
{
    setPower(0);
    m_ctx.m_TimerGeneral = 0;
    // A wake the remote-control channel asked for switches the display on without a reboot.
    if (m_ctx.m_veilleWebSocket == 1) {
        m_ctx.m_veilleWebSocket = 0;
        m_ctx.Indice_guide = SyncStep::EnterIdle;
        return;
    }
    m_engine.SendSystemCommand(kReboot);
    m_ctx.Indice_guide = SyncStep::WakeRebootAgain;
}

void PowerSchedule::wakeRebootAgain()
{
    if (waiting(10))
        return;
    m_ctx.m_TimerGeneral = 0;
    setPower(0);
    if (m_ctx.m_veilleWebSocket == 0)
        m_engine.SendSystemCommand(kReboot);
    m_ctx.Indice_guide = SyncStep::EnterIdle;
}

void PowerSchedule::rebootRequested()
{
    m_ctx.m_TimerGeneral = 0;
    m_ctx.Indice_guide = SyncStep::RebootPause;
}

void PowerSchedule::rebootPause()
{
    if (waiting(10))
        return;
    setPower(1);
    m_ctx.m_TimerGeneral = 0;
    m_ctx.Indice_guide = SyncStep::RebootNow;
}

void PowerSchedule::rebootNow()
{
    setPower(0);
    m_engine.SendSystemCommand(kReboot);
    m_ctx.Indice_guide = SyncStep::EnterIdle;
}
