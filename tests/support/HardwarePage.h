// A web page of the box as the hardware WebSocket server sees it: a real QWebSocket client on
// ws://127.0.0.1:<port> that records every text message it receives, for tests that wait for
// a reply or check what reached every page.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWebSocket>

class HardwarePage : public QObject
{
    Q_OBJECT
public:
    explicit HardwarePage(QObject *parent = nullptr);

    // Connects and waits for the handshake; false when it does not complete in time.
    bool open(quint16 port, int timeoutMs = 20000);
    // Waits until at least count messages have arrived since the page opened.
    bool waitForMessages(int count, int timeoutMs = 20000);
    bool waitForClose(int timeoutMs = 20000);

    void send(const QString &text) { m_socket.sendTextMessage(text); }
    void sendBinary(const QByteArray &bytes) { m_socket.sendBinaryMessage(bytes); }
    void close() { m_socket.close(); }

    QWebSocket &socket() { return m_socket; }
    QStringList messages() const { return m_messages; }
    QString last() const { return m_messages.value(m_messages.size() - 1); }
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    // The server's name for this page: "127.0.0.1:<local port>".
    QString peer() const;

private:
    QWebSocket m_socket;
    QStringList m_messages;
};
