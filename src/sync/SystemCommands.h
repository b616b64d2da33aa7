// The box's system commands and the program's own life: a command handed to the sibling
// service's mailbox or run detached as the platform runs it, the player program started or
// ended by name, the heartbeat file the outside watchdog reads, and the fast restart that
// launches the start script and ends this program five ticks of its timer later.
#pragma once

#include "SyncProcedure.h"

#include <QString>

class SystemCommands : public SyncProcedure
{
    Q_OBJECT
public:
    SystemCommands(LUSYNC &engine, SyncContext &context);

    // Each starts a detached program (or writes the mailbox) and reports no failure: always true.
    bool SendSystemCommand(const QString &Command);
    bool KillProgram(const QString &name);
    bool StartProgram();
    // One heartbeat: the counter, one more, into the watchdog file.
    void setWatchDog();
    // One step of the fast restart (a trigger, then each tick of the fast-restart timer).
    void slotFastRestartKoBox();
    // The status report's trigger: the countdown from its start, the start script launched again.
    void restartFromStart();

signals:
    // The countdown ran out: the engine ends the program.
    void quitDue();

private:
    int indice_FastRestart = 0;
    int m_watchdogCount = 0;
};
