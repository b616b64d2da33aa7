// The discovery of the other boxes as the shell wires it: the broadcast signal to the boxes'
// clients and the master's slots. The scan and the group synchronisation come with the
// discovery itself; until then nothing is scanned and nothing is sent.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class ListNetworkDevices : public QObject
{
    Q_OBJECT
public:
    explicit ListNetworkDevices(QObject *parent = nullptr);

    Q_INVOKABLE QStringList getNameList() const;
    Q_INVOKABLE QString getMessage() const;
    Q_INVOKABLE int getIndiceRecherche() const;
    Q_INVOKABLE void slotUpdateTcpDevicesDiscover();
    void connectClicked(QString address);

    int synchroTime() const { return m_synchroTime; }

signals:
    void sendMessage(char mcmd, QString message);

public slots:
    void slotSendSynchro();
    void slotSendVideoSynchro(QString pos);
    void slotSynchroTime(int pos);
    void slotSendNfcCode(QString nfc, int tpsAquisition);
    void slotSendMessage(char mcmd, QString message);

private:
    int m_synchroTime = 0;
};
