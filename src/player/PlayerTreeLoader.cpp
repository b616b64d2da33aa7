/*
 * Reads player files into a PlayerTree in two steps: readPlayerFile copies what it needs out of
 * the shared m_paramPlayer, then addPlayer appends the result to the lists, merges it into player
 * 0 or drops it. The split lets loadPlayerTree order the playlists by a priority known only after
 * reading, without opening a file twice. Loading only adds to the tree, so a caller who wants a
 * fresh one clears it first. The playerAdded callback, when set, runs once for each player
 * appended or merged. initTicketMode stands apart and reads only the ticket-path file.
 */
#include "PlayerTreeLoader.h"

#include "PathResolver.h"
#include "PlatformTable.h"
#include "PlayerLog.h"
#include "SlideFilter.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
// The slashes belong to the constants, so folder, name and file join to
// "LUPLAYER/DATA/X/PLAYER.lupub". Later code takes the folder name as part 2 of that path,
// counting from 0, so its depth must not change.
const QString dataFolder = QStringLiteral("LUPLAYER/DATA/");
const QString playerFileName = QStringLiteral("/PLAYER.lupub");

// The "|"-separated parts of a text as views on it, empty parts kept, sized in one go.
SlideFilter::Parts splitParts(QStringView text)
{
    // The parts point into the caller's text, which must outlive them. "a||b" has two bars, hence
    // three parts with an empty one in the middle; an empty text still gives one empty part.
    const QChar *const begin = text.data();
    const QChar *const last = begin + text.size();
    SlideFilter::Parts parts(qsizetype(std::count(begin, last, QChar(u'|'))) + 1);
    QStringView *out = parts.data();
    for (const QChar *start = begin;; ++out) {
        const QChar *const stop = std::find(start, last, QChar(u'|'));
        *out = QStringView(start, stop - start);
        if (stop == last)
            break;
        start = stop + 1;
    }
    return parts;
}
} // namespace

void PlayerTree::clear()
{
    lists.clear();
    // -1 means that no mosaic player is loaded, since 0 is a valid index.
    indiceMosaique = -1;
    mosaiqueNbAffiches = 0;
    mosaiqueFrequence = 0;
    singlePlayeur = false;
}

PlayerTreeLoader::PlayerTreeLoader(PlayerLoadContext context)
    : m_context(std::move(context))
{ }

QString PlayerTreeLoader::timeStamp() const
{
    return m_context.now().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("-->");
}

// The player folders: every sub-folder but "." and "..", hidden ones too, in name order ignoring
// case. Folder names come from the server: a name that would resolve outside the data root, or
// a folder that is a link to a place outside LUPLAYER/DATA/, is skipped.
QStringList PlayerTreeLoader::playerFolders()
{
    const QDir data(resolvePath(dataFolder));
    QString dataCanonical;
    QStringList folders;
    const QFileInfoList entries
        = data.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // The check covers the whole path that will be opened, not the folder name alone.
        if (!isSafeRelativeName(dataFolder + name + playerFileName)) {
            qCWarning(lcPlayer).noquote() << "Dossier player ignoré, nom hors des données: " + name;
            continue;
        }
        // A folder of its own lies inside; only a link may lead elsewhere.
        if (entry.isSymLink()) {
            // Resolved at the first link only. The closing slash keeps a sibling such as
            // ".../DATA2" from passing as something inside ".../DATA".
            if (dataCanonical.isEmpty())
                dataCanonical = data.canonicalPath() + QLatin1Char('/');
            if (!entry.canonicalFilePath().startsWith(dataCanonical)) {
                qCWarning(lcPlayer).noquote()
                    << "Dossier player ignoré, lien hors de LUPLAYER/DATA/: " + name;
                continue;
            }
        }
        folders.append(name);
    }
    return folders;
}

QStringList PlayerTreeLoader::slideValues(
    const QString &key, const std::vector<bool> &keep, SlideValues &last)
{
    // Players of one tree often repeat a key's whole text (delays, dates, colours): the same
    // text under the same filter gives the same values, shared with the previous player's
    // rather than split again. Media names are checked, and their refusals logged, per player.
    const QString text = m_paramPlayer.value(key);
    // The mask must match as well as the text: "10|20|30" gives 10 and 30 under one mask, 10 and
    // 20 under another. The null test marks a memo not filled yet, because a null QString compares
    // equal to an empty one.
    if (!PlayerFile::isMediaKey(key) && !last.text.isNull() && text == last.text && keep == last.keep)
        return last.values;
    last.text = text;
    last.keep = keep;
    last.values = m_paramPlayer.slideValues(key, keep);
    return last.values;
}

void PlayerTreeLoader::loadPlayerTree(PlayerTree &tree, const PlayerAdded &playerAdded)
{
    // The memo serves one load: each key starts again with a null text, so its first player is
    // always split.
    m_lastSlides.clear();
    const QStringList folders = playerFolders();
    // Without any usable folder, the tree is the single player file lying directly in the data
    // folder.
    if (folders.isEmpty()) {
        loadPlayerFile(tree, dataFolder + QStringLiteral("PLAYER.lupub"), playerAdded);
        return;
    }
    for (const QString &name : folders) {
        qCDebug(lcPlayer).noquote() << timeStamp() + "Listfile: " + name;
        // Only the first folder in name order without "PLAYLIST" is loaded, and before the
        // playlists, so that it becomes player 0 of an empty tree. With "A_PLAYLIST", "MAIN" and
        // "ZED", MAIN is loaded and ZED is not. The test is case-sensitive.
        if (!name.contains(QLatin1String("PLAYLIST"))) {
            loadPlayerFile(tree, dataFolder + name + playerFileName, playerAdded);
            break;
        }
    }

    // Text and music players come last; every other one goes to the front. Each file is
    // read once, here, and added to the lists in that order.
    QList<PlayerRead> order;
    for (const QString &name : folders) {
        if (!name.contains(QLatin1String("PLAYLIST")))
            continue;
        PlayerRead player = readPlayerFile(dataFolder + name + playerFileName);
        qCDebug(lcPlayer).noquote() << timeStamp() + "TYPE PLAYLIST=" + player.priorite
                + " Listfile: " + name;
        // Prepending reverses the name order of the ordinary playlists, while the text and music
        // ones keep theirs. P1 ordinary, P2 "Texte" and P3 ordinary go through [P1], [P1, P2] and
        // end as [P3, P1, P2].
        if (player.priorite == QLatin1String("Texte") || player.priorite == QLatin1String("Musique"))
            order.append(std::move(player));
        else
            order.prepend(std::move(player));
    }
    for (PlayerRead &player : order) {
        qCDebug(lcPlayer).noquote() << timeStamp() + "ListfileUpdate: " + player.path.section('/', 2, 2);
        addPlayer(tree, std::move(player), playerAdded);
    }
}

void PlayerTreeLoader::loadPlayerFile(PlayerTree &tree, const QString &path, const PlayerAdded &playerAdded)
{
    addPlayer(tree, readPlayerFile(path), playerAdded);
}

PlayerTreeLoader::PlayerRead PlayerTreeLoader::readPlayerFile(const QString &path)
{
    PlayerRead player;
    player.path = path;
    // The result is not needed: after a failed load the keys read "NULL", so a "PLAYLIST" player
    // has no "ON" slide and is dropped, while a main player is still added. The next load replaces
    // these values, so all that addPlayer uses is copied into the PlayerRead here.
    m_paramPlayer.load(path);
    qCDebug(lcPlayer).noquote() << timeStamp() + "Chemin du player: " + path;

    player.priorite = m_paramPlayer.value(QStringLiteral("PRIORITE"));
    // Views on the file's own texts: the filter builds no text per slide.
    const QString texts[] = { m_paramPlayer.value(QStringLiteral("SLIDEENABLE")),
        m_paramPlayer.value(QStringLiteral("DATEDEBUT")), m_paramPlayer.value(QStringLiteral("DATEFIN")),
        m_paramPlayer.value(QStringLiteral("DATEDEBUT1")), m_paramPlayer.value(QStringLiteral("DATEFIN1")),
        m_paramPlayer.value(QStringLiteral("JOURSSEMAINE")),
        m_paramPlayer.value(QStringLiteral("JOURSSEMAINE1")) };
    SlideFilter::Parts parts[7];
    for (int k = 0; k < 7; ++k)
        parts[k] = splitParts(texts[k]);
    const SlideFilter::Parts &enable = parts[0];
    qCDebug(lcPlayer) << "---- loadPlayerFile - balises brutes ----";
    qCDebug(lcPlayer) << "  SLIDEENABLE  =" << enable;
    qCDebug(lcPlayer) << "  DATEDEBUT    =" << parts[1];
    qCDebug(lcPlayer) << "  DATEFIN      =" << parts[2];
    qCDebug(lcPlayer) << "  DATEDEBUT1   =" << parts[3];
    qCDebug(lcPlayer) << "  DATEFIN1     =" << parts[4];
    qCDebug(lcPlayer) << "  JOURSSEMAINE =" << parts[5];
    qCDebug(lcPlayer) << "  JOURSSEMAINE1=" << parts[6];

    // The mask must hold at least one entry per SLIDEENABLE part, since the loop below indexes it
    // by those parts. The filter gets today's date without the time of day.
    const std::vector<bool> keep = SlideFilter::keepMask(
        enable, parts[1], parts[2], parts[3], parts[4], parts[5], parts[6], m_context.now().date());

    // A "PLAYLIST" player is only worth adding with a slide exactly "ON" left.
    bool anyOn = false;
    // "OFF|ON" with a mask that keeps only the first slide leaves no "ON", so such a playlist is
    // not valid.
    for (int i = 0; i < enable.size() && !anyOn; ++i)
        anyOn = keep[std::size_t(i)] && enable.at(i) == QLatin1String("ON");
    player.valid = !path.contains(QLatin1String("PLAYLIST")) || anyOn;
    qCDebug(lcPlayer).noquote() << "validPlaylist=" + QString(player.valid ? "true" : "false")
            + " - Path=" + path + " - TypePlaylist=" + player.priorite;
    if (player.valid) {
        // The keys as texts once for all: each lookup would otherwise convert its key anew.
        static const QStringList keys = [] {
            QStringList texts;
            for (const PlayerLists::SlideField &field : PlayerLists::slideFields())
                texts.append(QLatin1String(field.key));
            return texts;
        }();
        player.slides.reserve(keys.size());
        // Slot k belongs to key k for the whole load; from the second player on the size is
        // unchanged and the previous player's values stay available.
        m_lastSlides.resize(std::size_t(keys.size()));
        for (qsizetype k = 0; k < keys.size(); ++k)
            player.slides.append(slideValues(keys.at(k), keep, m_lastSlides[std::size_t(k)]));
        // These keys do not hold one part per slide, so the mask is not applied to them.
        player.powerTime = m_paramPlayer.split(QStringLiteral("POWERTIME"));
        player.powerTime1 = m_paramPlayer.split(QStringLiteral("POWERTIME1"));
        player.configEcran = m_paramPlayer.split(QStringLiteral("CONFIGECRAN"));
        player.rssRefresh = m_paramPlayer.value(QStringLiteral("SLIDERSSREFRESH"));
        player.rssMaxItem = m_paramPlayer.value(QStringLiteral("SLIDERSSMAXITEM"));
        player.rotation = m_paramPlayer.value(QStringLiteral("ROTATION2"));
        player.ecranLargeur = m_paramPlayer.value(QStringLiteral("ECRANLARGEUR"));
        player.ecranHauteur = m_paramPlayer.value(QStringLiteral("ECRANHAUTEUR"));
        player.displayName = m_paramPlayer.value(QStringLiteral("DISPLAYNAME"));
        player.frequence = m_paramPlayer.value(QStringLiteral("FREQUENCE"));
        player.nbreAfficheHaute = m_paramPlayer.value(QStringLiteral("NBREAFFICHEHAUTE"));
        player.mosaiqueNbAffiches = m_paramPlayer.value(QStringLiteral("MOSAIQUE_NB_AFFICHES"));
        player.mosaiqueFrequence = m_paramPlayer.value(QStringLiteral("MOSAIQUE_FREQUENCE"));
    }
    // Read even for a player that is not valid, because addPlayer passes it on to the tree in
    // every case.
    player.interaction = m_paramPlayer.value(QStringLiteral("INTERACTION"));
    return player;
}

void PlayerTreeLoader::addPlayer(PlayerTree &tree, PlayerRead &&player, const PlayerAdded &playerAdded)
{
    // Taken first, because the branches below may move the player's contents away.
    const QString interaction = player.interaction;
    if (!player.valid) {
        qCDebug(lcPlayer) << "VISUELS NON AJOUTES - PLAYLIST NON VALIDE!!!!";
    } else if (player.priorite == QLatin1String("Fusion")) {
        qCDebug(lcPlayer) << "PLAYLIST FUSION!!!!!!!!";
        // A fusion gives player 0 its slides only; its name, power times and other settings are
        // left out. With no player loaded yet it becomes player 0 itself, with an empty priority.
        if (tree.lists.count() > 0)
            appendToMainPlayer(tree.lists, std::move(player));
        else
            appendPlayer(tree, std::move(player), true, playerAdded);
        // appendPlayer stays silent for a fusion, so this is its one report on either path.
        if (playerAdded)
            playerAdded(tree.lists);
    } else {
        appendPlayer(tree, std::move(player), false, playerAdded);
    }

    qCDebug(lcPlayer).noquote() << timeStamp() + "Version: " + m_context.version;
    tree.marque = m_context.marque;
    // Each file overwrites this, so the tree ends with the value of the last one handled, dropped
    // playlists included.
    tree.interaction = interaction;
}

void PlayerTreeLoader::appendToMainPlayer(PlayerLists &lists, PlayerRead &&player)
{
    // Needs a player 0, which the caller has checked. Each key's values go behind those already
    // there: delays [10, 20] and a fusion's [5] become [10, 20, 5].
    const std::vector<PlayerLists::SlideField> &fields = PlayerLists::slideFields();
    for (std::size_t k = 0; k < fields.size(); ++k)
        (lists.*fields[k].list)[0] += player.slides.at(int(k));
    // Rebuilt whole from the merged lists, hence after the loop.
    lists.listAffiches[0] = lists.displayEntries(0);
}

void PlayerTreeLoader::appendPlayer(
    PlayerTree &tree, PlayerRead &&player, bool asFusion, const PlayerAdded &playerAdded)
{
    // Every list gets exactly one entry per call, whatever the values; skipping one would shift
    // the later players in that list.
    PlayerLists &lists = tree.lists;
    const std::vector<PlayerLists::SlideField> &fields = PlayerLists::slideFields();
    for (std::size_t k = 0; k < fields.size(); ++k)
        (lists.*fields[k].list).append(std::move(player.slides[int(k)]));
    lists.powerTimeLIST.append(std::move(player.powerTime));
    lists.powerTime1LIST.append(std::move(player.powerTime1));
    lists.configEcranLIST.append(std::move(player.configEcran));
    lists.rssRefreshLIST.append(player.rssRefresh);
    lists.rssMaxItemLIST.append(player.rssMaxItem);
    lists.rotationLIST.append(player.rotation);
    lists.ecranLargeurLIST.append(player.ecranLargeur);
    lists.ecranHauteurLIST.append(player.ecranHauteur);

    const QString priorite = asFusion ? QString() : player.priorite;
    // count() is the size of enableLIST, which the loop above has already extended, so this is the
    // new player's own index.
    const int index = lists.count() - 1;
    // One such player is enough: the flag is only ever set here and stays until PlayerTree::clear.
    if (!asFusion
        && (priorite == QLatin1String("Texte") || priorite == QLatin1String("Musique")
            || m_context.marque == QLatin1String("VANTO")))
        tree.singlePlayeur = true;
    lists.PrioriteLIST.append(priorite);

    if (!asFusion && priorite == QLatin1String("Mosaique")) {
        // A second mosaic playlist replaces the first, as only one index is kept.
        tree.indiceMosaique = index;
        tree.mosaiqueNbAffiches = mosaicCount(player.mosaiqueNbAffiches);
        if (tree.mosaiqueNbAffiches > maxMosaiqueNbAffiches) {
            // Each insertion repeats the mosaic slides N times over: an unbounded N would make
            // every rebuild of an ordinary player as long as N.
            qCWarning(lcPlayer).noquote() << "MOSAIQUE_NB_AFFICHES=" + player.mosaiqueNbAffiches
                    + " trop grand, ramené à " + QString::number(maxMosaiqueNbAffiches);
            tree.mosaiqueNbAffiches = maxMosaiqueNbAffiches;
        }
        tree.mosaiqueFrequence = mosaicCount(player.mosaiqueFrequence);
        tree.mosaiqueCurseur = 0;
        qCDebug(lcPlayer).noquote() << "🧩 Playlist Mosaïque détectée : indice=" + QString::number(index)
                + " N=" + QString::number(tree.mosaiqueNbAffiches)
                + " M=" + QString::number(tree.mosaiqueFrequence);
    }

    QString name = player.displayName;
    // "LUPLAYER/DATA/PLAYLIST_A/PLAYER.lupub" gives "PLAYLIST_A". The file lying directly in the
    // data folder gives "PLAYER.lupub" instead, which is no name to show, so the box serial takes
    // its place.
    if (name.isEmpty() || name == QLatin1String("NULL")) {
        name = player.path.split(QLatin1Char('/')).value(2);
        qCDebug(lcPlayer).noquote() << "Le nom de la playlist=" + name;
        if (name.contains(QLatin1String("PLAYER.lupub")))
            name = m_context.numeroSerie;
    }
    lists.nomPlaylistLIST.append(name);
    lists.listAffiches.append(lists.displayEntries(index));
    // The names, priorities and display entries are complete at this point, but the two lists
    // below do not hold the new player yet, so the callback must not look it up there.
    if (!asFusion && playerAdded)
        playerAdded(lists);

    lists.frequenceLIST.append(player.frequence);
    lists.nbreAfficheHauteLIST.append(player.nbreAfficheHaute);
}

int PlayerTreeLoader::mosaicCount(const QString &value)
{
    // Never below 1: an empty text, "NULL" (toInt gives 0) and "-3" all give 1, while "4" gives 4.
    if (value.isEmpty())
        return 1;
    return qMax(value.toInt(), 1);
}

PlayerTreeLoader::TicketMode PlayerTreeLoader::initTicketMode() const
{
    // On platforms that keep files beside the program the ticket path file is looked up there,
    // elsewhere under the data root.
    const QString path = PlatformTable::forName(m_context.system).has(PlatformFact::FilesBesideProgram)
        ? m_context.applicationDir + QStringLiteral("/PathTalverideTicket.txt")
        : resolvePath(QStringLiteral("PathTalverideTicket.txt"));
    QString content;
    if (QFile::exists(path)) {
        qCDebug(lcPlayer).noquote() << "pathFileTicket=" + path;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            content = QString::fromUtf8(file.readAll());
            qCDebug(lcPlayer).noquote() << "lecture pathFileTicket=" + content;
            file.close();
        } else {
            qCDebug(lcPlayer).noquote() << "qERROR: " + path + " read\n";
        }
    }

    // A file saved with CR LF line ends must still give the bare path.
    content.remove(QLatin1Char('\n'));
    // Only the end is trimmed; spaces at the start or inside remain part of the path.
    while (!content.isEmpty() && content.back().isSpace())
        content.chop(1);

    TicketMode mode;
    // A missing, unreadable or blank file and the word "NULL" all end here alike, returning the
    // mode with its defaults.
    if (!content.isEmpty() && content != QLatin1String("NULL")) {
        mode.modeTicket = true;
        mode.jsonPath = content;
        mode.ticketMode = m_context.nomCompteAssociation == QLatin1String("34130_TALVERIDE")
            ? QStringLiteral("34130_TALVERIDE")
            : QString();
    }
    return mode;
}
