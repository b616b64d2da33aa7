#include "SystemCommands.h"

#include "LUSYNC.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "ProcessRunner.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "classVersion.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>

SystemCommands::SystemCommands(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

bool SystemCommands::SendSystemCommand(const QString &Command)
{
    if (Command.contains(QLatin1String("sudo reboot")))
        m_ctx.reportEvent(QStringLiteral("REDEMARRAGE BOITIER"), QStringLiteral("[REBOOT]"));

    const bool service = QFileInfo::exists(SyncSettings::koServicePath())
        && PlatformTable::host().has(PlatformFact::UsesServiceMailbox)
        && Command.contains(QLatin1String("sudo"));
    if (service) {
        qCDebug(lcSync).noquote() << "SendSystemCommand=" << Command;
        QString pending = getParam(QStringLiteral("#200#"), kServiceMailbox);
        // An empty mailbox holds nothing pending, like "0".
        pending = pending.isEmpty() || pending == QLatin1String("0") ? Command
                                                                     : pending + QLatin1Char(';') + Command;
        m_engine.saveDateTime();
        if (Command == QLatin1String("sudo reboot -f")
            && !PlatformTable::current().has(PlatformFact::ServiceRebootsBox)) {
            qCDebug(lcSync).noquote() << "SendSystemCommand: " << Command;
            ProcessRunner::startDetached(
                QStringLiteral("sudo"), { QStringLiteral("reboot"), QStringLiteral("-f") });
        } else {
            setParam(QStringLiteral("#200#"), pending, kServiceMailbox);
        }
        return true;
    }

    const bool reboot = Command == QLatin1String("sudo reboot -f");
    // A Pi 5 reports "debian"; without it its display commands would never run, but any Debian
    // machine reports that too, so there the platform name must be the Pi 5's as well.
    const PlatformRow &host = PlatformTable::host();
    const bool shellSystem = host.has(PlatformFact::RunsSystemCommandsInBash)
        && (!host.has(PlatformFact::SharedProductType) || &PlatformTable::current() == &host);
    const bool windows = host.has(PlatformFact::WindowsToolsAndPaths);
    if (windows && reboot && classVersion::NomCompteAssociation() != QLatin1String("34130_TALVERIDE")) {
        qCDebug(lcSync).noquote() << "SendSystemCommand Windows->Reboot" << Command;
        ProcessRunner::startDetached(QStringLiteral("shutdown"), { QStringLiteral("/r") });
    } else if (shellSystem) {
        qCDebug(lcSync).noquote() << "SendSystemCommand: " << Command;
        ProcessRunner::startDetached(QStringLiteral("bash"), { QStringLiteral("-c"), Command });
    } else if (windows) {
        qCDebug(lcSync).noquote() << "SendSystemCommand: " << Command;
        ProcessRunner::startDetached(QStringLiteral("cmd"), { QStringLiteral("/C"), Command });
    }
    return true;
}

bool SystemCommands::KillProgram(const QString &name)
{
    const PlatformRow &host = PlatformTable::host();
    if (host.has(PlatformFact::WindowsToolsAndPaths))
        ProcessRunner::startDetached(QStringLiteral("taskkill"),
            { QStringLiteral("/f"), QStringLiteral("/im"), name + QStringLiteral(".exe") });
    else if (host.has(PlatformFact::KillsWithKillall))
        ProcessRunner::startDetached(QStringLiteral("killall"), { name });
    return true;
}

bool SystemCommands::StartProgram()
{
    const QString program = PlatformTable::host().has(PlatformFact::WindowsToolsAndPaths)
        ? resolvePath(QStringLiteral("../") + m_ctx.m_programName + QStringLiteral("/LuPlayer.exe"))
        : resolvePath(QStringLiteral("../") + m_ctx.m_programName + QStringLiteral("/LuPlayer"));
    ProcessRunner::startDetached(program, { QStringLiteral("-style"), QStringLiteral("motif") });
    return true;
}

void SystemCommands::setWatchDog()
{
    if (!PlatformTable::current().has(PlatformFact::WritesWatchdogFile))
        return;
    m_watchdogCount += 1;
    setParam(QStringLiteral("WATCHDOG"), QString::number(m_watchdogCount),
        QStringLiteral("TEMP/WATCHDOG_KOBOX.lupub"));
}

void SystemCommands::slotFastRestartKoBox()
{
    qCDebug(lcSync).noquote() << "indice_FastRestart" << indice_FastRestart;
    if (indice_FastRestart == 0) {
        indice_FastRestart = 1;
        m_ctx.m_fastRestartTimer->start();
        ProcessRunner::startDetached(
            QStringLiteral("bash"), { SyncSettings::startScriptPath(), QStringLiteral("2") });
    } else if (indice_FastRestart < 5) {
        indice_FastRestart += 1;
    } else {
        indice_FastRestart = 0;
        m_ctx.m_fastRestartTimer->stop();
        emit quitDue();
    }
}

void SystemCommands::restartFromStart()
{
    indice_FastRestart = 0;
    slotFastRestartKoBox();
}
