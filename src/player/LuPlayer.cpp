#include "LuPlayer.h"

#include "BuildSettings.h"
#include "BurstPlanner.h"
#include "ChildObjects.h"
#include "Clock.h"
#include "Controller.h"
#include "LogFiles.h"
#include "MediaTypes.h"
#include "NextPlayerSelector.h"
#include "POC_Uptime.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "PlayerController.h"
#include "PlayerFile.h"
#include "PlayerLog.h"
#include "PlayerText.h"
#include "PlaylistCommand.h"
#include "PowerStatusRule.h"
#include "PowerTimeGate.h"
#include "RemoteControlRules.h"
#include "SlideFilter.h"
#include "TagFileStore.h"
#include "TvRotationClient.h"
#include "classParam.h"
#include "classVersion.h"

#include <QDebug>
#include <QDir>
#include <QTimer>

namespace {
// VANTO's boxes start with everything held until their remote control says otherwise.
int startCommand(const QString &marque)
{
    return marque == QLatin1String("VANTO") ? PlaylistCommand::Hold : PlaylistCommand::PlayAll;
}

// The main player file: the engine's own settings (brand logo, transition, sound, web
// application), read afresh each time they are needed.
PlayerFile readMainPlayerFile()
{
    PlayerFile file;
    file.load(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"));
    return file;
}
} // namespace

LuPlayer::LuPlayer(QObject *parent)
    : QObject(parent)
    , m_rewriteSettings(SlideRewriter::Settings::defaults())
    , m_tvModel(classVersion::TvModel())
    , m_exitPageUrl(QStringLiteral("https://") + QString::fromUtf8(BuildSettings::makerHost)
          + QStringLiteral("/lubox/exitTablette.html"))
{
    qCDebug(lcPlayer) << "LuPlayer - Version QObject/QML";
    MediaTypes::registerQmlTypes();
    createModels();
    createEngineTimers();
    readBoxIdentity();
    createTransfer();
    createServices();
    connectServicesToTransfer();
    connectServicesToEngine();
    applyMainPlayerFile();
    // Boxes of one group push the same player and slide at the same minutes.
    m_visualSync->start();
}

LuPlayer::~LuPlayer()
{
    // A radio or a script must not outlive the program, and no child process may call back
    // into an engine being destroyed. The transfer controller, a child, quits and waits for its
    // worker thread when the children are deleted.
    stopChildProcesses();
}

void LuPlayer::stopChildProcesses()
{
    m_radio->stopProcess();
    m_music->stopProcess();
    m_priceBoard->stopProcess();
    m_devices->stopProcesses();
    m_slideScripts->stopProcesses();
    ChildObjects::endChild(m_webSlides ? m_webSlides->companion() : nullptr, this);
}

// The data models and the settings object that the player page binds to.
void LuPlayer::createModels()
{
    m_playerController = new PlayerController(this);
    m_zones = new ScreenZones(
        [this](const QString &address, const QString &background1, const QString &background2) {
            return buildJsScript(address, background1, background2);
        },
        this);
    connect(m_zones, &ScreenZones::mediaDataReady, this, &LuPlayer::mediaDataReady);
    m_systemSettings = new SystemSettings(this);
    m_uptime = std::make_unique<POC_Uptime>();
}

// The engine's own timers: the "Haute" period, the daily reload (a start between
// 04:00 and 05:00 counts as today's) and the window check.
void LuPlayer::createEngineTimers()
{
    timerAFFICH = ChildObjects::makeTimer(this, 10000, ChildObjects::Shot::Single, "timerAFFICH");
    connect(timerAFFICH, &QTimer::timeout, this, &LuPlayer::gotToPlaylistHaute);
    m_scheduler.dailyReload().planAtStart(Clock::now(), DailyReloadPlanner::drawSeconds());
    m_timerRechargeQuotidien
        = ChildObjects::makeTimer(this, 30000, ChildObjects::Shot::Repeating, "timerRechargeQuotidien");
    connect(m_timerRechargeQuotidien, &QTimer::timeout, this, &LuPlayer::slotRechargeQuotidien);
    m_timerRechargeQuotidien->start();
    m_timerCheckWindows
        = ChildObjects::makeTimer(this, 2000, ChildObjects::Shot::Repeating, "timerCheckWindows");
    connect(m_timerCheckWindows, &QTimer::timeout, this, &LuPlayer::slotCheckWindows);
}

// The box's identity, read once, and what the loader and the web slides take from it.
void LuPlayer::readBoxIdentity()
{
    classParam box;
    box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
    m_account = box.getValue(QStringLiteral("ACCOUNT"));
    const QString numeroSerie = box.getValue(QStringLiteral("NUMEROSERIE"));
    m_completion.setSerialNumber(numeroSerie);
    m_loader = std::make_unique<PlayerTreeLoader>(PlayerLoadContext::fromPresets(numeroSerie));
    m_webSlides = std::make_unique<WebSlideBuilder>(this, WebSlideBuilder::Hosts::defaults());
    m_webSlides->setProgramFolder(m_loader->context().applicationDir);
    m_webSlides->setAccount(m_account);
    m_scheduler.setPlaylistCommand(startCommand(m_loader->context().marque));
}

// The engine's own transfer controller and the TV's interface.
void LuPlayer::createTransfer()
{
    m_controller = new Controller(this);
    connect(m_controller, &Controller::signalInfoStatusOlfactif, this, &LuPlayer::signalInfoStatusOlfactif);
    m_tvRotation = new TvRotationClient(this);
}

// The services, on the loaded context's platform and edition; the standby stops the slide
// scripts and the wake runs the last one again. A VANTO box starts at full brightness.
void LuPlayer::createServices()
{
    const PlayerLoadContext &context = m_loader->context();
    m_rssReader = new RssReader(this);
    m_priceBoard = new PriceBoardRun(m_scheduler, context.system, this);
    m_devices = new DeviceCommands(context.system, context.marque, this);
    m_slideScripts = new SlideScripts(*m_devices, DeviceActions::isVanto(context.marque), this);
    m_devices->setSlideScripts(m_slideScripts);
    m_ticketPoll = new TicketCallPoll(this);
    m_radio = new RadioPlayback(this);
    m_music = new MusicPlayback(m_scheduler, this);
    m_remote = new RemoteSelection(
        m_scheduler, [this] { return m_chargementPlaylistEnCours; }, this);
    m_webApp = new WebApplication(this);
    m_visualSync = new VisualSynchronisation(this);
    m_hold = new PlaybackHold(this);
    m_keyboard = new KeyboardRequest(this);
    if (classVersion::Marque() == QLatin1String("VANTO")) {
        DeviceCommands::ensureVantoPresets();
        setParam(QStringLiteral("Luminosite"), QStringLiteral("100"), QStringLiteral("DATA/VANTO.txt"));
    }
}

// The services' requests to the maker's server and the diffuser, and the answers back.
void LuPlayer::connectServicesToTransfer()
{
    Controller *controller = m_controller;
    connect(controller, &Controller::signalHTTPStatus, m_priceBoard, &PriceBoardRun::slotSetHTTPStatus);
    connect(controller, &Controller::signalInfoPrice, m_priceBoard, &PriceBoardRun::slotInfoPrice);
    connect(m_priceBoard, &PriceBoardRun::priceRequested, controller, &Controller::signalNewPrice);
    connect(m_priceBoard, &PriceBoardRun::downloadRequested, controller, &Controller::signalurltodownload);
    connect(controller, &Controller::signalInfoEventsStatus, m_ticketPoll,
        &TicketCallPoll::slotInfoEventsRetourPost);
    connect(m_ticketPoll, &TicketCallPoll::ticketsAsked, controller, &Controller::signalInfoEvents);
    connect(m_devices, &DeviceCommands::scentRequested, controller, &Controller::signalNewOlfactif);
    connect(m_devices, &DeviceCommands::scentStatusRequested, controller, &Controller::signalStatusOlfactif);
}

// The services' requests to the engine, its settings object and each other.
void LuPlayer::connectServicesToEngine()
{
    connect(m_rssReader, &RssReader::feedsReady, this,
        [this](const QStringList &types, const QStringList &numeroEcran, const QStringList &addresses,
            const QStringList &delays) {
            if (!show_fluxRss(types, numeroEcran, addresses, delays))
                qCWarning(lcPlayer) << "Erreur: Show Flux RSS";
        });
    connect(m_priceBoard, &PriceBoardRun::imagesReady, this, &LuPlayer::rebuildWithPriceImages);
    connect(m_devices, &DeviceCommands::commandVolumeChanged, m_systemSettings,
        &SystemSettings::setCommandVolume);
    connect(m_ticketPoll, &TicketCallPoll::touchModeRequested, this, &LuPlayer::activeTactile);
    connect(m_music, &MusicPlayback::commandRequested, m_devices, &DeviceCommands::runCommand);
    connect(m_music, &MusicPlayback::statusMusic, this, &LuPlayer::signalStatusMusic);
    connect(m_remote, &RemoteSelection::commandGiven, this, [this](int cmd) {
        m_scheduler.setPlaylistCommand(cmd);
        m_systemSettings->setCommandPlayeur(cmd);
    });
    connect(m_remote, &RemoteSelection::statusChanged, this, [this] { emitStatus(); });
    connect(m_remote, &RemoteSelection::rebuildRequested, this, &LuPlayer::rebuildSelectedPlayer);
    // Together, so that the page reads the command, the slide and the move-on flag of this
    // selection when the slide is notified.
    connect(m_remote, &RemoteSelection::slideRequested, this, [this](int slide) {
        m_systemSettings->setPlaylistSelection(m_scheduler.playlistCommand(), slide, true);
    });
    connect(m_remote, &RemoteSelection::commandConfirmed, this,
        [this] { m_systemSettings->setCommandPlayeur(m_scheduler.playlistCommand()); });
    connect(m_webApp, &WebApplication::siteRequested, this,
        [this](const QString &url, const QString &timeout) { show_siteWebTactile(url, timeout); });
    connect(m_webApp, &WebApplication::musicRequested, this, &LuPlayer::showMusique);
    connect(m_webApp, &WebApplication::waitingQueueStarted, m_ticketPoll, &TicketCallPoll::start);
    connect(m_webApp, &WebApplication::radioAddressGiven, m_radio, &RadioPlayback::setUrlRadio);
    connect(m_webApp, &WebApplication::browserRequested, this, &LuPlayer::slotStopExecuteMouse);
    connect(m_webApp, &WebApplication::browserClosed, this, &LuPlayer::signalFinWebApp);
    connect(m_visualSync, &VisualSynchronisation::due, this, &LuPlayer::synchroVisuel);
    connect(m_hold, &PlaybackHold::minuteOver, this, &LuPlayer::slotStopToPlay);
    connect(m_keyboard, &KeyboardRequest::due, this, &LuPlayer::slotConnectQmlClavier);
}

// The main player file's brand logo, transition and sound, and the ticket mode.
void LuPlayer::applyMainPlayerFile()
{
    slotSendCurrentDayOfWeek();
    const PlayerFile mainFile = readMainPlayerFile();
    const QString logo = mainFile.value(QStringLiteral("LOGOMARQUE"));
    if (!PlayerText::isUnset(logo))
        setSystemMarque(logo);
    const QString transition = mainFile.value(QStringLiteral("TEMPSTRANSITION"));
    setSystemDureeOpacite(PlayerText::isUnset(transition) ? QStringLiteral("1500") : transition);
    const QString muted = mainFile.value(QStringLiteral("MUTED"));
    if (!PlayerText::isUnset(muted))
        setSystemMuted(muted);

    const PlayerTreeLoader::TicketMode ticket = m_loader->initTicketMode();
    m_scheduler.setModeTicket(ticket.modeTicket);
    setJsonPath(ticket.jsonPath);
    if (ticket.modeTicket)
        setTicketMode(ticket.ticketMode);
}

QString LuPlayer::timeStamp() const
{
    return Clock::now().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("-->");
}

// Property setters: assign and notify only on change.

#define LUPLAYER_SETTER(Type, name, member, notifier)                                                        \
    void LuPlayer::name(Type value)                                                                          \
    {                                                                                                        \
        if (member == value)                                                                                 \
            return;                                                                                          \
        member = value;                                                                                      \
        emit notifier();                                                                                     \
    }

LUPLAYER_SETTER(const QString &, setMediaDegre, m_mediaDegre, mediaDegreeChanged)
LUPLAYER_SETTER(const QString &, setEcranLargeur, m_ecranLargeur, ecranLargeurChanged)
LUPLAYER_SETTER(const QString &, setEcranHauteur, m_ecranHauteur, ecranHauteurChanged)
LUPLAYER_SETTER(
    const QStringList &, setEcranPourcentageList, m_ecranPourcentageList, ecranPourcentageListChanged)
LUPLAYER_SETTER(const QString &, setMarque, m_marqueProperty, marqueChanged)
LUPLAYER_SETTER(const QString &, setManagerPlaying, m_managerPlaying, managerPlayingChanged)
LUPLAYER_SETTER(const QString &, setInTouchManagement, m_inTouchManagement, inTouchManagementChanged)
LUPLAYER_SETTER(const QString &, setEcranLED, m_ecranLED, ecranLEDChanged)
LUPLAYER_SETTER(const QString &, setSystemProduct, m_systemProduct, systemProductChanged)
LUPLAYER_SETTER(int, setTouchEvent, m_touchEvent, touchEventChanged)
LUPLAYER_SETTER(int, setIntervalTimeRefresh, m_intervalTimeRefresh, intervalTimeRefreshChanged)
LUPLAYER_SETTER(bool, setEvenementLoop, m_evenementLoop, evenementLoopChanged)

#undef LUPLAYER_SETTER

// The count belongs to slotMouseClick; a write only tells the page that a click happened.
void LuPlayer::setMouseClick(int value)
{
    Q_UNUSED(value);
    qCDebug(lcPlayer) << "LuPlayer MouseClick:" << m_mouseClick;
    emit mouseClickChanged();
}

void LuPlayer::slotEcranNoir(bool visible)
{
    if (m_ecranNoirVisible == visible)
        return;
    m_ecranNoirVisible = visible;
    emit ecranNoirVisibleChanged();
}

// ---------------------------------------------------------------------------------------------
// Loading the players.

void LuPlayer::updateLuPlayer()
{
    qCDebug(lcPlayer) << "-----------------UpdateLuPlayer()-----------------";
    PlayerTree tree = m_scheduler.takePlayers();
    tree.clear();
    m_scheduler.resetForReload();
    m_mediaJoue = false;
    // A powered-off screen stays off through a reload (the shell reloads after every
    // synchronisation and resize): only slotPowerStatus switches playback back on.
    m_hold->setHeld(m_powerState == 1);
    m_hold->restartCycle();
    m_remote->setUneFoisAuDemarrage(false);
    m_slideScripts->clearScriptEnCours();
    setTicketVisible(false);
    m_playerController->resetAllScreens();
    timerAFFICH->stop();
    removePngFiles();
    clearRssFolder();
    setSystemProduct(m_loader->context().system);
    setSystemPath();
    loadUrlSiteWeb();

    m_loader->loadPlayerTree(tree, [this](const PlayerLists &lists) { reportPlayerAdded(lists); });
    const bool single = tree.singlePlayeur;
    m_scheduler.setPlayers(std::move(tree));
    if (single)
        showSinglePlayeur(true);
    if (collectWidgetPrix())
        m_priceBoard->start();
    perform(m_scheduler.firstPlayer());
    perform(m_scheduler.classify());

    m_scheduler.setPlaylistCommand(startCommand(m_loader->context().marque));
    setPlaylistSlide(m_scheduler.playlistCommand(), 0, false);
    m_scheduler.setStarted();
}

void LuPlayer::loadPlayerFile(QString Path)
{
    PlayerTree tree = m_scheduler.takePlayers();
    tree.singlePlayeur = false;
    m_loader->loadPlayerFile(tree, Path, [this](const PlayerLists &lists) { reportPlayerAdded(lists); });
    if (tree.singlePlayeur)
        showSinglePlayeur(true);
    m_scheduler.setPlayers(std::move(tree));
}

QStringList LuPlayer::removeSlideOFF(QStringList listOFF, QStringList listDateDebut, QStringList listDateFin,
    QStringList listDateDebut2, QStringList listDateFin2, QStringList listJoursSemaine,
    QStringList listJoursSemaine2)
{
    return SlideFilter::removeSlideOFF(listOFF, listDateDebut, listDateFin, listDateDebut2, listDateFin2,
        listJoursSemaine, listJoursSemaine2, Clock::today());
}

// ---------------------------------------------------------------------------------------------
// Building the current playlist.

void LuPlayer::emitStatus(bool miseAjour)
{
    emit signalStatus(miseAjour, m_numeroPlaylist, m_numeroAffiche, m_tempsEcoule,
        m_scheduler.playlistCommand(), m_devices->etatVeille(), m_devices->etatParfum(), m_devices->volume(),
        m_devices->parfum(), m_devices->lumino());
}

void LuPlayer::updateLuPlayerIndice(int indice)
{
    m_chargementPlaylistEnCours = true;
    qCDebug(lcPlayer) << "----------------------------------ChargementPlaylistEnCours=" << true;
    pushPlayer(indice);
    m_chargementPlaylistEnCours = false;
    qCDebug(lcPlayer) << "----------------------------------ChargementPlaylistEnCours=" << false;
}

void LuPlayer::pushPlayer(int indice)
{
    slotSendCurrentDayOfWeek();

    const PlayerLists &lists = m_scheduler.lists();
    const int count = lists.count();
    const int idx = m_scheduler.pushIndex(indice);
    qCDebug(lcPlayer) << "UpdateLuPlayerIndice indiceValid=" << idx << " m_memIndicePlayerUpdate"
                      << m_scheduler.memIndicePlayerUpdate();

    m_numeroPlaylist = idx;
    emitStatus();
    if (idx == 0 && m_hold->measureCycle())
        initEcran();

    qCDebug(lcPlayer) << "UpdateLuPlayerIndice indiceValid=" << idx
                      << "m_memIndicePLayerUpdate=" << m_scheduler.memIndicePlayerUpdate()
                      << "stopToPlay=" << m_hold->held();

    if (!m_scheduler.acceptPush(idx, m_hold->held())) {
        if (m_hold->held())
            slotPlayerStop();
        return;
    }

    qCDebug(lcPlayer).noquote() << Clock::now().toString(QStringLiteral("hh:mm:ss"));
    qCDebug(lcPlayer).noquote() << "╔════════════════════════════════════════╗";
    qCDebug(lcPlayer).noquote() << "║ ▶️ LECTURE PLAYLIST                    ║";
    qCDebug(lcPlayer).noquote() << "║ 📊 Indice:" << idx;
    if (idx < count) {
        qCDebug(lcPlayer).noquote() << "║ ⚙️ Priorité:" << lists.PrioriteLIST.at(idx);
        qCDebug(lcPlayer).noquote() << "║ 📋 Nom:" << lists.nomPlaylistLIST.at(idx);
    }
    qCDebug(lcPlayer).noquote() << "╚════════════════════════════════════════╝";

    qCDebug(lcPlayer) << "enableLIST.count()=" << count << " indiceValid=" << idx;
    if (count <= idx)
        return;
    if (count == 1)
        setBoucleUnique();
    showPlayer(idx);
}

void LuPlayer::showPlayer(int idx)
{
    const CurrentPlaylist raw = CurrentPlaylist::fromLists(m_scheduler.lists(), idx);
    CurrentPlaylist playlist = raw;
    playlist.managerPlaying = QStringLiteral("PLAYER");
    playlist.marque = m_scheduler.marque();
    playlist.inTouchManagement = m_scheduler.interaction();
    qCDebug(lcPlayer) << "type.count()=" << playlist.type.size();
    bool unusable = false;
    if (!playlist.type.isEmpty() && playlist.type.first() == QLatin1String("NULL")) {
        // A player file without SLIDETYPE: ask the synchronisation for a fresh download.
        unusable = true;
        emit signalForcePlayerToUpdate();
    }

    completePlaylist(playlist, raw, idx);
    applyBurstsAndMosaic(playlist, idx);

    if (!PlaylistScheduler::hasSlideToShow(playlist) || unusable) {
        slotTempsBoucle();
        return;
    }

    feedScreens(playlist);
    applyWebApplication();
    if (!m_webApp->active())
        showMedia(playlist);
}

// Rule 1 of the rewriting (the box's weather places and the edition's web addresses), then the
// others, and the TV's rotation.
void LuPlayer::completePlaylist(CurrentPlaylist &playlist, const CurrentPlaylist &raw, int index)
{
    playlist.meteoCity = fillMeteoCity(raw.meteoCity, raw.type);
    playlist.meteoZip = fillMeteoZip(raw.meteoZip, raw.type);
    playlist.webAdresse = updateWebAdressList(raw.webAdresse);
    const SlideRewriter::ScreenGeometry geometry
        = SlideRewriter::apply(playlist, m_scheduler.lists(), index, m_Largeur, m_Hauteur, m_rewriteSettings);
    if (m_tvModel.contains(QLatin1String("BRAVIA")))
        setScreenRotation(geometry.tvRotation);
}

// The feeders hand over what they are given and always succeed: no answer to test.
void LuPlayer::feedScreens(const CurrentPlaylist &playlist)
{
    show_sizeEcran(playlist.mediaDegre, playlist.ecranLargeur, playlist.ecranHauteur, playlist.configEcran,
        playlist.marque, playlist.managerPlaying, playlist.inTouchManagement, playlist.ecranLED);
    m_zones->feed(
        playlist, PlatformTable::forName(m_loader->context().system).has(PlatformFact::FeedsWebPageZones));
    initRssFeeds(playlist.type, playlist.numeroEcran, playlist.rssAdresse, playlist.rssDelay,
        playlist.rssRefresh, playlist.rssMaxItem);
}

void LuPlayer::applyBurstsAndMosaic(CurrentPlaylist &playlist, int index)
{
    setBacheImage(false);
    const bool bacheImage = m_scheduler.applyBurstsAndMosaic(playlist, index, [this](CurrentPlaylist mosaic) {
        mosaic.meteoCity = fillMeteoCity(mosaic.meteoCity, mosaic.type);
        mosaic.meteoZip = fillMeteoZip(mosaic.meteoZip, mosaic.type);
        mosaic.webAdresse = updateWebAdressList(mosaic.webAdresse);
        return BurstPlanner::prepareMosaicLists(std::move(mosaic), m_rewriteSettings);
    });
    if (bacheImage)
        setBacheImage(true);
}

void LuPlayer::applyWebApplication()
{
    m_webApp->apply(readMainPlayerFile());
}

void LuPlayer::setScreenRotation(int rotation)
{
    m_tvRotation->setScreenRotation(rotation);
}

void LuPlayer::slotResize(int w, int h, int rotation)
{
    Q_UNUSED(rotation);
    m_Largeur = w;
    m_Hauteur = h;
    m_priceBoard->setScreenSize(w, h);
    qCDebug(lcPlayer).noquote() << timeStamp() << "LuPlayer->m_Largeur: " + QString::number(w);
    qCDebug(lcPlayer).noquote() << timeStamp() << "LuPlayer->m_Hauteur: " + QString::number(h);
    if (m_scheduler.started())
        updateLuPlayer();
}

// ---------------------------------------------------------------------------------------------
// Screen feeding.

bool LuPlayer::show_sizeEcran(const QString &mediaDegre, const QString &ecranLargeur,
    const QString &ecranHauteur, const QStringList &ecranPourcentageList, const QString &marque,
    const QString &managerPlaying, const QString &inTouchManagement, const QString &ecranLED)
{
    setMediaDegre(mediaDegre);
    setEcranLargeur(ecranLargeur);
    setEcranHauteur(ecranHauteur);
    setEcranPourcentageList(ecranPourcentageList);
    setMarque(marque);
    setManagerPlaying(managerPlaying);
    setInTouchManagement(inTouchManagement);
    setEcranLED(ecranLED);
    emit sizeEcranReady();
    return true;
}

bool LuPlayer::show_siteWebTactile(const QString &url, const QString &timeout)
{
    const QString stamp = m_currentTime.toString(QStringLiteral("hh:mm:ss-->"));
    qCDebug(lcPlayer).noquote() << stamp + "    SiteUrl=" + url;
    qCDebug(lcPlayer).noquote() << stamp + "SiteTimeout=" + timeout;
    m_systemSettings->setSiteWebTactileUrlWithTimeout(url, timeout);
    return true;
}

void LuPlayer::initEcran()
{
    m_initialized = true;
    emit initializedChanged();
    setSystemProduct(m_loader ? m_loader->context().system : classVersion::System());
    qCDebug(lcPlayer).noquote() << "System Product:" << m_systemProduct;
}

void LuPlayer::setBacheImage(bool active)
{
    qCDebug(lcPlayer).noquote() << "--setBacheImage--active=" + PlayerText::boolText(active);
    m_systemSettings->setBacheImageActive(active);
}

void LuPlayer::setBoucleUnique()
{
    qCDebug(lcPlayer).noquote()
        << "----------------------------------setBoucleUnique---------------------------------";
    m_systemSettings->triggerBoucleUnique();
}

void LuPlayer::setPlaylistSlide(int command, int slide, bool nextMedia)
{
    qCDebug(lcPlayer).noquote() << "----------------------------------setPlaylistSlide="
            + QString::number(slide) + "---------------------------------";
    m_systemSettings->setPlaylistSelection(command, slide, nextMedia);
}

void LuPlayer::setSystemPath()
{
    m_systemSettings->setSystemPath(resolvePath(QString()));
}

void LuPlayer::loadUrlSiteWeb()
{
    m_systemSettings->setUrlSiteWeb(WebApplication::siteAddress(readMainPlayerFile()));
}

void LuPlayer::removePngFiles()
{
    QDir folder(resolvePath(QStringLiteral("LUPLAYER/")));
    for (const QString &name : folder.entryList({ QStringLiteral("*.png") }, QDir::Files))
        folder.remove(name);
}

// ---------------------------------------------------------------------------------------------
// Small slots of the engine.

void LuPlayer::PlaySetSize(int, int) { }
void LuPlayer::slotPassword() { }
void LuPlayer::slotCheckWindows() { }
void LuPlayer::slotConnectQmlClavier() { }

void LuPlayer::slotMouseClick()
{
    qCDebug(lcPlayer) << "slotMouseClick";
    m_mouseClick = m_mouseClick <= 65000 ? m_mouseClick + 1 : 0;
    setMouseClick(m_mouseClick);
}

void LuPlayer::slotTouchEvent()
{
    setTouchEvent(m_touchEvent <= 65000 ? m_touchEvent + 1 : 0);
}

void LuPlayer::slotSiteWebVisible()
{
    m_currentTime = Clock::now().time();
    qCDebug(lcPlayer).noquote() << timeStamp() + "slotSiteWebVisible";
}

void LuPlayer::slotStopExecuteMouse()
{
    qCDebug(lcPlayer) << "--------slotStopExecuteMouse-------";
    emit signalStopExecuteMouse();
}

void LuPlayer::slotSendCurrentDayOfWeek()
{
    const QDateTime now = Clock::now();
    qCDebug(lcPlayer).noquote() << now.toString(QStringLiteral("hh:mm:ss")) + "-->"
                                << "slotSendCurrentDayOfWeek!!!!!!!!!!!!!!!!!!!!!!!!";
    m_currentTime = now.time();
    m_systemSettings->setCurrentDayOfWeek(QString::number(now.date().dayOfWeek()));
}

void LuPlayer::synchroVideo(int position)
{
    qCDebug(lcPlayer) << "----------------------------------setVideoSynchro---------------------------------";
    m_systemSettings->setVideoSynchroPosition(position);
}

void LuPlayer::slotStatusOlfactif()
{
    emit m_controller->signalStatusOlfactif();
}

void LuPlayer::setActiveRadio()
{
    qCDebug(lcPlayer).noquote() << "setActiveRadio appelé depuis QML";
}

// ---------------------------------------------------------------------------------------------
// Device commands, slide scripts and the start-up presets.

// The first slide name after a (re)load applies the start-up presets once.
void LuPlayer::slotNomAffiche(QString Nom)
{
    qCDebug(lcPlayer).noquote() << "slotNomAffiche=" + Nom;
    if (m_remote->uneFoisAuDemarrage())
        return;
    m_numeroAffiche = 0;
    m_tempsEcoule = 0;
    m_hold->restartCycle();
    if (!isVanto()) {
        qCDebug(lcPlayer).noquote() << "Initialisation NORVA au démarrage!!!" << Nom;
        m_numeroPlaylist = 0;
        m_scheduler.setPlaylistCommand(3);
        slotPlaylistSlide(3, 0, 0);
        emitStatus(true);
        return;
    }
    qCDebug(lcPlayer).noquote() << "Initialisation Zuzudu pour VANTO au démarrage!!!" << Nom;
    m_remote->setUneFoisAuDemarrage(true);
    m_scheduler.setPlaylistCommand(0);
    m_numeroPlaylist = m_scheduler.indicePlayer();
    const DeviceCommands::Presets presets = m_devices->readStartupPresets();
    slotPlaylistSlide(0, m_numeroPlaylist, 0);
    emitStatus(true);
    m_devices->applyStartupPresets(presets);
}

// ---------------------------------------------------------------------------------------------
// Price board.

bool LuPlayer::applyPriceImages()
{
    PlayerTree tree = m_scheduler.takePlayers();
    const bool applied = m_priceBoard->applyPriceImages(tree.lists);
    m_scheduler.setPlayers(std::move(tree));
    return applied;
}

// The screens show the price images from the first player on.
void LuPlayer::rebuildWithPriceImages()
{
    if (!applyPriceImages() || m_scheduler.lists().count() == 0)
        return;
    m_scheduler.setIndicePlayer(0);
    m_scheduler.forceRebuild();
    updateLuPlayerIndice(0);
    m_scheduler.clearIndicePlayerSauve();
}

// ---------------------------------------------------------------------------------------------
// Next player at loop end, the power-time gate and the interruptions.

template <typename Decide> void LuPlayer::runScheduler(Decide decide)
{
    m_scheduler.run(
        decide, [this](const PlaylistScheduler::Step &step) { perform(step); }, [] { return Clock::now(); });
}

void LuPlayer::perform(const PlaylistScheduler::Steps &steps)
{
    for (const PlaylistScheduler::Step &step : steps)
        perform(step);
}

void LuPlayer::perform(const PlaylistScheduler::Step &step)
{
    using Kind = PlaylistScheduler::Step::Kind;
    switch (step.kind) {
    case Kind::ShowProvisional:
        m_currentTime = Clock::now().time();
        showCurrentIndicePlayer(QString::number(step.value));
        break;
    case Kind::RestoreStatus:
        m_playerController->restoreStatus(m_scheduler.savedScreenStatus());
        break;
    case Kind::InterruptScreens:
        m_playerController->captureCurrentStatus();
        initEcran();
        m_playerController->resetAllScreens();
        break;
    case Kind::ArmTimerAffich:
        timerAFFICH->start(step.value);
        break;
    case Kind::StopTimerAffich:
        timerAFFICH->stop();
        break;
    case Kind::ShowTicket:
        setTicketVisible(true);
        break;
    case Kind::HideTicket:
        setTicketVisible(false);
        break;
    case Kind::Push:
        updateLuPlayerIndice(step.value);
        break;
    case Kind::PlaylistSlide:
        slotPlaylistSlide(1, step.value, 0);
        break;
    case Kind::PinChanged:
        emit afficheEvenementActiveChanged();
        break;
    }
}

void LuPlayer::slotTempsBoucle()
{
    m_currentTime = Clock::now().time();
    qCDebug(lcPlayer).noquote() << m_currentTime.toString(QStringLiteral("hh:mm:ss-->"))
                                << "*** Nous passons au player suivant ***";
    // Asked by a push of the running request (its player had nothing to show): the request
    // goes on once that push has returned.
    if (m_scheduler.noteLoopEnd())
        return;
    runScheduler([this] { return m_scheduler.loopEnd(Clock::now()); });
}

void LuPlayer::slotStopToPlay()
{
    // A pause that ends while the screen is off must not start the screens again: the power-on
    // reload restarts playback.
    if (!PowerStatusRule::stopToPlayResumes(m_powerState)) {
        qCDebug(lcPlayer) << "slotStopToPlay: box en POWER_STATE_OFF, lecture toujours arretee";
        return;
    }
    m_hold->setHeld(false);
    m_scheduler.forceRebuild();
    slotTempsBoucle();
}

void LuPlayer::gotToPlaylistHaute()
{
    runScheduler([this] { return m_scheduler.hauteTimer(m_playerController->status(), Clock::now()); });
}

void LuPlayer::slotTicketTalveride()
{
    runScheduler([this] { return m_scheduler.ticketRequest(m_playerController->status(), Clock::now()); });
}

void LuPlayer::slotDetectionCamera(QString ret)
{
    runScheduler(
        [this, &ret] { return m_scheduler.camera(ret, m_playerController->status(), Clock::now()); });
}

void LuPlayer::slotAffichePlaylistEvent(int active, QString playlistName, bool loop)
{
    qCDebug(lcPlayer).noquote() << "slotAffichePlaylistEvent:" << active
                                << "loop=" + QString(loop ? "true" : "false");
    setEvenementLoop(loop);
    emit signalPlaylistEventChange(active, playlistName, loop);
    if (active == 1) {
        perform(m_scheduler.eventStart(playlistName));
        return;
    }
    m_remote->forgetPlaylist();
    perform(m_scheduler.eventEnd());
}

// The remote selection's player, rebuilt even when it is on screen (the VANTO edition keeps
// it); a powered-off screen stays off: only the power-on switches playback back on.
void LuPlayer::rebuildSelectedPlayer(int playlist)
{
    m_chargementPlaylistEnCours = true;
    if (m_loader->context().marque != QLatin1String("VANTO"))
        m_scheduler.forceRebuild();
    m_hold->setHeld(!PowerStatusRule::stopToPlayResumes(m_powerState));
    updateLuPlayerIndice(playlist);
}

void LuPlayer::slotIndexEcran1(int Index)
{
    m_numeroAffiche = Index;
    qCDebug(lcPlayer) << "slotIndexEcran1=" << Index << "piloteSetPlayList=" << m_remote->piloteSetPlayList();
    // The slide on screen is then no change for a later remote selection.
    if (!m_chargementPlaylistEnCours)
        m_remote->noteSlideOnScreen(m_numeroPlaylist, Index);
    emitStatus();
}

void LuPlayer::slotTempsEcouleEcran1(int Index)
{
    m_tempsEcoule = Index;
    emitStatus();
    emit signalSyncroMaster(Index);
}

void LuPlayer::slotLaunchUrl(QString Url, int tps)
{
    qCDebug(lcPlayer).noquote() << "slotLaunchUrl:"
                                << "URL=" + Url + " TPS=" + QString::number(tps);
    const RemoteControlRules::LaunchUrl target = RemoteControlRules::launchUrl(Url, tps, m_exitPageUrl);
    if (!target.act)
        return;
    if (tps > 0)
        m_systemSettings->triggerActiveTactile();
    m_systemSettings->setMusiqueFile(QStringLiteral("qrc:/images/Short.mp3"));
    if (!show_siteWebTactile(target.address, target.timeout))
        qCDebug(lcPlayer) << "Erreur: Show SiteWebTactile";
}

void LuPlayer::slotAskMenuConf()
{
    qCDebug(lcPlayer).noquote() << timeStamp() + "slotAskMenuConf!!!!!!!!!!!!!!!!!";
    setParam(QStringLiteral("#110#"), QStringLiteral("8"), QStringLiteral("DATA/COMMAND.txt"));
    emit signalStopVideo();
}

void LuPlayer::slotAskMenuConf2()
{
    qCDebug(lcPlayer).noquote() << timeStamp() + "slotAskMenuConf2!!!!!!!!!!!!!!!!!";
    setParam(QStringLiteral("#110#"), QStringLiteral("0"), QStringLiteral("DATA/COMMAND.txt"));
}

void LuPlayer::slotWriteLivePlayingInfo(QString Ecran, QString Name)
{
    if (!m_liveLog.add(Ecran, Name, Clock::now().time(), resolvePath(QStringLiteral("LUPLAYER"))))
        return;
    m_liveLog.write(QStringLiteral("DATA/LOG/PlayingLive.txt"));
}

// ---------------------------------------------------------------------------------------------
// Daily reload, power state and quitting.

void LuPlayer::slotRechargeQuotidien()
{
    const QDateTime now = Clock::now();
    if (m_scheduler.dailyReloadTick(now, m_powerState, m_webApp->active())
        != DailyReloadPlanner::Action::Reload)
        return;
    appendQEvents(QStringLiteral("[RECHARGE QUOTIDIEN] updateLuPlayer() a ")
        + now.toString(QStringLiteral("hh:mm:ss")));
    updateLuPlayer();
    planifierRechargeQuotidien();
}

void LuPlayer::slotPowerStatus(int status)
{
    qCDebug(lcPlayer) << "PowerStatus=" << status;
    m_powerState = status;
    const PowerStatusRule::Action action = PowerStatusRule::forStatus(status);
    if (action.changesRefresh) {
        m_rssReader->setRefreshTimerInterval(action.rssInterval == PowerStatusRule::configuredRssInterval
                ? m_rssReader->refreshInterval()
                : action.rssInterval);
        setIntervalTimeRefresh(action.intervalTimeRefresh);
    }
    if (action.initEcran)
        initEcran();
    if (action.stopToPlay)
        m_hold->setHeld(true);
    if (action.reload)
        updateLuPlayer();
}

void LuPlayer::slotQuitter()
{
    initEcran();
    perform(m_scheduler.quit());
}

// ---------------------------------------------------------------------------------------------
// Input and synchronisation.

void LuPlayer::slotExit()
{
    m_scheduler.forceRebuild();
    m_ticketPoll->resumeAfterTouchMode();
    qCDebug(lcPlayer) << "--------signalStartExecuteMouse-------";
    emit signalStartExecuteMouse();
}

// Boxes that share the period push again, at the same minute, the player and slide they report.
void LuPlayer::synchroVisuel()
{
    const int player = m_numeroPlaylist;
    updateLuPlayerIndice(player);
    slotPlaylistSlide(1, player, m_numeroAffiche);
}
