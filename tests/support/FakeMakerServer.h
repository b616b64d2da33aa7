// A small HTTP/1.1 server on 127.0.0.1 that stands in for the maker's server and its services
// in tests: a route table of canned or computed answers, a record of every request (with its
// form fields and multipart parts), and fault knobs for the failures a transfer must survive:
// any status code, no Content-Length, a stall, a trickle, a body split over many writes, a
// connection dropped part-way, an endless body at a given rate and a body longer (or shorter)
// than its declared length. It speaks HTTPS instead once given a certificate (setTls), with
// the same knobs.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrlQuery>

#include <atomic>
#include <functional>
#include <limits>
#include <utility>

class QSslCertificate;
class QSslKey;
class QTcpSocket;

class FakeMakerServer : public QObject
{
    Q_OBJECT
public:
    struct Part
    {
        QByteArray name;
        QByteArray fileName;
        QMap<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // as sent: origin form, or absolute form through a proxy
        QByteArray path;
        QUrlQuery query;
        QMap<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
        QList<Part> parts; // multipart/form-data bodies
        QList<QPair<QString, QString>> form; // x-www-form-urlencoded bodies, decoded
        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
        QString formValue(const QString &name) const;
        QString queryValue(const QString &name) const;
    };

    struct Reply
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        qint64 generatedSize = -1; // >= 0: a patterned body of this size, streamed
        bool contentLength = true; // false: the body ends when the connection closes
        bool stallBeforeHeaders = false; // the request is read and never answered
        qint64 stallAfter = -1; // body bytes sent before the server falls silent
        qint64 closeAfter = -1; // body bytes sent before the connection is dropped
        int chunkSize = 0; // > 0: the body goes out in pieces of this size...
        int chunkIntervalMs = 0; // ...this far apart (a trickle, or a split answer)
        qint64 bytesPerSecond = 0; // > 0 (and no chunkSize): the body is paced at this rate
        bool endless = false; // a generated body that never ends
        qint64 declaredLength = -1; // >= 0: the Content-Length sent, whatever the body's size
        int delayMs = 0; // > 0: the answer starts this long after the request (a late server)
        qint64 size() const
        {
            if (endless)
                return std::numeric_limits<qint64>::max();
            return generatedSize >= 0 ? generatedSize : body.size();
        }
    };

    using Handler = std::function<Reply(const Request &)>;

    explicit FakeMakerServer(QObject *parent = nullptr);
    ~FakeMakerServer() override;

    // From the next listen() on, TLS with this certificate (and the chain after it) and key.
    void setTls(const QList<QSslCertificate> &chain, const QSslKey &key);
    bool isTls() const { return m_tls; }

    bool listen(quint16 port = 0);
    quint16 port() const;
    // "http://127.0.0.1:<port>/" ("https://" with TLS)
    QString baseUrl() const;

    // A route is a method ("*" for any) and a path, optionally with one "key=value" query
    // item that must be present ("/WebManager/?page=getSerialNumber").
    void setReply(const QByteArray &method, const QByteArray &route, const Reply &reply);
    void setHandler(const QByteArray &method, const QByteArray &route, const Handler &handler);
    void setFile(const QByteArray &path, const QByteArray &bytes);
    void removeRoute(const QByteArray &method, const QByteArray &route);
    // The answers the box's requests get from a healthy server, at the root of this server.
    void installMakerRoutes();

    // The clock server (classVersion::NomDeDomaineDateTime is baseUrl()): the quoted
    // "yyyy-MM-dd hh:mm:ss" of Clock::now() moved by offsetSecs, computed when the request
    // arrives and sent delayMs later. A canned body is a setReply on kClockPath.
    static constexpr const char *kClockPath = "/lubox/getDateTimeJson.php";
    void setClockOffset(qint64 offsetSecs, int delayMs = 0);

    static Reply text(const QByteArray &body, int status = 200);
    static Reply json(const QJsonObject &object, int status = 200);
    static Reply generated(qint64 size);
    // A patterned body without Content-Length and without end, at bytesPerSecond (0: as fast
    // as the client reads).
    static Reply endlessBody(qint64 bytesPerSecond = 0);
    // The answers a client must end by its own bounds, by name: "hung" (no headers ever),
    // "endless and fast", "4 GiB declared", "endless and slow" (each keeps an inactivity time-out
    // re-armed: only the answer limit or the deadline ends it).
    static QList<std::pair<const char *, Reply>> boundlessReplies();
    // The byte at a given offset of a generated body.
    static char generatedByte(qint64 offset);

    QList<Request> requests() const { return m_requests; }
    int requestCount() const { return int(m_requests.size()); }
    Request lastRequest() const { return m_requests.isEmpty() ? Request() : m_requests.last(); }
    QList<Request> requestsTo(const QByteArray &path) const;
    void clearRequests() { m_requests.clear(); }
    // Body bytes handed to the connections so far, all replies together; safe from any thread.
    qint64 bodyBytesSent() const { return m_bodyBytesSent.load(); }

signals:
    void requestReceived(int index);

private:
    struct Connection;

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request);
    void sendHead(QTcpSocket *socket, const QByteArray &method);
    void pump(QTcpSocket *socket);
    Handler findHandler(const Request &request) const;

    QTcpServer *m_server = nullptr;
    bool m_tls = false;
    QHash<QByteArray, Handler> m_routes;
    QList<Request> m_requests;
    QHash<QTcpSocket *, Connection *> m_connections;
    std::atomic<qint64> m_bodyBytesSent { 0 };
};
