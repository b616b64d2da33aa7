// The playlist engine: loads the players of the data root, chooses which one plays and pushes its
// slides to the four screen zones through the zones' data models (ScreenZones) that the player
// page binds to. It owns the playback state and settings objects, the engine's transfer
// controller and its services (RSS reader, price board, device commands, slide scripts,
// ticket-call poll, radio, music, remote selection, web application, visual synchronisation,
// playback hold, keyboard request), whose slots it forwards under the names QML and the shell
// use. QML reaches it as playerBackend.
#pragma once

#include "CurrentPlaylist.h"
#include "DeviceActions.h"
#include "DeviceCommands.h"
#include "KeyboardRequest.h"
#include "LivePlayingLog.h"
#include "MusicPlayback.h"
#include "PlaybackHold.h"
#include "PlayerTreeLoader.h"
#include "PlaylistScheduler.h"
#include "PriceBoardRun.h"
#include "RadioPlayback.h"
#include "RemoteSelection.h"
#include "RssReader.h"
#include "ScreenZones.h"
#include "SlideCompletion.h"
#include "SlideFilter.h"
#include "SlideRewriter.h"
#include "SlideScripts.h"
#include "SystemSettings.h"
#include "TicketCallPoll.h"
#include "VisualSynchronisation.h"
#include "WebApplication.h"
#include "WebSlideBuilder.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>

class Controller;
class MeteoManager;
class PlayerController;
class POC_Uptime;
class QTimer;
class RssManager;
class ScreenTimeManager;
class ScrollingTextManager;
class TvRotationClient;
class WebPageManager;

Q_MOC_INCLUDE("MeteoManager.h")
Q_MOC_INCLUDE("PlayerController.h")
Q_MOC_INCLUDE("RssManager.h")
Q_MOC_INCLUDE("ScreenTimeManager.h")
Q_MOC_INCLUDE("ScrollingTextManager.h")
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
    MediaScreenData *screen1Data() { return m_zones->screen1Data(); }
    MediaScreenData *screen2Data() { return m_zones->screen2Data(); }
    MediaScreenData *screen3Data() { return m_zones->screen3Data(); }
    MediaScreenData *screen4Data() { return m_zones->screen4Data(); }
    QString systemProduct() const { return m_systemProduct; }
    bool initialized() const { return m_initialized; }
    PlayerController *playerController() const { return m_playerController; }
    int mouseClick() const { return m_mouseClick; }
    int touchEvent() const { return m_touchEvent; }
    int intervalTimeRefresh() const { return m_intervalTimeRefresh; }
    ScreenTimeManager *screenTimeManager() const { return m_zones->screenTimeManager(); }
    MeteoManager *meteoManager() const { return m_zones->meteoManager(); }
    RssManager *rssManager() const { return m_zones->rssManager(); }
    WebPageManager *webPageManager() const { return m_zones->webPageManager(); }
    ScrollingTextManager *scrollingTextManager() const { return m_zones->scrollingTextManager(); }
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
    bool stopToPlay() const { return m_hold->held(); }
    int playlistCommand() const { return m_scheduler.playlistCommand(); }
    int synchroFrequence() const { return m_visualSync->frequence(); }
    QTime heureRechargeQuotidien() const { return m_scheduler.dailyReload().heureRechargeQuotidien(); }
    QDate dateRechargeQuotidien() const { return m_scheduler.dailyReload().dateRechargeQuotidien(); }
    int powerState() const { return m_powerState; }
    const EventPin &eventPin() const { return m_scheduler.eventPin(); }
    bool ticketAffiche() const { return m_scheduler.ticketAffiche(); }
    ScreenStatus savedScreenStatus() const { return m_scheduler.savedScreenStatus(); }
    QStringList clavierRequest() const { return m_keyboard->request(); }

    // The web application of the main player file, as the last rebuild left it.
    bool webAppActive() const { return m_webApp->active(); }
    bool chromiumLance() const { return m_webApp->browserLaunched(); }
    // The delay between handing a web application to the kiosk browser and asking for it.
    void setWebAppHandOverDelay(int milliseconds) { m_webApp->setHandOverDelay(milliseconds); }
    // The live playing log's bound: newest entries kept per accumulation.
    void setLiveLogMaxEntries(int entries) { m_liveLog.setMaxEntries(entries); }
    const LivePlayingLog &liveLog() const { return m_liveLog; }

    // The services, children of the engine.
    RssReader *rssReader() const { return m_rssReader; }
    PriceBoardRun *priceBoard() const { return m_priceBoard; }
    DeviceCommands *deviceCommands() const { return m_devices; }
    SlideScripts *slideScripts() const { return m_slideScripts; }
    TicketCallPoll *ticketCallPoll() const { return m_ticketPoll; }
    RadioPlayback *radio() const { return m_radio; }
    MusicPlayback *music() const { return m_music; }
    RemoteSelection *remoteSelection() const { return m_remote; }
    WebApplication *webApplication() const { return m_webApp; }
    VisualSynchronisation *visualSynchronisation() const { return m_visualSync; }
    PlaybackHold *playbackHold() const { return m_hold; }
    KeyboardRequest *keyboardRequest() const { return m_keyboard; }

    // Where the box's scripts and the brightness service are (device commands and music).
    void setDeviceSettings(const DeviceActions::Settings &settings)
    {
        m_devices->setSettings(settings);
        m_music->setDeviceSettings(settings);
    }
    // A zone reports a new video: its slide script, if any, is due (the VANTO edition only).
    void startSlideScript(const QString &videoName)
    {
        m_slideScripts->startSlideScript(videoName, m_chargementPlaylistEnCours);
    }
    // Writes the price board's image names into the players; false when there are none.
    bool applyPriceImages();

    QString account() const { return m_account; }
    QString codeAgence() const { return m_completion.codeAgence(); }
    QString numeroSerie() const { return m_completion.serialNumber(); }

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

    // Asks the main screen to open its touch mode.
    void activeTactile() { m_systemSettings->triggerActiveTactile(); }

    // Screen feeding and settings forwards used by the engine's own rules. Each hands over what
    // it is given and answers true: nothing they are given can fail, so callers need not test.
    bool show_sizeEcran(const QString &mediaDegre, const QString &ecranLargeur, const QString &ecranHauteur,
        const QStringList &ecranPourcentageList, const QString &marque, const QString &managerPlaying,
        const QString &inTouchManagement, const QString &ecranLED);
    bool show_dateTime(const QStringList &dateDebut, const QStringList &heureDebut,
        const QStringList &dateFin, const QStringList &heureFin, const QStringList &dateDebut1,
        const QStringList &heureDebut1, const QStringList &dateFin1, const QStringList &heureFin1,
        const QStringList &joursSemaine, const QStringList &joursSemaine1, const QStringList &numeroEcran)
    {
        m_zones->show_dateTime(dateDebut, heureDebut, dateFin, heureFin, dateDebut1, heureDebut1, dateFin1,
            heureFin1, joursSemaine, joursSemaine1, numeroEcran);
        return true;
    }
    bool show_meteo(const QStringList &types, const QStringList &numeroEcran, const QStringList &delays,
        const QStringList &cities, const QStringList &langues, const QStringList &zips)
    {
        m_zones->show_meteo(types, numeroEcran, delays, cities, langues, zips);
        return true;
    }
    bool show_textDefilement(const QStringList &types, const QStringList &numeroEcran,
        const QStringList &delays, const QStringList &texts, const QStringList &textColors,
        const QStringList &backgroundColors)
    {
        m_zones->show_textDefilement(types, numeroEcran, delays, texts, textColors, backgroundColors);
        return true;
    }
    bool show_pageWeb(const QStringList &types, const QStringList &numeroEcran, const QStringList &addresses,
        const QStringList &refreshes, const QStringList &backgrounds1, const QStringList &backgrounds2)
    {
        m_zones->show_pageWeb(types, numeroEcran, addresses, refreshes, backgrounds1, backgrounds2);
        return true;
    }
    bool show_fluxRss(const QStringList &types, const QStringList &numeroEcran, const QStringList &addresses,
        const QStringList &delays)
    {
        m_zones->show_fluxRss(types, numeroEcran, addresses, delays);
        return true;
    }
    bool show_siteWebTactile(const QString &url, const QString &timeout);
    bool showCurrentIndicePlayer(const QString &index)
    {
        m_systemSettings->setCurrentIndicePlayer(index);
        return true;
    }
    bool showCurrentStatus(const QString &status)
    {
        m_systemSettings->setCurrentStatus(status);
        return true;
    }
    void initRssFeeds(const QStringList &types, const QStringList &numeroEcran, const QStringList &addresses,
        const QStringList &delays, const QString &rssRefresh, const QString &rssMaxItem)
    {
        m_rssReader->initRssFeeds(types, numeroEcran, addresses, delays, rssRefresh, rssMaxItem);
    }
    QStringList fillMeteoCity(const QStringList &cities, const QStringList &types) const
    {
        return m_completion.fillMeteoCity(cities, types);
    }
    QStringList fillMeteoZip(const QStringList &zips, const QStringList &types) const
    {
        return m_completion.fillMeteoZip(zips, types);
    }
    QStringList updateWebAdressList(const QStringList &addresses)
    {
        return m_completion.webAddresses(addresses, *m_webSlides);
    }
    QString buildJsScript(const QString &url, const QString &background1, const QString &background2)
    {
        return m_webSlides->buildJsScript(url, background1, background2);
    }
    static QString siteUrlToFileName(const QString &url) { return WebSlideBuilder::siteUrlToFileName(url); }
    void initEcran();
    void setBacheImage(bool active);
    void setBoucleUnique();
    void setJsonPath(const QString &path) { m_systemSettings->setJsonPath(path); }
    void setTicketMode(const QString &mode) { m_systemSettings->setTicketMode(mode); }
    void setTicketVisible(bool visible) { m_systemSettings->setTicketVisible(visible); }
    void setPlaylistSlide(int command, int slide, bool nextMedia);
    void setSystemDureeOpacite(const QString &value)
    {
        m_systemSettings->setSystemDureeOpacite(value.toInt());
    }
    void setSystemMarque(const QString &value) { m_systemSettings->setSystemMarque(value); }
    void setSystemMuted(const QString &value)
    {
        m_systemSettings->setSystemMuted(value == QLatin1String("OUI"));
    }
    void setSystemPath();
    void showMusique(const QString &file) { m_systemSettings->setMusiqueFile(file); }
    void showSinglePlayeur(bool single) { m_systemSettings->setSinglePlayeur(single); }
    void showTouchEcran() { m_systemSettings->triggerShowTouchEcran(); }
    void loadUrlSiteWeb();
    void removePngFiles();
    void clearRssFolder() { RssReader::clearRssFolder(); }
    bool collectWidgetPrix() { return m_priceBoard->collectWidgetPrix(); }
    void setScreenRotation(int rotation);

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
    // A zone's new video name: the radio's decision, then the slide script of the video.
    void slotNomVideo(QString Nom)
    {
        m_radio->slotNomVideo(Nom);
        startSlideScript(Nom);
    }
    void slotExecutePython() { m_slideScripts->slotExecutePython(); }
    void slotIndexEcran1(int Index);
    void slotTempsEcouleEcran1(int Index);
    void slotExit();
    void slotPassword();
    void slotTempsBoucle();
    void slotStopToPlay();
    void slotMediaJoue() { m_mediaJoue = true; }
    void loadPlayerFile(QString Path);
    void slotCheckWindows();
    void slotSiteWebVisible();
    void slotInfoPlayer(QString codePostal, QString ville, QString latitude, QString longitude)
    {
        m_completion.setPlace(codePostal, ville, latitude, longitude);
    }
    void slotEcranNoir(bool visible);
    void slotMousePosition(int x, int y)
    {
        m_systemSettings->setMouseX(x);
        m_systemSettings->setMouseY(y);
    }
    void slotClavier(QString ret) { m_keyboard->take(ret); }
    void slotConnectQmlClavier();
    void slotDetectionCamera(QString ret);
    void slotPlayerRestart() { m_systemSettings->triggerRestart(); }
    void slotPlayerStop() { m_systemSettings->triggerInitStop(); }
    void slotTicketTalveride();
    void slotStopExecuteMouse();
    void slotPlaylistSlide(int cmd, int indexPlaylist, int indexSlide)
    {
        m_remote->slotPlaylistSlide(cmd, indexPlaylist, indexSlide);
    }
    void slotPlaylistSlideMusic(int cmd, int indexPlaylist, int indexSlide)
    {
        m_music->slotPlaylistSlideMusic(cmd, indexPlaylist, indexSlide);
    }
    void slotSetPlaylistSlide() { m_remote->slotSetPlaylistSlide(); }
    void slotSetPlaylistSlideMusic() { m_music->slotSetPlaylistSlideMusic(); }
    void slotInfoPrice(QString error, QString UrlImage) { m_priceBoard->slotInfoPrice(error, UrlImage); }
    void slotLaunchUrl(QString Url, int tps);
    bool slotExitTablette() { return show_siteWebTactile(m_exitPageUrl, QStringLiteral("0")); }
    void synchroVisuel();
    void synchroVideo(int position);
    void slotStatusParfum() { m_devices->slotStatusParfum(); }
    void slotNumeroNfc(QString nfc, int tpsAquisition) { m_remote->slotNumeroNfc(nfc, tpsAquisition); }
    void slotAffichePlaylistEvent(int active, QString playlistName, bool loop);
    QStringList removeSlideOFF(QStringList ListSlide, QStringList ListOFF)
    {
        return SlideFilter::removeSlideOFF(ListSlide, ListOFF);
    }
    QStringList removeSlideOFF(QStringList listOFF, QStringList listDateDebut, QStringList listDateFin,
        QStringList listDateDebut2, QStringList listDateFin2, QStringList listJoursSemaine,
        QStringList listJoursSemaine2);
    bool isSlideActiveForDate(QDate today, QString todayDow, QString dateDebut, QString dateFin,
        QString dateDebut2, QString dateFin2, QString joursSemaine, QString joursSemaine2)
    {
        return SlideFilter::isSlideActiveForDate(
            today, todayDow, dateDebut, dateFin, dateDebut2, dateFin2, joursSemaine, joursSemaine2);
    }

private slots:
    void gotToPlaylistHaute();
    void checkEvents() { m_ticketPoll->checkEvents(); }
    void processRADIO() { m_radio->processRADIO(); }
    void slotRssLocal() { m_rssReader->slotRssLocal(); }
    void slotRefreshRss() { m_rssReader->slotRefreshRss(); }
    void httpFinished() { m_rssReader->httpFinished(); }
    void httpReadyRead() { m_rssReader->httpReadyRead(); }
    void updateDataTransferProgress(qlonglong readBytes, qlonglong totalBytes)
    {
        m_rssReader->updateDataTransferProgress(readBytes, totalBytes);
    }
    void slotInfoEventsRetourPost(QString error, QString events)
    {
        m_ticketPoll->slotInfoEventsRetourPost(error, events);
    }

    // The shell connects the local control server's device commands to these three.
public slots:
    void slotActions(int etat_veille, int etat_parfum, int volume, int parfum, int luminosite)
    {
        m_devices->slotActions(etat_veille, etat_parfum, volume, parfum, luminosite);
    }
    void slotActionsActionsMusicVolume(int volume) { m_music->slotActionsActionsMusicVolume(volume); }
    void slotActionsActionsMusicPosition(long position)
    {
        m_music->slotActionsActionsMusicPosition(position);
    }

private slots:
    void readResultCommandExecutePython() { m_slideScripts->readResultCommandExecutePython(); }
    void finishedExecutePython(int exitCode, QProcess::ExitStatus exitStatus)
    {
        m_slideScripts->finishedExecutePython(exitCode, exitStatus);
    }
    void readResultCommandFFmpeg() { m_priceBoard->readResultCommandFFmpeg(); }
    void finishedFFmeg(int exitCode, QProcess::ExitStatus exitStatus)
    {
        m_priceBoard->finishedFFmeg(exitCode, exitStatus);
    }
    void readResultCommandExecuteRadio() { m_radio->readResultCommandExecuteRadio(); }
    void finishedExecuteRadio(int exitCode, QProcess::ExitStatus exitStatus)
    {
        m_radio->finishedExecuteRadio(exitCode, exitStatus);
    }
    void readResultCommandExecuteMp3() { m_music->readResultCommandExecuteMp3(); }
    void finishedExecuteMp3(int exitCode, QProcess::ExitStatus exitStatus)
    {
        m_music->finishedExecuteMp3(exitCode, exitStatus);
    }

public slots:
    void slotTraitePrice() { m_priceBoard->slotTraitePrice(); }

private slots:
    void slotSetHTTPStatus(QString str, int status) { m_priceBoard->slotSetHTTPStatus(str, status); }
    void slotSynchroPlayer() { m_visualSync->check(); }
    void slotTimerNFCDetection() { slotPlaylistSlide(1, 0, 0); }

public slots:
    void slotStatusOlfactif();

public:
    Q_INVOKABLE bool show_media4(QStringList enableSlide, QStringList mediaType, QStringList DelayTime,
        QStringList mediaVideoList, QStringList mediaImageList, QStringList mediaOpacity,
        QStringList mediaTxt, QStringList NumeroEcran, QStringList ListeNomAffiche)
    {
        m_zones->show_media4(enableSlide, mediaType, DelayTime, mediaVideoList, mediaImageList, mediaOpacity,
            mediaTxt, NumeroEcran, ListeNomAffiche);
        return true;
    }
    Q_INVOKABLE void setActiveRadio();
    Q_INVOKABLE void setEcranNoirVisible(bool value) { slotEcranNoir(value); }

private:
    // The constructor's groups, in their order.
    void createModels();
    void createEngineTimers();
    void readBoxIdentity();
    void createTransfer();
    void createServices();
    void connectServicesToTransfer();
    void connectServicesToEngine();
    void applyMainPlayerFile();

    void planifierRechargeQuotidien() { m_scheduler.dailyReload().plan(DailyReloadPlanner::drawSeconds()); }
    void emitStatus(bool miseAjour = false);
    bool isVanto() const { return DeviceActions::isVanto(m_loader->context().marque); }
    QString timeStamp() const;
    // Stages of a rebuild: the web addresses and weather places, bursts, banner and mosaic; the
    // feeders; the web application.
    void completePlaylist(CurrentPlaylist &playlist, const CurrentPlaylist &raw, int index);
    void applyBurstsAndMosaic(CurrentPlaylist &playlist, int index);
    void feedScreens(const CurrentPlaylist &playlist);
    void applyWebApplication();
    // A push's steps: the status, the loop timing and the scheduler's consent; then the rebuild
    // of the player's playlist and its hand-over to the screens.
    void pushPlayer(int indice);
    void showPlayer(int idx);
    // The four zones' media lists, then mediaDataReady.
    void showMedia(const CurrentPlaylist &playlist) { m_zones->showMedia(playlist); }
    // A player file's lists as the reload and loadPlayerFile hand them to the scheduler.
    void reportPlayerAdded(const PlayerLists &lists)
    {
        emit signalPlaylistName(lists.nomPlaylistLIST, lists.PrioriteLIST, lists.listAffiches);
    }
    // The services' requests: the price images written and the first player rebuilt; the
    // remote selection's player rebuilt.
    void rebuildWithPriceImages();
    void rebuildSelectedPlayer(int playlist);

    // The scheduler's answers: one request, and each step of it.
    template <typename Decide> void runScheduler(Decide decide);
    void perform(const PlaylistScheduler::Step &step);
    void perform(const PlaylistScheduler::Steps &steps);
    void stopChildProcesses();

    // Members without parent, released in reverse order after the destructor's own body.
    std::unique_ptr<PlayerTreeLoader> m_loader;
    PlaylistScheduler m_scheduler;
    std::unique_ptr<POC_Uptime> m_uptime;
    SlideRewriter::Settings m_rewriteSettings;
    std::unique_ptr<WebSlideBuilder> m_webSlides;
    SlideCompletion m_completion;

    // Children.
    PlayerController *m_playerController = nullptr;
    ScreenZones *m_zones = nullptr;
    SystemSettings *m_systemSettings = nullptr;
    Controller *m_controller = nullptr;
    TvRotationClient *m_tvRotation = nullptr;

    // The services.
    RssReader *m_rssReader = nullptr;
    PriceBoardRun *m_priceBoard = nullptr;
    DeviceCommands *m_devices = nullptr;
    SlideScripts *m_slideScripts = nullptr;
    TicketCallPoll *m_ticketPoll = nullptr;
    RadioPlayback *m_radio = nullptr;
    MusicPlayback *m_music = nullptr;
    RemoteSelection *m_remote = nullptr;
    WebApplication *m_webApp = nullptr;
    VisualSynchronisation *m_visualSync = nullptr;
    PlaybackHold *m_hold = nullptr;
    KeyboardRequest *m_keyboard = nullptr;

    QTimer *timerAFFICH = nullptr;
    QTimer *m_timerRechargeQuotidien = nullptr;
    QTimer *m_timerCheckWindows = nullptr;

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
    bool m_mediaJoue = false;
    bool m_chargementPlaylistEnCours = false;
    int m_powerState = 0;
    int m_Largeur = 1920;
    int m_Hauteur = 1080;
    QString m_account;
    QString m_tvModel;
    QString m_exitPageUrl;
    QTime m_currentTime;

    // The status report: the player on screen, zone 1's slide and elapsed time.
    int m_numeroPlaylist = 0;
    int m_numeroAffiche = 0;
    int m_tempsEcoule = 0;
    LivePlayingLog m_liveLog;
};
