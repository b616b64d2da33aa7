#include "LUSYNC.h"

#include "API_SCREENSHOT_VIEW.h"
#include "API_SENSOR.h"
#include "Clock.h"
#include "Controller.h"
#include "LogFiles.h"
#include "PathResolver.h"
#include "PlatformInfo.h"
#include "PlatformTable.h"
#include "ProcessRunner.h"
#include "ShellCodes.h"
#include "SyncLog.h"
#include "SyncRules.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TimerProcess.h"
#include "TransferStatus.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QSaveFile>
#include <QScreen>
#include <QSslSocket>
#include <QSysInfo>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>

namespace {
const QString kBoxFile = QStringLiteral("DATA/BOX.lupub");
const QString kServiceMailbox = QStringLiteral("DATA/KOSERVICE.txt");
const QString kChecksumFile = QStringLiteral("CHEKSUM.lupub");

bool isUnset(const QString &value)
{
    return value == QLatin1String("NULL") || value.isEmpty();
}
} // namespace

LUSYNC::LUSYNC(QObject *parent)
    : QObject(parent)
    , m_quitAction([] { QCoreApplication::quit(); })
{
    qCDebug(lcSync).noquote() << "LuSync - Version QObject/QML";
    m_version = classVersion::Version();
    m_logoImage = QStringLiteral("qrc") + classVersion::Logo();

    m_timerGeneral = makeTimer(SyncSettings::GeneralTick, false, &LUSYNC::GuideUpdate);
    m_timerPoller = makeTimer(SyncSettings::PollerTick, false, &LUSYNC::slotGetHttpCommandRemote);
    m_timerFastRestart = makeTimer(SyncSettings::FastRestartTick, false, &LUSYNC::slotFastRestartKoBox);
    m_timerAppairage = makeTimer(SyncSettings::PairingTick, false, &LUSYNC::GuideAppairageV2);
    m_timerInfoPlayer = makeTimer(SyncSettings::PlayerInfoTick, false, &LUSYNC::GuideInfoPlayer);
    m_timerProgSerial = makeTimer(SyncSettings::SerialTick, false, &LUSYNC::GuideProgSerialNumber);
    m_timerWatchdog = makeTimer(SyncSettings::WatchdogTick, false, &LUSYNC::setWatchDog);
    m_timerPing = makeTimer(SyncSettings::PingTick, false, &LUSYNC::sendWebSoketPing);
    m_timerPython = makeTimer(SyncSettings::PythonTick, false, &LUSYNC::GuideTelechargementPython);
    m_timerResolution = makeTimer(SyncSettings::ResolutionTick, false, &LUSYNC::slotVerificationResolution);
    m_timerRelanceResolution
        = makeTimer(SyncSettings::ResolutionRelaunch, true, &LUSYNC::slotRelanceResolution);
    m_timerEnvoiConfig = makeTimer(SyncSettings::ConfigUploadTick, false, &LUSYNC::slotEnvoiFichierConfig);
    m_timerReconnect = makeTimer(SyncSettings::ReconnectDelay, true, &LUSYNC::connectWebSocket);
    m_timerDebugLive = makeTimer(SyncSettings::LiveDebugTick, false, &LUSYNC::readDebugFile);
    m_timerRelance = makeTimer(SyncSettings::RelaunchDelay, true, &LUSYNC::relanceUpdate);
    m_timerWatchdog->start();

    initWebSocket();

    m_seuilCheck = 10;
    m_seuilStatus = 30;
    m_constructionTime = Clock::now();

    m_processChecksum = makeProcess(&LUSYNC::readResultCommandChecksum, &LUSYNC::finishedChecksum);
    m_processXrandr = makeProcess(&LUSYNC::readResultCommandXrandr, &LUSYNC::finishedXrandr);
    m_processCEC = makeProcess(&LUSYNC::readResultCommandCEC, &LUSYNC::finishedCEC);
    m_processSSID = makeProcess(&LUSYNC::readResultCommandListSSID, &LUSYNC::finishedListSSID);
    m_processAROMAD = makeProcess(&LUSYNC::readResultCommandAROMAD, &LUSYNC::finishedAROMAD);

    for (TimerProcess **slot :
        { &m_attente, &m_attenteSerial, &m_attentePython, &m_attenteSuppression, &m_attenteResolution }) {
        *slot = new TimerProcess();
        (*slot)->setParent(this);
    }
    m_sensor = new API_SENSOR(this);
    m_screenShot = new API_SCREENSHOT_VIEW(this);
    connect(m_screenShot, &API_SCREENSHOT_VIEW::signalScreenShot, this, &LUSYNC::signalScreenShot);
    connect(m_screenShot, &API_SCREENSHOT_VIEW::signalFileImage, this, &LUSYNC::slotFileImage);

    purgeLogs(resolvePath(QStringLiteral("DATA/LOG/")), 20);

    m_networkManager = new QNetworkAccessManager(this);
    m_uploadBody = new QFile(this);
    Indice_guide = 80;
    m_indiceGuideLogue = -1;

    createFolder();
    if (checkAndCopyFiles())
        m_timerEnvoiConfig->start();

    m_controller = new Controller(this);
    connect(m_controller, &Controller::signalHTTPStatus, this, &LUSYNC::slotSetHTTPStatus);
    connect(m_controller, &Controller::signalAssociationStatus, this, &LUSYNC::slotAssociationRetourPost);
    connect(m_controller, &Controller::signalInfoPlayerStatus, this, &LUSYNC::slotInfoPlayerRetourPost);
    connect(m_controller, &Controller::signalActivityDownload, this, &LUSYNC::slotActivityDownload);
    connect(m_controller, &Controller::signalInfoSerial, this, &LUSYNC::slotInfoNewSerial);
    connect(m_controller, &Controller::signalInfoPython, this, &LUSYNC::slotInfoPython);

    m_configButtonVisible = PlatformTable::current().has(PlatformFact::ConfigurationButton);

    const QScreen *primary = QGuiApplication::primaryScreen();
    m_devicePixelRatio = primary ? primary->devicePixelRatio() : 0;
    qCDebug(lcSync).noquote() << "PixelRatio:" << QString::number(m_devicePixelRatio, 'g', 6);

    getDateTimeJson();
    // No page width has arrived yet, so the screen's own width decides.
    m_petitEcran = primary && primary->size().width() == 640;
    if (m_petitEcran)
        m_etatEcran = 3;
}

LUSYNC::~LUSYNC()
{
    // A child process must not outlive the engine, nor be left a zombie.
    for (QProcess *process :
        { m_processChecksum, m_processXrandr, m_processCEC, m_processSSID, m_processAROMAD }) {
        if (process && process->state() != QProcess::NotRunning) {
            process->disconnect(this);
            process->kill();
            process->waitForFinished(3000);
        }
    }
}

void LUSYNC::setQuitAction(std::function<void()> action)
{
    m_quitAction = std::move(action);
}

QTimer *LUSYNC::makeTimer(int period, bool singleShot, void (LUSYNC::*slot)())
{
    auto *timer = new QTimer(this);
    timer->setInterval(SyncSettings::period(SyncSettings::Period(period)));
    timer->setSingleShot(singleShot);
    connect(timer, &QTimer::timeout, this, slot);
    return timer;
}

QProcess *LUSYNC::makeProcess(void (LUSYNC::*output)(), void (LUSYNC::*finished)(int, QProcess::ExitStatus))
{
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    connect(process, &QProcess::readyReadStandardOutput, this, output);
    connect(process, &QProcess::finished, this, finished);
    return process;
}

void LUSYNC::setLoadingVisible(bool value)
{
    if (m_loadingVisible == value)
        return;
    m_loadingVisible = value;
    emit loadingVisibleChanged();
}

void LUSYNC::setLoadingProgress(int value)
{
    if (m_loadingProgress == value)
        return;
    m_loadingProgress = value;
    emit loadingProgressChanged();
}

void LUSYNC::setMessage1(const QString &value)
{
    if (m_message1 == value)
        return;
    m_message1 = value;
    emit message1Changed();
}

void LUSYNC::setMessage2(const QString &value)
{
    if (m_message2 == value)
        return;
    m_message2 = value;
    emit message2Changed();
}

void LUSYNC::setDebugMessage(const QString &value)
{
    if (m_debugMessage == value)
        return;
    m_debugMessage = value;
    emit debugMessageChanged();
}

void LUSYNC::setConfigButtonVisible(bool value)
{
    if (m_configButtonVisible == value)
        return;
    m_configButtonVisible = value;
    emit configButtonVisibleChanged();
}

void LUSYNC::setQuitButtonVisible(bool value)
{
    if (m_quitButtonVisible == value)
        return;
    m_quitButtonVisible = value;
    emit quitButtonVisibleChanged();
}

void LUSYNC::setDiagnosticVisible(bool value)
{
    if (m_diagnosticVisible == value)
        return;
    m_diagnosticVisible = value;
    emit diagnosticVisibleChanged();
}

void LUSYNC::setMessageVisible(bool value)
{
    if (m_messageVisible == value)
        return;
    m_messageVisible = value;
    emit messageVisibleChanged();
}

void LUSYNC::setAccountButtonText(const QString &value)
{
    if (m_accountButtonText == value)
        return;
    m_accountButtonText = value;
    emit accountButtonTextChanged();
}

void LUSYNC::setResolutionButtonText(const QString &value)
{
    if (m_resolutionButtonText == value)
        return;
    m_resolutionButtonText = value;
    emit resolutionButtonTextChanged();
}

void LUSYNC::setPowerButtonText(const QString &value)
{
    if (m_powerButtonText == value)
        return;
    m_powerButtonText = value;
    emit powerButtonTextChanged();
}

void LUSYNC::setIpButtonText(const QString &value)
{
    if (m_ipButtonText == value)
        return;
    m_ipButtonText = value;
    emit ipButtonTextChanged();
}

void LUSYNC::setWebButtonText(const QString &value)
{
    if (m_webButtonText == value)
        return;
    m_webButtonText = value;
    emit webButtonTextChanged();
}

void LUSYNC::setSpeedButtonText(const QString &value)
{
    if (m_speedButtonText == value)
        return;
    m_speedButtonText = value;
    emit speedButtonTextChanged();
}

void LUSYNC::setCameraButtonText(const QString &value)
{
    if (m_cameraButtonText == value)
        return;
    m_cameraButtonText = value;
    emit cameraButtonTextChanged();
}

void LUSYNC::setCecButtonText(const QString &value)
{
    if (m_cecButtonText == value)
        return;
    m_cecButtonText = value;
    emit cecButtonTextChanged();
}

void LUSYNC::setShortCodeViewVisible(bool value)
{
    if (m_shortCodeViewVisible == value)
        return;
    m_shortCodeViewVisible = value;
    emit shortCodeViewVisibleChanged();
}

void LUSYNC::setLargeurPage(int value)
{
    if (m_largeurPage == value)
        return;
    m_largeurPage = value;
    emit largeurPageChanged();
}

void LUSYNC::setHauteurPage(int value)
{
    if (m_hauteurPage == value)
        return;
    m_hauteurPage = value;
    emit hauteurPageChanged();
}

void LUSYNC::setAnimSpeedText(bool value)
{
    if (m_animSpeedText == value)
        return;
    m_animSpeedText = value;
    emit animSpeedTextChanged();
}

void LUSYNC::setEcranNoirVisible(bool value)
{
    if (m_ecranNoirVisible == value)
        return;
    m_ecranNoirVisible = value;
    emit ecranNoirVisibleChanged();
}

void LUSYNC::setWindowFocus(bool value)
{
    // The shell's focus hand-back must always reach the page, even with the same value.
    m_windowFocus = value;
    emit windowFocusChanged();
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
    m_pageOuverte = true;
}

void LUSYNC::slotConfigurationButton()
{
    emit signalButton(ShellButton::NetworkPage);
    m_pageOuverte = true;
}

void LUSYNC::slotConfigurationAnnuler()
{
    m_pageOuverte = false;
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
    m_resolution = QString::number(width * m_devicePixelRatio, 'g', 6) + QLatin1Char('x')
        + QString::number(height * m_devicePixelRatio, 'g', 6);
    emit resolutionChanged();
    emit signalResize(width, height, rotation);
}

void LUSYNC::slotFastPass(int fast)
{
    if (fast != 2)
        return;
    qCDebug(lcSync).noquote() << "Démarrage rapide!!!!!!!!!!!!";
    m_demarrageRapide = true;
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
    emit m_controller->signalNewNfcTicket(m_Account, m_Serial);
}

void LUSYNC::slotMousePosition(int x, int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    if (classVersion::Marque() != QLatin1String("VANTO"))
        return;
    stopVideoProcess();
    // One override is enough: each one pushed would need its own restore.
    if (!m_curseurFleche && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        m_curseurFleche = true;
    }
}

void LUSYNC::slotBarCode(QString numero, QString name)
{
    qCDebug(lcSync).noquote() << "Code-barres scanné:" << numero << "-" << name;
    emit m_controller->signalNewBarCode(numero, name);
}

void LUSYNC::slotForcePlayerToUpdate()
{
    m_demandeMaj = 1;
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
        m_FLAG_FichierTelecharge = status;
    else if (str == QLatin1String("m_FLAG_FichierEnvoye"))
        m_FLAG_FichierEnvoye = status;
    else if (str == QLatin1String("m_FLAG_Copy"))
        m_FLAG_Copy = status;
    else if (str == QLatin1String("m_FLAG_VitesseFichier"))
        m_FLAG_VitesseFichier = status;
    else if (str == QLatin1String("m_FLAG_IndicConnect"))
        m_FLAG_IndicConnect = status;
}

void LUSYNC::slotActivityDownload(int activity)
{
    m_compteurActivite = activity;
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
    m_timerGeneral->start(milliseconds);
}

void LUSYNC::setGeneralInterval(int milliseconds)
{
    // setInterval keeps a running timer running and a stopped one stopped.
    m_timerGeneral->setInterval(milliseconds);
}

// ---------------------------------------------------------------------------------------------
// Step machine

void LUSYNC::GuideUpdate()
{
    m_dateHeureCourante = Clock::now();
    m_heureCourante = m_dateHeureCourante.time();
    m_TimerGeneral += 1;

    if (Indice_guide != m_indiceGuideLogue) {
        qCDebug(lcSync).noquote() << m_heureCourante.toString(QStringLiteral("hh:mm:ss-->"))
                + QStringLiteral("Indice_guide:")
                                  << Indice_guide << "m_TimerGeneral:" << m_TimerGeneral
                                  << "m_TimerMAJCheck:" << m_TimerMAJCheck << "m_indic_Connect_ok"
                                  << m_FLAG_IndicConnect;
        m_indiceGuideLogue = Indice_guide;
    }

    const QString now = m_dateHeureCourante.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (m_dateTime != now) {
        m_dateTime = now;
        emit dateTimeChanged();
    }

    if (m_compteurProgression < 32) {
        m_compteurProgression += 1;
        const int percent = qMin(int(m_compteurProgression / 31.0 * 100), 100);
        setLoadingProgress(percent);
        qCDebug(lcSync).noquote() << "indicePourcent=" << percent;
    }

    if (Indice_guide > 300)
        runSecondGroup();
    else if (Indice_guide == 300) {
        restartGeneralTimer(SyncSettings::period(SyncSettings::SlowTick));
        emit signalStatus(ShellStatus::CycleFinished);
        Indice_guide = 101;
    } else if (Indice_guide >= 0 && Indice_guide <= 201)
        runFirstGroup();
    else
        defaultBranch();
}

void LUSYNC::defaultBranch()
{
    qCDebug(lcSync).noquote() << "Erreur: Le programme va sur la case default!!! indice_guide="
                              << Indice_guide;
    Indice_guide = 90;
}

void LUSYNC::runSecondGroup()
{
    // The update, standby and check-cycle states above 300 join with their procedures.
    defaultBranch();
}

void LUSYNC::runFirstGroup()
{
    switch (Indice_guide) {
    case 80:
        state80();
        break;
    case 81:
        if (verificationProxy() == 1) {
            if (classVersion::Marque() != QLatin1String("VANTO"))
                stopVideoProcess();
            Indice_guide = 82;
        }
        break;
    case 82:
        state82();
        break;
    case 83:
        indice_verifConnexion = 0;
        Indice_guide = 84;
        break;
    case 84:
        state84();
        break;
    case 85:
        state85();
        break;
    case 86:
        if (classVersion::Marque() == QLatin1String("VANTO")) {
            m_processAROMAD->setProcessChannelMode(QProcess::MergedChannels);
            ProcessRunner::start(
                m_processAROMAD, SyncSettings::aromadPath(), { SyncSettings::aromadArgument() });
        }
        Indice_guide = 0;
        break;
    case 0:
        m_heureMajSyst = calculHeureMajSyst(
            m_heureCourante.toString(QStringLiteral("hhmm")), m_Serial, SyncSettings::randomDraw());
        Indice_guide = 1;
        break;
    case 1:
        Indice_guide = 2;
        break;
    case 2:
        state2();
        break;
    case 3:
        if (m_attente->isFinished() == 1) {
            if (classVersion::Marque() == QLatin1String("VANTO"))
                stopVideoProcess();
            Indice_guide = 90;
        }
        break;
    case 90:
        Indice_guide = 91;
        m_indicePoller = 0;
        break;
    case 91:
        // The idle state joins with the power schedule and the command file.
        break;
    case 100:
        restartGeneralTimer(SyncSettings::period(SyncSettings::SlowTick));
        Indice_guide = 101;
        break;
    case 101:
        Indice_guide = 90;
        readPowerTime();
        restartGeneralTimer(SyncSettings::period(SyncSettings::GeneralTick));
        m_timerPoller->start();
        break;
    default:
        defaultBranch();
        break;
    }
}

void LUSYNC::state80()
{
    setShortCodeViewVisible(false);
    m_paramBox.loadParams(kBoxFile, { QStringLiteral("ALL") });

    // The enciphered writer never creates a file, and a new box must still get its brand,
    // model and version written.
    const QString boxPath = resolvePath(kBoxFile);
    if (!QFileInfo::exists(boxPath)) {
        QFile created(boxPath);
        if (!created.open(QIODevice::WriteOnly))
            qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + boxPath + QStringLiteral(" write\n");
    }
    m_Marque = classVersion::Marque();
    if (m_paramBox.getValue(QStringLiteral("MARQUE")) != m_Marque)
        m_paramBox.setParamCrypt(kBoxFile, QStringLiteral("MARQUE"), m_Marque);
    m_Model = classVersion::Model();
    if (m_paramBox.getValue(QStringLiteral("MODELE")) != m_Model)
        m_paramBox.setParamCrypt(kBoxFile, QStringLiteral("MODELE"), m_Model);
    m_NomProgramme = classVersion::Model();

    const QString stored = m_paramBox.getValue(QStringLiteral("VERSION"));
    if (isUnset(stored) || numeroVersion(classVersion::Version(), 2) > numeroVersion(stored, 2))
        m_paramBox.setParamCrypt(kBoxFile, QStringLiteral("VERSION"), classVersion::Version());

    m_CodeAgence = m_paramBox.getValue(QStringLiteral("CODE AGENCE"));
    m_TypeAppareil = m_paramBox.getValue(QStringLiteral("TYPE APPAREIL"));
    if (m_TypeAppareil == QLatin1String("NULL"))
        m_TypeAppareil.clear();
    m_Account = m_paramBox.getValue(QStringLiteral("ACCOUNT"));
    m_account = m_Account;
    m_shortCodeStocke = m_paramBox.getValue(QStringLiteral("SHORTCODE"));
    m_Serial = m_paramBox.getValue(QStringLiteral("NUMEROSERIE"));
    m_versionSysteme = m_paramBox.getValue(QStringLiteral("VERSION"));
    m_DirCompte = QStringLiteral("lu_") + m_Account + QLatin1Char('/') + m_Serial;
    m_DirRacineCompte = QStringLiteral("lu_") + m_Account;
    m_DefaultPath = resolvePath(QString());
    m_DirServeur = classVersion::NomDeDomaine() + QStringLiteral("lubox/");

    const QList<QPair<QString, QString>> banner {
        { QStringLiteral("----------->Account:"), m_Account },
        { QStringLiteral("----->Serial Number:"), m_Serial },
        { QStringLiteral("--------->ShortCode:"), m_shortCodeStocke },
        { QStringLiteral("------>Program name:"), m_NomProgramme },
        { QStringLiteral("------------>Marque:"), m_Marque },
        { QStringLiteral("------------->Model:"), m_Model },
        { QStringLiteral("-->Software Version:"), classVersion::Version() },
        { QStringLiteral("---->System Version:"), m_versionSysteme },
        { QStringLiteral("---------->TV Model:"), classVersion::TvModel() },
        { QStringLiteral("------>Default path:"), m_DefaultPath },
        { QStringLiteral("------->Agence Code:"), m_CodeAgence },
        { QStringLiteral("----->SystemProduct:"), classVersion::System() },
        { QStringLiteral("->prettyProductName:"), QSysInfo::prettyProductName() },
        { QStringLiteral("---->productVersion:"), QSysInfo::productVersion() },
        { QStringLiteral("-------->kernelType:"), QSysInfo::kernelType() },
        { QStringLiteral("----->kernelVersion:"), QSysInfo::kernelVersion() },
        { QStringLiteral("---------->buildAbi:"), QSysInfo::buildAbi() },
        { QStringLiteral("--------->SSL version use for build:"),
            QSslSocket::sslLibraryBuildVersionString() },
        { QStringLiteral("------>SSL version use for run-time:"),
            QString::number(QSslSocket::sslLibraryVersionNumber()) },
        { QStringLiteral("->SSL version use for VersionNumber:"),
            QString::number(QSslSocket::sslLibraryBuildVersionNumber()) },
        { QStringLiteral("->SSL version use for VersionString:"), QSslSocket::sslLibraryVersionString() },
    };
    const QString dashes(68, QLatin1Char('-'));
    qCDebug(lcSync).noquote() << dashes;
    for (const auto &line : banner)
        qCDebug(lcSync).noquote() << line.first << line.second;
    qCDebug(lcSync).noquote() << dashes;

    sendIdentityToWorker();

    if (!isUnset(m_Account) && !isUnset(m_Serial))
        writeInfoFile(banner);

    const QList<NetworkInterfaceInfo> interfaces = SyncSettings::networkInterfaces();
    const QString ip = chooseIpAddress(interfaces);
    if (m_ipAddress != ip) {
        m_ipAddress = ip;
        emit ipAddressChanged();
    }
    const AddressOwner owner = addressOwner(interfaces, ip);
    qCDebug(lcSync).noquote() << "Localhost name: " << QHostInfo::localHostName();
    qCDebug(lcSync).noquote() << "IP = " << ip;
    qCDebug(lcSync).noquote() << "MAC = " << owner.mac;
    qCDebug(lcSync).noquote() << "Netmask = " << owner.netmask;
    m_typeConnexion = connectionType(interfaces, owner.mac, PlatformInfo::productType());
    qCDebug(lcSync).noquote() << m_typeConnexion;
    m_MacAdress = deviceCodeMac(interfaces, owner.mac);

    sendIdentityToWorker();
    indice_proxy = 0;
    Indice_guide = 81;
}

void LUSYNC::sendIdentityToWorker()
{
    emit m_controller->signalInfo(m_DirServeur, m_DirDownload, m_Marque, m_Model, m_Account, m_Serial);
}

void LUSYNC::writeInfoFile(const QList<QPair<QString, QString>> &banner)
{
    const QString path = resolvePath(QStringLiteral("INFO.txt"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" write\n");
        return;
    }
    QTextStream out(&file);
    for (const auto &line : banner) {
        if (line.first == QLatin1String("--------->ShortCode:"))
            continue;
        out << line.first << line.second << '\n';
    }
    out.flush();
    if (!file.commit())
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" write\n");
}

void LUSYNC::state82()
{
    qCDebug(lcSync).noquote() << "m_MacAdress=" << m_MacAdress;
    qCDebug(lcSync).noquote() << "m_Serial=" << m_Serial;
    qCDebug(lcSync).noquote() << "m_Account=" << m_Account;
    m_timerResolution->start();

    const QString serial = m_Serial == QLatin1String("NULL") ? QStringLiteral("_____") : m_Serial;
    if (m_serialNumber != serial) {
        m_serialNumber = serial;
        emit serialNumberChanged();
    }
    setAccountButtonText(m_Account);
    const QString width = QString::number(m_largeurPage * m_devicePixelRatio, 'g', 6);
    const QString height = QString::number(m_hauteurPage * m_devicePixelRatio, 'g', 6);
    setResolutionButtonText(width + QLatin1Char('*') + height);
    if (m_shortCode != m_shortCodeStocke) {
        m_shortCode = m_shortCodeStocke;
        emit shortCodeChanged();
    }
    setEcranNoirVisible(false);
    setDiagnosticVisible(true);

    qCDebug(lcSync).noquote() << "m_MacAdress=" << m_MacAdress;
    m_MacAdress.remove(QLatin1Char(':'));
    m_codeAppareil
        = deviceCode(m_MacAdress, SyncSettings::deviceCodeKey(), SyncSettings::fallbackDeviceCode());
    classVersion::setCode(m_codeAppareil);

    appendQEvents(startupSummary(m_Serial, width + QLatin1Char('x') + height, m_typeConnexion));

    if (isUnset(m_Serial)) {
        m_timerGeneral->stop();
        m_timerPoller->stop();
        indice_prog = 0;
        m_timerProgSerial->start();
    } else {
        if (isUnset(m_Account))
            m_paramBox.setParamCrypt(kBoxFile, QStringLiteral("PRODUCTKEY"), m_codeAppareil);
        m_timerGeneral->stop();
        m_timerPoller->stop();
        indice_infoPlayer = 0;
        m_timerInfoPlayer->start();
    }

    readPowerTime();
    qCDebug(lcSync).noquote() << "m_PowerTimeOnOff.count():" << m_PowerTimeOnOff.size();
    setPowerButtonText(powerText(m_PowerTimeOnOff, m_DayWeek));
}

void LUSYNC::state84()
{
    if (m_demarrageRapide) {
        Indice_guide = 85;
        return;
    }
    if (!verificationConnexion())
        return;
    const bool pairingNeeded = m_CodeAgence == QLatin1String("NULL")
        && !m_Serial.contains(QLatin1String("NULL")) && !classVersion::NomCompteAssociation().isEmpty()
        && isUnset(m_Account);
    if (!pairingNeeded) {
        Indice_guide = 85;
    } else if (m_FLAG_IndicConnect != TransferStatus::ConnectionOk) {
        Indice_guide = 80;
    } else {
        m_timerGeneral->stop();
        m_timerPoller->stop();
        indice_appairage = 0;
        m_timerAppairage->start();
    }
}

void LUSYNC::state85()
{
    m_TimerMAJCheck += 1;
    if (!m_demarrageRapide && (m_TimerMAJCheck <= 12 || m_pageOuverte))
        return;
    if (!isUnset(m_Account)) {
        m_TimerMAJCheck = 0;
        Indice_guide = 86;
        return;
    }
    setShortCodeViewVisible(true);
    GuideInfoPlayerShortCode();
}

void LUSYNC::state2()
{
    m_Empreinte = getParamCrypt(QStringLiteral("EMPREINTE"), QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"));
    m_PlayListName
        = getParamCrypt(QStringLiteral("PLAYLISTNAME"), QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"));
    m_etatServeur = 0;
    m_indicePoller = 0;

    // The usual tick comes back on every path, so a fast start never idles at its fast tick.
    restartGeneralTimer(SyncSettings::period(SyncSettings::GeneralTick));
    const bool rotates = PlatformTable::current().has(PlatformFact::RotationOpensNetworkPage);
    const QString rotation
        = rotates ? getParam(QStringLiteral("#300#"), QStringLiteral("DATA/SCREEN.txt")) : QString();
    if (rotation == QLatin1String("1") || rotation == QLatin1String("2") || rotation == QLatin1String("3")) {
        emit signalButton(ShellButton::NetworkPage);
    } else {
        if (rotates) {
            emit signalButton(ShellButton::PlayerPage);
            setEcranNoirVisible(true);
        } else {
            setEcranNoirVisible(true);
            emit signalButton(ShellButton::PlayerPage);
        }
    }
    m_attente->start(SyncSettings::period(SyncSettings::FirstPagePause));
    Indice_guide = 3;
}

void LUSYNC::ShowMessageAndIcon(QString Image, QString mess1, QString mess2, bool DisplayMessage)
{
    Q_UNUSED(Image)
    setMessageVisible(DisplayMessage);
    setMessage1(mess1);
    setMessage2(mess2);
}

void LUSYNC::ShowMessagePleinEcran(QString Image, QString mess1, QString mess2)
{
    Q_UNUSED(Image)
    setMessage1(mess1);
    setMessage2(mess2);
    setMessageVisible(false);
}

// ---------------------------------------------------------------------------------------------
// System commands, program control, heartbeat, configuration upload, fast restart

bool LUSYNC::SendSystemCommand(QString Command)
{
    if (Command.contains(QLatin1String("sudo reboot"))) {
        if (m_etatWebSocket == 1)
            appendQEvents(QStringLiteral("[REBOOT]"));
        else
            appendUiLog(QStringLiteral("Events.lupub"), QStringLiteral("REDEMARRAGE BOITIER"));
    }

    const bool service = QFileInfo::exists(SyncSettings::koServicePath())
        && PlatformTable::host().has(PlatformFact::UsesServiceMailbox)
        && Command.contains(QLatin1String("sudo"));
    if (service) {
        qCDebug(lcSync).noquote() << "SendSystemCommand=" << Command;
        QString pending = getParam(QStringLiteral("#200#"), kServiceMailbox);
        // An empty mailbox holds nothing pending, like "0".
        pending = pending.isEmpty() || pending == QLatin1String("0") ? Command
                                                                     : pending + QLatin1Char(';') + Command;
        saveDateTime();
        if (Command == QLatin1String("sudo reboot -f")
            && !PlatformTable::current().has(PlatformFact::ServiceRebootsBox)) {
            qCDebug(lcSync).noquote() << "SendSystemCommand: " << Command;
            ProcessRunner::startDetached(
                QStringLiteral("sudo"), { QStringLiteral("reboot"), QStringLiteral("-f") });
        } else {
            setParam(QStringLiteral("#200#"), pending, kServiceMailbox);
        }
        return true;
    }

    const bool reboot = Command == QLatin1String("sudo reboot -f");
    // A Pi 5 reports "debian"; without it its display commands would never run, but any Debian
    // machine reports that too, so there the platform name must be the Pi 5's as well.
    const PlatformRow &host = PlatformTable::host();
    const bool shellSystem = host.has(PlatformFact::RunsSystemCommandsInBash)
        && (!host.has(PlatformFact::SharedProductType) || &PlatformTable::current() == &host);
    const bool windows = host.has(PlatformFact::WindowsToolsAndPaths);
    if (windows && reboot && classVersion::NomCompteAssociation() != QLatin1String("34130_TALVERIDE")) {
        qCDebug(lcSync).noquote() << "SendSystemCommand Windows->Reboot" << Command;
        ProcessRunner::startDetached(QStringLiteral("shutdown"), { QStringLiteral("/r") });
    } else if (shellSystem) {
        qCDebug(lcSync).noquote() << "SendSystemCommand: " << Command;
        ProcessRunner::startDetached(QStringLiteral("bash"), { QStringLiteral("-c"), Command });
    } else if (windows) {
        qCDebug(lcSync).noquote() << "SendSystemCommand: " << Command;
        ProcessRunner::startDetached(QStringLiteral("cmd"), { QStringLiteral("/C"), Command });
    }
    return true;
}

bool LUSYNC::KillProgram(QString name)
{
    const PlatformRow &host = PlatformTable::host();
    if (host.has(PlatformFact::WindowsToolsAndPaths))
        ProcessRunner::startDetached(QStringLiteral("taskkill"),
            { QStringLiteral("/f"), QStringLiteral("/im"), name + QStringLiteral(".exe") });
    else if (host.has(PlatformFact::KillsWithKillall))
        ProcessRunner::startDetached(QStringLiteral("killall"), { name });
    return true;
}

bool LUSYNC::StartProgram()
{
    const QString program = PlatformTable::host().has(PlatformFact::WindowsToolsAndPaths)
        ? resolvePath(QStringLiteral("../") + m_NomProgramme + QStringLiteral("/LuPlayer.exe"))
        : resolvePath(QStringLiteral("../") + m_NomProgramme + QStringLiteral("/LuPlayer"));
    ProcessRunner::startDetached(program, { QStringLiteral("-style"), QStringLiteral("motif") });
    return true;
}

void LUSYNC::setWatchDog()
{
    if (!PlatformTable::current().has(PlatformFact::WritesWatchdogFile))
        return;
    m_compteurWatchdog += 1;
    setParam(QStringLiteral("WATCHDOG"), QString::number(m_compteurWatchdog),
        QStringLiteral("TEMP/WATCHDOG_KOBOX.lupub"));
}

QStringList LUSYNC::configurationFiles() const
{
    QStringList files { resolvePath(kBoxFile), resolvePath(QStringLiteral("DATA/NETWORK.txt")),
        resolvePath(QStringLiteral("MAKER.lupub")), resolvePath(QStringLiteral("DATA/SCREEN.txt")) };
    if (PlatformTable::current().has(PlatformFact::UploadsNetworkConfigFiles))
        files << SyncSettings::wpaSupplicantPath() << SyncSettings::dhcpcdPath();
    return files;
}

void LUSYNC::slotEnvoiFichierConfig()
{
    qCDebug(lcSync).noquote() << "indice_EnvoiConfig=" << indice_EnvoiConfig;
    switch (indice_EnvoiConfig) {
    case 0: {
        m_listeConfig = configurationFiles();
        // The worker files the uploads under the account and serial, which it learns here,
        // before the start-up states read the identity themselves.
        classParam box;
        box.loadParams(kBoxFile, { QStringLiteral("ALL") });
        m_Account = box.getValue(QStringLiteral("ACCOUNT"));
        m_Serial = box.getValue(QStringLiteral("NUMEROSERIE"));
        m_Marque = classVersion::Marque();
        m_Model = classVersion::Model();
        m_DirServeur = classVersion::NomDeDomaine() + QStringLiteral("lubox/");
        sendIdentityToWorker();
        indice_EnvoiConfig = 1;
        break;
    }
    case 1: {
        const QString path = resolvePath(kChecksumFile);
        m_nouvellesSommes.clear();
        if (QFileInfo::exists(path)) {
            if (m_listeConfig.isEmpty()) {
                indice_EnvoiConfig = 110;
                break;
            }
            bool changed = false;
            for (int i = 0; i < m_listeConfig.size() && !changed; ++i) {
                changed = fileMd5(m_listeConfig.at(i))
                    != getParamCrypt(QStringLiteral("CHECKSUM_") + QString::number(i), kChecksumFile);
            }
            if (!changed) {
                indice_EnvoiConfig = 110;
                break;
            }
        } else {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) {
                qCDebug(lcSync).noquote() << QStringLiteral("Erreur création du fichier ") + path;
                break;
            }
            file.close();
        }
        for (const QString &file : std::as_const(m_listeConfig))
            m_nouvellesSommes.append(fileMd5(file));
        indice_EnvoiConfig = 100;
        break;
    }
    case 100:
        if (isUnset(m_Serial) || m_Serial.contains(QLatin1String("NULL"))) {
            indice_EnvoiConfig = 110;
        } else if (m_listeConfig.isEmpty()) {
            // Every file reached the server: only now do the sums stand for what it holds.
            for (int i = 0; i < m_nouvellesSommes.size(); ++i)
                setParamCryptFile(
                    kChecksumFile, QStringLiteral("CHECKSUM_") + QString::number(i), m_nouvellesSommes.at(i));
            indice_EnvoiConfig = 110;
        } else {
            const QString path = m_listeConfig.constFirst();
            const QString name = QString(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            qCDebug(lcSync).noquote() << "Envoi du fichier de config:" << path;
            emit m_controller->signalurltoUpload(name, path, QString(), 1, 1);
            m_FLAG_FichierEnvoye = TransferStatus::Started;
            indice_EnvoiConfig = 101;
        }
        break;
    case 101:
        if (m_FLAG_FichierEnvoye == TransferStatus::Done) {
            m_listeConfig.removeFirst();
            indice_EnvoiConfig = 100;
        } else if (m_FLAG_FichierEnvoye == TransferStatus::Failed) {
            indice_EnvoiConfig = 110;
        }
        break;
    default:
        m_timerEnvoiConfig->stop();
        // After a fast start the machine already runs, or a guide holds it stopped: leave it.
        if (!m_timerGeneral->isActive() && m_TimerGeneral == 0)
            m_timerGeneral->start(SyncSettings::period(SyncSettings::GeneralTick));
        indice_EnvoiConfig = 0;
        break;
    }
}

void LUSYNC::slotFastRestartKoBox()
{
    qCDebug(lcSync).noquote() << "indice_FastRestart" << indice_FastRestart;
    if (indice_FastRestart == 0) {
        indice_FastRestart = 1;
        m_timerFastRestart->start();
        ProcessRunner::startDetached(
            QStringLiteral("bash"), { SyncSettings::startScriptPath(), QStringLiteral("2") });
    } else if (indice_FastRestart < 5) {
        indice_FastRestart += 1;
    } else {
        indice_FastRestart = 0;
        m_timerFastRestart->stop();
        m_quitAction();
    }
}

// ---------------------------------------------------------------------------------------------
// Data folders

void LUSYNC::creationDuDossier(QString Path)
{
    // No events are processed between attempts: this runs inside the constructor.
    for (int attempt = 0; attempt < 3 && !QFileInfo::exists(Path); ++attempt)
        QDir().mkpath(Path);
}

bool LUSYNC::createFolder()
{
    static const char *const folders[]
        = { "DATA/", "TEMP/", "DATA/LOG/", "LUPLAYER/", "LUPLAYER/DATA/", "LUPLAYER/VIDEO/", "LUPLAYER/TEXT/",
              "LUPLAYER/IMAGE/", "LUSYNC/", "LUSYNC/UPDATE/", "LUSYNC/DOWNLOAD/", "LUSYNC/DOWNLOAD/DATA/",
              "LUSYNC/DOWNLOAD/VIDEO/", "LUSYNC/DOWNLOAD/TEXT/", "LUSYNC/DOWNLOAD/IMAGE/", "LUSYNC/DATA/" };
    for (const char *folder : folders)
        creationDuDossier(resolvePath(QString::fromLatin1(folder)));

    const QString destination = resolvePath(kBoxFile);
    const QString brandModel = classVersion::Marque() + QLatin1Char('/') + classVersion::Model();
    QStringList sources;
    const PlatformRow &host = PlatformTable::host();
    if (host.has(PlatformFact::IdentityFromWindowsFolders)) {
        if (classVersion::NomCompteAssociation() == QLatin1String("34130_TALVERIDE")) {
            sources << SyncSettings::windowsProgramDataPrefix() + brandModel
                    + QStringLiteral("/DATA/BOX.lupub");
        } else {
            const QString users = SyncSettings::windowsUsersFolder();
            const QStringList names = QDir(users).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString &user : names)
                sources << users + user + QStringLiteral("/Documents/") + brandModel
                        + QStringLiteral("/DATA/BOX.lupub");
        }
    } else if (host.has(PlatformFact::IdentityFromAndroidStorage)) {
        const QString storage = SyncSettings::androidStoragePrefix();
        sources << storage + QStringLiteral("LuPub/LuBox/DATA/BOX.lupub")
                << storage + QStringLiteral("Documents/") + brandModel + QStringLiteral("/DATA/BOX.lupub")
                << storage + QStringLiteral("Download/") + brandModel + QStringLiteral("/DATA/BOX.lupub");
    }
    for (const QString &source : std::as_const(sources)) {
        qCDebug(lcSync).noquote() << source << destination;
        copyIfMissing(source, destination);
    }
    return true;
}

void LUSYNC::copyIfMissing(const QString &source, const QString &destination)
{
    if (!QFileInfo::exists(source) || QFileInfo::exists(destination))
        return;
    // Through a temporary name, so that a cut copy never stands for the identity file.
    const QString temporary = destination + QStringLiteral(".part");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary) || !QFile::rename(temporary, destination))
        QFile::remove(temporary);
}

bool LUSYNC::checkAndCopyFiles()
{
    creationDuDossier(resolvePath(QStringLiteral("DATA/")));
    creationDuDossier(resolvePath(QStringLiteral("DATA/LOG/")));
    for (const char *name : { "BOX.lupub", "SERIAL.lupub", "STATUS.lupub", "WATCHDOG_LUSYNC.lupub" }) {
        const QString file = QString::fromLatin1(name);
        copyIfMissing(
            resolvePath(QStringLiteral("BOX/DATA/") + file), resolvePath(QStringLiteral("DATA/") + file));
    }
    return true;
}

namespace {
void copyFiles(const QString &source, const QString &destination, bool sourceRemove, bool destinationRemove)
{
    const QStringList files = QDir(source).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : files) {
        const QString from = source + name;
        const QString to = destination + name;
        if (QFileInfo::exists(to)) {
            if (!destinationRemove)
                continue;
            QFile::remove(to);
        }
        if (QFile::copy(from, to) && sourceRemove)
            QFile::remove(from);
    }
}

QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}
} // namespace

bool LUSYNC::copyDir(QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove)
{
    if (Source == Destination)
        return true;
    const QString source = withSlash(Source);
    const QString destination = withSlash(Destination);
    const QStringList folders = QDir(source).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (!QFileInfo::exists(destination)) {
        // An absolute destination is created where it is named.
        QDir().mkpath(QDir::isAbsolutePath(destination) ? destination
                                                        : resolvePath(QStringLiteral("../") + destination));
    }
    for (const QString &folder : folders) {
        const QString from = source + folder + QLatin1Char('/');
        const QString to = destination + folder + QLatin1Char('/');
        if (!QFileInfo::exists(to))
            QDir().mkpath(to);
        copyFiles(from, to, SourceFileRemove, DestinationFileRemove);
        if (!QDir(from).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
            copyDir(from, to, SourceFileRemove, DestinationFileRemove);
    }
    copyFiles(source, destination, SourceFileRemove, DestinationFileRemove);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Clock file and random numbers

void LUSYNC::saveDateTime()
{
    const QString path = PlatformTable::current().has(PlatformFact::FilesBesideProgram)
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/DateTime.txt")
        : resolvePath(QStringLiteral("DateTime.txt"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" write\n");
        return;
    }
    file.write(Clock::now().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")).toLatin1());
    if (!file.commit())
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" write\n");
}

int LUSYNC::randInt(int low, int high)
{
    return low + SyncSettings::randomDraw() % (high - low + 1);
}

// ---------------------------------------------------------------------------------------------
// Procedures still to come: each ends the way the start-up needs it to for now.

int LUSYNC::verificationProxy()
{
    return 1;
}

bool LUSYNC::verificationConnexion()
{
    return true;
}

void LUSYNC::readPowerTime()
{
    m_PowerTimeOnOff.clear();
    m_DayWeek.clear();
}

void LUSYNC::initWebSocket() { }
void LUSYNC::getDateTimeJson() { }
void LUSYNC::stopVideoProcess() { }

void LUSYNC::GuideInfoPlayer()
{
    indice_infoPlayer = 0;
    m_timerInfoPlayer->stop();
    Indice_guide = 83;
    m_timerGeneral->start(SyncSettings::period(SyncSettings::GeneralTick));
    m_timerPoller->start();
}

void LUSYNC::GuideInfoPlayerShortCode() { }

void LUSYNC::GuideProgSerialNumber()
{
    indice_prog = 0;
    m_timerProgSerial->stop();
}

void LUSYNC::GuideAppairageV2()
{
    indice_appairage = 0;
    m_timerAppairage->stop();
}

bool LUSYNC::PowerOnOffManagement()
{
    return false;
}

void LUSYNC::calculResolution() { }
void LUSYNC::sendStatus() { }
void LUSYNC::sendDebugLive() { }
void LUSYNC::sendFile(QString path)
{
    Q_UNUSED(path)
}
void LUSYNC::sendImageFile(QString path)
{
    Q_UNUSED(path)
}
void LUSYNC::sendError(QString error)
{
    Q_UNUSED(error)
}
void LUSYNC::readDebugFile() { }
void LUSYNC::slotGetHttpCommandRemote() { }
void LUSYNC::StartHdmi() { }
void LUSYNC::StopHdmi() { }
void LUSYNC::sendSonySetPlayContent() { }
void LUSYNC::sendSonyReboot() { }
void LUSYNC::relanceUpdate()
{
    m_demandeMaj = 1;
}
void LUSYNC::connectWebSocket() { }
void LUSYNC::slotFileImage(QString pathImage)
{
    Q_UNUSED(pathImage)
}
void LUSYNC::slotVerificationResolution() { }
void LUSYNC::slotRelanceResolution() { }
void LUSYNC::slotNewMessage(QString message)
{
    Q_UNUSED(message)
}
void LUSYNC::getMd5Player() { }
void LUSYNC::readResultCommandChecksum() { }
void LUSYNC::finishedChecksum(int, QProcess::ExitStatus) { }
void LUSYNC::readResultCommandXrandr() { }
void LUSYNC::finishedXrandr(int, QProcess::ExitStatus) { }
void LUSYNC::readResultCommandCEC() { }
void LUSYNC::finishedCEC(int, QProcess::ExitStatus) { }
void LUSYNC::readResultCommandListSSID() { }
void LUSYNC::finishedListSSID(int, QProcess::ExitStatus) { }
void LUSYNC::readResultCommandAROMAD() { }
void LUSYNC::finishedAROMAD(int, QProcess::ExitStatus) { }
void LUSYNC::requestDateTime() { }
void LUSYNC::sendWebSoketPing() { }
void LUSYNC::onPong(quint64, const QByteArray &) { }
void LUSYNC::onConnectedWebSocket() { }
void LUSYNC::onDisconnectedWebSocket() { }
void LUSYNC::onSslErrors(const QList<QSslError> &) { }
void LUSYNC::onTextMessageReceived(QString message)
{
    Q_UNUSED(message)
}
void LUSYNC::GuideTelechargementPython() { }
void LUSYNC::slotInfoPython(QString, QString) { }
void LUSYNC::requestmd5() { }
void LUSYNC::uploadProgress(qint64, qint64) { }
void LUSYNC::uploadFinishedHttp() { }
void LUSYNC::scanFinishedHttp() { }
void LUSYNC::mkDirFinishedHttp() { }
void LUSYNC::httpReadyScan() { }
void LUSYNC::slotAssociationRetourPost(bool, QString) { }
void LUSYNC::slotInfoPlayerRetourPost(QString, QString, QString, QString, QString, QString, QString, QString)
{ }
void LUSYNC::slotInfoNewSerial(QString, QString, QString) { }
