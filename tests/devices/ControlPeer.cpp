#include "ControlPeer.h"

#include "TcpFrame.h"

#include <QTest>

ControlPeer::ControlPeer(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &ControlPeer::readLines);
}

bool ControlPeer::connectTo(quint16 port, const QHostAddress &address, int timeoutMs)
{
    m_socket.connectToHost(address, port);
    return QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, timeoutMs);
}

void ControlPeer::send(char letter, const QByteArray &data)
{
    sendRaw(TcpFrame::build(letter, data) + TcpFrame::LineFeed);
}

void ControlPeer::sendRaw(const QByteArray &bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

bool ControlPeer::waitForLines(int count, int timeoutMs)
{
    return QTest::qWaitFor([this, count] { return m_lines.size() >= count; }, timeoutMs);
}

ControlPeer::Reply ControlPeer::parse(const QByteArray &line)
{
    Reply reply;
    const QByteArray trimmed = line.trimmed();
    if (trimmed.size() < 2 || trimmed.front() != TcpFrame::Stx || trimmed.back() != TcpFrame::Etx)
        return reply;
    const TcpFrame::Check check = TcpFrame::check(QByteArrayView(trimmed).sliced(1, trimmed.size() - 2));
    if (check.error != TcpFrame::Error::None)
        return reply;
    reply.valid = true;
    reply.letter = check.payload.at(0);
    reply.data = check.payload.mid(1);
    return reply;
}

QList<ControlPeer::Reply> ControlPeer::replies() const
{
    QList<Reply> out;
    for (const QByteArray &line : m_lines)
        out.append(parse(line));
    return out;
}

ControlPeer::Reply ControlPeer::request(char letter, const QByteArray &data, int timeoutMs)
{
    const int before = int(m_lines.size());
    send(letter, data);
    if (!waitForLines(before + 1, timeoutMs))
        return {};
    return parse(m_lines.at(before));
}

ControlPeer::Reply ControlPeer::waitForReply(char letter, int timeoutMs)
{
    Reply found;
    (void)QTest::qWaitFor(
        [&] {
            for (const QByteArray &line : std::as_const(m_lines)) {
                const Reply reply = parse(line);
                if (reply.valid && reply.letter == letter) {
                    found = reply;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

bool ControlPeer::waitForDisconnected(int timeoutMs)
{
    return QTest::qWaitFor(
        [this] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}

void ControlPeer::close()
{
    m_socket.disconnectFromHost();
    waitForDisconnected();
}

void ControlPeer::readLines()
{
    m_partial += m_socket.readAll();
    qsizetype from = 0;
    for (qsizetype lf = m_partial.indexOf('\n'); lf >= 0; lf = m_partial.indexOf('\n', from)) {
        m_lines.append(m_partial.mid(from, lf - from));
        from = lf + 1;
    }
    m_partial.remove(0, from);
}
