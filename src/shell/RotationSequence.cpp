#include "RotationSequence.h"

#include "ChildObjects.h"
#include "DisplayConfigFiles.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "ProcessRunner.h"
#include "ScreenRules.h"
#include "ShellLog.h"
#include "ShellSettings.h"
#include "TagFileStore.h"
#include "TimerProcess.h"

#include <QDebug>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>

namespace {
const QString kScreenFile = QStringLiteral("DATA/SCREEN.txt");

// Steps past the ones a run always takes: the kanshi signal, then pgrep and labwc.
enum Step {
    ListOutputs = 0,
    OutputsListed = 1,
    ApplyOutputs = 2,
    OutputsApplied = 3,
    MapTouchPanel = 4,
    End = 5,
    KanshiSignalled = 30,
    LabwcFound = 40,
    LabwcReconfigured = 41,
    Hung = 110,
};
} // namespace

RotationSequence::RotationSequence(QObject *parent)
    : QObject(parent)
{
    m_processRotation = ChildObjects::makeProcess(this, "m_processRotation");
    m_processRotation->setProcessChannelMode(QProcess::MergedChannels);
    connect(
        m_processRotation, &QProcess::readyReadStandardOutput, this, &RotationSequence::readResultRotation);
    connect(m_processRotation, &QProcess::finished, this, &RotationSequence::finishedRotation);
    m_timerRotation = ChildObjects::makeTimer(this, ShellSettings::networkTimings().rotationStepMs,
        ChildObjects::Shot::Repeating, &RotationSequence::checkRotation, "m_timerRotation");
    m_timerProcess = new TimerProcess(this);
}

RotationSequence::~RotationSequence()
{
    ChildObjects::endChild(m_processRotation, this);
}

void RotationSequence::apply(int code)
{
    m_rotationTarget = code;
    m_timerRotation->start(ShellSettings::networkTimings().rotationStepMs);
}

bool RotationSequence::isRunning() const
{
    return m_timerRotation->isActive();
}

void RotationSequence::run(
    const QString &program, const QStringList &args, int waitMs, const QProcessEnvironment &environment)
{
    m_rotationFinished = false;
    m_outputRotation.clear();
    m_processRotation->setProcessEnvironment(environment);
    ProcessRunner::start(m_processRotation, program, args);
    m_timerProcess->start(waitMs);
}

bool RotationSequence::commandOver() const
{
    return m_rotationFinished || m_timerProcess->isFinished() == 1;
}

void RotationSequence::killHung()
{
    if (m_processRotation->state() == QProcess::NotRunning)
        return;
    qCWarning(lcShell).noquote() << "Rotation: commande sans réponse arrêtée";
    m_processRotation->kill();
    m_processRotation->waitForFinished(3000);
    m_rotationFinished = false;
}

void RotationSequence::checkRotation()
{
    qCDebug(lcShell).noquote() << "indice_Rotation=" << indice_Rotation;
    switch (indice_Rotation) {
    case ListOutputs:
        qCDebug(lcShell).noquote() << "Envoi de la commande->wlr=randr";
        run(QStringLiteral("wlr-randr"), {}, ShellSettings::networkTimings().rotationWaitMs);
        indice_Rotation = OutputsListed;
        break;
    case OutputsListed:
        if (!commandOver())
            break;
        if (!m_rotationFinished) {
            killHung();
            indice_Rotation = Hung;
            break;
        }
        m_outputName = m_outputRotation.contains(QLatin1String("HDMI-A-2")) ? QStringLiteral("HDMI-A-2")
                                                                            : QStringLiteral("HDMI-A-1");
        indice_Rotation = ApplyOutputs;
        break;
    case ApplyOutputs:
        applyOutputs();
        indice_Rotation = OutputsApplied;
        break;
    case OutputsApplied:
        if (!commandOver())
            break;
        if (!m_rotationFinished) {
            killHung();
            indice_Rotation = Hung;
            break;
        }
        // Whatever wlr-randr answered, kanshi rereads the profiles it was given.
        run(QStringLiteral("pkill"), { QStringLiteral("-HUP"), QStringLiteral("kanshi") },
            ShellSettings::networkTimings().rotationWaitMs);
        indice_Rotation = KanshiSignalled;
        break;
    case KanshiSignalled:
        if (!commandOver())
            break;
        killHung();
        indice_Rotation = MapTouchPanel;
        break;
    case MapTouchPanel:
        mapTouchPanel();
        break;
    case LabwcFound:
        if (!commandOver())
            break;
        killHung();
        reconfigureLabwc();
        break;
    case LabwcReconfigured:
        if (!commandOver())
            break;
        killHung();
        qCInfo(lcShell).noquote() << "[labwc] Dalle" << OutsideText::forLog(m_touchPanel, 256) << "mappée sur"
                                  << m_outputName << "dans" << DisplayConfigFiles::labwcPath();
        indice_Rotation = End;
        break;
    default:
        end();
        break;
    }
}

void RotationSequence::applyOutputs()
{
    const QString transform = ScreenRules::waylandTransform(m_rotationTarget);
    const QString mode = ScreenRules::resolutionMode(getParam(QStringLiteral("#LARGEUR#"), kScreenFile),
        getParam(QStringLiteral("#HAUTEUR#"), kScreenFile));
    DisplayConfigFiles::writeKanshiConfig(transform, mode);
    const QStringList args { QStringLiteral("--output"), m_outputName, QStringLiteral("--mode"), mode,
        QStringLiteral("--transform"), transform };
    qCDebug(lcShell).noquote() << "Envoi de la commande->"
                               << QStringLiteral("wlr-randr ") + args.join(QLatin1Char(' '))
            + QStringLiteral(" ; pkill -HUP kanshi");
    run(QStringLiteral("wlr-randr"), args, ShellSettings::networkTimings().rotationWaitMs);
}

void RotationSequence::mapTouchPanel()
{
    m_touchPanel = DisplayConfigFiles::detectTouchPanels();
    if (!DisplayConfigFiles::writeLabwcTouchConfig(m_touchPanel, m_outputName)) {
        indice_Rotation = End;
        return;
    }
    // labwc rereads its file when told through the running compositor's process number.
    run(QStringLiteral("pgrep"), { QStringLiteral("-x"), QStringLiteral("labwc") },
        ShellSettings::networkTimings().labwcWaitMs);
    indice_Rotation = LabwcFound;
}

void RotationSequence::reconfigureLabwc()
{
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    const QString pid = m_outputRotation.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (!number.match(pid).hasMatch()) {
        qCWarning(lcShell).noquote()
            << "[labwc] Aucun labwc en marche, configuration relue au prochain démarrage";
        indice_Rotation = End;
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LABWC_PID"), pid);
    run(QStringLiteral("labwc"), { QStringLiteral("--reconfigure") },
        ShellSettings::networkTimings().labwcWaitMs, environment);
    indice_Rotation = LabwcReconfigured;
}

void RotationSequence::end()
{
    m_timerRotation->stop();
    m_rotationFinished = false;
    indice_Rotation = ListOutputs;
    emit finished();
}

void RotationSequence::readResultRotation()
{
    const QByteArray bytes = m_processRotation->readAllStandardOutput();
    const qsizetype nul = bytes.indexOf('\0');
    m_outputRotation += QString::fromLatin1(nul < 0 ? bytes : bytes.left(nul));
    qCDebug(lcShell).noquote() << "m_processRotation->readyOut: " << OutsideText::forLog(bytes);
}

void RotationSequence::finishedRotation(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_rotationFinished = true;
    qCDebug(lcShell).noquote() << "finishedRotation: " << exitCode << "/" << exitStatus;
}
