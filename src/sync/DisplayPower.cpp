#include "DisplayPower.h"

#include "BuildSettings.h"
#include "ChildObjects.h"
#include "LUSYNC.h"
#include "LogFiles.h"
#include "OutsideText.h"
#include "PlatformTable.h"
#include "ProcessRunner.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "classVersion.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
using PowerTool = PlatformRow::DisplayPowerTool;

// A tool's output past this is not kept: the checks read a few lines of it.
const int kMostOutput = 256 * 1024;
// The display answers on this machine; one that does not within this is given up.
const int kTvAnswerWaitMs = 10000;
const qint64 kMostTvAnswer = 64 * 1024;

// The mirrored display of this brand and model shows the HDMI-1 picture turned over.
bool mirroredDisplay()
{
    return classVersion::Marque() == QLatin1String("VANTO")
        && classVersion::Model() == QLatin1String("Prismatek");
}

QString exitStatusName(QProcess::ExitStatus status)
{
    return QString::fromLatin1(QMetaEnum::fromType<QProcess::ExitStatus>().valueToKey(status));
}
} // namespace

DisplayPower::DisplayPower(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
    , m_tvNetwork(new QNetworkAccessManager(this))
    , m_tvAddress(QString::fromLatin1(BuildSettings::tvAddress))
    , m_tvPreSharedKey(QString::fromLatin1(BuildSettings::tvPreSharedKey))
{
    // The display is on this machine: no proxy stands between.
    m_tvNetwork->setProxy(QNetworkProxy::NoProxy);
    setUpTool(m_xrandr, &DisplayPower::readResultCommandXrandr, &DisplayPower::finishedXrandr);
    setUpTool(m_cec, &DisplayPower::readResultCommandCEC, &DisplayPower::finishedCEC);
}

DisplayPower::~DisplayPower()
{
    // The tvservice runs too: no child outlives the engine or is left a zombie.
    const QList<QProcess *> children = findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly);
    for (QProcess *process : children)
        ChildObjects::endChild(process, this);
}

// ---------------------------------------------------------------------------------------------
// Display on and off

bool DisplayPower::StartHdmi()
{
    qCDebug(lcSync).noquote() << "StartHdmi!!!";
    if (m_ctx.m_etatWebSocket == 1)
        appendQEvents(QStringLiteral("[START HDMI]"));
    switch (PlatformTable::current().displayPowerTool) {
    case PowerTool::Tvservice:
        startTvservice(QStringLiteral("-p"));
        break;
    case PowerTool::Xrandr:
        m_engine.SendSystemCommand(QStringLiteral("xrandr --output DP-1 --auto"));
        m_engine.SendSystemCommand(mirroredDisplay()
                ? QStringLiteral("xrandr --output HDMI-1 --auto --reflect x")
                : QStringLiteral("xrandr --output HDMI-1 --auto"));
        m_engine.SendSystemCommand(QStringLiteral("xrandr --output HDMI-2 --auto"));
        break;
    case PowerTool::FirmwareAndCec: {
        m_engine.SendSystemCommand(QStringLiteral("vcgencmd display_power 1"));
        const QString line = QStringLiteral("echo 'on 0.0.0.0' | cec-client -s");
        qCDebug(lcSync).noquote() << line;
        runCec(line);
        break;
    }
    case PowerTool::None:
        break;
    }
    setDisplay(true);
    return true;
}

bool DisplayPower::StopHdmi()
{
    qCDebug(lcSync).noquote() << "StopHdmi!!!";
    m_ctx.reportEvent(QStringLiteral("Déclenchement STOPHDMI"), QStringLiteral("[STOP HDMI]"));
    switch (PlatformTable::current().displayPowerTool) {
    case PowerTool::Tvservice:
        startTvservice(QStringLiteral("-o"));
        break;
    case PowerTool::Xrandr:
        for (const char *output : { "DP-1", "HDMI-1", "HDMI-2" })
            m_engine.SendSystemCommand(QStringLiteral("xrandr --output %1 --off").arg(QLatin1String(output)));
        break;
    case PowerTool::FirmwareAndCec: {
        m_engine.SendSystemCommand(QStringLiteral("vcgencmd display_power 0"));
        const QString line = QStringLiteral("echo 'standby 0.0.0.0' | cec-client -s");
        qCDebug(lcSync).noquote() << line;
        runCec(line);
        break;
    }
    case PowerTool::None:
        break;
    }
    setDisplay(false);
    return true;
}

void DisplayPower::setDisplay(bool on)
{
    // The overlay's notifier only on a change; the signal every time.
    m_engine.setEcranNoirVisible(!on);
    emit m_engine.signalEcranNoir(!on);
}

void DisplayPower::startTvservice(const QString &argument)
{
    QProcess *process = ChildObjects::makeProcess(this);
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    ProcessRunner::start(process, SyncSettings::tvservicePath(), { argument });
    if (!process->waitForStarted(1000))
        qCWarning(lcSync).noquote() << "tvservice" << argument << "ne démarre pas:" << process->errorString();
}

// ---------------------------------------------------------------------------------------------
// The CEC and xrandr processes

void DisplayPower::setUpTool(
    Tool &tool, void (DisplayPower::*output)(), void (DisplayPower::*finished)(int, QProcess::ExitStatus))
{
    tool.process = ChildObjects::makeProcess(this);
    tool.process->setProcessChannelMode(QProcess::MergedChannels);
    // A CEC command is a pipeline in bash: ending it ends all of it.
    ChildObjects::ownProcessGroup(tool.process);
    connect(tool.process, &QProcess::readyReadStandardOutput, this, output);
    connect(tool.process, &QProcess::finished, this, finished);
    connect(tool.process, &QProcess::errorOccurred, this, [this, &tool](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            startFailed(tool);
    });
    // A tool that hangs must not hold the commands waiting behind it for ever.
    tool.runLimit
        = ChildObjects::makeTimer(this, SyncSettings::displayToolRunLimitMs(), ChildObjects::Shot::Single);
    connect(tool.runLimit, &QTimer::timeout, this, [&tool] {
        qCWarning(lcSync).noquote() << "CmdLine->" + QLatin1String(tool.name) + ": trop long, arrêté";
        ChildObjects::killGroup(tool.process);
    });
}

void DisplayPower::runCec(const QString &commandLine)
{
    run(m_cec, QStringLiteral("bash"), { QStringLiteral("-c"), commandLine });
}

void DisplayPower::endCecRun()
{
    if (m_cec.process->state() == QProcess::NotRunning)
        return;
    qCDebug(lcSync).noquote() << "CmdLine->CEC: arrêté";
    ChildObjects::killGroup(m_cec.process);
}

void DisplayPower::runXrandr(const QStringList &arguments)
{
    run(m_xrandr, QStringLiteral("xrandr"), arguments);
}

void DisplayPower::run(Tool &tool, const QString &program, const QStringList &arguments)
{
    if (tool.process->state() == QProcess::NotRunning && !tool.hasWaiting) {
        start(tool, program, arguments);
        return;
    }
    qCDebug(lcSync).noquote() << "CmdLine->" + QLatin1String(tool.name)
            + ": en attente de la commande en cours";
    tool.hasWaiting = true;
    tool.waitingProgram = program;
    tool.waitingArguments = arguments;
}

void DisplayPower::start(Tool &tool, const QString &program, const QStringList &arguments)
{
    tool.output.clear();
    tool.outputCut = false;
    tool.finished = false;
    // Before the start, whose failure may be told at once and stops it again.
    tool.runLimit->start(SyncSettings::displayToolRunLimitMs());
    ProcessRunner::start(tool.process, program, arguments);
}

void DisplayPower::read(Tool &tool)
{
    const QByteArray bytes = tool.process->readAllStandardOutput();
    if (bytes.isEmpty())
        return;
    qCDebug(lcSync).noquote() << "CmdLine->readyOut" + QLatin1String(tool.name) + ": "
            + OutsideText::forLog(bytes);
    const QString text = QString::fromLocal8Bit(bytes);
    const qsizetype room = kMostOutput - tool.output.size();
    tool.output += text.left(qMax<qsizetype>(room, 0));
    if (text.size() > room && !tool.outputCut) {
        tool.outputCut = true;
        qCDebug(lcSync).noquote() << "CmdLine->" + QLatin1String(tool.name) + ": sortie tronquée";
    }
}

void DisplayPower::ended(Tool &tool, int exitCode, QProcess::ExitStatus exitStatus)
{
    read(tool);
    tool.runLimit->stop();
    qCDebug(lcSync).noquote() << "CmdLine->finished" + QLatin1String(tool.name) + ": " << exitCode
                              << exitStatusName(exitStatus);
    if (!tool.hasWaiting) {
        tool.finished = true;
        return;
    }
    // The waiting command starts once the process has wound up; until then nothing has finished.
    QTimer::singleShot(0, this, [this, &tool] {
        if (!tool.hasWaiting || tool.process->state() != QProcess::NotRunning)
            return;
        tool.hasWaiting = false;
        start(tool, tool.waitingProgram, tool.waitingArguments);
    });
}

void DisplayPower::startFailed(Tool &tool)
{
    tool.runLimit->stop();
    qCWarning(lcSync).noquote() << "CmdLine->" + QLatin1String(tool.name) + ": démarrage impossible:"
                                << tool.process->errorString();
    ended(tool, -1, QProcess::CrashExit);
}

void DisplayPower::readResultCommandCEC()
{
    read(m_cec);
}

void DisplayPower::finishedCEC(int exitCode, QProcess::ExitStatus exitStatus)
{
    ended(m_cec, exitCode, exitStatus);
}

void DisplayPower::readResultCommandXrandr()
{
    read(m_xrandr);
}

void DisplayPower::finishedXrandr(int exitCode, QProcess::ExitStatus exitStatus)
{
    ended(m_xrandr, exitCode, exitStatus);
}

// ---------------------------------------------------------------------------------------------
// The display's REST interface

void DisplayPower::sendSonyReboot()
{
    sendSonyRequest(QStringLiteral("requestReboot"), 10, QJsonObject());
}

void DisplayPower::sendSonySetPlayContent(bool power)
{
    sendSonyRequest(QStringLiteral("setPowerSavingMode"), 52,
        { { QStringLiteral("mode"), power ? QStringLiteral("off") : QStringLiteral("pictureOff") } });
}

void DisplayPower::sendSonyRequest(const QString &method, int id, const QJsonObject &params)
{
    const QJsonObject body { { QStringLiteral("method"), method },
        { QStringLiteral("version"), QStringLiteral("1.0") }, { QStringLiteral("id"), id },
        { QStringLiteral("params"), QJsonArray { params } } };
    const QUrl url(QStringLiteral("http://") + m_tvAddress + QStringLiteral("/sony/system"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("X-Auth-PSK", m_tvPreSharedKey.toUtf8());
    request.setTransferTimeout(kTvAnswerWaitMs);
    // The key goes to the display alone, never on to where an answer would send it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    qCDebug(lcSync).noquote() << method + QStringLiteral(": ") + url.toString();

    QNetworkReply *reply = m_tvNetwork->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        if (reply->bytesAvailable() > kMostTvAnswer)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { logSonyReply(reply); });
}

void DisplayPower::logSonyReply(QNetworkReply *reply)
{
    if (reply->error() == QNetworkReply::NoError)
        qCDebug(lcSync).noquote() << "Réponse:" << OutsideText::forLog(reply->read(kMostTvAnswer));
    else
        qCWarning(lcSync).noquote() << "Erreur:" << OutsideText::forLog(reply->errorString());
    reply->deleteLater();
}
