#include "ResolutionCheck.h"

#include "ChildObjects.h"
#include "LUSYNC.h"
#include "OutsideText.h"
#include "PlatformTable.h"
#include "ProcessRunner.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TimerProcess.h"
#include "classVersion.h"

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QTimer>

namespace {
// The mirrored display of this brand and model shows the HDMI-1 picture turned over.
bool mirroredDisplay()
{
    return classVersion::Marque() == QLatin1String("VANTO")
        && classVersion::Model() == QLatin1String("Prismatek");
}
} // namespace

ResolutionCheck::ResolutionCheck(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

void ResolutionCheck::slotVerificationResolution()
{
    qCDebug(lcSync).noquote() << "indice_verificationResolution:" << indice_verificationResolution;
    runStep(indice_verificationResolution);
}

void ResolutionCheck::runStep(int step)
{
    int &next = indice_verificationResolution;
    TimerProcess &wait = *m_ctx.m_resolutionWait;
    switch (step) {
    case ListModes:
        listModes();
        break;
    case ReadModes:
        readModes();
        break;
    case LogModes:
        logModes();
        next = ChooseRoute;
        break;
    case ChooseRoute:
        chooseRoute();
        break;
    case Relaunch:
        relaunch();
        break;
    case CheckHdmi1:
        checkOutput(m_screens.hdmi1, m_screens.current1, FindHdmi1Mode);
        break;
    case FindHdmi1Mode:
        findHdmi1Mode();
        break;
    case Hdmi2Off:
        qCDebug(lcSync).noquote() << "******* Reprogrammation de la résolution de l'écran en "
                + m_nouvelleResolution + "**************";
        m_engine.SendSystemCommand(QStringLiteral("xrandr --output HDMI-2 --off"));
        next = SetHdmi1;
        break;
    case SetHdmi1:
        m_engine.SendSystemCommand(QStringLiteral("xrandr -s ") + m_nouvelleResolution);
        wait.start(SyncSettings::period(SyncSettings::Hdmi1SettleWait));
        next = WaitHdmi1;
        break;
    case WaitHdmi1:
    case WaitHdmi2:
        if (wait.isFinished() == 1)
            reprogrammingDone();
        break;
    case CheckHdmi2:
        checkOutput(m_screens.hdmi2, m_screens.current2, FindHdmi2Mode);
        break;
    case FindHdmi2Mode:
        // No mode is forced on HDMI-2.
        next = ConnectionRules::offersMode(m_screens.hdmi2, m_nouvelleResolution) ? Hdmi1Off : Stop;
        break;
    case Hdmi1Off:
        qCDebug(lcSync).noquote() << "******* Reprogrammation de la résolution de l'écran en "
                + m_nouvelleResolution + "**************";
        m_engine.SendSystemCommand(QStringLiteral("xrandr --output HDMI-1 --off"));
        next = SetHdmi2;
        break;
    case SetHdmi2:
        m_engine.SendSystemCommand(QStringLiteral("xrandr -s ") + m_nouvelleResolution);
        next = StartHdmi2Wait;
        break;
    case StartHdmi2Wait:
        wait.start(SyncSettings::period(SyncSettings::Hdmi2SettleWait));
        next = WaitHdmi2;
        break;
    case DualScreen:
        qCDebug(lcSync).noquote() << "Resolution 3840x1080 for dualscreen";
        m_engine.SendSystemCommand(QStringLiteral(
            "xrandr --output HDMI-1 --mode 1920x1080 --output HDMI-2 --mode 1920x1080 --right-of HDMI-1"));
        m_engine.SendSystemCommand(QStringLiteral("xrandr --setmonitor 3840x1080 auto HDMI-1,HDMI-2"));
        next = Stop;
        break;
    case SmallModeWait:
        wait.start(SyncSettings::period(SyncSettings::SmallModeRebootWait));
        next = SmallModeReboot;
        break;
    case SmallModeReboot:
        if (wait.isFinished() != 1)
            break;
        m_engine.SendSystemCommand(QStringLiteral("sudo reboot -f"));
        next = Stop;
        break;
    case AddFullHdMode:
        qCDebug(lcSync).noquote() << "Force l'ajout de la resolution " + m_nouvelleResolution;
        m_engine.SendSystemCommand(
            QStringLiteral("xrandr --newmode \"1920x1080\"  172.80  1920 2040 2248 2576  "
                           "1080 1081 1084 1118  -HSync +Vsync"));
        m_engine.SendSystemCommand(QStringLiteral("xrandr --addmode HDMI-1 1920x1080"));
        next = Relaunch;
        break;
    default:
        stop();
        break;
    }
}

void ResolutionCheck::listModes()
{
    if (!PlatformTable::current().has(SyncService::ChecksResolution)) {
        stop();
        return;
    }
    m_engine.clearXrandrFinished();
    m_engine.runXrandr({});
    m_screens = ConnectionRules::XrandrScreens();
    indice_verificationResolution = ReadModes;
}

void ResolutionCheck::readModes()
{
    // No time-out: xrandr is asked again by nothing else, and the check waits a tick at a time.
    if (!m_engine.xrandrFinished())
        return;
    m_screens = ConnectionRules::parseXrandr(m_engine.xrandrOutput());
    if (m_screens.hdmi1Connected && mirroredDisplay())
        m_engine.SendSystemCommand(QStringLiteral("xrandr --output HDMI-1 --reflect x"));
    indice_verificationResolution = m_screens.smallModeElsewhere ? SmallModeWait : LogModes;
}

void ResolutionCheck::logModes() const
{
    qCDebug(lcSync).noquote() << "****StarHDMI1=" << m_screens.current1;
    for (int i = 0; i < m_screens.hdmi1.size(); ++i)
        qCDebug(lcSync).noquote() << "ListResolutionHdmi1 " << i << " "
                                  << OutsideText::forLog(m_screens.hdmi1.at(i));
    qCDebug(lcSync).noquote() << "****StarHDMI2=" << m_screens.current2;
    for (int i = 0; i < m_screens.hdmi2.size(); ++i)
        qCDebug(lcSync).noquote() << "ListResolutionHdmi2 " << i << " "
                                  << OutsideText::forLog(m_screens.hdmi2.at(i));
}

void ResolutionCheck::chooseRoute()
{
    const QString screenFile = QStringLiteral("DATA/SCREEN.txt");
    m_nouvelleResolution = ConnectionRules::wantedResolution(
        getParam(QStringLiteral("#LARGEUR#"), screenFile), getParam(QStringLiteral("#HAUTEUR#"), screenFile));
    qCDebug(lcSync).noquote() << "**** NewResolution=" + m_nouvelleResolution + " ****";
    indice_verificationResolution = int(ConnectionRules::chooseRoute(
        int(m_screens.hdmi1.size()), int(m_screens.hdmi2.size()), m_relaunchCount > 0));
}

void ResolutionCheck::relaunch()
{
    qCDebug(lcSync).noquote() << "Relance dans 60 secondes pour trouver la bonne résolution ("
            + m_nouvelleResolution + ")";
    m_ctx.m_resolutionRelaunchTimer->start();
    m_relaunchCount += 1;
    stop();
}

void ResolutionCheck::checkOutput(const QStringList &modes, int current, Step next)
{
    indice_verificationResolution
        = ConnectionRules::needsReprogramming(modes, current, m_nouvelleResolution) ? next : Stop;
}

void ResolutionCheck::findHdmi1Mode()
{
    if (ConnectionRules::offersMode(m_screens.hdmi1, m_nouvelleResolution))
        indice_verificationResolution = Hdmi2Off;
    else if (m_nouvelleResolution == QLatin1String("1920x1080"))
        indice_verificationResolution = AddFullHdMode;
    else
        indice_verificationResolution = Relaunch;
}

void ResolutionCheck::reprogrammingDone()
{
    // The start-up runs again with the new screen.
    if (m_ctx.Indice_guide >= SyncStep::CheckProxy && m_ctx.Indice_guide <= SyncStep::WaitForAccount)
        m_ctx.Indice_guide = SyncStep::ReadIdentity;
    stop();
}

void ResolutionCheck::stop()
{
    m_ctx.m_resolutionTimer->stop();
    indice_verificationResolution = ListModes;
}

void ResolutionCheck::slotRelanceResolution()
{
    qCDebug(lcSync).noquote() << "slotRelanceResolution";
    m_ctx.m_resolutionTimer->start();
}

// ---------------------------------------------------------------------------------------------
// The external video program

void ResolutionCheck::stopVideoProcess()
{
    if (!PlatformTable::current().has(SyncService::StopsVideoProcess))
        return;
    const QString path = SyncSettings::videoPidPath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcSync).noquote() << "Impossible d'ouvrir " + path;
        return;
    }
    const QString pid = QString::fromLocal8Bit(file.readLine(64)).remove(QLatin1Char('\n'));
    file.close();
    // Only a process number: a sign, a group, 0 or 1 would end far more than the video.
    if (!ConnectionRules::isKillablePid(pid)) {
        qCWarning(lcSync).noquote() << "PID vide trouvé dans " + path;
        return;
    }
    QProcess *process = ChildObjects::makeProcess(&m_engine);
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    qCDebug(lcSync).noquote() << "sudo kill " + pid;
    ProcessRunner::start(process, QStringLiteral("sudo"), { QStringLiteral("kill"), pid });
    process->waitForStarted(100);
    qCDebug(lcSync).noquote() << "Processus vidéo arrêté avec PID:" << pid;
}
