// A peer of the control protocol for tests: one real TCP connection to a control server on this
// machine that sends frames (or any bytes) and collects the lines it receives, each read back as
// a frame. It runs on the test's thread, so its waits spin the event loop the server needs.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpSocket>

class ControlPeer : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultTimeoutMs = 30000;

    explicit ControlPeer(QObject *parent = nullptr);

    bool connectTo(quint16 port, const QHostAddress &address = QHostAddress(QHostAddress::LocalHost),
        int timeoutMs = defaultTimeoutMs);
    // The frame of the letter and the data, then a line feed.
    void send(char letter, const QByteArray &data = {});
    void sendRaw(const QByteArray &bytes);

    // Until count lines have come in all, since the connection (or the last clear()).
    bool waitForLines(int count, int timeoutMs = defaultTimeoutMs);
    QList<QByteArray> lines() const { return m_lines; } // without their line feed
    void clear() { m_lines.clear(); }

    struct Reply
    {
        bool valid = false; // the line is one whole, well-formed frame
        char letter = 0;
        QByteArray data;
    };
    static Reply parse(const QByteArray &line);
    QList<Reply> replies() const;
    // Sends the request and waits for the next line: the reply (invalid when none came).
    Reply request(char letter, const QByteArray &data = {}, int timeoutMs = defaultTimeoutMs);
    // Waits for the first reply of that letter (invalid when none came): after a request that
    // may or may not be answered, a request of another letter sent behind it tells when it was read.
    Reply waitForReply(char letter, int timeoutMs = defaultTimeoutMs);

    bool waitForDisconnected(int timeoutMs = defaultTimeoutMs);
    void close();
    QTcpSocket &socket() { return m_socket; }

private:
    void readLines();

    QTcpSocket m_socket;
    QByteArray m_partial;
    QList<QByteArray> m_lines;
};
