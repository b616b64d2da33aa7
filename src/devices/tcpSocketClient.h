// One outgoing connection to another box's control server: it writes control frames built from a
// letter and a text, hands every line it receives to its owner with the peer's name, and reports
// its connection, disconnection and socket errors. It never reconnects: a client whose connection
// fails stays unconnected until its owner deletes it.
#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class QTcpSocket;

class tcpSocketClient : public QObject
{
    Q_OBJECT
public:
    explicit tcpSocketClient(QObject *parent = nullptr);
    ~tcpSocketClient() override;

    // Makes the socket and starts connecting; a client connects once, later calls do nothing.
    void connectToServer(const QHostAddress &address, quint16 port);

signals:
    void messageReceived(QString sender, QString message);
    void connected(QString name);
    void disconnected();
    void socketErrorOccurred(QString errorString);

public slots:
    // The frame of the letter and the text (UTF-8) and a line feed; nothing over 255 data bytes.
    // Written at once, also while connecting: the socket sends it once connected.
    void sendMessage(char cmd, QString message);

private slots:
    void readSocket();
    void onConnected();
    void onSocketErrorOccurred(QAbstractSocket::SocketError erreur);
    void onDisconnected();

private:
    QTcpSocket *m_socket = nullptr;
    QString m_peerName;
    QByteArray m_partial; // the start of a line whose line feed has not come yet
    bool m_skipToLineEnd = false; // the line outgrew the bound: the rest of it is dropped
};
