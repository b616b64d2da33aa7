#include "LuBox.h"

#include "ChildObjects.h"
#include "DeviceSettings.h"
#include "KioskController.h"
#include "LUSYNC.h"
#include "ListNetworkDevices.h"
#include "LogFiles.h"
#include "LuPlayer.h"
#include "NetworkBackend.h"
#include "OutsideText.h"
#include "PlatformTable.h"
#include "PointerWatch.h"
#include "ProcessRunner.h"
#include "RemoteControlMode.h"
#include "ShellCodes.h"
#include "ShellLog.h"
#include "TicketPrinter.h"
#include "TicketRequest.h"
#include "UsineBackend.h"
#include "classDenonAmplifier.h"
#include "classExtron.h"
#include "classParam.h"
#include "classTahoma.h"
#include "classTcpServer.h"
#include "classVersion.h"
#include "classWebSocketHardwareServer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include <cstdlib>

LuBox::LuBox(QObject *parent)
    : QObject(parent)
    , m_platformFacts(PlatformTable::screenFacts(PlatformTable::current()))
{
    qCDebug(lcShell).noquote() << "LuBox - Version QObject/QML";

    createInputAndKioskObjects();
    createChildren();
    wireSynchronisation();
    wirePlayer();
    wireSettingsPages();
    if (PlatformTable::current().has(PlatformFact::ControlServer)) {
        m_tcpServer = new classTcpServer(this);
        wireControlServer();
        wireSynchronisationRequests();
        startControlServer();
    }
    wireDevices();

    slotButtons(ShellButton::SynchronisationPage);

    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

// The kiosk controller, a child, ends a browser or application it started as the shell ends.
LuBox::~LuBox() = default;

void LuBox::createInputAndKioskObjects()
{
    // A press or a touch becomes a click 100 ms after the last one.
    timerClick = ChildObjects::makeTimer(
        this, 100, ChildObjects::Shot::Single, &LuBox::signalMouseClick, "timerClick");
    m_outsideText = new OutsideText(this);

    // On a box with the idle rule the poll starts here; elsewhere the kiosk controller asks for it.
    m_pointerWatch = new PointerWatch(this);
    connect(m_pointerWatch, &PointerWatch::mousePosition, this, &LuBox::signalMousePosition);
    connect(m_pointerWatch, &PointerWatch::mouseClick, this, &LuBox::signalMouseClick);
    connect(m_pointerWatch, &PointerWatch::playerStop, this, &LuBox::signalPlayerStop);
    connect(m_pointerWatch, &PointerWatch::idleExpired, this, &LuBox::slotShowMaximize);

    m_ticketPrinter = new TicketPrinter(this);

    // The maker's pages may send requests like the launched site; the engine exists only later.
    m_kiosk = new KioskController([this] { return QSize(m_largeurPage, m_hauteurPage); },
        [this] { return m_playerInstance ? QUrl(m_playerInstance->exitPageUrl()).host() : QString(); }, this);
    connect(m_kiosk, &KioskController::pointerWatchRequested, m_pointerWatch, &PointerWatch::watch);
    connect(m_kiosk, &KioskController::pointerWatchReleased, m_pointerWatch, &PointerWatch::release);
    connect(m_kiosk, &KioskController::signalExitTablette, this, &LuBox::signalExitTablette);
    connect(m_kiosk, &KioskController::ticketRequested, m_ticketPrinter, &TicketPrinter::printTicket);
    connect(m_kiosk, &KioskController::imageRequested, m_ticketPrinter, &TicketPrinter::printImage);
}

void LuBox::createChildren()
{
    m_syncInstance = new LUSYNC(this);
    m_playerInstance = new LuPlayer(this);
    m_usineInstance = new UsineBackend(this);
    m_tahoma = new classTahoma(this);
    m_extron = new classExtron(this);
    emit syncInstanceChanged();
    emit playerInstanceChanged();
    emit usineInstanceChanged();
}

// A signal that reaches both engines reaches them in the order of these groups, except the
// player's stop and restart, which the playlist engine hears first.
void LuBox::wireSynchronisation()
{
    LUSYNC *sync = m_syncInstance;
    connect(this, &LuBox::signalResize, sync, &LUSYNC::slotResize);
    // 2 asks for a fast start.
    connect(this, &LuBox::signalFastPass, sync, &LUSYNC::slotFastPass);
    connect(this, &LuBox::signalMousePosition, sync, &LUSYNC::slotMousePosition);
    connect(sync, &LUSYNC::signalButton, this, &LuBox::slotButtons);
    connect(sync, &LUSYNC::signalStatus, this, &LuBox::slotStatus);
    // Nothing emits these two yet.
    connect(this, &LuBox::signalDefaultBluetoothAddress, sync, &LUSYNC::slotDefaultBluetoothAddress);
    connect(this, &LuBox::signalBarCode, sync, &LUSYNC::slotBarCode);
    connect(this, &LuBox::signalForceReboot, sync, &LUSYNC::slotForceReboot);
}

void LuBox::wirePlayer()
{
    LuPlayer *player = m_playerInstance;
    LUSYNC *sync = m_syncInstance;
    connect(this, &LuBox::signalResize, player, &LuPlayer::slotResize);
    connect(this, &LuBox::signalMousePosition, player, &LuPlayer::slotMousePosition);
    connect(this, &LuBox::signalPlayerStop, player, &LuPlayer::slotPlayerStop);
    connect(this, &LuBox::signalPlayerStop, sync, &LUSYNC::slotPlayerStop);
    connect(this, &LuBox::signalPlayerRestart, player, &LuPlayer::slotPlayerRestart);
    connect(this, &LuBox::signalPlayerRestart, sync, &LUSYNC::slotPlayerRestart);
    connect(this, &LuBox::signalExitTablette, player, &LuPlayer::slotExitTablette);
    // The engine declares a page request but never sends one.
    connect(player, &LuPlayer::signalButton, this, &LuBox::slotButtons);
    connect(player, &LuPlayer::signalStartExecuteMouse, this, &LuBox::slotStartExecuteMouse);
    connect(player, &LuPlayer::signalStopExecuteMouse, this, &LuBox::slotStopExecuteMouse);
    connect(player, &LuPlayer::signalFinWebApp, this, &LuBox::slotFinWebApp);

    // The synchronisation engine drives the playlist engine: quit (never sent), standby (1) or
    // awake (0), the place for the weather, the black screen.
    connect(sync, &LUSYNC::signalQuitLuPlayer, player, &LuPlayer::slotQuitter);
    connect(sync, &LUSYNC::signalPowerStatus, player, &LuPlayer::slotPowerStatus);
    connect(sync, &LUSYNC::signalInfoPlayer, player, &LuPlayer::slotInfoPlayer);
    connect(sync, &LUSYNC::signalEcranNoir, player, &LuPlayer::slotEcranNoir);
    connect(player, &LuPlayer::signalConnexionCameraOK, sync, &LUSYNC::slotCameraConnexionOK);
    connect(player, &LuPlayer::signalForcePlayerToUpdate, sync, &LUSYNC::slotForcePlayerToUpdate);
}

void LuBox::wireSettingsPages()
{
    connect(m_usineInstance, &UsineBackend::closeRequested, this, &LuBox::hideUsine);
    m_networkInstance = new NetworkBackend(this);
    emit networkInstanceChanged();
    connect(m_networkInstance, &NetworkBackend::closeRequested, this, &LuBox::hideNetwork);
}

// The TCP control server and the traffic it carries between the box's peers and the engines.
void LuBox::wireControlServer()
{
    classTcpServer *tcp = m_tcpServer;
    LuPlayer *player = m_playerInstance;
    LUSYNC *sync = m_syncInstance;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, tcp,
            &classTcpServer::slotApplicationStateChanged);
    connect(tcp, &classTcpServer::signalSaveNetworkConfig, this, &LuBox::slotSaveConfig);
    connect(tcp, &classTcpServer::signalCloseApps, this, &LuBox::slotCloseApps);

    connect(tcp, &classTcpServer::signalPlaylistSlide, player, &LuPlayer::slotPlaylistSlide);
    connect(tcp, &classTcpServer::signalPlaylistSlideMusic, player, &LuPlayer::slotPlaylistSlideMusic);
    connect(tcp, &classTcpServer::signalActions, player, &LuPlayer::slotActions);
    connect(tcp, &classTcpServer::signalSynchro, player, &LuPlayer::synchroVisuel);
    connect(tcp, &classTcpServer::signalVideoSynchro, player, &LuPlayer::synchroVideo);
    connect(tcp, &classTcpServer::signalActionsMusicVolume, player, &LuPlayer::slotActionsActionsMusicVolume);
    connect(
        tcp, &classTcpServer::signalActionsMusicPosition, player, &LuPlayer::slotActionsActionsMusicPosition);
    connect(tcp, &classTcpServer::signalStatusOlfactif, player, &LuPlayer::slotStatusOlfactif);

    // What the synchronisation engine hears from the server and its WebSocket goes out to peers.
    connect(sync, &LUSYNC::signalMessageBluetooth, tcp, &classTcpServer::slotMessageBluetooth);
    connect(sync, &LUSYNC::signalSavToTcpSocket, tcp, &classTcpServer::slotSavFromWebSocket);
    connect(sync, &LUSYNC::signalWebSocket, tcp, &classTcpServer::slotWebSocket);
    connect(sync, &LUSYNC::signalListSsid, tcp, &classTcpServer::slotListSsid);
    // The playing state goes out to the peers.
    connect(player, &LuPlayer::signalPlaylistName, tcp, &classTcpServer::slotPlaylistName);
    connect(player, &LuPlayer::signalStatus, tcp, &classTcpServer::slotStatus);
    connect(player, &LuPlayer::signalStatusMusic, tcp, &classTcpServer::slotStatusMusic);
    connect(player, &LuPlayer::signalInfoStatusOlfactif, tcp, &classTcpServer::slotInfoStatusOlfactif);
}

// Made with the control server only: on any other platform these requests go nowhere.
void LuBox::wireSynchronisationRequests()
{
    LuPlayer *player = m_playerInstance;
    LUSYNC *sync = m_syncInstance;
    // Relayed to start-up's handlers that switch file logging and live debugging.
    connect(sync, &LUSYNC::signalActiveDebug, this, &LuBox::signalActiveDebug);
    connect(sync, &LUSYNC::signaldesActiveDebug, this, &LuBox::signaldesActiveDebug);
    connect(sync, &LUSYNC::signalActiveDebugLive, this, &LuBox::signalActiveDebugLive);
    connect(sync, &LUSYNC::signaldesActiveDebugLive, this, &LuBox::signaldesActiveDebugLive);
    connect(sync, &LUSYNC::signalLaunchUrl, player, &LuPlayer::slotLaunchUrl);
    connect(sync, &LUSYNC::signalAffichePlaylistEvent, player, &LuPlayer::slotAffichePlaylistEvent);
    // The shutters hear of an event playlist before the switcher.
    connect(player, &LuPlayer::signalPlaylistEventChange, m_tahoma, &classTahoma::slotPlaylistEvent);
    connect(player, &LuPlayer::signalPlaylistEventChange, m_extron, &classExtron::slotPlaylistEvent);
    // Never sent; the slot does nothing.
    connect(sync, &LUSYNC::signalInfoStatusQrcode, this, &LuBox::slotInfoStatusQRcode);
    // The player page asks for a ticket.
    connect(player, &LuPlayer::signalUrlTactile, this, &LuBox::slotUrlTactile);
    // A short code typed or read on the synchronisation side plays its playlist.
    connect(sync, &LUSYNC::signalAfficheParCode, player, &LuPlayer::slotNumeroNfc);
}

void LuBox::startControlServer()
{
    LuPlayer *player = m_playerInstance;
    const QString mode = classVersion::Telecommande();
    qCDebug(lcShell).noquote() << "classVersion::Telecommande()=" + mode;
    m_tcpServer->startServer(DeviceSettings::controlPort());
    if (mode == RemoteControlMode::SynchronisationMaster || mode == RemoteControlMode::DiscoveryOnly) {
        m_listNetworkDevices = new ListNetworkDevices(this);
        if (mode == RemoteControlMode::SynchronisationMaster) {
            connect(player, &LuPlayer::signalSyncroMaster, m_listNetworkDevices,
                &ListNetworkDevices::slotSynchroTime);
            // Never sent.
            connect(player, &LuPlayer::signalTcpMessage, m_listNetworkDevices,
                &ListNetworkDevices::slotSendMessage);
        }
    } else if (mode == RemoteControlMode::TcpCodes) {
        connect(m_tcpServer, &classTcpServer::signalNfcCode, player, &LuPlayer::slotNumeroNfc);
    }
}

// The pages' volume requests reach the amplifier, retargeted first at the device they name.
void LuBox::wireDevices()
{
    m_hardwareServer = new classWebSocketHardwareServer(DeviceSettings::hardwarePort(), this);
    m_denon = new classDenonAmplifier(this);
    connect(m_hardwareServer, &classWebSocketHardwareServer::signalVolumeSet, this,
        [this](int value, const QVariantMap &device) {
            retargetDenon(device);
            m_denon->setVolume(value);
        });
    connect(m_hardwareServer, &classWebSocketHardwareServer::signalVolumeUp, this,
        [this](int step, const QVariantMap &device) {
            retargetDenon(device);
            m_denon->stepUp(step);
        });
    connect(m_hardwareServer, &classWebSocketHardwareServer::signalVolumeDown, this,
        [this](int step, const QVariantMap &device) {
            retargetDenon(device);
            m_denon->stepDown(step);
        });
    connect(m_denon, &classDenonAmplifier::volumeChanged, m_hardwareServer,
        &classWebSocketHardwareServer::notifyVolume);
}

QObject *LuBox::syncInstance() const
{
    return m_syncInstance;
}
QObject *LuBox::playerInstance() const
{
    return m_playerInstance;
}
QObject *LuBox::usineInstance() const
{
    return m_usineInstance;
}
QObject *LuBox::networkInstance() const
{
    return m_networkInstance;
}
QObject *LuBox::outsideText() const
{
    return m_outsideText;
}

void LuBox::setEditBarcode(const QString &value)
{
    if (m_editBarcode == value)
        return;
    m_editBarcode = value;
    emit editBarcodeChanged();
}

// ---- Page switching ------------------------------------------------------------------------

QString LuBox::webApplicationSetting()
{
    classParam player;
    player.loadParams(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"), { QStringLiteral("ALL") });
    return player.getValue(QStringLiteral("WEBAPPURL"));
}

void LuBox::setSynchVisible(bool visible)
{
    if (m_synchVisible == visible)
        return;
    m_synchVisible = visible;
    emit synchVisibleChanged();
}

void LuBox::setPlayerVisible(bool visible)
{
    if (m_playerVisible == visible)
        return;
    m_playerVisible = visible;
    emit playerVisibleChanged();
}

void LuBox::slotButtons(int button)
{
    if (button == ShellButton::FactoryPage) {
        qCDebug(lcShell).noquote() << "🔧 Bouton Usine pressé";
        showUsine();
        return;
    }
    if (button == ShellButton::NetworkPage) {
        qCDebug(lcShell).noquote() << "🔧 Bouton Configuration pressé";
        showNetwork();
        return;
    }

    const QString setting = webApplicationSetting();
    if (button == ShellButton::SynchronisationPage) {
        qCDebug(lcShell).noquote() << "Lancement Synch";
        setSynchVisible(true);
        setPlayerVisible(false);
        return;
    }
    if (button != ShellButton::PlayerPage)
        return;

    if (setting.contains(QLatin1String("http")) && !setting.contains(QLatin1String("#RADIO#")))
        slotStartExecuteMouse();
    if (checkIfApp(setting))
        return;
    // A running player reloads on the size it is given: one request, one reload.
    const bool reloadedByResize = m_playerInstance->scheduler().started();
    updateScreens(m_largeurPage, m_hauteurPage, 0);
    qCDebug(lcShell).noquote() << "Lancement Player:" << setting;
    if (!reloadedByResize)
        m_playerInstance->updateLuPlayer();
    connectPlayerInput();
    if (!setting.isEmpty() && setting != QLatin1String("NULL") && setting.contains(QLatin1String("http")))
        m_playerInstance->showTouchEcran();
    setSynchVisible(false);
    setPlayerVisible(true);
}

void LuBox::slotStatus(int status)
{
    switch (status) {
    case ShellStatus::HideStatus:
    case ShellStatus::Downloading:
    case ShellStatus::UpToDate:
    case ShellStatus::StopPlayback:
    case ShellStatus::ResumePlayback:
        m_playerInstance->showCurrentStatus(QString::number(status));
        break;
    case ShellStatus::CycleFinished:
        if (!checkIfApp(webApplicationSetting()))
            m_playerInstance->updateLuPlayer();
        break;
    default:
        break;
    }
}

void LuBox::showUsine()
{
    qCDebug(lcShell).noquote() << "🔧 Affichage de la page Usine";
    if (m_usineInstance)
        m_usineInstance->loadParameters();
    m_usineVisible = true;
    emit usineVisibleChanged();
}

void LuBox::showNetwork()
{
    if (m_networkInstance)
        m_networkInstance->loadParameters();
    m_networkVisible = true;
    emit networkVisibleChanged();
}

void LuBox::hideUsine()
{
    qCDebug(lcShell).noquote() << "❌ Masquage de la page Usine";
    m_usineVisible = false;
    emit usineVisibleChanged();
    m_syncInstance->slotConfigurationAnnuler();
    m_syncInstance->setWindowFocus(true);
}

void LuBox::hideNetwork()
{
    qCDebug(lcShell).noquote() << "❌ Masquage de la page Network";
    m_networkVisible = false;
    emit networkVisibleChanged();
    m_syncInstance->slotConfigurationAnnuler();
}

void LuBox::updateScreens(int width, int height, int rotation)
{
    if (m_hauteurPage != height) {
        m_hauteurPage = height;
        emit hauteurPageChanged();
    }
    if (m_largeurPage != width) {
        m_largeurPage = width;
        emit largeurPageChanged();
    }
    emit signalResize(width, height, rotation);
    qCDebug(lcShell).noquote() << "Largeur de l'écran:" << width;
    qCDebug(lcShell).noquote() << "Hauteur de l'écran:" << height;
    appendUiLog(QStringLiteral("Events.lupub"),
        QStringLiteral("Démarrage Logiciel Résolution largeur:") + QString::number(width)
            + QStringLiteral(" hauteur:") + QString::number(height));
}

void LuBox::updateScreens(int width, int height)
{
    updateScreens(width, height, 0);
}

// ---- Small slots of the shell ----------------------------------------------------------------

void LuBox::setFastPass(int arg)
{
    emit signalFastPass(arg);
}

void LuBox::slotCloseEvent()
{
    qCDebug(lcShell).noquote() << "Event Fermeture";
    emit closeRequested();
    QCoreApplication::quit();
}

void LuBox::GuideUpdate()
{
    qCDebug(lcShell).noquote() << "Windows Raise";
}

void LuBox::slotSaveConfig()
{
    qCDebug(lcShell).noquote() << "slotSaveConfig()";
}

void LuBox::slotTimeConfig()
{
    qCDebug(lcShell).noquote() << "slotTimeConfig";
}

void LuBox::slotCloseApps()
{
    qCDebug(lcShell).noquote() << "Fermeture de l'application!!!";
    std::abort();
}

void LuBox::slotInfoStatusQRcode(QString erreur, QString id)
{
    Q_UNUSED(erreur)
    Q_UNUSED(id)
}

void LuBox::onStopServer()
{
    emit signalForceReboot();
}

void LuBox::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    Q_UNUSED(reason)
}

void LuBox::slotShowMaximize()
{
    emit signalPlayerRestart();
}

// ---- Amplifier volume relay --------------------------------------------------------------

void LuBox::retargetDenon(const QVariantMap &device)
{
    if (device.isEmpty())
        return;
    if (device.value(QStringLiteral("brand")).toString().compare(QLatin1String("Denon"), Qt::CaseInsensitive)
        != 0)
        return;
    const QString ip = device.value(QStringLiteral("ip")).toString();
    bool numeric = false;
    int port = device.value(QStringLiteral("port")).toInt(&numeric);
    if (!numeric)
        port = 0;
    if (ip.isEmpty() || port < 1 || port > 65535)
        return;
    if (m_denon->host == ip && m_denon->port == port)
        return;
    m_denon->host = ip;
    m_denon->port = quint16(port);
    qCDebug(lcShell).noquote() << "[LuBox] Denon reciblé via WebSocket ->"
                               << OutsideText::forLog(ip, 256) + QLatin1Char(':') + QString::number(port);
    m_denon->startPolling(3000);
}

// ---- Pointer, idle and keyboard input ------------------------------------------------------

// Sees every event of the application: it must stay cheap (no allocation, no text, no log) and
// never takes an event.
bool LuBox::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint position = static_cast<QMouseEvent *>(event)->position().toPoint();
        emit signalMousePosition(position.x(), position.y());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
        // One physical press reaches several objects: the single-shot timer makes it one click.
        timerClick->start();
        break;
    case QEvent::TouchUpdate:
        emit signalTouchEvent();
        break;
    default:
        break;
    }
    return false;
}

void LuBox::slotMouse()
{
    m_pointerWatch->slotMouse();
}

// The root window's key item: a bar-code reader types its code and ends it with Return.
void LuBox::handleKeyPress(int key, QString text)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        qCDebug(lcShell).noquote() << "Code-barres scanné:" << OutsideText::forLog(m_editBarcode);
        setEditBarcode(QString());
        if (key == Qt::Key_Enter) {
            // The numeric keypad's Enter key.
            qCDebug(lcShell).noquote() << "Touch enter!!";
            m_syncInstance->slotQuitButton();
        }
        return;
    }
    setEditBarcode(m_editBarcode + text);
}

// The three handlers below served pointer and touch areas the root window no longer has.
void LuBox::handleMouseMove(int x, int y)
{
    emit signalMousePosition(x, y);
}

void LuBox::handleMouseClick()
{
    timerClick->start();
}

void LuBox::handleTouchEvent(float x, float y, int action)
{
    emit signalMousePosition(int(x), int(y));
    if (action == 0 || action == 1)
        timerClick->start();
}

// ---- Kiosk web-application controller and ticket printing ------------------------------------

bool LuBox::checkIfApp(const QString &setting)
{
    return m_kiosk->checkIfApp(setting);
}

void LuBox::slotApps()
{
    m_kiosk->slotApps();
}

void LuBox::slotStartExecuteMouse()
{
    m_kiosk->slotStartExecuteMouse();
}

void LuBox::slotStopExecuteMouse()
{
    m_kiosk->slotStopExecuteMouse();
}

void LuBox::slotFinWebApp()
{
    m_kiosk->slotFinWebApp();
}

// Nothing connects or calls it: it would end the program abnormally.
void LuBox::slotCloseAllApps()
{
    qCDebug(lcShell).noquote() << "Fermeture de toutes les applications!!!";
    if (PlatformTable::current().has(PlatformFact::WindowsToolsAndPaths))
        ProcessRunner::startDetached(QStringLiteral("taskkill"),
            { QStringLiteral("/f"), QStringLiteral("/im"), QStringLiteral("KO-SERVICE.exe") });
    std::abort();
}

// An address of the player's touch web view; every report is handled, even a repeated one.
void LuBox::slotUrlTactile(QString url)
{
    qCDebug(lcShell).noquote() << "LuBox::slotUrlTactile=" + OutsideText::forLog(url);
    const QLatin1String ticket("ticket=");
    const QLatin1String image("image=");
    if (url.contains(ticket)) {
        const QStringList fields
            = TicketRequest::decodeTicketUrl(url.mid(url.indexOf(ticket) + ticket.size()));
        if (fields.size() == 3)
            printTicket(fields.at(0), fields.at(1), fields.at(2));
    } else if (url.contains(image)) {
        const QString payload = url.mid(url.indexOf(image) + image.size());
        qCDebug(lcShell).noquote() << "image=" + OutsideText::forLog(payload);
        printImage(payload);
    }
}

void LuBox::printTicket(const QString &number, const QString &waiting, const QString &name)
{
    m_ticketPrinter->printTicket(number, waiting, name);
}

void LuBox::printImage(const QString &payload)
{
    m_ticketPrinter->printImage(payload);
}

// ---- Playlist engine input ------------------------------------------------------------------

// Each showing of the player page asks for these connections again; a unique connection keeps
// one click from reaching the engine once per showing.
void LuBox::connectPlayerInput()
{
    connect(
        this, &LuBox::signalMouseClick, m_playerInstance, &LuPlayer::slotMouseClick, Qt::UniqueConnection);
    connect(
        this, &LuBox::signalTouchEvent, m_playerInstance, &LuPlayer::slotTouchEvent, Qt::UniqueConnection);
}
