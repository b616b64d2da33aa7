// The kiosk browser's debugging port as the controller meets it, on 127.0.0.1: each request for
// the page list gets the next scripted reply (the last one repeats): an answer, silence, a
// dropped connection, or an answer whose headers and body arrive apart.
#pragma once

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// Lives in the test's own thread, so it accepts and answers only while the test runs the event
// loop. It declares no signals or slots of its own and connects lambdas, so it needs no Q_OBJECT.
class FakeDebugger : public QObject
{
public:
    struct Reply
    {
        enum Kind { Answer, Silent, Close, Split };
        Kind kind = Answer;
        // The whole HTTP reply, headers included; used by Answer and Split only.
        QByteArray bytes;
    };

    FakeDebugger()
    {
        // Port 0 lets the system choose a free one; port() tells which.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    void script(const QList<Reply> &replies) { m_replies = replies; }

    static QByteArray http(const QByteArray &body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=UTF-8\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }
    // A page list whose first page is url.
    static Reply pages(const QString &url)
    {
        QJsonArray list { QJsonObject { { QStringLiteral("url"), url }, { QStringLiteral("type"), "page" } },
            QJsonObject { { QStringLiteral("url"), QStringLiteral("devtools://devtools/x") } } };
        return { Reply::Answer, http(QJsonDocument(list).toJson(QJsonDocument::Compact)) };
    }

    // Counted apart from requests, as one connection may carry several of them or none.
    int connections = 0;
    int requests = 0;
    QList<QByteArray> received;

private:
    void serve(QTcpSocket *socket)
    {
        m_buffer += socket->readAll();
        qsizetype end;
        // Data may hold part of a request or several; what follows the last blank line stays for
        // the next read. A request is taken to end at its blank line, so it must have no body.
        while ((end = m_buffer.indexOf("\r\n\r\n")) >= 0) {
            received.append(m_buffer.left(end + 4));
            m_buffer.remove(0, end + 4);
            ++requests;
            // With A and B scripted, the requests get A, B, B and so on; with nothing scripted,
            // silence.
            const Reply reply = m_replies.isEmpty() ? Reply { Reply::Silent, {} }
                : m_replies.size() == 1             ? m_replies.first()
                                                    : m_replies.takeFirst();
            switch (reply.kind) {
            case Reply::Answer:
                socket->write(reply.bytes);
                break;
            case Reply::Silent:
                break;
            case Reply::Close:
                socket->disconnectFromHost();
                break;
            case Reply::Split: {
                // Cuts inside the blank line: for the body "[]" the late part is "\r\n[]", so the
                // headers are not complete until it comes.
                const qsizetype body = reply.bytes.indexOf("\r\n\r\n") + 4;
                socket->write(reply.bytes.left(body - 2));
                // Sends the first part now, so that it is not joined with the rest.
                socket->flush();
                // The client may hang up within the 300 ms, which deletes the socket; the pointer
                // is then null and nothing is written.
                QPointer<QTcpSocket> guarded = socket;
                QTimer::singleShot(300, this, [guarded, rest = reply.bytes.mid(body - 2)] {
                    if (guarded)
                        guarded->write(rest);
                });
                break;
            }
            }
        }
    }

    QTcpServer m_server;
    QList<Reply> m_replies;
    QByteArray m_buffer;
};
