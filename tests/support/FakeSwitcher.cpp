#include "FakeSwitcher.h"

#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

FakeSwitcher::FakeSwitcher(QObject *parent)
    : QObject(parent)
    , m_trickleTimer(new QTimer(this))
{
    m_trickleTimer->setInterval(1);
    connect(m_trickleTimer, &QTimer::timeout, this, &FakeSwitcher::sendNextByte);
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
        if (m_reading)
            m_received += m_socket.readAll();
    });
}

bool FakeSwitcher::connectTo(quint16 port, int timeoutMs)
{
    if (!m_reading)
        m_socket.setReadBufferSize(1); // what the server sends stays in its queues
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    // The server may run on this thread: its event loop must go on while we wait.
    if (!QTest::qWaitFor([&] { return isConnected(); }, timeoutMs))
        return false;
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

void FakeSwitcher::send(const QByteArray &bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

void FakeSwitcher::sendByteAtATime(const QByteArray &bytes)
{
    m_trickle += bytes;
    m_trickleTimer->start();
}

void FakeSwitcher::sendNextByte()
{
    if (m_trickle.isEmpty() || !isConnected()) {
        m_trickleTimer->stop();
        emit sendingDone();
        return;
    }
    send(m_trickle.left(1));
    m_trickle.remove(0, 1);
}

void FakeSwitcher::closeMidLine(const QByteArray &partialLine)
{
    send(partialLine);
    m_socket.disconnectFromHost();
}

void FakeSwitcher::close()
{
    m_socket.disconnectFromHost();
}

QByteArray FakeSwitcher::garbage(int size)
{
    QByteArray bytes;
    bytes.reserve(size);
    static const char pieces[] = { '\0', '\x01', '\x1b', '\x7f', '\xc3', '\xff', '\xfe', 'S', '\t' };
    for (int i = 0; i < size; ++i)
        bytes.append(pieces[i % int(sizeof pieces)]);
    return bytes;
}

QStringList FakeSwitcher::lines() const
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return QString::fromUtf8(m_received).split(lineEnd, Qt::SkipEmptyParts);
}

bool FakeSwitcher::waitForReceived(const QByteArray &bytes, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_received.contains(bytes); }, timeoutMs);
}

bool FakeSwitcher::waitForDisconnected(int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}
