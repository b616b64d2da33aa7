/*
 * Serves scripted HTTP or HTTPS answers on the loopback interface and records each request it
 * receives. Data arrives in onReadyRead(), which cuts complete requests out of the connection's
 * buffer; respond() then finds the handler, sendHead() writes the status and headers, and pump()
 * sends the body. pump() is re-entered from bytesWritten and from timers until the answer is
 * finished, cut off or left hanging. Each socket has one Connection holding this progress, and
 * only one answer is under way per socket. Everything runs on the event loop, so a test must keep
 * that loop turning.
 */
#include "FakeMakerServer.h"

#include "Clock.h"

#include <QJsonDocument>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

constexpr qint64 kPatternSize = 1024 * 1024;
// Unpaced bodies are queued until this much waits in the socket. Without such a limit, an endless
// body would fill memory as fast as the loop could write.
constexpr qint64 kWriteAhead = 4 * 1024 * 1024;

// Builds the block once, on first use, with a xorshift generator. The fixed seed gives the same
// bytes in each run, and it must not be zero, since the generator would then produce zeros only.
const QByteArray &pattern()
{
    static const QByteArray block = [] {
        QByteArray bytes(kPatternSize, Qt::Uninitialized);
        quint32 state = 0x2545F491u;
        for (qint64 i = 0; i < kPatternSize; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            bytes[i] = char(state & 0xFF);
        }
        return bytes;
    }();
    return block;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Keys look like "GET /get_status". A method of "*" stands for any method, as findHandler() tries
// it second.
QByteArray routeKey(const QByteArray &method, const QByteArray &route)
{
    return method + ' ' + route;
}

// Names are stored in lower case, so look them up that way. The lines were split at the line feed
// alone, and trimmed() removes the carriage return left behind. Lines without a name before the
// colon are skipped, and a repeated header keeps its last value.
QMap<QByteArray, QByteArray> parseHeaderLines(const QList<QByteArray> &lines)
{
    QMap<QByteArray, QByteArray> headers;
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        if (colon > 0)
            headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return headers;
}

// Reads one parameter of a header value, without its quotes. Matching from the start of each
// piece, equals sign included, keeps "name" from finding "filename=". parseMultipart() also uses
// it to get the boundary from the content type.
QByteArray dispositionParameter(const QByteArray &disposition, const QByteArray &name)
{
    for (const QByteArray &piece : disposition.split(';')) {
        const QByteArray item = piece.trimmed();
        if (item.startsWith(name + '=')) {
            QByteArray value = item.mid(name.size() + 1);
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

QList<FakeMakerServer::Part> parseMultipart(const QByteArray &contentType, const QByteArray &body)
{
    QList<FakeMakerServer::Part> parts;
    QByteArray boundary = dispositionParameter(contentType, "boundary");
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    int pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes straight after the delimiter mark the end of the whole body.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF after the delimiter
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the part's body.
        const int next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            break;
        const QByteArray chunk = body.mid(pos, next - pos);
        const int split = chunk.indexOf("\r\n\r\n");
        FakeMakerServer::Part part;
        if (split >= 0) {
            part.headers = parseHeaderLines(chunk.left(split).split('\n'));
            part.body = chunk.mid(split + 4);
        } else {
            part.body = chunk;
        }
        const QByteArray disposition = part.headers.value("content-disposition");
        part.name = dispositionParameter(disposition, "name");
        part.fileName = dispositionParameter(disposition, "filename");
        parts.append(part);
        // Skips the line break only, leaving pos on the delimiter, where the top of the loop
        // expects it.
        pos = next + 2;
    }
    return parts;
}

} // namespace

// Progress of one socket, owned by m_connections and freed when the socket disconnects or the
// server is destroyed. While answering is set, further input just collects in the buffer. sent
// counts body bytes handed to the socket, without the head.
struct FakeMakerServer::Connection
{
    QByteArray input;
    bool answering = false;
    // A copy, so that later timers and bytesWritten calls do not depend on the handler's own
    // object.
    Reply reply;
    qint64 sent = 0;
    bool pumpScheduled = false;
    bool headDelayed = false; // a late answer: nothing goes out before its head
};

// The first field of that name wins; an absent field gives an empty string, the same as an empty
// one.
QString FakeMakerServer::Request::formValue(const QString &name) const
{
    for (const auto &field : form) {
        if (field.first == name)
            return field.second;
    }
    return {};
}

QString FakeMakerServer::Request::queryValue(const QString &name) const
{
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

FakeMakerServer::FakeMakerServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &FakeMakerServer::onNewConnection);
}

// Replaces the plain server with a TLS one that is not listening yet, so call this before
// listen().
void FakeMakerServer::setTls(const QList<QSslCertificate> &chain, const QSslKey &key)
{
    auto *server = new QSslServer(this);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key);
    // The client is not asked for a certificate of its own.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(tls);
    // A connection is handed over once its handshake is done; a client that refuses the
    // certificate never becomes one.
    connect(server, &QTcpServer::pendingConnectionAvailable, this, &FakeMakerServer::onNewConnection);
    delete m_server;
    m_server = server;
    m_tls = true;
}

FakeMakerServer::~FakeMakerServer()
{
    m_server->close();
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        // abort() emits disconnected at once. Its handler would remove the entry from the map
        // during this loop and delete the connection a second time, so the signals are cut first.
        it.key()->disconnect(this);
        it.key()->abort();
        delete it.value();
    }
    m_connections.clear();
}

bool FakeMakerServer::listen(quint16 port)
{
    // With port 0 the system picks a free port, which port() and baseUrl() then report.
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 FakeMakerServer::port() const
{
    return m_server->serverPort();
}

QString FakeMakerServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(m_tls ? QLatin1String("https") : QLatin1String("http"))
        .arg(port());
}

void FakeMakerServer::setReply(const QByteArray &method, const QByteArray &route, const Reply &reply)
{
    // The reply is captured by value, so changing the caller's object afterwards has no effect on
    // the route.
    setHandler(method, route, [reply](const Request &) { return reply; });
}

void FakeMakerServer::setHandler(const QByteArray &method, const QByteArray &route, const Handler &handler)
{
    // A second handler for the same method and route replaces the first, so a test can install the
    // usual routes and then override single ones.
    m_routes.insert(routeKey(method, route), handler);
}

void FakeMakerServer::setFile(const QByteArray &path, const QByteArray &bytes)
{
    setReply("GET", path, text(bytes));
}

void FakeMakerServer::removeRoute(const QByteArray &method, const QByteArray &route)
{
    m_routes.remove(routeKey(method, route));
}

FakeMakerServer::Reply FakeMakerServer::text(const QByteArray &body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain; charset=utf-8")));
    return reply;
}

FakeMakerServer::Reply FakeMakerServer::json(const QJsonObject &object, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return reply;
}

// Stores no body, just a size; pump() takes the bytes from pattern(), so a large download costs no
// matching memory.
FakeMakerServer::Reply FakeMakerServer::generated(qint64 size)
{
    Reply reply;
    reply.generatedSize = size;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream")));
    return reply;
}

FakeMakerServer::Reply FakeMakerServer::endlessBody(qint64 bytesPerSecond)
{
    // The size of 0 is there to select the generated pattern. With no length announced, the head
    // says "Connection: close" instead.
    Reply reply = generated(0);
    reply.endless = true;
    reply.contentLength = false;
    reply.bytesPerSecond = bytesPerSecond;
    return reply;
}

QList<std::pair<const char *, FakeMakerServer::Reply>> FakeMakerServer::boundlessReplies()
{
    Reply hung;
    hung.stallBeforeHeaders = true;
    Reply declared = generated(4096);
    // The first factor is 64-bit because the product, 4294967296, does not fit a 32-bit int. Only
    // 4096 bytes really follow, so the client is left waiting for the rest.
    declared.declaredLength = qint64(4) * 1024 * 1024 * 1024;
    return { { "hung", hung }, { "endless and fast", endlessBody() }, { "4 GiB declared", declared },
        { "endless and slow", endlessBody(20000) } };
}

// Gives the byte that a generated body carries at this offset, so a test can check a download
// without keeping a copy. The pattern repeats each MiB: offset 1048577 reads index 1. The offset
// must not be negative.
char FakeMakerServer::generatedByte(qint64 offset)
{
    return pattern().at(offset % kPatternSize);
}

void FakeMakerServer::installMakerRoutes()
{
    setReply("POST", "/upload.php", text("OK"));
    setReply("POST", "/lubox/upload.php", text("OK"));
    setReply("POST", "/WebManager/modeles/AssocierPlayerDepuisExterieur.php",
        json({ { "associationOK", true }, { "erreur", "" } }));
    // A handler rather than a fixed reply, because the player's data is filed under the serial
    // number that the request sent.
    setHandler("POST", "/WebManager/modeles/GetDataPlayer.php", [](const Request &request) {
        const QJsonObject player { { "nomCompte", "75001_CLIENT" }, { "nom", "Vitrine" },
            { "codePostal", "75001" }, { "ville", "Paris" }, { "groupName", "Accueil" },
            { "latitude", "48.86" }, { "longitude", "2.34" } };
        return json({ { "erreur", "" }, { request.formValue(QStringLiteral("numSerie")), player } });
    });
    // The query is part of the route here; findHandler() matches it even when the request carries
    // more parameters.
    setReply("POST", "/WebManager/?page=getSerialNumber",
        json({ { "erreur", "" }, { "serialNumber", "NV0001234" }, { "shortCode", "K7Q2" } }));
    setReply("POST", "/WebManager/?page=getProvImageText", text("\n\"..\\/lubox\\/prices\\/board-12.png\""));
    setReply("POST", "/WebManager/api/media/getPythonByUUID",
        json({ { "python", "# script de la vitrine\nprint('bonjour')\n" } }));
    setReply("POST", "/?route=Ticket",
        json({ { "erreur", "" }, { "data", QJsonObject { { "ifTicketsToCall", true } } } }));
    setReply("GET", "/launch/ee_register/exit-by-qr", text("{\"status\":\"ok\"}"));
    setReply("POST", "/api/callTicketBySerialNumber", text("{\"status\":\"ok\"}"));
    setReply("GET", "/start_diffusion", json({ { "error", "" }, { "description", "diffusion started" } }));
    // The diffuser service's own shape: "slots" behind an extra brace, one brace too many.
    setReply("GET", "/get_status",
        text("{\"error\":\"\",\"description\":\"ok\",{\"slots\":{\"slot\":{\"id\":\"1\","
             "\"capsule\":{\"id\":\"CAP-7\",\"current\":\"120\",\"end\":\"900\","
             "\"fragrance\":{\"id\":\"F-3\",\"name\":\"Vanille\"}}}}}}"));
}

void FakeMakerServer::setClockOffset(qint64 offsetSecs, int delayMs)
{
    // The time is worked out at each request, so it moves on with Clock. It is taken before the
    // delay: with an offset of 3600 and a delay of 2000 ms, the answer is an hour ahead of the
    // moment of asking, not of the moment it is sent.
    setHandler("GET", kClockPath, [offsetSecs, delayMs](const Request &) {
        const QString moment
            = Clock::now().addSecs(offsetSecs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        Reply reply = text('"' + moment.toLatin1() + '"');
        reply.delayMs = delayMs;
        return reply;
    });
}

// Compares the path without its query and returns copies in order of arrival.
QList<FakeMakerServer::Request> FakeMakerServer::requestsTo(const QByteArray &path) const
{
    QList<Request> matching;
    for (const Request &request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

void FakeMakerServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, new Connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { pump(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // take() removes the entry before it is deleted, so a late timer finds nothing under
            // this socket. The socket is still emitting its signal here, hence deleteLater().
            delete m_connections.take(socket);
            socket->deleteLater();
        });
    }
}

FakeMakerServer::Handler FakeMakerServer::findHandler(const Request &request) const
{
    // For the request's own method, then for "*", tries the full target, the path with one single
    // query item, and the bare path. A bare path under the exact method therefore beats a full
    // target under "*". For "/WebManager/?page=getSerialNumber&x=1" the full target fails and the
    // item "page=getSerialNumber" matches.
    for (const QByteArray &method : { request.method, QByteArray("*") }) {
        auto it = m_routes.constFind(routeKey(method, request.target));
        if (it != m_routes.constEnd())
            return it.value();
        const auto items = request.query.queryItems(QUrl::FullyEncoded);
        for (const auto &item : items) {
            it = m_routes.constFind(
                routeKey(method, request.path + '?' + item.first.toUtf8() + '=' + item.second.toUtf8()));
            if (it != m_routes.constEnd())
                return it.value();
        }
        it = m_routes.constFind(routeKey(method, request.path));
        if (it != m_routes.constEnd())
            return it.value();
    }
    // An unknown route is answered with 404, so the client still gets a complete reply.
    return [](const Request &) { return text("not found", 404); };
}

void FakeMakerServer::onReadyRead(QTcpSocket *socket)
{
    Connection *connection = m_connections.value(socket);
    if (!connection)
        return;
    connection->input += socket->readAll();
    // Takes one request per turn and stops while an answer is still going out. An incomplete
    // request returns with the buffer untouched, and parsing starts again from its beginning when
    // more data arrives.
    while (!connection->answering) {
        const int headerEnd = connection->input.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = connection->input.left(headerEnd).split('\n');
        // value() yields an empty array for a missing field, where an index past the end would be
        // an error.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        request.headers = parseHeaderLines(lines.mid(1));

        qint64 consumed = headerEnd + 4;
        if (request.header("transfer-encoding").toLower() == "chunked") {
            qint64 pos = consumed;
            QByteArray body;
            for (;;) {
                const int lineEnd = connection->input.indexOf("\r\n", pos);
                if (lineEnd < 0)
                    return;
                bool ok = false;
                // The chunk size is hexadecimal and may be followed by an extension after a
                // semicolon: "1a;x" means 26 bytes.
                const qint64 size = connection->input.mid(pos, lineEnd - pos)
                                        .split(';')
                                        .value(0)
                                        .trimmed()
                                        .toLongLong(&ok, 16);
                if (!ok)
                    return;
                // The chunk counts only once its data and the line break after it have arrived.
                if (connection->input.size() < lineEnd + 2 + size + 2)
                    return;
                if (size == 0) {
                    pos = lineEnd + 4;
                    break;
                }
                body += connection->input.mid(lineEnd + 2, size);
                // In "5\r\nhello\r\n0\r\n\r\n" the first size line ends at 1, so the data starts
                // at 3 and the next size line at 1 + 2 + 5 + 2 = 10.
                pos = lineEnd + 2 + size + 2;
            }
            request.body = body;
            consumed = pos;
        } else {
            // A missing header converts to 0, which gives an empty body.
            const qint64 length = request.header("content-length").toLongLong();
            if (connection->input.size() < consumed + length)
                return;
            request.body = connection->input.mid(consumed, length);
            consumed += length;
        }
        // Removed before the answer starts, as respond() may end up deleting the connection. Bytes
        // of a following request stay in the buffer.
        connection->input.remove(0, consumed);

        // QUrl needs a scheme and host to split a plain path from its query; a full URL in the
        // request line is parsed as it stands.
        const QUrl url = request.target.startsWith('/')
            ? QUrl(QStringLiteral("http://127.0.0.1") + QString::fromUtf8(request.target))
            : QUrl(QString::fromUtf8(request.target));
        request.path = url.path(QUrl::FullyEncoded).toUtf8();
        request.query = QUrlQuery(url.query(QUrl::FullyEncoded));
        const QByteArray contentType = request.header("content-type");
        if (contentType.startsWith("multipart/"))
            request.parts = parseMultipart(contentType, request.body);
        else if (contentType.startsWith("application/x-www-form-urlencoded"))
            request.form = QUrlQuery(QString::fromUtf8(request.body)).queryItems(QUrl::FullyDecoded);

        // Recorded before the signal and the handler, so both can already find this request under
        // the index given.
        m_requests.append(request);
        emit requestReceived(int(m_requests.size() - 1));
        respond(socket, request);
        // Sending may have found the client gone and deleted the connection, so the loop condition
        // must not read it again.
        if (!m_connections.contains(socket))
            return;
    }
}

void FakeMakerServer::respond(QTcpSocket *socket, const Request &request)
{
    Connection *connection = m_connections.value(socket);
    const Reply reply = findHandler(request)(request);
    connection->answering = true;
    connection->reply = reply;
    connection->sent = 0;
    // answering stays set, so this socket gets neither this answer nor any later one.
    if (reply.stallBeforeHeaders)
        return;
    if (reply.delayMs > 0) {
        connection->headDelayed = true;
        const QByteArray method = request.method;
        // By the time the timer fires, the socket may be destroyed, which the guard shows, or
        // disconnected and waiting for deletion, which the map shows. The method is copied because
        // the request does not outlive this call.
        QTimer::singleShot(reply.delayMs, this, [this, guard = QPointer<QTcpSocket>(socket), method] {
            if (guard && m_connections.contains(guard.data()))
                sendHead(guard.data(), method);
        });
        return;
    }
    sendHead(socket, request.method);
}

void FakeMakerServer::sendHead(QTcpSocket *socket, const QByteArray &method)
{
    Connection *connection = m_connections.value(socket);
    connection->headDelayed = false;
    const Reply &reply = connection->reply;
    QByteArray head
        = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto &header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    // A declared length goes out as given, whatever the body's real size, which lets a reply
    // promise more than it delivers. Without any length, the closing of the connection marks the
    // end of the body.
    if (reply.declaredLength >= 0)
        head += "Content-Length: " + QByteArray::number(reply.declaredLength) + "\r\n";
    else if (reply.contentLength)
        head += "Content-Length: " + QByteArray::number(method == "HEAD" ? 0 : reply.size()) + "\r\n";
    else
        head += "Connection: close\r\n";
    head += "\r\n";
    socket->write(head);
    pump(socket);
}

// Sends as much of the body as is due now and then decides how the answer ends. It may be called
// at any time: it does nothing when no answer is under way, when a timer already has the next
// piece, or when the head has not gone out.
void FakeMakerServer::pump(QTcpSocket *socket)
{
    Connection *connection = m_connections.value(socket);
    if (!connection || !connection->answering || connection->pumpScheduled || connection->headDelayed)
        return;
    const Reply &reply = connection->reply;
    if (reply.stallBeforeHeaders)
        return;

    // The nearest limit wins, and a negative limit is switched off. A body of 1000 bytes with
    // stallAfter 300 is sent up to byte 300.
    qint64 end = reply.size();
    if (reply.stallAfter >= 0)
        end = qMin(end, reply.stallAfter);
    if (reply.closeAfter >= 0)
        end = qMin(end, reply.closeAfter);

    auto writeRange = [&](qint64 count) {
        if (reply.generatedSize >= 0) {
            while (count > 0) {
                const qint64 offset = connection->sent % kPatternSize;
                // A run stops at the end of the pattern and goes on from its start: with 1048000
                // bytes sent, a count of 2000 is written as 576 and then 1424.
                const qint64 n = qMin(count, kPatternSize - offset);
                socket->write(pattern().constData() + offset, n);
                connection->sent += n;
                m_bodyBytesSent += n;
                count -= n;
            }
        } else {
            socket->write(reply.body.constData() + connection->sent, count);
            connection->sent += count;
            m_bodyBytesSent += count;
        }
    };

    // A rate is sent as pieces fifty times a second.
    const int chunkSize = reply.chunkSize > 0 || reply.bytesPerSecond <= 0
        ? reply.chunkSize
        : int(qBound(qint64(1), reply.bytesPerSecond / 50, qint64(64) * 1024 * 1024));
    const int chunkIntervalMs = reply.chunkSize > 0 || reply.bytesPerSecond <= 0 ? reply.chunkIntervalMs : 20;
    if (connection->sent < end) {
        if (chunkSize > 0) {
            // flush() may report bytesWritten at once; the flag keeps that from starting a
            // second chain of pieces.
            connection->pumpScheduled = true;
            writeRange(qMin<qint64>(chunkSize, end - connection->sent));
            // A client that went away makes flush() abort the socket, whose disconnected
            // handler deletes the connection (and the reply with it) there and then.
            QPointer<QTcpSocket> alive(socket);
            socket->flush();
            // The map is checked as well as the pointer, since a disconnected socket lives on
            // until its deferred deletion although its connection is already freed.
            if (!alive || m_connections.value(socket) != connection)
                return;
            if (connection->sent < end) {
                QPointer<QTcpSocket> guard(socket);
                // The flag stays set while the timer waits, so bytesWritten cannot send the next
                // piece early. It is cleared just before pump(), which would otherwise return at
                // once.
                QTimer::singleShot(chunkIntervalMs, this, [this, guard] {
                    if (!guard)
                        return;
                    if (Connection *c = m_connections.value(guard.data())) {
                        c->pumpScheduled = false;
                        pump(guard.data());
                    }
                });
                return;
            }
            // That was the last piece, so no timer is needed and the checks below finish the
            // answer.
            connection->pumpScheduled = false;
        } else {
            // The limit is tested before each piece of up to 1 MiB, so the queue may pass it by
            // less than one piece.
            while (connection->sent < end && socket->bytesToWrite() < kWriteAhead)
                writeRange(qMin(kPatternSize, end - connection->sent));
            if (connection->sent < end)
                return; // bytesWritten brings us back
        }
    }

    // A limit at or beyond the full size does not cut anything, and the answer then completes
    // normally. disconnectFromHost() still sends what is queued, so the client gets the bytes up
    // to the limit before the close.
    if (reply.closeAfter >= 0 && connection->sent >= reply.closeAfter && reply.closeAfter < reply.size()) {
        socket->disconnectFromHost();
        return;
    }
    if (reply.stallAfter >= 0 && connection->sent >= reply.stallAfter && reply.stallAfter < reply.size())
        return; // silent, connection kept open
    if (connection->sent < reply.size())
        return;

    // Complete.
    if (!reply.contentLength) {
        // No length was announced, so the client recognises the end of the body by this close.
        socket->disconnectFromHost();
        return;
    }
    // Frees the connection for the next request on the same socket.
    connection->answering = false;
    // A request that arrived during the answer brings no new readyRead, so parsing is started
    // again here. It goes through the event loop because pump() may itself be running inside
    // onReadyRead(); if that loop has taken the request by then, the extra call finds nothing to
    // do.
    if (!connection->input.isEmpty())
        QTimer::singleShot(0, this, [this, guard = QPointer<QTcpSocket>(socket)] {
            if (guard)
                onReadyRead(guard.data());
        });
}
