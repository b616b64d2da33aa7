#include "ListNetworkDevices.h"

#include "ChildObjects.h"
#include "ControlRecords.h"
#include "DeviceSettings.h"
#include "DevicesLog.h"
#include "DiscoveryRules.h"
#include "OutsideText.h"
#include "SyncSettings.h"
#include "TcpFrame.h"
#include "TimerProcess.h"
#include "classVersion.h"
#include "tcpSocketClient.h"

#include <QDebug>
#include <QHostAddress>
#include <QSet>
#include <QTimer>

namespace {

const QString discoveryOnlyLevel = QStringLiteral("6");
// A whole "G" reply as kept: letter, LEN and the record up to its one-character level.
constexpr int informationSize = 3 + 221;

enum Step {
    Start = 0,
    Connect = 1,
    ConnectWait = 2,
    AskInformation = 3,
    InformationWait = 4,
    ReadInformation = 5,
    JoinGroup = 6,
    NextPoll = DiscoveryRules::NextPoll,
    AskStatus = 8,
    StatusWait = 9,
    ReadStatus = 10,
    Decide = 11,
    RestartPlaylists = DiscoveryRules::RestartPlaylists,
    MoveVideos = DiscoveryRules::MoveVideos,
    Finished = 100,
    NothingFound = 110,
};

QString forLog(const QString &text)
{
    return OutsideText::forLog(text);
}

QString frameErrorLine(const TcpFrame::Check &check, const QString &sender)
{
    QString line = TcpFrame::errorMessage(check.error);
    if (check.error == TcpFrame::Error::BadLength) {
        bool hex = false;
        const int declared = check.declaredLength.toInt(&hex, 16);
        line += QStringLiteral(" Taille reçu=%1 Taille calculé=").arg(check.receivedLength)
            + (hex && check.declaredLength.size() == 2
                    ? QString::number(declared)
                    : QLatin1Char('"') + OutsideText::forLog(check.declaredLength) + QLatin1Char('"'));
    }
    return line + QStringLiteral(" (") + sender + QLatin1Char(')');
}

} // namespace

ListNetworkDevices::ListNetworkDevices(QObject *parent)
    : QObject(parent)
    , m_wait(new TimerProcess(this))
{
    m_stepTimer
        = ChildObjects::makeTimer(this, DeviceSettings::discoveryPeriod(DeviceSettings::DiscoveryStepTick),
            ChildObjects::Shot::Repeating, &ListNetworkDevices::slotRechercheIp, "discoveryStep");
    const bool discoveryOnly = classVersion::Telecommande() == discoveryOnlyLevel;
    m_discoveryTimer = ChildObjects::makeTimer(this,
        DeviceSettings::discoveryPeriod(discoveryOnly ? DeviceSettings::DiscoveryOnlyFirstScan
                                                      : DeviceSettings::DiscoveryMasterFirstScan),
        ChildObjects::Shot::Single, &ListNetworkDevices::slotUpdateTcpDevicesDiscoverExecute,
        "discoveryStart");
    m_discoveryTimer->start();
}

void ListNetworkDevices::slotUpdateTcpDevicesDiscover()
{
    m_discoveryTimer->start();
}

void ListNetworkDevices::slotUpdateTcpDevicesDiscoverExecute()
{
    m_names.clear();
    m_step = Start;
    m_message.clear();
    m_addresses = DiscoveryRules::addressList(
        SyncSettings::networkInterfaces(), DeviceSettings::discoveryInterfaces());
    m_stepTimer->start();
}

void ListNetworkDevices::connectClicked(QString address)
{
    auto *client = new tcpSocketClient(this);
    connect(client, &tcpSocketClient::messageReceived, this, &ListNetworkDevices::onMessageReceived);
    connect(client, &tcpSocketClient::disconnected, this,
        [] { qCDebug(lcDevices).noquote() << "clientDisconnected()"; });
    connect(client, &tcpSocketClient::connected, this, [](const QString &name) {
        qCDebug(lcDevices).noquote() << QStringLiteral("Joined with %1.\n").arg(name);
    });
    connect(client, &tcpSocketClient::socketErrorOccurred, this, [](const QString &error) {
        qCDebug(lcDevices).noquote() << QStringLiteral("Erreur:") + OutsideText::forLog(error);
    });
    connect(this, &ListNetworkDevices::sendMessage, client, &tcpSocketClient::sendMessage);
    client->connectToServer(QHostAddress(address), DeviceSettings::controlPort());
    m_clients.append(client);
}

void ListNetworkDevices::onMessageReceived(const QString &sender, const QString &line)
{
    if (!m_controls.isEmpty() && !m_controls.contains(sender))
        return;
    const QByteArray bytes = line.toUtf8();
    qsizetype from = 0;
    QByteArrayView frame;
    while (TcpFrame::nextFrame(bytes, from, &frame)) {
        const TcpFrame::Check check = TcpFrame::check(frame);
        if (check.error != TcpFrame::Error::None) {
            // The rest of the line is dropped; its earlier frames stay.
            qCDebug(lcDevices).noquote() << frameErrorLine(check, sender);
            return;
        }
        m_replies.append({ sender, QString::fromUtf8(frame.first(frame.size() - 2)) });
    }
}

void ListNetworkDevices::wait(int period)
{
    m_wait->start(DeviceSettings::discoveryPeriod(DeviceSettings::DiscoveryPeriod(period)));
}

bool ListNetworkDevices::waitIsOver() const
{
    return m_wait->isFinished() == 1;
}

void ListNetworkDevices::slotRechercheIp()
{
    switch (m_step) {
    case Start:
        m_message = QStringLiteral("Recherche en cours...");
        m_names.clear();
        m_controls.clear();
        m_step = m_addresses.isEmpty() ? NothingFound : Connect;
        break;
    case Connect:
        qCDebug(lcDevices).noquote() << QStringLiteral("Nbre d'adresse IP=")
                + QString::number(m_addresses.size());
        for (const QString &address : std::as_const(m_addresses)) {
            qCDebug(lcDevices).noquote()
                << QStringLiteral("ListNetworkDevices->connectClicked()[adresse IP]=") + address;
            connectClicked(address);
        }
        wait(DeviceSettings::DiscoveryConnectWait);
        m_step = ConnectWait;
        break;
    case ConnectWait:
    case InformationWait:
        if (waitIsOver())
            ++m_step;
        break;
    case AskInformation:
        m_replies.clear();
        emit sendMessage('G', QString());
        wait(DeviceSettings::DiscoveryInformationWait);
        m_step = InformationWait;
        break;
    case ReadInformation:
        readInformationReplies();
        for (tcpSocketClient *client : std::as_const(m_clients))
            client->deleteLater();
        m_clients.clear();
        m_step = JoinGroup;
        break;
    case JoinGroup:
        m_names.removeDuplicates();
        m_step = NextPoll;
        m_badPolls = 0;
        for (const QString &address : std::as_const(m_controls)) {
            qCDebug(lcDevices).noquote() << QStringLiteral("Adresse IP à controler=") + address;
            connectClicked(address);
        }
        break;
    case NextPoll:
        if (classVersion::Telecommande() == discoveryOnlyLevel) {
            m_step = Finished;
            break;
        }
        m_replies.clear();
        m_playlists.clear();
        m_slides.clear();
        m_elapsed.clear();
        wait(DeviceSettings::DiscoveryPollPause);
        m_step = AskStatus;
        break;
    case AskStatus:
        if (waitIsOver()) {
            emit sendMessage('D', QString());
            wait(DeviceSettings::DiscoveryPollWait);
            m_step = StatusWait;
        }
        break;
    case StatusWait:
        if (waitIsOver() || statusSenderCount() >= m_controls.size())
            m_step = ReadStatus;
        break;
    case ReadStatus:
        readStatusReplies();
        m_step = Decide;
        break;
    case Decide:
        decide();
        break;
    case RestartPlaylists:
        emit sendMessage('Y', QStringLiteral("10000"));
        m_step = NextPoll;
        break;
    case MoveVideos: {
        const QString time = QString::number(m_synchroTime);
        qCDebug(lcDevices).noquote() << QStringLiteral("Nous synchronisons l'affiche à ") + time
                + QStringLiteral("ms");
        // A time of five digits or more goes whole: the boxes read the whole field.
        emit sendMessage('K', ControlRecords::padded(time, 4));
        m_step = NextPoll;
        break;
    }
    case NothingFound:
        m_message = QStringLiteral("Aucun appareil compatible trouvé");
        qCDebug(lcDevices).noquote() << QStringLiteral("ListNetworkDevices-->") + m_message;
        m_stepTimer->stop();
        break;
    default:
        m_message = QStringLiteral("Recherche terminée");
        qCDebug(lcDevices).noquote() << QStringLiteral("ListNetworkDevices-->") + m_message;
        m_stepTimer->stop();
        m_step = Start;
        break;
    }
}

void ListNetworkDevices::readInformationReplies()
{
    for (const Reply &reply : std::as_const(m_replies)) {
        if (!reply.text.startsWith(QLatin1Char('G'))) {
            qCDebug(lcDevices).noquote()
                << QStringLiteral("ListNetworkDevices-->Réponse ignorée de %1: ").arg(reply.sender)
                    + forLog(reply.text.left(1));
            continue;
        }
        if (reply.text.size() < informationSize)
            qCDebug(lcDevices).noquote()
                << QStringLiteral("ListNetworkDevices-->Réponse G incomplète de %1 (%2 caractères)")
                       .arg(reply.sender)
                       .arg(reply.text.size());
        const DiscoveryRules::BoxInformation box = DiscoveryRules::readInformation(reply.text);
        qCDebug(lcDevices).noquote() << QStringLiteral("       S/N: ") + forLog(box.serial);
        qCDebug(lcDevices).noquote() << QStringLiteral("    Compte: ") + forLog(box.account);
        qCDebug(lcDevices).noquote() << QStringLiteral("    Marque: ") + forLog(box.brand);
        qCDebug(lcDevices).noquote() << QStringLiteral("    Modèle: ") + forLog(box.model);
        qCDebug(lcDevices).noquote() << QStringLiteral("   Version: ") + forLog(box.version);
        qCDebug(lcDevices).noquote() << QStringLiteral("   Domaine: ") + forLog(box.domain);
        qCDebug(lcDevices).noquote() << QStringLiteral("       Nom: ") + forLog(box.playerName);
        qCDebug(lcDevices).noquote() << QStringLiteral("  Commande: ") + forLog(box.level);
        if (box.level == QLatin1String("7"))
            qCDebug(lcDevices).noquote() << QStringLiteral("Adresse IP *NFC_SLAVE*: ") + reply.sender;
        else if (DiscoveryRules::isCompatible(box.level))
            qCDebug(lcDevices).noquote() << QStringLiteral("Adresse IP: ") + reply.sender;
        if (DiscoveryRules::isCompatible(box.level)) {
            // A box that answered through two connections is one member.
            if (!m_controls.contains(reply.sender))
                m_controls.append(reply.sender);
            m_names.append(DiscoveryRules::nameEntry(box, reply.sender));
        }
        qCDebug(lcDevices).noquote() << "----------------------------";
    }
}

int ListNetworkDevices::statusSenderCount() const
{
    QSet<QString> senders;
    for (const Reply &reply : m_replies) {
        if (reply.text.startsWith(QLatin1Char('D')))
            senders.insert(reply.sender);
    }
    return int(senders.size());
}

void ListNetworkDevices::readStatusReplies()
{
    // One status per box: a double answer counts once.
    QSet<QString> read;
    for (const Reply &reply : std::as_const(m_replies)) {
        if (!reply.text.startsWith(QLatin1Char('D')) || read.contains(reply.sender))
            continue;
        read.insert(reply.sender);
        const DiscoveryRules::BoxStatus status = DiscoveryRules::readStatus(reply.text);
        m_playlists.append(status.playlist);
        m_slides.append(status.slide);
        m_elapsed.append(status.elapsedMs);
        qCDebug(lcDevices).noquote() << QStringLiteral("      m_tps: ") + forLog(status.elapsedText);
    }
}

void ListNetworkDevices::decide()
{
    const DiscoveryRules::Decision decision
        = DiscoveryRules::decide(m_playlists, m_slides, m_elapsed, m_badPolls);
    qCDebug(lcDevices).noquote() << QStringLiteral("differencePlaylist: ")
            + QString::number(decision.playlistSpread);
    qCDebug(lcDevices).noquote() << QStringLiteral("differenceSlide: ")
            + QString::number(decision.slideSpread);
    qCDebug(lcDevices).noquote() << QStringLiteral("  Nbre synchro: ") + QString::number(decision.count);
    qCDebug(lcDevices).noquote() << QStringLiteral("difference(ms): ")
            + QString::number(decision.elapsedSpread);
    qCDebug(lcDevices).noquote() << QStringLiteral("  validSynchro: ") + QString::number(m_badPolls);
    m_badPolls = decision.badPolls;
    m_step = decision.next;
}

void ListNetworkDevices::slotSendSynchro()
{
    emit sendMessage('K', ControlRecords::padded(QStringLiteral("-1"), 4));
}

void ListNetworkDevices::slotSendVideoSynchro(QString pos)
{
    emit sendMessage('K', ControlRecords::padded(pos, 4));
}

void ListNetworkDevices::slotSynchroTime(int pos)
{
    m_synchroTime = pos;
}

void ListNetworkDevices::slotSendNfcCode(QString nfc, int tpsAquisition)
{
    Q_UNUSED(tpsAquisition) // the boxes take their own acquisition time
    emit sendMessage('Q', ControlRecords::padded(nfc, 20));
}

void ListNetworkDevices::slotSendMessage(char mcmd, QString message)
{
    emit sendMessage(mcmd, message);
}
