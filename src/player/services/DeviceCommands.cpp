#include "DeviceCommands.h"

#include "BrightnessClient.h"
#include "ChildObjects.h"
#include "PathResolver.h"
#include "PlayerLog.h"
#include "ProcessRunner.h"
#include "SlideScripts.h"
#include "TagFileStore.h"

#include <QFile>
#include <QProcess>
#include <QTimer>

using namespace DeviceActions;

namespace {
const QString kPresets = QStringLiteral("DATA/VANTO.txt");
}

DeviceCommands::DeviceCommands(const QString &platform, const QString &marque, QObject *parent)
    : QObject(parent)
    , m_drivesDevices(drivesDevices(platform))
    , m_vanto(isVanto(marque))
{
    m_timerParfum = ChildObjects::makeTimer(this, 10000, ChildObjects::Shot::Repeating, "timerParfum");
    connect(m_timerParfum, &QTimer::timeout, this, &DeviceCommands::slotStatusParfum);
    m_processAction = ChildObjects::makeProcess(this, "processAction");
    m_brightness = new BrightnessClient(this);
}

DeviceCommands::~DeviceCommands()
{
    stopProcesses();
}

void DeviceCommands::stopProcesses()
{
    ChildObjects::endChild(m_processAction, this);
    // Command processes still running end in their own destructors: none may call back.
    for (QProcess *process : findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly))
        process->disconnect(this);
}

void DeviceCommands::setSettings(const DeviceActions::Settings &settings)
{
    m_settings = settings;
    m_brightness->setService(settings.brightnessHost, settings.brightnessPort, settings.brightnessWaitMs);
}

void DeviceCommands::runCommand(const Command &command)
{
    QList<Command> &queue = m_pendingCommands[command.program];
    queue.append(command);
    if (queue.size() == 1)
        startNextCommand(command.program);
}

void DeviceCommands::startNextCommand(const QString &program)
{
    const QList<Command> queue = m_pendingCommands.value(program);
    if (queue.isEmpty())
        return;
    auto *process = new QProcess(this);
    const auto next = [this, process, program] {
        process->disconnect(this);
        process->deleteLater();
        QList<Command> &pending = m_pendingCommands[program];
        if (!pending.isEmpty())
            pending.removeFirst();
        startNextCommand(program);
    };
    connect(process, &QProcess::finished, this, next);
    connect(process, &QProcess::errorOccurred, this, [next](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            next();
    });
    ProcessRunner::start(process, queue.first().program, queue.first().arguments);
}

bool DeviceCommands::runInProcess(QProcess *process, const Command &command)
{
    if (process->state() != QProcess::NotRunning)
        return false;
    ProcessRunner::start(process, command.program, command.arguments);
    return true;
}

void DeviceCommands::setOverlayAlpha(int alpha)
{
    runInProcess(m_processAction, overlayAlpha(m_settings, alpha));
}

void DeviceCommands::ensureVantoPresets()
{
    if (QFile::exists(resolvePath(kPresets)))
        return;
    setParam(QStringLiteral("Volume"), QStringLiteral("100"), kPresets);
    setParam(QStringLiteral("Luminosite"), QStringLiteral("100"), kPresets);
    setParam(QStringLiteral("Parfum"), QStringLiteral("0"), kPresets);
}

DeviceCommands::Presets DeviceCommands::readStartupPresets()
{
    m_volume = -1;
    m_parfum = -1;
    m_lumino = -1;
    ensureVantoPresets();
    setParam(QStringLiteral("Luminosite"), QStringLiteral("100"), kPresets);
    Presets presets;
    presets.volume = getParam(QStringLiteral("Volume"), kPresets).toInt();
    presets.luminosite = getParam(QStringLiteral("Luminosite"), kPresets).toInt();
    presets.parfum = getParam(QStringLiteral("Parfum"), kPresets).toInt();
    return presets;
}

void DeviceCommands::applyStartupPresets(const Presets &presets)
{
    slotActions(m_etatVeille, m_etatParfum, presets.volume, presets.parfum, presets.luminosite);
    m_timerParfum->start();
}

void DeviceCommands::sendBrightnessToPython(float ratio)
{
    m_brightness->send(ratio);
}

void DeviceCommands::slotActions(int etat_veille, int etat_parfum, int volume, int parfum, int luminosite)
{
    qCDebug(lcPlayer) << "Etat de la veille=" << etat_veille;
    qCDebug(lcPlayer) << "Etat du parfum=" << etat_parfum;
    qCDebug(lcPlayer) << "Action en volume=" << volume;
    qCDebug(lcPlayer) << "Action en parfum=" << parfum;
    qCDebug(lcPlayer) << "Action en luminosite=" << luminosite;
    volume = clampPercent(volume);
    luminosite = clampPercent(luminosite);
    m_etatParfum = etat_parfum;

    if (etat_veille != m_etatVeille) {
        m_etatVeille = etat_veille;
        if (m_drivesDevices && etat_veille == 1)
            enterStandby();
        else if (m_drivesDevices)
            wake(luminosite);
    }
    // Standby and the other platforms take nothing more.
    if (!m_drivesDevices || etat_veille != 0)
        return;
    if (volume != m_volume)
        applyVolume(volume);
    if (!m_vanto)
        return;
    if (parfum != m_parfum)
        applyScent(parfum);
    if (luminosite != m_lumino)
        applyBrightness(luminosite);
}

void DeviceCommands::enterStandby()
{
    if (!m_vanto) {
        runCommand(DeviceActions::volume(m_settings, 0));
        runCommand(displayPower(false));
        qCDebug(lcPlayer) << "slotActions-->vcgencmd display_power 0";
        return;
    }
    if (m_scripts && m_scripts->scriptEnCours()) {
        runCommand(stopScripts());
        for (int i = 0; i < 3; ++i)
            runCommand(standbyScript(m_settings));
        qCDebug(lcPlayer).noquote() << "Execute le python: " + standbyScript(m_settings).line();
    }
    setOverlayAlpha(0);
    runCommand(systemVolume(0));
    emit scentRequested(QStringLiteral("0"));
    qCDebug(lcPlayer) << "slotActions-->workerPlayer-parfum:" << 0;
}

void DeviceCommands::wake(int luminosite)
{
    if (!m_vanto) {
        runCommand(DeviceActions::volume(m_settings, m_volume));
        runCommand(displayPower(true));
        qCDebug(lcPlayer) << "slotActions-->vcgencmd display_power 1";
        return;
    }
    m_lumino = 100;
    if (luminosite <= 15) {
        qCDebug(lcPlayer) << "Aucun pilotage d'une luminosité < 15%";
    } else {
        const int alpha = alphaFor(luminosite);
        qCDebug(lcPlayer) << "Valeur Luminosite convertie : " << alpha;
        setOverlayAlpha(alpha);
    }
    setParam(QStringLiteral("Luminosite"), QString::number(luminosite), kPresets);
    runCommand(systemVolume(m_volume));
    emit scentRequested(QString::number(diffuserIntensity(m_parfum)));
    if (m_scripts)
        m_scripts->runLastScriptAgain();
}

void DeviceCommands::applyVolume(int volume)
{
    m_volume = volume;
    if (!m_vanto) {
        emit commandVolumeChanged(volume);
        const Command command = DeviceActions::volume(m_settings, volume);
        runCommand(command);
        qCDebug(lcPlayer).noquote() << "slotActions-->" + command.line();
        return;
    }
    const Command command = systemVolume(volume);
    runCommand(command);
    setParam(QStringLiteral("Volume"), QString::number(volume), kPresets);
    qCDebug(lcPlayer).noquote() << "slotActions-->" + command.line();
}

// The level is kept as sent; only the diffuser gets it halved.
void DeviceCommands::applyScent(int parfum)
{
    m_parfum = parfum;
    const int intensity = diffuserIntensity(parfum);
    emit scentRequested(QString::number(intensity));
    qCDebug(lcPlayer) << "slotActions-->workerPlayer-parfum:" << intensity;
    setParam(QStringLiteral("Parfum"), QString::number(parfum), kPresets);
    if (intensity >= 1)
        m_timerParfum->start();
    else
        m_timerParfum->stop();
}

void DeviceCommands::applyBrightness(int luminosite)
{
    m_lumino = luminosite;
    float ratio = 0.15f;
    if (luminosite <= 15) {
        qCDebug(lcPlayer) << "Aucun pilotage d'une luminosité < 15%";
        setOverlayAlpha(38);
    } else {
        const int alpha = alphaFor(luminosite);
        qCDebug(lcPlayer) << "Valeur Luminosite convertie : " << alpha;
        setOverlayAlpha(alpha);
        qCDebug(lcPlayer).noquote() << "Valeur Luminosite sole : " + ratioText(luminosite);
        ratio = luminosite / 100.0f;
    }
    sendBrightnessToPython(ratio);
    setParam(QStringLiteral("Luminosite"), QString::number(luminosite), kPresets);
}

void DeviceCommands::slotStatusParfum()
{
    qCDebug(lcPlayer) << "indice_StatusParfum=" << m_statusParfumStep;
    switch (m_statusParfumStep) {
    case 0:
        m_statusParfumStep = 1;
        break;
    case 1:
        emit scentStatusRequested();
        m_statusParfumStep = 2;
        break;
    default:
        m_statusParfumStep = 0;
        break;
    }
}
