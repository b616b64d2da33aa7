// The end of a network page save: on the Wayland Pi, nmcli driven step by step (the Wi-Fi
// profiles removed, the chosen network's password changed or the network joined), its progress
// shown on the page; on every platform the closing message, then the page closed and the box
// restarted. One nmcli command at a time: one still running when its wait ends is killed and
// reaped before the next starts, so that its late end never passes for the next one's.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class QTimer;
class TimerProcess;

class WifiConnection : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        bool useNmcli = false;
        QString ssid;
        QString password;
        bool hidden = false;
        // What the page loaded, which tells a password change from a new network.
        QString savedSsid;
        QString savedPassword;
    };

    explicit WifiConnection(QObject *parent = nullptr);
    ~WifiConnection() override;

    // From step 0, at the next tick.
    void start(const Request &request);
    bool isRunning() const;
    int step() const { return indice_ConnexionWifi; }
    // 0 cleanup only, 1 password update, 2 reconnection.
    int mode() const { return m_wifiMode; }

signals:
    void showMessage(QString message, QString type);
    void restartRequested();
    void closeRequested();

private slots:
    void checkConnexionWifi();
    void readResultConnexionWifi();
    void finishedConnexionWifi(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void runNmcli(const QStringList &args);
    bool waitOver() const;
    void stepStart();
    void stepDeleteNext();
    void stepModifyResult();
    void stepConnectResult();
    void stepConnect();
    void readProfiles();
    void end();

    Request m_request;
    int indice_ConnexionWifi = 0;
    int m_wifiMode = 2;
    QString m_sortieNmcli;
    bool m_nmcliFinished = false;
    int m_nmcliExitCode = -1;
    QStringList m_profilesToDelete;
    bool m_keepProfileFound = false;

    QProcess *m_processConnexionWifi = nullptr;
    QTimer *m_timerConnexionWifi = nullptr;
    QTimer *m_restartTimer = nullptr;
    TimerProcess *m_timerProcess = nullptr;
};
