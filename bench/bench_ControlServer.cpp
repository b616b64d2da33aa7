// The control server's answer rate: one peer on 127.0.0.1 pipelines 20,000 "D" lines and reads
// the replies. In the same run, the same peer against a bare QTcpServer that answers each line
// with one fixed status frame. Target: at least half the bare rate (no rescans of what is kept,
// no copy of the whole buffer per frame). Best of three rounds each.
#include "ControlRecords.h"
#include "DeviceSettings.h"
#include "TcpFrame.h"
#include "classTcpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int requests = 20000;
constexpr int rounds = 3;

// Requests per second, or 0 when the replies did not all come within a minute.
double pipelinedRate(quint16 port)
{
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    if (!peer.waitForConnected(10000))
        return 0;
    QByteArray burst;
    const QByteArray line = TcpFrame::build('D', {}) + TcpFrame::LineFeed;
    for (int i = 0; i < requests; ++i)
        burst += line;

    QEventLoop loop;
    int replies = 0;
    QObject::connect(&peer, &QTcpSocket::readyRead, &loop, [&] {
        replies += int(peer.readAll().count('\n'));
        if (replies >= requests)
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    peer.write(burst);
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    return replies >= requests ? requests / seconds : 0;
}

// Answers every line with the same frame, as fast as Qt lets a server do it.
class BareServer : public QTcpServer
{
public:
    BareServer()
    {
        ControlRecords::StatusRecord status;
        m_reply = TcpFrame::build('D', ControlRecords::text(status).toUtf8()) + TcpFrame::LineFeed;
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    while (socket->canReadLine()) {
                        socket->readLine();
                        socket->write(m_reply);
                    }
                });
            }
        });
    }

private:
    QByteArray m_reply;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.*.debug=false"));
    DeviceSettings::setControlListenAddress(QHostAddress(QHostAddress::LocalHost));

    classTcpServer server;
    server.startServer(0);
    BareServer bare;
    if (server.serverPort() == 0 || !bare.listen(QHostAddress::LocalHost, 0)) {
        std::printf("bench_ControlServer: could not listen on 127.0.0.1\n");
        return 1;
    }
    double ours = 0;
    double reference = 0;
    for (int round = 0; round < rounds; ++round) {
        ours = qMax(ours, pipelinedRate(server.serverPort()));
        reference = qMax(reference, pipelinedRate(bare.serverPort()));
    }
    const double ratio = reference > 0 ? ours / reference : 0;
    std::printf("control server: %.0f requests/s\n", ours);
    std::printf("bare server:    %.0f requests/s\n", reference);
    std::printf("ratio:          %.2f (target at least 0.50)\n", ratio);
    return ratio >= 0.5 ? 0 : 1;
}
