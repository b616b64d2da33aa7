// The amplifier client as the shell drives it: a target (host and port), a local volume of
// 0 to 97 percent with its change signal, and the polling switch. The HTTP requests come
// with the client itself; until then a volume change is kept locally and sent nowhere.
#pragma once

#include <QObject>
#include <QString>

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

    // The installation's amplifier address; a setting, empty until configured.
    static QString defaultHost();
    static void setDefaultHost(const QString &host);

    int volumePercent() const { return m_volume; }
    bool muted() const { return m_muted; }
    // The last interval given to startPolling, 0 before any.
    int pollInterval() const { return m_pollInterval; }
    int pollStarts() const { return m_pollStarts; }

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

private:
    void storeVolume(int percent);

    int m_volume = 30;
    bool m_muted = false;
    int m_pollInterval = 0;
    int m_pollStarts = 0;
};
