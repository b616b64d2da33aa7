// The remote command poller, on its own one-second timer: it carries out the uploads the
// command file asked for, sends the status report once per status period, and once per period
// fetches the box's COMMAND.lupub from the server, hands its command word to DATA/COMMAND.txt,
// deletes it on the server and starts the programs it lists. While the remote-control channel
// is connected it neither reports nor fetches: the channel's state messages take their place.
#pragma once

#include "SyncProcedure.h"

#include <QList>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

class CommandPoller : public SyncProcedure
{
    Q_OBJECT
public:
    // The poller's steps (m_pollerStep), numbered as its log lines know them.
    enum Step : int {
        Rest = 0, // uploads, the status report, the fetch of the command file
        WaitCommandFile = 1,
        ReadCommandFile = 2,
        DeleteOnServer = 3,
        Pause = 4,
        CoolDown = 5,
        StartProgram = 10,
        NextProgram = 11,
        ProgramsStarted = 12,
        Done = 13, // until the step machine sets the step back to Rest
    };

    CommandPoller(LUSYNC &engine, SyncContext &context);
    ~CommandPoller() override;

    // One tick of the poller timer.
    void slotGetHttpCommandRemote();

    // As tests observe it.
    int statusCounter() const { return m_statusCounter; }
    QStringList programs() const { return m_ListCommandSys; }

private:
    void rest();
    void reportOrFetch();
    void upload(const QString &nameOnServer, const QString &path, int pathKind, bool markRunning);
    void uploadNamedFile();
    void waitCommandFile();
    void readCommandFile();
    void applyCommand(const QString &value);
    void pause();
    void coolDown();
    void startProgram();
    void nextProgram();

    int m_statusCounter = 0; // ticks since the last status report
    int m_stepWait = 0; // ticks spent in the pause and the cool-down
    QStringList m_ListCommandSys;
    int index_Command = 0;
    QList<QPointer<QProcess>> m_programs;
};
