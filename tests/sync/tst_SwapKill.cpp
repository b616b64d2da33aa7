#include "StubKit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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
bool copyTree(const QString &source, const QString &target)
{
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString destination = target + QDir(source).relativeFilePath(file);
        QDir().mkpath(QFileInfo(destination).absolutePath());
        if (!QFile::copy(file, destination))
            return false;
    }
    return true;
}

QString datedLog(const QString &root)
{
    QString text;
    for (const QString &name : QDir(root).entryList({ QStringLiteral("Qdebug-*.txt") }, QDir::Files)) {
        QFile file(root + name);
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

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
    StubKit stubs;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/LUBOX/");
    QVERIFY(copyTree(QStringLiteral(LUBOX_DEMO_ROOT "/"), root));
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

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LUBOX_DATA_ROOT"), dir.path() + QStringLiteral("/LUBOX"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(QStringLiteral(LUBOX_PROGRAM), {});
    QVERIFY(program.waitForStarted(10000));
    // Killed again as soon as the player has read its folders.
    const bool loaded
        = QTest::qWaitFor([&root] { return datedLog(root).contains(QStringLiteral("Listfile: ")); }, 60000);
    program.kill();
    program.waitForFinished(10000);
    const QString log = datedLog(root);
    QVERIFY2(loaded, qPrintable(log.right(2000)));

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
