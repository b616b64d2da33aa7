// The device requests of remote controls and of the start-up presets: standby and wake, sound
// volume, scent and brightness, by platform and edition, through the box's tools and scripts,
// the brightness service and the diffuser; it holds the device state that the status reports.
// Commands of one program run one after the other, in order (an unmute and a new volume must
// not race); the overlay alpha runs in one reused process that takes no command while busy.
#pragma once

#include "DeviceActions.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class BrightnessClient;
class QProcess;
class QTimer;
class SlideScripts;

class DeviceCommands : public QObject
{
    Q_OBJECT
public:
    // platform and marque decide whether and how the devices are driven.
    DeviceCommands(const QString &platform, const QString &marque, QObject *parent = nullptr);
    ~DeviceCommands() override;

    void setSettings(const DeviceActions::Settings &settings);
    const DeviceActions::Settings &settings() const { return m_settings; }
    // The slide scripts that standby stops and that the wake runs again.
    void setSlideScripts(SlideScripts *scripts) { m_scripts = scripts; }
    BrightnessClient *brightnessClient() const { return m_brightness; }

    int etatVeille() const { return m_etatVeille; }
    int etatParfum() const { return m_etatParfum; }
    int volume() const { return m_volume; }
    int parfum() const { return m_parfum; }
    int lumino() const { return m_lumino; }

    // A presets file the program creates holds every preset, so a first start is not silent.
    static void ensureVantoPresets();
    struct Presets
    {
        int volume = 0;
        int luminosite = 0;
        int parfum = 0;
    };
    // The VANTO start-up: every preset then counts as a change; the brightness starts at 100.
    Presets readStartupPresets();
    // Applies them with the stored standby and scent states, and starts the scent status poll.
    void applyStartupPresets(const Presets &presets);

    void setOverlayAlpha(int alpha);
    void sendBrightnessToPython(float ratio);
    // Starts command in process unless its previous command still runs there.
    static bool runInProcess(QProcess *process, const DeviceActions::Command &command);
    // Ends the reused process at once; no command process calls back afterwards.
    void stopProcesses();

signals:
    void scentRequested(const QString &intensity);
    void scentStatusRequested();
    void commandVolumeChanged(int volume);

public slots:
    void slotActions(int etat_veille, int etat_parfum, int volume, int parfum, int luminosite);
    void slotStatusParfum();
    // In a process of its own, after the commands of the same program given before it.
    void runCommand(const DeviceActions::Command &command);

private:
    void enterStandby();
    void wake(int luminosite);
    void applyVolume(int volume);
    void applyScent(int parfum);
    void applyBrightness(int luminosite);
    void startNextCommand(const QString &program);

    const bool m_drivesDevices;
    const bool m_vanto;
    DeviceActions::Settings m_settings;
    SlideScripts *m_scripts = nullptr;
    BrightnessClient *m_brightness = nullptr;
    QProcess *m_processAction = nullptr;
    QTimer *m_timerParfum = nullptr;
    QHash<QString, QList<DeviceActions::Command>> m_pendingCommands; // by program, the first runs
    int m_etatVeille = 0;
    int m_etatParfum = 0;
    int m_volume = 100;
    int m_parfum = 0;
    int m_lumino = 100;
    int m_statusParfumStep = 0;
};
