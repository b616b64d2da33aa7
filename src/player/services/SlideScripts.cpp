#include "SlideScripts.h"

#include "ChildObjects.h"
#include "DeviceCommands.h"
#include "PathResolver.h"
#include "PlayerLog.h"
#include "TagFileStore.h"

#include <QFile>
#include <QTimer>

SlideScripts::SlideScripts(DeviceCommands &devices, bool vanto, QObject *parent)
    : QObject(parent)
    , m_devices(devices)
    , m_vanto(vanto)
{
    m_timerPython = ChildObjects::makeTimer(this, 50, ChildObjects::Shot::Repeating, "timerPython");
    connect(m_timerPython, &QTimer::timeout, this, &SlideScripts::slotExecutePython);
    m_processPython = ChildObjects::makeProcess(this, "processPython");
    connect(m_processPython, &QProcess::readyReadStandardOutput, this,
        &SlideScripts::readResultCommandExecutePython);
    connect(m_processPython, &QProcess::finished, this, &SlideScripts::finishedExecutePython);
    m_processScript = ChildObjects::makeProcess(this, "processScript");
}

SlideScripts::~SlideScripts()
{
    stopProcesses();
}

void SlideScripts::stopProcesses()
{
    ChildObjects::endChild(m_processPython, this);
    ChildObjects::endChild(m_processScript, this);
}

void SlideScripts::startSlideScript(const QString &videoName, bool reloadInProgress)
{
    if (!m_vanto)
        return;
    // The base name never holds a separator or a dot: the script stays in LUPLAYER/.
    NomAffichePython = fileBaseName(videoName);
    m_scriptEnCours = true;
    if (!reloadInProgress)
        m_timerPython->start();
}

void SlideScripts::runLastScriptAgain()
{
    if (m_lastScriptCommand.program.isEmpty())
        return;
    DeviceCommands::runInProcess(m_processScript, m_lastScriptCommand);
    qCDebug(lcPlayer).noquote() << "Execute le python: " + m_lastScriptCommand.line();
}

void SlideScripts::startWait(int milliseconds)
{
    m_wait.start(milliseconds);
    m_waitArmed = true;
}

bool SlideScripts::waiting() const
{
    return m_waitArmed && m_wait.isFinished() != 1;
}

void SlideScripts::slotExecutePython()
{
    qCDebug(lcPlayer) << "indice_python=" << indice_python;
    switch (indice_python) {
    case 0:
        if (!m_scriptEnCours) {
            m_waitArmed = false;
            indice_python = 2;
            break;
        }
        stopRunningScript();
        indice_python = 1;
        break;
    case 1:
        if (m_stopFinished) {
            startWait(m_devices.settings().scriptSettleMs);
            indice_python = 2;
        } else if (!waiting()) {
            qCDebug(lcPlayer) << "Python Timeooooooout";
            indice_python = 2;
        }
        break;
    case 2:
        if (waiting())
            break;
        qCDebug(lcPlayer).noquote() << "NomAffichePython=" + NomAffichePython;
        if (NomAffichePython.isEmpty()) {
            indice_python = 100;
            break;
        }
        startScript();
        indice_python = 3;
        break;
    case 3:
        qCDebug(lcPlayer) << "Execute python in progress...";
        startWait(m_devices.settings().scriptSettleMs);
        indice_python = 4;
        break;
    case 4:
        if (waiting())
            break;
        restoreAlpha();
        indice_python = 100;
        break;
    default:
        m_timerPython->stop();
        indice_python = 0;
        break;
    }
}

void SlideScripts::stopRunningScript()
{
    m_stopFinished = false;
    qCDebug(lcPlayer) << "sudo killall python3";
    DeviceCommands::runInProcess(m_processPython, DeviceActions::stopScripts());
    m_scriptEnCours = false;
    startWait(m_devices.settings().scriptStopMs);
}

void SlideScripts::startScript()
{
    m_scriptEnCours = true;
    const QString path = resolvePath(QStringLiteral("LUPLAYER/") + NomAffichePython + QStringLiteral(".py"));
    qCDebug(lcPlayer).noquote() << "nameZuzuduFile=" + path;
    if (!QFile::exists(path)) {
        qCDebug(lcPlayer) << "Le python ne peut pas être exécuté!!!";
        return;
    }
    m_lastScriptCommand = DeviceActions::runScript(path, m_devices.lumino());
    m_stopFinished = false;
    DeviceCommands::runInProcess(m_processScript, m_lastScriptCommand);
    qCDebug(lcPlayer).noquote() << "Execute le python: " + m_lastScriptCommand.line();
}

void SlideScripts::restoreAlpha()
{
    const int alpha = DeviceActions::alphaFor(m_devices.lumino());
    qCDebug(lcPlayer) << "Valeur Luminosite convertie : " << alpha;
    m_devices.setOverlayAlpha(alpha);
    qCDebug(lcPlayer).noquote() << "slotActions-->"
            + DeviceActions::overlayAlpha(m_devices.settings(), alpha).line();
}

void SlideScripts::readResultCommandExecutePython()
{
    QByteArray output = m_processPython->readAll();
    const int nul = output.indexOf('\0');
    if (nul >= 0)
        output.truncate(nul);
    qCDebug(lcPlayer).noquote() << "Execute Kill=" + QString::fromLatin1(output);
}

void SlideScripts::finishedExecutePython(int, QProcess::ExitStatus)
{
    qCDebug(lcPlayer) << "Execute Kill->Finished";
    m_stopFinished = true;
}
