#include "CommandPoller.h"

#include "ChildObjects.h"
#include "Clock.h"
#include "Controller.h"
#include "LUSYNC.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "ProcessRunner.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "TagFileStore.h"
#include "TransferStatus.h"
#include "classParam.h"

#include <QDebug>
#include <QFile>

namespace {
const QString kCommandFile = QStringLiteral("DATA/COMMAND.txt");
const QString kRemoteCommandName = QStringLiteral("COMMAND.lupub");
// A command file holds a command and a few program paths; anything far larger is not one.
const qint64 kMaxCommandFileBytes = 64 * 1024;
// The fetch happens on this tick of each status period.
const int kFetchTick = 30;

bool isUnsetValue(const QString &value)
{
    return value == QLatin1String("NULL") || value == QLatin1String("PB_OPEN");
}
} // namespace

CommandPoller::CommandPoller(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

CommandPoller::~CommandPoller()
{
    for (QProcess *process : std::as_const(m_programs))
        ChildObjects::endChild(process, this);
}

void CommandPoller::slotGetHttpCommandRemote()
{
    m_statusCounter += 1;
    if (m_ctx.m_etatWebSocket == 1) {
        m_statusCounter = 0;
        m_engine.sendState();
    }
    switch (m_ctx.m_pollerStep) {
    case Rest:
        rest();
        break;
    case WaitCommandFile:
        waitCommandFile();
        break;
    case ReadCommandFile:
        readCommandFile();
        break;
    case DeleteOnServer:
        m_engine.requestDeleteFile(m_ctx.m_accountFolder + QLatin1Char('/') + kRemoteCommandName);
        m_stepWait = 0;
        m_ctx.m_pollerStep = Pause;
        break;
    case Pause:
        pause();
        break;
    case CoolDown:
        coolDown();
        break;
    case StartProgram:
        startProgram();
        break;
    case NextProgram:
        nextProgram();
        break;
    case ProgramsStarted:
        m_ctx.m_pollerStep = Done;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Uploads, the status report and the fetch

void CommandPoller::rest()
{
    // Only while the step machine rests (or hashes) and the worker is free.
    const bool engineResting
        = m_ctx.Indice_guide == SyncStep::Idle || m_ctx.Indice_guide == SyncStep::HashLocalMedia;
    if (!engineResting || m_ctx.m_FLAG_FichierEnvoye == TransferStatus::Started
        || m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Started)
        return;

    const QString date = Clock::today().toString(QStringLiteral("yy-MM-dd"));
    switch (m_ctx.m_pendingUpload) {
    case 5:
        uploadNamedFile();
        m_ctx.m_pendingUpload = 0;
        m_stepWait = 0;
        m_ctx.m_pollerStep = CoolDown;
        return;
    case 1:
        upload(QStringLiteral("EVENTS.lupub"), QStringLiteral("DATA/LOG/Events.lupub"), 0, true);
        m_ctx.m_pendingUpload = 0;
        m_stepWait = 0;
        m_ctx.m_pollerStep = CoolDown;
        break; // the report or the fetch may follow in this tick
    case 3:
        m_ctx.m_pendingUpload = 0;
        upload(QStringLiteral("LuSync") + date + QStringLiteral(".txt"),
            QStringLiteral("DATA/LOG/LuSync-") + date + QStringLiteral(".txt"), 0, true);
        return;
    case 4:
        m_ctx.m_pendingUpload = 0;
        upload(QStringLiteral("LuplayingLive.txt"), QStringLiteral("DATA/LOG/PlayingLive.txt"), 0, true);
        return;
    case 7: {
        m_ctx.m_pendingUpload = 0;
        const QString name = QStringLiteral("Qdebug-") + date + QStringLiteral(".txt");
        upload(name, name, 0, true);
        return;
    }
    default:
        break;
    }
    reportOrFetch();
}

void CommandPoller::upload(const QString &nameOnServer, const QString &path, int pathKind, bool markRunning)
{
    emit m_ctx.m_controller->signalurltoUpload(nameOnServer, path, QString(), 1, pathKind);
    if (markRunning)
        m_ctx.m_FLAG_FichierEnvoye = TransferStatus::Started;
}

void CommandPoller::uploadNamedFile()
{
    const QString &argument = m_ctx.m_command_Upload_Argu;
    qCDebug(lcSync).noquote() << "INDIC_COMMAND UPLOADFILE m_command_Upload_Argu:"
                              << OutsideText::forLog(argument);
    QString name = argument.section(QLatin1Char('/'), -1);
    if (name.isEmpty())
        name = QStringLiteral("UploadFile");
    qCDebug(lcSync).noquote() << "INDIC_COMMAND UPLOADFILE tmpName:" << OutsideText::forLog(name);
    // The worker's own status pair marks this upload running.
    upload(Clock::today().toString(QStringLiteral("yy-MM-dd")) + name, argument, 1, false);
}

void CommandPoller::reportOrFetch()
{
    if (m_statusCounter > m_ctx.m_statusThreshold) {
        m_statusCounter = 0;
        m_engine.sendStatus();
        return;
    }
    if (m_statusCounter != kFetchTick)
        return;
    const QString url = m_ctx.m_serverFolder + m_ctx.m_accountFolder + QLatin1Char('/') + kRemoteCommandName;
    emit m_ctx.m_controller->signalurltodownload(url, m_ctx.m_downloadDataFolder, 0);
    m_ctx.m_FLAG_FichierTelecharge = TransferStatus::Started;
    m_ctx.m_TimerGeneral = 0;
    m_ctx.m_compteurActivite = 0;
    m_stepWait = 0;
    m_ctx.m_pollerStep = WaitCommandFile;
}

void CommandPoller::waitCommandFile()
{
    m_ctx.m_compteurActivite += 1;
    if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Done)
        m_ctx.m_pollerStep = ReadCommandFile;
    else if (m_ctx.downloadGivenUp()) // none on the server, or no progress
        m_ctx.m_pollerStep = CoolDown;
}

// ---------------------------------------------------------------------------------------------
// The command file

void CommandPoller::readCommandFile()
{
    const QString relative = m_ctx.m_downloadDataFolder + kRemoteCommandName;
    const QString path = resolvePath(relative);
    qCDebug(lcSync).noquote() << "INDIC_COMMAND + 2:" << path;
    m_stepWait = 0;
    QFile file(path);
    const bool readable = file.open(QIODevice::ReadOnly);
    const qint64 size = readable ? file.size() : 0;
    file.close();
    classParam store;
    if (!readable) {
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" read\n");
        m_ctx.m_pollerStep = CoolDown;
    } else if (size > kMaxCommandFileBytes) {
        qCWarning(lcSync).noquote() << "COMMAND.lupub refusé," << size << "octets";
        m_ctx.m_pollerStep = CoolDown;
    } else if (!store.loadParams(relative, { QStringLiteral("ALL") })) {
        m_ctx.m_pollerStep = CoolDown;
    } else {
        qCDebug(lcSync).noquote() << "FILE COMMAND.lupub R2CUPERATION COMMAND";
        QString value = store.getValue(QStringLiteral("COMMANDHTTP"));
        applyCommand(value);
        // The programs are read only after a command, up to the first gap in their numbers.
        m_ListCommandSys.clear();
        for (int k = 0; !isUnsetValue(value); ++k) {
            value = store.getValue(QStringLiteral("COMMAND_PASS") + (k ? QString::number(k) : QString()));
            qCDebug(lcSync).noquote() << "ResultName COMMAND:" << OutsideText::forLog(value);
            if (!isUnsetValue(value))
                m_ListCommandSys << value;
        }
        m_ctx.m_pollerStep = DeleteOnServer;
    }
    // A later fetch always starts from a clean folder.
    QFile::remove(path);
}

void CommandPoller::applyCommand(const QString &value)
{
    if (!isUnsetValue(value)) {
        qCDebug(lcSync).noquote() << "INDIC_COMMAND + 2 :" << OutsideText::forLog(value);
        const QStringList parts = value.split(QLatin1Char('|'));
        if (parts.size() < 2) {
            setParam(QStringLiteral("#200#"), value, kCommandFile);
        } else {
            m_ctx.m_command_Upload_Argu = parts.at(1);
            qCDebug(lcSync).noquote()
                << "INDIC_COMMAND + 2 m_command_Upload_Argu :" << OutsideText::forLog(parts.at(1));
            setParam(QStringLiteral("#200#"), parts.at(0), kCommandFile);
        }
    }
    qCDebug(lcSync).noquote() << "ResultName COMMANDHTTP:" << OutsideText::forLog(value);
}

void CommandPoller::pause()
{
    m_stepWait += 1;
    if (m_stepWait <= 10)
        return;
    if (m_ListCommandSys.isEmpty()) {
        m_ctx.m_pollerStep = CoolDown;
    } else {
        index_Command = 0;
        m_ctx.m_pollerStep = StartProgram;
    }
}

void CommandPoller::coolDown()
{
    m_stepWait += 1;
    if (m_stepWait > 5)
        m_ctx.m_pollerStep = Rest;
}

// ---------------------------------------------------------------------------------------------
// The programs

void CommandPoller::startProgram()
{
    const QString program = m_ListCommandSys.value(index_Command);
    qCDebug(lcSync).noquote() << "m_ListCommandSys:"
                              << OutsideText::forLog(m_ListCommandSys.join(QLatin1Char(',')));
    qCDebug(lcSync).noquote() << "CommandToSend:" << OutsideText::forLog(program)
                              << "index_Command:" << index_Command;
    // The whole text names the program: no arguments, no shell. What it prints is not kept.
    QProcess *process = ChildObjects::makeProcess(this);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    m_programs.removeAll(nullptr);
    m_programs << process;
    ProcessRunner::start(process, program, {});
    m_ctx.m_pollerStep = NextProgram;
}

void CommandPoller::nextProgram()
{
    qCDebug(lcSync).noquote() << "INDIC_COMMAND + 11"
                              << "index_Command" << index_Command
                              << "m_ListCommandSys.count():" << m_ListCommandSys.size();
    if (index_Command >= m_ListCommandSys.size() - 1) {
        m_ctx.m_pollerStep = ProgramsStarted;
    } else {
        index_Command += 1;
        m_ctx.m_pollerStep = StartProgram;
    }
}
