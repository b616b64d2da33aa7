// The slide scripts of the VANTO edition: when a zone starts a video, the script that may still
// run is stopped, the new video's script (LUPLAYER/<base name>.py) is started with the current
// brightness, and the overlay alpha for that brightness is restored; one step per tick.
#pragma once

#include "DeviceActions.h"
#include "TimerProcess.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class DeviceCommands;
class QTimer;

class SlideScripts : public QObject
{
    Q_OBJECT
public:
    // devices: the brightness, the waits and the overlay alpha; vanto: the edition runs scripts.
    SlideScripts(DeviceCommands &devices, bool vanto, QObject *parent = nullptr);
    ~SlideScripts() override;

    // A zone reports a new video: its script is due; the timer waits for a reload in progress.
    void startSlideScript(const QString &videoName, bool reloadInProgress);
    // A script may be running, to stop before the next one (and in standby).
    bool scriptEnCours() const { return m_scriptEnCours; }
    // A full reload of the players forgets it.
    void clearScriptEnCours() { m_scriptEnCours = false; }
    QStringList lastScriptCommand() const { return m_lastScriptCommand.arguments; }
    // The wake runs the last script started again.
    void runLastScriptAgain();
    // Ends the stop and script processes at once; nothing of them calls back afterwards.
    void stopProcesses();

public slots:
    void slotExecutePython();
    void readResultCommandExecutePython();
    void finishedExecutePython(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void startWait(int milliseconds);
    bool waiting() const;
    void stopRunningScript();
    void startScript();
    void restoreAlpha();

    DeviceCommands &m_devices;
    const bool m_vanto;
    QTimer *m_timerPython = nullptr;
    QProcess *m_processPython = nullptr; // the stop command, watched
    QProcess *m_processScript = nullptr; // the script, not watched
    int indice_python = 0;
    bool m_scriptEnCours = false;
    bool m_stopFinished = false;
    QString NomAffichePython;
    DeviceActions::Command m_lastScriptCommand;
    // Its own wait: the other services' waits run meanwhile.
    TimerProcess m_wait;
    bool m_waitArmed = false;
};
