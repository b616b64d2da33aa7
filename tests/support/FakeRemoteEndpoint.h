// The maker's remote-control endpoint as the box's tests see it: a QWebSocketServer on
// 127.0.0.1 (port 0) in secure mode, with a certificate of the test authority made at configure
// time. It speaks the channel's envelope with code of its own (AES-256-CBC through OpenSSL's EVP
// interface, never the program's cipher class): it decodes the connection token, records every
// frame the box sends (kind, bytes, decoded JSON), and sends scripted messages or raw frames.
// Knobs: close each connection once accepted; serve another authority's certificate, or one for
// another host. It logs nothing per frame, so the box's live log never sees it.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class QSslConfiguration;
class QWebSocket;
class QWebSocketServer;

class FakeRemoteEndpoint : public QObject
{
    Q_OBJECT
public:
    enum class Certificate { TestAuthority, OtherAuthority, OtherHost };

    struct Frame
    {
        bool binary = false;
        QByteArray bytes;
        QJsonObject json; // empty when the frame did not decode
        QString command() const { return json.value(QStringLiteral("command")).toString(); }
        QJsonObject data() const { return json.value(QStringLiteral("data")).toObject(); }
    };

    FakeRemoteEndpoint(const QByteArray &key, const QByteArray &iv,
        Certificate certificate = Certificate::TestAuthority, QObject *parent = nullptr);
    ~FakeRemoteEndpoint() override;

    // The test authority trusted by every TLS client created after this call.
    static void trustTestAuthority();
    static QString certificateFolder();

    bool listen();
    QString url() const; // "wss://127.0.0.1:<port>"
    void setCloseOnAccept(bool close) { m_closeOnAccept = close; }

    // Connections accepted so far, and the AUTH message of each token (empty when it did not decode).
    int connectionCount() const { return m_connections; }
    QList<QJsonObject> tokens() const { return m_tokens; }
    QList<QByteArray> tokenTexts() const { return m_tokenTexts; } // the deciphered JSON as sent
    bool connected() const { return m_socket != nullptr; }
    QList<Frame> frames() const { return m_frames; }
    QList<Frame> frames(const QString &command) const;
    void clearFrames() { m_frames.clear(); }

    // To the connected box: a message in the envelope (a text frame of plain Base64), or raw frames.
    bool sendMessage(const QJsonObject &message);
    bool sendCommand(const QString &command, const QJsonObject &data);
    bool sendText(const QString &text);
    bool sendBinary(const QByteArray &bytes);
    void closeConnection();

    // The envelope by OpenSSL: the cipher text of plain (PKCS #7 padded), its plain text back
    // (empty when it does not decipher), and the box's wire form: percent(Base64(cipher)).
    QByteArray encrypt(const QByteArray &plain) const;
    QByteArray decrypt(const QByteArray &cipher) const;
    QByteArray wireForm(const QByteArray &plain) const;
    // Enciphers as given, without padding: the bad-padding fixtures.
    QByteArray encryptRaw(const QByteArray &blocks) const;

signals:
    void clientConnected();
    void clientDisconnected();
    void frameReceived();

private:
    void accept();
    void record(bool binary, const QByteArray &bytes);
    QJsonObject decodeWire(const QByteArray &wire) const;

    QByteArray m_key;
    QByteArray m_iv;
    QWebSocketServer *m_server = nullptr;
    QWebSocket *m_socket = nullptr;
    bool m_closeOnAccept = false;
    int m_connections = 0;
    QList<QJsonObject> m_tokens;
    QList<QByteArray> m_tokenTexts;
    QList<Frame> m_frames;
};
