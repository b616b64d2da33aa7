#include "LUSYNC.h"

#include "classVersion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

LUSYNC::LUSYNC(QObject *parent)
    : QObject(parent)
{
    qDebug().noquote() << "LuSync - Version QObject/QML";
    m_version = classVersion::Version();
    m_logoImage = QStringLiteral("qrc") + classVersion::Logo();
    m_constructionTime = QDateTime::currentDateTime();
    const QString system = classVersion::System();
    m_configButtonVisible = system == QLatin1String("raspbian") || system == QLatin1String("raspberry3")
        || system == QLatin1String("raspberry4") || system == QLatin1String("raspberry5")
        || system == QLatin1String("macos");
    const QScreen *primary = QGuiApplication::primaryScreen();
    m_devicePixelRatio = primary ? primary->devicePixelRatio() : 0;
    qDebug().noquote() << "PixelRatio:" << QString::number(m_devicePixelRatio, 'g', 6);
    // The timers, processes, transfer controller and step machine come with the engine itself.
}

LUSYNC::~LUSYNC() = default;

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

void LUSYNC::slotQuitButton()
{
    qDebug().noquote() << "Application fermée";
    QCoreApplication::quit();
}

void LUSYNC::slotUsineButton()
{
    emit signalButton(4);
    m_pageOuverte = true;
}

void LUSYNC::slotConfigurationButton()
{
    emit signalButton(3);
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
    qDebug().noquote() << "KoSynch->Largeur:" << width;
    qDebug().noquote() << "KoSynch->Hauteur:" << height;
    m_resolution = QString::number(width * m_devicePixelRatio, 'g', 6) + QLatin1Char('x')
        + QString::number(height * m_devicePixelRatio, 'g', 6);
    emit resolutionChanged();
    emit signalResize(width, height, rotation);
}

void LUSYNC::slotFastPass(int fast)
{
    if (fast != 2)
        return;
    qDebug().noquote() << "Démarrage rapide!!!!!!!!!!!!";
    m_demarrageRapide = true;
    // The step machine's 10 ms start comes with the step machine.
}

// The general timer's period changes come with the step machine.
void LUSYNC::slotPlayerRestart() { }
void LUSYNC::slotPlayerStop() { }

void LUSYNC::slotCameraConnexionOK()
{
    m_cameraConnectee = true;
}

void LUSYNC::slotDefaultBluetoothAddress(QString BluetoothAddress)
{
    m_adresseBluetooth = BluetoothAddress;
}

// The ticket request goes through the transfer controller, which comes with the engine.
void LUSYNC::slotNewTicketFromNFC() { }

void LUSYNC::slotMousePosition(int x, int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    // Only the VANTO edition reacts, by stopping the external video; that comes with the
    // resolution check.
}

void LUSYNC::slotBarCode(QString numero, QString name)
{
    qDebug().noquote() << "Code-barres scanné:" << numero << "-" << name;
    // The request to the ticket service goes through the transfer controller, still to come.
}

void LUSYNC::slotForcePlayerToUpdate()
{
    m_demandeMaj = 1;
    qDebug().noquote() << "Problème de fichier NULL: slotForcePlayerToUpdate!!!!!!";
}

// The uptime-guarded reboot comes with the engine's system-command routine; until then a
// request reboots nothing.
void LUSYNC::slotForceReboot() { }

// The live-debug channel comes with the remote-control WebSocket.
void LUSYNC::readDebugFile() { }
