#include "classTcpServer.h"

#include "ControlRules.h"
#include "ControlWrites.h"
#include "DeviceSettings.h"
#include "DevicesLog.h"
#include "OutsideText.h"
#include "ProcessRunner.h"
#include "SyncRules.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TcpFrame.h"
#include "classParam.h"
#include "classVersion.h"

#include <QDebug>
#include <QFileInfo>
#include <QHostInfo>
#include <QMetaEnum>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Bounds what Qt reads ahead of us from one peer: a faster sender waits on TCP instead.
constexpr qint64 socketReadBufferSize = 64 * 1024;
// A peer that sends requests but reads no replies is read no further until this much has gone out.
constexpr qint64 pendingRepliesLimit = 256 * 1024;

const QString networkFile = QStringLiteral("DATA/NETWORK.txt");
const QString screenFile = QStringLiteral("DATA/SCREEN.txt");

QString logText(const QString &text)
{
    return OutsideText::forLog(text);
}

void logFrameError(const TcpReceiveBuffer::Event &event)
{
    const TcpFrame::Check &check = event.check;
    if (check.error == TcpFrame::Error::BadLength) {
        QStringList frames;
        for (const QByteArray &frame : event.frames)
            frames.append(QLatin1Char('"') + OutsideText::forLog(frame) + QLatin1Char('"'));
        qCDebug(lcDevices).noquote() << QStringLiteral("TramesRecues=(") + frames.join(QStringLiteral(", "))
                + QLatin1Char(')');
        bool hex = false;
        const int declared = check.declaredLength.toInt(&hex, 16);
        const QString declaredText = hex && check.declaredLength.size() == 2
            ? QString::number(declared)
            : QLatin1Char('"') + OutsideText::forLog(check.declaredLength) + QLatin1Char('"');
        qCDebug(lcDevices).noquote() << TcpFrame::errorText(check.error)
                + QStringLiteral(" Taille reçu=%1 Taille calculé=").arg(check.receivedLength) + declaredText;
        return;
    }
    qCDebug(lcDevices).noquote() << TcpFrame::errorText(check.error);
}

} // namespace

classTcpServer::classTcpServer(QObject *parent)
    : QObject(parent)
{ }

classTcpServer::~classTcpServer()
{
    // A socket that closes while it is destroyed must not call back into a half-destroyed server.
    for (QTcpSocket *socket : std::as_const(m_clients)) {
        socket->disconnect(this);
        delete socket;
    }
}

void classTcpServer::startServer(quint16 port)
{
    delete m_server; // a second start listens anew; the accepted connections stay
    m_server = new QTcpServer(this);
    if (!m_server->listen(DeviceSettings::controlListenAddress(), port)) {
        const QString reason = m_server->errorString();
        qCDebug(lcDevices).noquote() << QStringLiteral("Le serveur n'a pas pu être démarré. Raison :<br />")
                + reason;
        if (reason.contains(QLatin1String("The bound address is already in use")))
            qCDebug(lcDevices).noquote() << "ATTENTION: Une autre execution est déjà en cours-> Nous devons "
                                            "terminer cette execution!!!";
        delete m_server;
        m_server = nullptr;
        return;
    }
    qCDebug(lcDevices).noquote() << QStringLiteral(
        "Le serveur a été démarré sur le port <strong>%1</strong>.")
                                        .arg(m_server->serverPort());
    connect(m_server, &QTcpServer::newConnection, this, &classTcpServer::nouvelleConnexion);
}

quint16 classTcpServer::serverPort() const
{
    return m_server ? m_server->serverPort() : 0;
}

void classTcpServer::nouvelleConnexion()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket *socket = m_server->nextPendingConnection();
        // Owned here, so that restarting the listener leaves the connections alone.
        socket->setParent(this);
        socket->setReadBufferSize(socketReadBufferSize);
        Peer peer;
        peer.address = socket->peerAddress();
        // The dual-stack socket shows IPv4 peers as ::ffff:a.b.c.d; the log names them plainly.
        bool isV4 = false;
        const quint32 v4 = peer.address.toIPv4Address(&isV4);
        peer.name = isV4 ? QHostAddress(v4).toString() : peer.address.toString();
        m_clients.append(socket);
        m_peers.insert(socket, peer);
        qCDebug(lcDevices).noquote() << QStringLiteral(
                                            "classTcpServer-->Nouvelle connexion!!!-->Nombre de connexion:")
                + QString::number(m_clients.size());
        // Notifications first, then what came with the connection: nothing waits, nothing is missed.
        connect(socket, &QTcpSocket::readyRead, this, &classTcpServer::readSocket);
        connect(socket, &QTcpSocket::disconnected, this, &classTcpServer::onClientDisconnected);
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            if (socket->bytesToWrite() < pendingRepliesLimit && socket->bytesAvailable() > 0)
                readFrom(socket);
        });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void classTcpServer::onClientDisconnected()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket || !m_peers.contains(socket))
        return;
    // Commands that came just before the close still take effect.
    if (socket->isReadable() && socket->bytesAvailable() > 0)
        readFrom(socket);
    Peer peer = m_peers.take(socket);
    const qsizetype dropped = peer.buffer.clear();
    if (dropped > 0)
        qCDebug(lcDevices).noquote() << QStringLiteral(
            "classTcpServer-->Trame incomplète abandonnée à la fermeture (%1 octets)")
                                            .arg(dropped);
    emit clientDisconnected(peer.name);
    qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->Déconnecté:") + peer.name;
    m_clients.removeOne(socket);
    socket->deleteLater();
}

void classTcpServer::readSocket()
{
    if (auto *socket = qobject_cast<QTcpSocket *>(sender()))
        readFrom(socket);
}

void classTcpServer::readFrom(QTcpSocket *socket)
{
    auto peer = m_peers.find(socket);
    if (peer == m_peers.end())
        return;
    // Left unread, the requests wait in Qt's bounded read buffer and then in TCP's: the sender
    // slows down instead of our replies piling up.
    if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() >= pendingRepliesLimit)
        return;
    const QByteArray bytes = socket->readAll();
    const QList<TcpReceiveBuffer::Event> events = peer->buffer.append(bytes);
    // A slot of ours may spin an event loop that reads another connection.
    QTcpSocket *const outer = m_replyTo;
    for (const TcpReceiveBuffer::Event &event : events) {
        if (!m_peers.contains(socket))
            break; // closed while answering
        m_replyTo = socket;
        switch (event.kind) {
        case TcpReceiveBuffer::Event::Kind::Frame:
            interpret(event.payload);
            break;
        case TcpReceiveBuffer::Event::Kind::FrameError:
            logFrameError(event);
            emit SignalMessage(TcpFrame::errorMessage(event.check.error));
            break;
        case TcpReceiveBuffer::Event::Kind::Identity:
            answerIdentity(socket);
            break;
        case TcpReceiveBuffer::Event::Kind::Purged:
            qCDebug(lcDevices).noquote() << QStringLiteral(
                "classTcpServer-->Trame sans fin abandonnée: %1 octets sans ETX ni fin de ligne")
                                                .arg(event.purged);
            break;
        }
    }
    m_replyTo = outer;
}

void classTcpServer::answerIdentity(QTcpSocket *socket)
{
    classParam box;
    m_identity = box.readParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
    QByteArray out;
    for (const QStringList &row : std::as_const(m_identity)) {
        for (const QString &text : row)
            out += text.toUtf8() + '\n';
    }
    if (!out.isEmpty() && socket->state() == QAbstractSocket::ConnectedState)
        socket->write(out);
}

QByteArray classTcpServer::frameLine(char letter, const QString &data)
{
    QByteArray line = TcpFrame::build(letter, data.toUtf8());
    if (!line.isEmpty())
        line.append(TcpFrame::LineFeed);
    return line;
}

void classTcpServer::reply(char letter, const QString &data)
{
    writeReply(frameLine(letter, data));
}

void classTcpServer::writeReply(const QByteArray &line)
{
    if (line.isEmpty()) {
        // Nothing else hears the message: the log says it too.
        qCDebug(lcDevices).noquote() << TcpFrame::oversizeMessage();
        emit SignalMessage(TcpFrame::oversizeMessage());
        return;
    }
    if (m_replyTo && m_replyTo->state() == QAbstractSocket::ConnectedState)
        m_replyTo->write(line);
}

void classTcpServer::interpret(const QByteArray &payload)
{
    const char letter = payload.at(0);
    if (ControlRules::isGated(letter) && !ControlRules::levelAllows(classVersion::Telecommande())) {
        qCDebug(lcDevices).noquote() << QStringLiteral(
            "classTcpServer-->Commande %1 ignorée: niveau de télécommande \"%2\"")
                                            .arg(QString(QLatin1Char(letter)), classVersion::Telecommande());
        return;
    }
    if (queries(letter, payload) || settingsWrites(letter, payload) || listsAndStatus(letter, payload)
        || playerDrives(letter, payload))
        return;
    if (letter == 'M') {
        answerServiceMessage(payload);
        return;
    }
    qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->Commande inconnue: ")
            + OutsideText::forLog(payload.left(1));
}

bool classTcpServer::queries(char letter, const QByteArray &payload)
{
    switch (letter) {
    case 'G': {
        const QString data = informationData();
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->GetInformation:") + logText(data);
        reply(letter, data);
        return true;
    }
    case 'H': {
        const QString data = addressData();
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->GetInformation2:") + logText(data);
        reply(letter, data);
        return true;
    }
    case 'I': {
        const QString data = ControlRecords::text(
            ControlRecords::NetworkRecord { getParam(QStringLiteral("IP_MODE"), networkFile),
                getParam(QStringLiteral("ADRESS_IP"), networkFile),
                getParam(QStringLiteral("ADRESS_MASK"), networkFile),
                getParam(QStringLiteral("ADRESS_GATEWAY"), networkFile),
                getParam(QStringLiteral("ADRESS_DNS"), networkFile) });
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->GetParameters:") + logText(data);
        reply(letter, data);
        return true;
    }
    case 'J': {
        const ControlRecords::WifiScreenRecord record { getParam(QStringLiteral("SSIDCACHE"), networkFile),
            getParam(QStringLiteral("#011#"), networkFile), getParam(QStringLiteral("#012#"), networkFile),
            getParam(QStringLiteral("#300#"), screenFile), getParam(QStringLiteral("#LARGEUR#"), screenFile),
            getParam(QStringLiteral("#HAUTEUR#"), screenFile) };
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->GetParameters2:")
                + logText(ControlRecords::maskedText(record));
        reply(letter, ControlRecords::text(record));
        return true;
    }
    case 'K':
        answerSynchro(payload);
        return true;
    case 'L': {
        emit signalStatusOlfactif();
        const QString data = ControlRecords::text(m_scent);
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->GetStatusOlfactif:") + logText(data);
        reply(letter, data);
        return true;
    }
    default:
        return false;
    }
}

bool classTcpServer::settingsWrites(char letter, const QByteArray &payload)
{
    switch (letter) {
    case 'S':
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->SetParameters:")
                + OutsideText::forLog(payload);
        ControlWrites::writeNetworkSettings(payload);
        break;
    case 'T':
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->SetParameters2:")
                + OutsideText::forLog(ControlRules::masked(
                    payload, ControlWrites::wifiKeyPosition, ControlWrites::wifiKeyWidth));
        ControlWrites::writeWifiAndScreen(payload);
        break;
    case 'U':
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->SetSystem:")
                + OutsideText::forLog(payload);
        ControlWrites::writeSystem(payload);
        break;
    case 'V':
        qCDebug(lcDevices).noquote() << "classTcpServer-->ResetSystem";
        ControlWrites::removeDataFile(QStringLiteral("DATA/BOX.lupub"));
        break;
    case 'W':
        qCDebug(lcDevices).noquote() << "classTcpServer-->ActiveDebug";
        ControlWrites::removeDataFile(QStringLiteral("DebugActif.txt"));
        break;
    case 'X':
        qCDebug(lcDevices).noquote() << "classTcpServer-->ActiveReboot";
        break;
    default:
        return false;
    }
    // The peer hears the answer before the box saves its network settings or reboots.
    reply(letter, QString());
    if (m_replyTo)
        m_replyTo->flush();
    if (letter == 'S' || letter == 'T')
        emit signalSaveNetworkConfig();
    else
        slotReboot();
    return true;
}

bool classTcpServer::listsAndStatus(char letter, const QByteArray &payload)
{
    QString data;
    switch (letter) {
    case 'A':
        data = ControlRules::nextEntry(m_connectionTests, m_connectionTestCursor);
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->TestConnexion:") + logText(data);
        break;
    case 'B':
        m_slideCursor = 0;
        if (m_playlistNames.isEmpty()) {
            data = QStringLiteral("END");
        } else if (m_playlistNameCursor < 0 || m_playlistNameCursor >= m_playlistNames.size()) {
            data = QStringLiteral("END");
            m_playlistNameCursor = 0;
        } else {
            const QString &name = m_playlistNames.at(m_playlistNameCursor);
            data = m_playlistNameCursor < m_playlistPriorities.size() ? ControlRecords::padded(name, 50)
                    + ControlRecords::padded(m_playlistPriorities.at(m_playlistNameCursor), 10)
                                                                      : ControlRecords::padded(name, 60);
            ++m_playlistNameCursor;
        }
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->GetPlaylistName:") + logText(data);
        break;
    case 'C': {
        m_playlistNameCursor = 0;
        const int index = ControlRules::number(ControlRules::field(payload, 1, 2));
        data = index >= 0 && index < m_slides.size()
            ? ControlRules::nextEntry(m_slides.at(index), m_slideCursor)
            : QStringLiteral("END");
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->GetSlide:") + logText(data);
        break;
    }
    case 'E':
        data = ControlRules::nextEntry(m_ssids, m_ssidCursor);
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->GetSsid:") + logText(data);
        break;
    case 'F':
        reply(letter, QString::number(m_sav).leftJustified(2, QLatin1Char(' ')) + m_savUrl);
        m_sav = 0;
        m_savUrl.clear();
        return true;
    case 'N':
        data = m_foreground ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case 'D':
        answerStatus();
        return true;
    default:
        return false;
    }
    reply(letter, data);
    return true;
}

bool classTcpServer::playerDrives(char letter, const QByteArray &payload)
{
    using ControlRules::field;
    using ControlRules::number;
    const auto logValue = [](const char *label, const QString &value) {
        qCDebug(lcDevices).noquote() << QLatin1String(label) + value;
    };
    switch (letter) {
    case 'Y':
    case 'R': {
        const int command = qMax(0, number(field(payload, 1, 1)));
        const int playlist = qMax(0, number(field(payload, 2, 2)));
        const int slide = qMax(0, number(field(payload, 4, 2)));
        const bool music = letter == 'R';
        logValue(music ? "classTcpServer-->      MusicCommande=" : "classTcpServer-->      Commande=",
            QString::number(command));
        logValue(music ? "classTcpServer-->MusicPlaylistNumber=" : "classTcpServer-->PlaylistNumber=",
            QString::number(playlist));
        logValue(music ? "classTcpServer-->   MusicSlideNumber=" : "classTcpServer-->   SlideNumber=",
            QString::number(slide));
        if (music)
            emit signalPlaylistSlideMusic(command, playlist, slide);
        else
            emit signalPlaylistSlide(command, playlist, slide);
        break;
    }
    case 'Z':
        m_status.standby = number(field(payload, 1, 1));
        m_status.scentState = number(field(payload, 2, 1));
        m_status.volume = number(field(payload, 3, 3));
        m_status.scentLevel = number(field(payload, 6, 3));
        m_status.brightness = number(field(payload, 9, 3));
        m_statusLine.clear();
        logValue("classTcpServer-->Etat de la veille =", QString::number(m_status.standby));
        logValue("classTcpServer-->Etat du parfum =", QString::number(m_status.scentState));
        logValue("classTcpServer-->volume =", QString::number(m_status.volume));
        logValue("classTcpServer-->parfum =", QString::number(m_status.scentLevel));
        logValue("classTcpServer-->lumino =", QString::number(m_status.brightness));
        emit signalActions(
            m_status.standby, m_status.scentState, m_status.volume, m_status.scentLevel, m_status.brightness);
        break;
    case 'Q': {
        QString code = field(payload, 1, 20);
        code.remove(QLatin1Char(' '));
        logValue("classTcpServer-->NfcCode=", logText(code));
        emit signalNfcCode(code, 2000);
        break;
    }
    case 'O': {
        const int volume = number(field(payload, 1, 3));
        logValue("classTcpServer-->Music volume =", QString::number(volume));
        emit signalActionsMusicVolume(volume);
        break;
    }
    case 'P': {
        bool ok = false;
        long position = field(payload, 1, 10).trimmed().toLong(&ok);
        if (!ok)
            position = 0;
        logValue("classTcpServer-->Music position =", QString::number(position));
        emit signalActionsMusicPosition(position);
        break;
    }
    default:
        return false;
    }
    reply(letter, QString());
    return true;
}

void classTcpServer::answerSynchro(const QByteArray &payload)
{
    qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->SetSynchro:")
            + OutsideText::forLog(payload);
    if (payload.size() >= 5) {
        // The whole field: a position of five digits or more is not cut.
        const QString position = QString::fromUtf8(payload.mid(1)).trimmed();
        qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->SetSynchro: position=")
                + logText(position);
        if (position == QLatin1String("-1"))
            emit signalSynchro();
        else
            emit signalVideoSynchro(ControlRules::number(position));
    }
    reply('K', QString());
}

void classTcpServer::answerStatus()
{
    // The record changes only through the status slots and "Z": built once for the requests between.
    if (m_statusLine.isEmpty())
        m_statusLine = frameLine('D', ControlRecords::text(m_status));
    const QByteArray line = m_statusLine;
    if (m_status.update) {
        qCDebug(lcDevices).noquote()
            << "Demande d'une mise à jour au clients connectés!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!=true";
        emit signalActionsMusicVolume(100);
        m_status.update = false;
        m_statusLine.clear();
    }
    writeReply(line);
}

void classTcpServer::answerServiceMessage(const QByteArray &payload)
{
    // Only the sibling service on this box may put its words in our log.
    const auto peer = m_peers.constFind(m_replyTo);
    if (peer != m_peers.constEnd()
        && ControlRules::isLocalPeer(peer->address, SyncSettings::networkInterfaces())) {
        QByteArray data = payload.mid(1);
        data.chop(1);
        qCDebug(lcDevices).noquote() << QStringLiteral("🔧KO-SERVICE🔧-->") + OutsideText::forLog(data);
    }
    reply('M', QString());
}

QString classTcpServer::informationData() const
{
    classParam box;
    box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
    const auto value = [&box](const char *key) { return box.getValue(QLatin1String(key)); };
    return ControlRecords::text(ControlRecords::InformationRecord { value("NUMEROSERIE"), value("ACCOUNT"),
        value("MARQUE"), value("MODELE"), value("VERSION"), value("CODE AGENCE"), value("SHORTCODE"),
        classVersion::NomCompteAssociation(), classVersion::NomDeDomaine(), classVersion::NomPlayer(),
        classVersion::Telecommande() });
}

QString classTcpServer::addressData() const
{
    const QList<NetworkInterfaceInfo> interfaces = SyncSettings::networkInterfaces();
    for (const NetworkInterfaceInfo &interface : interfaces)
        qCDebug(lcDevices).noquote() << QStringLiteral("Interface: ") + interface.hardwareAddress
                + QLatin1Char('\n');
    qCDebug(lcDevices).noquote() << QStringLiteral("Localhost name: ") + QHostInfo::localHostName();
    const QString ip = SyncRules::chooseIpAddress(interfaces);
    const SyncRules::AddressOwner owner = SyncRules::addressOwner(interfaces, ip);
    qCDebug(lcDevices).noquote() << QStringLiteral("IP = ") + ip;
    qCDebug(lcDevices).noquote() << QStringLiteral("MAC = ") + owner.mac;
    qCDebug(lcDevices).noquote() << QStringLiteral("Netmask = ") + owner.netmask;
    return ControlRecords::text(ControlRecords::AddressRecord { classVersion::System(), ip, owner.mac,
        owner.netmask, getParam(QStringLiteral("IpCamera"), QStringLiteral("DATA/KOCAM.txt")),
        classVersion::NomDeDomaineProduction(), classVersion::WebSocket() });
}

void classTcpServer::sendMessage(QString message)
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket || !m_peers.contains(socket) || socket->state() != QAbstractSocket::ConnectedState)
        return;
    socket->write(message.toUtf8() + TcpFrame::LineFeed);
}

void classTcpServer::slotApplicationStateChanged(Qt::ApplicationState state)
{
    const bool foreground = state == Qt::ApplicationActive;
    if (foreground == m_foreground)
        return;
    m_foreground = foreground;
    qCDebug(lcDevices).noquote() << QStringLiteral("classTcpServer-->Ko-Box ")
            + (foreground ? QStringLiteral("au premier plan") : QStringLiteral("passe en arriere-plan"))
            + QStringLiteral(" (etat ")
            + QLatin1String(QMetaEnum::fromType<Qt::ApplicationState>().valueToKey(state)) + QLatin1Char(')');
}

void classTcpServer::slotReboot()
{
    if (!QFileInfo::exists(SyncSettings::koServicePath())) {
        if (!ProcessRunner::startDetached(QStringLiteral("sudo"), { QStringLiteral("reboot") }))
            qCDebug(lcDevices).noquote()
                << "classTcpServer-->Redémarrage impossible: \"sudo reboot\" n'a pas démarré";
        return;
    }
    if (!setParam(QStringLiteral("#200#"), QStringLiteral("REBOOT"), QStringLiteral("DATA/KOSERVICE.txt")))
        qCDebug(lcDevices).noquote() << "classTcpServer-->Redémarrage impossible: la demande n'a pas pu être "
                                        "écrite dans DATA/KOSERVICE.txt";
}

void classTcpServer::slotMessageBluetooth(QStringList list)
{
    m_connectionTests = list;
    m_connectionTestCursor = 0;
}

void classTcpServer::slotPlaylistName(QStringList Nom, QStringList Priorite, QList<QStringList> Affiches)
{
    m_playlistNames = Nom;
    m_slides = Affiches;
    m_playlistPriorities = Priorite;
}

void classTcpServer::slotStatus(bool MiseAJour, int NumeroPlaylist, int Numeroffiche, int TempsEcoule,
    int playpause, int etat_veille, int etat_parfum, int volume, int parfum, int lumino)
{
    // Only "D" clears the flag, so a peer that asks later still hears of the update.
    if (MiseAJour)
        m_status.update = true;
    m_status.playlist = NumeroPlaylist;
    m_status.slide = Numeroffiche;
    m_status.elapsedMs = TempsEcoule;
    m_status.playState = playpause;
    m_status.standby = etat_veille;
    m_status.scentState = etat_parfum;
    m_status.volume = volume;
    m_status.scentLevel = parfum;
    m_status.brightness = lumino;
    m_statusLine.clear();
}

void classTcpServer::slotStatusMusic(int NumeroPlaylist, int NumeroAffiche, int tempsEcoule, int playpause)
{
    m_status.musicPlaylist = NumeroPlaylist;
    m_status.musicSlide = NumeroAffiche;
    m_status.musicElapsedMs = tempsEcoule;
    m_status.musicPlayState = playpause;
    m_statusLine.clear();
}

void classTcpServer::slotListSsid(QStringList Ssid)
{
    m_ssids = Ssid;
}

void classTcpServer::slotSavFromWebSocket(int sav, QString urlsav)
{
    m_sav = sav;
    m_savUrl = urlsav;
    qCDebug(lcDevices).noquote() << QStringLiteral("slotSavFromWebSocket=%1 ").arg(sav) + logText(urlsav);
}

void classTcpServer::slotWebSocket(int connect)
{
    if (connect != 0 && connect != 1)
        return;
    m_sav = connect == 0 ? -1 : 0;
    m_savUrl.clear();
}

void classTcpServer::slotInfoStatusOlfactif(QString m_strErreurOlfactif, QString m_capsuleId,
    QString m_fragranceId, QString m_fragranceName, QString m_current, QString m_end)
{
    Q_UNUSED(m_strErreurOlfactif)
    m_scent = ControlRecords::ScentRecord { m_capsuleId, m_fragranceId, m_fragranceName, m_current, m_end };
}
