// The music a remote control selects: a slide's media file played as audio through an
// omxplayer process, then the remembered music volume and position applied; the music status
// goes back to the control server. The music volume and position are kept here between tracks.
#pragma once

#include "DeviceActions.h"
#include "TimerProcess.h"

#include <QObject>
#include <QProcess>

class PlaylistScheduler;
class QTimer;

class MusicPlayback : public QObject
{
    Q_OBJECT
public:
    // scheduler: the loaded players, whose slide video names are the tracks.
    explicit MusicPlayback(const PlaylistScheduler &scheduler, QObject *parent = nullptr);
    ~MusicPlayback() override;

    void setDeviceSettings(const DeviceActions::Settings &settings) { m_deviceSettings = settings; }
    // The waits before the volume and before the position.
    void setWaitMs(int milliseconds) { m_waitMs = milliseconds; }

    // The sound output of DATA/SCREEN.txt, read once at construction.
    int soundOutput() const { return m_soundOutput; }
    int musicCommand() const { return mem_commandMusic; }
    int musicVolume() const { return m_musicVolume; }
    qint64 musicPosition() const { return m_musicPosition; }
    // Ends the track at once; nothing of it calls back afterwards.
    void stopProcess();

signals:
    void statusMusic(int NumeroPlaylist, int NumeroAffiche, int tempsEcoule, int playpause);
    // A music volume or position command for the box's music script.
    void commandRequested(const DeviceActions::Command &command);

public slots:
    void slotPlaylistSlideMusic(int cmd, int indexPlaylist, int indexSlide);
    void slotSetPlaylistSlideMusic();
    void slotActionsActionsMusicVolume(int volume);
    void slotActionsActionsMusicPosition(long position);
    void readResultCommandExecuteMp3();
    void finishedExecuteMp3(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void stopTrack();
    void startTrack();

    const PlaylistScheduler &m_scheduler;
    DeviceActions::Settings m_deviceSettings;
    QTimer *m_timerSetPlaylistSlideMusic = nullptr;
    QProcess *m_processMp3 = nullptr;
    int m_soundOutput = 0;
    int mem_commandMusic = 0;
    int mem_indexPlaylistMusic = 0;
    int mem_indexSlideMusic = 0;
    int m_musicVolume = 100;
    qint64 m_musicPosition = 0;
    int m_musicStep = 0;
    int m_waitMs = 500;
    TimerProcess m_wait;
};
