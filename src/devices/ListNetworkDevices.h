// The discovery of the other boxes on the local networks and, on a synchronisation master, the
// group synchronisation. A discovery connects to every address of the /24 networks of the box's
// interfaces on the control port, asks each box that answers for its identity ("G") and keeps
// those whose remote-control level joins a group; a master then polls their status ("D") about
// every 10 seconds and corrects them when they drift apart: the playlists restart ("Y") or the
// videos move to the master's position ("K"). A 10 ms step timer drives the steps; a single-shot
// timer starts each discovery.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;
class TimerProcess;
class tcpSocketClient;

class ListNetworkDevices : public QObject
{
    Q_OBJECT
public:
    explicit ListNetworkDevices(QObject *parent = nullptr);

    Q_INVOKABLE QStringList getNameList() const { return m_names; }
    Q_INVOKABLE QString getMessage() const { return m_message; }
    Q_INVOKABLE int getIndiceRecherche() const { return m_step; }
    // The next discovery begins when the discovery timer, started again here, expires.
    Q_INVOKABLE void slotUpdateTcpDevicesDiscover();
    // One client for that address, on the control port.
    void connectClicked(QString address);

    int synchroTime() const { return m_synchroTime; }
    // The addresses the current discovery scans, and the boxes kept in the group.
    QStringList addressList() const { return m_addresses; }
    QStringList controlList() const { return m_controls; }

signals:
    void sendMessage(char mcmd, QString message);

public slots:
    void slotSendSynchro();
    void slotSendVideoSynchro(QString pos);
    void slotSynchroTime(int pos);
    void slotSendNfcCode(QString nfc, int tpsAquisition);
    void slotSendMessage(char mcmd, QString message);

private slots:
    void slotRechercheIp();
    void slotUpdateTcpDevicesDiscoverExecute();

private:
    struct Reply
    {
        QString sender;
        QString text; // letter, LEN and data: the frame without its checksum
    };

    void onMessageReceived(const QString &sender, const QString &line);
    void wait(int period);
    bool waitIsOver() const;
    void readInformationReplies();
    // The senders that answered "D" since the poll began.
    int statusSenderCount() const;
    void readStatusReplies();
    void decide();

    int m_step = 0;
    QString m_message;
    QStringList m_addresses;
    QStringList m_names;
    QStringList m_controls; // in order of their answers, each address once
    QList<tcpSocketClient *> m_clients;
    QList<Reply> m_replies;
    QList<int> m_playlists;
    QList<int> m_slides;
    QList<int> m_elapsed;
    int m_badPolls = 0;
    int m_synchroTime = 0;
    QTimer *m_stepTimer = nullptr;
    QTimer *m_discoveryTimer = nullptr;
    TimerProcess *m_wait = nullptr;
};
