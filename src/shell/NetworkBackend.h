// The network and screen settings page's back-end: loads DATA/NETWORK.txt and DATA/SCREEN.txt,
// applies the stored rotation and touch calibration on a Pi, lists the Wi-Fi networks in reach
// and the touch devices, and saves: the settings files, the system's dhcpcd and Wi-Fi files,
// then the Wi-Fi connection sequence, which ends in a restart. Values are checked before they
// reach any file; the Wi-Fi password is never logged.
#pragma once

#include "NetworkFiles.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class QTimer;
class RotationSequence;
class WifiConnection;

class NetworkBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString titleIpAddress READ titleIpAddress CONSTANT)
    Q_PROPERTY(QString titleMask READ titleMask CONSTANT)
    Q_PROPERTY(QString titleGateway READ titleGateway CONSTANT)
    Q_PROPERTY(QString titleDns READ titleDns CONSTANT)
    Q_PROPERTY(QString titleSsid READ titleSsid CONSTANT)
    Q_PROPERTY(QString titlePassword READ titlePassword CONSTANT)
    Q_PROPERTY(QString titleNetworkList READ titleNetworkList CONSTANT)
    Q_PROPERTY(QString titleRotation READ titleRotation CONSTANT)
    Q_PROPERTY(QString titleResolution READ titleResolution CONSTANT)
    Q_PROPERTY(QString titleSound READ titleSound CONSTANT)
    Q_PROPERTY(QString titleTouch READ titleTouch CONSTANT)
    Q_PROPERTY(QString ipAddress READ ipAddress NOTIFY ipAddressChanged)
    Q_PROPERTY(QString maskAddress READ maskAddress NOTIFY maskAddressChanged)
    Q_PROPERTY(QString gatewayAddress READ gatewayAddress NOTIFY gatewayAddressChanged)
    Q_PROPERTY(QString dnsAddress READ dnsAddress NOTIFY dnsAddressChanged)
    Q_PROPERTY(QString ssidName READ ssidName NOTIFY ssidNameChanged)
    Q_PROPERTY(QString wifiPassword READ wifiPassword NOTIFY wifiPasswordChanged)
    Q_PROPERTY(QString wifiPasswordReal READ wifiPasswordReal NOTIFY wifiPasswordRealChanged)
    Q_PROPERTY(QString widthResolution READ widthResolution NOTIFY widthResolutionChanged)
    Q_PROPERTY(QString heightResolution READ heightResolution NOTIFY heightResolutionChanged)
    Q_PROPERTY(QStringList availableNetworks READ availableNetworks NOTIFY availableNetworksChanged)
    Q_PROPERTY(QStringList rotationList READ rotationList NOTIFY rotationListChanged)
    Q_PROPERTY(QStringList soundOutputList READ soundOutputList NOTIFY soundOutputListChanged)
    Q_PROPERTY(QStringList touchInputList READ touchInputList NOTIFY touchInputListChanged)
    Q_PROPERTY(bool ipAuto READ ipAuto NOTIFY ipAutoChanged)
    Q_PROPERTY(bool ssidHidden READ ssidHidden NOTIFY ssidHiddenChanged)
    Q_PROPERTY(int rotationIndex READ rotationIndex NOTIFY rotationIndexChanged)
    Q_PROPERTY(int soundIndex READ soundIndex NOTIFY soundIndexChanged)
    Q_PROPERTY(int touchIndex READ touchIndex NOTIFY touchIndexChanged)
    Q_PROPERTY(int networkIndex READ networkIndex NOTIFY networkIndexChanged)
    Q_PROPERTY(bool ipFieldsEnabled READ ipFieldsEnabled NOTIFY ipFieldsEnabledChanged)
    Q_PROPERTY(bool refreshButtonEnabled READ refreshButtonEnabled NOTIFY refreshButtonEnabledChanged)
    Q_PROPERTY(bool resolutionVisible READ resolutionVisible NOTIFY resolutionVisibleChanged)
    Q_PROPERTY(QString wifiCheckStatus READ wifiCheckStatus NOTIFY wifiCheckStatusChanged)
    Q_PROPERTY(QString signalStrength READ signalStrength NOTIFY signalStrengthChanged)

public:
    explicit NetworkBackend(QObject *parent = nullptr);
    ~NetworkBackend() override;

    QString titleIpAddress() const;
    QString titleMask() const;
    QString titleGateway() const;
    QString titleDns() const;
    QString titleSsid() const;
    QString titlePassword() const;
    QString titleNetworkList() const;
    QString titleRotation() const;
    QString titleResolution() const;
    QString titleSound() const;
    QString titleTouch() const;
    QString ipAddress() const { return m_ipAddress; }
    QString maskAddress() const { return m_maskAddress; }
    QString gatewayAddress() const { return m_gatewayAddress; }
    QString dnsAddress() const { return m_dnsAddress; }
    QString ssidName() const { return m_ssidName; }
    QString wifiPassword() const { return m_wifiPassword; }
    QString wifiPasswordReal() const { return m_wifiPasswordReal; }
    QString widthResolution() const { return m_widthResolution; }
    QString heightResolution() const { return m_heightResolution; }
    QStringList availableNetworks() const { return m_availableNetworks; }
    QStringList rotationList() const { return m_rotationList; }
    QStringList soundOutputList() const { return m_soundOutputList; }
    QStringList touchInputList() const { return m_touchInputList; }
    bool ipAuto() const { return m_ipAuto; }
    bool ssidHidden() const { return m_ssidHidden; }
    int rotationIndex() const { return m_rotationIndex; }
    int soundIndex() const { return m_soundIndex; }
    int touchIndex() const { return m_touchIndex; }
    int networkIndex() const { return m_networkIndex; }
    bool ipFieldsEnabled() const { return m_ipFieldsEnabled; }
    bool refreshButtonEnabled() const { return m_refreshButtonEnabled; }
    bool resolutionVisible() const { return m_resolutionVisible; }
    QString wifiCheckStatus() const { return m_wifiCheckStatus; }
    QString signalStrength() const { return m_signalStrength; }

    // How many times the shell asked for the values, for the page-switching checks.
    int loadCount() const { return m_loadCount; }
    WifiConnection *wifiConnection() const { return m_wifi; }
    RotationSequence *rotationSequence() const { return m_rotation; }

signals:
    void ipAddressChanged();
    void maskAddressChanged();
    void gatewayAddressChanged();
    void dnsAddressChanged();
    void ssidNameChanged();
    void wifiPasswordChanged();
    void wifiPasswordRealChanged();
    void widthResolutionChanged();
    void heightResolutionChanged();
    void availableNetworksChanged();
    void rotationListChanged();
    void soundOutputListChanged();
    void touchInputListChanged();
    void ipAutoChanged();
    void ssidHiddenChanged();
    void updateValidationMessageChanged();
    void rotationIndexChanged();
    void soundIndexChanged();
    void touchIndexChanged();
    void networkIndexChanged();
    void ipFieldsEnabledChanged();
    void refreshButtonEnabledChanged();
    void resolutionVisibleChanged();
    void wifiCheckStatusChanged();
    void signalStrengthChanged();
    void closeRequested();
    void showMessage(QString message, QString type);

public slots:
    void loadParameters();
    void saveConfiguration();
    void updateIpAddress(QString value);
    void updateMaskAddress(QString value);
    void updateGatewayAddress(QString value);
    void updateDnsAddress(QString value);
    void updateSsidName(QString value);
    void updateWifiPassword(QString value);
    void updateWidthResolution(QString value);
    void updateHeightResolution(QString value);
    void updateValidationMessage(bool value);
    void updateIpAuto(bool value);
    void updateSsidHidden(bool value);
    void updateRotationIndex(int index);
    void loadRotationIndex(int index);
    void updateSoundIndex(int index);
    void updateTouchIndex(int index);
    void updateNetworkIndex(int index);
    void refreshNetworks();
    void testWifiConnection();
    void testSignalStrength();
    void testResolution();
    void rebootSystem();
    void callRaindrop();
    void cancel();

private slots:
    void readResultConfigSSID();
    void readResultCommandTactile();
    void finishedTactile(int exitCode, QProcess::ExitStatus exitStatus);
    void checkWifiConfigTimeout() { }
    void checkWifiPuissanceTimeout() { }
    void readResultCommandOmx();
    void reboot();
    void readResultReboot();
    void finishedReboot(int exitCode, QProcess::ExitStatus exitStatus);
    void refreshTouchDevices();

private:
    void createProcesses();
    void load();
    void loadNetworkFile();
    void loadScreenFile();
    NetworkFiles::Settings settings() const;
    void writeNetworkFile(QStringList *failed);
    void writeSystemFiles(QStringList *failed);
    void writeScreenFile(QStringList *failed);

    QString m_ipAddress;
    QString m_maskAddress;
    QString m_gatewayAddress;
    QString m_dnsAddress;
    QString m_ssidName;
    QString m_wifiPassword;
    QString m_wifiPasswordReal;
    QString m_widthResolution;
    QString m_heightResolution;
    QStringList m_availableNetworks = { QStringLiteral("------") };
    QStringList m_rotationList;
    QStringList m_soundOutputList = { QStringLiteral("HDMI"), QStringLiteral("JACK") };
    QStringList m_touchInputList = { QStringLiteral("------") };
    bool m_ipAuto = true;
    bool m_ssidHidden = false;
    int m_rotationIndex = 0;
    int m_soundIndex = 0;
    int m_touchIndex = 0;
    int m_networkIndex = 0;
    bool m_ipFieldsEnabled = false;
    bool m_refreshButtonEnabled = true;
    bool m_resolutionVisible = false;
    QString m_wifiCheckStatus;
    QString m_signalStrength;
    bool m_validmessage = false;
    int m_loadCount = 0;

    // What the last load read: a new password for the same network only updates its profile.
    QString m_savedSsid;
    QString m_savedPassword;
    // The prefix of the last mask looked up; the dhcpcd file takes the current mask's.
    QString m_cidrSuffix;
    // The touch listing's output; a calibration's does not replace it.
    QString m_outputTactile;
    bool m_tactileListing = false;
    QString m_outputOmx;

    QProcess *m_processSSID = nullptr;
    QProcess *m_processTactile = nullptr;
    QProcess *m_processReboot = nullptr;
    QProcess *m_processOmx = nullptr;
    QTimer *m_timerWifiConfig = nullptr;
    QTimer *m_timerWifiPuissance = nullptr;
    QTimer *m_scanTimer = nullptr;
    QTimer *m_touchListTimer = nullptr;
    WifiConnection *m_wifi = nullptr;
    RotationSequence *m_rotation = nullptr;
};
