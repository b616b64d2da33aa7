#include "RemoteCommands.h"

#include "AtomicFile.h"
#include "Clock.h"
#include "LUSYNC.h"
#include "LogFiles.h"
#include "MessageHandler.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "RemoteRules.h"
#include "SyncContext.h"
#include "SyncLog.h"

#include <QDebug>
#include <QTimer>

RemoteCommands::RemoteCommands(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

const RemoteCommands::CmdRow *RemoteCommands::cmdRow(int code)
{
    static const CmdRow rows[] = {
        { 1, "[WEBSOCKET CMD] Update Player (", &RemoteCommands::updatePlayer },
        { 2, "[WEBSOCKET CMD] System informations(", &RemoteCommands::systemInformation },
        { 3, "[WEBSOCKET CMD] Hardware informations(", &RemoteCommands::hardwareInformation },
        { 4, "[WEBSOCKET CMD] Screen SwitchOFF(", &RemoteCommands::screenOff },
        { 5, "[WEBSOCKET CMD] Screen SwitchON(", &RemoteCommands::screenOn },
        { 6, "[WEBSOCKET CMD] Launch (", &RemoteCommands::launchUrl },
        { 7, nullptr, &RemoteCommands::showEventPlaylist },
        { 8, nullptr, &RemoteCommands::endEventPlaylist },
        { 9, nullptr, &RemoteCommands::showByCode },
    };
    for (const CmdRow &row : rows)
        if (row.code == code)
            return &row;
    return nullptr;
}

const RemoteCommands::SavRow *RemoteCommands::savRow(int code)
{
    static const SavRow rows[] = {
        { 0, "[WEBSOCKET SAV] Start Error (", &RemoteCommands::startErrors },
        { 1, "[WEBSOCKET SAV] Stop Error (", &RemoteCommands::stopErrors },
        { 2, "[WEBSOCKET SAV] ScreenShot (", &RemoteCommands::screenshot },
        { 3, "[WEBSOCKET SAV] Start Debug (", &RemoteCommands::startDebug },
        { 4, "[WEBSOCKET SAV] Recept Debug File (", &RemoteCommands::debugFile },
        // 5 to 8 reach only the TCP control server.
        { 5, "[WEBSOCKET SAV] Update System (", nullptr },
        { 6, "[WEBSOCKET SAV] Start VPN (", nullptr },
        { 7, "[WEBSOCKET SAV] Start TeamViewer (", nullptr },
        { 8, "[WEBSOCKET SAV] Stop TeamViewer (", nullptr },
        { 9, "[WEBSOCKET SAV] Reboot (", &RemoteCommands::reboot },
        { 10, "[WEBSOCKET SAV] Start Debug Live (", &RemoteCommands::startDebugLive },
        { 11, "[WEBSOCKET SAV] Stop Debug Live (", &RemoteCommands::stopDebugLive },
        { 12, "[WEBSOCKET SAV] Recept Event File (", &RemoteCommands::eventFile },
    };
    for (const SavRow &row : rows)
        if (row.code == code)
            return &row;
    return nullptr;
}

void RemoteCommands::onMessage(const RemoteMessage &message)
{
    if (message.command == QLatin1String("CMD"))
        onCmd(message.data);
    else if (message.command == QLatin1String("SAV"))
        onSav(message.data);
}

void RemoteCommands::onCmd(const QJsonObject &data)
{
    CmdData cmd;
    cmd.code = data.value(QStringLiteral("CMD")).toInt();
    cmd.url = data.value(QStringLiteral("URL")).toString();
    cmd.tps = data.value(QStringLiteral("TPS")).toInt();
    cmd.slide = data.value(QStringLiteral("SLIDE")).toString();
    cmd.playlist = data.value(QStringLiteral("PLAYLIST")).toString();
    cmd.loop = data.value(QStringLiteral("LOOP")).toBool();
    qCDebug(lcSync).noquote() << QStringLiteral("WebSocket->command: CMD [data]=") + QString::number(cmd.code)
            + QStringLiteral("URL=") + OutsideText::forLog(cmd.url) + QStringLiteral(" TPS=")
            + QString::number(cmd.tps) + QStringLiteral(" SLIDE=") + OutsideText::forLog(cmd.slide)
            + QStringLiteral(" PLAYLIST=") + OutsideText::forLog(cmd.playlist) + QStringLiteral(" LOOP=")
            + (cmd.loop ? QStringLiteral("true") : QStringLiteral("false"));
    const CmdRow *row = cmdRow(cmd.code);
    if (m_ctx.m_etatWebSocket == 1) {
        QString line = row && row->eventText
            ? QString(QString::fromUtf8(row->eventText) + QString::number(cmd.code) + QLatin1Char(')'))
            : QString(QStringLiteral("[WEBSOCKET CMD] data=") + QString::number(cmd.code));
        if (cmd.code == 6)
            line += QStringLiteral(" URL=") + OutsideText::forLog(cmd.url) + QStringLiteral(" TPS=")
                + QString::number(cmd.tps);
        appendQEvents(line);
    }
    if (row)
        (this->*row->effect)(cmd);
}

void RemoteCommands::onSav(const QJsonObject &data)
{
    SavData sav;
    sav.code = data.value(QStringLiteral("SAV")).toInt();
    sav.url = data.value(QStringLiteral("URL")).toString();
    sav.date = data.value(QStringLiteral("DATE")).toString();
    qCDebug(lcSync).noquote() << QStringLiteral("WebSocket->command: SAV [data]=") + QString::number(sav.code)
            + QStringLiteral(" [url]=") + OutsideText::forLog(sav.url);
    const SavRow *row = savRow(sav.code);
    if (m_ctx.m_etatWebSocket == 1)
        appendQEvents(row
                ? QString(QString::fromUtf8(row->eventText) + QString::number(sav.code) + QLatin1Char(')'))
                : QString(QStringLiteral("[WEBSOCKET SAV] data=") + QString::number(sav.code)));
    emit m_engine.signalSavToTcpSocket(sav.code, sav.url);
    if (row && row->effect)
        (this->*row->effect)(sav);
}

// ---------------------------------------------------------------------------------------------
// Jumps of the step machine

void RemoteCommands::jump(int step)
{
    // Elsewhere the machine is starting up or in a cycle whose steps must run to their end.
    if (RemoteRules::jumpsAtOnce(m_ctx.Indice_guide))
        m_ctx.Indice_guide = step;
    else
        m_ctx.m_heldJumps.append(step);
}

// ---------------------------------------------------------------------------------------------
// CMD

void RemoteCommands::updatePlayer(const CmdData &)
{
    m_ctx.m_demandeMaj = 1;
}

void RemoteCommands::systemInformation(const CmdData &)
{
    m_engine.sendSystem();
}

void RemoteCommands::hardwareInformation(const CmdData &)
{
    m_engine.sendHardware();
}

void RemoteCommands::screenOff(const CmdData &)
{
    m_ctx.m_veilleWebSocket = 1;
    jump(SyncStep::StandbyDisplayOff);
}

void RemoteCommands::screenOn(const CmdData &)
{
    if (m_ctx.m_veilleWebSocket == 1)
        jump(SyncStep::WakeDisplayOn);
}

void RemoteCommands::launchUrl(const CmdData &data)
{
    emit m_engine.signalLaunchUrl(data.url, data.tps);
}

void RemoteCommands::showEventPlaylist(const CmdData &data)
{
    emit m_engine.signalAffichePlaylistEvent(1, data.playlist, data.loop);
}

void RemoteCommands::endEventPlaylist(const CmdData &)
{
    emit m_engine.signalAffichePlaylistEvent(0, QString(), false);
}

void RemoteCommands::showByCode(const CmdData &data)
{
    emit m_engine.signalAfficheParCode(data.slide, 0);
}

// ---------------------------------------------------------------------------------------------
// SAV

void RemoteCommands::startErrors(const SavData &)
{
    m_ctx.m_envoiErreurs = 1;
}

void RemoteCommands::stopErrors(const SavData &)
{
    m_ctx.m_envoiErreurs = 0;
}

void RemoteCommands::screenshot(const SavData &)
{
    emit screenshotRequested();
}

void RemoteCommands::startDebug(const SavData &)
{
    const QString path = resolvePath(QStringLiteral("DebugActif.txt"));
    const QByteArray today = Clock::today().toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + '\n';
    if (AtomicFile::write(path, today))
        m_engine.purgeQdebugFiles();
    else
        qCDebug(lcSync).noquote() << "qERROR: DebugActif.txt write\n";
    emit m_engine.signalActiveDebug();
}

void RemoteCommands::sendLogFile(int typeFile, const QString &prefix, const QString &date)
{
    const QString path = resolvePath(QString()) + prefix + date + QStringLiteral(".txt");
    // Only a day's log of the data root is read: any other text names no file.
    if (RemoteRules::isLogDate(date))
        m_engine.sendFile(typeFile, path);
    else
        m_engine.sendFileRefused(typeFile, path);
}

void RemoteCommands::debugFile(const SavData &data)
{
    sendLogFile(1, QStringLiteral("Qdebug-"), data.date);
}

void RemoteCommands::eventFile(const SavData &data)
{
    sendLogFile(2, QStringLiteral("QEvents-"), data.date);
}

void RemoteCommands::reboot(const SavData &)
{
    jump(SyncStep::Reboot);
}

void RemoteCommands::startDebugLive(const SavData &)
{
    emit m_engine.signalActiveDebugLive();
    m_ctx.m_timerDebugLive->start();
}

void RemoteCommands::stopDebugLive(const SavData &)
{
    emit m_engine.signaldesActiveDebugLive();
    m_ctx.m_timerDebugLive->stop();
}

void RemoteCommands::readDebugFile()
{
    const QString lines = MessageHandler::takeLiveDebug();
    if (!lines.isEmpty())
        m_engine.sendDebugLive(lines);
}
