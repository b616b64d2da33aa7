#include "SyncFixture.h"

#include "FileOperations.h"
#include "FullDisk.h"
#include "LogCapture.h"
#include "LuPlayer.h"
#include "PlayerFileWriter.h"
#include "SwapPlan.h"
#include "TagFileStore.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using namespace SyncFixture;

namespace {
// Fails the k-th remove, rename or copy (counted from 1), or every one from the k-th on.
class FailingOperations : public FileOperations
{
public:
    FailingOperations(int failAt, bool fromThenOn)
        : m_failAt(failAt)
        , m_fromThenOn(fromThenOn)
    { }
    int count() const { return m_count; }
    int failed() const { return m_failed; }

    bool removeFile(const QString &path) override { return !fails() && FileOperations::removeFile(path); }
    bool removeFolder(const QString &path) override { return !fails() && FileOperations::removeFolder(path); }
    bool rename(const QString &source, const QString &destination) override
    {
        return !fails() && FileOperations::rename(source, destination);
    }
    bool copy(const QString &source, const QString &destination) override
    {
        return !fails() && FileOperations::copy(source, destination);
    }

private:
    bool fails()
    {
        ++m_count;
        const bool fail = m_fromThenOn ? m_count >= m_failAt : m_count == m_failAt;
        m_failed += fail ? 1 : 0;
        return fail;
    }
    int m_failAt;
    bool m_fromThenOn;
    int m_count = 0;
    int m_failed = 0;
};

// A disk that takes removals but refuses every rename and copy while refusing is set.
class RefusingWrites : public FileOperations
{
public:
    bool refusing = true;
    bool rename(const QString &source, const QString &destination) override
    {
        return !refusing && FileOperations::rename(source, destination);
    }
    bool copy(const QString &source, const QString &destination) override
    {
        return !refusing && FileOperations::copy(source, destination);
    }
};

// A one-slide player file named after its content.
QByteArray playerFile(const TempDataRoot &root, const QString &name)
{
    const QString scratch = QStringLiteral("scratch/PLAYER.lupub");
    PlayerFileWriter::write(root, scratch,
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON" }, { "SLIDETYPE", "IMAGE" }, { "SLIDEDELAY", "5" },
            { "NUMEROECRAN", "1" }, { "NOMAFFICHE", name }, { "SLIDENAMEIMAGE", "IMAGE/kept.jpg" } });
    return root.read(scratch);
}
} // namespace

// A content swap whose k-th file operation fails, for every k: the swap stops with its plan
// kept, and a new engine (the operations healed) ends it, so the player's tree is the new
// content exactly and the player loads it.
class tst_SwapFailure : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void failAt_data();
    void failAt();
    void refusedSwapSurvivesTheNextCycleStart();
    void planWithoutItsDownloadDeletesNothing_data();
    void planWithoutItsDownloadDeletesNothing();
    void updateCommandWithoutDownloadKeepsTheContent();
    void unstoredPlanDeletesNothing();
    void unsafePlanEntriesDeleteNothing_data();
    void unsafePlanEntriesDeleteNothing();
    void purgesNeverFollowLinks_data();
    void purgesNeverFollowLinks();

private:
    QMap<QString, QByteArray> tree(const QString &folder) const;
    std::unique_ptr<TempDataRoot> m_root;
    QMap<QString, QByteArray> m_old, m_download;
};

void tst_SwapFailure::init()
{
    quietTimers();
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", "75001_A" } })));
    // Old content: kept, changed and removed media; a removed and an updated player folder.
    m_old = { { "IMAGE/kept.jpg", "kept" }, { "IMAGE/changed.jpg", "old change" },
        { "VIDEO/removed.mp4", "removed" }, { "DATA/PLAYER.lupub", playerFile(*m_root, "old main") },
        { "DATA/GONE_PLAYLIST/PLAYER.lupub", playerFile(*m_root, "gone") },
        { "DATA/00042/PLAYER.lupub", playerFile(*m_root, "old own") } };
    // What a cycle downloaded: the changed and an added medium, updated and added player folders.
    m_download = { { "IMAGE/changed.jpg", "new change" }, { "TEXT/added.txt", "added" },
        { "DATA/PLAYER.lupub", playerFile(*m_root, "new main") },
        { "DATA/00042/PLAYER.lupub", playerFile(*m_root, "new own") },
        { "DATA/NEW_PLAYLIST/PLAYER.lupub", playerFile(*m_root, "new list") } };
    QVERIFY(QDir(m_root->path("scratch")).removeRecursively());
    for (auto it = m_old.cbegin(); it != m_old.cend(); ++it)
        QVERIFY(m_root->write(QStringLiteral("LUPLAYER/") + it.key(), it.value()));
    for (auto it = m_download.cbegin(); it != m_download.cend(); ++it)
        QVERIFY(m_root->write(QStringLiteral("LUSYNC/DOWNLOAD/") + it.key(), it.value()));
}

void tst_SwapFailure::cleanup()
{
    FileOperations::install(nullptr);
    m_root.reset();
    SyncSettings::resetToDefaults();
}

QMap<QString, QByteArray> tst_SwapFailure::tree(const QString &folder) const
{
    QMap<QString, QByteArray> files;
    const QString base = m_root->path(folder);
    QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(base).relativeFilePath(it.next());
        files.insert(relative, m_root->read(folder + relative));
    }
    return files;
}

void tst_SwapFailure::failAt_data()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("fromThenOn"); // every later operation fails too, as after a cut
    // The swap takes 11 operations: 2 media removed, 2 folders of one file purged, 5 renames.
    for (int k = 1; k <= 12; ++k) {
        QTest::newRow(qPrintable(QStringLiteral("only %1").arg(k))) << k << false;
        QTest::newRow(qPrintable(QStringLiteral("from %1").arg(k))) << k << true;
    }
}

void tst_SwapFailure::failAt()
{
    QFETCH(int, failAt);
    QFETCH(bool, fromThenOn);
    const QStringList deletes { "IMAGE/changed.jpg", "VIDEO/removed.mp4" };
    const QStringList purges = SwapPlan::playerFolders();
    QCOMPARE(purges, (QStringList { "00042", "GONE_PLAYLIST" }));

    FailingOperations failing(failAt, fromThenOn);
    FileOperations::install(&failing);
    QVERIFY(SwapPlan::write(deletes, purges));
    const bool ended = SwapPlan::resume();
    FileOperations::install(nullptr);
    // A failed rename is made good by a copy; any other failure stops the swap.
    QVERIFY(ended || failing.failed() > 0);
    QVERIFY(!ended || failing.failed() == 0 || !fromThenOn);
    // A failed removal stops the swap (later ones succeeding or not); a failed rename alone is
    // made good by its copy.
    QCOMPARE(ended, fromThenOn ? failAt > 11 : failAt > 6);
    QCOMPARE(SwapPlan::exists(), !ended);
    if (failAt > 11)
        QCOMPARE(failing.count(), 11);

    LUSYNC engine;
    QVERIFY(!SwapPlan::exists());
    QMap<QString, QByteArray> expected { { "IMAGE/kept.jpg", "kept" } };
    for (auto it = m_download.cbegin(); it != m_download.cend(); ++it)
        expected.insert(it.key(), it.value());
    QCOMPARE(tree(QStringLiteral("LUPLAYER/")), expected);
    QVERIFY(tree(QStringLiteral("LUSYNC/DOWNLOAD/")).isEmpty());

    // The own player first, then the added playlist.
    LuPlayer player;
    player.updateLuPlayer();
    const PlayerLists &lists = player.scheduler().tree().lists;
    QCOMPARE(lists.PrioriteLIST.size(), 2);
    QCOMPARE(lists.nomPlaylistLIST, (QStringList { "00042", "NEW_PLAYLIST" }));
}

// The disk refuses every rename and copy: the swap at construction and the one at the next
// cycle start stop at the move, the cycle keeps the download tree and does not run; once the
// disk heals, the next cycle start installs the new content whole.
void tst_SwapFailure::refusedSwapSurvivesTheNextCycleStart()
{
    RefusingWrites disk;
    FileOperations::install(&disk);
    QVERIFY(SwapPlan::write({ "IMAGE/changed.jpg", "VIDEO/removed.mp4" }, SwapPlan::playerFolders()));
    LUSYNC engine;
    QVERIFY(SwapPlan::exists());
    engine.setGuideStep(91);
    tick(&engine);
    QCOMPARE(engine.guideStep(), 600);
    tick(&engine);
    QCOMPARE(engine.guideStep(), 90);
    QVERIFY(SwapPlan::exists());
    QCOMPARE(tree(QStringLiteral("LUSYNC/DOWNLOAD/")), m_download);

    disk.refusing = false;
    engine.relanceUpdate();
    engine.setGuideStep(91);
    tick(&engine);
    QVERIFY(!SwapPlan::exists());
    QMap<QString, QByteArray> expected { { "IMAGE/kept.jpg", "kept" } };
    for (auto it = m_download.cbegin(); it != m_download.cend(); ++it)
        expected.insert(it.key(), it.value());
    QCOMPARE(tree(QStringLiteral("LUPLAYER/")), expected);
}

void tst_SwapFailure::planWithoutItsDownloadDeletesNothing_data()
{
    QTest::addColumn<bool>("downloadGone"); // else another download took its place
    QTest::newRow("nothing downloaded") << true;
    QTest::newRow("another download") << false;
}

void tst_SwapFailure::planWithoutItsDownloadDeletesNothing()
{
    QFETCH(bool, downloadGone);
    QVERIFY(SwapPlan::write({ "IMAGE/changed.jpg", "VIDEO/removed.mp4" }, SwapPlan::playerFolders()));
    if (downloadGone)
        QVERIFY(QDir(m_root->path("LUSYNC/DOWNLOAD")).removeRecursively());
    else
        QVERIFY(
            m_root->write(QStringLiteral("LUSYNC/DOWNLOAD/DATA/PLAYER.lupub"), playerFile(*m_root, "other")));
    LogCapture log;
    LUSYNC engine;
    QVERIFY(!SwapPlan::exists());
    QVERIFY(!log.lineContaining(QStringLiteral("abandonné sans rien supprimer")).isEmpty());
    QCOMPARE(tree(QStringLiteral("LUPLAYER/")), m_old);
}

// UPDATE installs only a verified download: with none, every player folder and medium stays.
void tst_SwapFailure::updateCommandWithoutDownloadKeepsTheContent()
{
    QVERIFY(QDir(m_root->path("LUSYNC/DOWNLOAD")).removeRecursively());
    QVERIFY(m_root->write(QStringLiteral("DATA/COMMAND.txt"), tagFile({ { "#200#", "UPDATE" } })));
    LUSYNC engine;
    engine.setGuideStep(91);
    tick(&engine);
    engine.setGuideStep(91);
    engine.setTimerMajCheck(0);
    tick(&engine);
    QCOMPARE(engine.guideStep(), 42);
    tick(&engine);
    QCOMPARE(engine.guideStep(), 90);
    QVERIFY(!SwapPlan::exists());
    QCOMPARE(tree(QStringLiteral("LUPLAYER/")), m_old);
}

// A plan that cannot be stored (a full disk) stops the swap before its first deletion.
void tst_SwapFailure::unstoredPlanDeletesNothing()
{
    LUSYNC engine;
    engine.setGuideStep(40);
    {
        FullDisk full;
        tick(&engine);
    }
    QCOMPARE(engine.guideStep(), 90);
    QVERIFY(!SwapPlan::exists());
    for (int i = 0; i < 3; ++i)
        tick(&engine);
    QCOMPARE(tree(QStringLiteral("LUPLAYER/")), m_old);
}

void tst_SwapFailure::unsafePlanEntriesDeleteNothing_data()
{
    QTest::addColumn<QStringList>("deletes");
    QTest::addColumn<QStringList>("purges");
    QTest::newRow("medium out of its folder")
        << QStringList { "IMAGE/../../DATA/BOX.lupub" } << QStringList();
    // "@outside": a file in a folder outside the data root.
    QTest::newRow("medium by absolute path") << QStringList { "@outside" } << QStringList();
    QTest::newRow("folder out of DATA") << QStringList() << QStringList { "../../DATA" };
}

// A plan is read from disk: an entry leading out of its folder is skipped, never removed.
void tst_SwapFailure::unsafePlanEntriesDeleteNothing()
{
    QFETCH(QStringList, deletes);
    QFETCH(QStringList, purges);
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath(QStringLiteral("keep.jpg"));
    {
        QFile file(outsideFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("outside");
    }
    deletes.replaceInStrings(QStringLiteral("@outside"), outsideFile);
    QVERIFY(SwapPlan::write(deletes, purges));
    LUSYNC engine;
    QVERIFY(!SwapPlan::exists());
    QCOMPARE(getParamCrypt(QStringLiteral("ACCOUNT"), QStringLiteral("DATA/BOX.lupub")),
        QStringLiteral("75001_A"));
    QVERIFY(QFile::exists(outsideFile));
    // Only the download moved in.
    QMap<QString, QByteArray> expected = m_old;
    for (auto it = m_download.cbegin(); it != m_download.cend(); ++it)
        expected.insert(it.key(), it.value());
    QCOMPARE(tree(QStringLiteral("LUPLAYER/")), expected);
}

void tst_SwapFailure::purgesNeverFollowLinks_data()
{
    QTest::addColumn<QString>("link"); // a link made at this place, to a folder outside the data root
    QTest::addColumn<bool>("throughSwap"); // else emptied by a cycle start
    QTest::newRow("download player folder") << "LUSYNC/DOWNLOAD/DATA/X" << false;
    QTest::newRow("download media sub-folder") << "LUSYNC/DOWNLOAD/IMAGE/X" << false;
    QTest::newRow("download media folder") << "LUSYNC/DOWNLOAD/IMAGE" << false;
    QTest::newRow("player folder") << "LUPLAYER/DATA/X" << true;
    QTest::newRow("media folder") << "LUPLAYER/VIDEO" << true;
}

void tst_SwapFailure::purgesNeverFollowLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, throughSwap);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString target = outside.filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkpath(target));
    for (const char *name : { "/removed.mp4", "/PLAYER.lupub", "/keep.jpg" }) {
        QFile file(target + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("outside");
    }
    const QString at = m_root->path(link);
    QDir(at).removeRecursively();
    QVERIFY(QDir().mkpath(QFileInfo(at).path()));
    QVERIFY(QFile::link(target, at));

    if (throughSwap) {
        QVERIFY(SwapPlan::write({ "VIDEO/removed.mp4" }, SwapPlan::playerFolders()));
        LUSYNC engine;
        QVERIFY(!SwapPlan::exists());
    } else {
        LUSYNC engine;
        engine.setGuideStep(91);
        tick(&engine);
        QCOMPARE(engine.guideStep(), 600);
        QVERIFY(!QFileInfo(at).isSymLink());
    }
    QCOMPARE(QDir(target).entryList(QDir::Files, QDir::Name),
        (QStringList { "PLAYER.lupub", "keep.jpg", "removed.mp4" }));
}

QTEST_MAIN(tst_SwapFailure)
#include "tst_SwapFailure.moc"
