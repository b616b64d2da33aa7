#include "API_KOCAM.h"

API_KOCAM::API_KOCAM(QObject *parent)
    : QObject(parent)
{ }

API_KOCAM::~API_KOCAM() = default;

void API_KOCAM::setIp(const QString &value)
{
    m_ip = value;
    emit ipChanged();
}

void API_KOCAM::setPort(const QString &value)
{
    m_port = value;
    emit portChanged();
}

void API_KOCAM::setGender(const QStringList &value)
{
    m_gender = value;
    emit genderChanged();
}

void API_KOCAM::setAge(const QStringList &value)
{
    m_age = value;
    emit ageChanged();
}

void API_KOCAM::start() { }
void API_KOCAM::Connexion(const QString &, ushort) { }
void API_KOCAM::communication(char, QByteArray *) { }
void API_KOCAM::Envoyer(QByteArray *) { }
void API_KOCAM::SequencesConnexion() { }
void API_KOCAM::donneesRecues() { }
void API_KOCAM::connecte() { }
void API_KOCAM::deconnecte() { }
void API_KOCAM::erreurSocket(QAbstractSocket::SocketError) { }
