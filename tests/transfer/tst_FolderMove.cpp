#include "Controller.h"
#include "StatusLog.h"
#include "TempDataRoot.h"
#include "TransferStatus.h"
#include "Worker.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace TransferStatus;
class tst_FolderMove : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void moveTreeThreeLevelsDeepReportsOneThenTwoOnce_data();
    void moveTreeThreeLevelsDeepReportsOneThenTwoOnce();
    void sameSourceAndDestinationTouchesNothing();
    void keptDestinationWinsAndSourceIsDropped_data();
    void keptDestinationWinsAndSourceIsDropped();
    void replacedDestinationTakesSourceContent_data();
    void replacedDestinationTakesSourceContent();
    void hiddenEntriesStayBehind();
    void failedCopyKeepsSource();
    void destinationInsideSourceEnds();
    void folderLinksAreSkippedNotFollowed_data();
    void folderLinksAreSkippedNotFollowed();

private:
    QString path(const QString &relative) const { return m_root->path(relative); }
    void runTree(bool move, const QString &source, const QString &destination, bool sourceRemove,
        bool destinationRemove);

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<Controller> m_controller;
    std::unique_ptr<StatusLog> m_log;
};

void tst_FolderMove::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_controller = std::make_unique<Controller>();
    m_log = std::make_unique<StatusLog>(m_controller.get());
}

void tst_FolderMove::cleanup()
{
    m_log.reset();
    m_controller.reset();
    m_root.reset();
}

void tst_FolderMove::runTree(
    bool move, const QString &source, const QString &destination, bool sourceRemove, bool destinationRemove)
{
    if (move)
        emit m_controller->signalMoveFolder(source, destination, sourceRemove, destinationRemove);
    else
        emit m_controller->signalcopyFolder(source, destination, sourceRemove, destinationRemove);
    QCOMPARE(m_log->waitFor("m_FLAG_Copy", { Done }), Done);
}

void tst_FolderMove::moveTreeThreeLevelsDeepReportsOneThenTwoOnce_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("move") << true;
    QTest::newRow("copy") << false;
}

void tst_FolderMove::moveTreeThreeLevelsDeepReportsOneThenTwoOnce()
{
    QFETCH(bool, move);
    m_root->write("DL/top.txt", "t");
    m_root->write("DL/a/one.txt", "1");
    m_root->write("DL/a/b/two.txt", "2");
    m_root->write("DL/a/b/c/three.txt", "3");
    m_root->write("DL/x/solo.txt", "s");

    runTree(move, path("DL/"), path("PLAYER/"), move, true);

    QCOMPARE(m_root->read("PLAYER/top.txt"), QByteArray("t"));
    QCOMPARE(m_root->read("PLAYER/a/one.txt"), QByteArray("1"));
    QCOMPARE(m_root->read("PLAYER/a/b/two.txt"), QByteArray("2"));
    QCOMPARE(m_root->read("PLAYER/a/b/c/three.txt"), QByteArray("3"));
    QCOMPARE(m_root->read("PLAYER/x/solo.txt"), QByteArray("s"));
    QCOMPARE(m_root->exists("DL/a/b/c/three.txt"), !move);
    QCOMPARE(m_root->exists("DL/top.txt"), !move);
    // Emptied source folders stay.
    QVERIFY(QFileInfo(path("DL/a/b/c")).isDir());
    QCOMPARE(m_log->valuesOf("m_FLAG_Copy"), (QList<int> { Started, Done }));
}

void tst_FolderMove::sameSourceAndDestinationTouchesNothing()
{
    m_root->write("DL/a.txt", "a");
    runTree(true, path("DL/"), path("DL/"), true, true);
    QCOMPARE(m_root->read("DL/a.txt"), QByteArray("a"));
    QCOMPARE(m_log->valuesOf("m_FLAG_Copy"), (QList<int> { Started, Done }));
}

void tst_FolderMove::keptDestinationWinsAndSourceIsDropped_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("move") << true;
    QTest::newRow("copy") << false;
}

void tst_FolderMove::keptDestinationWinsAndSourceIsDropped()
{
    QFETCH(bool, move);
    m_root->write("DL/sub/media.mp4", "new");
    m_root->write("PLAYER/sub/media.mp4", "old");
    runTree(move, path("DL/"), path("PLAYER/"), true, false);
    QCOMPARE(m_root->read("PLAYER/sub/media.mp4"), QByteArray("old"));
    QVERIFY(!m_root->exists("DL/sub/media.mp4"));
}

void tst_FolderMove::replacedDestinationTakesSourceContent_data()
{
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("sourceRemove");
    QTest::newRow("move") << true << true;
    QTest::newRow("copy keeping source") << false << false;
    QTest::newRow("copy dropping source") << false << true;
}

void tst_FolderMove::replacedDestinationTakesSourceContent()
{
    QFETCH(bool, move);
    QFETCH(bool, sourceRemove);
    m_root->write("DL/PLAYLIST.lupub", "new");
    m_root->write("PLAYER/PLAYLIST.lupub", "old");
    runTree(move, path("DL/"), path("PLAYER/"), sourceRemove, true);
    QCOMPARE(m_root->read("PLAYER/PLAYLIST.lupub"), QByteArray("new"));
    QCOMPARE(m_root->exists("DL/PLAYLIST.lupub"), !move && !sourceRemove);
    QCOMPARE(QDir(path("PLAYER/")).entryList(QDir::Files | QDir::Hidden), QStringList { "PLAYLIST.lupub" });
}

void tst_FolderMove::hiddenEntriesStayBehind()
{
    m_root->write("DL/.partial", "p");
    m_root->write("DL/.cache/x.txt", "x");
    m_root->write("DL/seen.txt", "s");
    runTree(true, path("DL/"), path("NEW/"), true, true);
    QVERIFY(m_root->exists("NEW/seen.txt"));
    QVERIFY(!m_root->exists("NEW/.partial"));
    QVERIFY(!m_root->exists("NEW/.cache"));
    QVERIFY(m_root->exists("DL/.partial"));
    QVERIFY(m_root->exists("DL/.cache/x.txt"));
}

void tst_FolderMove::failedCopyKeepsSource()
{
    // A folder standing where the copy must go makes the copy fail.
    m_root->write("DL/clip.mp4", "only copy");
    QVERIFY(QDir().mkpath(path("PLAYER/clip.mp4")));
    Worker::CopyFiles(path("DL/"), path("PLAYER/"), true, true);
    QCOMPARE(m_root->read("DL/clip.mp4"), QByteArray("only copy"));
    Worker::MoveFiles(path("DL/"), path("PLAYER/"), true, true);
    QCOMPARE(m_root->read("DL/clip.mp4"), QByteArray("only copy"));
}

void tst_FolderMove::destinationInsideSourceEnds()
{
    m_root->write("DL/a.txt", "a");
    m_root->write("DL/sub/b.txt", "b");
    runTree(false, path("DL/"), path("DL/backup/"), false, true);
    QCOMPARE(m_root->read("DL/backup/a.txt"), QByteArray("a"));
    QCOMPARE(m_root->read("DL/backup/sub/b.txt"), QByteArray("b"));
    QVERIFY(!m_root->exists("DL/backup/backup"));
}

void tst_FolderMove::folderLinksAreSkippedNotFollowed_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("move") << true;
    QTest::newRow("copy") << false;
}

void tst_FolderMove::folderLinksAreSkippedNotFollowed()
{
    QFETCH(bool, move);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    QFile secret(outside.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.close();
    m_root->write("DL/a/one.txt", "1");
    // A loop back to the top of the tree, a link to the root of the machine and one to a
    // folder elsewhere.
    QVERIFY(QFile::link(path("DL"), path("DL/a/loop")));
    QVERIFY(QFile::link(QStringLiteral("/"), path("DL/machine")));
    QVERIFY(QFile::link(outside.path(), path("DL/a/outside")));

    runTree(move, path("DL/"), path("PLAYER/"), move, true);
    QCOMPARE(m_root->read("PLAYER/a/one.txt"), QByteArray("1"));
    QVERIFY(!QFileInfo::exists(path("PLAYER/a/loop")));
    QVERIFY(!QFileInfo::exists(path("PLAYER/machine")));
    QVERIFY(!QFileInfo::exists(path("PLAYER/a/outside")));
    // The links stay as they were, and so does what they point to.
    QVERIFY(QFileInfo(path("DL/a/loop")).isSymLink());
    QVERIFY(QFileInfo(path("DL/machine")).isSymLink());
    QVERIFY(QFileInfo::exists(outside.filePath(QStringLiteral("secret.txt"))));
}

QTEST_GUILESS_MAIN(tst_FolderMove)
#include "tst_FolderMove.moc"
