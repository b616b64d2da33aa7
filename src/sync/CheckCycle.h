// The check cycle: every second cycle refreshes the list of playlists the server assigns to
// the box, then compares each player file's server sum with the local one and, when one
// differs, downloads them all, verifies and merges them; then hashes the local media, compares
// them with the ones now named, downloads and verifies what is missing or changed, and swaps
// the new content into LUPLAYER/ along a stored plan that a power cut cannot break.
#pragma once

#include "MediaSums.h"
#include "SyncContext.h"
#include "SyncProcedure.h"
#include "classParam.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <future>

class MediaHasher;

class CheckCycle : public SyncProcedure
{
    Q_OBJECT
public:
    CheckCycle(LUSYNC &engine, SyncContext &context);

    QList<int> steps() const override;
    void runStep(int step) override;

    // As the cycle's tests observe it.
    QStringList checksumPlayer() const { return m_ChecksumPlayer; }
    QStringList localPlayerSums() const { return m_md5CurrentParam2; }
    void setCurrentPlaylists(const QStringList &names) { m_CurrentNamePlayList2 = names; }
    QStringList assignedPlaylists() const { return m_DownloadNamePlayList; }
    // Local media hashed so far (a remembered sum saves its file the hash).
    int hashedFiles() const;
    // The base names of the scripts the last comparison named.
    QStringList scripts() const { return m_ctx.m_listeScripts; }

public slots:
    // The cycle's start: the members of this cycle, the local player files' sums, an empty
    // download tree.
    void prepareCycle();
    // The players' pass starts again from the box's own player.
    void restartPlayerPass() { m_indicDownloadNamePlaylist = 0; }
    // The swap runs without the deletions of an earlier cycle.
    void forgetDeletions();
    // A server sum of the md5 request, in request order.
    void takeServerSum(const QString &md5);

private:
    using State = void (CheckCycle::*)();
    // Each state the cycle runs and what it does there.
    static const QHash<int, State> &states();

    void emptyDownloadTree();
    // True, and the engine back at rest, while a swap's plan is still open.
    bool swapStillOpen();
    void startRelaunch();
    bool transferGivenUp() const;

    void preparePlaylistList();
    void beforePlaylistListRequest();
    void requestPlaylistList();
    void waitPlaylistList();
    void readPlaylistList();
    void preparePlayerRequest();
    void clearMd5Answer();
    void requestPlayer();
    void waitPlayer();
    void nextPlayer();
    void comparePlayers();
    void compareOwnPlayer();
    void compareEachPlayer();
    void verifyAndMergePlayers();
    bool verifyOwnPlayer();
    bool mergePlayers();
    void buildMediaLists();
    void readNamedMedia();

    void hashLocalMedia();
    void hashInThread();
    void storeLocalSum();
    void planMediaChanges();
    void announceDownloads();
    void waitTransferIdle();
    void requestMedium();
    void waitMedium();
    void verifyMedium();
    void rejectMedium(const QString &name, const QString &path, const QString &sum, const QString &expected);
    void pauseBeforeSwap();
    void planSwap();
    void deleteMedium();
    void purgePlayerFolders();
    void moveDownloadTree();
    void waitMove();
    void contentInPlace();
    void swapRefused();
    void swapUnfinished();

    // Players and playlists.
    int m_indicDownloadNamePlaylist = 0;
    int m_PlayerGet = 0; // 0 while the sums are compared, 1 while the players are downloaded
    int m_attenteRelanceManuel = 100; // while above 0 a comparison counts as "different"
    bool m_echecTelechargement = false;
    bool m_relanceFaite = false;
    bool m_nouveauContenu = false;
    bool m_mergeFailed = false;
    QStringList m_DownloadNamePlayList;
    QStringList m_CurrentNamePlayList2;
    QStringList m_md5CurrentParam2;
    QStringList m_ChecksumPlayer;
    QString m_md5CurrentParam;
    QString m_md5DownloadParam;
    QString m_texteScenario;
    QString m_urlToDownload;
    QString m_filePath;
    QString m_md5Path;
    QList<QStringList> m_tableParam;
    QList<QStringList> m_tablePlaylist;
    classParam m_checkStore; // reads the downloaded player tables
    QElapsedTimer m_md5Wait;

    // Media.
    QStringList m_listeFichiersLocaux;
    QStringList m_md5FichiersLocaux;
    QStringList m_listeMedias;
    QStringList m_listeMediasChk;
    QStringList m_hashQueue;
    QString m_localSum; // the sum of the queue's first file, remembered or hashed
    QStringList m_mediasATelecharger;
    QStringList m_chkATelecharger;
    QStringList m_mediasASupprimer;
    int m_NoUpdate_File = 0;
    int m_essaisChk = 0;
    int m_indiceSuppression = 0;
    bool m_swapFailed = false; // a file operation of the swap failed
    bool m_transferFailed = false; // the medium's transfer failed or gave up
    MediaHasher *m_hasher = nullptr;
    std::future<QStringList> m_listSums; // every local sum, where md5sum is not used
    int m_listHashed = 0;
    std::future<QString> m_downloadSum; // the downloaded medium's sum
    QElapsedTimer m_moveClock;
    MediaSums m_localSums;
};
