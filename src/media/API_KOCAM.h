// The people-counting camera client: the camera's address and the genders and ages of the last
// detections. The connection arrives with the camera issue; until then it holds its
// properties only.
#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class API_KOCAM : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString ip READ ip WRITE setIp NOTIFY ipChanged)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QStringList gender READ gender WRITE setGender NOTIFY genderChanged)
    Q_PROPERTY(QStringList age READ age WRITE setAge NOTIFY ageChanged)

public:
    explicit API_KOCAM(QObject *parent = nullptr);
    ~API_KOCAM() override;

    bool ready() const { return m_ready; }
    QString ip() const { return m_ip; }
    QString port() const { return m_port; }
    QStringList gender() const { return m_gender; }
    QStringList age() const { return m_age; }

    // The setters assign and notify on every write.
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
    bool m_ready = false;
    QString m_ip;
    QString m_port;
    QStringList m_gender;
    QStringList m_age;
};
