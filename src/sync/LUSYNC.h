// The synchronisation engine: the owner of the procedures that keep the box in step with the
// server (start-up, configuration upload, idle state and command file, check cycle, its own
// server requests) and of the state they share (SyncContext), and the dispatcher of its
// timer-driven step machine, which runs the procedure that claims the current state. The shell
// and the synchronisation page see it through its properties (those of its base, SyncPageState),
// signals and slots, which keep their names and forward to the procedure of each job. How a
// procedure is added: src/sync/README.md.
#pragma once

#include "SyncContext.h"
#include "SyncPageState.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QSslError>
#include <QString>
#include <QStringList>

#include <functional>

class API_SCREENSHOT_VIEW;
class API_SENSOR;
class CheckCycle;
class ClockSync;
class CommandPoller;
class ConfigUpload;
class ConnectionCheck;
class DisplayPower;
class Pairing;
class PlayerInfo;
class SerialProgramming;
class PowerSchedule;
class ProxyDownload;
class QTimer;
class RemoteChannel;
class RemoteCommands;
class ResolutionCheck;
class ScentDiffuser;
class ScriptDownload;
class ServerRequests;
class StatusReport;
class SyncProcedure;
class SystemCommands;
class TimerProcess;
class WifiAccess;

class LUSYNC : public SyncPageState
{
    Q_OBJECT

public:
    explicit LUSYNC(QObject *parent = nullptr);
    ~LUSYNC() override;

    double devicePixelRatio() const { return m_devicePixelRatio; }

    // True while a settings page opened from the synchronisation page is shown.
    bool pageOpen() const { return m_ctx.m_pageOuverte; }
    bool fastStart() const { return m_ctx.m_demarrageRapide; }
    bool cameraConnected() const { return m_cameraConnectee; }
    QString bluetoothAddress() const { return m_adresseBluetooth; }
    bool updateRequested() const { return m_ctx.m_demandeMaj != 0; }
    void setUpdateRequested(bool on) { m_ctx.m_demandeMaj = on ? 1 : 0; }

    // The step machine as the shell and tests observe it.
    int guideStep() const { return m_ctx.Indice_guide; }
    void setGuideStep(int step) { m_ctx.Indice_guide = step; }
    QTimer *generalTimer() const { return m_ctx.m_generalTimer; }
    QTimer *pollerTimer() const { return m_ctx.m_pollerTimer; }
    QTimer *playerInfoTimer() const { return m_ctx.m_playerInfoTimer; }
    QTimer *serialTimer() const { return m_ctx.m_serialTimer; }
    QTimer *pairingTimer() const { return m_ctx.m_pairingTimer; }
    QTimer *configUploadTimer() const { return m_ctx.m_configUploadTimer; }
    QString deviceMac() const { return m_ctx.m_MacAdress; }
    QString connectionKind() const { return m_ctx.m_typeConnexion; }
    bool smallScreen() const { return m_ctx.m_smallScreen; }
    // How the engine ends the program (the quit button, the fast restart); the event loop's
    // quit by default.
    void setQuitAction(std::function<void()> action);

    // The shared state and the procedures as tests observe them.
    int playlistChecked() const { return m_ctx.m_PlaylistChecked; }
    int pendingUpload() const { return m_ctx.m_pendingUpload; }
    int timerMajCheck() const { return m_ctx.m_TimerMAJCheck; }
    void setTimerMajCheck(int value) { m_ctx.m_TimerMAJCheck = value; }
    int checkThreshold() const { return m_ctx.m_checkThreshold; }
    int statusThreshold() const { return m_ctx.m_statusThreshold; }
    void setWebSocketState(int connected) { m_ctx.m_etatWebSocket = connected; }
    void setWebSocketStandby(int standby) { m_ctx.m_veilleWebSocket = standby; }
    int webSocketStandby() const { return m_ctx.m_veilleWebSocket; }
    int serverState() const { return m_ctx.m_serverState; }
    QString md5Answer() const { return m_ctx.m_reponseMd5; }
    CheckCycle &checkCycle() const { return *m_checkCycle; }
    ServerRequests &serverRequests() const { return *m_requests; }
    // Display power, the schedule and the clock.
    int screenPowerState() const { return m_ctx.m_screenPowerState; }
    void setScreenPowerState(int state) { m_ctx.m_screenPowerState = state; }
    QList<QStringList> powerTimes() const { return m_ctx.m_PowerTimeOnOff; }
    QStringList powerDays() const { return m_ctx.m_DayWeek; }
    int clockState() const { return m_ctx.m_clockState; }
    QDateTime rebootDeadline() const { return m_ctx.m_rebootDeadline; }
    DisplayPower &displayPower() const { return *m_displayPower; }
    void setTvAddress(const QString &address);
    void setTvPreSharedKey(const QString &key);
    int uploadState() const { return m_ctx.m_FLAG_FichierEnvoye; }
    int downloadState() const { return m_ctx.m_FLAG_FichierTelecharge; }
    void setPendingUpload(int code) { m_ctx.m_pendingUpload = code; }
    QString uploadArgument() const { return m_ctx.m_command_Upload_Argu; }
    void setUploadArgument(const QString &argument) { m_ctx.m_command_Upload_Argu = argument; }
    int pollerStep() const { return m_ctx.m_pollerStep; }
    CommandPoller &commandPoller() const { return *m_commandPoller; }
    StatusReport &statusReport() const { return *m_statusReport; }
    // The remote-control channel.
    RemoteChannel &remoteChannel() const { return *m_remoteChannel; }
    int webSocketState() const { return m_ctx.m_etatWebSocket; }
    int errorReporting() const { return m_ctx.m_envoiErreurs; }
    QList<int> heldJumps() const { return m_ctx.m_heldJumps; }
    QTimer *reconnectTimer() const { return m_ctx.m_timerReconnect; }
    QTimer *pingTimer() const { return m_ctx.m_timerPing; }
    QTimer *liveDebugTimer() const { return m_ctx.m_timerDebugLive; }
    // Pairing, player information and serial programming.
    Pairing &pairing() const { return *m_pairing; }
    int pairingStep() const { return m_ctx.indice_appairage; }
    PlayerInfo &playerInfo() const { return *m_playerInfo; }
    int playerInfoStep() const { return m_ctx.indice_infoPlayer; }
    int serialStep() const { return m_ctx.indice_prog; }

    Q_INVOKABLE bool SendSystemCommand(QString Command);
    Q_INVOKABLE bool KillProgram(QString name);
    Q_INVOKABLE bool StartProgram();
    Q_INVOKABLE bool createFolder();
    Q_INVOKABLE bool checkAndCopyFiles();
    Q_INVOKABLE void creationDuDossier(QString Path);
    Q_INVOKABLE bool copyDir(
        QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove);
    Q_INVOKABLE void getDateTimeJson();
    Q_INVOKABLE int randInt(int low, int high);
    Q_INVOKABLE bool PowerOnOffManagement();
    Q_INVOKABLE QString calculResolution(int dimension, double ratio);
    Q_INVOKABLE void stopVideoProcess();
    Q_INVOKABLE void sendStatus();
    Q_INVOKABLE void sendDebugLive(QString msg);
    Q_INVOKABLE void sendFile(int typeFile, QString pathFile);
    Q_INVOKABLE void sendImageFile(int typeFile, QString pathFile);
    Q_INVOKABLE void sendError(QString msg);
    Q_INVOKABLE void sendHardware();
    Q_INVOKABLE void sendSystem();
    Q_INVOKABLE void purgeQdebugFiles();
    // The DEBUG reply for a log file that is not opened: its error text alone.
    void sendFileRefused(int typeFile, QString pathFile);
    Q_INVOKABLE void getMd5Player(QString Path);
    // The engine's own server requests, which ServerRequests runs.
    void abortRequestMd5();
    void requestDeleteFile(QString path);
    void DOUPLOADHttp(QString NameFileCloud, QString path, QString State, int type);
    // The connection and resolution checks, the Wi-Fi scan, the access point, the proxy file and
    // the scripts: what the start-up calls, and what those procedures ask of each other.
    int verificationProxy();
    void traitementFichierPac(QString path);
    bool verificationConnexion();
    bool verificationListSSID();
    bool accessPoint();
    ConnectionCheck &connectionCheck() const { return *m_connectionCheck; }
    int connectionIndicator() const { return m_ctx.m_FLAG_IndicConnect; }
    ResolutionCheck &resolutionCheck() const { return *m_resolutionCheck; }
    WifiAccess &wifiAccess() const { return *m_wifiAccess; }
    QStringList scriptsToFetch() const { return m_ctx.m_listeScripts; }
    void setScriptsToFetch(const QStringList &uuids) { m_ctx.m_listeScripts = uuids; }
    QTimer *pythonTimer() const { return m_ctx.m_pythonTimer; }
    // The display tools' processes, which the checks share with display power.
    void runCec(const QString &commandLine);
    bool cecFinished() const;
    QString cecOutput() const;
    void clearCecFinished();
    void endCecRun();
    void runXrandr(const QStringList &arguments);
    bool xrandrFinished() const;
    QString xrandrOutput() const;
    void clearXrandrFinished();
    // The remote-control channel's reconnect timer, (re)started for one attempt a period on.
    void restartReconnectTimer();
    // What the scent-diffuser program printed, and whether it has ended.
    QString aromadOutput() const;
    bool aromadFinished() const;
    // The registry reader of the connection check's procedure (pairing reads it on Windows): a
    // value by key and name, and every value path ("subkey/name") below a key.
    QString registryValue(const QString &key, const QString &name) const;
    QStringList registryValuePaths(const QString &key) const;

    // The power schedule's rows, read again at start-up and after every cycle.
    void readPowerTime();
    // Writes DateTime.txt (each "sudo" command handed to the sibling service does), and sets the
    // system clock from it (the connection check does once after start-up).
    void saveDateTime();
    void restoreDateTime();
    // The remote-control channel's STATE message, which the poller sends while connected.
    void sendState();

signals:
    void signalResize(int w, int h, int rotation);
    void signalButton(int);
    void signalStatus(int);
    void signalQuitLuPlayer();
    void signalPowerStatus(int);
    void signalInfoPlayer(QString codePostale, QString ville, QString Latitude, QString Longitude);
    void signalScreenShot(QString File);
    void signalMessageBluetooth(QStringList Message);
    void signalListSsid(QStringList List);
    void signalSavToTcpSocket(int sav, QString Url);
    void signalWebSocket(int etat);
    void signalActiveDebug();
    void signaldesActiveDebug();
    void signalActiveDebugLive();
    void signaldesActiveDebugLive();
    void signalLaunchUrl(QString Url, int tps);
    void signalAffichePlaylistEvent(int active, QString playlistName, bool loop);
    void signalAfficheParCode(QString code, int tpsAquisition);
    void signalInfoStatusQrcode(QString erreur, QString id);
    void signalEcranNoir(bool visible);

public slots:
    void slotQuitButton();
    void slotUsineButton();
    void slotConfigurationButton();
    void slotConfigurationAnnuler();
    void slotUsineAnnuler();
    void slotResize(int w, int h, int rotation);
    void slotFastPass(int fast);
    void slotPlayerRestart();
    void slotPlayerStop();
    void slotCameraConnexionOK();
    void slotDefaultBluetoothAddress(QString BluetoothAddress);
    void slotNewTicketFromNFC();
    void slotMousePosition(int x, int y);
    void slotBarCode(QString numero, QString name);
    void slotForcePlayerToUpdate();
    void slotForceReboot();
    void readDebugFile();
    void slotEnvoiFichierConfig();
    void slotFastRestartKoBox();
    void slotGetHttpCommandRemote();
    bool StartHdmi();
    bool StopHdmi();
    void sendSonySetPlayContent(bool power);
    void sendSonyReboot();
    void relanceUpdate();
    void setWatchDog();
    void connectWebSocket();
    void slotFileImage(QString pathImage);
    void slotVerificationResolution();
    void slotRelanceResolution();
    void slotNewMessage();

private slots:
    void GuideUpdate();
    void slotSetHTTPStatus(QString str, int status);
    void slotActivityDownload(int activity);
    void slotWorkerMessage(QString message);
    void messageClicked();
    void SlotShow();
    void readResultCommandXrandr();
    void finishedXrandr(int exitCode, QProcess::ExitStatus exitStatus);
    void readResultCommandCEC();
    void finishedCEC(int exitCode, QProcess::ExitStatus exitStatus);
    void readResultCommandListSSID();
    void finishedListSSID(int exitCode, QProcess::ExitStatus exitStatus);
    void readResultCommandAROMAD();
    void finishedAROMAD(int exitCode, QProcess::ExitStatus exitStatus);
    void requestDateTime();
    void sendWebSoketPing();
    void onPong(quint64 elapsedTime, const QByteArray &payload);
    void onConnectedWebSocket();
    void onDisconnectedWebSocket();
    void onSslErrors(const QList<QSslError> &errors);
    void onTextMessageReceived(QString message);
    void GuideTelechargementPython();
    void slotInfoPython(QString error, QString FilePython, QString uuid);
    void GuideAppairageV2();
    void slotAssociationRetourPost(bool ok, QString error);
    void GuideInfoPlayer();
    void GuideInfoPlayerShortCode();
    void slotInfoPlayerRetourPost(QString error, QString Compte, QString CodePostale, QString Ville,
        QString NomPlayer, QString Groupe, QString Latitude, QString Longitude);
    void GuideProgSerialNumber();
    void slotInfoNewSerial(QString error, QString Serial, QString shortCode);
    void wait(int ms);

private:
    void createTimers();
    void createOwnedObjects();
    template <class Procedure> Procedure *addProcedure();
    void createProcedures();
    void createController();
    QTimer *makeTimer(int period, bool singleShot, void (LUSYNC::*slot)());
    void defaultBranch();
    void restartGeneralTimer(int milliseconds);
    void setGeneralInterval(int milliseconds);
    void initWebSocket();

    bool m_cameraConnectee = false;
    QString m_adresseBluetooth;
    double m_devicePixelRatio = 0;
    QDateTime m_constructionTime;

    // The step machine, the state its procedures share and the procedure of each state.
    SyncContext m_ctx;
    int m_indiceGuideLogue = -1;
    int m_compteurProgression = 0;
    QHash<int, SyncProcedure *> m_stepOwners;
    // The procedures LUSYNC forwards to.
    ServerRequests *m_requests = nullptr;
    CheckCycle *m_checkCycle = nullptr;
    ConfigUpload *m_configUpload = nullptr;
    PowerSchedule *m_powerSchedule = nullptr;
    DisplayPower *m_displayPower = nullptr;
    ClockSync *m_clock = nullptr;
    CommandPoller *m_commandPoller = nullptr;
    StatusReport *m_statusReport = nullptr;
    RemoteChannel *m_remoteChannel = nullptr;
    RemoteCommands *m_remoteCommands = nullptr;
    // The connection and resolution checks, the Wi-Fi scan and access point, the downloads.
    ConnectionCheck *m_connectionCheck = nullptr;
    ResolutionCheck *m_resolutionCheck = nullptr;
    WifiAccess *m_wifiAccess = nullptr;
    ProxyDownload *m_proxyDownload = nullptr;
    ScriptDownload *m_scriptDownload = nullptr;
    Pairing *m_pairing = nullptr;
    PlayerInfo *m_playerInfo = nullptr;
    SerialProgramming *m_serialProgramming = nullptr;
    // System commands, program control, heartbeat, fast restart; the scent diffuser.
    SystemCommands *m_systemCommands = nullptr;
    ScentDiffuser *m_scentDiffuser = nullptr;
    bool m_arrowCursorSet = false;

    // The timer the procedures do not share (the others are lent through the context).
    QTimer *m_watchdogTimer = nullptr;

    TimerProcess *m_serialWait = nullptr;

    API_SENSOR *m_sensor = nullptr;
    API_SCREENSHOT_VIEW *m_screenShot = nullptr;

    std::function<void()> m_quitAction;
};
