#include "LuPlayer.h"

#include "BrightnessClient.h"
#include "BuildSettings.h"
#include "BurstPlanner.h"
#include "Clock.h"
#include "Controller.h"
#include "LogFiles.h"
#include "MediaTypes.h"
#include "MeteoManager.h"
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
#include "ProcessRunner.h"
#include "ProxyResolver.h"
#include "RemoteControlRules.h"
#include "RssManager.h"
#include "ScreenFeeder.h"
#include "ScreenTimeManager.h"
#include "ScrollingTextManager.h"
#include "SlideFilter.h"
#include "SystemSettings.h"
#include "TagFileStore.h"
#include "TvRotationClient.h"
#include "WebPageManager.h"
#include "classParam.h"
#include "classVersion.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>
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

// Weather slides without a place of their own take the box's.
QStringList fillMeteo(const QStringList &values, const QStringList &types, const QString &boxValue)
{
    QStringList result = values;
    for (int i = 0; i < types.size() && i < result.size(); ++i) {
        if (types.at(i) == QLatin1String("WIDGETMETEO") && result.at(i).isEmpty())
            result[i] = boxValue;
    }
    return result;
}
} // namespace

LuPlayer::LuPlayer(QObject *parent)
    : QObject(parent)
    , m_rewriteSettings(SlideRewriter::Settings::defaults())
    , m_serviceSettings(ServiceSettings::defaults())
    , m_tvModel(classVersion::TvModel())
    , m_exitPageUrl(QStringLiteral("https://") + QString::fromUtf8(BuildSettings::makerHost)
          + QStringLiteral("/lubox/exitTablette.html"))
{
    qCDebug(lcPlayer) << "LuPlayer - Version QObject/QML";

    MediaTypes::registerQmlTypes();

    m_playerController = new PlayerController(this);
    m_screenTimeManager = new ScreenTimeManager(this);
    m_meteoManager = new MeteoManager(this);
    m_rssManager = new RssManager(this);
    m_webPageManager = new WebPageManager(this);
    m_scrollingTextManager = new ScrollingTextManager(this);
    m_systemSettings = new SystemSettings(this);
    m_uptime = std::make_unique<POC_Uptime>();

    timerAFFICH = createTimer("timerAFFICH", 10000, true);
    connect(timerAFFICH, &QTimer::timeout, this, &LuPlayer::gotToPlaylistHaute);
    m_timerEvents = createTimer("timerEvents", 1000, false);
    connect(m_timerEvents, &QTimer::timeout, this, &LuPlayer::checkEvents);
    m_timerRadio = createTimer("timerRadio", 1000, false);
    connect(m_timerRadio, &QTimer::timeout, this, &LuPlayer::processRADIO);

    m_processRadio = createProcess("processRadio");
    connect(
        m_processRadio, &QProcess::readyReadStandardOutput, this, &LuPlayer::readResultCommandExecuteRadio);
    connect(m_processRadio, &QProcess::finished, this, &LuPlayer::finishedExecuteRadio);
    // The radio counts as on only once its process runs; a failed start leaves it off.
    connect(m_processRadio, &QProcess::started, this, [this] { m_radioInprogress = true; });
    connect(m_processRadio, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            qCWarning(lcPlayer).noquote() << "RADIO: start failed:" << m_processRadio->errorString();
    });
    m_processMp3 = createProcess("processMp3");
    connect(m_processMp3, &QProcess::readyReadStandardOutput, this, &LuPlayer::readResultCommandExecuteMp3);
    connect(m_processMp3, &QProcess::finished, this, &LuPlayer::finishedExecuteMp3);

    m_controller = new Controller(this);
    connect(m_controller, &Controller::signalHTTPStatus, this, &LuPlayer::slotSetHTTPStatus);
    connect(m_controller, &Controller::signalInfoEventsStatus, this, &LuPlayer::slotInfoEventsRetourPost);
    connect(m_controller, &Controller::signalInfoPrice, this, &LuPlayer::slotInfoPrice);
    connect(m_controller, &Controller::signalInfoStatusOlfactif, this, &LuPlayer::signalInfoStatusOlfactif);

    m_timerPrice = createTimer("timerPrice", 10, false);
    connect(m_timerPrice, &QTimer::timeout, this, &LuPlayer::slotTraitePrice);
    m_timerStopToPlay = createTimer("timerStopToPlay", 60000, true);
    connect(m_timerStopToPlay, &QTimer::timeout, this, &LuPlayer::slotStopToPlay);
    m_timerClavier = createTimer("timerClavier", 300, true);
    connect(m_timerClavier, &QTimer::timeout, this, &LuPlayer::slotConnectQmlClavier);
    m_timerSynchro = createTimer("timerSynchro", 1000, false);
    connect(m_timerSynchro, &QTimer::timeout, this, &LuPlayer::slotSynchroPlayer);
    m_webAppActive = false;

    // A start between 04:00 and 05:00 counts as today's reload.
    m_scheduler.dailyReload().planAtStart(Clock::now(), DailyReloadPlanner::drawSeconds());
    m_timerRechargeQuotidien = createTimer("timerRechargeQuotidien", 30000, false);
    connect(m_timerRechargeQuotidien, &QTimer::timeout, this, &LuPlayer::slotRechargeQuotidien);
    m_timerRechargeQuotidien->start();

    m_timerPython = createTimer("timerPython", 50, false);
    connect(m_timerPython, &QTimer::timeout, this, &LuPlayer::slotExecutePython);
    m_timerParfum = createTimer("timerParfum", 10000, false);
    connect(m_timerParfum, &QTimer::timeout, this, &LuPlayer::slotStatusParfum);
    m_processFFmpeg = createProcess("processFFmpeg");
    m_processFFmpeg->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_processFFmpeg, &QProcess::readyReadStandardOutput, this, &LuPlayer::readResultCommandFFmpeg);
    connect(m_processFFmpeg, &QProcess::finished, this, &LuPlayer::finishedFFmeg);
    connect(m_processFFmpeg, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qCDebug(lcPlayer) << "_cmdFFmpeg->finishedFFmeg: ffmpeg ne démarre pas";
        m_ffmpegFailed = true;
        m_ffmpegFinished = true;
    });
    // A burn that gives no output for this long is stuck: it is ended and the next one runs.
    m_timerFFmpegStall = new QTimer(m_processFFmpeg);
    m_timerFFmpegStall->setObjectName(QStringLiteral("timerFFmpegStall"));
    m_timerFFmpegStall->setSingleShot(true);
    connect(m_timerFFmpegStall, &QTimer::timeout, this, [this] {
        qCDebug(lcPlayer) << "_cmdFFmpeg: aucune sortie, ffmpeg arrêté";
        m_ffmpegFailed = true;
        m_processFFmpeg->kill();
    });
    m_timerNfc = createTimer("timerNfc", 0, true);
    connect(m_timerNfc, &QTimer::timeout, this, &LuPlayer::slotTimerNFCDetection);
    m_pythonStep = 0;
    m_processAction = createProcess("processAction");
    m_processAction2 = createProcess("processAction2");
    m_processPython = createProcess("processPython");
    m_processScript = createProcess("processScript");
    connect(
        m_processPython, &QProcess::readyReadStandardOutput, this, &LuPlayer::readResultCommandExecutePython);
    connect(m_processPython, &QProcess::finished, this, &LuPlayer::finishedExecutePython);
    m_timerRssLocal = createTimer("timerRssLocal", 50, false);
    connect(m_timerRssLocal, &QTimer::timeout, this, &LuPlayer::slotRssLocal);

    m_soundOutput = getParam(QStringLiteral("#400#"), QStringLiteral("DATA/SCREEN.txt")).toInt();

    m_brightness = new BrightnessClient(this);
    if (classVersion::Marque() == QLatin1String("VANTO")) {
        ensureVantoPresets();
        setParam(QStringLiteral("Luminosite"), QStringLiteral("100"), QStringLiteral("DATA/VANTO.txt"));
    }

    m_timerRefreshRss = createTimer("timerRefreshRss", 14400000, true);
    connect(m_timerRefreshRss, &QTimer::timeout, this, &LuPlayer::slotRefreshRss);
    m_timerCheckWindows = createTimer("timerCheckWindows", 2000, false);
    connect(m_timerCheckWindows, &QTimer::timeout, this, &LuPlayer::slotCheckWindows);
    m_timerSetPlaylistSlide = createTimer("timerSetPlaylistSlide", 300, false);
    connect(m_timerSetPlaylistSlide, &QTimer::timeout, this, &LuPlayer::slotSetPlaylistSlide);
    m_timerSetPlaylistSlideMusic = createTimer("timerSetPlaylistSlideMusic", 100, false);
    connect(m_timerSetPlaylistSlideMusic, &QTimer::timeout, this, &LuPlayer::slotSetPlaylistSlideMusic);
    m_rssNetwork = new QNetworkAccessManager(this);
    m_rssNetwork->setObjectName(QStringLiteral("rssNetwork"));
    m_rssBaseProxy = m_rssNetwork->proxy();
    // The web-application hand-over: one timer, restarted for each hand-over.
    m_timerWebAppHandOver = new QTimer(this);
    m_timerWebAppHandOver->setObjectName(QStringLiteral("timerWebAppHandOver"));
    m_timerWebAppHandOver->setSingleShot(true);
    m_timerWebAppHandOver->setInterval(2000);
    connect(m_timerWebAppHandOver, &QTimer::timeout, this, &LuPlayer::slotStopExecuteMouse);
    m_tvRotation = new TvRotationClient(this);

    const PlayerFile mainFile = readMainPlayerFile();
    classParam box;
    box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
    m_account = box.getValue(QStringLiteral("ACCOUNT"));
    m_numeroSerie = box.getValue(QStringLiteral("NUMEROSERIE"));
    m_loader = std::make_unique<PlayerTreeLoader>(PlayerLoadContext::fromPresets(m_numeroSerie));
    m_webSlides = std::make_unique<WebSlideBuilder>(this, WebSlideBuilder::Hosts::defaults());
    m_webSlides->setProgramFolder(m_loader->context().applicationDir);
    m_webSlides->setAccount(m_account);
    m_scheduler.setPlaylistCommand(startCommand(m_loader->context().marque));

    slotSendCurrentDayOfWeek();
    m_powerState = 0;
    m_priceStep = 0;
    m_priceLoggedStep = -1;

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

    if (QFile::exists(resolvePath(QStringLiteral("DATA/KOSYNCH.txt")))) {
        m_timerSynchro->start();
        m_synchroFrequence
            = getParamCrypt(QStringLiteral("SynchFrequence"), QStringLiteral("DATA/KOSYNCH.txt")).toInt();
    }
}

LuPlayer::~LuPlayer()
{
    // A radio or a script must not outlive the program. The transfer controller, a child, quits
    // and waits for its worker thread when the children are deleted.
    stopChildProcesses();
    // Processes still running end in their own destructors, after this object's members are
    // gone: none may call back.
    for (QProcess *process : findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly))
        process->disconnect(this);
    // A feed transfer still running must not call back into a player being destroyed.
    abandonRssTransfer();
}

void LuPlayer::stopChildProcesses()
{
    for (QProcess *process :
        { m_processRadio, m_processMp3, m_processFFmpeg, m_processAction, m_processAction2, m_processPython,
            m_processScript, m_webSlides ? m_webSlides->companion() : nullptr }) {
        if (!process || process->state() == QProcess::NotRunning)
            continue;
        process->disconnect(this);
        process->kill();
        process->waitForFinished(3000);
    }
}

QTimer *LuPlayer::createTimer(const char *name, int interval, bool singleShot)
{
    auto *timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    return timer;
}

QProcess *LuPlayer::createProcess(const char *name)
{
    auto *process = new QProcess(this);
    process->setObjectName(QLatin1String(name));
    return process;
}

QString LuPlayer::timeStamp() const
{
    return Clock::now().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("-->");
}

void LuPlayer::planifierRechargeQuotidien()
{
    m_scheduler.dailyReload().plan(DailyReloadPlanner::drawSeconds());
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

void LuPlayer::setEcranNoirVisible(bool value)
{
    slotEcranNoir(value);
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
    m_stopToPlay = m_powerState == 1;
    m_tempsTourDemarre = false;
    m_initDemarrage = false;
    m_scriptEnCours = false;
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
    if (collectWidgetPrix()) {
        m_priceStep = 0;
        m_priceLoggedStep = -1;
        slotTraitePrice();
    }
    perform(m_scheduler.firstPlayer());
    perform(m_scheduler.classify());

    m_scheduler.setPlaylistCommand(startCommand(m_loader->context().marque));
    setPlaylistSlide(m_scheduler.playlistCommand(), 0, false);
    m_scheduler.setStarted();
}

void LuPlayer::reportPlayerAdded(const PlayerLists &lists)
{
    emit signalPlaylistName(lists.nomPlaylistLIST, lists.PrioriteLIST, lists.listAffiches);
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

QStringList LuPlayer::removeSlideOFF(QStringList ListSlide, QStringList ListOFF)
{
    return SlideFilter::removeSlideOFF(ListSlide, ListOFF);
}

QStringList LuPlayer::removeSlideOFF(QStringList listOFF, QStringList listDateDebut, QStringList listDateFin,
    QStringList listDateDebut2, QStringList listDateFin2, QStringList listJoursSemaine,
    QStringList listJoursSemaine2)
{
    return SlideFilter::removeSlideOFF(listOFF, listDateDebut, listDateFin, listDateDebut2, listDateFin2,
        listJoursSemaine, listJoursSemaine2, Clock::today());
}

bool LuPlayer::isSlideActiveForDate(QDate today, QString todayDow, QString dateDebut, QString dateFin,
    QString dateDebut2, QString dateFin2, QString joursSemaine, QString joursSemaine2)
{
    return SlideFilter::isSlideActiveForDate(
        today, todayDow, dateDebut, dateFin, dateDebut2, dateFin2, joursSemaine, joursSemaine2);
}

// ---------------------------------------------------------------------------------------------
// Building the current playlist.

void LuPlayer::emitStatus(bool miseAjour)
{
    emit signalStatus(miseAjour, m_numeroPlaylist, m_numeroAffiche, m_tempsEcoule,
        m_scheduler.playlistCommand(), m_etatVeille, m_etatParfum, m_volume, m_parfum, m_lumino);
}

void LuPlayer::updateLuPlayerIndice(int indice)
{
    m_chargementPlaylistEnCours = true;
    qCDebug(lcPlayer) << "----------------------------------ChargementPlaylistEnCours=" << true;
    slotSendCurrentDayOfWeek();

    const PlayerLists &lists = m_scheduler.lists();
    const int count = lists.count();
    const int idx = m_scheduler.pushIndex(indice);
    qCDebug(lcPlayer) << "UpdateLuPlayerIndice indiceValid=" << idx << " m_memIndicePlayerUpdate"
                      << m_scheduler.memIndicePlayerUpdate();

    m_numeroPlaylist = idx;
    emitStatus();

    if (idx == 0) {
        if (!m_tempsTourDemarre) {
            m_tempsTourDemarre = true;
            m_tempsTour = Clock::currentMSecsSinceEpoch();
        } else {
            const qint64 elapsed = Clock::currentMSecsSinceEpoch() - m_tempsTour;
            qCDebug(lcPlayer) << "Temps du tour (en ms):" << elapsed;
            // A negative time is the box's clock set back, not a fast cycle.
            if (elapsed >= 0 && elapsed < 1000) {
                // Players that loop this fast show nothing: hold playback for a minute.
                qCDebug(lcPlayer) << "Relance le playeur dans 60 secondes!!!! ";
                m_stopToPlay = true;
                m_timerStopToPlay->start(60000);
                initEcran();
            }
            m_tempsTourDemarre = false;
        }
    }

    qCDebug(lcPlayer) << "UpdateLuPlayerIndice indiceValid=" << idx
                      << "m_memIndicePLayerUpdate=" << m_scheduler.memIndicePlayerUpdate()
                      << "stopToPlay=" << m_stopToPlay;

    const auto finish = [this] {
        m_chargementPlaylistEnCours = false;
        qCDebug(lcPlayer) << "----------------------------------ChargementPlaylistEnCours=" << false;
    };

    if (!m_scheduler.acceptPush(idx, m_stopToPlay)) {
        if (m_stopToPlay)
            slotPlayerStop();
        finish();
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
    if (count <= idx) {
        finish();
        return;
    }

    if (count == 1)
        setBoucleUnique();

    const CurrentPlaylist raw = CurrentPlaylist::fromLists(lists, idx);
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

    playlist.meteoCity = fillMeteoCity(raw.meteoCity, raw.type);
    playlist.meteoZip = fillMeteoZip(raw.meteoZip, raw.type);
    playlist.webAdresse = updateWebAdressList(raw.webAdresse);
    const SlideRewriter::ScreenGeometry geometry
        = SlideRewriter::apply(playlist, lists, idx, m_Largeur, m_Hauteur, m_rewriteSettings);
    if (m_tvModel.contains(QLatin1String("BRAVIA")))
        setScreenRotation(geometry.tvRotation);

    applyBurstsAndMosaic(playlist, idx);

    if (!PlaylistScheduler::hasSlideToShow(playlist) || unusable) {
        slotTempsBoucle();
        finish();
        return;
    }

    // The feeders hand over what they are given and always succeed: no answer to test.
    show_sizeEcran(playlist.mediaDegre, playlist.ecranLargeur, playlist.ecranHauteur, playlist.configEcran,
        playlist.marque, playlist.managerPlaying, playlist.inTouchManagement, playlist.ecranLED);
    ScreenFeeder::meteo(m_meteoManager, playlist);
    ScreenFeeder::dateTime(m_screenTimeManager, playlist);
    ScreenFeeder::textDefilement(m_scrollingTextManager, playlist);
    if (PlatformTable::forName(m_loader->context().system).has(PlatformFact::FeedsWebPageZones))
        ScreenFeeder::pageWeb(m_webPageManager, playlist,
            [this](const QString &address, const QString &background1, const QString &background2) {
                return buildJsScript(address, background1, background2);
            });
    initRssFeeds(playlist.type, playlist.numeroEcran, playlist.rssAdresse, playlist.rssDelay,
        playlist.rssRefresh, playlist.rssMaxItem);

    applyWebApplication();

    if (!m_webAppActive)
        showMedia(playlist);
    finish();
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

// The kiosk browser takes the whole screen: the page's own web view stays empty, and the
// browser is asked for once the page has settled. A hand-over while one is pending restarts
// the same timer, so the browser is asked once.
void LuPlayer::handWebAppToBrowser()
{
    qCDebug(lcPlayer) << "  Chromium prend la main : WebView Qt non chargee";
    show_siteWebTactile(QString(), QString());
    m_timerWebAppHandOver->start();
    m_chromiumLance = true;
}

void LuPlayer::setWebAppHandOverDelay(int milliseconds)
{
    m_timerWebAppHandOver->setInterval(milliseconds);
}

void LuPlayer::applyWebApplication()
{
    const PlayerFile mainFile = readMainPlayerFile();
    QString url = mainFile.value(QStringLiteral("WEBAPPURL"));
    QString timeout = mainFile.value(QStringLiteral("WEBAPPTIMEOUT"));
    m_webAppActive = false;

    if (PlayerText::isUnset(url) || !url.contains(QLatin1String("http"))) {
        qCDebug(lcPlayer) << "SiteWebTactile->#VIDE#";
        show_siteWebTactile(QString(), QString());
        if (m_chromiumLance) {
            m_chromiumLance = false;
            m_timerWebAppHandOver->stop();
            qCDebug(lcPlayer) << "Fin de la web-app : fermeture de Chromium";
            emit signalFinWebApp();
        }
        return;
    }

    if (url.contains(QLatin1Char('|'))) {
        const QStringList urls = url.split(QLatin1Char('|'));
        const QStringList timeouts = timeout.split(QLatin1Char('|'));
        for (int i = 0; i < urls.size(); ++i) {
            if (!urls.at(i).contains(QLatin1String("http")))
                continue;
            url = urls.at(i);
            if (i < timeouts.size())
                timeout = timeouts.at(i);
            break;
        }
    }

    const bool browser = classVersion::checkBrowser();
    if (url.contains(QLatin1String("#SITEWEBAPP#"))) {
        qCDebug(lcPlayer) << "SiteWebTactile->#SITEWEBAPP#";
        url.remove(QStringLiteral("#SITEWEBAPP#"));
        timeout = QStringLiteral("OFF");
        if (browser)
            handWebAppToBrowser();
        else
            show_siteWebTactile(url, timeout);
        m_webAppActive = true;
        return;
    }
    if (url.contains(QLatin1String("#ATTENTE#"))) {
        qCDebug(lcPlayer) << "SiteWebTactile->#ATTENTE#";
        url.remove(QStringLiteral("#ATTENTE#"));
        showMusique(QStringLiteral("qrc:/images/Short.mp3"));
        show_siteWebTactile(url, timeout);
        const QLatin1String agency("idAgency=");
        const int at = url.indexOf(agency);
        m_idAttente = at >= 0 ? url.mid(at + agency.size()) : QStringLiteral("1");
        qCDebug(lcPlayer).noquote() << "Déclenchement de Ko-ATTENTE avec l'ID=" + m_idAttente;
        m_timerEvents->start();
        return;
    }
    if (url.contains(QLatin1String("#RADIO#"))) {
        m_adresseRadio = url;
        m_adresseRadio.remove(QStringLiteral("#RADIO#")).remove(QLatin1Char('|'));
        qCDebug(lcPlayer).noquote() << "Déclenchement de la RADIO à l'adresse " + m_adresseRadio;
        qCDebug(lcPlayer) << "--setActiveRadio--";
        return;
    }
    qCDebug(lcPlayer) << "SiteWebTactile->#ELSE#";
    showMusique(QString());
    if (browser)
        handWebAppToBrowser();
    else
        show_siteWebTactile(url, timeout);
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
    qCDebug(lcPlayer).noquote() << timeStamp() << "LuPlayer->m_Largeur: " + QString::number(w);
    qCDebug(lcPlayer).noquote() << timeStamp() << "LuPlayer->m_Hauteur: " + QString::number(h);
    if (m_scheduler.started())
        updateLuPlayer();
}

bool LuPlayer::slotExitTablette()
{
    return show_siteWebTactile(m_exitPageUrl, QStringLiteral("0"));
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

bool LuPlayer::show_media4(QStringList enableSlide, QStringList mediaType, QStringList DelayTime,
    QStringList mediaVideoList, QStringList mediaImageList, QStringList mediaOpacity, QStringList mediaTxt,
    QStringList NumeroEcran, QStringList ListeNomAffiche)
{
    CurrentPlaylist playlist;
    playlist.enable = enableSlide;
    playlist.type = mediaType;
    playlist.delay = DelayTime;
    playlist.video = mediaVideoList;
    playlist.image = mediaImageList;
    playlist.opacity = mediaOpacity;
    playlist.txt = mediaTxt;
    playlist.numeroEcran = NumeroEcran;
    playlist.nomAffiche = ListeNomAffiche;
    showMedia(playlist);
    return true;
}

void LuPlayer::showMedia(const CurrentPlaylist &playlist)
{
    MediaScreenData *const screens[4] = { &m_screen1Data, &m_screen2Data, &m_screen3Data, &m_screen4Data };
    ScreenFeeder::media(screens, playlist);
    emit mediaDataReady();
}

bool LuPlayer::show_dateTime(const QStringList &dateDebut, const QStringList &heureDebut,
    const QStringList &dateFin, const QStringList &heureFin, const QStringList &dateDebut1,
    const QStringList &heureDebut1, const QStringList &dateFin1, const QStringList &heureFin1,
    const QStringList &joursSemaine, const QStringList &joursSemaine1, const QStringList &numeroEcran)
{
    CurrentPlaylist playlist;
    playlist.dateDebut = dateDebut;
    playlist.heureDebut = heureDebut;
    playlist.dateFin = dateFin;
    playlist.heureFin = heureFin;
    playlist.dateDebut1 = dateDebut1;
    playlist.heureDebut1 = heureDebut1;
    playlist.dateFin1 = dateFin1;
    playlist.heureFin1 = heureFin1;
    playlist.joursSemaine = joursSemaine;
    playlist.joursSemaine1 = joursSemaine1;
    playlist.numeroEcran = numeroEcran;
    ScreenFeeder::dateTime(m_screenTimeManager, playlist);
    return true;
}

bool LuPlayer::show_meteo(const QStringList &types, const QStringList &numeroEcran, const QStringList &delays,
    const QStringList &cities, const QStringList &langues, const QStringList &zips)
{
    CurrentPlaylist playlist;
    playlist.type = types;
    playlist.numeroEcran = numeroEcran;
    playlist.delay = delays;
    playlist.meteoCity = cities;
    playlist.meteoLangue = langues;
    playlist.meteoZip = zips;
    ScreenFeeder::meteo(m_meteoManager, playlist);
    return true;
}

bool LuPlayer::show_textDefilement(const QStringList &types, const QStringList &numeroEcran,
    const QStringList &delays, const QStringList &texts, const QStringList &textColors,
    const QStringList &backgroundColors)
{
    CurrentPlaylist playlist;
    playlist.type = types;
    playlist.numeroEcran = numeroEcran;
    playlist.delay = delays;
    playlist.textDefil = texts;
    playlist.textColor = textColors;
    playlist.textBackgroundColor = backgroundColors;
    ScreenFeeder::textDefilement(m_scrollingTextManager, playlist);
    return true;
}

bool LuPlayer::show_pageWeb(const QStringList &types, const QStringList &numeroEcran,
    const QStringList &addresses, const QStringList &refreshes, const QStringList &backgrounds1,
    const QStringList &backgrounds2)
{
    CurrentPlaylist playlist;
    playlist.type = types;
    playlist.numeroEcran = numeroEcran;
    playlist.webAdresse = addresses;
    playlist.webRefresh = refreshes;
    playlist.image = backgrounds1;
    playlist.txt = backgrounds2;
    ScreenFeeder::pageWeb(m_webPageManager, playlist,
        [this](const QString &address, const QString &background1, const QString &background2) {
            return buildJsScript(address, background1, background2);
        });
    return true;
}

bool LuPlayer::show_fluxRss(const QStringList &types, const QStringList &numeroEcran,
    const QStringList &addresses, const QStringList &delays)
{
    ScreenFeeder::fluxRss(m_rssManager, types, numeroEcran, addresses, delays);
    return true;
}

bool LuPlayer::show_siteWebTactile(const QString &url, const QString &timeout)
{
    const QString stamp = m_heureCourante.toString(QStringLiteral("hh:mm:ss-->"));
    qCDebug(lcPlayer).noquote() << stamp + "    SiteUrl=" + url;
    qCDebug(lcPlayer).noquote() << stamp + "SiteTimeout=" + timeout;
    m_systemSettings->setSiteWebTactileUrlWithTimeout(url, timeout);
    return true;
}

bool LuPlayer::showCurrentIndicePlayer(const QString &index)
{
    m_systemSettings->setCurrentIndicePlayer(index);
    return true;
}

bool LuPlayer::showCurrentStatus(const QString &status)
{
    m_systemSettings->setCurrentStatus(status);
    return true;
}

namespace {
// "hh:mm:ss" in milliseconds; 0 when the text does not read so.
int refreshMilliseconds(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return 0;
    return (match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt())
        * 1000;
}
} // namespace

void LuPlayer::initRssFeeds(const QStringList &types, const QStringList &numeroEcran,
    const QStringList &addresses, const QStringList &delays, const QString &rssRefresh,
    const QString &rssMaxItem)
{
    m_rssTypes = types;
    m_rssScreens = numeroEcran;
    m_rssAddresses = addresses;
    m_rssDelays = delays;
    if (!types.contains(QStringLiteral("WIDGETRSS")))
        return;
    m_rssMaxItem = PlayerText::isUnset(rssMaxItem) ? 7 : rssMaxItem.toInt();
    // An unreadable or zero period would refresh without pause or never: the default holds.
    const int refresh = PlayerText::isUnset(rssRefresh) ? 0 : refreshMilliseconds(rssRefresh);
    m_rssRefreshInterval = refresh > 0 ? refresh : 600000;
    QDir().mkpath(rssFolder());
    qCDebug(lcPlayer) << "List Of RssFeed:" << addresses;
    qCDebug(lcPlayer) << "List Of RssFeed:" << types;
    m_rssQueue.clear();
    m_rssAllFeeds.clear();
    for (int i = 0; i < types.size() && i < addresses.size(); ++i) {
        if (types.at(i) != QLatin1String("WIDGETRSS"))
            continue;
        m_rssQueue.append(addresses.at(i));
        m_rssAllFeeds.append(addresses.at(i));
    }
    if (!m_rssQueue.isEmpty())
        m_timerRssLocal->start();
}

QStringList LuPlayer::fillMeteoCity(const QStringList &cities, const QStringList &types) const
{
    return fillMeteo(cities, types, m_ville);
}

QStringList LuPlayer::fillMeteoZip(const QStringList &zips, const QStringList &types) const
{
    return fillMeteo(zips, types, m_codePostal);
}

QString LuPlayer::buildJsScript(const QString &url, const QString &background1, const QString &background2)
{
    return m_webSlides->buildJsScript(url, background1, background2);
}

QString LuPlayer::siteUrlToFileName(const QString &url)
{
    return WebSlideBuilder::siteUrlToFileName(url);
}

LuPlayer::WebEdition LuPlayer::webEdition()
{
    const QString version = classVersion::VersionName();
    if (version == QLatin1String("VDR"))
        return WebEdition::Vdr;
    if (version == QLatin1String("KPX"))
        return WebEdition::Kpx;
    return WebEdition::Other;
}

QStringList LuPlayer::updateWebAdressList(const QStringList &addresses)
{
    switch (webEdition()) {
    case WebEdition::Vdr:
        return rewriteForVdr(addresses);
    case WebEdition::Kpx:
        return rewriteForKpx(addresses);
    case WebEdition::Other:
        break;
    }
    return addresses;
}

// The agenda pages show the box's agency, whose code the box identity holds.
QStringList LuPlayer::rewriteForVdr(const QStringList &addresses)
{
    classParam box;
    box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
    m_codeAgence = box.getValue(QStringLiteral("CODE AGENCE"));
    QStringList result;
    result.reserve(addresses.size());
    for (const QString &address : addresses)
        result.append(m_webSlides->agendaAddress(address, m_codeAgence));
    return result;
}

// The dock pages name the box; names left unset in memory come from MAKER.txt.
QStringList LuPlayer::rewriteForKpx(const QStringList &addresses)
{
    QStringList result;
    result.reserve(addresses.size());
    for (const QString &address : addresses) {
        if (PlayerText::isUnset(classVersion::NomGroupe()))
            classVersion::setNomGroupe(getParam(QStringLiteral("NOMGROUPE"), QStringLiteral("MAKER.txt")));
        if (PlayerText::isUnset(classVersion::NomPlayer()))
            classVersion::setNomPlayer(getParam(QStringLiteral("NOMPLAYER"), QStringLiteral("MAKER.txt")));
        if (PlayerText::isUnset(m_numeroSerie)) {
            classParam box;
            box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
            m_numeroSerie = box.getValue(QStringLiteral("NUMEROSERIE"));
        }
        const WebSlideBuilder::DockValues values { classVersion::NomCompteAssociation(), m_numeroSerie,
            classVersion::NomGroupe(), classVersion::Code(), classVersion::NomPlayer() };
        result.append(m_webSlides->dockAddress(address, values));
    }
    return result;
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

void LuPlayer::setJsonPath(const QString &path)
{
    m_systemSettings->setJsonPath(path);
}

void LuPlayer::setTicketMode(const QString &mode)
{
    m_systemSettings->setTicketMode(mode);
}

void LuPlayer::setTicketVisible(bool visible)
{
    m_systemSettings->setTicketVisible(visible);
}

void LuPlayer::setPlaylistSlide(int command, int slide, bool nextMedia)
{
    qCDebug(lcPlayer).noquote() << "----------------------------------setPlaylistSlide="
            + QString::number(slide) + "---------------------------------";
    m_systemSettings->setPlaylistSelection(command, slide, nextMedia);
}

void LuPlayer::setSystemDureeOpacite(const QString &value)
{
    m_systemSettings->setSystemDureeOpacite(value.toInt());
}

void LuPlayer::setSystemMarque(const QString &value)
{
    m_systemSettings->setSystemMarque(value);
}

void LuPlayer::setSystemMuted(const QString &value)
{
    m_systemSettings->setSystemMuted(value == QLatin1String("OUI"));
}

void LuPlayer::setSystemPath()
{
    m_systemSettings->setSystemPath(resolvePath(QString()));
}

void LuPlayer::showMusique(const QString &file)
{
    m_systemSettings->setMusiqueFile(file);
}

void LuPlayer::showSinglePlayeur(bool single)
{
    m_systemSettings->setSinglePlayeur(single);
}

void LuPlayer::showTouchEcran()
{
    m_systemSettings->triggerShowTouchEcran();
}

void LuPlayer::loadUrlSiteWeb()
{
    const PlayerFile mainFile = readMainPlayerFile();
    const QString url = mainFile.value(QStringLiteral("WEBAPPURL"));
    m_systemSettings->setUrlSiteWeb(
        !PlayerText::isUnset(url) && url.startsWith(QLatin1String("http")) ? url : QString());
}

void LuPlayer::removePngFiles()
{
    QDir folder(resolvePath(QStringLiteral("LUPLAYER/")));
    for (const QString &name : folder.entryList({ QStringLiteral("*.png") }, QDir::Files))
        folder.remove(name);
}

void LuPlayer::clearRssFolder()
{
    QDir folder(resolvePath(QStringLiteral("RSS/")));
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);
}

bool LuPlayer::collectWidgetPrix()
{
    m_priceSlides.clear();
    const PlayerLists &lists = m_scheduler.lists();
    for (int player = 0; player < lists.count(); ++player) {
        const QStringList types = lists.typeLIST.at(player);
        const QStringList enabled = lists.enableLIST.at(player);
        for (int slide = 0; slide < types.size(); ++slide) {
            if (slide >= enabled.size() || enabled.at(slide) == QLatin1String("OFF"))
                continue;
            if (types.at(slide) != QLatin1String("WIDGETPRIX"))
                continue;
            qCDebug(lcPlayer) << "indice i=" << player << " indice j=" << slide;
            // Shorter per-slide lists give an empty reference and the whole screen: the zones
            // stay aligned with their slides.
            m_priceSlides.append({ player, slide, lists.textDefilLIST.value(player).value(slide),
                PriceBoard::zoneGeometry(
                    lists.configEcranLIST.value(player), lists.numeroEcranLIST.value(player).value(slide)) });
        }
    }
    return !m_priceSlides.isEmpty();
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

void LuPlayer::slotMediaJoue()
{
    m_mediaJoue = true;
}

void LuPlayer::slotSiteWebVisible()
{
    m_heureCourante = Clock::now().time();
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
    m_heureCourante = now.time();
    m_systemSettings->setCurrentDayOfWeek(QString::number(now.date().dayOfWeek()));
}

void LuPlayer::slotInfoPlayer(QString codePostal, QString ville, QString latitude, QString longitude)
{
    m_codePostal = codePostal;
    m_ville = ville;
    m_latitude = latitude;
    m_longitude = longitude;
}

void LuPlayer::slotMousePosition(int x, int y)
{
    m_systemSettings->setMouseX(x);
    m_systemSettings->setMouseY(y);
}

void LuPlayer::slotPlayerRestart()
{
    m_systemSettings->triggerRestart();
}

void LuPlayer::slotPlayerStop()
{
    m_systemSettings->triggerInitStop();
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
// Services of the screen feeding whose rules come with later issues (RSS, prices, scripts,
// radio, music, device actions).

// ---------------------------------------------------------------------------------------------
// Device actions.

void LuPlayer::setDeviceSettings(const DeviceActions::Settings &settings)
{
    m_deviceSettings = settings;
    m_brightness->setService(settings.brightnessHost, settings.brightnessPort, settings.brightnessWaitMs);
}

void LuPlayer::runCommand(const DeviceActions::Command &command)
{
    QList<DeviceActions::Command> &queue = m_pendingCommands[command.program];
    queue.append(command);
    if (queue.size() == 1)
        startNextCommand(command.program);
}

void LuPlayer::startNextCommand(const QString &program)
{
    const QList<DeviceActions::Command> queue = m_pendingCommands.value(program);
    if (queue.isEmpty())
        return;
    auto *process = new QProcess(this);
    const auto next = [this, process, program] {
        process->disconnect(this);
        process->deleteLater();
        QList<DeviceActions::Command> &pending = m_pendingCommands[program];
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

bool LuPlayer::runInProcess(QProcess *process, const DeviceActions::Command &command)
{
    if (process->state() != QProcess::NotRunning)
        return false;
    ProcessRunner::start(process, command.program, command.arguments);
    return true;
}

void LuPlayer::setOverlayAlpha(int alpha)
{
    runInProcess(m_processAction, DeviceActions::overlayAlpha(m_deviceSettings, alpha));
}

// A presets file the program creates holds every preset, so a first start is not silent.
void LuPlayer::ensureVantoPresets()
{
    const QString name = QStringLiteral("DATA/VANTO.txt");
    if (QFile::exists(resolvePath(name)))
        return;
    setParam(QStringLiteral("Volume"), QStringLiteral("100"), name);
    setParam(QStringLiteral("Luminosite"), QStringLiteral("100"), name);
    setParam(QStringLiteral("Parfum"), QStringLiteral("0"), name);
}

void LuPlayer::sendBrightnessToPython(float ratio)
{
    m_brightness->send(ratio);
}

void LuPlayer::slotActions(int etat_veille, int etat_parfum, int volume, int parfum, int luminosite)
{
    using namespace DeviceActions;
    qCDebug(lcPlayer) << "Etat de la veille=" << etat_veille;
    qCDebug(lcPlayer) << "Etat du parfum=" << etat_parfum;
    qCDebug(lcPlayer) << "Action en volume=" << volume;
    qCDebug(lcPlayer) << "Action en parfum=" << parfum;
    qCDebug(lcPlayer) << "Action en luminosite=" << luminosite;
    volume = clampPercent(volume);
    luminosite = clampPercent(luminosite);
    m_etatParfum = etat_parfum;
    const bool pi = drivesDevices();
    const bool vanto = isVanto();
    const QString presets = QStringLiteral("DATA/VANTO.txt");

    if (etat_veille != m_etatVeille) {
        m_etatVeille = etat_veille;
        if (pi && etat_veille == 1) {
            if (!vanto) {
                runCommand(DeviceActions::volume(m_deviceSettings, 0));
                runCommand(displayPower(false));
                qCDebug(lcPlayer) << "slotActions-->vcgencmd display_power 0";
            } else {
                if (m_scriptEnCours) {
                    runCommand(stopScripts());
                    for (int i = 0; i < 3; ++i)
                        runCommand(standbyScript(m_deviceSettings));
                    qCDebug(lcPlayer).noquote()
                        << "Execute le python: " + standbyScript(m_deviceSettings).line();
                }
                setOverlayAlpha(0);
                runCommand(systemVolume(0));
                emit m_controller->signalNewOlfactif(QStringLiteral("0"));
                qCDebug(lcPlayer) << "slotActions-->workerPlayer-parfum:" << 0;
            }
        } else if (pi) {
            if (!vanto) {
                runCommand(DeviceActions::volume(m_deviceSettings, m_volume));
                runCommand(displayPower(true));
                qCDebug(lcPlayer) << "slotActions-->vcgencmd display_power 1";
            } else {
                m_lumino = 100;
                if (luminosite <= 15) {
                    qCDebug(lcPlayer) << "Aucun pilotage d'une luminosité < 15%";
                } else {
                    const int alpha = alphaFor(luminosite);
                    qCDebug(lcPlayer) << "Valeur Luminosite convertie : " << alpha;
                    setOverlayAlpha(alpha);
                }
                setParam(QStringLiteral("Luminosite"), QString::number(luminosite), presets);
                runCommand(systemVolume(m_volume));
                emit m_controller->signalNewOlfactif(QString::number(diffuserIntensity(m_parfum)));
                if (!m_lastScriptCommand.program.isEmpty()) {
                    runInProcess(m_processScript, m_lastScriptCommand);
                    qCDebug(lcPlayer).noquote() << "Execute le python: " + m_lastScriptCommand.line();
                }
            }
        }
    }

    if (!pi || etat_veille != 0)
        return;
    if (volume != m_volume) {
        m_volume = volume;
        if (!vanto) {
            m_systemSettings->setCommandVolume(volume);
            const Command command = DeviceActions::volume(m_deviceSettings, volume);
            runCommand(command);
            qCDebug(lcPlayer).noquote() << "slotActions-->" + command.line();
        } else {
            const Command command = systemVolume(volume);
            runCommand(command);
            setParam(QStringLiteral("Volume"), QString::number(volume), presets);
            qCDebug(lcPlayer).noquote() << "slotActions-->" + command.line();
        }
    }
    if (!vanto)
        return;
    if (parfum != m_parfum) {
        // The level is kept as sent; only the diffuser gets it halved.
        m_parfum = parfum;
        const int intensity = diffuserIntensity(parfum);
        emit m_controller->signalNewOlfactif(QString::number(intensity));
        qCDebug(lcPlayer) << "slotActions-->workerPlayer-parfum:" << intensity;
        setParam(QStringLiteral("Parfum"), QString::number(parfum), presets);
        if (intensity >= 1)
            m_timerParfum->start();
        else
            m_timerParfum->stop();
    }
    if (luminosite != m_lumino) {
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
        setParam(QStringLiteral("Luminosite"), QString::number(luminosite), presets);
    }
}

void LuPlayer::slotActionsActionsMusicVolume(int volume)
{
    m_musicVolume = DeviceActions::clampPercent(volume);
    if (m_musicCommand != 1)
        return;
    const DeviceActions::Command command = DeviceActions::musicVolume(m_deviceSettings, m_musicVolume);
    runCommand(command);
    qCDebug(lcPlayer).noquote() << "slotActionsActionsMusicVolume-->" + command.line();
}

void LuPlayer::slotActionsActionsMusicPosition(long position)
{
    if (m_musicCommand != 1)
        return;
    m_musicPosition = DeviceActions::clampPosition(position);
    const DeviceActions::Command command = DeviceActions::musicPosition(m_deviceSettings, m_musicPosition);
    runCommand(command);
    qCDebug(lcPlayer).noquote() << "slotActionsActionsMusicPosition-->" + command.line();
}

void LuPlayer::slotNomAffiche(QString Nom)
{
    qCDebug(lcPlayer).noquote() << "slotNomAffiche=" + Nom;
    if (m_initDemarrage)
        return;
    m_numeroAffiche = 0;
    m_tempsEcoule = 0;
    m_tempsTourDemarre = false;
    if (!isVanto()) {
        qCDebug(lcPlayer).noquote() << "Initialisation NORVA au démarrage!!!" << Nom;
        m_numeroPlaylist = 0;
        m_scheduler.setPlaylistCommand(3);
        slotPlaylistSlide(3, 0, 0);
        emitStatus(true);
        return;
    }
    qCDebug(lcPlayer).noquote() << "Initialisation Zuzudu pour VANTO au démarrage!!!" << Nom;
    m_initDemarrage = true;
    m_scheduler.setPlaylistCommand(0);
    m_numeroPlaylist = m_scheduler.indicePlayer();
    // Every preset then counts as a change.
    m_volume = -1;
    m_parfum = -1;
    m_lumino = -1;
    const QString presets = QStringLiteral("DATA/VANTO.txt");
    ensureVantoPresets();
    setParam(QStringLiteral("Luminosite"), QStringLiteral("100"), presets);
    const int volume = getParam(QStringLiteral("Volume"), presets).toInt();
    const int luminosite = getParam(QStringLiteral("Luminosite"), presets).toInt();
    const int parfum = getParam(QStringLiteral("Parfum"), presets).toInt();
    slotPlaylistSlide(0, m_numeroPlaylist, 0);
    emitStatus(true);
    slotActions(m_etatVeille, m_etatParfum, volume, parfum, luminosite);
    m_timerParfum->start();
}

void LuPlayer::slotStatusParfum()
{
    qCDebug(lcPlayer) << "indice_StatusParfum=" << m_statusParfumStep;
    switch (m_statusParfumStep) {
    case 0:
        m_statusParfumStep = 1;
        break;
    case 1:
        emit m_controller->signalStatusOlfactif();
        m_statusParfumStep = 2;
        break;
    default:
        m_statusParfumStep = 0;
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Slide scripts: stop the running one, start the new video's with the brightness, restore the
// overlay alpha.

void LuPlayer::startSlideScript(const QString &videoName)
{
    if (!isVanto())
        return;
    // The base name never holds a separator or a dot: the script stays in LUPLAYER/.
    m_nomAffichePython = fileBaseName(videoName);
    m_scriptEnCours = true;
    if (!m_chargementPlaylistEnCours)
        m_timerPython->start();
}

void LuPlayer::slotExecutePython()
{
    qCDebug(lcPlayer) << "indice_python=" << m_pythonStep;
    const auto startWait = [this](int milliseconds) {
        m_scriptWait.start(milliseconds);
        m_scriptWaitArmed = true;
    };
    const auto waiting = [this] { return m_scriptWaitArmed && m_scriptWait.isFinished() != 1; };
    switch (m_pythonStep) {
    case 0:
        if (!m_scriptEnCours) {
            m_scriptWaitArmed = false;
            m_pythonStep = 2;
            break;
        }
        m_stopFinished = false;
        qCDebug(lcPlayer) << "sudo killall python3";
        runInProcess(m_processPython, DeviceActions::stopScripts());
        m_scriptEnCours = false;
        startWait(m_deviceSettings.scriptStopMs);
        m_pythonStep = 1;
        break;
    case 1:
        if (m_stopFinished) {
            startWait(m_deviceSettings.scriptSettleMs);
            m_pythonStep = 2;
        } else if (!waiting()) {
            qCDebug(lcPlayer) << "Python Timeooooooout";
            m_pythonStep = 2;
        }
        break;
    case 2: {
        if (waiting())
            break;
        qCDebug(lcPlayer).noquote() << "NomAffichePython=" + m_nomAffichePython;
        if (m_nomAffichePython.isEmpty()) {
            m_pythonStep = 100;
            break;
        }
        m_scriptEnCours = true;
        const QString path
            = resolvePath(QStringLiteral("LUPLAYER/") + m_nomAffichePython + QStringLiteral(".py"));
        qCDebug(lcPlayer).noquote() << "nameZuzuduFile=" + path;
        if (!QFile::exists(path)) {
            qCDebug(lcPlayer) << "Le python ne peut pas être exécuté!!!";
        } else {
            m_lastScriptCommand = DeviceActions::runScript(path, m_lumino);
            m_stopFinished = false;
            runInProcess(m_processScript, m_lastScriptCommand);
            qCDebug(lcPlayer).noquote() << "Execute le python: " + m_lastScriptCommand.line();
        }
        m_pythonStep = 3;
        break;
    }
    case 3:
        qCDebug(lcPlayer) << "Execute python in progress...";
        startWait(m_deviceSettings.scriptSettleMs);
        m_pythonStep = 4;
        break;
    case 4: {
        if (waiting())
            break;
        const int alpha = DeviceActions::alphaFor(m_lumino);
        qCDebug(lcPlayer) << "Valeur Luminosite convertie : " << alpha;
        setOverlayAlpha(alpha);
        qCDebug(lcPlayer).noquote() << "slotActions-->"
                + DeviceActions::overlayAlpha(m_deviceSettings, alpha).line();
        m_pythonStep = 100;
        break;
    }
    default:
        m_timerPython->stop();
        m_pythonStep = 0;
        break;
    }
}

void LuPlayer::readResultCommandExecutePython()
{
    QByteArray output = m_processPython->readAll();
    const int nul = output.indexOf('\0');
    if (nul >= 0)
        output.truncate(nul);
    qCDebug(lcPlayer).noquote() << "Execute Kill=" + QString::fromLatin1(output);
}

void LuPlayer::finishedExecutePython(int, QProcess::ExitStatus)
{
    qCDebug(lcPlayer) << "Execute Kill->Finished";
    m_stopFinished = true;
}

// ---------------------------------------------------------------------------------------------
// Price board: one price image per zone from the server, the missing ones downloaded, the
// names written into the zones, the first player rebuilt, then on the Pi the images burned
// into the videos.

namespace {
const QString kBurnRecord = QStringLiteral("TEMP/ORIGINAL/BURNED.txt");
}

QString LuPlayer::priceZoneSize(const QString &geometry, const QString &key) const
{
    return PriceBoard::zoneSize(geometry, key, m_Largeur, m_Hauteur);
}

bool LuPlayer::applyPriceImages()
{
    if (m_imageNames.isEmpty())
        return false;
    PlayerTree tree = m_scheduler.takePlayers();
    auto &texts = tree.lists.txtLIST;
    for (int k = 0; k < m_imageNames.size() && k < m_priceSlides.size(); ++k) {
        const PriceSlide &zone = m_priceSlides.at(k);
        if (zone.player < 0 || zone.player >= texts.size() || zone.slide < 0
            || zone.slide >= texts.at(zone.player).size())
            continue;
        texts[zone.player][zone.slide] = m_imageNames.at(k);
    }
    m_scheduler.setPlayers(std::move(tree));
    return true;
}

bool LuPlayer::moveFileTo(const QString &source, const QString &folder)
{
    return PriceBoard::moveFileTo(source, folder);
}

void LuPlayer::slotInfoPrice(QString error, QString UrlImage)
{
    qCDebug(lcPlayer).noquote()
        << QStringLiteral("slotInfoPrice: -> erreur: %1, Events: %2").arg(error, UrlImage);
    if (!UrlImage.isEmpty())
        m_priceUrl = UrlImage;
}

void LuPlayer::slotSetHTTPStatus(QString str, int status)
{
    qCDebug(lcPlayer).noquote() << QStringLiteral("slotSetHTTPStatusPlayeur:%1").arg(str);
    qCDebug(lcPlayer) << "StatusPlayeur:" << status;
    if (str == QLatin1String("m_FLAG_FichierTelecharge"))
        m_downloadStatus = status;
}

void LuPlayer::readResultCommandFFmpeg()
{
    qCDebug(lcPlayer).noquote() << "_cmdFFmpeg->readResultCommandFFmpeg: "
            + QString::fromLocal8Bit(m_processFFmpeg->readAll());
    if (m_timerFFmpegStall->isActive())
        m_timerFFmpegStall->start();
}

void LuPlayer::finishedFFmeg(int exitCode, QProcess::ExitStatus exitStatus)
{
    qCDebug(lcPlayer).noquote() << "_cmdFFmpeg->finishedFFmeg: " + QString::number(exitCode)
            + (exitStatus == QProcess::NormalExit ? QStringLiteral(" NormalExit")
                                                  : QStringLiteral(" CrashExit"));
    m_timerFFmpegStall->stop();
    if (exitCode != 0 || exitStatus != QProcess::NormalExit)
        m_ffmpegFailed = true;
    m_ffmpegFinished = true;
}

void LuPlayer::slotTraitePrice()
{
    if (m_priceStep != m_priceLoggedStep) {
        qCDebug(lcPlayer) << "indicePrice=" << m_priceStep;
        m_priceLoggedStep = m_priceStep;
    }
    const auto stop = [this] {
        m_timerPrice->stop();
        m_priceStep = 0;
    };
    switch (m_priceStep) {
    case 0:
        m_timerPrice->start();
        if (m_processFFmpeg->state() != QProcess::NotRunning) {
            m_timerFFmpegStall->stop();
            m_processFFmpeg->kill();
            m_processFFmpeg->waitForFinished(3000);
        }
        m_imageUrls.clear();
        m_imageNames.clear();
        m_priceDownloads.clear();
        m_burns.clear();
        m_priceRequest = 0;
        m_priceStep = 1;
        break;
    case 1: {
        if (m_priceRequest >= m_priceSlides.size()) {
            m_priceStep = 10;
            break;
        }
        m_priceUrl.clear();
        const QString geometry = m_priceSlides.at(m_priceRequest).zone;
        emit m_controller->signalNewPrice(m_priceSettings.providerReference,
            priceZoneSize(geometry, QStringLiteral("Largeur")),
            priceZoneSize(geometry, QStringLiteral("Hauteur")), m_priceSettings.providerSerial);
        m_priceWait = 0;
        m_priceStep = 2;
        break;
    }
    case 2:
        ++m_priceWait;
        if (!m_priceUrl.isEmpty()) {
            m_imageUrls.append(m_priceUrl);
            m_imageNames.append(QStringLiteral("TEXT/") + m_priceUrl.section(QLatin1Char('/'), -1));
            ++m_priceRequest;
            m_priceStep = 1;
        } else if (m_priceWait > m_priceSettings.answerTicks) {
            m_imageUrls.append(QString());
            m_imageNames.append(QString());
            ++m_priceRequest;
            m_priceStep = 1;
        }
        break;
    case 10: {
        const QStringList present
            = QDir(resolvePath(QStringLiteral("LUPLAYER/TEXT"))).entryList(QDir::Files | QDir::Hidden);
        for (const QString &url : qAsConst(m_imageUrls)) {
            if (url.isEmpty() || present.contains(url.section(QLatin1Char('/'), -1)))
                continue;
            qCDebug(lcPlayer).noquote() << "Le fichier" << url;
            m_priceDownloads.append(url);
        }
        m_priceDownloads.removeDuplicates();
        m_priceStep = 11;
        break;
    }
    case 11:
        m_priceStep = m_priceDownloads.isEmpty() ? 100 : 12;
        break;
    case 12:
        emit m_controller->signalurltodownload(
            classVersion::NomDeDomaine() + m_priceDownloads.first(), QStringLiteral("LUPLAYER/TEXT/"), 0);
        m_downloadStatus = 1;
        m_priceWait = 0;
        m_priceStep = 13;
        break;
    case 13:
        ++m_priceWait;
        if (m_downloadStatus == 2 || m_downloadStatus == 3 || m_priceWait > m_priceSettings.answerTicks) {
            m_priceDownloads.removeFirst();
            m_priceStep = 11;
        }
        break;
    case 100:
        if (!applyPriceImages()) {
            stop();
            break;
        }
        if (m_scheduler.lists().count() > 0) {
            m_scheduler.setIndicePlayer(0);
            m_scheduler.forceRebuild();
            updateLuPlayerIndice(0);
            m_scheduler.clearIndicePlayerSauve();
        }
        m_priceStep = 101;
        break;
    case 101:
        if (PriceBoard::burnsVideos(m_loader->context().system))
            m_priceStep = 200;
        else
            stop();
        break;
    case 200: {
        QStringList skipped;
        m_burns = PriceBoard::burnList(m_scheduler.lists(), &skipped);
        for (const QString &entry : qAsConst(skipped))
            qCDebug(lcPlayer).noquote() << "Prix: nom refusé, incrustation ignorée:" << entry;
        m_priceStep = 201;
        break;
    }
    case 201: {
        if (m_burns.isEmpty()) {
            stop();
            break;
        }
        m_ffmpegFinished = false;
        m_ffmpegFailed = false;
        const PriceBoard::BurnEntry burn = m_burns.first();
        m_outputName = PriceBoard::outputName(burn.video);
        const QString output = resolvePath(QStringLiteral("TEMP/") + m_outputName);
        if (QFile::exists(output))
            QFile::remove(output);
        QDir().mkpath(QFileInfo(output).absolutePath());
        // Burns start from the original: the video is either the output that was recorded
        // (burn again from the kept original) or a new original (first burn, or fetched
        // again), which is kept.
        const QString current = resolvePath(QStringLiteral("LUPLAYER/") + burn.video);
        const QString kept = resolvePath(QStringLiteral("TEMP/ORIGINAL/") + m_outputName);
        QString input = kept;
        const QString recorded = getParam(burn.video, kBurnRecord);
        if (recorded.isEmpty() || recorded != PriceBoard::fileStamp(current) || !QFile::exists(kept)) {
            if (!PriceBoard::copyFileOver(current, kept))
                input = current;
        }
        ProcessRunner::start(m_processFFmpeg, QStringLiteral("ffmpeg"),
            PriceBoard::ffmpegArguments(
                input, resolvePath(QStringLiteral("LUPLAYER/") + burn.image), output));
        m_processFFmpeg->closeWriteChannel();
        m_timerFFmpegStall->start(m_priceSettings.ffmpegStallMs);
        m_priceStep = 202;
        break;
    }
    case 202: {
        if (!m_ffmpegFinished)
            break;
        const PriceBoard::BurnEntry burn = m_burns.takeFirst();
        const QString output = resolvePath(QStringLiteral("TEMP/") + m_outputName);
        if (m_ffmpegFailed)
            QFile::remove(output); // a partial output never replaces the video
        if (moveFileTo(output, resolvePath(QStringLiteral("LUPLAYER/VIDEO"))))
            setParam(burn.video, PriceBoard::fileStamp(resolvePath(QStringLiteral("LUPLAYER/") + burn.video)),
                kBurnRecord);
        m_priceStep = 201;
        break;
    }
    default:
        stop();
        break;
    }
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
        m_heureCourante = Clock::now().time();
        showCurrentIndicePlayer(QString::number(step.value));
        break;
    case Kind::RestoreStatus:
        restoreSavedStatus();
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

ScreenStatus LuPlayer::screenStatus() const
{
    ScreenStatus status;
    for (int k = 0; k < ScreenStatus::zoneCount; ++k) {
        status.slideIndex[k] = m_playerController->getIndexEcran(k);
        status.videoPosition[k] = m_playerController->getPositionVideo(k);
        status.elapsedTime[k] = m_playerController->getTempsEcoule(k);
    }
    return status;
}

void LuPlayer::restoreSavedStatus()
{
    const ScreenStatus &saved = m_scheduler.savedScreenStatus();
    for (int k = 0; k < ScreenStatus::zoneCount; ++k)
        m_playerController->setIndexEcran(k, saved.slideIndex[k]);
    for (int k = 0; k < ScreenStatus::zoneCount; ++k)
        m_playerController->setPositionVideo(k, saved.videoPosition[k]);
    for (int k = 0; k < ScreenStatus::zoneCount; ++k)
        m_playerController->setTempsEcoule(k, saved.elapsedTime[k]);
}

void LuPlayer::slotTempsBoucle()
{
    m_heureCourante = Clock::now().time();
    qCDebug(lcPlayer).noquote() << m_heureCourante.toString(QStringLiteral("hh:mm:ss-->"))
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
    m_stopToPlay = false;
    m_scheduler.forceRebuild();
    slotTempsBoucle();
}

void LuPlayer::gotToPlaylistHaute()
{
    runScheduler([this] { return m_scheduler.hauteTimer(screenStatus(), Clock::now()); });
}

void LuPlayer::slotTicketTalveride()
{
    runScheduler([this] { return m_scheduler.ticketRequest(screenStatus(), Clock::now()); });
}

void LuPlayer::slotDetectionCamera(QString ret)
{
    runScheduler([this, &ret] { return m_scheduler.camera(ret, screenStatus(), Clock::now()); });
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
    mem_indexPlaylist = -1;
    perform(m_scheduler.eventEnd());
}

void LuPlayer::slotNumeroNfc(QString nfc, int tpsAquisition)
{
    const PriorityTriggers::NfcChoice choice = PriorityTriggers::nfcChoice(m_scheduler.listeEvenements(),
        m_scheduler.lists().nomAfficheLIST, nfc, tpsAquisition, mem_indexPlaylist, mem_indexSlide);
    if (choice.player == -1)
        return;
    if (choice.timerMs > 0)
        m_timerNfc->start(choice.timerMs);
    if (choice.play)
        slotPlaylistSlide(0, choice.player, choice.slide);
}

void LuPlayer::slotTimerNFCDetection()
{
    slotPlaylistSlide(1, 0, 0);
}

// The remote selection: recorded at once, applied by the set-playlist-slide machine so that a
// burst of commands ends in one rebuild. The first selection after a (re)load is only recorded.
void LuPlayer::slotPlaylistSlide(int cmd, int indexPlaylist, int indexSlide)
{
    const int count = m_scheduler.lists().PrioriteLIST.size();
    if (indexPlaylist < 0 || indexPlaylist >= count) {
        qCDebug(lcPlayer) << "indexPlaylist=" << indexPlaylist << "PrioriteLIST.count()=" << count;
        return;
    }
    m_piloteSetPlayList = false;
    m_scheduler.setPlaylistCommand(cmd);
    if (indexPlaylist != mem_indexPlaylist || indexSlide != mem_indexSlide)
        m_piloteSetPlayList = true;
    mem_indexPlaylist = indexPlaylist;
    mem_indexSlide = indexSlide;
    m_indiceSetPlaylistSlide = 0;
    m_systemSettings->setCommandPlayeur(cmd);
    if ((cmd & PlaylistCommand::SlidesPlay) == 0) {
        qCDebug(lcPlayer) << "AFFICHE=PAUSE";
        m_piloteSetPlayList = true;
    } else {
        qCDebug(lcPlayer) << "AFFICHE=PLAY";
    }
    qCDebug(lcPlayer) << ((cmd & PlaylistCommand::VideoPlays) ? "VIDEO=PLAY" : "VIDEO=PAUSE");
    if (!m_initDemarrage) {
        qCDebug(lcPlayer) << "uneFoisAuDemarrage=false et passe à true!!!";
        m_initDemarrage = true;
        return;
    }
    if (!m_piloteSetPlayList) {
        qCDebug(lcPlayer) << "Ne lance pas timerSetPlaylistSlide->start()!!!";
        emitStatus();
        return;
    }
    m_timerSetPlaylistSlide->start();
}

void LuPlayer::slotSetPlaylistSlide()
{
    switch (m_indiceSetPlaylistSlide) {
    case 0:
        if (mem_indexPlaylist < 0 || mem_indexPlaylist >= m_scheduler.lists().count()) {
            m_timerSetPlaylistSlide->stop();
            return;
        }
        m_chargementPlaylistEnCours = true;
        // The VANTO edition keeps a player that is already on screen.
        if (m_loader->context().marque != QLatin1String("VANTO"))
            m_scheduler.forceRebuild();
        // A powered-off screen stays off: only the power-on switches playback back on.
        m_stopToPlay = !PowerStatusRule::stopToPlayResumes(m_powerState);
        updateLuPlayerIndice(mem_indexPlaylist);
        m_indiceSetPlaylistSlide = 1;
        break;
    case 1:
        if (m_chargementPlaylistEnCours)
            break;
        // Together, so that the page reads the command, the slide and the move-on flag of
        // this selection when the slide is notified.
        m_systemSettings->setPlaylistSelection(m_scheduler.playlistCommand(), mem_indexSlide, true);
        m_indiceSetPlaylistSlide = 2;
        break;
    case 2:
        m_systemSettings->setCommandPlayeur(m_scheduler.playlistCommand());
        m_piloteSetPlayList = false;
        m_indiceSetPlaylistSlide = 3;
        break;
    default:
        m_timerSetPlaylistSlide->stop();
        m_indiceSetPlaylistSlide = 0;
        break;
    }
}

void LuPlayer::slotPlaylistSlideMusic(int cmd, int indexPlaylist, int indexSlide)
{
    if (indexPlaylist < 0 || indexPlaylist >= m_scheduler.lists().count())
        return;
    m_musicCommand = cmd;
    m_musicPlaylist = indexPlaylist;
    m_musicSlide = indexSlide;
    m_timerSetPlaylistSlideMusic->start();
}

void LuPlayer::slotIndexEcran1(int Index)
{
    m_numeroAffiche = Index;
    qCDebug(lcPlayer) << "slotIndexEcran1=" << Index << "piloteSetPlayList=" << m_piloteSetPlayList;
    // The slide on screen is then no change for a later remote selection.
    if (!m_chargementPlaylistEnCours) {
        mem_indexPlaylist = m_numeroPlaylist;
        mem_indexSlide = Index;
    }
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

void LuPlayer::setPlaylistSlideDelay(int milliseconds)
{
    m_playlistSlideDelay = milliseconds;
    m_timerSetPlaylistSlide->setInterval(milliseconds);
}

// ---------------------------------------------------------------------------------------------
// Daily reload, power state and quitting.

void LuPlayer::slotRechargeQuotidien()
{
    const QDateTime now = Clock::now();
    if (m_scheduler.dailyReloadTick(now, m_powerState, m_webAppActive) != DailyReloadPlanner::Action::Reload)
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
        m_timerRefreshRss->setInterval(action.rssInterval == PowerStatusRule::configuredRssInterval
                ? m_rssRefreshInterval
                : action.rssInterval);
        setIntervalTimeRefresh(action.intervalTimeRefresh);
    }
    if (action.initEcran)
        initEcran();
    if (action.stopToPlay)
        m_stopToPlay = true;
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
    if (m_eventsStep == 100) {
        m_eventsStep = 1;
        m_timerEvents->start();
    }
    qCDebug(lcPlayer) << "--------signalStartExecuteMouse-------";
    emit signalStartExecuteMouse();
}

void LuPlayer::slotClavier(QString ret)
{
    const QStringList parts = ret.split(QLatin1Char('|'));
    if (parts.size() < 3)
        return;
    m_clavierRequest = parts.mid(0, 3);
    static const QStringList inputTypes { QStringLiteral("text"), QStringLiteral("email"),
        QStringLiteral("password"), QStringLiteral("search"), QStringLiteral("url"), QStringLiteral("tel"),
        QStringLiteral("number") };
    if (!parts.at(0).isEmpty() && inputTypes.contains(parts.at(2)))
        m_timerClavier->start();
}

void LuPlayer::slotSynchroPlayer()
{
    const int period = m_synchroFrequence;
    if (period < 1 || period > 59)
        return;
    const QDateTime now = Clock::now();
    const int minute = now.time().minute();
    if (minute % period != 0 || minute == m_lastSynchroMinute)
        return;
    m_lastSynchroMinute = minute;
    qCDebug(lcPlayer).noquote() << "Synchro. des visuels à " + now.toString(QStringLiteral("hh:mm:ss.zzz"));
    synchroVisuel();
}

// Boxes that share the period push again, at the same minute, the player and slide they report.
void LuPlayer::synchroVisuel()
{
    const int player = m_numeroPlaylist;
    updateLuPlayerIndice(player);
    slotPlaylistSlide(1, player, m_numeroAffiche);
}

// ---------------------------------------------------------------------------------------------
// RSS reader: one step per tick of the 50 ms timer, one transfer at a time.

LuPlayer::ServiceSettings LuPlayer::ServiceSettings::defaults()
{
    ServiceSettings settings;
    settings.rssHostPrefix = QString::fromUtf8(BuildSettings::rssHostPrefix);
    settings.rssHostReplacement = QString::fromUtf8(BuildSettings::rssHostReplacement);
    settings.radioProgram = QString::fromUtf8(BuildSettings::radioPlayer);
    settings.radioArguments
        = QString::fromUtf8(BuildSettings::radioPlayerArguments).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return settings;
}

QString LuPlayer::rssUrlToFileName(const QString &url)
{
    return RssRules::urlToFileName(url);
}

QString LuPlayer::rssImageFileName(const QString &url)
{
    return RssRules::imageFileName(url);
}

QString LuPlayer::cleanRssText(const QString &text)
{
    return RssRules::cleanText(text);
}

RssRules::Items LuPlayer::sortRssItems(const RssRules::Items &items, int maximum)
{
    return RssRules::sortItems(items, maximum);
}

QString LuPlayer::rssFolder() const
{
    return resolvePath(QStringLiteral("RSS/"));
}

RssRules::Items LuPlayer::parseRssFile(const QString &name)
{
    return RssRules::parseFile(rssFolder() + name + QStringLiteral(".tmp"), &m_rssChannelImage);
}

RssRules::Items LuPlayer::fixRssImageUrls(const RssRules::Items &items)
{
    return RssRules::fixImageUrls(items, &m_rssChannelImage, &m_rssImageQueue, rssFolder(),
        m_serviceSettings.rssHostPrefix, m_serviceSettings.rssHostReplacement);
}

void LuPlayer::writeRssXml(const QString &name, const RssRules::Items &items)
{
    RssRules::writeXml(rssFolder(), name, items, m_rssChannelImage);
}

bool LuPlayer::openRssFile(const QString &path, const char *failure)
{
    auto *file = new QFile(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcPlayer).noquote() << QLatin1String(failure) + path << file->errorString();
        delete file;
        return false;
    }
    delete m_rssFile;
    m_rssFile = file;
    return true;
}

namespace {
// Feed hosts on these platforms accept nothing older than TLS 1.2.
bool feedsNeedModernTls(const QString &system)
{
    return system == QLatin1String("raspbian") || system == QLatin1String("android");
}
} // namespace

void LuPlayer::startRssTransfer(const QString &address, bool feed)
{
    m_rssFinished = false;
    m_rssFailed = false;
    const QUrl url = QUrl::fromUserInput(address);
    QNetworkRequest request(url);
    // The proxy is chosen again for each host, so one host's proxy never carries over.
    const QStringList proxy = pacProxy(url.host()).split(QLatin1Char(':'));
    if (proxy.size() == 2 && !proxy.first().isEmpty()) {
        qCDebug(lcPlayer).noquote() << "Host=" + proxy.at(0) + " Port=" + proxy.at(1);
        m_rssNetwork->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.at(0), proxy.at(1).toUShort()));
    } else {
        m_rssNetwork->setProxy(m_rssBaseProxy);
    }
    if (feed && feedsNeedModernTls(classVersion::System())) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        request.setSslConfiguration(tls);
    }
    QNetworkReply *reply = m_rssNetwork->get(request);
    m_rssReply = reply;
    connect(reply, &QNetworkReply::finished, this, &LuPlayer::httpFinished);
    connect(reply, &QIODevice::readyRead, this, &LuPlayer::httpReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &LuPlayer::updateDataTransferProgress);
    m_rssWait.start(m_serviceSettings.rssWatchdogMs);
}

QNetworkReply *LuPlayer::currentRssReply() const
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    return reply && reply == m_rssReply ? reply : nullptr;
}

// A transfer the machine no longer waits for: it must not write into a later file or flag.
void LuPlayer::abandonRssTransfer()
{
    if (m_rssReply) {
        QNetworkReply *reply = m_rssReply;
        m_rssReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_rssFile) {
        m_rssFile->close();
        m_rssFile->remove();
        delete m_rssFile;
        m_rssFile = nullptr;
    }
}

void LuPlayer::httpReadyRead()
{
    QNetworkReply *reply = currentRssReply();
    if (reply && m_rssFile)
        m_rssFile->write(reply->readAll());
}

void LuPlayer::updateDataTransferProgress(qlonglong readBytes, qlonglong totalBytes)
{
    if (!currentRssReply())
        return;
    m_rssWait.start(m_serviceSettings.rssWatchdogMs);
    qCDebug(lcPlayer).noquote() << "Transfer=" + QString::number(readBytes) + QLatin1Char('/')
            + QString::number(totalBytes);
}

void LuPlayer::httpFinished()
{
    QNetworkReply *reply = currentRssReply();
    if (!reply)
        return;
    m_rssReply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (m_rssFile) {
        if (ok)
            m_rssFile->write(reply->readAll());
        m_rssFile->close();
        if (!ok)
            m_rssFile->remove();
        delete m_rssFile;
        m_rssFile = nullptr;
    }
    if (ok) {
        m_rssFinished = true;
        qCDebug(lcPlayer) << "--Finish--";
    } else {
        qCWarning(lcPlayer).noquote() << "Http Erreur:" + reply->errorString();
        m_rssFailed = true;
    }
}

void LuPlayer::slotRefreshRss()
{
    m_rssQueue = m_rssAllFeeds;
    m_timerRssLocal->start();
    qCDebug(lcPlayer).noquote() << "----------->>>>>>Nombre passage Refresh RSS="
            + QString::number(m_rssRefreshCount);
    ++m_rssRefreshCount;
}

void LuPlayer::slotRssLocal()
{
    qCDebug(lcPlayer) << "indice_RssLocal:" << indice_RssLocal;
    const QString folder = rssFolder();
    switch (indice_RssLocal) {
    case 0:
        indice_RssLocal = 10;
        return;
    case 10:
        indice_RssLocal = m_rssQueue.isEmpty() ? 40 : 11;
        return;
    case 11:
        m_rssCurrentName.clear();
        indice_RssLocal = 12;
        return;
    case 12: {
        const QString candidate = rssUrlToFileName(m_rssQueue.first());
        if (openRssFile(
                folder + candidate + QStringLiteral(".tmp"), "Impossible de sauvegarder le fichier :")) {
            m_rssCurrentName = candidate;
            indice_RssLocal = 13;
        }
        return;
    }
    case 13:
        startRssTransfer(m_rssQueue.first(), true);
        indice_RssLocal = 14;
        return;
    case 14:
        if (m_rssFinished) {
            indice_RssLocal = 15;
        } else if (m_rssFailed) {
            if (!m_rssQueue.isEmpty())
                m_rssQueue.removeFirst();
            indice_RssLocal = 10;
        } else if (m_rssWait.isFinished() == 1) {
            indice_RssLocal = 110;
        }
        return;
    case 15: {
        const QStringList raw = QDir(folder).entryList({ QStringLiteral("*.tmp") }, QDir::Files);
        if (raw.isEmpty()) {
            m_timerRefreshRss->setInterval(900000);
            indice_RssLocal = 100;
        } else if (!m_rssQueue.isEmpty()) {
            m_timerRefreshRss->setInterval(m_rssRefreshInterval);
            indice_RssLocal = 20;
        } else {
            // A queue emptied under the cycle has nothing left to wait for.
            indice_RssLocal = 100;
        }
        return;
    }
    case 20:
        m_rssChannelImage.clear();
        indice_RssLocal = m_rssCurrentName.isEmpty() ? 100 : 21;
        return;
    case 21:
        m_rssItems = fixRssImageUrls(sortRssItems(parseRssFile(m_rssCurrentName), m_rssMaxItem));
        indice_RssLocal = 22;
        return;
    case 22:
        indice_RssLocal = 30;
        return;
    case 30: {
        if (m_rssImageQueue.isEmpty()) {
            indice_RssLocal = 50;
            return;
        }
        const QString path = folder + rssImageFileName(m_rssImageQueue.first());
        if (QFile::exists(path)) {
            qCDebug(lcPlayer).noquote() << "-->Ne pas telecharger fichier: " + path;
            indice_RssLocal = 34;
        } else {
            qCDebug(lcPlayer).noquote() << "+++Telecharger fichier: " + path;
            indice_RssLocal = 31;
        }
        return;
    }
    case 31:
        indice_RssLocal = openRssFile(folder + rssImageFileName(m_rssImageQueue.first()),
                              "Impossible de sauvegarder le fichier:")
            ? 32
            : 34;
        return;
    case 32:
        startRssTransfer(m_rssImageQueue.first(), false);
        indice_RssLocal = 33;
        return;
    case 33:
        if (m_rssFinished || m_rssFailed)
            indice_RssLocal = 34;
        else if (m_rssWait.isFinished() == 1)
            indice_RssLocal = 110;
        return;
    case 34:
        if (!m_rssImageQueue.isEmpty())
            m_rssImageQueue.removeFirst();
        indice_RssLocal = 30;
        return;
    case 40:
        indice_RssLocal = 100;
        return;
    case 50:
        writeRssXml(m_rssCurrentName, m_rssItems);
        if (!m_rssQueue.isEmpty())
            m_rssQueue.removeFirst();
        indice_RssLocal = 10;
        return;
    case 100: {
        QStringList addresses;
        for (int i = 0; i < m_rssTypes.size(); ++i) {
            const QString path = folder + rssUrlToFileName(m_rssAddresses.value(i)) + QStringLiteral(".xml");
            addresses.append(m_rssTypes.at(i) == QLatin1String("WIDGETRSS") && QFile::exists(path)
                    ? RssRules::localAddress(path)
                    : QString());
        }
        m_rssZoneAddresses = addresses;
        if (!show_fluxRss(m_rssTypes, m_rssScreens, addresses, m_rssDelays))
            qCWarning(lcPlayer) << "Erreur: Show Flux RSS";
        m_timerRssLocal->stop();
        m_timerRefreshRss->start();
        indice_RssLocal = 0;
        return;
    }
    default:
        // A stall (110) or an unknown step: the cycle ends without touching the zones.
        abandonRssTransfer();
        m_rssImageQueue.clear();
        m_timerRssLocal->stop();
        m_timerRefreshRss->start();
        indice_RssLocal = 0;
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Ticket-call poll, radio and music.

void LuPlayer::activeTactile()
{
    m_systemSettings->triggerActiveTactile();
}

void LuPlayer::checkEvents()
{
    switch (m_eventsStep) {
    case 0:
        m_eventsAnswer.clear();
        m_eventsStep = 1;
        return;
    case 1:
        m_eventsAnswer.clear();
        emit m_controller->signalInfoEvents(m_idAttente);
        m_eventsWait.start(m_serviceSettings.pollWaitMs);
        m_eventsStep = 2;
        return;
    case 2:
        if (m_eventsAnswer == QLatin1String("OUI"))
            m_eventsStep = 100;
        else if (m_eventsAnswer == QLatin1String("NON"))
            m_eventsStep = 110;
        else if (m_eventsWait.isFinished() == 1)
            m_eventsStep = 1;
        return;
    case 100:
        m_timerEvents->stop();
        activeTactile();
        return;
    default:
        m_eventsStep = 1;
        return;
    }
}

void LuPlayer::slotInfoEventsRetourPost(QString error, QString events)
{
    qCDebug(lcPlayer).noquote()
        << QStringLiteral("slotInfoEventsRetourPost: -> erreur: %1, Events: %2").arg(error, events);
    m_eventsAnswer = events;
}

void LuPlayer::slotNomVideo(QString Nom)
{
    qCDebug(lcPlayer).noquote() << "slotNomVideo=" + Nom;
    if (m_radioInprogress) {
        qCDebug(lcPlayer) << "radioInprogress==true";
        if (Nom.contains(QLatin1String("http")) || Nom.contains(QLatin1String("rtsp"))) {
            memNomVideo = Nom;
            m_radioStep = 110;
            m_timerRadio->start();
        }
    } else {
        qCDebug(lcPlayer).noquote() << "memNomVideo=" + memNomVideo;
        qCDebug(lcPlayer).noquote() << "m_urlRadio=" + m_adresseRadio;
        if (!m_adresseRadio.isEmpty() && Nom != memNomVideo) {
            memNomVideo = Nom;
            m_radioStep = 0;
            m_timerRadio->start();
        }
    }
    startSlideScript(Nom);
}

namespace {
// The radio address comes from a downloaded file: only a stream address with a host is played.
bool isStreamAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("rtsp"));
}
} // namespace

void LuPlayer::startRadio()
{
    if (!isStreamAddress(m_adresseRadio)) {
        qCWarning(lcPlayer).noquote() << "RADIO: not a stream address, radio off:" << m_adresseRadio;
        return;
    }
    ProcessRunner::start(m_processRadio, m_serviceSettings.radioProgram,
        m_serviceSettings.radioArguments + QStringList { m_adresseRadio });
    // The start is followed through the process's signals; one that hangs is given up.
    QTimer::singleShot(1000, m_processRadio, [this] {
        if (m_processRadio->state() == QProcess::Starting) {
            qCWarning(lcPlayer) << "RADIO: start timed out";
            m_processRadio->kill();
        }
    });
}

void LuPlayer::processRADIO()
{
    switch (m_radioStep) {
    case 0:
        if (m_processRadio->state() != QProcess::NotRunning) {
            qCDebug(lcPlayer) << "Fermeture du Qprocess RADIO";
            m_processRadio->terminate();
        }
        m_radioStep = 1;
        return;
    case 1:
        // The previous radio has not ended yet: make sure it does, and start on the next tick.
        if (m_processRadio->state() != QProcess::NotRunning) {
            m_processRadio->kill();
            return;
        }
        startRadio();
        m_radioStep = 100;
        return;
    case 110:
        m_radioInprogress = false;
        if (m_processRadio->state() != QProcess::NotRunning) {
            qCDebug(lcPlayer) << "Fermeture du Qprocess RADIO";
            m_processRadio->terminate();
        }
        m_timerRadio->stop();
        m_radioStep = 0;
        return;
    default:
        m_timerRadio->stop();
        m_radioStep = 0;
        return;
    }
}

void LuPlayer::readResultCommandExecuteRadio()
{
    qCDebug(lcPlayer).noquote() << "Execute RADIO="
            + QString::fromLatin1(m_processRadio->readAllStandardOutput());
}

void LuPlayer::finishedExecuteRadio(int, QProcess::ExitStatus)
{
    qCDebug(lcPlayer) << "Execute Radio->Finished";
    if (!m_radioInprogress)
        return;
    m_radioInprogress = false;
    m_radioStep = 0;
    m_timerRadio->start();
}

namespace {
QString musicAudioOutput(const QString &marque, int soundOutput)
{
    if (marque == QLatin1String("VANTO"))
        return QStringLiteral("alsa");
    return soundOutput == 1 ? QStringLiteral("local") : QStringLiteral("hdmi");
}
} // namespace

void LuPlayer::slotSetPlaylistSlideMusic()
{
    switch (m_musicStep) {
    case 0:
        qCDebug(lcPlayer).noquote() << "----------------------------------UpdateLuPlayerIndiceMusic="
                + QString::number(m_musicPlaylist) + "---------------------------------";
        if (m_musicCommand == 0)
            qCDebug(lcPlayer) << "processEXECUTEMp3->PAUSE";
        else if (m_musicCommand == 1)
            qCDebug(lcPlayer) << "processEXECUTEMp3->PLAY";
        if (m_processMp3->state() != QProcess::NotRunning) {
            qCDebug(lcPlayer) << "processEXECUTEMp3->write(q)";
            m_processMp3->write("q");
            m_processMp3->closeWriteChannel();
            m_processMp3->closeReadChannel(QProcess::StandardOutput);
            m_processMp3->kill();
        }
        m_musicStep = 1;
        return;
    case 1: {
        // The stopped track is still being reaped: start the new one on the next tick.
        if (m_processMp3->state() != QProcess::NotRunning)
            return;
        const PlayerLists::SlideList &names = m_scheduler.lists().videoLIST;
        if (m_musicCommand == 1 && m_musicPlaylist >= 0 && m_musicPlaylist < names.size()) {
            const QStringList &tracks = names.at(m_musicPlaylist);
            if (m_musicSlide >= 0 && m_musicSlide < tracks.size()) {
                const QString file = resolvePath(QStringLiteral("LUPLAYER/") + tracks.at(m_musicSlide));
                qCDebug(lcPlayer).noquote() << "Lien MP3 à jouer:" + file;
                ProcessRunner::start(m_processMp3, QStringLiteral("stdbuf"),
                    { QStringLiteral("-o"), QStringLiteral("0"), QStringLiteral("-i"), QStringLiteral("0"),
                        QStringLiteral("/usr/bin/omxplayer"), QStringLiteral("--win"),
                        QStringLiteral("0,0,10,10"), QStringLiteral("--alpha"), QStringLiteral("0"),
                        QStringLiteral("--dbus_name"),
                        QStringLiteral("org.mpris.MediaPlayer2.omxplayer.music"), QStringLiteral("-o"),
                        musicAudioOutput(classVersion::Marque(), m_soundOutput), QStringLiteral("--no-osd"),
                        file });
            } else {
                qCWarning(lcPlayer).noquote() << QStringLiteral("Le fichier MP3 ne peut pas être joué!!!")
                        + " mem_indexSlideMusic=" + QString::number(m_musicSlide)
                        + " ListMp3.count()=" + QString::number(tracks.size());
            }
        } else {
            qCWarning(lcPlayer).noquote() << QStringLiteral("Le fichier MP3 ne peut pas être joué!!!")
                    + " mem_indexPlaylistMusic=" + QString::number(m_musicPlaylist)
                    + " ListNameVideo.count()=" + QString::number(names.size())
                    + "mem_commandMusic=" + QString::number(m_musicCommand);
        }
        emit signalStatusMusic(m_musicPlaylist, m_musicSlide, 0, m_musicCommand);
        m_musicWait.start(m_serviceSettings.musicWaitMs);
        m_musicStep = 2;
        return;
    }
    case 2:
        if (m_musicWait.isFinished() != 1)
            return;
        slotActionsActionsMusicVolume(m_musicVolume);
        if (m_musicCommand != 1) {
            m_musicStep = 100;
            return;
        }
        m_musicWait.start(m_serviceSettings.musicWaitMs);
        m_musicStep = 3;
        return;
    case 3:
        if (m_musicWait.isFinished() != 1)
            return;
        slotActionsActionsMusicPosition(m_musicPosition);
        m_musicStep = 4;
        return;
    default:
        m_timerSetPlaylistSlideMusic->stop();
        m_musicStep = 0;
        return;
    }
}

void LuPlayer::readResultCommandExecuteMp3()
{
    qCDebug(lcPlayer).noquote() << "Execute Mp3="
            + QString::fromLatin1(m_processMp3->readAllStandardOutput());
}

void LuPlayer::finishedExecuteMp3(int, QProcess::ExitStatus)
{
    qCDebug(lcPlayer) << "Execute Mp3->Finished";
}
