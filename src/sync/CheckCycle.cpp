/*
 * Brings the player's content up to date through a chain of short states, each choosing the next
 * by writing m_ctx.Indice_guide. A first pass over the players fetches only their MD5 sums; when
 * one differs or a retry is due, a second pass downloads the PLAYER.lupub files, which are
 * verified and, with playlists, merged. Local media are then hashed, compared with those the new
 * file names, and the missing ones downloaded and checked. The swap deletes, purges and moves in
 * that order, recording its phase through SwapPlan so that an interrupted one is finished before
 * anything new is downloaded.
 */
#include "CheckCycle.h"

#include "CheckRules.h"
#include "Controller.h"
#include "FolderPurge.h"
#include "LUSYNC.h"
#include "LogFiles.h"
#include "MediaHasher.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "ShellCodes.h"
#include "SwapPlan.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncRules.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TimerProcess.h"
#include "TransferStatus.h"
#include "classVersion.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {
const QString kMainPlayer = QStringLiteral("LUPLAYER/DATA/PLAYER.lupub");
const QString kDownloadMain = QStringLiteral("LUSYNC/DOWNLOAD/DATA/PLAYER.lupub");
// An expected sum of "00" accepts a medium whatever its content. verifyMedium() also uses it when
// the list of sums is shorter than the list of media.
const QString kAnySum = QStringLiteral("00");
// A transfer wait gives up after this many ticks without progress.
const int kGiveUpTicks = 301;

QStringList splitList(const QString &text)
{
    return text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// A slash is encoded too, so the result stays a single segment: "a/b c" becomes "a%2Fb%20c".
QString encodedSegment(const QString &name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

// A media name as an address below its folder: "VIDEO/" + the encoded file name.
QString encodedMediaPath(const QString &name)
{
    // For "VIDEO/my film.mp4" the slash is at 5, giving "VIDEO/" and "my%20film.mp4". Without a
    // slash the index is -1, the left part is empty and the whole name is encoded.
    const int slash = name.indexOf(QLatin1Char('/'));
    return name.left(slash + 1) + encodedSegment(name.mid(slash + 1));
}

QString localMedium(const QString &name)
{
    return resolvePath(QStringLiteral("LUPLAYER/") + name);
}

} // namespace

CheckCycle::CheckCycle(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
    , m_hasher(new MediaHasher(this))
{ }

// The one table behind both steps() and runStep(). A state that is missing here is neither
// announced to the engine nor run, so a new one only has to be added in this place.
const QHash<int, CheckCycle::State> &CheckCycle::states()
{
    using namespace SyncStep;
    static const QHash<int, State> table {
        { PreparePlaylistList, &CheckCycle::preparePlaylistList },
        { BeforePlaylistListRequest, &CheckCycle::beforePlaylistListRequest },
        { RequestPlaylistList, &CheckCycle::requestPlaylistList },
        { WaitPlaylistList, &CheckCycle::waitPlaylistList },
        { ReadPlaylistList, &CheckCycle::readPlaylistList },
        { PreparePlayerRequest, &CheckCycle::preparePlayerRequest },
        { ClearMd5Answer, &CheckCycle::clearMd5Answer },
        { RequestPlayer, &CheckCycle::requestPlayer },
        { WaitPlayer, &CheckCycle::waitPlayer },
        { NextPlayer, &CheckCycle::nextPlayer },
        { ComparePlayers, &CheckCycle::comparePlayers },
        { VerifyAndMergePlayers, &CheckCycle::verifyAndMergePlayers },
        { HashLocalMedia, &CheckCycle::hashLocalMedia },
        { StoreLocalSum, &CheckCycle::storeLocalSum },
        { CompareMedia, &CheckCycle::planMediaChanges },
        { AnnounceDownloads, &CheckCycle::announceDownloads },
        { WaitTransferIdle, &CheckCycle::waitTransferIdle },
        { RequestMedium, &CheckCycle::requestMedium },
        { WaitMedium, &CheckCycle::waitMedium },
        { VerifyMedium, &CheckCycle::verifyMedium },
        { PauseBeforeSwap, &CheckCycle::pauseBeforeSwap },
        { PlanSwap, &CheckCycle::planSwap },
        { DeleteMedium, &CheckCycle::deleteMedium },
        { PurgePlayerFolders, &CheckCycle::purgePlayerFolders },
        { MoveDownloadTree, &CheckCycle::moveDownloadTree },
        { WaitMove, &CheckCycle::waitMove },
        { ContentInPlace, &CheckCycle::contentInPlace },
    };
    return table;
}

QList<int> CheckCycle::steps() const
{
    return states().keys();
}

// The step has to be one of steps(): value() gives a null member pointer for any other, and
// calling through that is undefined.
void CheckCycle::runStep(int step)
{
    (this->*states().value(step))();
}

// Adds the files read by the worker thread to those MediaHasher started. A sum found in
// m_localSums costs no reading and is not counted by the thread's part.
int CheckCycle::hashedFiles() const
{
    return m_listHashed + m_hasher->startedCount();
}

// The counter is raised by the waiting states and zeroed with each request. Callers test for Done
// first, so a transfer that finishes on the last tick still counts.
bool CheckCycle::transferGivenUp() const
{
    return m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Failed
        || m_ctx.m_compteurActivite >= kGiveUpTicks;
}

// ---------------------------------------------------------------------------------------------
// The cycle's start and its relaunch

void CheckCycle::prepareCycle()
{
    // A swap left open by an earlier cycle ends first; the player then reloads what it put in
    // place.
    if (SwapPlan::exists() && SwapPlan::resume())
        emit m_engine.signalStatus(ShellStatus::CycleFinished);
    m_ctx.m_serverState = 0;
    m_filePath = m_ctx.m_downloadDataFolder;
    m_listeFichiersLocaux.clear();
    m_md5FichiersLocaux.clear();
    // Has no effect while a swap is still open, whose files the download tree holds.
    emptyDownloadTree();
    m_ChecksumPlayer.clear();
    m_PlayerGet = 0;
    m_md5CurrentParam2.clear();
    m_CurrentNamePlayList2.clear();

    m_ctx.m_Empreinte = getParamCrypt(QStringLiteral("EMPREINTE"), kMainPlayer);
    const QString names = getParamCrypt(QStringLiteral("PLAYLISTNAME"), kMainPlayer);
    // "NULL" and "PB_OPEN" are answers of getParamCrypt() and not playlist names. On either, the
    // current list stays empty and the cycle compares the own player alone.
    if (names != QLatin1String("NULL") && names != QLatin1String("PB_OPEN")) {
        m_ctx.m_PlayListName = names;
        m_CurrentNamePlayList2 = splitList(names);
    }
    m_md5CurrentParam = SyncRules::fileMd5(resolvePath(kMainPlayer));
    // One sum for each name, in the same order. A refused name gets an empty text instead of being
    // skipped, which would shift the later sums against the server's. mergePlayers() writes the
    // serial as the first name, so entry 0 is the own player, as it is in m_ChecksumPlayer.
    for (const QString &name : std::as_const(m_CurrentNamePlayList2)) {
        m_md5CurrentParam2 << (CheckRules::isSafePlaylistName(name) ? SyncRules::fileMd5(resolvePath(
                                   QStringLiteral("LUPLAYER/DATA/") + name + QStringLiteral("/PLAYER.lupub")))
                                                                    : QString());
    }
    // Zeroed here and not for each medium: the retries of verifyMedium() are counted over the
    // cycle.
    m_essaisChk = 0;
    m_indicDownloadNamePlaylist = 0;
}

// The list and its index are cleared together, because the swap compares one with the other. With
// both empty, purgePlayerFolders() goes past the deletions.
void CheckCycle::forgetDeletions()
{
    m_mediasASupprimer.clear();
    m_indiceSuppression = 0;
}

// Sums are stored in order of arrival, the own player before the playlists, and later code relies
// on that position. Without current playlists a blank is added to the local side at the same time;
// a blank equals no MD5, so the comparison sees a difference.
void CheckCycle::takeServerSum(const QString &md5)
{
    m_ChecksumPlayer << md5;
    if (m_CurrentNamePlayList2.isEmpty())
        m_md5CurrentParam2 << QStringLiteral(" ");
}

void CheckCycle::emptyDownloadTree()
{
    // An open swap still needs what it is to install.
    if (SwapPlan::exists())
        return;
    // Whatever a cut cycle left there is never installed unverified.
    const QString root = resolvePath(m_ctx.m_downloadFolder);
    FolderPurge::purgeFiles(root);
    for (const char *folder : { "DATA/", "IMAGE/", "VIDEO/", "TEXT/" }) {
        const QString path = root + QLatin1String(folder);
        FolderPurge::purgeFiles(path);
        // Downloaded playlists have a folder each below DATA/, which purging the files alone would
        // leave behind.
        for (const QString &sub : QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            FolderPurge::removeEntry(path + sub);
    }
}

// More than a test: when it returns true it has already sent the machine to idle, so the caller
// has to return without choosing another step.
bool CheckCycle::swapStillOpen()
{
    if (!SwapPlan::exists())
        return false;
    // No new download may replace what the open swap is to install: it ends first.
    qCWarning(lcSync).noquote()
        << "ERREUR: le remplacement du contenu n'est pas terminé, pas de nouveau cycle";
    m_ctx.m_TimerMAJCheck = 0;
    m_ctx.Indice_guide = SyncStep::EnterIdle;
    return true;
}

void CheckCycle::startRelaunch()
{
    // The first failure is retried after 5 seconds and the following ones after the configured
    // delay. waitPlayer() clears the flag when an answer arrives, which makes the short delay
    // available again.
    const int delay = m_relanceFaite ? SyncSettings::period(SyncSettings::RelaunchDelay) : 5000;
    m_relanceFaite = true;
    m_ctx.m_relaunchTimer->start(delay);
    qCDebug(lcSync).noquote() << QStringLiteral("Relance de la mise à jour dans ")
            + QString::number(delay / 1000) + QStringLiteral(" secondes!!!");
}

// ---------------------------------------------------------------------------------------------
// Players and playlists

void CheckCycle::preparePlaylistList()
{
    if (swapStillOpen())
        return;
    m_ctx.m_pollerStep = 0;
    m_ctx.m_TimerMAJCheck = 0;
    emptyDownloadTree();
    // The list lies in the box's own account folder, whereas the playlists it names are later
    // fetched from below the account root.
    m_urlToDownload = m_ctx.m_serverFolder + m_ctx.m_accountFolder + QStringLiteral("/PLAYLIST.lupub");
    m_ctx.Indice_guide = SyncStep::BeforePlaylistListRequest;
}

void CheckCycle::beforePlaylistListRequest()
{
    m_ctx.Indice_guide = SyncStep::RequestPlaylistList;
}

void CheckCycle::requestPlaylistList()
{
    m_filePath = m_ctx.m_downloadDataFolder;
    emit m_ctx.m_controller->signalurltodownload(m_urlToDownload, m_filePath, 0);
    // Replaces a Done left by an earlier transfer, which waitPlaylistList() would otherwise take
    // for this one. Zeroing the counter gives the new transfer its full number of ticks.
    m_ctx.m_FLAG_FichierTelecharge = TransferStatus::Started;
    m_ctx.m_compteurActivite = 0;
    m_ctx.Indice_guide = SyncStep::WaitPlaylistList;
}

void CheckCycle::waitPlaylistList()
{
    m_ctx.m_compteurActivite += 1;
    if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Done)
        m_ctx.Indice_guide = SyncStep::ReadPlaylistList;
    else if (transferGivenUp())
        m_ctx.Indice_guide = SyncStep::PreparePlayerRequest; // with the list of the last refresh
}

// Three outcomes: an unreadable file keeps the previous list and goes on, a value replaces the
// list, and a missing key reports the error, arms the relaunch and ends in idle.
void CheckCycle::readPlaylistList()
{
    qCDebug(lcSync).noquote() << "DOWNLOADPLAYLIST+4";
    const QString file = QStringLiteral("LUSYNC/DOWNLOAD/DATA/PLAYLIST.lupub");
    const QString value = getParamCrypt(QStringLiteral("PLAYLIST"), file);
    if (value == QLatin1String("PB_OPEN")) {
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + resolvePath(file)
                + QStringLiteral(" read\n");
        m_ctx.Indice_guide = SyncStep::PreparePlayerRequest;
    } else if (value != QLatin1String("NULL")) {
        QStringList names;
        for (const QString &name : splitList(value)) {
            // A name becomes a folder on the disk and a segment of an address, so one that fails
            // the check is dropped before either is built.
            if (CheckRules::isSafePlaylistName(name))
                names << name;
            else
                qCWarning(lcSync).noquote() << "Playlist name refused:" << name;
        }
        // Replaced even when no name passed the check. The list is then empty and the cycle
        // handles the own player only.
        m_DownloadNamePlayList = names;
        qCDebug(lcSync).noquote() << "m_DownloadNamePlayList: " << m_DownloadNamePlayList;
        m_ctx.Indice_guide = SyncStep::PreparePlayerRequest;
    } else {
        if (m_ctx.m_etatWebSocket == 1)
            m_engine.sendError(QStringLiteral("[ERROR PLAYliST]: Problem download!!!"));
        else
            appendUiLog(QStringLiteral("Events.lupub"), QStringLiteral("PB Download Playlist"));
        m_ctx.m_PlaylistChecked = 0;
        m_ctx.m_relaunchTimer->start(SyncSettings::period(SyncSettings::RelaunchDelay));
        qCDebug(lcSync).noquote() << "Relance de la mise à jour dans 2 minutes!!!";
        m_ctx.Indice_guide = SyncStep::EnterIdle;
    }
}

// Builds the address and target for player k: 0 is the own player and k from 1 to n is playlist k
// - 1. With two playlists it is visited for 0, 1 and 2, and both passes come through here.
void CheckCycle::preparePlayerRequest()
{
    if (swapStillOpen())
        return;
    qCDebug(lcSync).noquote() << "DOWNLOADPARAM:";
    m_ctx.m_TimerMAJCheck = 0;
    const int k = m_indicDownloadNamePlaylist;
    const int n = int(m_DownloadNamePlayList.size());
    if (k == 0) {
        m_urlToDownload = m_ctx.m_serverFolder + m_ctx.m_accountFolder + QStringLiteral("/PLAYER.lupub");
        m_md5Path = m_ctx.m_accountFolder + QLatin1Char('/');
        // Without playlists the own file lands directly where verifyOwnPlayer() reads it. With
        // playlists it goes into a folder named after the serial, because mergePlayers() writes
        // the merged file to that first place.
        m_filePath = n > 0 ? m_ctx.m_downloadDataFolder + m_ctx.m_Serial + QLatin1Char('/')
                           : m_ctx.m_downloadDataFolder;
    } else {
        const QString name = m_DownloadNamePlayList.value(k - 1);
        m_urlToDownload = m_ctx.m_serverFolder + m_ctx.m_accountRoot + QLatin1Char('/') + encodedSegment(name)
            + QStringLiteral("/PLAYER.lupub");
        m_md5Path = m_ctx.m_accountRoot + QLatin1Char('/') + name + QLatin1Char('/');
        m_filePath = m_ctx.m_downloadDataFolder + name + QLatin1Char('/');
    }
    m_ctx.Indice_guide = SyncStep::ClearMd5Answer;
}

// waitPlayer() takes a text that is not empty as the answer, so the previous player's sum has to
// go before the next request.
void CheckCycle::clearMd5Answer()
{
    m_ctx.m_reponseMd5.clear();
    m_ctx.Indice_guide = SyncStep::RequestPlayer;
}

// m_PlayerGet selects the pass: 0 asks for the MD5 only and 1 downloads the file. The compare
// states set it to 1 and send the machine round again from the own player.
void CheckCycle::requestPlayer()
{
    if (m_PlayerGet == 1) {
        qCDebug(lcSync).noquote() << "urltodownload=" << m_urlToDownload;
        qCDebug(lcSync).noquote() << "     filepath=" << m_filePath;
        emit m_ctx.m_controller->signalurltodownload(m_urlToDownload, m_filePath, 0);
    } else {
        m_md5Wait.start();
        m_engine.getMd5Player(m_md5Path);
    }
    m_ctx.m_FLAG_FichierTelecharge = TransferStatus::Started;
    m_ctx.m_compteurActivite = 0;
    m_ctx.Indice_guide = SyncStep::WaitPlayer;
}

// Handles both passes. An MD5 request is limited by elapsed time and a download by ticks; giving
// up a download ends the cycle, while an unanswered MD5 request moves on to the next playlist if
// one is left.
void CheckCycle::waitPlayer()
{
    qCDebug(lcSync).noquote() << "DOWNLOADPARAM+3:";
    m_ctx.m_compteurActivite += 1;
    const int n = int(m_DownloadNamePlayList.size());
    if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Done || !m_ctx.m_reponseMd5.isEmpty()) {
        // An MD5 answer may arrive without a file transfer, leaving the flag at Started. Setting
        // Done ends the wait in both cases.
        m_ctx.m_FLAG_FichierTelecharge = TransferStatus::Done;
        m_relanceFaite = false;
        m_ctx.Indice_guide = SyncStep::NextPlayer;
    } else if (m_PlayerGet == 0 && m_md5Wait.elapsed() >= SyncSettings::md5AnswerWaitMs()) {
        m_engine.abortRequestMd5();
        startRelaunch();
        if (m_indicDownloadNamePlaylist < n) {
            m_indicDownloadNamePlaylist += 1;
            m_ctx.Indice_guide = SyncStep::PreparePlayerRequest;
        } else {
            m_ctx.Indice_guide = SyncStep::EnterIdle;
        }
    } else if (transferGivenUp()) {
        startRelaunch();
        m_ctx.Indice_guide = SyncStep::EnterIdle;
    }
}

// For two playlists the index goes from 0 to 1 to 2 and then stops, after three players. The end
// of the MD5 pass leads to the comparison and the end of the download pass to the verification.
void CheckCycle::nextPlayer()
{
    qCDebug(lcSync).noquote() << "DOWNLOADPARAM+4:";
    const int n = int(m_DownloadNamePlayList.size());
    if (n > 0 && m_indicDownloadNamePlaylist < n) {
        m_indicDownloadNamePlaylist += 1;
        m_ctx.Indice_guide = SyncStep::PreparePlayerRequest;
    } else {
        qCDebug(lcSync).noquote() << "m_PlayerGet=" << m_PlayerGet;
        m_ctx.Indice_guide = m_PlayerGet == 1 ? SyncStep::VerifyAndMergePlayers : SyncStep::ComparePlayers;
    }
}

void CheckCycle::comparePlayers()
{
    qCDebug(lcSync).noquote() << "CHECKUPDATE:";
    m_texteScenario.clear();
    // readNamedMedia() appends to these lists, so what an earlier comparison left would mix with
    // the new names.
    m_listeMedias.clear();
    m_listeMediasChk.clear();
    m_tableParam.clear();
    qCDebug(lcSync).noquote() << "m_indicDownloadNamePlaylist=" << m_indicDownloadNamePlaylist;
    if (m_DownloadNamePlayList.isEmpty())
        compareOwnPlayer();
    else
        compareEachPlayer();
}

void CheckCycle::compareOwnPlayer()
{
    // No sum has arrived, so there is nothing to compare and the local content stays.
    if (m_ChecksumPlayer.isEmpty()) {
        m_ctx.Indice_guide = SyncStep::EnterIdle;
        return;
    }
    m_md5DownloadParam = m_ChecksumPlayer.first();
    qCDebug(lcSync).noquote() << "m_md5CurrentParam=" << m_md5CurrentParam;
    qCDebug(lcSync).noquote() << "m_md5DownloadParam=" << m_md5DownloadParam;
    qCDebug(lcSync).noquote() << "m_attenteRelanceManuel=" << m_attenteRelanceManuel;
    // Kept apart from the other two reasons to download. A requested or repeated cycle with equal
    // sums fetches the file again, but only a difference marks the content as new; otherwise
    // planMediaChanges() decides from the media.
    const bool sumsDiffer = m_md5CurrentParam != m_md5DownloadParam;
    if (sumsDiffer || m_attenteRelanceManuel > 0 || m_echecTelechargement) {
        m_PlayerGet = 1;
        m_attenteRelanceManuel = 0;
        m_echecTelechargement = false;
        m_nouveauContenu = sumsDiffer;
        if (sumsDiffer)
            qCDebug(lcSync).noquote() << "🚀 NOUVEAU SCENARIO 🚀";
        // The download pass starts again from the own player.
        m_indicDownloadNamePlaylist = 0;
        m_ctx.Indice_guide = SyncStep::PreparePlayerRequest;
    } else {
        qCDebug(lcSync).noquote() << "FILE PLAYER.lupub IDENTIQUE";
        m_ctx.Indice_guide = SyncStep::EnterIdle;
    }
}

// Compares position by position and stops at the first difference, which starts the download pass
// for all players, not just the one that changed. Equal sums throughout lead to idle.
void CheckCycle::compareEachPlayer()
{
    qCDebug(lcSync).noquote() << "m_ChecksumPlayer.count()=" << m_ChecksumPlayer.size()
                              << " m_md5CurrentParam2.count()=" << m_md5CurrentParam2.size();
    // A playlist taken away leaves the server with fewer sums. With two against three local ones,
    // the blank added as third differs from the local MD5 and triggers the update.
    if (m_ChecksumPlayer.size() < m_md5CurrentParam2.size())
        m_ChecksumPlayer << QStringLiteral(" ");
    for (int i = 0; i < m_ChecksumPlayer.size(); ++i) {
        // The opposite case: a new playlist has no local sum, so the local list is padded inside
        // the loop until both have the same length.
        if (m_md5CurrentParam2.size() < m_ChecksumPlayer.size())
            m_md5CurrentParam2 << QStringLiteral(" ");
        qCDebug(lcSync).noquote() << "m_md5CurrentParam2:" << m_md5CurrentParam2[i]
                                  << " m_ChecksumPlayer:" << m_ChecksumPlayer[i];
        if (m_echecTelechargement) {
            // After a failed download the counter forces the next test to succeed, so the media
            // are tried again even though the player files are the same.
            m_attenteRelanceManuel += 1;
            qCDebug(lcSync).noquote() << "m_attenteRelanceManuel=" << m_attenteRelanceManuel;
        }
        if (m_md5CurrentParam2[i] != m_ChecksumPlayer[i] || m_attenteRelanceManuel > 0) {
            m_echecTelechargement = false;
            m_attenteRelanceManuel = 0;
            m_PlayerGet = 1;
            m_indicDownloadNamePlaylist = 0;
            m_ctx.Indice_guide = SyncStep::PreparePlayerRequest;
            // Has to read m_CurrentNamePlayList2 and both sum lists before they change. An empty
            // text means that no difference was found, as on a retry, and the content is then not
            // marked as new.
            m_texteScenario = CheckRules::playlistDifference(
                m_CurrentNamePlayList2, m_DownloadNamePlayList, m_ChecksumPlayer, m_md5CurrentParam2);
            if (m_texteScenario.isEmpty()) {
                m_texteScenario = QStringLiteral("PAS DE NOUVEAU SCENARIO 🙂 ");
                m_nouveauContenu = false;
            } else {
                m_nouveauContenu = true;
                qCDebug(lcSync).noquote() << "🚀🚀🚀 NOUVEAU SCENARIO 🚀🚀🚀" << m_texteScenario;
            }
            m_ctx.reportEvent(m_texteScenario, QStringLiteral("[NEW SCENARIO]\n") + m_texteScenario);
            m_texteScenario.clear();
            return;
        }
    }
    qCDebug(lcSync).noquote() << "FILE PLAYER.lupub IDENTIQUE";
    m_ctx.Indice_guide = SyncStep::EnterIdle;
}

void CheckCycle::verifyAndMergePlayers()
{
    qCDebug(lcSync).noquote() << "CHECKUPDATE + 1: m_indicDownloadNamePlaylist:"
                              << m_indicDownloadNamePlaylist;
    m_mergeFailed = false;
    // Both functions choose the next step themselves when they return false, so nothing is left to
    // do here.
    if (m_DownloadNamePlayList.isEmpty() ? !verifyOwnPlayer() : !mergePlayers())
        return;

    // mergePlayers() returns true even when a playlist broke off the merge, having written what it
    // had. m_mergeFailed is what stops such a partial file from being used.
    if (getParamCrypt(QStringLiteral("EMPREINTE"), kDownloadMain) == QLatin1String("NULL") || m_mergeFailed) {
        appendUiLog(QStringLiteral("Events.lupub"),
            QStringLiteral("Aucune mise à jour disponible PB PLAYER GENERAL"));
        m_ctx.Indice_guide = SyncStep::EnterIdle;
        return;
    }
    buildMediaLists();
    m_ctx.m_serverState = 1;
    qCDebug(lcSync).noquote() << "NEW FILE!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";
    if (m_ctx.m_etatWebSocket == 1)
        appendQEvents(QStringLiteral("[NEW FILE]"));
    // Opened only to make sure that the file can be read; its content is taken by key in
    // readNamedMedia().
    QFile main(resolvePath(kDownloadMain));
    if (!main.open(QIODevice::ReadOnly)) {
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + main.fileName() + QStringLiteral(" read\n");
        m_ctx.Indice_guide = SyncStep::EnterIdle;
        return;
    }
    main.close();
    readNamedMedia();
    // The queue is used up file by file, while the full list stays intact: the sums are matched to
    // it by position.
    m_hashQueue = m_listeFichiersLocaux;
    m_md5FichiersLocaux.clear();
    m_hasher->reset();
    m_localSums.load();
    // Hashing takes about a state change for each file, so the machine ticks at the fast period
    // until planMediaChanges() sets the general one again.
    m_ctx.m_generalTimer->setInterval(SyncSettings::period(SyncSettings::FastTick));
    m_ctx.Indice_guide = SyncStep::HashLocalMedia;
}

// Compares the file just downloaded with the sum announced in the first pass. A transfer cut short
// or a file replaced on the server in between gives a difference, and the cycle ends with nothing
// installed.
bool CheckCycle::verifyOwnPlayer()
{
    const QString sum = SyncRules::fileMd5(resolvePath(kDownloadMain));
    qCDebug(lcSync).noquote() << "md5 JSON:" + m_md5DownloadParam + "Md5 Download:" << sum;
    if (sum == m_md5DownloadParam)
        return true;
    const QString text = QStringLiteral("PBCHK DOWNLOAD PLAYER.lupub md5 JSON:") + m_md5DownloadParam
        + QStringLiteral("Md5 Download:") + sum;
    if (m_ctx.m_etatWebSocket == 1)
        m_engine.sendError(QStringLiteral("[ERROR CHECKSUM]Player.lupub"));
    else
        appendUiLog(QStringLiteral("Events.lupub"), text);
    m_ctx.m_serverState = 0;
    m_ctx.Indice_guide = SyncStep::EnterIdle;
    return false;
}

// Checks the own file, then adds each playlist's table to it and writes the result as the main
// player file. Sum 0 belongs to the own player and sum i + 1 to playlist i. A problem with the own
// file returns false, whereas one with a playlist sets m_mergeFailed and leaves the loop.
bool CheckCycle::mergePlayers()
{
    const QString own = m_ctx.m_downloadDataFolder + m_ctx.m_Serial + QStringLiteral("/PLAYER.lupub");
    const QString sum = SyncRules::fileMd5(resolvePath(own));
    if (!m_ChecksumPlayer.isEmpty() && m_ChecksumPlayer.first() != sum) {
        const QString text = QStringLiteral("PBCHK DOWNLOAD PLAYLIST LOCAL PLAYER.lupub md5 JSON:")
            + m_ChecksumPlayer.first() + QStringLiteral("Md5 Download:") + sum;
        appendUiLog(QStringLiteral("Events.lupub"), text);
        qCDebug(lcSync).noquote() << text;
        m_ctx.m_serverState = 0;
        m_ctx.Indice_guide = SyncStep::EnterIdle;
        return false;
    }
    const QString noUpdate
        = QStringLiteral("Aucune mise à jour disponible PB DOWNLOAD PLAYER.LUPUB DETECTED");
    if (getParamCrypt(QStringLiteral("EMPREINTE"), own) == QLatin1String("NULL")) {
        appendUiLog(QStringLiteral("Events.lupub"), noUpdate);
        m_ctx.m_serverState = 0;
        m_ctx.Indice_guide = SyncStep::EnterIdle;
        return false;
    }
    m_tableParam = m_checkStore.readParams(own, { QStringLiteral("ALL") });
    // Row 0 holds the keys and row 1 the values. Two empty rows make the indexing below valid when
    // the file could not be read as a table.
    if (m_tableParam.size() < 2)
        m_tableParam = { QStringList(), QStringList() };
    // Grows to "serial|first|second". prepareCycle() reads it back at the next cycle, which is how
    // the serial comes to stand first there.
    m_ctx.m_PlayListName = m_ctx.m_Serial;
    for (int i = 0; i < m_DownloadNamePlayList.size(); ++i) {
        const QString &name = m_DownloadNamePlayList[i];
        const QString file = m_ctx.m_downloadDataFolder + name + QStringLiteral("/PLAYER.lupub");
        const QString empreinte = getParamCrypt(QStringLiteral("EMPREINTE"), file);
        const QString playlistSum = SyncRules::fileMd5(resolvePath(file));
        QString failure;
        // No sum arrived for this playlist, so its file cannot be verified and counts as failed.
        // Testing this first also keeps the next branch within the list.
        if (i + 1 >= m_ChecksumPlayer.size())
            failure = QStringLiteral("PBCHK DOWNLOAD PLAYLIST  PLAYER.lupub Md5 Download:") + playlistSum;
        else if (m_ChecksumPlayer[i + 1] != playlistSum)
            failure = QStringLiteral("PBCHK DOWNLOAD PLAYLIST  PLAYER.lupub md5 JSON:")
                + m_ChecksumPlayer[i + 1] + QStringLiteral("Md5 Download:") + playlistSum;
        else if (empreinte == QLatin1String("NULL"))
            failure = noUpdate;
        if (!failure.isEmpty()) {
            appendUiLog(QStringLiteral("Events.lupub"), failure);
            m_ctx.m_serverState = 0;
            m_mergeFailed = true;
            break;
        }
        m_tablePlaylist = m_checkStore.readParams(file, { QStringLiteral("ALL") });
        m_ctx.m_PlayListName += QLatin1Char('|') + name;
        CheckRules::mergePlaylistTable(m_tableParam, m_tablePlaylist);
    }
    // The merge names its playlists; an own PLAYLISTNAME would stand before it.
    for (int k = int(m_tableParam[0].size()) - 1; k >= 0; --k) {
        if (m_tableParam[0][k] == QLatin1String("PLAYLISTNAME") && k < m_tableParam[1].size()) {
            // The key and its value leave together, which keeps the rows paired. The loop runs
            // backwards so that a removal does not shift the entries still to be visited.
            m_tableParam[0].removeAt(k);
            m_tableParam[1].removeAt(k);
        }
    }
    m_tableParam[0] << QStringLiteral("PLAYLISTNAME");
    m_tableParam[1] << m_ctx.m_PlayListName;
    writeParamsCrypt(m_tableParam, kDownloadMain);
    return true;
}

// Lists the media in the form "VIDEO/film.mp4", with the folder in front, which the download and
// deletion steps also use.
void CheckCycle::buildMediaLists()
{
    m_listeFichiersLocaux.clear();
    for (const char *folder : { "IMAGE/", "VIDEO/", "TEXT/", "DATA/" }) {
        const QString name = QLatin1String(folder);
        // DATA/ also holds the player files. Only its pictures count as media, so the comparison
        // cannot propose the others for deletion.
        const QStringList filters = name == QLatin1String("DATA/")
            ? QStringList { QStringLiteral("*.png"), QStringLiteral("*.jpg") }
            : QStringList();
        const QStringList files = QDir(resolvePath(QStringLiteral("LUPLAYER/") + name))
                                      .entryList(filters, QDir::Files, QDir::Name);
        for (const QString &file : files) {
            // A file left out of this list is neither hashed nor compared, and so cannot be
            // planned for deletion either.
            if (!file.contains(QLatin1String(".st.")))
                m_listeFichiersLocaux << name + file;
        }
    }
}

// Reads the names under a key and the sums under the same key with "CHK" added, such as
// SLIDENAMEVIDEOCHK. The two lists grow in the same key order, because compareMedia() receives
// them side by side.
void CheckCycle::readNamedMedia()
{
    for (const char *key : { "SLIDENAMEVIDEO", "SLIDENAMEIMAGE", "SLIDENAMETXT" }) {
        const QString names = getParamCrypt(QLatin1String(key), kDownloadMain);
        if (names != QLatin1String("NULL") && names != QLatin1String("PB_OPEN"))
            m_listeMedias << splitList(names);
        const QString sums = getParamCrypt(QLatin1String(key) + QStringLiteral("CHK"), kDownloadMain);
        if (sums != QLatin1String("NULL") && sums != QLatin1String("PB_OPEN"))
            m_listeMediasChk << splitList(sums);
    }
}

// ---------------------------------------------------------------------------------------------
// Media

void CheckCycle::hashLocalMedia()
{
    // Two ways to the same sums: one md5sum at a time through the queue, or the whole list in a
    // worker thread. Both end in storeLocalSum().
    if (!PlatformTable::current().has(PlatformFact::HashesWithMd5sum)) {
        hashInThread();
        return;
    }
    if (m_hashQueue.isEmpty()) {
        m_ctx.Indice_guide = SyncStep::StoreLocalSum;
        return;
    }
    const QString name = m_hashQueue.first();
    const QString path = localMedium(name);
    // The stored sums are asked only while no md5sum runs, since this state is entered again on
    // later ticks for a file already being hashed.
    if (m_hasher->isIdle()) {
        const QString known = m_localSums.lookup(name, path);
        if (!known.isEmpty()) {
            m_localSum = known;
            m_ctx.Indice_guide = SyncStep::StoreLocalSum;
            return;
        }
    }
    // While the answer is false the step does not change, so the next tick comes back for the same
    // file.
    if (m_hasher->md5sumFile(path)) {
        m_localSum = m_hasher->checksumMd5();
        m_ctx.Indice_guide = SyncStep::StoreLocalSum;
    }
}

// Entered at least twice: the first call starts the worker, later ones look whether it has
// finished. Whether the future is valid tells the two apart.
void CheckCycle::hashInThread()
{
    // All files in a worker thread; the state waits across ticks.
    if (!m_listSums.valid()) {
        QStringList paths, known;
        for (const QString &name : std::as_const(m_listeFichiersLocaux)) {
            const QString path = localMedium(name);
            paths << path;
            known << m_localSums.lookup(name, path);
        }
        // An empty text means that no stored sum fits the file, so these are the ones the worker
        // has to read.
        m_listHashed += int(std::count(known.cbegin(), known.cend(), QString()));
        // The worker gets copies of both lists and touches no member, so it needs no lock. Its
        // sums come back in the order of the paths.
        m_listSums = std::async(std::launch::async, [paths, known] {
            QStringList sums;
            for (int i = 0; i < paths.size(); ++i)
                sums << (known[i].isEmpty() ? SyncRules::fileMd5(paths[i]) : known[i]);
            return sums;
        });
        return;
    }
    // A wait of zero only asks for the state and does not hold up the tick.
    if (m_listSums.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // get() leaves the future invalid, which lets the next cycle start a new worker.
    m_md5FichiersLocaux = m_listSums.get();
    for (int i = 0; i < m_listeFichiersLocaux.size(); ++i) {
        const QString &name = m_listeFichiersLocaux[i];
        m_localSums.remember(name, localMedium(name), m_md5FichiersLocaux.value(i));
    }
    m_ctx.Indice_guide = SyncStep::StoreLocalSum;
}

// With md5sum it files one sum and returns to hashing; with two media the steps are hash, store,
// hash, store, hash, store, the last visit finding the queue empty. The worker's results were
// already filed, so that way goes directly to the end part.
void CheckCycle::storeLocalSum()
{
    if (PlatformTable::current().has(PlatformFact::HashesWithMd5sum) && !m_hashQueue.isEmpty()) {
        const QString name = m_hashQueue.takeFirst();
        m_md5FichiersLocaux << m_localSum;
        m_localSums.remember(name, localMedium(name), m_localSum);
        m_ctx.Indice_guide = SyncStep::HashLocalMedia;
        return;
    }
    // Drops the sums of files that are no longer listed before saving, so the store does not keep
    // growing.
    m_localSums.retain(m_listeFichiersLocaux);
    m_localSums.save();
    m_ctx.Indice_guide = SyncStep::CompareMedia;
}

// Turns the comparison into work: media to download lead to AnnounceDownloads, new content without
// downloads goes straight to the swap, and no change at all ends as up to date.
void CheckCycle::planMediaChanges()
{
    const bool vanto = classVersion::Marque() == QLatin1String("VANTO");
    const CheckRules::MediaPlan plan = CheckRules::compareMedia(
        m_listeMedias, m_listeMediasChk, m_listeFichiersLocaux, m_md5FichiersLocaux, vanto);
    m_mediasATelecharger = plan.download;
    m_chkATelecharger = plan.downloadSums;
    m_mediasASupprimer = plan.remove;
    m_ctx.m_listeScripts = plan.scripts;
    m_texteScenario = plan.text;
    // A missing or surplus medium makes a swap necessary even when the player file itself is the
    // same.
    if (!plan.download.isEmpty() || !plan.remove.isEmpty())
        m_nouveauContenu = true;
    if (vanto)
        m_ctx.m_pythonTimer->start();
    if (!m_texteScenario.isEmpty())
        m_ctx.reportEvent(m_texteScenario, QStringLiteral("[FILE]") + m_texteScenario);
    // Ends the fast ticking started for the hashing.
    m_ctx.m_generalTimer->setInterval(SyncSettings::period(SyncSettings::GeneralTick));
    m_NoUpdate_File = 0;
    if (!m_mediasATelecharger.isEmpty()) {
        m_ctx.Indice_guide = SyncStep::AnnounceDownloads;
    } else if (m_nouveauContenu) {
        m_ctx.Indice_guide = SyncStep::PlanSwap;
    } else {
        m_ctx.m_serverState = 2;
        emit m_engine.signalStatus(ShellStatus::UpToDate);
        m_ctx.Indice_guide = SyncStep::EnterIdle;
    }
}

void CheckCycle::announceDownloads()
{
    emit m_engine.signalStatus(ShellStatus::Downloading);
    if (m_ctx.m_etatWebSocket == 0)
        m_engine.sendStatus();
    m_ctx.m_compteurActivite = 0;
    m_ctx.Indice_guide = SyncStep::WaitTransferIdle;
}

// Lets a transfer already under way finish before the flag is reused. Giving up here does not end
// the cycle: the first medium is requested either way.
void CheckCycle::waitTransferIdle()
{
    m_ctx.m_compteurActivite += 1;
    if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Done || transferGivenUp())
        m_ctx.Indice_guide = SyncStep::RequestMedium;
}

void CheckCycle::requestMedium()
{
    qCDebug(lcSync).noquote() << "m_NoUpdate_File: " << m_NoUpdate_File;
    const QString name = m_mediasATelecharger.value(m_NoUpdate_File);
    // Moved on before the transfer ends, so the medium in progress is at m_NoUpdate_File - 1 from
    // here on.
    m_NoUpdate_File += 1;
    const QString path = QLatin1Char('/') + name;
    qCDebug(lcSync).noquote() << "FilePathDownload: " + path;
    // "DATA/logo.png" is fetched as /logo.png from the account folder, while "VIDEO/a b.mp4" is
    // fetched as /VIDEO/a%20b.mp4 from the account root, where the playlists are too.
    if (path.contains(QLatin1String("DATA/")))
        m_urlToDownload = m_ctx.m_serverFolder + m_ctx.m_accountFolder + QLatin1Char('/')
            + encodedSegment(path.section(QLatin1Char('/'), -1));
    else
        m_urlToDownload
            = m_ctx.m_serverFolder + m_ctx.m_accountRoot + QLatin1Char('/') + encodedMediaPath(name);
    const QString folder = m_ctx.m_downloadFolder + name.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/');
    // A failed earlier attempt leaves nothing behind to be taken for this one.
    QFile::remove(resolvePath(m_ctx.m_downloadFolder + name));
    m_transferFailed = false;
    emit m_ctx.m_controller->signalurltodownload(m_urlToDownload, folder, 0);
    m_ctx.m_FLAG_FichierTelecharge = TransferStatus::Started;
    m_ctx.m_compteurActivite = 0;
    m_ctx.Indice_guide = SyncStep::WaitMedium;
}

// A failed transfer also goes on to VerifyMedium, so that the retries and the final rejection are
// decided in one place.
void CheckCycle::waitMedium()
{
    m_ctx.m_compteurActivite += 1;
    m_engine.setWatchDog();
    if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Done) {
        m_ctx.Indice_guide = SyncStep::VerifyMedium;
    } else if (transferGivenUp()) {
        // Two flags with different lifetimes: this one makes the next comparison download again
        // despite equal sums, while m_transferFailed concerns only the attempt just made.
        m_echecTelechargement = true;
        m_transferFailed = true;
        const QString segment = QUrl(m_urlToDownload).fileName();
        m_ctx.reportEvent(QStringLiteral("Problème Téléchargement Terminé du fichier ") + segment,
            QStringLiteral("[FILE PROBLEM DOWNLOAD]") + segment);
        m_ctx.Indice_guide = SyncStep::VerifyMedium;
    }
}

// The first visit starts the hash in a thread and the later ones poll it, so a large video does
// not hold up the ticks. The result is accepted, retried or rejected, and then the next medium or
// the swap follows.
void CheckCycle::verifyMedium()
{
    const int index = m_NoUpdate_File - 1;
    const QString name = m_mediasATelecharger.value(index);
    const QString expected = m_chkATelecharger.value(index, kAnySum);
    const QString path = resolvePath(m_ctx.m_downloadFolder + name);
    if (!m_downloadSum.valid()) {
        m_ctx.reportEvent(QStringLiteral("Téléchargement Terminé du fichier:  ") + path,
            QStringLiteral("[FILE] Téléchargement Terminé du fichier:  ") + path);
        m_downloadSum = std::async(std::launch::async, SyncRules::fileMd5, path);
        return;
    }
    if (m_downloadSum.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // Taking the result makes the future invalid again, ready for the next medium.
    const QString sum = m_downloadSum.get();

    // A transfer that failed or gave up is never taken, whatever its sum.
    if (!m_transferFailed && (sum == expected || expected == kAnySum)) {
        m_ctx.reportEvent(QStringLiteral(" CHK OK!!!!"), QStringLiteral("[FILE CHK] OK"));
        // Stored under the medium's name while the file is still in the download tree;
        // contentInPlace() saves it to the disk after the move.
        m_localSums.remember(name, path, sum);
    } else {
        if (m_ctx.m_etatWebSocket == 1) {
            appendQEvents(QStringLiteral("[FILE PROBLEM CHK]        Fichier:") + path + QStringLiteral("<BR>")
                + QStringLiteral("CheksumCalculé:") + sum + QStringLiteral("   CheksumReçu:") + expected);
        }
        qCDebug(lcSync).noquote() << "PB CHK!!!! Fichier=" << path;
        qCDebug(lcSync).noquote() << "PB CHK!!!! CheksumCalculé=" << sum;
        qCDebug(lcSync).noquote() << "PB CHK!!!! CheksumReçu=" << expected;
        // Two new attempts are allowed before a medium is rejected. Since only prepareCycle()
        // zeroes the count, media of the same cycle share them.
        if (m_essaisChk < 2) {
            // Undoes the step made by requestMedium(). For the first medium the index goes from 1
            // back to 0, and the same name is requested again.
            m_NoUpdate_File -= 1;
            m_essaisChk += 1;
            qCDebug(lcSync).noquote() << "checkMd5Downloaded: " + sum;
            m_ctx.Indice_guide = SyncStep::RequestMedium;
            return;
        }
        rejectMedium(name, path, sum, expected);
    }
    m_ctx.Indice_guide
        = m_NoUpdate_File < m_mediasATelecharger.size() ? SyncStep::RequestMedium : SyncStep::PauseBeforeSwap;
}

// Gives up on one medium, and the cycle goes on with the others. The failure flag makes the next
// cycle try again.
void CheckCycle::rejectMedium(
    const QString &name, const QString &path, const QString &sum, const QString &expected)
{
    m_echecTelechargement = true;
    // The move takes the whole download tree, so a rejected file left there would be installed
    // with the rest.
    if (QFileInfo::exists(path))
        QFile::remove(path);
    if (m_ctx.m_etatWebSocket == 1) {
        m_engine.sendError(QStringLiteral("[ERROR CHECKSUM] Fichier=") + name + QStringLiteral(" Calculé=")
            + sum + QStringLiteral(" Reçu=") + expected);
        return;
    }
    appendUiLog(QStringLiteral("Events.lupub"), QStringLiteral("PB CHK STOP AFTER 3 RETRY!!!!"));
    // The upload flag is shared, so a new upload is announced only when none is running; otherwise
    // the log entry is the only trace.
    if (m_ctx.m_FLAG_FichierEnvoye != TransferStatus::Started) {
        emit m_ctx.m_controller->signalurltoUpload(
            QString(), QStringLiteral("DATA/LOG/ftp-status.lupub"), QStringLiteral("BAD_CHK_"), 0, 0);
        m_ctx.m_FLAG_FichierEnvoye = TransferStatus::Started;
    }
}

// ---------------------------------------------------------------------------------------------
// The swap

void CheckCycle::pauseBeforeSwap()
{
    m_ctx.m_wait->start(500);
    m_ctx.Indice_guide = SyncStep::PlanSwap;
}

// Resets the deletion index and failure flag, then stores the plan. Its phase starts at None when
// there are media to delete and at Deleted when there are none, so a resumed swap does not look
// for work that never existed.
void CheckCycle::planSwap()
{
    m_indiceSuppression = 0;
    m_swapFailed = false;
    // Stored before anything of LUPLAYER/ changes: without it nothing is deleted.
    if (!SwapPlan::write(m_mediasASupprimer, SwapPlan::playerFolders(),
            m_mediasASupprimer.isEmpty() ? SwapPlan::Deleted : SwapPlan::None)) {
        swapRefused();
        return;
    }
    m_ctx.Indice_guide = SyncStep::DeleteMedium;
}

// Deletes one medium at each visit and then starts a pause that purgePlayerFolders() waits for.
// Two media give delete, wait, delete, wait. A failure is only noted, so the remaining ones are
// still tried; an empty list passes through.
void CheckCycle::deleteMedium()
{
    if (m_indiceSuppression < m_mediasASupprimer.size()) {
        if (!SwapPlan::deleteMedium(m_mediasASupprimer.at(m_indiceSuppression)))
            m_swapFailed = true;
        m_indiceSuppression += 1;
    }
    m_ctx.m_deleteWait->start(SyncSettings::deletePaceMs());
    m_ctx.Indice_guide = SyncStep::PurgePlayerFolders;
}

// Has two roles: the pause between deletions while some are left, then the purge of the folders.
// The phase is marked after each part succeeds, so that a resumed swap knows where to begin.
void CheckCycle::purgePlayerFolders()
{
    if (m_indiceSuppression < m_mediasASupprimer.size()) {
        if (m_ctx.m_deleteWait->isFinished() == 1)
            m_ctx.Indice_guide = SyncStep::DeleteMedium;
        return;
    }
    if (!SwapPlan::exists()) {
        // The UPDATE command enters here without a plan: it installs only a verified download.
        if (!SwapPlan::downloadReady()) {
            qCWarning(lcSync).noquote() << "UPDATE: aucun contenu téléchargé vérifié, rien n'est remplacé";
            m_ctx.Indice_guide = SyncStep::EnterIdle;
            return;
        }
        // No media are to be deleted on this way, so the plan starts with that phase already done.
        if (!SwapPlan::write(QStringList(), SwapPlan::playerFolders(), SwapPlan::Deleted)) {
            swapRefused();
            return;
        }
    } else if (m_swapFailed || !SwapPlan::markDone(SwapPlan::Deleted)) {
        // The plan still names every deletion: they are redone before anything else goes.
        m_swapFailed = false;
        swapUnfinished();
        return;
    }
    // All the folders are tried before the failure is acted on, so one stubborn folder does not
    // keep the others from being purged.
    for (const QString &folder : SwapPlan::purges()) {
        if (!SwapPlan::purgeFolder(folder))
            m_swapFailed = true;
    }
    if (m_swapFailed) {
        m_swapFailed = false;
        swapUnfinished();
        return;
    }
    // The playlists of the old content have their folders here. One no longer in the list would
    // stay behind if only files were replaced.
    FolderPurge::purgeSubFolders(resolvePath(QStringLiteral("LUPLAYER/DATA/")));
    // A plan left at an earlier phase would purge the new folders once they are moved in.
    if (!SwapPlan::markDone(SwapPlan::Purged)) {
        swapUnfinished();
        return;
    }
    m_ctx.Indice_guide = SyncStep::MoveDownloadTree;
}

void CheckCycle::moveDownloadTree()
{
    // Reset before the request, so that a Done from an earlier copy does not end the wait in
    // waitMove().
    m_ctx.m_FLAG_Copy = TransferStatus::NotStarted;
    emit m_ctx.m_controller->signalMoveFolder(
        resolvePath(m_ctx.m_downloadFolder), resolvePath(QStringLiteral("LUPLAYER/")), true, true);
    m_NoUpdate_File = 0;
    // Two limits for the wait: m_wait sets the shortest time before the result is looked at, and
    // m_moveClock measures the longest.
    m_ctx.m_wait->start(SyncSettings::moveSettleMs());
    m_moveClock.start();
    m_ctx.Indice_guide = SyncStep::WaitMove;
}

// Done alone is not enough: the download tree must also be empty of files. One left over keeps the
// plan open, since removing the plan would let the next cycle purge that file.
void CheckCycle::waitMove()
{
    if (m_ctx.m_wait->isFinished() == 1 && m_ctx.m_FLAG_Copy == TransferStatus::Done) {
        // A file the move could not carry over is still in the download tree.
        if (!QDirIterator(resolvePath(m_ctx.m_downloadFolder), QDir::Files, QDirIterator::Subdirectories)
                 .hasNext()) {
            SwapPlan::markDone(SwapPlan::Moved);
            m_ctx.Indice_guide = SyncStep::ContentInPlace;
        } else {
            swapUnfinished();
        }
    } else if (m_moveClock.elapsed() > SyncSettings::copyWaitMs()) {
        // The plan stays: the next start or cycle carries the move to its end.
        qCWarning(lcSync).noquote() << "ERREUR: le déplacement du contenu téléchargé ne se termine pas";
        m_ctx.Indice_guide = SyncStep::EnterIdle;
    }
}

// Closes the cycle once the content is in place: it reports the new state, removes the plan and
// saves the sums.
void CheckCycle::contentInPlace()
{
    m_ctx.m_serverState = 2;
    emit m_engine.signalStatus(ShellStatus::UpToDate);
    if (m_ctx.m_etatWebSocket == 0)
        m_ctx.m_pendingUpload = 1;
    qCDebug(lcSync).noquote() << "SUCCESS m_FLAG_FichierOK:" << m_ctx.m_FLAG_FichierOK;
    // An upload in progress keeps its poller step; resetting it would make the poller lose its
    // place.
    if (m_ctx.m_FLAG_FichierEnvoye != TransferStatus::Started)
        m_ctx.m_pollerStep = 0;
    // From here on swapStillOpen() answers false and new cycles may download again. Removing the
    // plan any earlier would leave an interrupted move with nothing to resume it.
    SwapPlan::remove();
    m_localSums.save();
    m_ctx.Indice_guide = SyncStep::AnnounceNewContent;
}

// Reached when the plan could not be written, before this swap has deleted or purged anything, so
// the old content is still whole.
void CheckCycle::swapRefused()
{
    qCWarning(lcSync).noquote()
        << "ERREUR: le plan du remplacement n'est pas enregistré, aucun fichier n'est supprimé";
    m_ctx.Indice_guide = SyncStep::EnterIdle;
}

// Unlike swapRefused(), some files may already be gone. Idle is enough here, because the stored
// plan blocks new downloads until prepareCycle() has resumed it.
void CheckCycle::swapUnfinished()
{
    // The plan stays: the next start or cycle redoes its open phase.
    qCWarning(lcSync).noquote() << "ERREUR: une opération du remplacement du contenu a échoué";
    m_ctx.Indice_guide = SyncStep::EnterIdle;
}
