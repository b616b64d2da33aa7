// The settings and commands that the playlist engine hands to the player page. Most properties
// are state and notify only when they change; the command-like ones (touch web page, play,
// volume, synchronisation, playlist control, single-player and banner modes) notify on every
// write, so that writing the same command twice repeats it.
#pragma once

#include <QObject>
#include <QString>

class SystemSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentStatus READ currentStatus WRITE setCurrentStatus NOTIFY currentStatusChanged)
    Q_PROPERTY(QString currentIndicePlayer READ currentIndicePlayer WRITE setCurrentIndicePlayer NOTIFY
            currentIndicePlayerChanged)
    Q_PROPERTY(QString currentDayOfWeek READ currentDayOfWeek WRITE setCurrentDayOfWeek NOTIFY
            currentDayOfWeekChanged)
    Q_PROPERTY(QString systemPath READ systemPath WRITE setSystemPath NOTIFY systemPathChanged)
    Q_PROPERTY(QString systemMarque READ systemMarque WRITE setSystemMarque NOTIFY systemMarqueChanged)
    Q_PROPERTY(int systemDureeOpacite READ systemDureeOpacite WRITE setSystemDureeOpacite NOTIFY
            systemDureeOpaciteChanged)
    Q_PROPERTY(bool systemMuted READ systemMuted WRITE setSystemMuted NOTIFY systemMutedChanged)
    Q_PROPERTY(QString jsonPath READ jsonPath WRITE setJsonPath NOTIFY jsonPathChanged)
    Q_PROPERTY(QString ticketMode READ ticketMode WRITE setTicketMode NOTIFY ticketModeChanged)
    Q_PROPERTY(bool ticketVisible READ ticketVisible WRITE setTicketVisible NOTIFY ticketVisibleChanged)
    Q_PROPERTY(QString urlSiteWeb READ urlSiteWeb WRITE setUrlSiteWeb NOTIFY urlSiteWebChanged)
    Q_PROPERTY(QString siteWebTactileUrl READ siteWebTactileUrl WRITE setSiteWebTactileUrl NOTIFY
            siteWebTactileUrlChanged)
    Q_PROPERTY(QString siteWebTactileTimeout READ siteWebTactileTimeout WRITE setSiteWebTactileTimeout NOTIFY
            siteWebTactileTimeoutChanged)
    Q_PROPERTY(QString musiqueFile READ musiqueFile WRITE setMusiqueFile NOTIFY musiqueFileChanged)
    Q_PROPERTY(int mouseX READ mouseX WRITE setMouseX NOTIFY mouseXChanged)
    Q_PROPERTY(int mouseY READ mouseY WRITE setMouseY NOTIFY mouseYChanged)
    Q_PROPERTY(int commandPlayeur READ commandPlayeur WRITE setCommandPlayeur NOTIFY commandPlayeurChanged)
    Q_PROPERTY(bool singlePlayeur READ singlePlayeur WRITE setSinglePlayeur NOTIFY singlePlayeurChanged)
    Q_PROPERTY(int commandVolume READ commandVolume WRITE setCommandVolume NOTIFY commandVolumeChanged)
    Q_PROPERTY(int videoSynchroPosition READ videoSynchroPosition WRITE setVideoSynchroPosition NOTIFY
            videoSynchroPositionChanged)
    Q_PROPERTY(
        int playlistCommand READ playlistCommand WRITE setPlaylistCommand NOTIFY playlistCommandChanged)
    Q_PROPERTY(int playlistSlide READ playlistSlide WRITE setPlaylistSlide NOTIFY playlistSlideChanged)
    Q_PROPERTY(bool playlistNextMedia READ playlistNextMedia WRITE setPlaylistNextMedia NOTIFY
            playlistNextMediaChanged)
    Q_PROPERTY(
        bool bacheImageActive READ bacheImageActive WRITE setBacheImageActive NOTIFY bacheImageActiveChanged)

public:
    explicit SystemSettings(QObject *parent = nullptr);

    QString currentStatus() const { return m_currentStatus; }
    QString currentIndicePlayer() const { return m_currentIndicePlayer; }
    QString currentDayOfWeek() const { return m_currentDayOfWeek; }
    QString systemPath() const { return m_systemPath; }
    QString systemMarque() const { return m_systemMarque; }
    int systemDureeOpacite() const { return m_systemDureeOpacite; }
    bool systemMuted() const { return m_systemMuted; }
    QString jsonPath() const { return m_jsonPath; }
    QString ticketMode() const { return m_ticketMode; }
    bool ticketVisible() const { return m_ticketVisible; }
    QString urlSiteWeb() const { return m_urlSiteWeb; }
    QString siteWebTactileUrl() const { return m_siteWebTactileUrl; }
    QString siteWebTactileTimeout() const { return m_siteWebTactileTimeout; }
    QString musiqueFile() const { return m_musiqueFile; }
    int mouseX() const { return m_mouseX; }
    int mouseY() const { return m_mouseY; }
    int commandPlayeur() const { return m_commandPlayeur; }
    bool singlePlayeur() const { return m_singlePlayeur; }
    int commandVolume() const { return m_commandVolume; }
    int videoSynchroPosition() const { return m_videoSynchroPosition; }
    int playlistCommand() const { return m_playlistCommand; }
    int playlistSlide() const { return m_playlistSlide; }
    bool playlistNextMedia() const { return m_playlistNextMedia; }
    bool bacheImageActive() const { return m_bacheImageActive; }

    void setCurrentStatus(const QString &value);
    void setCurrentIndicePlayer(const QString &value);
    void setCurrentDayOfWeek(const QString &value);
    void setSystemPath(const QString &value);
    void setSystemMarque(const QString &value);
    void setSystemDureeOpacite(int value);
    void setSystemMuted(bool value);
    void setJsonPath(const QString &value);
    void setTicketMode(const QString &value);
    void setTicketVisible(bool value);
    void setUrlSiteWeb(const QString &value);
    void setSiteWebTactileUrl(const QString &value);
    void setSiteWebTactileTimeout(const QString &value);
    void setMusiqueFile(const QString &value);
    void setMouseX(int value);
    void setMouseY(int value);
    void setCommandPlayeur(int value);
    void setSinglePlayeur(bool value);
    void setCommandVolume(int value);
    void setVideoSynchroPosition(int value);
    void setPlaylistCommand(int value);
    void setPlaylistSlide(int value);
    void setPlaylistNextMedia(bool value);
    void setBacheImageActive(bool value);

    // A remote selection as one request: the three values are stored before any of their
    // notifiers runs, so a listener of playlistSlideChanged reads this request's flag.
    void setPlaylistSelection(int command, int slide, bool nextMedia);

    // Both values at once; only siteWebTactileUrlChanged is emitted, and always.
    Q_INVOKABLE void setSiteWebTactileUrlWithTimeout(const QString &url, const QString &time);

signals:
    void currentStatusChanged();
    void currentIndicePlayerChanged();
    void currentDayOfWeekChanged();
    void systemPathChanged();
    void systemMarqueChanged();
    void systemDureeOpaciteChanged();
    void systemMutedChanged();
    void jsonPathChanged();
    void ticketModeChanged();
    void ticketVisibleChanged();
    void urlSiteWebChanged();
    void siteWebTactileUrlChanged();
    void siteWebTactileTimeoutChanged();
    void musiqueFileChanged();
    void mouseXChanged();
    void mouseYChanged();
    void commandPlayeurChanged();
    void singlePlayeurChanged();
    void commandVolumeChanged();
    void videoSynchroPositionChanged();
    void playlistCommandChanged();
    void playlistSlideChanged();
    void playlistNextMediaChanged();
    void bacheImageActiveChanged();
    void requestRestart();
    void requestShowTouchEcran();
    void requestInitStop();
    void requestBoucleUnique();
    void requestActiveTactile();

public slots:
    void triggerRestart() { emit requestRestart(); }
    void triggerShowTouchEcran() { emit requestShowTouchEcran(); }
    void triggerInitStop() { emit requestInitStop(); }
    void triggerActiveTactile() { emit requestActiveTactile(); }
    void triggerBoucleUnique() { emit requestBoucleUnique(); }

private:
    QString m_currentStatus;
    QString m_currentIndicePlayer;
    QString m_currentDayOfWeek;
    QString m_systemPath;
    QString m_systemMarque;
    int m_systemDureeOpacite = 0;
    bool m_systemMuted = false;
    QString m_jsonPath;
    QString m_ticketMode;
    bool m_ticketVisible = false;
    QString m_urlSiteWeb;
    QString m_siteWebTactileUrl;
    QString m_siteWebTactileTimeout;
    QString m_musiqueFile;
    int m_mouseX = 0;
    int m_mouseY = 0;
    int m_commandPlayeur = 0;
    bool m_singlePlayeur = false;
    int m_commandVolume = 0;
    int m_videoSynchroPosition = 0;
    int m_playlistCommand = 0;
    int m_playlistSlide = 0;
    bool m_playlistNextMedia = false;
    bool m_bacheImageActive = false;
};
