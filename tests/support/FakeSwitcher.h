// A switcher as the box's switcher server meets one: a TCP client on 127.0.0.1 that records what
// the server sends, with knobs for the clients a server must survive: one that never reads, one
// that sends garbage, one that sends a byte at a time, one that closes mid-line.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpSocket>

class QTimer;

class FakeSwitcher : public QObject
{
    Q_OBJECT
public:
    explicit FakeSwitcher(QObject *parent = nullptr);

    // Knob, before connecting: never read what the server sends.
    void setReading(bool reading) { m_reading = reading; }
    bool connectTo(quint16 port, int timeoutMs = 10000);
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    void send(const QByteArray &bytes);
    // One byte per write, each flushed on its own turn of the event loop; sendingDone follows.
    void sendByteAtATime(const QByteArray &bytes);
    // Writes a line without its end, then closes.
    void closeMidLine(const QByteArray &partialLine);
    void close();
    // Bytes without CR or LF: control characters, NUL and invalid UTF-8.
    static QByteArray garbage(int size);

    QByteArray received() const { return m_received; }
    // What was received, split at CR LF, CR or LF, empty lines dropped.
    QStringList lines() const;
    bool waitForReceived(const QByteArray &bytes, int timeoutMs = 10000);
    bool waitForDisconnected(int timeoutMs = 10000);

signals:
    void sendingDone();

private:
    void sendNextByte();

    QTcpSocket m_socket;
    QTimer *m_trickleTimer = nullptr;
    QByteArray m_received;
    QByteArray m_trickle;
    bool m_reading = true;
};
