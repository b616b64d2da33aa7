#include "HardwarePage.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

HardwarePage::HardwarePage(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QWebSocket::textMessageReceived, this,
        [this](const QString &text) { m_messages << text; });
}

bool HardwarePage::open(quint16 port, int timeoutMs)
{
    QSignalSpy connected(&m_socket, &QWebSocket::connected);
    m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    return connected.count() > 0 || connected.wait(timeoutMs);
}

bool HardwarePage::waitForMessages(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_messages.size() >= count; }, timeoutMs);
}

bool HardwarePage::waitForClose(int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}

QString HardwarePage::peer() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_socket.localPort());
}
