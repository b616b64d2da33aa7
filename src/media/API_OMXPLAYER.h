// The external video player item of a zone screen: plays the zone's videos and streams in
// omxplayer or mpv processes drawn over the zone. Two players alternate where the platform
// allows: the next video is started early, frozen on its first pictures and revealed at the
// hand-over. It learns positions, durations and ends from the players' output.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class QTimer;
namespace PlayerCommandLine {
struct Settings;
}
using PlayerCommandSettings = PlayerCommandLine::Settings;

class API_OMXPLAYER : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QStringList playlist READ playlist WRITE setPlaylist NOTIFY playlistChanged)
    Q_PROPERTY(QStringList playlistText READ playlistText WRITE setPlaylistText NOTIFY playlistTextChanged)
    Q_PROPERTY(int position READ position NOTIFY positionChanged)
    Q_PROPERTY(int seek READ seek WRITE setSeek NOTIFY seekChanged)
    Q_PROPERTY(QString duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(QString window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(int screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(int indice READ indice WRITE setIndice NOTIFY indiceChanged)
    Q_PROPERTY(int tempsAffiche READ tempsAffiche WRITE setTempsAffiche NOTIFY tempsAfficheChanged)
    Q_PROPERTY(int commandPlayeur READ commandPlayeur WRITE setCommandPlayeur NOTIFY commandPlayeurChanged)
    Q_PROPERTY(bool activeRadio READ activeRadio WRITE setActiveRadio NOTIFY activeRadioChanged)
    Q_PROPERTY(bool activeSinglePlayeur READ activeSinglePlayeur WRITE setActiveSinglePlayeur NOTIFY
            activeSinglePlayeurChanged)
    Q_PROPERTY(int commandVolume READ commandVolume WRITE setCommandVolume NOTIFY commandVolumeChanged)

public:
    explicit API_OMXPLAYER(QObject *parent = nullptr);
    ~API_OMXPLAYER() override;

    bool ready() const { return true; }
    QString source() const { return m_source; }
    QStringList playlist() const { return m_playlist; }
    QStringList playlistText() const { return m_playlistText; }
    int position() const { return m_position; }
    int seek() const { return m_seek; }
    QString duration() const { return m_duration; }
    QString window() const { return m_window; }
    int screen() const { return m_screen; }
    int indice() const { return m_indice; }
    int tempsAffiche() const { return m_tempsAffiche; }
    int commandPlayeur() const { return m_commandPlayeur; }
    bool activeRadio() const { return m_activeRadio; }
    bool activeSinglePlayeur() const { return m_activeSinglePlayeur; }
    int commandVolume() const { return m_commandVolume; }

    // The setters assign and notify on every write.
    void setSource(const QString &value);
    void setPlaylist(const QStringList &value);
    void setPlaylistText(const QStringList &value);
    void setSeek(int value);
    void setWindow(const QString &value);
    void setScreen(int value);
    void setIndice(int value);
    void setTempsAffiche(int value);
    void setCommandPlayeur(int value);
    void setActiveRadio(bool value);
    void setActiveSinglePlayeur(bool value);
    void setCommandVolume(int value);

    // The item's periods; tests shorten them.
    struct Timings
    {
        int pauseMs = 500; // first output of a pre-load -> its freeze (omxplayer)
        int handOverMs = 2000; // pre-load lead before the slide ends, and the old player's quit
        int restartMs = 10000; // refused stream -> its restart
        int startWaitMs = 5000; // play() and the information run wait this long for the start
    };
    void setTimings(const Timings &timings) { m_timings = timings; }
    // Where Windows finds mpv.exe; the program's own folder by default.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }

    enum StatusVideo { STOPVIDEO = 0, PAUSEVIDEO = 1, PAUSEVIDEOOK = 2, PLAYVIDEO = 3 };
    // Read-only state of player 1 or 2, for diagnostics and tests.
    int playerStatus(int player) const { return player == 2 ? statusVideo2 : statusVideo; }
    QString playerSource(int player) const { return player == 2 ? m_source_play2 : m_source_play; }
    bool pausedFlag() const { return m_pausedFlag; }
    QString seekText() const { return m_seekText; }

signals:
    void readyChanged();
    void sourceChanged();
    void playlistChanged();
    void playlistTextChanged();
    void positionChanged();
    void seekChanged();
    void durationChanged();
    void windowChanged();
    void screenChanged();
    void indiceChanged();
    void tempsAfficheChanged();
    void commandPlayeurChanged();
    void activeRadioChanged();
    void activeSinglePlayeurChanged();
    void commandVolumeChanged();
    void paused();
    void stopped();

private slots:
    void readResultCommandOmx();
    void finished(int exitCode, QProcess::ExitStatus exitStatus);
    void readResultCommandOmx2();
    void finished2(int exitCode, QProcess::ExitStatus exitStatus);
    void readResultCommandOmxInfo();
    void finishedInfo(int exitCode, QProcess::ExitStatus exitStatus);
    void relanceStreaming();
    void relanceStreaming2();

public slots:
    void stop();
    void videoSynchro();
    void init();
    void play(bool activeloop);
    void pause();
    void pause2();
    void startPlayPause();
    void startPlayPause2();
    void startStop();
    void startStop2();

private:
    // One player's process, state and timers, reached by number so that both players share
    // one copy of each procedure.
    struct Player
    {
        QProcess *process;
        int &status;
        QString &source;
        bool &streamRestart;
        bool &resumeAtFirstOutput;
        QTimer *pauseTimer;
        QTimer *preloadTimer;
        QTimer *stopTimer;
        QTimer *restartTimer;
    };
    Player player(int n);
    QProcess *newProcess(
        void (API_OMXPLAYER::*readSlot)(), void (API_OMXPLAYER::*finishedSlot)(int, QProcess::ExitStatus));

    QString platform() const;
    bool omxplayerPlatform() const;
    int initialLayer() const;
    QString screenSetting() const;
    PlayerCommandSettings commandSettings() const;

    // Writes "q", closes and kills; the item's own quit is no end it reports.
    static void quitProcess(QProcess *process);
    // Quits a player, which then holds no source.
    void quitPlayer(int n);
    void stopPlayerTimers(int n);
    static void armTimer(QTimer *timer, int intervalMs);
    void startPlayer(int n, const QString &program, const QStringList &arguments);
    void logStart(int n, bool preload, const QStringList &arguments) const;

    void playSingleOmx();
    void playDoubleOmx();
    void playMpv();
    void freshStart(bool bothPlayers, const QString &program, const QStringList &tail);
    bool sameSourceTest();
    void nextIndexFromIndice();
    void preload(int n, bool resumeAtFirstOutput);
    void restart(int n);
    void readOutput(int n);
    void parseStatus(const QByteArray &chunk);
    void storeDuration(int ms);
    void playerFinished(int n, int exitCode);

    QString m_source;
    QStringList m_playlist;
    QStringList m_playlistText;
    int m_position = 0;
    int m_seek = 0;
    QString m_duration;
    QString m_window;
    int m_screen = 0;
    int m_indice = 0;
    int m_tempsAffiche = 0;
    int m_commandPlayeur = 3;
    bool m_activeRadio = false;
    bool m_activeSinglePlayeur = false;
    int m_commandVolume = 100;

    QString m_seekText;
    int m_durationMs = 0;
    QString m_rotation = QStringLiteral("0");
    int m_videoCommand = 1;

    QProcess *m_omx = nullptr;
    QProcess *m_omx2 = nullptr;
    QProcess *m_omxInfo = nullptr;
    int statusVideo = STOPVIDEO;
    int statusVideo2 = STOPVIDEO;
    QString m_source_play;
    QString m_source_play2;
    bool m_relance = false;
    bool m_relance2 = false;
    bool m_resumeAtFirstOutput = false;
    bool m_resumeAtFirstOutput2 = false;
    QTimer *m_timerPause = nullptr;
    QTimer *m_timerPause2 = nullptr;
    QTimer *m_timerPlayPause = nullptr;
    QTimer *m_timerPlayPause2 = nullptr;
    QTimer *m_timerStop = nullptr;
    QTimer *m_timerStop2 = nullptr;
    QTimer *m_timerRelance = nullptr;
    QTimer *m_timerRelance2 = nullptr;

    QStringList m_prefix; // the shared prefix of the last play, which every pre-load builds on
    int m_nextIndex = 0;
    bool m_loop = false;
    bool m_pausedFlag = false;
    int m_layer = 32;
    int m_displaySelector = 0;
    int m_aspectMode = 0;
    int m_soundOutput = 0;

    Timings m_timings;
    QString m_programFolder;
};
