// The playlist engine: loads the players of the data root, chooses which one plays and pushes its
// slides to the four screen zones through the per-screen data models that the player page binds
// to. It owns the playback state and settings objects, the engine's transfer controller, its
// timers and its child processes. QML reaches it as playerBackend.
#pragma once

#include "CurrentPlaylist.h"
#include "DeviceActions.h"
#include "LivePlayingLog.h"
#include "MediaScreenData.h"
#include "PlayerTreeLoader.h"
#include "PlaylistScheduler.h"
#include "PriceBoard.h"
#include "RssRules.h"
#include "SlideRewriter.h"
#include "TimerProcess.h"
#include "WebSlideBuilder.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>

class BrightnessClient;
class Controller;
class MeteoManager;
class PlayerController;
class POC_Uptime;
class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class RssManager;
class ScreenTimeManager;
class ScrollingTextManager;
class SystemSettings;
class TvRotationClient;
class WebPageManager;

Q_MOC_INCLUDE("MeteoManager.h")
Q_MOC_INCLUDE("PlayerController.h")
Q_MOC_INCLUDE("RssManager.h")
Q_MOC_INCLUDE("ScreenTimeManager.h")
Q_MOC_INCLUDE("ScrollingTextManager.h")
Q_MOC_INCLUDE("SystemSettings.h")
Q_MOC_INCLUDE("WebPageManager.h")

class LuPlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString mediaDegre READ mediaDegre WRITE setMediaDegre NOTIFY mediaDegreeChanged)
    Q_PROPERTY(QString ecranLargeur READ ecranLargeur WRITE setEcranLargeur NOTIFY ecranLargeurChanged)
    Q_PROPERTY(QString ecranHauteur READ ecranHauteur WRITE setEcranHauteur NOTIFY ecranHauteurChanged)
    Q_PROPERTY(QStringList ecranPourcentageList READ ecranPourcentageList WRITE setEcranPourcentageList NOTIFY
            ecranPourcentageListChanged)
    Q_PROPERTY(QString marque READ marque WRITE setMarque NOTIFY marqueChanged)
    Q_PROPERTY(
        QString managerPlaying READ managerPlaying WRITE setManagerPlaying NOTIFY managerPlayingChanged)
    Q_PROPERTY(QString inTouchManagement READ inTouchManagement WRITE setInTouchManagement NOTIFY
            inTouchManagementChanged)
    Q_PROPERTY(QString ecranLED READ ecranLED WRITE setEcranLED NOTIFY ecranLEDChanged)
    Q_PROPERTY(MediaScreenData *screen1Data READ screen1Data CONSTANT)
    Q_PROPERTY(MediaScreenData *screen2Data READ screen2Data CONSTANT)
    Q_PROPERTY(MediaScreenData *screen3Data READ screen3Data CONSTANT)
    Q_PROPERTY(MediaScreenData *screen4Data READ screen4Data CONSTANT)
    Q_PROPERTY(QString systemProduct READ systemProduct WRITE setSystemProduct NOTIFY systemProductChanged)
    Q_PROPERTY(bool initialized READ initialized NOTIFY initializedChanged)
    Q_PROPERTY(PlayerController *playerController READ playerController CONSTANT)
    Q_PROPERTY(int mouseClick READ mouseClick WRITE setMouseClick NOTIFY mouseClickChanged)
    Q_PROPERTY(int touchEvent READ touchEvent WRITE setTouchEvent NOTIFY touchEventChanged)
    Q_PROPERTY(int intervalTimeRefresh READ intervalTimeRefresh WRITE setIntervalTimeRefresh NOTIFY
            intervalTimeRefreshChanged)
    Q_PROPERTY(ScreenTimeManager *screenTimeManager READ screenTimeManager CONSTANT)
    Q_PROPERTY(MeteoManager *meteoManager READ meteoManager CONSTANT)
    Q_PROPERTY(RssManager *rssManager READ rssManager CONSTANT)
    Q_PROPERTY(WebPageManager *webPageManager READ webPageManager CONSTANT)
    Q_PROPERTY(ScrollingTextManager *scrollingTextManager READ scrollingTextManager CONSTANT)
    Q_PROPERTY(SystemSettings *systemSettings READ systemSettings CONSTANT)
    Q_PROPERTY(
        bool ecranNoirVisible READ ecranNoirVisible WRITE setEcranNoirVisible NOTIFY ecranNoirVisibleChanged)
    Q_PROPERTY(bool evenementLoop READ evenementLoop WRITE setEvenementLoop NOTIFY evenementLoopChanged)
    Q_PROPERTY(bool afficheEvenementActive READ afficheEvenementActive NOTIFY afficheEvenementActiveChanged)
    Q_PROPERTY(QString exitPageUrl READ exitPageUrl NOTIFY exitPageUrlChanged)

public:
    explicit LuPlayer(QObject *parent = nullptr);
    ~LuPlayer() override;

    // Properties.
    QString mediaDegre() const { return m_mediaDegre; }
    QString ecranLargeur() const { return m_ecranLargeur; }
    QString ecranHauteur() const { return m_ecranHauteur; }
    QStringList ecranPourcentageList() const { return m_ecranPourcentageList; }
    QString marque() const { return m_marqueProperty; }
    QString managerPlaying() const { return m_managerPlaying; }
    QString inTouchManagement() const { return m_inTouchManagement; }
    QString ecranLED() const { return m_ecranLED; }
    MediaScreenData *screen1Data() { return &m_screen1Data; }
    MediaScreenData *screen2Data() { return &m_screen2Data; }
    MediaScreenData *screen3Data() { return &m_screen3Data; }
    MediaScreenData *screen4Data() { return &m_screen4Data; }
    QString systemProduct() const { return m_systemProduct; }
    bool initialized() const { return m_initialized; }
    PlayerController *playerController() const { return m_playerController; }
    int mouseClick() const { return m_mouseClick; }
    int touchEvent() const { return m_touchEvent; }
    int intervalTimeRefresh() const { return m_intervalTimeRefresh; }
    ScreenTimeManager *screenTimeManager() const { return m_screenTimeManager; }
    MeteoManager *meteoManager() const { return m_meteoManager; }
    RssManager *rssManager() const { return m_rssManager; }
    WebPageManager *webPageManager() const { return m_webPageManager; }
    ScrollingTextManager *scrollingTextManager() const { return m_scrollingTextManager; }
    SystemSettings *systemSettings() const { return m_systemSettings; }
    bool ecranNoirVisible() const { return m_ecranNoirVisible; }
    bool evenementLoop() const { return m_evenementLoop; }
    bool afficheEvenementActive() const { return m_scheduler.eventPin().pinEvenement == 1; }

    void setMediaDegre(const QString &value);
    void setEcranLargeur(const QString &value);
    void setEcranHauteur(const QString &value);
    void setEcranPourcentageList(const QStringList &value);
    void setMarque(const QString &value);
    void setManagerPlaying(const QString &value);
    void setInTouchManagement(const QString &value);
    void setEcranLED(const QString &value);
    void setSystemProduct(const QString &value);
    void setMouseClick(int value);
    void setTouchEvent(int value);
    void setIntervalTimeRefresh(int value);
    void setEvenementLoop(bool value);

    // The player-file loader, and the scheduler that owns the loaded players and their state.
    const PlayerTreeLoader &loader() const { return *m_loader; }
    const PlaylistScheduler &scheduler() const { return m_scheduler; }
    PlaylistScheduler &scheduler() { return m_scheduler; }
    bool chargementPlaylistEnCours() const { return m_chargementPlaylistEnCours; }
    bool stopToPlay() const { return m_stopToPlay; }
    int soundOutput() const { return m_soundOutput; }
    int playlistCommand() const { return m_scheduler.playlistCommand(); }
    int synchroFrequence() const { return m_synchroFrequence; }
    QTime heureRechargeQuotidien() const { return m_scheduler.dailyReload().heureRechargeQuotidien(); }
    QDate dateRechargeQuotidien() const { return m_scheduler.dailyReload().dateRechargeQuotidien(); }
    int powerState() const { return m_powerState; }
    const EventPin &eventPin() const { return m_scheduler.eventPin(); }
    bool ticketAffiche() const { return m_scheduler.ticketAffiche(); }
    ScreenStatus savedScreenStatus() const { return m_scheduler.savedScreenStatus(); }
    int lastSynchroMinute() const { return m_lastSynchroMinute; }
    QStringList clavierRequest() const { return m_clavierRequest; }

    // The web application of the main player file, as the last rebuild left it.
    bool webAppActive() const { return m_webAppActive; }
    bool chromiumLance() const { return m_chromiumLance; }
    QString idAttente() const { return m_idAttente; }
    QString adresseRadio() const { return m_adresseRadio; }
    // The delay between handing a web application to the kiosk browser and asking for it.
    void setWebAppHandOverDelay(int milliseconds);
    // The remote selection's delay before it pushes the chosen player.
    void setPlaylistSlideDelay(int milliseconds);
    // The live playing log's bound: newest entries kept per accumulation.
    void setLiveLogMaxEntries(int entries) { m_liveLog.setMaxEntries(entries); }
    const LivePlayingLog &liveLog() const { return m_liveLog; }
    int musicCommand() const { return m_musicCommand; }

    // Device actions: where the box's scripts and the brightness service are.
    void setDeviceSettings(const DeviceActions::Settings &settings);
    const DeviceActions::Settings &deviceSettings() const { return m_deviceSettings; }
    BrightnessClient *brightnessClient() const { return m_brightness; }
    int volume() const { return m_volume; }
    int parfum() const { return m_parfum; }
    int lumino() const { return m_lumino; }
    int etatVeille() const { return m_etatVeille; }
    int musicVolume() const { return m_musicVolume; }
    qint64 musicPosition() const { return m_musicPosition; }
    bool scriptEnCours() const { return m_scriptEnCours; }
    QStringList lastScriptCommand() const { return m_lastScriptCommand.arguments; }
    void sendBrightnessToPython(float ratio);
    // A zone reports a new video: its slide script, if any, is due (the VANTO edition only).
    void startSlideScript(const QString &videoName);

    // Price board: the provider settings, the zone size, the images written into the zones,
    // the safe move of a burned video.
    void setPriceSettings(const PriceBoard::Settings &settings) { m_priceSettings = settings; }
    QString priceZoneSize(const QString &geometry, const QString &key) const;
    bool applyPriceImages();
    bool moveFileTo(const QString &source, const QString &folder);
    int priceStep() const { return m_priceStep; }
    QStringList priceImageNames() const { return m_imageNames; }

    QString account() const { return m_account; }
    QString codeAgence() const { return m_codeAgence; }
    QString numeroSerie() const { return m_numeroSerie; }

    // Settings: the streaming links, the maker's exit page, the TV model and the TV's interface.
    void setRewriteSettings(const SlideRewriter::Settings &settings) { m_rewriteSettings = settings; }
    void setExitPageUrl(const QString &url)
    {
        if (m_exitPageUrl == url)
            return;
        m_exitPageUrl = url;
        emit exitPageUrlChanged();
    }
    QString exitPageUrl() const { return m_exitPageUrl; }
    void setTvModel(const QString &model) { m_tvModel = model; }
    TvRotationClient *tvRotation() const { return m_tvRotation; }
    Controller *transferController() const { return m_controller; }
    // The web slides' scripts: program folder, account and the maker's hosts.
    WebSlideBuilder &webSlides() { return *m_webSlides; }

    // Settings of the RSS reader, the ticket-call poll, the radio and the music.
    struct ServiceSettings
    {
        QString rssHostPrefix; // channel pictures: this prefix of a news host's address...
        QString rssHostReplacement; // ...is replaced by this one; empty prefix: no rewrite
        int rssWatchdogMs = 15000; // a transfer without progress for this long ends the cycle
        int pollWaitMs = 20000; // the ticket-call poll's wait for an answer
        int musicWaitMs = 500; // the music's waits before the volume and the position
        QString radioProgram; // plays the radio address given as its last argument
        QStringList radioArguments;
        static ServiceSettings defaults();
    };
    void setServiceSettings(const ServiceSettings &settings) { m_serviceSettings = settings; }
    const ServiceSettings &serviceSettings() const { return m_serviceSettings; }

    // RSS reader rules, pure functions of their arguments.
    static QString rssUrlToFileName(const QString &url);
    static QString rssImageFileName(const QString &url);
    static QString cleanRssText(const QString &text);
    static RssRules::Items sortRssItems(const RssRules::Items &items, int maximum);
    int rssStep() const { return indice_RssLocal; }
    int rssRefreshInterval() const { return m_rssRefreshInterval; }
    int rssMaxItem() const { return m_rssMaxItem; }
    QStringList rssFeedQueue() const { return m_rssQueue; }
    // The zone addresses of the last completed cycle.
    QStringList rssZoneAddresses() const { return m_rssZoneAddresses; }

    // Asks the main screen to open its touch mode.
    void activeTactile();
    int eventsStep() const { return m_eventsStep; }
    bool radioInprogress() const { return m_radioInprogress; }

    // Screen feeding and settings forwards used by the engine's own rules. Each hands over what
    // it is given and answers true: nothing they are given can fail, so callers need not test.
    bool show_sizeEcran(const QString &mediaDegre, const QString &ecranLargeur, const QString &ecranHauteur,
        const QStringList &ecranPourcentageList, const QString &marque, const QString &managerPlaying,
        const QString &inTouchManagement, const QString &ecranLED);
    bool show_dateTime(const QStringList &dateDebut, const QStringList &heureDebut,
        const QStringList &dateFin, const QStringList &heureFin, const QStringList &dateDebut1,
        const QStringList &heureDebut1, const QStringList &dateFin1, const QStringList &heureFin1,
        const QStringList &joursSemaine, const QStringList &joursSemaine1, const QStringList &numeroEcran);
    bool show_meteo(const QStringList &types, const QStringList &numeroEcran, const QStringList &delays,
        const QStringList &cities, const QStringList &langues, const QStringList &zips);
    bool show_textDefilement(const QStringList &types, const QStringList &numeroEcran,
        const QStringList &delays, const QStringList &texts, const QStringList &textColors,
        const QStringList &backgroundColors);
    bool show_pageWeb(const QStringList &types, const QStringList &numeroEcran, const QStringList &addresses,
        const QStringList &refreshes, const QStringList &backgrounds1, const QStringList &backgrounds2);
    bool show_fluxRss(const QStringList &types, const QStringList &numeroEcran, const QStringList &addresses,
        const QStringList &delays);
    bool show_siteWebTactile(const QString &url, const QString &timeout);
    bool showCurrentIndicePlayer(const QString &index);
    bool showCurrentStatus(const QString &status);
    void initRssFeeds(const QStringList &types, const QStringList &numeroEcran, const QStringList &addresses,
        const QStringList &delays, const QString &rssRefresh, const QString &rssMaxItem);
    QStringList fillMeteoCity(const QStringList &cities, const QStringList &types) const;
    QStringList fillMeteoZip(const QStringList &zips, const QStringList &types) const;
    QStringList updateWebAdressList(const QStringList &addresses);
    QString buildJsScript(const QString &url, const QString &background1, const QString &background2);
    static QString siteUrlToFileName(const QString &url);
    void initEcran();
    void setBacheImage(bool active);
    void setBoucleUnique();
    void setJsonPath(const QString &path);
    void setTicketMode(const QString &mode);
    void setTicketVisible(bool visible);
    void setPlaylistSlide(int command, int slide, bool nextMedia);
    void setSystemDureeOpacite(const QString &value);
    void setSystemMarque(const QString &value);
    void setSystemMuted(const QString &value);
    void setSystemPath();
    void showMusique(const QString &file);
    void showSinglePlayeur(bool single);
    void showTouchEcran();
    void loadUrlSiteWeb();
    void removePngFiles();
    void clearRssFolder();
    bool collectWidgetPrix();
    void setScreenRotation(int rotation);

    // The price references that collectWidgetPrix found: player, slide, reference, zone geometry.
    struct PriceSlide
    {
        int player = 0;
        int slide = 0;
        QString reference;
        QString zone;
    };
    QList<PriceSlide> priceSlides() const { return m_priceSlides; }

signals:
    void mediaDegreeChanged();
    void ecranLargeurChanged();
    void ecranHauteurChanged();
    void ecranPourcentageListChanged();
    void marqueChanged();
    void managerPlayingChanged();
    void inTouchManagementChanged();
    void ecranLEDChanged();
    void systemProductChanged();
    void initializedChanged();
    void mouseClickChanged();
    void touchEventChanged();
    void intervalTimeRefreshChanged();
    void ecranNoirVisibleChanged();
    void evenementLoopChanged();
    void afficheEvenementActiveChanged();
    void exitPageUrlChanged();
    void signalPlaylistEventChange(int active, QString playlistName, bool loop);
    void sizeEcranReady();
    void mediaDataReady();
    void signalButton(int);
    void signalStopVideo();
    void signalConnexionCameraOK();
    void signalStartExecuteMouse();
    void signalStopExecuteMouse();
    void signalFinWebApp();
    void signalPlaylistName(
        QStringList NomPlaylist, QStringList NomPriorite, QList<QStringList> listAffiches);
    void signalStatus(bool MiseAjour, int NumeroPlaylist, int NumeroAffiche, int tempsEcoule, int playpause,
        int etat_veille, int etat_parfum, int volume, int parfum, int lumino);
    void signalStatusMusic(int NumeroPlaylist, int NumeroAffiche, int tempsEcoule, int playpause);
    void signalSyncroMaster(int pos);
    void signalTcpMessage(char cmd, QString message);
    void signalInfoStatusOlfactif(QString m_strErreurOlfactif, QString m_capsuleId, QString m_fragranceId,
        QString m_fragranceName, QString m_current, QString m_end);
    void signalUrlTactile(QString urltactile);
    void signalForcePlayerToUpdate();

public slots:
    void PlaySetSize(int w, int h);
    void slotResize(int w, int h, int rotation);
    void slotMouseClick();
    void slotTouchEvent();
    void slotQuitter();
    void slotPowerStatus(int status);
    void updateLuPlayer();
    void updateLuPlayerIndice(int indice);
    void slotAskMenuConf();
    void slotAskMenuConf2();
    void slotSendCurrentDayOfWeek();
    void slotRechargeQuotidien();
    void slotWriteLivePlayingInfo(QString Ecran, QString Name);
    void slotNomAffiche(QString Nom);
    void slotNomVideo(QString Nom);
    void slotExecutePython();
    void slotIndexEcran1(int Index);
    void slotTempsEcouleEcran1(int Index);
    void slotExit();
    void slotPassword();
    void slotTempsBoucle();
    void slotStopToPlay();
    void slotMediaJoue();
    void loadPlayerFile(QString Path);
    void slotCheckWindows();
    void slotSiteWebVisible();
    void slotInfoPlayer(QString codePostal, QString ville, QString latitude, QString longitude);
    void slotEcranNoir(bool visible);
    void slotMousePosition(int x, int y);
    void slotClavier(QString ret);
    void slotConnectQmlClavier();
    void slotDetectionCamera(QString ret);
    void slotPlayerRestart();
    void slotPlayerStop();
    void slotTicketTalveride();
    void slotStopExecuteMouse();
    void slotPlaylistSlide(int cmd, int indexPlaylist, int indexSlide);
    void slotPlaylistSlideMusic(int cmd, int indexPlaylist, int indexSlide);
    void slotSetPlaylistSlide();
    void slotSetPlaylistSlideMusic();
    void slotInfoPrice(QString error, QString UrlImage);
    void slotLaunchUrl(QString Url, int tps);
    bool slotExitTablette();
    void synchroVisuel();
    void synchroVideo(int position);
    void slotStatusParfum();
    void slotNumeroNfc(QString nfc, int tpsAquisition);
    void slotAffichePlaylistEvent(int active, QString playlistName, bool loop);
    QStringList removeSlideOFF(QStringList ListSlide, QStringList ListOFF);
    QStringList removeSlideOFF(QStringList listOFF, QStringList listDateDebut, QStringList listDateFin,
        QStringList listDateDebut2, QStringList listDateFin2, QStringList listJoursSemaine,
        QStringList listJoursSemaine2);
    bool isSlideActiveForDate(QDate today, QString todayDow, QString dateDebut, QString dateFin,
        QString dateDebut2, QString dateFin2, QString joursSemaine, QString joursSemaine2);

private slots:
    void gotToPlaylistHaute();
    void checkEvents();
    void processRADIO();
    void slotRssLocal();
    void slotRefreshRss();
    void httpFinished();
    void httpReadyRead();
    void updateDataTransferProgress(qlonglong readBytes, qlonglong totalBytes);
    void slotInfoEventsRetourPost(QString, QString);

    // The shell connects the local control server's device commands to these three.
public slots:
    void slotActions(int etat_veille, int etat_parfum, int volume, int parfum, int luminosite);
    void slotActionsActionsMusicVolume(int volume);
    void slotActionsActionsMusicPosition(long position);

private slots:
    void readResultCommandExecutePython();
    void finishedExecutePython(int, QProcess::ExitStatus);
    void readResultCommandFFmpeg();
    void finishedFFmeg(int exitCode, QProcess::ExitStatus exitStatus);
    void readResultCommandExecuteRadio();
    void finishedExecuteRadio(int, QProcess::ExitStatus);
    void readResultCommandExecuteMp3();
    void finishedExecuteMp3(int, QProcess::ExitStatus);

public slots:
    void slotTraitePrice();

private slots:
    void slotSetHTTPStatus(QString str, int status);
    void slotSynchroPlayer();
    void slotTimerNFCDetection();

public slots:
    void slotStatusOlfactif();

public:
    Q_INVOKABLE bool show_media4(QStringList enableSlide, QStringList mediaType, QStringList DelayTime,
        QStringList mediaVideoList, QStringList mediaImageList, QStringList mediaOpacity,
        QStringList mediaTxt, QStringList NumeroEcran, QStringList ListeNomAffiche);
    Q_INVOKABLE void setActiveRadio();
    Q_INVOKABLE void setEcranNoirVisible(bool value);

private:
    QTimer *createTimer(const char *name, int interval, bool singleShot);
    QProcess *createProcess(const char *name);
    void planifierRechargeQuotidien();
    void emitStatus(bool miseAjour = false);
    // Device commands: a process of its own, released when it ends; or one of the reused
    // processes, where a command given while the previous one runs is not started.
    // Commands of one program run one after the other, in order (an unmute and a new volume
    // must not race).
    void runCommand(const DeviceActions::Command &command);
    void startNextCommand(const QString &program);
    bool runInProcess(QProcess *process, const DeviceActions::Command &command);
    void setOverlayAlpha(int alpha);
    void ensureVantoPresets();
    bool drivesDevices() const { return DeviceActions::drivesDevices(m_loader->context().system); }
    bool isVanto() const { return DeviceActions::isVanto(m_loader->context().marque); }
    QString timeStamp() const;
    // Stages of a rebuild: bursts, banner and mosaic; the web application.
    void applyBurstsAndMosaic(CurrentPlaylist &playlist, int index);
    void applyWebApplication();
    // The four zones' media lists, then mediaDataReady.
    void showMedia(const CurrentPlaylist &playlist);
    // A player file's lists as the reload and loadPlayerFile hand them to the scheduler.
    void reportPlayerAdded(const PlayerLists &lists);
    // The edition selector words that change the web slides' addresses.
    enum class WebEdition { Other, Vdr, Kpx };
    static WebEdition webEdition();
    QStringList rewriteForVdr(const QStringList &addresses);
    QStringList rewriteForKpx(const QStringList &addresses);
    void handWebAppToBrowser();

    // The scheduler's answers: one request, and each step of it.
    template <typename Decide> void runScheduler(Decide decide);
    void perform(const PlaylistScheduler::Step &step);
    void perform(const PlaylistScheduler::Steps &steps);
    // The PlayerController's slide index, video position and elapsed time of the four screens.
    ScreenStatus screenStatus() const;
    void restoreSavedStatus();
    void stopChildProcesses();

    // The RSS reader's pieces.
    RssRules::Items parseRssFile(const QString &name);
    RssRules::Items fixRssImageUrls(const RssRules::Items &items);
    void writeRssXml(const QString &name, const RssRules::Items &items);
    bool openRssFile(const QString &path, const char *failure);
    void startRssTransfer(const QString &address, bool feed);
    void abandonRssTransfer();
    QNetworkReply *currentRssReply() const;
    QString rssFolder() const;
    void startRadio();

    // Members without parent, released in reverse order after the destructor's own body.
    MediaScreenData m_screen1Data;
    MediaScreenData m_screen2Data;
    MediaScreenData m_screen3Data;
    MediaScreenData m_screen4Data;
    std::unique_ptr<PlayerTreeLoader> m_loader;
    PlaylistScheduler m_scheduler;
    std::unique_ptr<POC_Uptime> m_uptime;
    TimerProcess m_waitProcess;
    // The feed reader, the ticket-call poll and the music run at once: each waits on its own.
    TimerProcess m_rssWait;
    TimerProcess m_eventsWait;
    TimerProcess m_musicWait;
    ServiceSettings m_serviceSettings;
    SlideRewriter::Settings m_rewriteSettings;
    std::unique_ptr<WebSlideBuilder> m_webSlides;
    // The single-shot hand-over to the kiosk browser; one timer, restarted by every hand-over.
    QTimer *m_timerWebAppHandOver = nullptr;

    // Children.
    PlayerController *m_playerController = nullptr;
    ScreenTimeManager *m_screenTimeManager = nullptr;
    MeteoManager *m_meteoManager = nullptr;
    RssManager *m_rssManager = nullptr;
    WebPageManager *m_webPageManager = nullptr;
    ScrollingTextManager *m_scrollingTextManager = nullptr;
    SystemSettings *m_systemSettings = nullptr;
    Controller *m_controller = nullptr;
    TvRotationClient *m_tvRotation = nullptr;
    QNetworkAccessManager *m_rssNetwork = nullptr;

    QTimer *timerAFFICH = nullptr;
    QTimer *m_timerEvents = nullptr;
    QTimer *m_timerRadio = nullptr;
    QTimer *m_timerPrice = nullptr;
    QTimer *m_timerStopToPlay = nullptr;
    QTimer *m_timerClavier = nullptr;
    QTimer *m_timerSynchro = nullptr;
    QTimer *m_timerRechargeQuotidien = nullptr;
    QTimer *m_timerPython = nullptr;
    QTimer *m_timerParfum = nullptr;
    QTimer *m_timerNfc = nullptr;
    QTimer *m_timerRssLocal = nullptr;
    QTimer *m_timerRefreshRss = nullptr;
    QTimer *m_timerCheckWindows = nullptr;
    QTimer *m_timerSetPlaylistSlide = nullptr;
    QTimer *m_timerSetPlaylistSlideMusic = nullptr;

    QProcess *m_processRadio = nullptr;
    QProcess *m_processMp3 = nullptr;
    QProcess *m_processFFmpeg = nullptr;
    QProcess *m_processAction = nullptr;
    QProcess *m_processAction2 = nullptr;
    QProcess *m_processPython = nullptr;

    // Property values.
    QString m_mediaDegre, m_ecranLargeur, m_ecranHauteur;
    QStringList m_ecranPourcentageList;
    QString m_marqueProperty, m_managerPlaying, m_inTouchManagement, m_ecranLED;
    QString m_systemProduct;
    bool m_initialized = false;
    int m_mouseClick = 0;
    int m_touchEvent = 0;
    int m_intervalTimeRefresh = 86400000;
    bool m_ecranNoirVisible = false;
    bool m_evenementLoop = true;

    // Playback state.
    bool m_stopToPlay = false;
    bool m_mediaJoue = false;
    bool m_chargementPlaylistEnCours = false;
    int m_powerState = 0;
    bool m_webAppActive = false;
    bool m_chromiumLance = false;
    QString m_idAttente;
    QString m_adresseRadio;
    qint64 m_tempsTour = 0; // start of the cycle measurement, ms since the epoch
    bool m_tempsTourDemarre = false;
    int mem_indexPlaylist = -1;
    int mem_indexSlide = 0;
    int m_Largeur = 1920;
    int m_Hauteur = 1080;
    QString m_account, m_numeroSerie;
    QString m_codeAgence;
    int m_synchroFrequence = 0;
    int m_lastSynchroMinute = -1;
    QStringList m_clavierRequest;
    int m_rssRefreshInterval = 600000;
    int m_playlistSlideDelay = 300;
    QString m_tvModel;
    QString m_exitPageUrl;
    QTime m_heureCourante;

    // State of the screen feeding and device services kept here.
    int m_numeroPlaylist = 0;
    int m_numeroAffiche = 0;
    int m_etatVeille = 0;
    int m_etatParfum = 0;
    int m_volume = 100;
    int m_parfum = 0;
    int m_lumino = 100;
    int m_soundOutput = 0;
    int m_pythonStep = 0;
    int m_priceStep = 0;
    int m_priceLoggedStep = -1;
    int m_eventsStep = 0;
    bool m_initDemarrage = false;
    bool m_scriptEnCours = false;
    QString m_codePostal, m_ville, m_latitude, m_longitude;
    QList<PriceSlide> m_priceSlides;
    QStringList m_rssTypes, m_rssScreens, m_rssAddresses, m_rssDelays;
    int m_rssMaxItem = 7;

    // Remote selection, zone 1's reports and the live playing log.
    int m_tempsEcoule = 0;
    int m_indiceSetPlaylistSlide = 0;
    bool m_piloteSetPlayList = false;
    int m_musicCommand = 0;
    int m_musicPlaylist = 0;
    int m_musicSlide = 0;
    LivePlayingLog m_liveLog;

    // Device actions and slide scripts.
    DeviceActions::Settings m_deviceSettings;
    BrightnessClient *m_brightness = nullptr;
    int m_musicVolume = 100;
    qint64 m_musicPosition = 0;
    int m_statusParfumStep = 0;
    DeviceActions::Command m_lastScriptCommand;
    QHash<QString, QList<DeviceActions::Command>> m_pendingCommands; // by program, the first runs
    // The slide-script machine has a wait of its own: the other machines' waits run meanwhile.
    TimerProcess m_scriptWait;
    bool m_scriptWaitArmed = false;
    bool m_stopFinished = false;
    QString m_nomAffichePython;
    QProcess *m_processScript = nullptr;

    // Price board.
    PriceBoard::Settings m_priceSettings;
    int m_priceRequest = 0; // price zones asked so far
    int m_priceWait = 0;
    int m_downloadStatus = 0;
    bool m_ffmpegFinished = false;
    bool m_ffmpegFailed = false;
    QString m_priceUrl;
    QStringList m_imageUrls, m_imageNames, m_priceDownloads;
    QList<PriceBoard::BurnEntry> m_burns;
    QString m_outputName;
    QTimer *m_timerFFmpegStall = nullptr;

    // RSS reader.
    int indice_RssLocal = 0;
    QStringList m_rssQueue, m_rssAllFeeds;
    QString m_rssCurrentName;
    QFile *m_rssFile = nullptr;
    bool m_rssFinished = false;
    bool m_rssFailed = false;
    QString m_rssChannelImage;
    RssRules::Items m_rssItems;
    QStringList m_rssImageQueue;
    int m_rssRefreshCount = 0;
    QPointer<QNetworkReply> m_rssReply;
    QNetworkProxy m_rssBaseProxy;
    QStringList m_rssZoneAddresses;

    // Ticket-call poll, radio and music.
    QString m_eventsAnswer;
    QString memNomVideo;
    bool m_radioInprogress = false;
    int m_radioStep = 0;
    int m_musicStep = 0;
};
