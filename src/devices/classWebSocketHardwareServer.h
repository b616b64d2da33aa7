// The WebSocket server of the box's own web pages, on 127.0.0.1 only: JSON text messages that
// ask to set or step the amplifier's volume, print, or open and close a browser. Valid requests
// become signals, malformed ones get an "ERROR" reply; each page is told the box's serial number
// when it connects, and every page hears each volume change.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class classParam;
class QWebSocket;
class QWebSocketServer;

class classWebSocketHardwareServer : public QObject
{
    Q_OBJECT
public:
    explicit classWebSocketHardwareServer(quint16 port = 3300, QObject *parent = nullptr);
    ~classWebSocketHardwareServer() override;

    // The port asked for; serverPort() is the one listened on (they differ for port 0), 0 when
    // the server could not listen.
    quint16 port() const { return m_port; }
    quint16 serverPort() const;
    bool isListening() const;
    int clientCount() const { return int(m_clients.size()); }
    // The last value handed to notifyVolume, -1 before any.
    int lastNotifiedVolume() const { return m_lastNotifiedVolume; }

signals:
    void clientConnected(QString peer);
    void clientDisconnected(QString peer);
    void messageReceived(QString peer, QString message);
    void signalVolumeSet(int value, QVariantMap device);
    void signalVolumeUp(int step, QVariantMap device);
    void signalVolumeDown(int step, QVariantMap device);
    void signalPrintTicket(QVariantMap content);
    void signalPrintImage(QString base64Data);
    void signalNavigatorOpen(QString url);
    void signalNavigatorClose();
    void signalProtocolError(QString peer, QString reason);

public slots:
    void broadcastMessage(QString message);
    void notifyVolume(int value);

private slots:
    void onNewConnection();
    void onTextMessageReceived(QString message);
    void onBinaryMessageReceived(QByteArray message);
    void onSocketDisconnected();

private:
    void handleMessage(QWebSocket *socket, const QString &peer, const QString &message);
    void handleVolume(QWebSocket *socket, const QString &peer, const QJsonObject &data);
    void handlePrint(QWebSocket *socket, const QString &peer, const QJsonObject &data);
    void handleNavigator(QWebSocket *socket, const QString &peer, const QJsonObject &data);
    void sendError(QWebSocket *socket, const QString &peer, const QString &reason);
    void sendScreensDetected(QWebSocket *socket);

    QWebSocketServer *m_server = nullptr;
    QList<QWebSocket *> m_clients;
    // Each client's "address:port", kept because a closed socket forgets its peer.
    QHash<QWebSocket *, QString> m_peers;
    quint16 m_port;
    std::unique_ptr<classParam> m_identity;
    int m_lastNotifiedVolume = -1;
};
