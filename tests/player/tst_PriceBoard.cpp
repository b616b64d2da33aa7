// The price board's rules: the zone geometry, the burn list's name checks and the safe move.
#include "PlayerLists.h"
#include "PriceBoard.h"
#include "TempDataRoot.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_PriceBoard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void geometry_data();
    void geometry();
    void burnListRefusesUnsafeNames();
    void moveThatCannotCompleteKeepsTheDestination();
    void moveReplacesTheDestination();
    void moveAcrossFileSystemsRemovesTheSource();
    void stampNamesOnlyFiles();

private:
    // Created anew in init() and released in cleanup(), so files written by one test are not there
    // for the next.
    std::unique_ptr<TempDataRoot> m_root;
};

void tst_PriceBoard::init()
{
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(m_root->path("LUPLAYER/VIDEO")));
}

void tst_PriceBoard::cleanup()
{
    m_root.reset();
}

void tst_PriceBoard::geometry_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("geometry");
    const QString whole = QStringLiteral("0-0-100-100");
    // Zones count from 1: "2" picks the second entry of the list. Zero, a number past the end or
    // text falls back to the whole screen.
    QTest::newRow("zone 2") << "2"
                            << "10-20-50-25";
    QTest::newRow("zone 0") << "0" << whole;
    QTest::newRow("beyond the list") << "3" << whole;
    QTest::newRow("not a number") << "x" << whole;
}

void tst_PriceBoard::geometry()
{
    QFETCH(QString, numero);
    QFETCH(QString, geometry);
    QCOMPARE(PriceBoard::zoneGeometry({ "0-0-50-50", "10-20-50-25" }, numero), geometry);
}

void tst_PriceBoard::burnListRefusesUnsafeNames()
{
    PlayerLists lists;
    lists.enableLIST = { { "ON", "ON", "ON", "ON", "ON" } };
    // Read in pairs with txtLIST: only the first pair is usable. The others have a path leaving
    // the folder, an empty video, a text path with "..", and an empty text.
    lists.videoLIST = { { "VIDEO/a.mp4", "../x.mp4", "", "VIDEO/b.mp4", "VIDEO/c.mp4" } };
    lists.txtLIST = { { "TEXT/a.png", "TEXT/x.png", "TEXT/e.png", "TEXT/../../b.png", "" } };
    QStringList skipped;
    const QList<PriceBoard::BurnEntry> burns = PriceBoard::burnList(lists, &skipped);
    QCOMPARE(burns, QList<PriceBoard::BurnEntry>({ { "VIDEO/a.mp4", "TEXT/a.png" } }));
    // Four entries are left out of the burn list but only three are reported as skipped.
    QCOMPARE(skipped.size(), 3);
    QCOMPARE(PriceBoard::outputName("VIDEO/a.mp4"), QStringLiteral("a.mp4"));
}

void tst_PriceBoard::moveThatCannotCompleteKeepsTheDestination()
{
    m_root->write("TEMP/a.mp4", "new");
    // Makes a.mp4 a folder with a file in it, which the move cannot replace. It must then fail
    // with both sides unchanged.
    m_root->write("LUPLAYER/VIDEO/a.mp4/inside", "held");
    QVERIFY(!PriceBoard::moveFileTo(m_root->path("TEMP/a.mp4"), m_root->path("LUPLAYER/VIDEO")));
    QCOMPARE(m_root->read("LUPLAYER/VIDEO/a.mp4/inside"), QByteArray("held"));
    QCOMPARE(m_root->read("TEMP/a.mp4"), QByteArray("new"));
    QVERIFY(!PriceBoard::moveFileTo(m_root->path("TEMP/none.mp4"), m_root->path("LUPLAYER/VIDEO")));
}

void tst_PriceBoard::moveReplacesTheDestination()
{
    m_root->write("TEMP/a.mp4", "new");
    m_root->write("LUPLAYER/VIDEO/a.mp4", "old");
    QVERIFY(PriceBoard::moveFileTo(m_root->path("TEMP/a.mp4"), m_root->path("LUPLAYER/VIDEO")));
    QCOMPARE(m_root->read("LUPLAYER/VIDEO/a.mp4"), QByteArray("new"));
    QVERIFY(!m_root->exists("TEMP/a.mp4"));
}

// The rename cannot cross file systems: the copy takes its place and the source goes.
void tst_PriceBoard::moveAcrossFileSystemsRemovesTheSource()
{
    // /dev/shm is normally a file system in memory on Linux; where it is missing or shared with
    // the test root, the test is skipped.
    QTemporaryDir other(QStringLiteral("/dev/shm/tst_PriceBoard-XXXXXX"));
    if (!other.isValid() || QStorageInfo(other.path()) == QStorageInfo(m_root->root()))
        QSKIP("no second file system");
    const QString source = other.filePath(QStringLiteral("a.mp4"));
    {
        // The inner block closes the file, so its bytes are written out before the move reads
        // them.
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("burnt");
    }
    m_root->write("LUPLAYER/VIDEO/a.mp4", "old");
    QVERIFY(PriceBoard::moveFileTo(source, m_root->path("LUPLAYER/VIDEO")));
    QCOMPARE(m_root->read("LUPLAYER/VIDEO/a.mp4"), QByteArray("burnt"));
    QVERIFY(!QFile::exists(source));
}

void tst_PriceBoard::stampNamesOnlyFiles()
{
    // A folder with a video's name gets the same empty stamp as a missing file.
    QVERIFY(QDir().mkpath(m_root->path("LUPLAYER/VIDEO/a.mp4")));
    QVERIFY(PriceBoard::fileStamp(m_root->path("LUPLAYER/VIDEO/a.mp4")).isEmpty());
    QVERIFY(PriceBoard::fileStamp(m_root->path("LUPLAYER/VIDEO/none.mp4")).isEmpty());
    m_root->write("LUPLAYER/VIDEO/b.mp4", "12345");
    // The stamp begins with the size in bytes, here 5 for "12345", followed by '|'.
    QVERIFY(PriceBoard::fileStamp(m_root->path("LUPLAYER/VIDEO/b.mp4")).startsWith(QLatin1String("5|")));
}

QTEST_MAIN(tst_PriceBoard)
#include "tst_PriceBoard.moc"
