// Another box on the local network, as the discovery meets it: a control server bound to
// 127.0.0.N (Linux gives the whole of 127.0.0.0/8 to the loopback interface) that answers "G"
// with its identity record and "D" with its status records, one per request, built by the record
// builders, answers any other letter with empty data, and records every frame it receives. Knobs
// make it answer badly.
#pragma once

#include "ControlRecords.h"
#include "TcpReceiveBuffer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <memory>
#include <optional>

class QTcpSocket;

class FakeBox : public QObject
{
    Q_OBJECT
public:
    struct Knobs
    {
        QByteArray silentLetters; // letters it never answers
        int lateMs = 0; // every answer comes this late
        bool slow = false; // a byte at a time
        bool badChecksum = false;
        bool badLength = false; // LEN says FF
        bool doubleAnswer = false; // every answer twice
        bool garbage = false; // bytes between STX and ETX that are no frame
        int shortRecord = -1; // the "G" record cut to this many characters (a valid frame)
        bool invalidUtf8 = false; // a byte that is no UTF-8 in the player name
        char answerLetter = 0; // answers with this letter instead of the request's
        bool closeMidFrame = false; // half a frame, then the connection closes
    };

    explicit FakeBox(QObject *parent = nullptr);
    ~FakeBox() override;

    // Listens at 127.0.0.<host> on port (0: any free one).
    bool listen(int host, quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    QString address() const { return m_server.serverAddress().toString(); }

    ControlRecords::InformationRecord information;
    // The answer to each "D" in turn (none: silent), the last one repeated.
    QList<std::optional<ControlRecords::StatusRecord>> statuses { ControlRecords::StatusRecord {} };
    Knobs knobs;

    // Every frame received, as its letter, with ":" and the data when there is data.
    QStringList received() const { return m_received; }
    int count(char letter) const;
    int connections() const { return m_connections; }

    // count boxes at 127.0.0.2 and up, on one port that they all share.
    static std::vector<std::unique_ptr<FakeBox>> makeGroup(int count);

private:
    void accept();
    void read(QTcpSocket *socket);
    void answer(QTcpSocket *socket, char letter);
    QByteArray answerBytes(char letter);
    void write(QTcpSocket *socket, const QByteArray &bytes);

    QTcpServer m_server;
    QHash<QTcpSocket *, TcpReceiveBuffer> m_buffers;
    QStringList m_received;
    int m_statusAnswers = 0;
    int m_connections = 0;
};
