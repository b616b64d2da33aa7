// The local WebSocket server for the box's own web pages, as the shell wires it: the volume,
// print and browser requests it turns into signals and the volume broadcast back to the
// pages. The server itself comes with its own work; until then it listens on nothing.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class classWebSocketHardwareServer : public QObject
{
    Q_OBJECT
public:
    explicit classWebSocketHardwareServer(quint16 port = 3300, QObject *parent = nullptr);

    quint16 port() const { return m_port; }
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

private:
    quint16 m_port;
    int m_lastNotifiedVolume = -1;
};
