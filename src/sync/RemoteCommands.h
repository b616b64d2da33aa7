// The server's commands over the remote-control channel: CMD (the player and the screen, and
// the information it asks for) and SAV (support actions, each first handed to the TCP control
// server), read from the tables below, with their debug and event-log lines. Jumps of the step
// machine (display off and on, reboot) are made at once only where the machine can leave its
// state (idle, or the power states); elsewhere they wait, in order, for the idle state to apply
// them. It also relays the live log lines every tick of the live-debug timer.
#pragma once

#include "RemoteMessage.h"
#include "SyncProcedure.h"

#include <QString>

class RemoteCommands : public SyncProcedure
{
    Q_OBJECT
public:
    RemoteCommands(LUSYNC &engine, SyncContext &context);

    void onMessage(const RemoteMessage &message);
    void readDebugFile();

signals:
    // SAV 2: a capture of the page, handed back for the channel.
    void screenshotRequested();

private:
    struct CmdData
    {
        int code = 0;
        QString url;
        int tps = 0;
        QString slide;
        QString playlist;
        bool loop = false;
    };
    struct SavData
    {
        int code = 0;
        QString url;
        QString date;
    };
    using CmdEffect = void (RemoteCommands::*)(const CmdData &);
    using SavEffect = void (RemoteCommands::*)(const SavData &);
    struct CmdRow
    {
        int code;
        const char *eventText; // nullptr: the "data=" line
        CmdEffect effect;
    };
    struct SavRow
    {
        int code;
        const char *eventText;
        SavEffect effect;
    };
    static const CmdRow *cmdRow(int code);
    static const SavRow *savRow(int code);

    void onCmd(const QJsonObject &data);
    void onSav(const QJsonObject &data);
    void jump(int step);

    void updatePlayer(const CmdData &);
    void systemInformation(const CmdData &);
    void hardwareInformation(const CmdData &);
    void screenOff(const CmdData &);
    void screenOn(const CmdData &);
    void launchUrl(const CmdData &data);
    void showEventPlaylist(const CmdData &data);
    void endEventPlaylist(const CmdData &);
    void showByCode(const CmdData &data);

    void startErrors(const SavData &);
    void stopErrors(const SavData &);
    void screenshot(const SavData &);
    void startDebug(const SavData &);
    void debugFile(const SavData &data);
    void reboot(const SavData &);
    void startDebugLive(const SavData &);
    void stopDebugLive(const SavData &);
    void eventFile(const SavData &data);
    void sendLogFile(int typeFile, const QString &prefix, const QString &date);
};
