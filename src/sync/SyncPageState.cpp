#include "SyncPageState.h"

#include "SyncSettings.h"
#include "classVersion.h"

SyncPageState::SyncPageState(QObject *parent)
    : QObject(parent)
    , m_version(classVersion::Version())
    , m_logoImage(QStringLiteral("qrc") + classVersion::Logo())
{ }

QString SyncPageState::footerNotice() const
{
    return SyncSettings::footerNotice();
}

QString SyncPageState::webManagerAddress() const
{
    return SyncSettings::webManagerAddress();
}

void SyncPageState::setLoadingVisible(bool value)
{
    if (m_loadingVisible == value)
        return;
    m_loadingVisible = value;
    emit loadingVisibleChanged();
}

void SyncPageState::setLoadingProgress(int value)
{
    if (m_loadingProgress == value)
        return;
    m_loadingProgress = value;
    emit loadingProgressChanged();
}

void SyncPageState::setMessage1(const QString &value)
{
    if (m_message1 == value)
        return;
    m_message1 = value;
    emit message1Changed();
}

void SyncPageState::setMessage2(const QString &value)
{
    if (m_message2 == value)
        return;
    m_message2 = value;
    emit message2Changed();
}

void SyncPageState::setDebugMessage(const QString &value)
{
    if (m_debugMessage == value)
        return;
    m_debugMessage = value;
    emit debugMessageChanged();
}

void SyncPageState::setConfigButtonVisible(bool value)
{
    if (m_configButtonVisible == value)
        return;
    m_configButtonVisible = value;
    emit configButtonVisibleChanged();
}

void SyncPageState::setQuitButtonVisible(bool value)
{
    if (m_quitButtonVisible == value)
        return;
    m_quitButtonVisible = value;
    emit quitButtonVisibleChanged();
}

void SyncPageState::setDiagnosticVisible(bool value)
{
    if (m_diagnosticVisible == value)
        return;
    m_diagnosticVisible = value;
    emit diagnosticVisibleChanged();
}

void SyncPageState::setMessageVisible(bool value)
{
    if (m_messageVisible == value)
        return;
    m_messageVisible = value;
    emit messageVisibleChanged();
}

void SyncPageState::setAccountButtonText(const QString &value)
{
    if (m_accountButtonText == value)
        return;
    m_accountButtonText = value;
    emit accountButtonTextChanged();
}

void SyncPageState::setResolutionButtonText(const QString &value)
{
    if (m_resolutionButtonText == value)
        return;
    m_resolutionButtonText = value;
    emit resolutionButtonTextChanged();
}

void SyncPageState::setPowerButtonText(const QString &value)
{
    if (m_powerButtonText == value)
        return;
    m_powerButtonText = value;
    emit powerButtonTextChanged();
}

void SyncPageState::setIpButtonText(const QString &value)
{
    if (m_ipButtonText == value)
        return;
    m_ipButtonText = value;
    emit ipButtonTextChanged();
}

void SyncPageState::setWebButtonText(const QString &value)
{
    if (m_webButtonText == value)
        return;
    m_webButtonText = value;
    emit webButtonTextChanged();
}

void SyncPageState::setSpeedButtonText(const QString &value)
{
    if (m_speedButtonText == value)
        return;
    m_speedButtonText = value;
    emit speedButtonTextChanged();
}

void SyncPageState::setCameraButtonText(const QString &value)
{
    if (m_cameraButtonText == value)
        return;
    m_cameraButtonText = value;
    emit cameraButtonTextChanged();
}

void SyncPageState::setCecButtonText(const QString &value)
{
    if (m_cecButtonText == value)
        return;
    m_cecButtonText = value;
    emit cecButtonTextChanged();
}

void SyncPageState::setShortCodeViewVisible(bool value)
{
    if (m_shortCodeViewVisible == value)
        return;
    m_shortCodeViewVisible = value;
    emit shortCodeViewVisibleChanged();
}

void SyncPageState::setLargeurPage(int value)
{
    if (m_largeurPage == value)
        return;
    m_largeurPage = value;
    emit largeurPageChanged();
}

void SyncPageState::setHauteurPage(int value)
{
    if (m_hauteurPage == value)
        return;
    m_hauteurPage = value;
    emit hauteurPageChanged();
}

void SyncPageState::setAnimSpeedText(bool value)
{
    if (m_animSpeedText == value)
        return;
    m_animSpeedText = value;
    emit animSpeedTextChanged();
}

void SyncPageState::setEcranNoirVisible(bool value)
{
    if (m_ecranNoirVisible == value)
        return;
    m_ecranNoirVisible = value;
    emit ecranNoirVisibleChanged();
}

void SyncPageState::setWindowFocus(bool value)
{
    // The shell's focus hand-back must always reach the page, even with the same value.
    m_windowFocus = value;
    emit windowFocusChanged();
}

void SyncPageState::setIpAddress(const QString &value)
{
    if (m_ipAddress == value)
        return;
    m_ipAddress = value;
    emit ipAddressChanged();
}

void SyncPageState::setSerialNumber(const QString &value)
{
    if (m_serialNumber == value)
        return;
    m_serialNumber = value;
    emit serialNumberChanged();
}

void SyncPageState::setShortCode(const QString &value)
{
    if (m_shortCode == value)
        return;
    m_shortCode = value;
    emit shortCodeChanged();
}

void SyncPageState::setDateTime(const QString &value)
{
    if (m_dateTime == value)
        return;
    m_dateTime = value;
    emit dateTimeChanged();
}

void SyncPageState::setResolution(const QString &value)
{
    m_resolution = value;
    emit resolutionChanged();
}

void SyncPageState::ShowMessageAndIcon(QString Image, QString mess1, QString mess2, bool DisplayMessage)
{
    Q_UNUSED(Image)
    setMessageVisible(DisplayMessage);
    setMessage1(mess1);
    setMessage2(mess2);
}

void SyncPageState::ShowMessagePleinEcran(QString Image, QString mess1, QString mess2)
{
    Q_UNUSED(Image)
    setMessage1(mess1);
    setMessage2(mess2);
    setMessageVisible(false);
}
