#include "LUSYNC.h"

#include "API_SCREENSHOT_VIEW.h"
#include "API_SENSOR.h"
#include "BackupRestore.h"
#include "CheckCycle.h"
#include "ChildObjects.h"
#include "Clock.h"
#include "ClockSync.h"
#include "CommandPoller.h"
#include "ConfigUpload.h"
#include "ConnectionCheck.h"
#include "Controller.h"
#include "DataFolders.h"
#include "DisplayPower.h"
#include "IdleState.h"
#include "Pairing.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "PlayerInfo.h"
#include "PowerSchedule.h"
#include "ProxyDownload.h"
#include "RegistryReader.h"
#include "RemoteChannel.h"
#include "RemoteCommands.h"
#include "ResolutionCheck.h"
#include "ScentDiffuser.h"
#include "ScriptDownload.h"
#include "SerialProgramming.h"
#include "ServerRequests.h"
#include "ShellCodes.h"
#include "StartupStates.h"
#include "StatusReport.h"
#include "SwapPlan.h"
#include "SyncLog.h"
#include "SyncRules.h"
#include "SyncSettings.h"
#include "SystemCommands.h"
#include "SystemUpdate.h"
#include "TimerProcess.h"
#include "WifiAccess.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdlib>

LUSYNC::LUSYNC(QObject *parent)
    : SyncPageState(parent)
    , m_quitAction([] { QCoreApplication::quit(); })
{
    qCDebug(lcSync).noquote() << "LuSync - Version QObject/QML";

    createTimers();
    m_ctx.m_checkThreshold = 10;
    m_ctx.m_statusThreshold = 30;
    m_constructionTime = Clock::now();
    createOwnedObjects();
    SyncRules::purgeLogs(resolvePath(QStringLiteral("DATA/LOG/")), 20);

    createProcedures();
    m_ctx.Indice_guide = SyncStep::ReadIdentity;
    m_indiceGuideLogue = -1;
    m_ctx.m_demandeMaj = 1;

    // A swap cut by a power loss is finished before anything reads the content.
    SwapPlan::resume();
    createFolder();
    if (checkAndCopyFiles())
        m_ctx.m_configUploadTimer->start();

    createController();
    setConfigButtonVisible(PlatformTable::current().has(PlatformFact::ConfigurationButton));

    const QScreen *primary = QGuiApplication::primaryScreen();
    m_devicePixelRatio = primary ? primary->devicePixelRatio() : 0;
    qCDebug(lcSync).noquote() << "PixelRatio:" << QString::number(m_devicePixelRatio, 'g', 6);
    getDateTimeJson();
    // No page width has arrived yet, so the screen's own width decides.
    m_ctx.m_smallScreen = primary && primary->size().width() == 640;
    if (m_ctx.m_smallScreen)
        m_ctx.m_screenPowerState = 3;
}

void LUSYNC::createTimers()
{
    m_ctx.m_generalTimer = makeTimer(SyncSettings::GeneralTick, false, &LUSYNC::GuideUpdate);
    m_ctx.m_pollerTimer = makeTimer(SyncSettings::PollerTick, false, &LUSYNC::slotGetHttpCommandRemote);
    m_ctx.m_fastRestartTimer = makeTimer(SyncSettings::FastRestartTick, false, &LUSYNC::slotFastRestartKoBox);
    m_ctx.m_pairingTimer = makeTimer(SyncSettings::PairingTick, false, &LUSYNC::GuideAppairageV2);
    m_ctx.m_playerInfoTimer = makeTimer(SyncSettings::PlayerInfoTick, false, &LUSYNC::GuideInfoPlayer);
    m_ctx.m_serialTimer = makeTimer(SyncSettings::SerialTick, false, &LUSYNC::GuideProgSerialNumber);
    m_watchdogTimer = makeTimer(SyncSettings::WatchdogTick, false, &LUSYNC::setWatchDog);
    m_ctx.m_timerPing = makeTimer(SyncSettings::PingTick, false, &LUSYNC::sendWebSoketPing);
    m_ctx.m_pythonTimer = makeTimer(SyncSettings::PythonTick, false, &LUSYNC::GuideTelechargementPython);
    m_ctx.m_resolutionTimer
        = makeTimer(SyncSettings::ResolutionTick, false, &LUSYNC::slotVerificationResolution);
    m_ctx.m_resolutionRelaunchTimer
        = makeTimer(SyncSettings::ResolutionRelaunch, true, &LUSYNC::slotRelanceResolution);
    m_ctx.m_configUploadTimer
        = makeTimer(SyncSettings::ConfigUploadTick, false, &LUSYNC::slotEnvoiFichierConfig);
    m_ctx.m_timerReconnect = makeTimer(SyncSettings::ReconnectDelay, true, &LUSYNC::connectWebSocket);
    m_ctx.m_timerDebugLive = makeTimer(SyncSettings::LiveDebugTick, false, &LUSYNC::readDebugFile);
    m_ctx.m_relaunchTimer = makeTimer(SyncSettings::RelaunchDelay, true, &LUSYNC::relanceUpdate);
    m_watchdogTimer->start();
}

void LUSYNC::createOwnedObjects()
{
    for (TimerProcess **slot :
        { &m_ctx.m_wait, &m_serialWait, &m_ctx.m_deleteWait, &m_ctx.m_resolutionWait }) {
        *slot = new TimerProcess();
        (*slot)->setParent(this);
    }
    m_sensor = new API_SENSOR(this);
    m_screenShot = new API_SCREENSHOT_VIEW(this);
    connect(m_screenShot, &API_SCREENSHOT_VIEW::signalScreenShot, this, &LUSYNC::signalScreenShot);
    connect(m_screenShot, &API_SCREENSHOT_VIEW::signalFileImage, this, &LUSYNC::slotFileImage);
}

void LUSYNC::createController()
{
    Controller *controller = new Controller(this);
    m_ctx.m_controller = controller;
    connect(controller, &Controller::signalHTTPStatus, this, &LUSYNC::slotSetHTTPStatus);
    connect(controller, &Controller::signalAssociationStatus, this, &LUSYNC::slotAssociationRetourPost);
    connect(controller, &Controller::signalInfoPlayerStatus, this, &LUSYNC::slotInfoPlayerRetourPost);
    connect(controller, &Controller::signalActivityDownload, this, &LUSYNC::slotActivityDownload);
    connect(controller, &Controller::signalInfoSerial, this, &LUSYNC::slotInfoNewSerial);
    connect(controller, &Controller::signalInfoPython, this, &LUSYNC::slotInfoPython);
}

LUSYNC::~LUSYNC() = default;

void LUSYNC::setQuitAction(std::function<void()> action)
{
    m_quitAction = std::move(action);
}

QTimer *LUSYNC::makeTimer(int period, bool singleShot, void (LUSYNC::*slot)())
{
    return ChildObjects::makeTimer(this, SyncSettings::period(SyncSettings::Period(period)),
        singleShot ? ChildObjects::Shot::Single : ChildObjects::Shot::Repeating, slot);
}

// ---------------------------------------------------------------------------------------------
// Small slots

void LUSYNC::slotQuitButton()
{
    qCDebug(lcSync).noquote() << "Application fermée";
    m_quitAction();
}

void LUSYNC::slotUsineButton()
{
    emit signalButton(ShellButton::FactoryPage);
    m_ctx.m_pageOuverte = true;
}

void LUSYNC::slotConfigurationButton()
{
    emit signalButton(ShellButton::NetworkPage);
    m_ctx.m_pageOuverte = true;
}

void LUSYNC::slotConfigurationAnnuler()
{
    m_ctx.m_pageOuverte = false;
}
void LUSYNC::slotUsineAnnuler()
{
    slotConfigurationAnnuler();
}

void LUSYNC::slotResize(int w, int h, int rotation)
{
    const int width = w < 8001 ? w : 1920;
    const int height = h < 8001 ? h : 1080;
    setLargeurPage(width);
    setHauteurPage(height);
    qCDebug(lcSync).noquote() << "KoSynch->Largeur:" << width;
    qCDebug(lcSync).noquote() << "KoSynch->Hauteur:" << height;
    setResolution(QString::number(width * m_devicePixelRatio, 'g', 6) + QLatin1Char('x')
        + QString::number(height * m_devicePixelRatio, 'g', 6));
    emit signalResize(width, height, rotation);
}

void LUSYNC::slotFastPass(int fast)
{
    if (fast != 2)
        return;
    qCDebug(lcSync).noquote() << "Démarrage rapide!!!!!!!!!!!!";
    m_ctx.m_demarrageRapide = true;
    restartGeneralTimer(SyncSettings::period(SyncSettings::FastTick));
}

void LUSYNC::slotPlayerRestart()
{
    setGeneralInterval(SyncSettings::period(SyncSettings::GeneralTick));
}

void LUSYNC::slotPlayerStop()
{
    setGeneralInterval(SyncSettings::period(SyncSettings::SlowTick));
}

void LUSYNC::slotCameraConnexionOK()
{
    m_cameraConnectee = true;
}

void LUSYNC::slotDefaultBluetoothAddress(QString BluetoothAddress)
{
    m_adresseBluetooth = BluetoothAddress;
}

void LUSYNC::slotNewTicketFromNFC()
{
    emit m_ctx.m_controller->signalNewNfcTicket(m_ctx.m_Account, m_ctx.m_Serial);
}

void LUSYNC::slotMousePosition(int x, int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    if (classVersion::Marque() != QLatin1String("VANTO"))
        return;
    stopVideoProcess();
    // One override is enough: each one pushed would need its own restore.
    if (!m_arrowCursorSet && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        m_arrowCursorSet = true;
    }
}

void LUSYNC::slotBarCode(QString numero, QString name)
{
    qCDebug(lcSync).noquote() << "Code-barres scanné:" << numero << "-" << name;
    emit m_ctx.m_controller->signalNewBarCode(numero, name);
}

void LUSYNC::slotForcePlayerToUpdate()
{
    m_ctx.m_demandeMaj = 1;
    qCDebug(lcSync).noquote() << "Problème de fichier NULL: slotForcePlayerToUpdate!!!!!!";
}

void LUSYNC::slotForceReboot()
{
    const qint64 uptime = m_constructionTime.secsTo(Clock::now());
    const qint64 minutes = uptime / 60;
    if (uptime >= 3600) {
        qCDebug(lcSync).noquote() << "✅ Reboot autorisé — uptime:" << minutes << "min";
        SendSystemCommand(QStringLiteral("sudo reboot -f"));
    } else {
        qCDebug(lcSync).noquote() << "⏳ Reboot refusé — uptime:" << minutes << "min"
                                  << "(minimum 60 min requis)";
    }
}

void LUSYNC::slotSetHTTPStatus(QString str, int status)
{
    qCDebug(lcSync).noquote() << QStringLiteral("slotSetHTTPStatus:%1").arg(str);
    qCDebug(lcSync).noquote() << "Status:" << status;
    if (str == QLatin1String("m_FLAG_FichierTelecharge"))
        m_ctx.m_FLAG_FichierTelecharge = status;
    else if (str == QLatin1String("m_FLAG_FichierEnvoye"))
        m_ctx.m_FLAG_FichierEnvoye = status;
    else if (str == QLatin1String("m_FLAG_Copy"))
        m_ctx.m_FLAG_Copy = status;
    else if (str == QLatin1String("m_FLAG_VitesseFichier"))
        m_ctx.m_FLAG_VitesseFichier = status;
    else if (str == QLatin1String("m_FLAG_IndicConnect"))
        m_ctx.m_FLAG_IndicConnect = status;
}

void LUSYNC::slotActivityDownload(int activity)
{
    m_ctx.m_compteurActivite = activity;
}

void LUSYNC::slotWorkerMessage(QString message)
{
    Q_UNUSED(message)
}
void LUSYNC::messageClicked() { }
void LUSYNC::SlotShow() { }

void LUSYNC::wait(int ms)
{
    if (ms <= 0)
        return;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void LUSYNC::restartGeneralTimer(int milliseconds)
{
    m_ctx.m_generalTimer->start(milliseconds);
}

void LUSYNC::setGeneralInterval(int milliseconds)
{
    // setInterval keeps a running timer running and a stopped one stopped.
    m_ctx.m_generalTimer->setInterval(milliseconds);
}

// ---------------------------------------------------------------------------------------------
// Procedures and the step machine

template <class Procedure> Procedure *LUSYNC::addProcedure()
{
    auto *procedure = new Procedure(*this, m_ctx);
    for (const int step : procedure->steps()) {
        if (m_stepOwners.contains(step))
            qFatal("LUSYNC: state %d is claimed by two procedures", step);
        m_stepOwners.insert(step, procedure);
    }
    return procedure;
}

void LUSYNC::createProcedures()
{
    // First, as any procedure may run a system command: the commands, the heartbeat and the fast
    // restart, which ends the program through the engine; the scent diffuser the start-up starts.
    m_systemCommands = addProcedure<SystemCommands>();
    connect(m_systemCommands, &SystemCommands::quitDue, this, [this] { m_quitAction(); });
    m_scentDiffuser = addProcedure<ScentDiffuser>();

    m_configUpload = addProcedure<ConfigUpload>();

    auto *startup = addProcedure<StartupStates>();
    connect(startup, &StartupStates::shortCodeGuideDue, this, &LUSYNC::GuideInfoPlayerShortCode);
    connect(startup, &StartupStates::diffuserDue, m_scentDiffuser, &ScentDiffuser::startDiffuser);

    m_requests = addProcedure<ServerRequests>();

    m_checkCycle = addProcedure<CheckCycle>();
    connect(m_requests, &ServerRequests::md5Received, m_checkCycle, &CheckCycle::takeServerSum);

    auto *idle = addProcedure<IdleState>();
    connect(idle, &IdleState::cycleStarting, m_checkCycle, &CheckCycle::prepareCycle);
    connect(idle, &IdleState::researchRequested, m_checkCycle, &CheckCycle::restartPlayerPass);
    // Only the move: no deletion list of an earlier cycle is carried out unplanned.
    connect(idle, &IdleState::updateRequested, m_checkCycle, &CheckCycle::forgetDeletions);
    connect(idle, &IdleState::screenshotRequested, this, [this] {
        m_screenShot->setScreenSize(largeurPage(), hauteurPage());
        m_screenShot->startScreenShot(0);
    });

    m_powerSchedule = addProcedure<PowerSchedule>();
    m_displayPower = addProcedure<DisplayPower>();
    m_clock = addProcedure<ClockSync>();
    addProcedure<BackupRestore>();

    addProcedure<SystemUpdate>();

    m_commandPoller = addProcedure<CommandPoller>();

    m_statusReport = addProcedure<StatusReport>();
    m_statusReport->setSensorSource([this] {
        return StatusReport::SensorTexts { m_sensor->temp(), m_sensor->disk(), m_sensor->usb(),
            m_sensor->ram(), m_sensor->lsof() };
    });
    connect(m_statusReport, &StatusReport::restartDue, m_systemCommands, &SystemCommands::restartFromStart);

    // The remote-control channel: the socket once the timers exist, and its commands.
    m_remoteChannel = addProcedure<RemoteChannel>();
    m_remoteChannel->setSensorSource([this] {
        return RemoteChannel::SensorTexts { m_sensor->temp(), m_sensor->disk(), m_sensor->usb(),
            m_sensor->ram() };
    });
    initWebSocket();
    m_remoteCommands = addProcedure<RemoteCommands>();
    connect(m_remoteChannel, &RemoteChannel::messageReceived, m_remoteCommands, &RemoteCommands::onMessage);
    connect(m_remoteCommands, &RemoteCommands::screenshotRequested, this, [this] {
        m_screenShot->setScreenSize(largeurPage(), hauteurPage());
        m_screenShot->startScreenShot(1);
    });

    // The connection and resolution checks, the Wi-Fi scan and access point, the downloads.
    m_wifiAccess = addProcedure<WifiAccess>();
    m_connectionCheck = addProcedure<ConnectionCheck>();
    m_resolutionCheck = addProcedure<ResolutionCheck>();
    m_proxyDownload = addProcedure<ProxyDownload>();
    m_scriptDownload = addProcedure<ScriptDownload>();

    m_pairing = addProcedure<Pairing>();

    m_playerInfo = addProcedure<PlayerInfo>();

    m_serialProgramming = addProcedure<SerialProgramming>();
    m_serialProgramming->setWait(m_serialWait);
}

void LUSYNC::GuideUpdate()
{
    const QDateTime tickTime = Clock::now();
    m_ctx.m_currentTime = tickTime.time();
    m_ctx.m_currentDate = tickTime.date();
    m_ctx.m_TimerGeneral += 1;

    if (m_ctx.Indice_guide != m_indiceGuideLogue) {
        qCDebug(lcSync).noquote() << m_ctx.m_currentTime.toString(QStringLiteral("hh:mm:ss-->"))
                + QStringLiteral("Indice_guide:")
                                  << m_ctx.Indice_guide << "m_TimerGeneral:" << m_ctx.m_TimerGeneral
                                  << "m_TimerMAJCheck:" << m_ctx.m_TimerMAJCheck << "m_indic_Connect_ok"
                                  << m_ctx.m_FLAG_IndicConnect;
        m_indiceGuideLogue = m_ctx.Indice_guide;
    }

    setDateTime(tickTime.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));

    if (m_compteurProgression < 32) {
        m_compteurProgression += 1;
        const int percent = qMin(int(m_compteurProgression / 31.0 * 100), 100);
        setLoadingProgress(percent);
        qCDebug(lcSync).noquote() << "indicePourcent=" << percent;
    }

    if (SyncProcedure *owner = m_stepOwners.value(m_ctx.Indice_guide))
        owner->runStep(m_ctx.Indice_guide);
    else
        defaultBranch();
}

void LUSYNC::defaultBranch()
{
    qCDebug(lcSync).noquote() << "Erreur: Le programme va sur la case default!!! indice_guide="
                              << m_ctx.Indice_guide;
    m_ctx.Indice_guide = SyncStep::EnterIdle;
}

// ---------------------------------------------------------------------------------------------
// System commands, program control, heartbeat, configuration upload, fast restart

bool LUSYNC::SendSystemCommand(QString Command)
{
    return m_systemCommands->SendSystemCommand(Command);
}

bool LUSYNC::KillProgram(QString name)
{
    return m_systemCommands->KillProgram(name);
}

bool LUSYNC::StartProgram()
{
    return m_systemCommands->StartProgram();
}

void LUSYNC::setWatchDog()
{
    m_systemCommands->setWatchDog();
}

void LUSYNC::slotEnvoiFichierConfig()
{
    m_configUpload->slotEnvoiFichierConfig();
}

void LUSYNC::slotFastRestartKoBox()
{
    m_systemCommands->slotFastRestartKoBox();
}

// ---------------------------------------------------------------------------------------------
// Data folders

void LUSYNC::creationDuDossier(QString Path)
{
    DataFolders::creationDuDossier(Path);
}

bool LUSYNC::createFolder()
{
    return DataFolders::createFolder();
}

bool LUSYNC::checkAndCopyFiles()
{
    return DataFolders::checkAndCopyFiles();
}

bool LUSYNC::copyDir(QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove)
{
    return DataFolders::copyDir(Source, Destination, SourceFileRemove, DestinationFileRemove);
}

// ---------------------------------------------------------------------------------------------
// The clock and random numbers

void LUSYNC::saveDateTime()
{
    m_clock->saveDateTime();
}

void LUSYNC::restoreDateTime()
{
    m_clock->restoreDateTime();
}

void LUSYNC::getDateTimeJson()
{
    m_clock->getDateTimeJson();
}

void LUSYNC::requestDateTime()
{
    m_clock->requestDateTime();
}

int LUSYNC::randInt(int low, int high)
{
    // A range given upside down has only its low end: no division by zero, nothing outside it.
    if (high < low)
        return low;
    return low + SyncSettings::randomDraw() % (high - low + 1);
}

// ---------------------------------------------------------------------------------------------
// Power schedule and display power

void LUSYNC::readPowerTime()
{
    m_powerSchedule->readPowerTime();
}

bool LUSYNC::PowerOnOffManagement()
{
    return m_powerSchedule->PowerOnOffManagement();
}

bool LUSYNC::StartHdmi()
{
    return m_displayPower->StartHdmi();
}

bool LUSYNC::StopHdmi()
{
    return m_displayPower->StopHdmi();
}

void LUSYNC::sendSonySetPlayContent(bool power)
{
    m_displayPower->sendSonySetPlayContent(power);
}

void LUSYNC::sendSonyReboot()
{
    m_displayPower->sendSonyReboot();
}

void LUSYNC::setTvAddress(const QString &address)
{
    m_displayPower->setTvAddress(address);
}

void LUSYNC::setTvPreSharedKey(const QString &key)
{
    m_displayPower->setTvPreSharedKey(key);
}

void LUSYNC::readResultCommandXrandr()
{
    m_displayPower->readResultCommandXrandr();
}

void LUSYNC::finishedXrandr(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_displayPower->finishedXrandr(exitCode, exitStatus);
}

void LUSYNC::readResultCommandCEC()
{
    m_displayPower->readResultCommandCEC();
}

void LUSYNC::finishedCEC(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_displayPower->finishedCEC(exitCode, exitStatus);
}

// ---------------------------------------------------------------------------------------------
// Pairing, player information and serial programming; the registry reader; the update relaunch

void LUSYNC::GuideInfoPlayer()
{
    m_playerInfo->GuideInfoPlayer();
}

void LUSYNC::GuideInfoPlayerShortCode()
{
    m_playerInfo->GuideInfoPlayerShortCode();
}

void LUSYNC::GuideProgSerialNumber()
{
    m_serialProgramming->GuideProgSerialNumber();
}

void LUSYNC::GuideAppairageV2()
{
    m_pairing->GuideAppairageV2();
}

QString LUSYNC::registryValue(const QString &key, const QString &name) const
{
    return RegistryReader::value(key, name);
}

QStringList LUSYNC::registryValuePaths(const QString &key) const
{
    return RegistryReader::valuePaths(key);
}

void LUSYNC::relanceUpdate()
{
    m_ctx.m_demandeMaj = 1;
}
void LUSYNC::slotAssociationRetourPost(bool ok, QString error)
{
    m_pairing->slotAssociationRetourPost(ok, error);
}
void LUSYNC::slotInfoPlayerRetourPost(QString error, QString Compte, QString CodePostale, QString Ville,
    QString NomPlayer, QString Groupe, QString Latitude, QString Longitude)
{
    m_playerInfo->slotInfoPlayerRetourPost(
        error, Compte, CodePostale, Ville, NomPlayer, Groupe, Latitude, Longitude);
}
void LUSYNC::slotInfoNewSerial(QString error, QString Serial, QString shortCode)
{
    m_serialProgramming->slotInfoNewSerial(error, Serial, shortCode);
}

// ---------------------------------------------------------------------------------------------
// Status report and remote command poller

void LUSYNC::sendStatus()
{
    m_statusReport->sendStatus();
}

void LUSYNC::slotGetHttpCommandRemote()
{
    m_commandPoller->slotGetHttpCommandRemote();
}

// ---------------------------------------------------------------------------------------------
// The remote-control channel and its commands

void LUSYNC::initWebSocket()
{
    m_remoteChannel->initWebSocket();
}

void LUSYNC::connectWebSocket()
{
    m_remoteChannel->connectWebSocket();
}

void LUSYNC::onConnectedWebSocket()
{
    m_remoteChannel->onConnectedWebSocket();
}

void LUSYNC::onDisconnectedWebSocket()
{
    m_remoteChannel->onDisconnectedWebSocket();
}

void LUSYNC::onPong(quint64 elapsedTime, const QByteArray &payload)
{
    m_remoteChannel->onPong(elapsedTime, payload);
}

void LUSYNC::onSslErrors(const QList<QSslError> &errors)
{
    m_remoteChannel->onSslErrors(errors);
}

void LUSYNC::onTextMessageReceived(QString message)
{
    m_remoteChannel->onTextMessageReceived(message);
}

void LUSYNC::sendWebSoketPing()
{
    m_remoteChannel->sendWebSoketPing();
}

void LUSYNC::readDebugFile()
{
    m_remoteCommands->readDebugFile();
}

void LUSYNC::sendDebugLive(QString msg)
{
    m_remoteChannel->sendDebugLive(msg);
}

void LUSYNC::sendError(QString msg)
{
    m_remoteChannel->sendError(msg);
}

void LUSYNC::sendFile(int typeFile, QString pathFile)
{
    m_remoteChannel->sendFile(typeFile, pathFile);
}

void LUSYNC::sendFileRefused(int typeFile, QString pathFile)
{
    m_remoteChannel->sendFileRefused(typeFile, pathFile);
}

void LUSYNC::sendImageFile(int typeFile, QString pathFile)
{
    m_remoteChannel->sendImageFile(typeFile, pathFile);
}

void LUSYNC::slotFileImage(QString pathImage)
{
    sendImageFile(3, pathImage);
}

void LUSYNC::sendHardware()
{
    m_remoteChannel->sendHardware();
}

void LUSYNC::sendState()
{
    m_remoteChannel->sendState();
}

void LUSYNC::sendSystem()
{
    m_remoteChannel->sendSystem();
}

void LUSYNC::purgeQdebugFiles()
{
    m_remoteChannel->purgeQdebugFiles();
}

// ---------------------------------------------------------------------------------------------
// Direct server requests

void LUSYNC::getMd5Player(QString Path)
{
    m_requests->getMd5Player(Path);
}

void LUSYNC::abortRequestMd5()
{
    m_requests->abortRequestMd5();
}

void LUSYNC::requestDeleteFile(QString path)
{
    m_requests->requestDeleteFile(path);
}

void LUSYNC::DOUPLOADHttp(QString NameFileCloud, QString path, QString State, int type)
{
    m_requests->DOUPLOADHttp(NameFileCloud, path, State, type);
}

// ---------------------------------------------------------------------------------------------
// The connection and resolution checks, the Wi-Fi scan and access point, the scent diffuser's
// process, the proxy file and the scripts

int LUSYNC::verificationProxy()
{
    return m_proxyDownload->verificationProxy();
}

void LUSYNC::traitementFichierPac(QString path)
{
    m_proxyDownload->traitementFichierPac(path);
}

bool LUSYNC::verificationConnexion()
{
    return m_connectionCheck->verificationConnexion();
}

bool LUSYNC::verificationListSSID()
{
    return m_wifiAccess->verificationListSSID();
}

bool LUSYNC::accessPoint()
{
    return m_wifiAccess->accessPoint();
}

void LUSYNC::slotNewMessage()
{
    m_wifiAccess->slotNewMessage();
}

void LUSYNC::readResultCommandListSSID()
{
    m_wifiAccess->readResultCommandListSSID();
}

void LUSYNC::finishedListSSID(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_wifiAccess->finishedListSSID(exitCode, exitStatus);
}

void LUSYNC::slotVerificationResolution()
{
    m_resolutionCheck->slotVerificationResolution();
}

void LUSYNC::slotRelanceResolution()
{
    m_resolutionCheck->slotRelanceResolution();
}

void LUSYNC::stopVideoProcess()
{
    m_resolutionCheck->stopVideoProcess();
}

QString LUSYNC::calculResolution(int dimension, double ratio)
{
    return QString::number(dimension * ratio, 'g', 6);
}

void LUSYNC::GuideTelechargementPython()
{
    m_scriptDownload->GuideTelechargementPython();
}

void LUSYNC::slotInfoPython(QString error, QString FilePython, QString uuid)
{
    m_scriptDownload->slotInfoPython(error, FilePython, uuid);
}

void LUSYNC::runCec(const QString &commandLine)
{
    m_displayPower->runCec(commandLine);
}

bool LUSYNC::cecFinished() const
{
    return m_displayPower->cecFinished();
}

QString LUSYNC::cecOutput() const
{
    return m_displayPower->cecOutput();
}

void LUSYNC::clearCecFinished()
{
    m_displayPower->clearCecFinished();
}

void LUSYNC::endCecRun()
{
    m_displayPower->endCecRun();
}

void LUSYNC::runXrandr(const QStringList &arguments)
{
    m_displayPower->runXrandr(arguments);
}

bool LUSYNC::xrandrFinished() const
{
    return m_displayPower->xrandrFinished();
}

QString LUSYNC::xrandrOutput() const
{
    return m_displayPower->xrandrOutput();
}

void LUSYNC::clearXrandrFinished()
{
    m_displayPower->clearXrandrFinished();
}

// The remote-control channel's timer: its procedure connects when it runs out.
void LUSYNC::restartReconnectTimer()
{
    m_ctx.m_timerReconnect->start();
}

void LUSYNC::readResultCommandAROMAD()
{
    m_scentDiffuser->readResultCommandAROMAD();
}

void LUSYNC::finishedAROMAD(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_scentDiffuser->finishedAROMAD(exitCode, exitStatus);
}

QString LUSYNC::aromadOutput() const
{
    return m_scentDiffuser->output();
}

bool LUSYNC::aromadFinished() const
{
    return m_scentDiffuser->finished();
}
