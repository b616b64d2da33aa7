#include "NetworkBackend.h"

#include "ShellLog.h"

#include <QDebug>

NetworkBackend::NetworkBackend(QObject *parent)
    : QObject(parent)
{
    m_rotationList = { tr("Automatique"), tr("90° horaire"), tr("180°"), tr("90° AntiHoraire") };
    // The scan, the processes, the timers and the first loadParameters come with the page.
}

NetworkBackend::~NetworkBackend() = default;

QString NetworkBackend::titleIpAddress() const
{
    return tr("Adresse IP:");
}
QString NetworkBackend::titleMask() const
{
    return tr("Masque:");
}
QString NetworkBackend::titleGateway() const
{
    return tr("Passerelle:");
}
QString NetworkBackend::titleDns() const
{
    return tr("Serveur DNS:");
}
QString NetworkBackend::titleSsid() const
{
    return tr("Nom (SSID):");
}
QString NetworkBackend::titlePassword() const
{
    return tr("Mot de passe:");
}
QString NetworkBackend::titleNetworkList() const
{
    return tr("Liste réseaux:");
}
QString NetworkBackend::titleRotation() const
{
    return tr("Rotation de l'écran:");
}
QString NetworkBackend::titleResolution() const
{
    return tr("Résolution fixe (LargeurxHauteur) (pixels):");
}
QString NetworkBackend::titleSound() const
{
    return tr("Sortie son:");
}
QString NetworkBackend::titleTouch() const
{
    return tr("Tactile:");
}

void NetworkBackend::loadParameters()
{
    // Reading NETWORK.txt and SCREEN.txt comes with the network page.
    ++m_loadCount;
}

// Writing the settings and the system files, and the Wi-Fi sequence, come with the page.
void NetworkBackend::saveConfiguration() { }

void NetworkBackend::updateIpAddress(QString value)
{
    m_ipAddress = value;
    emit ipAddressChanged();
}

void NetworkBackend::updateGatewayAddress(QString value)
{
    m_gatewayAddress = value;
    emit gatewayAddressChanged();
}

void NetworkBackend::updateDnsAddress(QString value)
{
    m_dnsAddress = value;
    emit dnsAddressChanged();
}

void NetworkBackend::updateSsidName(QString value)
{
    m_ssidName = value;
    emit ssidNameChanged();
}

void NetworkBackend::updateWidthResolution(QString value)
{
    m_widthResolution = value;
    emit widthResolutionChanged();
}

void NetworkBackend::updateHeightResolution(QString value)
{
    m_heightResolution = value;
    emit heightResolutionChanged();
}

// The mask check comes with the network settings; until then no mask is taken.
void NetworkBackend::updateMaskAddress(QString value)
{
    Q_UNUSED(value)
}

void NetworkBackend::updateWifiPassword(QString value)
{
    m_wifiPasswordReal = value;
    m_wifiPassword = QString(value.size(), QLatin1Char('*'));
    emit wifiPasswordChanged();
}

void NetworkBackend::updateValidationMessage(bool value)
{
    m_validmessage = value;
    qCDebug(lcShell).noquote() << "✅ m_validmessage=" << value;
    emit closeRequested();
    emit updateValidationMessageChanged();
}

void NetworkBackend::updateIpAuto(bool value)
{
    m_ipAuto = value;
    m_ipFieldsEnabled = !value;
    emit ipAutoChanged();
    emit ipFieldsEnabledChanged();
}

void NetworkBackend::updateSsidHidden(bool value)
{
    m_ssidHidden = value;
    emit ssidHiddenChanged();
}

void NetworkBackend::updateRotationIndex(int index)
{
    m_rotationIndex = index;
    emit rotationIndexChanged();
}

// Applying a rotation, storing the sound output and the touch device, the scan, the tests,
// the reboot and the display tool come with the screen and Wi-Fi settings.
void NetworkBackend::loadRotationIndex(int index)
{
    Q_UNUSED(index)
}
void NetworkBackend::updateSoundIndex(int index)
{
    Q_UNUSED(index)
}
void NetworkBackend::updateTouchIndex(int index)
{
    Q_UNUSED(index)
}
void NetworkBackend::updateNetworkIndex(int index)
{
    Q_UNUSED(index)
}
void NetworkBackend::refreshNetworks() { }
void NetworkBackend::testWifiConnection() { }
void NetworkBackend::testSignalStrength() { }
void NetworkBackend::testResolution() { }
void NetworkBackend::rebootSystem() { }
void NetworkBackend::callRaindrop() { }

void NetworkBackend::cancel()
{
    qCDebug(lcShell).noquote() << "❌ Annulation";
    emit closeRequested();
}
