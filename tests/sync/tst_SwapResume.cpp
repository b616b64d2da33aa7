#include "SyncFixture.h"

#include "SwapPlan.h"

#include <QDirIterator>
#include <QtTest>

using namespace SyncFixture;

// A content swap cut at every point: a new engine carries the stored plan to its end, so the
// player's tree is the new content exactly; a cut before the plan leaves the old one.
class tst_SwapResume : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cutAt_data();
    void cutAt();

private:
    QMap<QString, QByteArray> tree(const QString &folder) const;
    std::unique_ptr<TempDataRoot> m_root;
};

namespace {
// Old content: kept, changed and removed media; a removed and an updated player folder.
const QMap<QString, QByteArray> kOld {
    { "IMAGE/kept.jpg", "kept" },
    { "IMAGE/changed.jpg", "old change" },
    { "VIDEO/removed.mp4", "removed" },
    { "DATA/PLAYER.lupub", "old main" },
    { "DATA/GONE_PLAYLIST/PLAYER.lupub", "gone" },
    { "DATA/00042/PLAYER.lupub", "old own" },
};
// What a cycle downloaded: the changed and an added medium, updated and added player folders.
const QMap<QString, QByteArray> kDownload {
    { "IMAGE/changed.jpg", "new change" },
    { "TEXT/added.txt", "added" },
    { "DATA/PLAYER.lupub", "new main" },
    { "DATA/00042/PLAYER.lupub", "new own" },
    { "DATA/NEW_PLAYLIST/PLAYER.lupub", "new list" },
};
const QStringList kDeletes { "IMAGE/changed.jpg", "VIDEO/removed.mp4" };
} // namespace

void tst_SwapResume::init()
{
    quietTimers();
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", "75001_A" } })));
    for (auto it = kOld.cbegin(); it != kOld.cend(); ++it)
        QVERIFY(m_root->write(QStringLiteral("LUPLAYER/") + it.key(), it.value()));
    for (auto it = kDownload.cbegin(); it != kDownload.cend(); ++it)
        QVERIFY(m_root->write(QStringLiteral("LUSYNC/DOWNLOAD/") + it.key(), it.value()));
}

void tst_SwapResume::cleanup()
{
    m_root.reset();
    SyncSettings::resetToDefaults();
}

QMap<QString, QByteArray> tst_SwapResume::tree(const QString &folder) const
{
    QMap<QString, QByteArray> files;
    const QString base = m_root->path(folder);
    QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(base).relativeFilePath(it.next());
        files.insert(relative, m_root->read(folder + relative));
    }
    return files;
}

void tst_SwapResume::cutAt_data()
{
    QTest::addColumn<int>("cut"); // how many steps of the swap ran before the cut
    // -1: before the plan; 0 the plan alone; then each delete, its mark, the purge of each
    // folder, its mark with half of the move, and the whole move marked (the plan left).
    for (int cut = -1; cut <= 7; ++cut)
        QTest::newRow(qPrintable(QString::number(cut))) << cut;
}

void tst_SwapResume::cutAt()
{
    QFETCH(int, cut);
    const QStringList purges = SwapPlan::playerFolders();
    QCOMPARE(purges, (QStringList { "00042", "GONE_PLAYLIST" }));
    int step = 0;
    auto ran = [&step, cut] { return step++ < cut; };
    if (cut >= 0) {
        QVERIFY(SwapPlan::write(kDeletes, purges));
        for (const QString &name : kDeletes) {
            if (ran())
                SwapPlan::deleteMedium(name);
        }
        if (ran())
            SwapPlan::markDone(SwapPlan::Deleted);
        for (const QString &name : purges) {
            if (ran())
                SwapPlan::purgeFolder(name);
        }
        if (ran()) {
            SwapPlan::markDone(SwapPlan::Purged);
            // Half of the move: one file renamed over by hand.
            QVERIFY(QDir().mkpath(m_root->path("LUPLAYER/TEXT")));
            QVERIFY(QFile::rename(
                m_root->path("LUSYNC/DOWNLOAD/TEXT/added.txt"), m_root->path("LUPLAYER/TEXT/added.txt")));
        }
        if (ran()) {
            SwapPlan::moveDownloadTree();
            SwapPlan::markDone(SwapPlan::Moved);
        }
    }

    LUSYNC engine;
    QVERIFY(!SwapPlan::exists());
    QMap<QString, QByteArray> expected = kOld;
    if (cut >= 0) {
        expected = { { "IMAGE/kept.jpg", "kept" } };
        for (auto it = kDownload.cbegin(); it != kDownload.cend(); ++it)
            expected.insert(it.key(), it.value());
    }
    QCOMPARE(tree(QStringLiteral("LUPLAYER/")), expected);
}

QTEST_MAIN(tst_SwapResume)
#include "tst_SwapResume.moc"
