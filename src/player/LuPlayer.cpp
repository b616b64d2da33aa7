#include "LuPlayer.h"

#include "BuildSettings.h"
#include "Clock.h"
#include "Controller.h"
#include "MediaTypes.h"
#include "MeteoManager.h"
#include "POC_Uptime.h"
#include "PathResolver.h"
#include "PlayerController.h"
#include "PlayerFile.h"
#include "PlayerLog.h"
#include "PlayerServices.h"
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
#include <QRandomGenerator>
#include <QTimer>

namespace {
const QString mainPlayerFile = QStringLiteral("LUPLAYER/DATA/PLAYER.lupub");

bool isUnset(const QString &value)
{
    return value.isEmpty() || value == QLatin1String("NULL");
}
} // namespace

// What the player-tree loader asks of the engine, served by the engine itself.
class LuPlayer::Services final : public PlayerServices
{
public:
    explicit Services(LuPlayer &player)
        : p(player)
    { }

    void setTicketVisible(bool visible) override { p.setTicketVisible(visible); }
    void removePngFiles() override { p.removePngFiles(); }
    void clearRssFolder() override { p.clearRssFolder(); }
    void setSystemPath() override { p.setSystemPath(); }
    void loadUrlSiteWeb() override { p.loadUrlSiteWeb(); }
    void setPlaylistSlide(int command, int slide, bool nextMedia) override
    {
        p.setPlaylistSlide(command, slide, nextMedia);
    }
    void showSinglePlayeur(bool single) override { p.showSinglePlayeur(single); }
    void setJsonPath(const QString &path) override { p.setJsonPath(path); }
    void setTicketMode(const QString &mode) override { p.setTicketMode(mode); }
    bool collectWidgetPrix() override { return p.collectWidgetPrix(); }
    void resetPriceSteps() override
    {
        p.m_priceStep = 0;
        p.m_priceLoggedStep = -1;
    }
    void slotTraitePrice() override { p.slotTraitePrice(); }
    void clearPlaybackFlags() override
    {
        p.m_mediaJoue = false;
        p.m_stopToPlay = false;
        p.m_ticketAffiche = false;
        p.m_tempsTourDemarre = false;
        p.m_initDemarrage = false;
        p.m_scriptEnCours = false;
    }
    void setSystemProduct(const QString &platformName) override { p.setSystemProduct(platformName); }
    void resetAllScreens() override { p.m_playerController->resetAllScreens(); }
    void updateLuPlayerIndice(int player) override { p.updateLuPlayerIndice(player); }
    void startTimerAffich(int milliseconds) override { p.timerAFFICH->start(milliseconds); }
    void stopTimerAffich() override { p.timerAFFICH->stop(); }
    void signalPlaylistName(
        const QStringList &names, const QStringList &priorities, const QList<QStringList> &affiches) override
    {
        emit p.signalPlaylistName(names, priorities, affiches);
    }

private:
    LuPlayer &p;
};

LuPlayer::LuPlayer(QObject *parent)
    : QObject(parent)
    , m_services(std::make_unique<Services>(*this))
    , m_rewriteSettings(SlideRewriter::Settings::defaults())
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

    planifierRechargeQuotidien();
    const QTime startTime = Clock::now().time();
    if (startTime >= QTime(4, 0) && startTime < QTime(5, 0))
        m_dateRechargeQuotidien = Clock::today();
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
    m_timerNfc = createTimer("timerNfc", 0, true);
    connect(m_timerNfc, &QTimer::timeout, this, &LuPlayer::slotTimerNFCDetection);
    m_pythonStep = 0;
    m_pinEvenement = 0;
    m_processAction = createProcess("processAction");
    m_processAction2 = createProcess("processAction2");
    m_processPython = createProcess("processPython");
    connect(
        m_processPython, &QProcess::readyReadStandardOutput, this, &LuPlayer::readResultCommandExecutePython);
    connect(m_processPython, &QProcess::finished, this, &LuPlayer::finishedExecutePython);
    m_timerRssLocal = createTimer("timerRssLocal", 50, false);
    connect(m_timerRssLocal, &QTimer::timeout, this, &LuPlayer::slotRssLocal);

    m_soundOutput = getParam(QStringLiteral("#400#"), QStringLiteral("DATA/SCREEN.txt")).toInt();

    if (classVersion::Marque() == QLatin1String("VANTO"))
        setParam(QStringLiteral("Luminosite"), QStringLiteral("100"), QStringLiteral("DATA/VANTO.txt"));

    m_timerRefreshRss = createTimer("timerRefreshRss", 14400000, true);
    connect(m_timerRefreshRss, &QTimer::timeout, this, &LuPlayer::slotRefreshRss);
    m_timerCheckWindows = createTimer("timerCheckWindows", 2000, false);
    connect(m_timerCheckWindows, &QTimer::timeout, this, &LuPlayer::slotCheckWindows);
    m_timerSetPlaylistSlide = createTimer("timerSetPlaylistSlide", 300, false);
    connect(m_timerSetPlaylistSlide, &QTimer::timeout, this, &LuPlayer::slotSetPlaylistSlide);
    m_timerSetPlaylistSlideMusic = createTimer("timerSetPlaylistSlideMusic", 100, false);
    connect(m_timerSetPlaylistSlideMusic, &QTimer::timeout, this, &LuPlayer::slotSetPlaylistSlideMusic);
    m_rssNetwork = new QNetworkAccessManager(this);
    m_tvRotation = new TvRotationClient(this);

    PlayerFile mainFile;
    mainFile.load(mainPlayerFile);
    classParam box;
    box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
    m_account = box.getValue(QStringLiteral("ACCOUNT"));
    m_numeroSerie = box.getValue(QStringLiteral("NUMEROSERIE"));
    m_loader = std::make_unique<PlayerTreeLoader>(*m_services, PlayerLoadContext::fromPresets(m_numeroSerie));
    m_loader->m_playlistCommand = m_loader->context().marque == QLatin1String("VANTO") ? 0 : 3;

    m_loader->m_memIndicePlayerUpdate = -1;
    slotSendCurrentDayOfWeek();
    m_loader->indicePlayer = 0;
    m_loader->m_controlPlaylistHaute = 0;
    m_loader->m_indicePlayerSauve = -1;
    m_powerState = 0;
    m_priceStep = 0;
    m_priceLoggedStep = -1;

    const QString logo = mainFile.value(QStringLiteral("LOGOMARQUE"));
    if (!isUnset(logo))
        setSystemMarque(logo);
    const QString transition = mainFile.value(QStringLiteral("TEMPSTRANSITION"));
    setSystemDureeOpacite(isUnset(transition) ? QStringLiteral("1500") : transition);
    const QString muted = mainFile.value(QStringLiteral("MUTED"));
    if (!isUnset(muted))
        setSystemMuted(muted);

    m_loader->initTicketMode();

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
}

void LuPlayer::stopChildProcesses()
{
    for (QProcess *process : { m_processRadio, m_processMp3, m_processFFmpeg, m_processAction,
             m_processAction2, m_processPython }) {
        if (process->state() == QProcess::NotRunning)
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
    const int seconds = int(QRandomGenerator::system()->bounded(1800));
    m_heureRechargeQuotidien = QTime(4, 0).addSecs(seconds);
    qCDebug(lcPlayer).noquote() << "Rechargement quotidien des playlists planifie a"
                                << m_heureRechargeQuotidien.toString(QStringLiteral("hh:mm:ss"));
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

// Every click counts, also a repeated value: the player page counts touches on the notifier.
void LuPlayer::setMouseClick(int value)
{
    m_mouseClick = value;
    qCDebug(lcPlayer) << "LuPlayer MouseClick:" << value;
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
    m_tempsTourDemarre = false;
    m_loader->updateLuPlayer();
}

void LuPlayer::loadPlayerFile(QString Path)
{
    m_loader->loadPlayerFile(Path);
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

void LuPlayer::emitStatus()
{
    emit signalStatus(false, m_numeroPlaylist, m_numeroAffiche, 0, m_loader->m_playlistCommand, m_etatVeille,
        m_etatParfum, m_volume, m_parfum, m_lumino);
}

void LuPlayer::updateLuPlayerIndice(int indice)
{
    m_chargementPlaylistEnCours = true;
    qCDebug(lcPlayer) << "----------------------------------ChargementPlaylistEnCours=" << true;
    slotSendCurrentDayOfWeek();

    const PlayerLists &lists = m_loader->lists;
    const int count = lists.count();
    const int idx = indice >= 0 && indice < count ? indice : 0;
    int &memIndice = m_loader->m_memIndicePlayerUpdate;
    qCDebug(lcPlayer) << "UpdateLuPlayerIndice indiceValid=" << idx << " m_memIndicePlayerUpdate"
                      << memIndice;

    m_numeroPlaylist = idx;
    emitStatus();

    if (idx == 0) {
        if (!m_tempsTourDemarre) {
            m_tempsTourDemarre = true;
            m_tempsTour = Clock::currentMSecsSinceEpoch();
        } else {
            const qint64 elapsed = Clock::currentMSecsSinceEpoch() - m_tempsTour;
            qCDebug(lcPlayer) << "Temps du tour (en ms):" << elapsed;
            if (elapsed < 1000) {
                // Players that loop this fast show nothing: hold playback for a minute.
                qCDebug(lcPlayer) << "Relance le playeur dans 60 secondes!!!! ";
                m_stopToPlay = true;
                m_timerStopToPlay->start(60000);
                initEcran();
            }
            m_tempsTourDemarre = false;
        }
    }

    qCDebug(lcPlayer) << "UpdateLuPlayerIndice indiceValid=" << idx << "m_memIndicePLayerUpdate=" << memIndice
                      << "stopToPlay=" << m_stopToPlay;

    const auto finish = [this] {
        m_chargementPlaylistEnCours = false;
        qCDebug(lcPlayer) << "----------------------------------ChargementPlaylistEnCours=" << false;
    };

    if (idx == memIndice || m_stopToPlay) {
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

    memIndice = idx;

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
    playlist.marque = m_loader->m_marque;
    playlist.inTouchManagement = m_loader->m_interaction;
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

    bool showable = false;
    for (int i = 0; i < playlist.enable.size(); ++i) {
        qCDebug(lcPlayer) << "enable.at(" << i << ")" << playlist.enable.at(i);
        if (playlist.enable.at(i) != QLatin1String("OFF")) {
            showable = true;
            break;
        }
    }
    if (!showable || unusable) {
        slotTempsBoucle();
        finish();
        return;
    }

    if (!show_sizeEcran(playlist.mediaDegre, playlist.ecranLargeur, playlist.ecranHauteur,
            playlist.configEcran, playlist.marque, playlist.managerPlaying, playlist.inTouchManagement,
            playlist.ecranLED)) {
        qCDebug(lcPlayer) << "Erreur: Show SizeEcran";
        finish();
        return;
    }
    if (!show_meteo(playlist.type, playlist.numeroEcran, playlist.delay, playlist.meteoCity,
            playlist.meteoLangue, playlist.meteoZip))
        qCDebug(lcPlayer) << "Erreur: Show Meteo";
    if (!show_dateTime(playlist.dateDebut, playlist.heureDebut, playlist.dateFin, playlist.heureFin,
            playlist.dateDebut1, playlist.heureDebut1, playlist.dateFin1, playlist.heureFin1,
            playlist.joursSemaine, playlist.joursSemaine1, playlist.numeroEcran))
        qCDebug(lcPlayer) << "Erreur: Show DateTime";
    if (!show_textDefilement(playlist.type, playlist.numeroEcran, playlist.delay, playlist.textDefil,
            playlist.textColor, playlist.textBackgroundColor))
        qCDebug(lcPlayer) << "Erreur: Show Text defilement";
    if (m_loader->context().system != QLatin1String("raspbian")) {
        if (!show_pageWeb(playlist.type, playlist.numeroEcran, playlist.webAdresse, playlist.webRefresh,
                playlist.image, playlist.txt))
            qCDebug(lcPlayer) << "Erreur: Show Page Web";
    }
    initRssFeeds(playlist.type, playlist.numeroEcran, playlist.rssAdresse, playlist.rssDelay,
        playlist.rssRefresh, playlist.rssMaxItem);

    applyWebApplication();

    if (!m_webAppActive) {
        if (!show_media4(playlist.enable, playlist.type, playlist.delay, playlist.video, playlist.image,
                playlist.opacity, playlist.txt, playlist.numeroEcran, playlist.nomAffiche))
            qCDebug(lcPlayer) << "Erreur: Show Media4";
    }
    finish();
}

// Burst windows of "Haute" players, the banner mode and the mosaic merge come with the burst
// rules; until then a playlist passes unchanged.
void LuPlayer::applyBurstsAndMosaic(CurrentPlaylist &playlist, int index)
{
    Q_UNUSED(playlist);
    Q_UNUSED(index);
}

// The web application of the main player file comes with the web-application rules; until then
// no web application replaces the screens.
void LuPlayer::applyWebApplication()
{
    m_webAppActive = false;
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
    if (m_loader->m_started)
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
    MediaScreenData *const screens[4] = { &m_screen1Data, &m_screen2Data, &m_screen3Data, &m_screen4Data };
    ScreenFeeder::media(screens, enableSlide, mediaType, DelayTime, mediaVideoList, mediaImageList,
        mediaOpacity, mediaTxt, NumeroEcran, ListeNomAffiche);
    emit mediaDataReady();
    return true;
}

bool LuPlayer::show_dateTime(const QStringList &dateDebut, const QStringList &heureDebut,
    const QStringList &dateFin, const QStringList &heureFin, const QStringList &dateDebut1,
    const QStringList &heureDebut1, const QStringList &dateFin1, const QStringList &heureFin1,
    const QStringList &joursSemaine, const QStringList &joursSemaine1, const QStringList &numeroEcran)
{
    ScreenFeeder::dateTime(m_screenTimeManager, dateDebut, heureDebut, dateFin, heureFin, dateDebut1,
        heureDebut1, dateFin1, heureFin1, joursSemaine, joursSemaine1, numeroEcran);
    return true;
}

bool LuPlayer::show_meteo(const QStringList &types, const QStringList &numeroEcran, const QStringList &delays,
    const QStringList &cities, const QStringList &langues, const QStringList &zips)
{
    ScreenFeeder::meteo(m_meteoManager, types, numeroEcran, delays, cities, langues, zips);
    return true;
}

bool LuPlayer::show_textDefilement(const QStringList &types, const QStringList &numeroEcran,
    const QStringList &delays, const QStringList &texts, const QStringList &textColors,
    const QStringList &backgroundColors)
{
    ScreenFeeder::textDefilement(
        m_scrollingTextManager, types, numeroEcran, delays, texts, textColors, backgroundColors);
    return true;
}

bool LuPlayer::show_pageWeb(const QStringList &types, const QStringList &numeroEcran,
    const QStringList &addresses, const QStringList &refreshes, const QStringList &backgrounds1,
    const QStringList &backgrounds2)
{
    ScreenFeeder::pageWeb(
        m_webPageManager, types, numeroEcran, addresses, refreshes, backgrounds1, backgrounds2);
    return true;
}

bool LuPlayer::show_siteWebTactile(const QString &url, const QString &timeout)
{
    qCDebug(lcPlayer) << "show_siteWebTactile" << url << timeout;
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

// The RSS reader comes with its own rules; until then it only keeps the slide lists and the
// player's item count and refresh period.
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
    m_rssMaxItem = isUnset(rssMaxItem) ? 7 : rssMaxItem.toInt();
    const QTime refresh = QTime::fromString(rssRefresh, QStringLiteral("hh:mm:ss"));
    const int refreshMs = isUnset(rssRefresh) || !refresh.isValid() ? 600000 : refresh.msecsSinceStartOfDay();
    setIntervalTimeRefresh(refreshMs);
}

QStringList LuPlayer::fillMeteoCity(const QStringList &cities, const QStringList &types) const
{
    QStringList result = cities;
    for (int i = 0; i < types.size() && i < result.size(); ++i) {
        if (types.at(i) == QLatin1String("WIDGETMETEO") && result.at(i).isEmpty())
            result[i] = m_ville;
    }
    return result;
}

QStringList LuPlayer::fillMeteoZip(const QStringList &zips, const QStringList &types) const
{
    QStringList result = zips;
    for (int i = 0; i < types.size() && i < result.size(); ++i) {
        if (types.at(i) == QLatin1String("WIDGETMETEO") && result.at(i).isEmpty())
            result[i] = m_codePostal;
    }
    return result;
}

// The edition-specific agenda and dock pages come with the web-slide rules.
QStringList LuPlayer::updateWebAdressList(const QStringList &addresses) const
{
    return addresses;
}

void LuPlayer::initEcran()
{
    m_initialized = true;
    emit initializedChanged();
    setSystemProduct(m_loader ? m_loader->context().system : classVersion::System());
    qCDebug(lcPlayer) << "System Product:" << m_systemProduct;
}

void LuPlayer::setBacheImage(bool active)
{
    qCDebug(lcPlayer) << "--setBacheImage--active=" << active;
    m_systemSettings->setBacheImageActive(active);
}

void LuPlayer::setBoucleUnique()
{
    qCDebug(lcPlayer) << "******************** setBoucleUnique ********************";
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
    m_systemSettings->setPlaylistCommand(command);
    m_systemSettings->setPlaylistSlide(slide);
    m_systemSettings->setPlaylistNextMedia(nextMedia);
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
    PlayerFile mainFile;
    mainFile.load(mainPlayerFile);
    const QString url = mainFile.value(QStringLiteral("WEBAPPURL"));
    m_systemSettings->setUrlSiteWeb(!isUnset(url) && url.startsWith(QLatin1String("http")) ? url : QString());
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
    const PlayerLists &lists = m_loader->lists;
    for (int player = 0; player < lists.count(); ++player) {
        const QStringList types = lists.typeLIST.at(player);
        for (int slide = 0; slide < types.size(); ++slide) {
            if (types.at(slide) != QLatin1String("WIDGETPRIX")
                || lists.enableLIST.at(player).value(slide) == QLatin1String("OFF"))
                continue;
            const QString reference = lists.textDefilLIST.at(player).value(slide);
            if (reference.isEmpty())
                continue;
            const int zone = lists.numeroEcranLIST.at(player).value(slide).toInt() - 1;
            QString geometry = zone >= 0 ? lists.configEcranLIST.at(player).value(zone) : QString();
            if (geometry.isEmpty())
                geometry = QStringLiteral("0-0-100-100");
            m_priceSlides.append({ player, slide, reference, geometry });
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
    setMouseClick(m_mouseClick <= 65000 ? m_mouseClick + 1 : 0);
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
    m_systemSettings->setVideoSynchroPosition(position);
}

void LuPlayer::slotStatusOlfactif()
{
    emit m_controller->signalStatusOlfactif();
}

void LuPlayer::setActiveRadio() { }

// ---------------------------------------------------------------------------------------------
// Slots whose rules come with later issues: the loop-end selection, the priority triggers, the
// daily reload and power state, the synchronisation slots, and the services of the screen
// feeding (RSS, prices, scripts, radio, music, remote control, device actions).

void LuPlayer::slotQuitter() { }
void LuPlayer::slotPowerStatus(int) { }
void LuPlayer::slotAskMenuConf() { }
void LuPlayer::slotAskMenuConf2() { }
void LuPlayer::slotRechargeQuotidien() { }
void LuPlayer::slotWriteLivePlayingInfo(QString, QString) { }
void LuPlayer::slotNomAffiche(QString) { }
void LuPlayer::slotNomVideo(QString) { }
void LuPlayer::slotExecutePython() { }
void LuPlayer::slotIndexEcran1(int) { }
void LuPlayer::slotTempsEcouleEcran1(int) { }
void LuPlayer::slotExit() { }

void LuPlayer::slotTempsBoucle()
{
    qCDebug(lcPlayer) << "slotTempsBoucle";
}

void LuPlayer::slotStopToPlay() { }
void LuPlayer::slotClavier(QString) { }
void LuPlayer::slotDetectionCamera(QString) { }
void LuPlayer::slotTicketTalveride() { }
void LuPlayer::slotPlaylistSlide(int, int, int) { }
void LuPlayer::slotPlaylistSlideMusic(int, int, int) { }
void LuPlayer::slotSetPlaylistSlide() { }
void LuPlayer::slotSetPlaylistSlideMusic() { }
void LuPlayer::slotInfoPrice(QString, QString) { }
void LuPlayer::slotLaunchUrl(QString, int) { }
void LuPlayer::synchroVisuel() { }
void LuPlayer::slotStatusParfum() { }
void LuPlayer::slotNumeroNfc(QString, int) { }
void LuPlayer::slotAffichePlaylistEvent(int, QString, bool) { }
void LuPlayer::gotToPlaylistHaute() { }
void LuPlayer::checkEvents() { }
void LuPlayer::processRADIO() { }
void LuPlayer::slotRssLocal() { }
void LuPlayer::slotRefreshRss() { }
void LuPlayer::httpFinished() { }
void LuPlayer::httpReadyRead() { }
void LuPlayer::updateDataTransferProgress(qlonglong, qlonglong) { }
void LuPlayer::slotInfoEventsRetourPost(QString, QString) { }
void LuPlayer::slotActions(int, int, int, int, int) { }
void LuPlayer::slotActionsActionsMusicVolume(int) { }
void LuPlayer::slotActionsActionsMusicPosition(long) { }
void LuPlayer::readResultCommandExecutePython() { }
void LuPlayer::finishedExecutePython(int, QProcess::ExitStatus) { }
void LuPlayer::readResultCommandFFmpeg() { }
void LuPlayer::finishedFFmeg(int, QProcess::ExitStatus) { }
void LuPlayer::readResultCommandExecuteRadio() { }
void LuPlayer::finishedExecuteRadio(int, QProcess::ExitStatus) { }
void LuPlayer::readResultCommandExecuteMp3() { }
void LuPlayer::finishedExecuteMp3(int, QProcess::ExitStatus) { }
void LuPlayer::slotTraitePrice() { }
void LuPlayer::slotSetHTTPStatus(QString, int) { }
void LuPlayer::slotSynchroPlayer() { }
void LuPlayer::slotTimerNFCDetection() { }
