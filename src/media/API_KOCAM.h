// The people-counting camera client: connects to the camera named in DATA/KOCAM.txt, asks for
// its information record, starts its sampling, then publishes each batch of detections as two
// parallel lists, gender letters and two-character ages. A 100 ms sequencer drives the steps.
#pragma once

#include "TimerProcess.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

class API_KOCAM : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString ip READ ip WRITE setIp NOTIFY ipChanged)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QStringList gender READ gender WRITE setGender NOTIFY genderChanged)
    Q_PROPERTY(QStringList age READ age WRITE setAge NOTIFY ageChanged)

public:
    // The tick and the answer wait are the camera's 100 ms and 5 s unless a test shortens them.
    explicit API_KOCAM(QObject *parent = nullptr, int tickMs = 100, int waitMs = 5000);
    ~API_KOCAM() override;

    bool ready() const { return m_ready; }
    QString ip() const { return m_ip; }
    QString port() const { return m_port; }
    QStringList gender() const { return m_gender; }
    QStringList age() const { return m_age; }
    int step() const { return m_step; }
    bool isSequencing() const { return m_sequencer.isActive() && !m_abandoned; }

    // ip, gender and age assign and notify on every write; a usable port starts the sequencer.
    void setIp(const QString &value);
    void setPort(const QString &value);
    void setGender(const QStringList &value);
    void setAge(const QStringList &value);

signals:
    void readyChanged();
    void ipChanged();
    void portChanged();
    void genderChanged();
    void ageChanged();

public slots:
    void start();
    void Connexion(const QString &HostAddress, ushort port);
    void communication(char Commande, QByteArray *Data);
    void Envoyer(QByteArray *EnvoiTab);
    void SequencesConnexion();

private slots:
    void donneesRecues();
    void connecte();
    void deconnecte();
    void erreurSocket(QAbstractSocket::SocketError erreur);

private:
    void handleBody(const QByteArray &body, bool *stop);
    void logInformation(const QByteArray &record);
    void waitForAnswer(int retryStep);

    bool m_ready = false;
    QString m_ip;
    QString m_port;
    QStringList m_gender;
    QStringList m_age;

    int m_waitMs;
    QTcpSocket m_socket;
    TimerProcess m_wait;
    QTimer m_sequencer;
    int m_step = 0;
    int m_retries = 0;
    bool m_connected = false;
    bool m_abandoned = false;
    QByteArray m_buffer;
};
