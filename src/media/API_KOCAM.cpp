#include "API_KOCAM.h"

#include "KoCamFrames.h"
#include "MediaLog.h"
#include "PathResolver.h"
#include "TagFileStore.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>

namespace {
const QString errorPrefix = QStringLiteral("<em><font color=\"red\">");
const QString errorSuffix = QStringLiteral("</em>");

QString errorFragment(const QString &message)
{
    return errorPrefix + message + errorSuffix;
}
} // namespace

API_KOCAM::API_KOCAM(QObject *parent, int tickMs, int waitMs)
    : QObject(parent)
    , m_waitMs(waitMs)
{
    m_sequencer.setInterval(tickMs);
    connect(&m_sequencer, &QTimer::timeout, this, &API_KOCAM::SequencesConnexion);
    connect(&m_socket, &QTcpSocket::readyRead, this, &API_KOCAM::donneesRecues);
    connect(&m_socket, &QTcpSocket::connected, this, &API_KOCAM::connecte);
    connect(&m_socket, &QTcpSocket::disconnected, this, &API_KOCAM::deconnecte);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &API_KOCAM::erreurSocket);
}

API_KOCAM::~API_KOCAM()
{
    m_socket.disconnect(this);
    m_socket.abort();
}

void API_KOCAM::setIp(const QString &value)
{
    m_ip = value;
    emit ipChanged();
}

void API_KOCAM::setPort(const QString &value)
{
    m_port = value;
    if (value.isEmpty() || value == QLatin1String("NULL"))
        return;
    m_sequencer.start();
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

void API_KOCAM::Connexion(const QString &HostAddress, ushort port)
{
    m_socket.abort();
    m_socket.connectToHost(HostAddress, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    qCDebug(lcMedia) << "Tentative de connexion en cours...";
    qCDebug(lcMedia).noquote() << QStringLiteral("Adresse IP:") + HostAddress + QStringLiteral(" Port:")
            + QString::number(port);
}

void API_KOCAM::communication(char Commande, QByteArray *Data)
{
    const QByteArray data = Data ? *Data : QByteArray();
    const QByteArray frame = KoCam::buildFrame(Commande, data);
    if (frame.isEmpty()) {
        qCDebug(lcMedia).noquote() << QStringLiteral(
            "ERR007: La taille du tableau à envoyer dépasse 255 valeurs");
        return;
    }
    m_socket.write(frame);
}

void API_KOCAM::Envoyer(QByteArray *EnvoiTab)
{
    if (!EnvoiTab)
        return;
    const qsizetype zero = EnvoiTab->indexOf('\0');
    m_socket.write(zero < 0 ? *EnvoiTab : EnvoiTab->left(zero));
}

void API_KOCAM::waitForAnswer(int retryStep)
{
    // The third send gets no wait of its own: without an answer by the next tick, give up.
    if (m_retries >= 2) {
        m_step = 110;
    } else if (m_wait.isFinished() == 1) {
        ++m_retries;
        m_step = retryStep;
    }
}

void API_KOCAM::SequencesConnexion()
{
    if (m_abandoned)
        return;
    qCDebug(lcMedia).noquote() << QTime::currentTime().toString(QStringLiteral("hh:mm:ss-->"))
            + QStringLiteral("EtapesConnexion Camera:") + QString::number(m_step);
    switch (m_step) {
    case 0: {
        const QString file = QStringLiteral("DATA/KOCAM.txt");
        if (!QFileInfo::exists(resolvePath(file))) {
            m_sequencer.stop();
            break;
        }
        const QString address = getParam(QStringLiteral("IpCamera"), file);
        if (address.isEmpty() || address == QLatin1String("NULL")) {
            m_sequencer.stop();
            break;
        }
        setIp(address);
        m_step = 1;
        break;
    }
    case 1:
        m_wait.start(m_waitMs);
        Connexion(m_ip, ushort(m_port.toUInt()));
        m_retries = 0;
        m_step = 2;
        break;
    case 2:
        if (m_wait.isFinished() == 1)
            m_step = 1;
        if (m_connected) {
            m_retries = 0;
            m_step = 3;
            m_ready = true;
            emit readyChanged();
        }
        break;
    case 3:
        m_wait.start(m_waitMs);
        m_step = 4;
        break;
    case 4:
        qCDebug(lcMedia) << "----- Informations de la CPU ------";
        communication('G', nullptr);
        m_step = 5;
        break;
    case 5:
        waitForAnswer(3);
        break;
    case 6:
        m_retries = 0;
        m_step = 10;
        break;
    case 10:
        m_wait.start(m_waitMs);
        m_step = 11;
        break;
    case 11:
        qCDebug(lcMedia) << "----- Start sampling------";
        communication('S', nullptr);
        m_step = 12;
        break;
    case 12:
        waitForAnswer(10);
        break;
    case 13:
        m_retries = 0;
        m_sequencer.stop();
        break;
    case 110:
        qCDebug(lcMedia) << "Communication abandonnée!!!";
        m_step = 111;
        break;
    case 111:
        // No later tick, and no later port write, runs a step again.
        m_abandoned = true;
        m_sequencer.stop();
        disconnect(&m_sequencer, &QTimer::timeout, this, &API_KOCAM::SequencesConnexion);
        m_step = 0;
        break;
    default:
        break;
    }
}

void API_KOCAM::donneesRecues()
{
    if (m_socket.bytesAvailable() <= 0)
        return;
    m_buffer.append(m_socket.readAll());
    const QList<QByteArray> bodies = KoCam::extractBodies(m_buffer);
    for (const QByteArray &body : bodies) {
        bool stop = false;
        handleBody(body, &stop);
        if (stop)
            break;
    }
}

void API_KOCAM::handleBody(const QByteArray &body, bool *stop)
{
    qCDebug(lcMedia).noquote() << QStringLiteral("Trame recue:") << QString::fromLatin1(body);
    switch (KoCam::checkBody(body)) {
    case KoCam::BodyCheck::Rejected:
        qCDebug(lcMedia).noquote() << QStringLiteral("ERR009: la commande envoyée est non valide.");
        *stop = true;
        return;
    case KoCam::BodyCheck::BadLength:
        qCDebug(lcMedia).noquote() << QStringLiteral("ERR010: la taille du message n'est pas correct.");
        *stop = true;
        return;
    case KoCam::BodyCheck::BadChecksum:
        qCDebug(lcMedia).noquote() << QStringLiteral("ERR011: le Checksum du message n'est pas correct.");
        *stop = true;
        return;
    case KoCam::BodyCheck::Good:
        break;
    }
    const QByteArray data = KoCam::bodyData(body);
    switch (body.at(0)) {
    case 'G':
        logInformation(data);
        // Only an answer awaited moves the sequencer on: a late one cannot push it past the
        // step that waits for the next answer.
        if (m_step >= 3 && m_step <= 5)
            m_step = 6;
        else
            qCDebug(lcMedia) << "Réponse G hors séquence à l'étape" << m_step;
        break;
    case 'S':
        if (m_step >= 10 && m_step <= 12)
            m_step = 13;
        else
            qCDebug(lcMedia) << "Réponse S hors séquence à l'étape" << m_step;
        break;
    case 'A': {
        const qsizetype groups = (data.size() - 4) / 3;
        if (groups <= 0)
            break;
        m_gender.clear();
        m_age.clear();
        for (qsizetype i = 0; i < groups; ++i) {
            m_gender << QString::fromLatin1(data.mid(4 + 3 * i, 1));
            m_age << QString::fromLatin1(data.mid(5 + 3 * i, 2));
        }
        emit genderChanged();
        emit ageChanged();
        break;
    }
    default:
        break;
    }
}

void API_KOCAM::logInformation(const QByteArray &record)
{
    const auto field
        = [&record](int position, int width) { return QString::fromLatin1(record.mid(position, width)); };
    const auto line = [](const QString &label, const QString &value) {
        qCDebug(lcMedia).noquote() << label.rightJustified(20) + value;
    };
    qCDebug(lcMedia).noquote() << QStringLiteral("Date et Heure:")
            + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy-hh:mm:ss"));
    line(QStringLiteral("Marque:"), field(20, 20));
    line(QStringLiteral("Modèle:"), field(40, 20));
    line(QStringLiteral("N° de série:"), field(60, 10));
    line(QStringLiteral("Version:"), field(0, 20));
    line(QStringLiteral("Date de fabrication:"), field(70, 10));
    line(QStringLiteral("Mode Carte:"), field(80, 6));
    line(QStringLiteral("Ip Carte:"), field(86, 15));
    line(QStringLiteral("Port Carte:"), field(101, 5));
}

void API_KOCAM::connecte()
{
    if (m_connected)
        return;
    m_connected = true;
    qCDebug(lcMedia) << "Connexion réussie !";
}

void API_KOCAM::deconnecte()
{
    m_connected = false;
    qCDebug(lcMedia).noquote() << QStringLiteral("ERR001: Déconnecté du serveur </em>");
}

void API_KOCAM::erreurSocket(QAbstractSocket::SocketError erreur)
{
    m_connected = false;
    QString message;
    switch (erreur) {
    case QAbstractSocket::HostNotFoundError:
        message = errorFragment(
            QStringLiteral("ERR002: le serveur n'a pas pu être trouvé. (Vérifiez l'IP et le port)."));
        break;
    case QAbstractSocket::ConnectionRefusedError:
        message = errorFragment(
            QStringLiteral("ERR003: le serveur a refusé la connexion. (Vérifiez l'IP et le port)."));
        break;
    case QAbstractSocket::RemoteHostClosedError:
        message = errorFragment(QStringLiteral("ERR004: le serveur a coupé la connexion."));
        break;
    case QAbstractSocket::NetworkError:
        message = errorFragment(QStringLiteral("ERR005: Problème sur le réseau. (Vérifier les câbles)."));
        break;
    case QAbstractSocket::UnknownSocketError:
        message = errorFragment(QStringLiteral("ERR005: Problème sur le réseau. (Vérifier les câbles)."))
            + QStringLiteral(" ") + errorFragment(QStringLiteral("ERR006: Erreur non connue."));
        break;
    default:
        message = errorFragment(QStringLiteral("ERR00X: ") + m_socket.errorString());
        break;
    }
    qCDebug(lcMedia).noquote() << message;
}
