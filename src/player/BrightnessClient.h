// Sends a brightness ratio to the box's local brightness service, one line per connection. The
// connection and the write each have a time limit; nothing blocks, and an absent service is
// given up silently.
#pragma once

#include <QObject>
#include <QString>

class BrightnessClient : public QObject
{
    Q_OBJECT
public:
    explicit BrightnessClient(QObject *parent = nullptr);
    void setService(const QString &host, quint16 port, int waitMs);
    void send(double ratio);

signals:
    void finished(bool written); // for tests: one per send

private:
    QString m_host = QStringLiteral("127.0.0.1");
    quint16 m_port = 9999;
    int m_waitMs = 1000;
};
