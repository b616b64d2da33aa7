/*
 * Runs a small TCP server on a loopback address and plays the answering side of the control
 * protocol. A new connection gets its own receive buffer; incoming bytes go through that buffer,
 * and each whole frame is recorded before an answer is considered. The answer is built as correct
 * bytes, then spoiled, doubled, cut, delayed or dripped out as the knobs say. The knobs and
 * records are read when an answer is built, so a test can change them between requests. Everything
 * runs on event loop callbacks, so the caller must keep that loop turning.
 */
#include "FakeBox.h"

#include "TcpFrame.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

FakeBox::FakeBox(QObject *parent)
    : QObject(parent)
{
    information.serial = QStringLiteral("NV00000001");
    information.account = QStringLiteral("ACCOUNT");
    information.brand = QStringLiteral("VANTO");
    information.model = QStringLiteral("KB-4");
    information.version = QStringLiteral("V8.30");
    information.domain = QStringLiteral("https://maker.example.net/");
    information.playerName = QStringLiteral("Accueil");
    information.level = QStringLiteral("4");
    connect(&m_server, &QTcpServer::newConnection, this, &FakeBox::accept);
}

FakeBox::~FakeBox()
{
    // The connections close with the server, after this object's members: they must not call back.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

bool FakeBox::listen(int host, quint16 port)
{
    return m_server.listen(QHostAddress(QStringLiteral("127.0.0.%1").arg(host)), port);
}

int FakeBox::count(char letter) const
{
    int n = 0;
    for (const QString &frame : m_received)
        n += frame.startsWith(QLatin1Char(letter)) ? 1 : 0;
    return n;
}

std::vector<std::unique_ptr<FakeBox>> FakeBox::makeGroup(int count)
{
    // The first box takes a free port; another program may hold it on a later address: try again.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // A failed attempt drops its boxes at the end of the pass, which frees their addresses
        // before the next one asks for a new port.
        std::vector<std::unique_ptr<FakeBox>> boxes;
        quint16 port = 0;
        bool all = true;
        // Port 0 lets the system choose for the first box; port then carries that number to the
        // others. A failed listen ends the loop. A count of 0 returns an empty group, just as
        // twenty failures do.
        for (int i = 0; i < count && all; ++i) {
            auto box = std::make_unique<FakeBox>();
            all = box->listen(2 + i, port);
            port = box->port();
            box->information.serial = QStringLiteral("NV%1").arg(i + 1, 8, 10, QLatin1Char('0'));
            boxes.push_back(std::move(box));
        }
        if (all)
            return boxes;
    }
    return {};
}

void FakeBox::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        // Each byte of a slow answer leaves on its own.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The buffer must exist before any read, because read() ignores a socket without one.
        m_buffers.insert(socket, TcpReceiveBuffer());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Bytes that came before readyRead was connected may not raise the signal again, so they
        // are read here.
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

void FakeBox::read(QTcpSocket *socket)
{
    auto buffer = m_buffers.find(socket);
    if (buffer == m_buffers.end())
        return;
    // The events are a separate list, so the loop stays valid even if an answer closes the
    // connection and its buffer is removed.
    const QList<TcpReceiveBuffer::Event> events = buffer->append(socket->readAll());
    for (const TcpReceiveBuffer::Event &event : events) {
        if (event.kind != TcpReceiveBuffer::Event::Kind::Frame)
            continue;
        const char letter = event.payload.at(0);
        const QByteArray data = event.payload.mid(1);
        QString frame { QLatin1Char(letter) };
        if (!data.isEmpty())
            frame += QLatin1Char(':') + QString::fromUtf8(data);
        // Recorded before the silent check, so count() also sees requests that get no answer.
        m_received.append(frame);
        if (!knobs.silentLetters.contains(letter))
            answer(socket, letter);
    }
}

QByteArray FakeBox::answerBytes(char letter)
{
    QByteArray data;
    if (letter == 'G') {
        QString text = ControlRecords::text(information);
        if (knobs.shortRecord >= 0)
            text.truncate(knobs.shortRecord);
        data = text.toUtf8();
        if (knobs.invalidUtf8)
            data[180] = '\xff';
    } else if (letter == 'D') {
        // With two statuses the index runs 0, 1, 1, 1. With an empty list it is -1, and no answer
        // is sent.
        const int index = qMin(m_statusAnswers++, int(statuses.size()) - 1);
        if (index < 0 || !statuses.at(index))
            return {};
        data = ControlRecords::text(*statuses.at(index)).toUtf8();
    }
    if (knobs.garbage)
        return QByteArrayLiteral("\x02garbage\x03\n");
    QByteArray frame = TcpFrame::build(knobs.answerLetter ? knobs.answerLetter : letter, data);
    if (knobs.badLength)
        frame.replace(2, 2, "FF");
    // Picks a value that surely differs: "00" becomes "01", anything else "00". The line feed is
    // not yet appended, so the two digits start three bytes from the end.
    if (knobs.badChecksum) {
        const QByteArray good = frame.mid(frame.size() - 3, 2);
        frame.replace(frame.size() - 3, 2, good == "00" ? "01" : "00");
    }
    return frame + TcpFrame::LineFeed;
}

void FakeBox::answer(QTcpSocket *socket, char letter)
{
    QByteArray bytes = answerBytes(letter);
    if (bytes.isEmpty())
        return;
    if (knobs.doubleAnswer)
        bytes += bytes;
    // Halving comes after doubling: with both knobs, a 40-byte answer grows to 80 and is cut back
    // to one whole frame.
    if (knobs.closeMidFrame)
        bytes.truncate(bytes.size() / 2);
    if (knobs.lateMs > 0) {
        // The connection may be gone when the timer fires; the QPointer is then null and nothing
        // is written.
        QTimer::singleShot(knobs.lateMs, this, [this, socket = QPointer<QTcpSocket>(socket), bytes] {
            if (socket)
                write(socket, bytes);
        });
        return;
    }
    write(socket, bytes);
}

void FakeBox::write(QTcpSocket *socket, const QByteArray &bytes)
{
    if (knobs.slow && bytes.size() > 1) {
        socket->write(bytes.left(1));
        socket->flush();
        // Each turn of the event loop sends one byte and passes on the rest, until the last byte
        // takes the plain path below.
        QTimer::singleShot(0, this, [this, socket = QPointer<QTcpSocket>(socket), rest = bytes.mid(1)] {
            if (socket)
                write(socket, rest);
        });
        return;
    }
    socket->write(bytes);
    socket->flush();
    if (knobs.closeMidFrame)
        socket->disconnectFromHost();
}
