// The remote-control channel: one outgoing WebSocket to the maker's endpoint (wss, certificate
// and host verified), opened with a token that carries the box's identity and state, kept alive
// by pings and reopened by the engine's reconnect timer. It decodes the server's text frames into
// messages (refusing, with one warning, whatever does not decode to a known command) and sends
// the box's messages, each enciphered in the channel's envelope and dropped while the channel is
// down. Whole files and images are read and encoded in a thread of its own.
#pragma once

#include "RemoteMessage.h"
#include "SyncProcedure.h"

#include <QByteArray>
#include <QList>
#include <QSslError>
#include <QString>

#include <functional>

class QThread;
class QWebSocket;
class RemoteFileEncoder;

class RemoteChannel : public SyncProcedure
{
    Q_OBJECT
public:
    // The sensor texts the token and the HARDWARE and SYSTEM messages carry.
    struct SensorTexts
    {
        QString temp;
        QString disk;
        QString usb;
        QString ram;
    };

    RemoteChannel(LUSYNC &engine, SyncContext &context);
    ~RemoteChannel() override;

    void setSensorSource(std::function<SensorTexts()> source) { m_sensors = std::move(source); }

    void initWebSocket();
    void connectWebSocket();
    void onConnectedWebSocket();
    void onDisconnectedWebSocket();
    void onPong(quint64 elapsedTime, const QByteArray &payload);
    void onSslErrors(const QList<QSslError> &errors);
    void onTextMessageReceived(const QString &message);
    void sendWebSoketPing();

    void sendDebugLive(const QString &msg);
    void sendError(const QString &msg);
    void sendFile(int typeFile, const QString &pathFile);
    // A DEBUG reply for a log file the box will not open: the error text alone.
    void sendFileRefused(int typeFile, const QString &pathFile);
    void sendImageFile(int typeFile, const QString &pathFile);
    void sendHardware();
    void sendState();
    void sendSystem();
    void purgeQdebugFiles();

    // The AUTH message the next attempt's token carries.
    RemoteMessage authMessage() const;
    QWebSocket &socket() const { return *m_webSocket; }

signals:
    // A message of the server's, decoded and known ("CMD" or "SAV").
    void messageReceived(const RemoteMessage &message);

private:
    QByteArray encoded(const RemoteMessage &message) const;
    void sendFrame(const QByteArray &frame, const QString &eventLine);
    void noteFileMessage(int typeFile) const;
    void takeEncoded(const QByteArray &frame, qsizetype messageLength, bool image);
    void refuse(const QString &reason, qsizetype length);
    QString resolutionText(double ratio) const;
    SensorTexts sensors() const;

    QWebSocket *m_webSocket = nullptr;
    QString m_cleAES;
    QString m_ivAES;
    int m_dernierEtatEnvoye = -1;
    int m_dernierScreenEnvoye = 0;
    std::function<SensorTexts()> m_sensors;
    QThread *m_fileThread = nullptr;
    RemoteFileEncoder *m_fileEncoder = nullptr;
};
