#include "LuBox.h"

#include "LUSYNC.h"
#include "ListNetworkDevices.h"
#include "LogFiles.h"
#include "LuPlayer.h"
#include "NetworkBackend.h"
#include "TimerProcess.h"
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
#include <QTimer>

#include <cstdlib>

LuBox::LuBox(QObject *parent)
    : QObject(parent)
{
    qDebug().noquote() << "LuBox - Version QObject/QML";

    timerClick = new QTimer(this);
    timerClick->setObjectName(QStringLiteral("timerClick"));
    timerClick->setInterval(100);
    timerClick->setSingleShot(true);
    connect(timerClick, &QTimer::timeout, this, &LuBox::signalMouseClick); // row 1

    timerApps = new QTimer(this);
    timerApps->setObjectName(QStringLiteral("timerApps"));
    timerApps->setInterval(50);
    connect(timerApps, &QTimer::timeout, this, &LuBox::slotApps); // row 2

    m_timerProcess = new TimerProcess();

    timerMouse = new QTimer(this);
    timerMouse->setObjectName(QStringLiteral("timerMouse"));
    timerMouse->setInterval(500);
    connect(timerMouse, &QTimer::timeout, this, &LuBox::slotMouse); // row 3

    timerIdle = new QTimer(this);
    timerIdle->setObjectName(QStringLiteral("timerIdle"));
    timerIdle->setInterval(3000);
    timerIdle->setSingleShot(true);
    connect(timerIdle, &QTimer::timeout, this, &LuBox::slotShowMaximize); // row 4

    const QString trayTime = classVersion::SystemTrayTime();
    if (classVersion::System() == QLatin1String("windows") && trayTime != QLatin1String("0")
        && trayTime != QLatin1String("-1"))
        timerMouse->start();

    processExecute = new QProcess();
    connect(
        processExecute, &QProcess::readyReadStandardOutput, this, &LuBox::readResultCommandExecute); // row 5
    connect(processExecute, &QProcess::finished, this, &LuBox::finishedExecute); // row 6
    processExecuteMouse = new QProcess(this);
    connect(processExecuteMouse, &QProcess::readyReadStandardOutput, this,
        &LuBox::readResultCommandExecuteMouse); // row 7
    connect(processExecuteMouse, &QProcess::finished, this, &LuBox::finishedExecuteMouse); // row 8

    m_syncInstance = new LUSYNC(this);
    m_playerInstance = new LuPlayer(this);
    m_usineInstance = new UsineBackend(this);
    m_tahoma = new classTahoma(this);
    m_extron = new classExtron(this);
    emit syncInstanceChanged();
    emit playerInstanceChanged();
    emit usineInstanceChanged();

    LuPlayer *player = m_playerInstance;
    connect(m_usineInstance, &UsineBackend::closeRequested, this, &LuBox::hideUsine); // row 9
    connect(this, &LuBox::signalResize, m_syncInstance, &LUSYNC::slotResize); // row 10
    connect(this, &LuBox::signalFastPass, m_syncInstance, &LUSYNC::slotFastPass); // row 11
    connect(this, &LuBox::signalMousePosition, m_syncInstance, &LUSYNC::slotMousePosition); // row 12
    connect(m_syncInstance, &LUSYNC::signalButton, this, &LuBox::slotButtons); // row 13
    connect(m_syncInstance, &LUSYNC::signalStatus, this, &LuBox::slotStatus); // row 14
    connect(this, &LuBox::signalResize, player, &LuPlayer::slotResize); // row 15
    connect(this, &LuBox::signalMousePosition, player, &LuPlayer::slotMousePosition); // row 16
    connect(this, &LuBox::signalPlayerStop, player, &LuPlayer::slotPlayerStop); // row 17
    connect(this, &LuBox::signalPlayerRestart, player, &LuPlayer::slotPlayerRestart); // row 18
    connect(player, &LuPlayer::signalButton, this, &LuBox::slotButtons); // row 19
    connect(m_syncInstance, &LUSYNC::signalQuitLuPlayer, player, &LuPlayer::slotQuitter); // row 20
    connect(m_syncInstance, &LUSYNC::signalPowerStatus, player, &LuPlayer::slotPowerStatus); // row 21
    connect(m_syncInstance, &LUSYNC::signalInfoPlayer, player, &LuPlayer::slotInfoPlayer); // row 22
    connect(player, &LuPlayer::signalConnexionCameraOK, m_syncInstance,
        &LUSYNC::slotCameraConnexionOK); // row 23
    connect(player, &LuPlayer::signalStartExecuteMouse, this, &LuBox::slotStartExecuteMouse); // row 24
    connect(player, &LuPlayer::signalStopExecuteMouse, this, &LuBox::slotStopExecuteMouse); // row 25
    connect(player, &LuPlayer::signalFinWebApp, this, &LuBox::slotFinWebApp); // row 26
    connect(player, &LuPlayer::signalForcePlayerToUpdate, m_syncInstance,
        &LUSYNC::slotForcePlayerToUpdate); // row 27
    connect(this, &LuBox::signalPlayerStop, m_syncInstance, &LUSYNC::slotPlayerStop); // row 28
    connect(this, &LuBox::signalPlayerRestart, m_syncInstance, &LUSYNC::slotPlayerRestart); // row 29
    connect(this, &LuBox::signalDefaultBluetoothAddress, m_syncInstance,
        &LUSYNC::slotDefaultBluetoothAddress); // row 30
    connect(this, &LuBox::signalExitTablette, player, &LuPlayer::slotExitTablette); // row 31
    connect(this, &LuBox::signalBarCode, m_syncInstance, &LUSYNC::slotBarCode); // row 32
    connect(this, &LuBox::signalForceReboot, m_syncInstance, &LUSYNC::slotForceReboot); // row 33
    connect(m_syncInstance, &LUSYNC::signalEcranNoir, player, &LuPlayer::slotEcranNoir); // row 34

    m_networkInstance = new NetworkBackend(this);
    emit networkInstanceChanged();
    connect(m_networkInstance, &NetworkBackend::closeRequested, this, &LuBox::hideNetwork); // row 35

    if (isKnownPlatform(classVersion::System())) {
        m_tcpServer = new classTcpServer(this);
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            connect(app, &QGuiApplication::applicationStateChanged, m_tcpServer,
                &classTcpServer::slotApplicationStateChanged); // row 36
        connect(
            m_tcpServer, &classTcpServer::signalSaveNetworkConfig, this, &LuBox::slotSaveConfig); // row 37
        connect(m_tcpServer, &classTcpServer::signalCloseApps, this, &LuBox::slotCloseApps); // row 38
        connect(m_tcpServer, &classTcpServer::signalPlaylistSlide, player,
            &LuPlayer::slotPlaylistSlide); // row 39
        connect(m_tcpServer, &classTcpServer::signalPlaylistSlideMusic, player,
            &LuPlayer::slotPlaylistSlideMusic); // row 40
        connect(m_tcpServer, &classTcpServer::signalActions, player, &LuPlayer::slotActions); // row 41
        connect(m_tcpServer, &classTcpServer::signalSynchro, player, &LuPlayer::synchroVisuel); // row 42
        connect(m_tcpServer, &classTcpServer::signalVideoSynchro, player, &LuPlayer::synchroVideo); // row 43
        connect(m_tcpServer, &classTcpServer::signalActionsMusicVolume, player,
            &LuPlayer::slotActionsActionsMusicVolume); // row 44
        connect(m_tcpServer, &classTcpServer::signalActionsMusicPosition, player,
            &LuPlayer::slotActionsActionsMusicPosition); // row 45
        connect(m_tcpServer, &classTcpServer::signalStatusOlfactif, player,
            &LuPlayer::slotStatusOlfactif); // row 46
        connect(m_syncInstance, &LUSYNC::signalMessageBluetooth, m_tcpServer,
            &classTcpServer::slotMessageBluetooth); // row 47
        connect(m_syncInstance, &LUSYNC::signalSavToTcpSocket, m_tcpServer,
            &classTcpServer::slotSavFromWebSocket); // row 48
        connect(
            m_syncInstance, &LUSYNC::signalWebSocket, m_tcpServer, &classTcpServer::slotWebSocket); // row 49
        connect(
            player, &LuPlayer::signalPlaylistName, m_tcpServer, &classTcpServer::slotPlaylistName); // row 50
        connect(player, &LuPlayer::signalStatus, m_tcpServer, &classTcpServer::slotStatus); // row 51
        connect(
            player, &LuPlayer::signalStatusMusic, m_tcpServer, &classTcpServer::slotStatusMusic); // row 52
        connect(player, &LuPlayer::signalInfoStatusOlfactif, m_tcpServer,
            &classTcpServer::slotInfoStatusOlfactif); // row 53
        connect(
            m_syncInstance, &LUSYNC::signalListSsid, m_tcpServer, &classTcpServer::slotListSsid); // row 54
        connect(m_syncInstance, &LUSYNC::signalActiveDebug, this, &LuBox::signalActiveDebug); // row 55
        connect(m_syncInstance, &LUSYNC::signaldesActiveDebug, this, &LuBox::signaldesActiveDebug); // row 56
        connect(
            m_syncInstance, &LUSYNC::signalActiveDebugLive, this, &LuBox::signalActiveDebugLive); // row 57
        connect(m_syncInstance, &LUSYNC::signaldesActiveDebugLive, this,
            &LuBox::signaldesActiveDebugLive); // row 58
        connect(m_syncInstance, &LUSYNC::signalLaunchUrl, player, &LuPlayer::slotLaunchUrl); // row 59
        connect(m_syncInstance, &LUSYNC::signalAffichePlaylistEvent, player,
            &LuPlayer::slotAffichePlaylistEvent); // row 60
        // The shutters hear of an event playlist before the switcher.
        connect(player, &LuPlayer::signalPlaylistEventChange, m_tahoma,
            &classTahoma::slotPlaylistEvent); // row 61
        connect(player, &LuPlayer::signalPlaylistEventChange, m_extron,
            &classExtron::slotPlaylistEvent); // row 62
        connect(
            m_syncInstance, &LUSYNC::signalInfoStatusQrcode, this, &LuBox::slotInfoStatusQRcode); // row 63
        connect(player, &LuPlayer::signalUrlTactile, this, &LuBox::slotUrlTactile); // row 64
        connect(m_syncInstance, &LUSYNC::signalAfficheParCode, player, &LuPlayer::slotNumeroNfc); // row 65

        const QString mode = classVersion::Telecommande();
        qDebug().noquote() << "classVersion::Telecommande()=" + mode;
        m_tcpServer->startServer(1234);
        if (mode == QLatin1String("4") || mode == QLatin1String("6")) {
            m_listNetworkDevices = new ListNetworkDevices(this);
            if (mode == QLatin1String("4")) {
                connect(player, &LuPlayer::signalSyncroMaster, m_listNetworkDevices,
                    &ListNetworkDevices::slotSynchroTime); // row 66
                connect(player, &LuPlayer::signalTcpMessage, m_listNetworkDevices,
                    &ListNetworkDevices::slotSendMessage); // row 67
            }
        } else if (mode == QLatin1String("7")) {
            connect(m_tcpServer, &classTcpServer::signalNfcCode, player, &LuPlayer::slotNumeroNfc); // row 68
        }
    }

    m_hardwareServer = new classWebSocketHardwareServer(3300, this);
    m_denon = new classDenonAmplifier(this);
    connect(m_hardwareServer, &classWebSocketHardwareServer::signalVolumeSet, this,
        [this](int value, const QVariantMap &device) {
            retargetDenon(device);
            m_denon->setVolume(value);
        }); // row 69
    connect(m_hardwareServer, &classWebSocketHardwareServer::signalVolumeUp, this,
        [this](int step, const QVariantMap &device) {
            retargetDenon(device);
            m_denon->stepUp(step);
        }); // row 70
    connect(m_hardwareServer, &classWebSocketHardwareServer::signalVolumeDown, this,
        [this](int step, const QVariantMap &device) {
            retargetDenon(device);
            m_denon->stepDown(step);
        }); // row 71
    connect(m_denon, &classDenonAmplifier::volumeChanged, m_hardwareServer,
        &classWebSocketHardwareServer::notifyVolume); // row 72

    slotButtons(0);

    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

LuBox::~LuBox() = default;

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

void LuBox::setEditBarcode(const QString &value)
{
    if (m_editBarcode == value)
        return;
    m_editBarcode = value;
    emit editBarcodeChanged();
}

bool LuBox::isKnownPlatform(const QString &platform)
{
    static const QStringList known
        = { QStringLiteral("raspbian"), QStringLiteral("raspberry4"), QStringLiteral("raspberry3"),
              QStringLiteral("ubuntu-20.04"), QStringLiteral("ubuntu"), QStringLiteral("raspberry5"),
              QStringLiteral("android"), QStringLiteral("windows"), QStringLiteral("macos") };
    return known.contains(platform);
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
    if (button == 4) {
        qDebug().noquote() << "🔧 Bouton Usine pressé";
        qDebug().noquote() << "🔧 Affichage de la page Usine";
        if (m_usineInstance)
            m_usineInstance->loadParameters();
        m_usineVisible = true;
        emit usineVisibleChanged();
        return;
    }
    if (button == 3) {
        qDebug().noquote() << "🔧 Bouton Configuration pressé";
        if (m_networkInstance)
            m_networkInstance->loadParameters();
        m_networkVisible = true;
        emit networkVisibleChanged();
        return;
    }

    const QString setting = webApplicationSetting();
    if (button == 0) {
        qDebug().noquote() << "Lancement Synch";
        setSynchVisible(true);
        setPlayerVisible(false);
        return;
    }
    if (button != 1)
        return;

    if (setting.contains(QLatin1String("http")) && !setting.contains(QLatin1String("#RADIO#")))
        slotStartExecuteMouse();
    if (checkIfApp(setting))
        return;
    updateScreens(m_largeurPage, m_hauteurPage, 0);
    qDebug().noquote() << "Lancement Player:" << setting;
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
    case 0:
    case 1:
    case 2:
    case 8:
    case 9:
        m_playerInstance->showCurrentStatus(QString::number(status));
        break;
    case 100:
        if (!checkIfApp(webApplicationSetting()))
            m_playerInstance->updateLuPlayer();
        break;
    default:
        break;
    }
}

void LuBox::showUsine()
{
    qDebug().noquote() << "🔧 Affichage de la page Usine";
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
    qDebug().noquote() << "❌ Masquage de la page Usine";
    m_usineVisible = false;
    emit usineVisibleChanged();
    m_syncInstance->slotConfigurationAnnuler();
    m_syncInstance->setWindowFocus(true);
}

void LuBox::hideNetwork()
{
    qDebug().noquote() << "❌ Masquage de la page Network";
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
    qDebug().noquote() << "Largeur de l'écran:" << width;
    qDebug().noquote() << "Hauteur de l'écran:" << height;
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
    qDebug().noquote() << "Event Fermeture";
    emit closeRequested();
    QCoreApplication::quit();
}

void LuBox::GuideUpdate()
{
    qDebug().noquote() << "Windows Raise";
}

void LuBox::slotSaveConfig()
{
    qDebug().noquote() << "slotSaveConfig()";
}

void LuBox::slotTimeConfig()
{
    qDebug().noquote() << "slotTimeConfig";
}

void LuBox::slotCloseApps()
{
    qDebug().noquote() << "Fermeture de l'application!!!";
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
    qDebug().noquote() << "[LuBox] Denon reciblé via WebSocket ->"
                       << ip + QLatin1Char(':') + QString::number(port);
    m_denon->startPolling(3000);
}

// ---- Pointer, idle and keyboard input ------------------------------------------------------
// The event filter, the pointer poll and the key handling come with the input handling; until
// then no event is taken and the pointer is not watched.

bool LuBox::eventFilter(QObject *watched, QEvent *event)
{
    return QObject::eventFilter(watched, event);
}
void LuBox::slotMouse() { }
void LuBox::handleKeyPress(int key, QString text)
{
    Q_UNUSED(key)
    Q_UNUSED(text)
}
void LuBox::handleMouseMove(int x, int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
}
void LuBox::handleMouseClick() { }
void LuBox::handleTouchEvent(float x, float y, int action)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(action)
}
void LuBox::readResultCommandExecuteMouse() { }
void LuBox::finishedExecuteMouse(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    Q_UNUSED(exitStatus)
}

// ---- Kiosk web-application controller and ticket printing ------------------------------------
// These come with the kiosk controller: until then no browser or application is started, and
// no setting counts as an application command.

bool LuBox::checkIfApp(const QString &setting)
{
    Q_UNUSED(setting)
    return false;
}
void LuBox::slotApps() { }
void LuBox::slotStartExecuteMouse() { }
void LuBox::slotStopExecuteMouse() { }
void LuBox::slotFinWebApp() { }
void LuBox::slotCloseAllApps() { }
void LuBox::slotUrlTactile(QString url)
{
    Q_UNUSED(url)
}
void LuBox::readResultCommandExecute() { }
void LuBox::finishedExecute(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    Q_UNUSED(exitStatus)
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
