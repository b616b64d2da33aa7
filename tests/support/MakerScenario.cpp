/*
 * Holds a publication in memory and turns it into routes on the fake server. The setters only
 * change the stored state; publish() builds the files from it, replaces the routes of the previous
 * call and answers md5 queries from the same set of files. Most fault knobs are read at each
 * request and so act at once, but a wrong sum is written into a player file and needs another
 * publish(). expectedTree() works out from the same state what the box should end up with.
 */
#include "MakerScenario.h"

#include "PathResolver.h"
#include "TagFileStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonObject>

namespace {
// Upper-case hexadecimal, 32 digits; used both for the sums in player files and for the GET_MD5
// answer.
QString md5Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

// table[0] holds the keys and table[1] the values at the same index, so the second row must be at
// least as long as the first. A pair gives a line such as PRIORITE="Normale", and an empty
// EMPREINTE line ends the file.
QByteArray plainTagFile(const QList<QStringList> &table)
{
    QByteArray text;
    for (int i = 0; i < table[0].size(); ++i)
        text += table[0][i].toUtf8() + "=\"" + table[1][i].toUtf8() + "\"\r\n";
    return text + "EMPREINTE=\"\"\r\n";
}
} // namespace

MakerScenario::MakerScenario(
    FakeMakerServer &server, const QString &account, const QString &serial, const QString &checkDigit)
    : m_server(server)
    , m_account(account)
    , m_serial(serial)
    , m_checkDigit(checkDigit)
{
    // The server knows the box under the scenario's account, so the start-up keeps it.
    m_server.setHandler(
        "POST", "/WebManager/modeles/GetDataPlayer.php", [account](const FakeMakerServer::Request &request) {
            const QJsonObject player { { "nomCompte", account }, { "nom", "Vitrine" },
                { "codePostal", "75001" }, { "ville", "Paris" }, { "groupName", "Accueil" },
                { "latitude", "48.86" }, { "longitude", "2.34" } };
            // The player is keyed by the serial number the request sent, whichever it is. The
            // account is captured by value, so this handler does not depend on the scenario's
            // lifetime.
            return FakeMakerServer::json(
                { { "erreur", "" }, { request.formValue(QStringLiteral("numSerie")), player } });
        });
}

void MakerScenario::setPlaylists(const QStringList &names)
{
    m_playlists = names;
}

void MakerScenario::setPlayer(const QString &name, const QStringList &media)
{
    m_players.insert(name, media);
}

void MakerScenario::removePlayer(const QString &name)
{
    m_players.remove(name);
}

void MakerScenario::setMedium(const QString &name, const QByteArray &bytes)
{
    m_media.insert(name, bytes);
}

QStringList MakerScenario::players() const
{
    // The serial comes first as the box's own player, then the playlists in their order. A name
    // may have no entry in m_players; publish() and expectedTree() skip it.
    return QStringList { m_serial } + m_playlists;
}

QString MakerScenario::mediumPath(const QString &name) const
{
    // mid(5) drops "DATA/": with account A and serial S, "DATA/x.png" gives /lubox/lu_A/S/x.png,
    // while "IMAGE/a.jpg" gives /lubox/lu_A/IMAGE/a.jpg.
    if (name.startsWith(QLatin1String("DATA/")))
        return QStringLiteral("/lubox/lu_%1/%2/%3").arg(m_account, m_serial, name.mid(5));
    return QStringLiteral("/lubox/lu_%1/%2").arg(m_account, name);
}

QByteArray MakerScenario::playerFile(const QString &name) const
{
    // keys and values are parallel lists. The three empty values at indexes 2 to 4 are
    // placeholders, filled after the loop once all media are known.
    QStringList keys { QStringLiteral("PRIORITE"), QStringLiteral("DISPLAYNAME"),
        QStringLiteral("SLIDEENABLE"), QStringLiteral("SLIDETYPE"), QStringLiteral("SLIDEDELAY") };
    QStringList values { QStringLiteral("Normale"), name, QString(), QString(), QString() };
    const QList<QPair<const char *, const char *>> lists { { "SLIDENAMEVIDEO", "VIDEO/" },
        { "SLIDENAMEIMAGE", "IMAGE/" }, { "SLIDENAMETXT", "TEXT/" } };
    // These three run across all the lists, in the order video, image, text, and not in the order
    // given to setPlayer(). With IMAGE/a.jpg and VIDEO/v.mp4, SLIDETYPE becomes "VIDEO|IMAGE" and
    // SLIDEDELAY "5|5".
    QStringList enable, type, delay;
    for (const auto &list : lists) {
        QStringList names, sums;
        for (const QString &medium : m_players.value(name)) {
            // A DATA/ medium has no list of its own: it goes among the images and gets the type
            // IMAGE.
            const bool data = medium.startsWith(QLatin1String("DATA/"));
            const bool here = medium.startsWith(QLatin1String(list.second))
                || (data && QLatin1String(list.first) == QLatin1String("SLIDENAMEIMAGE"));
            if (!here)
                continue;
            names << medium;
            // The wrong sum keeps the form of a real one, 32 hexadecimal digits, so it fails by
            // comparison and not by its shape.
            sums << (m_wrongSums.contains(medium) ? QString(32, QLatin1Char('F'))
                                                  : md5Of(m_media.value(medium)));
            enable << QStringLiteral("ON");
            // Drops the slash of the prefix: "VIDEO/" gives "VIDEO".
            type << QString::fromLatin1(list.second).chopped(1);
            delay << QStringLiteral("5");
        }
        keys << QLatin1String(list.first) << QLatin1String(list.first) + QStringLiteral("CHK");
        values << names.join(QLatin1Char('|')) << sums.join(QLatin1Char('|'));
    }
    values[2] = enable.join(QLatin1Char('|'));
    values[3] = type.join(QLatin1Char('|'));
    values[4] = delay.join(QLatin1Char('|'));
    const QList<QStringList> table { keys, values };
    if (!m_enciphered)
        return plainTagFile(table);
    // The engine's own writer gives the enciphered form.
    const QString scratch = QStringLiteral("TEMP/scenario-player.lupub");
    QDir().mkpath(resolvePath(QStringLiteral("TEMP/")));
    writeParamsCrypt(
        { keys + QStringList { QStringLiteral("EMPREINTE") }, values + QStringList { QString() } }, scratch);
    QFile file(resolvePath(scratch));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    // The scratch file lies in the data root under test, so it must not stay there.
    file.remove();
    return bytes;
}

QByteArray MakerScenario::playerBytes(const QString &name) const
{
    return playerFile(name);
}

bool MakerScenario::refused() const
{
    // Counts every call, also when no refusal is set. After refuseFrom(3), two requests are
    // answered and the third and all later ones get a 500.
    ++m_served;
    return m_refuseFrom > 0 && m_served >= m_refuseFrom;
}

FakeMakerServer::Reply MakerScenario::serve(const QByteArray &bytes, const QString &medium) const
{
    // Refusal comes before the faults of a medium. The playlist list and the player files are
    // served with an empty medium name, so faults set for a medium do not touch them.
    if (refused())
        return FakeMakerServer::text("refused", 500);
    FakeMakerServer::Reply reply = FakeMakerServer::text(bytes);
    if (m_cutAfter.contains(medium))
        reply.closeAfter = m_cutAfter.value(medium);
    if (m_shortBody.contains(medium))
        reply.body = bytes.left(m_shortBody.value(medium));
    return reply;
}

void MakerScenario::publish()
{
    // Without this, a player or medium removed since the last call would still be served by its
    // old route.
    for (const QByteArray &route : std::as_const(m_routes))
        m_server.removeRoute("GET", route);
    m_routes.clear();
    QMap<QByteArray, QByteArray> files; // served path -> bytes
    const QString folder = QStringLiteral("/lubox/lu_%1/").arg(m_account);
    files.insert((folder + m_serial + QStringLiteral("/PLAYLIST.lupub")).toUtf8(),
        "PLAYLIST=\"" + m_playlists.join(QLatin1Char('|')).toUtf8() + "\"\r\nEMPREINTE=\"\"\r\n");
    for (const QString &player : players()) {
        if (m_players.contains(player))
            files.insert((folder + player + QStringLiteral("/PLAYER.lupub")).toUtf8(), playerFile(player));
    }
    QMap<QByteArray, QString> mediumOf;
    for (auto it = m_media.cbegin(); it != m_media.cend(); ++it) {
        const QByteArray path = mediumPath(it.key()).toUtf8();
        files.insert(path, it.value());
        mediumOf.insert(path, it.key());
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QByteArray bytes = it.value();
        const QString medium = mediumOf.value(it.key());
        // The bytes are a copy taken now, so later setters show only after the next publish(). The
        // faults are read through this, so the scenario must outlive the requests to these routes.
        m_server.setHandler("GET", it.key(),
            [this, bytes, medium](const FakeMakerServer::Request &) { return serve(bytes, medium); });
        m_routes.insert(it.key());
    }

    const QByteArray md5Route = "/lubox/json_Cmd.php?Cmd_Php=GET_MD5";
    m_server.setHandler("GET", md5Route, [this, files](const FakeMakerServer::Request &request) {
        if (refused())
            return FakeMakerServer::text("refused", 500);
        // Checked before the check digit, so a stalled query hangs whether its CHK is right or
        // not.
        if (m_md5Stall) {
            FakeMakerServer::Reply reply;
            reply.stallBeforeHeaders = true;
            return reply;
        }
        QJsonObject answer;
        if (request.queryValue(QStringLiteral("CHK")) != m_checkDigit) {
            answer.insert(QStringLiteral("error"), QStringLiteral("bad CHK"));
            return FakeMakerServer::json(answer);
        }
        // PathDir must end with a slash: "lu_A/S/" gives /lubox/lu_A/S/PLAYER.lupub. A path that
        // is not published gets an object without "md5".
        const QByteArray path
            = "/lubox/" + request.queryValue(QStringLiteral("PathDir")).toUtf8() + "PLAYER.lupub";
        if (files.contains(path))
            answer.insert(QStringLiteral("md5"), md5Of(files.value(path)));
        return FakeMakerServer::json(answer);
    });
    m_routes.insert(md5Route);
    // A fixed reply that does not pass through refused(): deletions are neither counted nor
    // refused.
    m_server.setReply("GET", "/lubox/json_Cmd.php?Cmd_Php=DELETE_FILE", FakeMakerServer::json(QJsonObject()));
    m_routes.insert("/lubox/json_Cmd.php?Cmd_Php=DELETE_FILE");
}

void MakerScenario::setWrongSum(const QString &medium, bool wrong)
{
    if (wrong)
        m_wrongSums.insert(medium);
    else
        m_wrongSums.remove(medium);
}

void MakerScenario::setCutAfter(const QString &medium, qint64 bytes)
{
    m_cutAfter.insert(medium, bytes);
}

void MakerScenario::setShortBody(const QString &medium, qint64 bytes)
{
    m_shortBody.insert(medium, bytes);
}

void MakerScenario::refuseFrom(int k)
{
    m_refuseFrom = k;
    // Restarts the count, so k is relative to this call and not to the first publish().
    m_served = 0;
}

void MakerScenario::setMd5Stall(bool stall)
{
    m_md5Stall = stall;
}

void MakerScenario::clearFaults()
{
    // Player files already published keep their wrong sums until publish() runs again.
    m_wrongSums.clear();
    m_cutAfter.clear();
    m_shortBody.clear();
    m_refuseFrom = 0;
    m_served = 0;
    m_md5Stall = false;
}

// Built from the current state, which matches what is served only if publish() followed the last
// change. A medium named by several players appears once, since the map is keyed by its path.
QMap<QString, QByteArray> MakerScenario::expectedTree() const
{
    QMap<QString, QByteArray> tree;
    for (const QString &player : players()) {
        if (!m_players.contains(player))
            continue;
        // A box without playlists keeps its own player as the main file, which is not listed.
        if (!m_playlists.isEmpty())
            tree.insert(
                QStringLiteral("DATA/") + player + QStringLiteral("/PLAYER.lupub"), playerFile(player));
        for (const QString &medium : m_players.value(player)) {
            // A medium whose announced sum is wrong is not expected on the box. Cut or short
            // bodies leave this result unchanged.
            if (!m_wrongSums.contains(medium))
                tree.insert(medium, m_media.value(medium));
        }
    }
    return tree;
}
