// The box's local control server as the shell wires it: the command signals it turns frames
// into and the slots through which the other subsystems feed its status answers. The frame
// reader and the letters come with the server itself; until then startServer listens on
// nothing and the slots keep nothing.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <Qt>

class classTcpServer : public QObject
{
    Q_OBJECT
public:
    explicit classTcpServer(QObject *parent = nullptr);

    void startServer(quint16 port);

signals:
    void clientConnected(QString name);
    void clientDisconnected(QString name);
    void SignalMessage(QString Message);
    void signalSaveNetworkConfig();
    void signalPlaylistSlide(int command, int indexPlaylist, int indexSlide);
    void signalPlaylistSlideMusic(int command, int indexPlaylist, int indexSlide);
    void signalActions(
        int etat_veille, int etat_parfum, int action_volume, int action_parfum, int action_luminosite);
    void signalActionsMusicPosition(long action_position);
    void signalActionsMusicVolume(int action_volume);
    void signalCloseApps();
    void signalSynchro();
    void signalVideoSynchro(int);
    void signalNfcCode(QString code, int tpsAquisition);
    void signalStatusOlfactif();

public slots:
    void sendMessage(QString message);
    void slotApplicationStateChanged(Qt::ApplicationState state);
    void slotReboot();
    void slotMessageBluetooth(QStringList list);
    void slotPlaylistName(QStringList Nom, QStringList Priorite, QList<QStringList> Affiches);
    void slotStatus(bool MiseAJour, int NumeroPlaylist, int Numeroffiche, int TempsEcoule, int playpause,
        int etat_veille, int etat_parfum, int volume, int parfum, int lumino);
    void slotStatusMusic(int NumeroPlaylist, int NumeroAffiche, int tempsEcoule, int playpause);
    void slotListSsid(QStringList Ssid);
    void slotSavFromWebSocket(int sav, QString urlsav);
    void slotWebSocket(int connect);
    void slotInfoStatusOlfactif(QString m_strErreurOlfactif, QString m_capsuleId, QString m_fragranceId,
        QString m_fragranceName, QString m_current, QString m_end);
};
