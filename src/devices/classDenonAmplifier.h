// The amplifier client: a local volume of 0 to 97 percent and a mute state, sent to the
// amplifier's HTTP configuration interface after a short debounce, repeated while a button is
// held, and followed from the amplifier by a poll that yields to the user's own changes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class classDenonAmplifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int volumePercent READ volumePercent NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY muteChanged)
public:
    enum Direction { Up = 0, Down = 1 };
    Q_ENUM(Direction)

    classDenonAmplifier(const QString &host, quint16 port, QObject *parent = nullptr);
    explicit classDenonAmplifier(QObject *parent = nullptr);
    ~classDenonAmplifier() override;

    // The installation's amplifier address; a setting, empty until configured.
    static QString defaultHost();
    static void setDefaultHost(const QString &host);

    int volumePercent() const { return m_volume; }
    bool muted() const { return m_muted; }
    // The last interval given to startPolling, 0 before any.
    int pollInterval() const { return m_pollInterval; }
    int pollStarts() const { return m_pollStarts; }
    bool pollInFlight() const { return !m_pollReply.isNull(); }
    // A volume change not yet sent, or sent and not yet answered.
    bool sendPending() const;

    // Written by the owner between requests.
    QString host;
    quint16 port = 11080;

signals:
    void volumeChanged(int percent);
    void muteChanged(bool muted);
    void connectionError(QString reason);

public slots:
    void setVolume(int percent);
    void stepUp(int step = 1);
    void stepDown(int step = 1);
    void startHold(classDenonAmplifier::Direction dir);
    void stopHold();
    void toggleMute();
    void setMuted(bool muted);
    void startPolling(int intervalMs = 3000);
    void stopPolling();

private slots:
    void onSendVolumeTimeout();
    void onHoldTick();
    void onUserAdjustGraceTimeout();
    void onPollTick();

private:
    // "http://host:port", or an invalid address when the host is empty or not a host.
    QUrl baseUrl() const;
    void sendSetConfig(const QString &data, bool volume);
    void storeVolume(qint64 percent);
    void holdStep();
    void onPollAnswer(QNetworkReply *reply, quint64 issuedAt);

    QNetworkAccessManager *m_network = nullptr;
    int m_volume = 30;
    bool m_muted = false;
    QTimer *m_sendTimer = nullptr;
    QTimer *m_holdTimer = nullptr;
    Direction m_holdDirection = Up;
    QTimer *m_graceTimer = nullptr;
    bool m_userAdjusting = false;
    QTimer *m_pollTimer = nullptr;

    // Poll answers older than the user's last change, or the last retarget, are stale.
    quint64 m_localChanges = 0;
    int m_volumeSendsInFlight = 0;
    // An answer past the size limit is logged once until a good one comes.
    bool m_tooLongLogged = false;
    QPointer<QNetworkReply> m_pollReply;
    int m_pollInterval = 0;
    int m_pollStarts = 0;
};
