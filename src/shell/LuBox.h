// The application shell: the one object the root window talks to. Its constructor builds the
// rest of the object tree (synchronisation and playlist engines, settings back-ends, device
// integrations, local control servers) and wires them together; its slots switch the pages and carry the
// synchronisation status, and its page flags drive which page Main.qml creates.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <QVariantMap>

class QTimer;
class LUSYNC;
class LuPlayer;
class UsineBackend;
class NetworkBackend;
class classTahoma;
class classExtron;
class classWebSocketHardwareServer;
class classDenonAmplifier;
class classTcpServer;
class ListNetworkDevices;
class KioskController;
class OutsideText;
class PointerWatch;
class TicketPrinter;

class LuBox : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int largeurPage READ largeurPage NOTIFY largeurPageChanged)
    Q_PROPERTY(int hauteurPage READ hauteurPage NOTIFY hauteurPageChanged)
    Q_PROPERTY(bool synchVisible READ synchVisible NOTIFY synchVisibleChanged)
    Q_PROPERTY(bool playerVisible READ playerVisible NOTIFY playerVisibleChanged)
    Q_PROPERTY(bool usineVisible READ usineVisible NOTIFY usineVisibleChanged)
    Q_PROPERTY(bool networkVisible READ networkVisible NOTIFY networkVisibleChanged)
    Q_PROPERTY(QObject *syncInstance READ syncInstance NOTIFY syncInstanceChanged)
    Q_PROPERTY(QObject *playerInstance READ playerInstance NOTIFY playerInstanceChanged)
    Q_PROPERTY(QObject *usineInstance READ usineInstance NOTIFY usineInstanceChanged)
    Q_PROPERTY(QObject *networkInstance READ networkInstance NOTIFY networkInstanceChanged)
    Q_PROPERTY(QString editBarcode READ editBarcode WRITE setEditBarcode NOTIFY editBarcodeChanged)
    // The screens' platform rules (PlatformTable::screenFacts), settled with the platform at start.
    Q_PROPERTY(QVariantMap platformFacts READ platformFacts CONSTANT)
    // What QML logs of outside text (web addresses) goes through its escape().
    Q_PROPERTY(QObject *outsideText READ outsideText CONSTANT)

public:
    explicit LuBox(QObject *parent = nullptr);
    ~LuBox() override;

    int largeurPage() const { return m_largeurPage; }
    int hauteurPage() const { return m_hauteurPage; }
    bool synchVisible() const { return m_synchVisible; }
    bool playerVisible() const { return m_playerVisible; }
    bool usineVisible() const { return m_usineVisible; }
    bool networkVisible() const { return m_networkVisible; }
    QObject *syncInstance() const;
    QObject *playerInstance() const;
    QObject *usineInstance() const;
    QObject *networkInstance() const;
    QString editBarcode() const { return m_editBarcode; }
    void setEditBarcode(const QString &value);
    QVariantMap platformFacts() const { return m_platformFacts; }
    QObject *outsideText() const;

    // The children, typed, for the code that wires or inspects them.
    LUSYNC *syncEngine() const { return m_syncInstance; }
    LuPlayer *player() const { return m_playerInstance; }
    UsineBackend *usineBackend() const { return m_usineInstance; }
    NetworkBackend *networkBackend() const { return m_networkInstance; }
    classTahoma *tahoma() const { return m_tahoma; }
    classExtron *extron() const { return m_extron; }
    classWebSocketHardwareServer *hardwareServer() const { return m_hardwareServer; }
    classDenonAmplifier *denon() const { return m_denon; }
    classTcpServer *tcpServer() const { return m_tcpServer; }
    ListNetworkDevices *listNetworkDevices() const { return m_listNetworkDevices; }
    KioskController *kiosk() const { return m_kiosk; }
    PointerWatch *pointerWatch() const { return m_pointerWatch; }
    TicketPrinter *ticketPrinter() const { return m_ticketPrinter; }

    // Touch web-app requests: one queue ticket or one picture (the text after "image=") printed.
    void printTicket(const QString &number, const QString &waiting, const QString &name);
    void printImage(const QString &payload);

    bool eventFilter(QObject *watched, QEvent *event) override;

    Q_INVOKABLE void setFastPass(int arg);
    Q_INVOKABLE void updateScreens(int width, int height, int rotation);
    Q_INVOKABLE void updateScreens(int width, int height);
    Q_INVOKABLE void handleKeyPress(int key, QString text);
    Q_INVOKABLE void handleMouseMove(int x, int y);
    Q_INVOKABLE void handleMouseClick();
    Q_INVOKABLE void handleTouchEvent(float x, float y, int action);

signals:
    void syncInstanceChanged();
    void playerInstanceChanged();
    void usineInstanceChanged();
    void networkInstanceChanged();
    void largeurPageChanged();
    void hauteurPageChanged();
    void synchVisibleChanged();
    void playerVisibleChanged();
    void usineVisibleChanged();
    void networkVisibleChanged();
    void editBarcodeChanged();

    void signalResize(int w, int h, int rotation);
    void signalFastPass(int fast);
    void signalMouseClick();
    void signalTouchEvent();
    void signalMousePosition(int x, int y);
    void signalPlayerStop();
    void signalPlayerRestart();
    void signalDefaultBluetoothAddress(QString);
    void signalActiveDebug();
    void signaldesActiveDebug();
    void signalActiveDebugLive();
    void signaldesActiveDebugLive();
    void signalExitTablette();
    void signalBarCode(QString numero, QString name);
    void signalForceReboot();
    void closeRequested();
    void showMaximizeRequested();

public slots:
    void slotButtons(int button);
    void slotStatus(int status);
    void slotCloseEvent();
    void GuideUpdate();
    void slotApps();
    void slotMouse();
    void slotStartExecuteMouse();
    void slotStopExecuteMouse();
    void slotFinWebApp();
    void slotSaveConfig();
    void slotTimeConfig();
    void slotCloseApps();
    void slotCloseAllApps();
    void slotUrlTactile(QString url);
    void slotInfoStatusQRcode(QString erreur, QString id);
    void showUsine();
    void hideUsine();
    void showNetwork();
    void hideNetwork();
    void onStopServer();

private slots:
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void slotShowMaximize();

private:
    // Construction, in order: what each group creates and wires.
    void createInputAndKioskObjects();
    void createChildren();
    void wireSynchronisation();
    void wirePlayer();
    void wireSettingsPages();
    void wireControlServer();
    void wireSynchronisationRequests();
    void startControlServer();
    void wireDevices();

    // WEBAPPURL of the main player file, read afresh; "NULL" when the file or key is missing.
    static QString webApplicationSetting();
    bool checkIfApp(const QString &setting);
    void retargetDenon(const QVariantMap &device);
    void setSynchVisible(bool visible);
    void setPlayerVisible(bool visible);

    // The click and touch signals to the playlist engine, made once however often the player
    // page is shown, so that one click counts once.
    void connectPlayerInput();

    // Page state.
    int m_largeurPage = 1920;
    int m_hauteurPage = 1080;
    bool m_synchVisible = false;
    bool m_playerVisible = false;
    bool m_usineVisible = false;
    bool m_networkVisible = false;

    // Children.
    LuPlayer *m_playerInstance = nullptr;
    LUSYNC *m_syncInstance = nullptr;
    UsineBackend *m_usineInstance = nullptr;
    NetworkBackend *m_networkInstance = nullptr;
    classTahoma *m_tahoma = nullptr;
    classExtron *m_extron = nullptr;
    classWebSocketHardwareServer *m_hardwareServer = nullptr;
    classDenonAmplifier *m_denon = nullptr;
    classTcpServer *m_tcpServer = nullptr;
    ListNetworkDevices *m_listNetworkDevices = nullptr;

    const QVariantMap m_platformFacts;

    // Input, kiosk and printing: the click timer of the event filter, the pointer poll, the kiosk
    // controller (its browser or application ends with it), the ticket printer.
    QString m_editBarcode;
    QTimer *timerClick = nullptr;
    PointerWatch *m_pointerWatch = nullptr;
    KioskController *m_kiosk = nullptr;
    TicketPrinter *m_ticketPrinter = nullptr;
    OutsideText *m_outsideText = nullptr;
};
