// Asks a networked TV, through its local REST interface, to turn its picture for portrait
// players. The address and the pre-shared key are settings; the key goes only into the request
// header, never into a log. Fire and forget: each answer is only logged.
#pragma once

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class TvRotationClient : public QObject
{
    Q_OBJECT
public:
    explicit TvRotationClient(QObject *parent = nullptr);
    ~TvRotationClient() override;

    static QString defaultAddress();
    static QString defaultPreSharedKey();

    // Host of the TV's interface, with ":port" when it is not 80.
    QString address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }
    void setPreSharedKey(const QString &key) { m_preSharedKey = key; }
    // Milliseconds a request may take before it is given up.
    void setTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }

    // The request body for a rotation, as sent.
    static QByteArray rotationBody(int rotation);

public slots:
    // Sends the request and returns at once.
    void setScreenRotation(int rotation);

signals:
    // A reply was logged; ok is false for a network or HTTP error.
    void replyLogged(bool ok);

private:
    void logSonyReply(QNetworkReply *reply);

    QNetworkAccessManager *m_network;
    QString m_address;
    QString m_preSharedKey;
    int m_transferTimeout = 10000;
};
