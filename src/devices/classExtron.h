// The switcher module: Extron control processors follow the player's event playlists. The box
// is the TCP server they connect to (when DATA/EXTRON_CONFIG.txt switches the module on); an
// event start sends the "on" line to every client, its end the "off" line, a late client gets
// the last one at once, and "STATUS" is answered "OK".
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;
class QTimer;

class classExtron : public QObject
{
    Q_OBJECT
public:
    explicit classExtron(QObject *parent = nullptr);
    ~classExtron() override;

    // The last event state heard, -1 before any.
    int lastEventActive() const { return m_lastEventActive; }
    bool isListening() const;
    // The port listened on (the configured one), 0 while not listening.
    quint16 serverPort() const;
    int clientCount() const { return int(m_clients.size()); }

signals:
    void signalClientConnected(bool ok);
    void signalCommandSent(QString command);
    void signalError(QString reason);

public slots:
    void slotPlaylistEvent(int active, QString playlistName, bool loop);
    void sendVideoOn();
    void sendVideoOff();

private slots:
    void onNewConnection();
    void onClientDisconnected();
    void onReadyRead();
    void ensureListening();

private:
    void loadConfig();
    void writeDefaultConfig();
    bool startListening();
    void sendCommand(const QString &command);

    QTcpServer *m_server = nullptr;
    QTimer *m_retryTimer = nullptr;
    QList<QTcpSocket *> m_clients;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    bool m_active = false;
    int m_port = 4000;
    QString m_commandOn = QStringLiteral("VIDEO_ON");
    QString m_commandOff = QStringLiteral("VIDEO_OFF");
    QString m_lastCommand;
    int m_lastEventActive = -1;
};
