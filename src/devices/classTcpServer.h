// The box's local control server: remote controls and other boxes connect over TCP and send
// framed one-letter commands; each is answered on the connection that sent it, turned into a
// signal for the player or the shell, and answered from the copy of the player's status that the
// slots below keep. Lists and their read cursors are shared by every connection.
#pragma once

#include "ControlRecords.h"
#include "TcpReceiveBuffer.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <Qt>

class QTcpServer;
class QTcpSocket;

class classTcpServer : public QObject
{
    Q_OBJECT
public:
    explicit classTcpServer(QObject *parent = nullptr);
    ~classTcpServer() override;

    // Listens at the port (0: any free one) on the address of DeviceSettings.
    void startServer(quint16 port);
    // The port listened at; 0 when not listening.
    quint16 serverPort() const;
    int connectionCount() const { return int(m_clients.size()); }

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

private slots:
    void nouvelleConnexion();
    void onClientDisconnected();
    void readSocket();

private:
    struct Peer
    {
        TcpReceiveBuffer buffer;
        QString name;
        QHostAddress address;
    };

    void readFrom(QTcpSocket *socket);
    void answerIdentity(QTcpSocket *socket);
    // The letters, tested in this order: G to L, S to X, A to D, Y to P, then M. Each group
    // answers false for a letter that is not its own.
    void interpret(const QByteArray &payload);
    bool queries(char letter, const QByteArray &payload);
    bool settingsWrites(char letter, const QByteArray &payload);
    bool listsAndStatus(char letter, const QByteArray &payload);
    bool playerDrives(char letter, const QByteArray &payload);
    // The frame of a reply and its line feed; empty when the data is over 255 bytes.
    static QByteArray frameLine(char letter, const QString &data);
    void reply(char letter, const QString &data);
    // To the connection being interpreted; an empty line is an oversized reply, said instead.
    void writeReply(const QByteArray &line);

    QString informationData() const;
    QString addressData() const;
    void answerStatus();
    void answerSynchro(const QByteArray &payload);
    void answerServiceMessage(const QByteArray &payload);

    QTcpServer *m_server = nullptr;
    QList<QTcpSocket *> m_clients; // in order of acceptance
    QHash<QTcpSocket *, Peer> m_peers;
    QTcpSocket *m_replyTo = nullptr; // the connection whose bytes are being interpreted
    QList<QStringList> m_identity; // the table of the last "BOX" request

    QStringList m_connectionTests;
    QStringList m_playlistNames;
    QStringList m_playlistPriorities;
    QList<QStringList> m_slides;
    QStringList m_ssids;
    int m_connectionTestCursor = 0;
    int m_playlistNameCursor = 0;
    int m_slideCursor = 0;
    int m_ssidCursor = 0;

    ControlRecords::StatusRecord m_status;
    QByteArray m_statusLine; // the reply to "D" for m_status; empty until asked again
    int m_sav = -1;
    QString m_savUrl;
    bool m_foreground = true;
    ControlRecords::ScentRecord m_scent;
};
