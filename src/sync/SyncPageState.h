// What the synchronisation page shows: its texts, buttons, images and visibilities, each a
// property that tells the page when it changes (the window focus every time it is handed back),
// and the message the procedures put on it. LUSYNC derives from it, so the page, the shell and
// the procedures reach every property on the engine by the name they have always used.
#pragma once

#include <QObject>
#include <QString>

class SyncPageState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString dateTime READ dateTime NOTIFY dateTimeChanged)
    Q_PROPERTY(QString serialNumber READ serialNumber NOTIFY serialNumberChanged)
    Q_PROPERTY(QString account READ account NOTIFY accountChanged)
    Q_PROPERTY(QString shortCode READ shortCode NOTIFY shortCodeChanged)
    Q_PROPERTY(QString ipAddress READ ipAddress NOTIFY ipAddressChanged)
    Q_PROPERTY(QString resolution READ resolution NOTIFY resolutionChanged)
    Q_PROPERTY(QString backgroundImage READ backgroundImage NOTIFY backgroundImageChanged)
    Q_PROPERTY(QString logoImage READ logoImage NOTIFY logoImageChanged)
    Q_PROPERTY(QString qrcodeImage READ qrcodeImage NOTIFY qrcodeImageChanged)
    Q_PROPERTY(bool loadingVisible READ loadingVisible WRITE setLoadingVisible NOTIFY loadingVisibleChanged)
    Q_PROPERTY(
        int loadingProgress READ loadingProgress WRITE setLoadingProgress NOTIFY loadingProgressChanged)
    Q_PROPERTY(QString message1 READ message1 WRITE setMessage1 NOTIFY message1Changed)
    Q_PROPERTY(QString message2 READ message2 WRITE setMessage2 NOTIFY message2Changed)
    Q_PROPERTY(QString debugMessage READ debugMessage WRITE setDebugMessage NOTIFY debugMessageChanged)
    Q_PROPERTY(bool configButtonVisible READ configButtonVisible WRITE setConfigButtonVisible NOTIFY
            configButtonVisibleChanged)
    Q_PROPERTY(bool quitButtonVisible READ quitButtonVisible WRITE setQuitButtonVisible NOTIFY
            quitButtonVisibleChanged)
    Q_PROPERTY(bool diagnosticVisible READ diagnosticVisible WRITE setDiagnosticVisible NOTIFY
            diagnosticVisibleChanged)
    Q_PROPERTY(bool messageVisible READ messageVisible WRITE setMessageVisible NOTIFY messageVisibleChanged)
    Q_PROPERTY(QString accountButtonText READ accountButtonText WRITE setAccountButtonText NOTIFY
            accountButtonTextChanged)
    Q_PROPERTY(QString resolutionButtonText READ resolutionButtonText WRITE setResolutionButtonText NOTIFY
            resolutionButtonTextChanged)
    Q_PROPERTY(
        QString powerButtonText READ powerButtonText WRITE setPowerButtonText NOTIFY powerButtonTextChanged)
    Q_PROPERTY(QString ipButtonText READ ipButtonText WRITE setIpButtonText NOTIFY ipButtonTextChanged)
    Q_PROPERTY(QString webButtonText READ webButtonText WRITE setWebButtonText NOTIFY webButtonTextChanged)
    Q_PROPERTY(
        QString speedButtonText READ speedButtonText WRITE setSpeedButtonText NOTIFY speedButtonTextChanged)
    Q_PROPERTY(QString cameraButtonText READ cameraButtonText WRITE setCameraButtonText NOTIFY
            cameraButtonTextChanged)
    Q_PROPERTY(QString cecButtonText READ cecButtonText WRITE setCecButtonText NOTIFY cecButtonTextChanged)
    Q_PROPERTY(bool shortCodeViewVisible READ shortCodeViewVisible WRITE setShortCodeViewVisible NOTIFY
            shortCodeViewVisibleChanged)
    Q_PROPERTY(int largeurPage READ largeurPage WRITE setLargeurPage NOTIFY largeurPageChanged)
    Q_PROPERTY(int hauteurPage READ hauteurPage WRITE setHauteurPage NOTIFY hauteurPageChanged)
    Q_PROPERTY(bool animSpeedText READ animSpeedText WRITE setAnimSpeedText NOTIFY animSpeedTextChanged)
    Q_PROPERTY(
        bool ecranNoirVisible READ ecranNoirVisible WRITE setEcranNoirVisible NOTIFY ecranNoirVisibleChanged)
    Q_PROPERTY(bool windowFocus READ windowFocus WRITE setWindowFocus NOTIFY windowFocusChanged)
    Q_PROPERTY(QString footerNotice READ footerNotice CONSTANT)
    Q_PROPERTY(QString webManagerAddress READ webManagerAddress CONSTANT)

public:
    QString version() const { return m_version; }
    QString dateTime() const { return m_dateTime; }
    QString serialNumber() const { return m_serialNumber; }
    QString account() const { return m_account; }
    QString shortCode() const { return m_shortCode; }
    QString ipAddress() const { return m_ipAddress; }
    QString resolution() const { return m_resolution; }
    QString backgroundImage() const { return m_backgroundImage; }
    QString logoImage() const { return m_logoImage; }
    QString qrcodeImage() const { return m_qrcodeImage; }
    bool loadingVisible() const { return m_loadingVisible; }
    int loadingProgress() const { return m_loadingProgress; }
    QString message1() const { return m_message1; }
    QString message2() const { return m_message2; }
    QString debugMessage() const { return m_debugMessage; }
    bool configButtonVisible() const { return m_configButtonVisible; }
    bool quitButtonVisible() const { return m_quitButtonVisible; }
    bool diagnosticVisible() const { return m_diagnosticVisible; }
    bool messageVisible() const { return m_messageVisible; }
    QString accountButtonText() const { return m_accountButtonText; }
    QString resolutionButtonText() const { return m_resolutionButtonText; }
    QString powerButtonText() const { return m_powerButtonText; }
    QString ipButtonText() const { return m_ipButtonText; }
    QString webButtonText() const { return m_webButtonText; }
    QString speedButtonText() const { return m_speedButtonText; }
    QString cameraButtonText() const { return m_cameraButtonText; }
    QString cecButtonText() const { return m_cecButtonText; }
    bool shortCodeViewVisible() const { return m_shortCodeViewVisible; }
    int largeurPage() const { return m_largeurPage; }
    int hauteurPage() const { return m_hauteurPage; }
    bool animSpeedText() const { return m_animSpeedText; }
    bool ecranNoirVisible() const { return m_ecranNoirVisible; }
    bool windowFocus() const { return m_windowFocus; }
    QString footerNotice() const;
    QString webManagerAddress() const;

    void setLoadingVisible(bool value);
    void setLoadingProgress(int value);
    void setMessage1(const QString &value);
    void setMessage2(const QString &value);
    void setDebugMessage(const QString &value);
    void setConfigButtonVisible(bool value);
    void setQuitButtonVisible(bool value);
    void setDiagnosticVisible(bool value);
    void setMessageVisible(bool value);
    void setAccountButtonText(const QString &value);
    void setResolutionButtonText(const QString &value);
    void setPowerButtonText(const QString &value);
    void setIpButtonText(const QString &value);
    void setWebButtonText(const QString &value);
    void setSpeedButtonText(const QString &value);
    void setCameraButtonText(const QString &value);
    void setCecButtonText(const QString &value);
    void setShortCodeViewVisible(bool value);
    void setLargeurPage(int value);
    void setHauteurPage(int value);
    void setAnimSpeedText(bool value);
    void setEcranNoirVisible(bool value);
    void setWindowFocus(bool value);
    // The read-only page texts, which the start-up writes.
    void setIpAddress(const QString &value);
    void setSerialNumber(const QString &value);
    void setShortCode(const QString &value);
    void setAccount(const QString &value) { m_account = value; } // the page reads it once

    Q_INVOKABLE void ShowMessageAndIcon(QString Image, QString mess1, QString mess2, bool DisplayMessage);
    Q_INVOKABLE void ShowMessagePleinEcran(QString Image, QString mess1, QString mess2);

signals:
    void versionChanged();
    void dateTimeChanged();
    void serialNumberChanged();
    void accountChanged();
    void shortCodeChanged();
    void ipAddressChanged();
    void resolutionChanged();
    void backgroundImageChanged();
    void logoImageChanged();
    void qrcodeImageChanged();
    void loadingVisibleChanged();
    void loadingProgressChanged();
    void message1Changed();
    void message2Changed();
    void debugMessageChanged();
    void configButtonVisibleChanged();
    void quitButtonVisibleChanged();
    void diagnosticVisibleChanged();
    void messageVisibleChanged();
    void accountButtonTextChanged();
    void resolutionButtonTextChanged();
    void powerButtonTextChanged();
    void ipButtonTextChanged();
    void webButtonTextChanged();
    void speedButtonTextChanged();
    void cameraButtonTextChanged();
    void cecButtonTextChanged();
    void shortCodeViewVisibleChanged();
    void largeurPageChanged();
    void hauteurPageChanged();
    void animSpeedTextChanged();
    void ecranNoirVisibleChanged();
    void windowFocusChanged();

protected:
    explicit SyncPageState(QObject *parent = nullptr);

    // The texts the engine alone writes: the clock of each tick; the resolution of each resize,
    // told again even when it is the same.
    void setDateTime(const QString &value);
    void setResolution(const QString &value);

private:
    QString m_version;
    QString m_dateTime;
    QString m_serialNumber;
    QString m_account;
    QString m_shortCode;
    QString m_ipAddress;
    QString m_resolution;
    QString m_backgroundImage = QStringLiteral("qrc:/images/NewBackground.jpg");
    QString m_logoImage;
    QString m_qrcodeImage;
    bool m_loadingVisible = true;
    int m_loadingProgress = 0;
    QString m_message1;
    QString m_message2;
    QString m_debugMessage;
    bool m_configButtonVisible = false;
    bool m_quitButtonVisible = true;
    bool m_diagnosticVisible = false;
    bool m_messageVisible = false;
    QString m_accountButtonText;
    QString m_resolutionButtonText;
    QString m_powerButtonText;
    QString m_ipButtonText;
    QString m_webButtonText;
    QString m_speedButtonText;
    QString m_cameraButtonText;
    QString m_cecButtonText;
    bool m_shortCodeViewVisible = false;
    int m_largeurPage = 0;
    int m_hauteurPage = 0;
    bool m_animSpeedText = false;
    bool m_ecranNoirVisible = false;
    bool m_windowFocus = false;
};
