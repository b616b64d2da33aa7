#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The built program started on a root that a SIGKILL left part-way through a content swap:
// before the plan it keeps the old players; within the plan it completes the new ones before
// the player reads them.
class tst_SwapKill : public QObject
{
    Q_OBJECT
private slots:
    void restartAfterAKill_data();
    void restartAfterAKill();
};

namespace {
bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void tst_SwapKill::restartAfterAKill_data()
{
    QTest::addColumn<QByteArray>("done"); // empty: killed before the plan was stored
    QTest::addColumn<bool>("halfMoved");
    QTest::newRow("before the plan") << QByteArray() << false;
    QTest::newRow("deleting") << QByteArray("0") << false;
    QTest::newRow("purging") << QByteArray("1") << false;
    QTest::newRow("moving") << QByteArray("2") << true;
}

void tst_SwapKill::restartAfterAKill()
{
    QFETCH(QByteArray, done);
    QFETCH(bool, halfMoved);
    ProgramRun run;
    QVERIFY(run.isValid());
    const QString root = run.root();
    QVERIFY(run.copyRoot(QStringLiteral(LUBOX_DEMO_ROOT)));
    const QByteArray oldMain = read(root + QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"));
    QVERIFY(!oldMain.isEmpty());
    // The cycle had downloaded a new main file and a new playlist in place of the two old ones.
    const QByteArray newMain = "PLAYLISTNAME=\"00001|03_PLAYLIST_NEW\"\r\nEMPREINTE=\"\"\r\n";
    const QByteArray newList = read(root + QStringLiteral("LUPLAYER/DATA/01_ACCUEIL/PLAYER.lupub"));
    QVERIFY(write(root + QStringLiteral("LUSYNC/DOWNLOAD/DATA/PLAYER.lupub"), newMain));
    QVERIFY(write(root + QStringLiteral("LUSYNC/DOWNLOAD/DATA/03_PLAYLIST_NEW/PLAYER.lupub"), newList));
    if (!done.isEmpty()) {
        QVERIFY(write(root + QStringLiteral("LUSYNC/SWAP.lupub"),
            "DELETE=\"\"\r\nPURGE=\"01_ACCUEIL|02_PLAYLIST_OFFRES\"\r\nDONE=\"" + done
                + "\"\r\nEMPREINTE=\"\"\r\n"));
        if (done != "0")
            QDir(root + QStringLiteral("LUPLAYER/DATA/01_ACCUEIL")).removeRecursively();
        if (halfMoved) {
            QDir(root + QStringLiteral("LUPLAYER/DATA/02_PLAYLIST_OFFRES")).removeRecursively();
            QVERIFY(QFile::remove(root + QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")));
            QVERIFY(QFile::rename(root + QStringLiteral("LUSYNC/DOWNLOAD/DATA/PLAYER.lupub"),
                root + QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")));
        }
    }

    QVERIFY(run.start(QStringLiteral(LUBOX_PROGRAM)));
    // Killed again as soon as the player has read its folders.
    const bool loaded = run.waitForLog(QStringLiteral("Listfile: "), 120000);
    run.kill();
    const QString log = run.log();
    QVERIFY2(loaded, qPrintable(log.right(2000) + run.console()));

    QStringList folders = QDir(root + QStringLiteral("LUPLAYER/DATA/"))
                              .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (done.isEmpty()) {
        QCOMPARE(folders, (QStringList { "01_ACCUEIL", "02_PLAYLIST_OFFRES" }));
        QCOMPARE(read(root + QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")), oldMain);
        QVERIFY(!log.contains(QStringLiteral("Listfile: 03_PLAYLIST_NEW")));
    } else {
        QCOMPARE(folders, QStringList { "03_PLAYLIST_NEW" });
        QCOMPARE(read(root + QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")), newMain);
        QCOMPARE(read(root + QStringLiteral("LUPLAYER/DATA/03_PLAYLIST_NEW/PLAYER.lupub")), newList);
        QVERIFY(!QFile::exists(root + QStringLiteral("LUSYNC/SWAP.lupub")));
        // The player never saw the old folders.
        QVERIFY(!log.contains(QStringLiteral("Listfile: 01_ACCUEIL")));
        QVERIFY(!log.contains(QStringLiteral("Listfile: 02_PLAYLIST_OFFRES")));
    }
}

QTEST_MAIN(tst_SwapKill)
#include "tst_SwapKill.moc"
