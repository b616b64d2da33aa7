#include "BurstPlanner.h"

#include <QtTest>

class tst_BurstPlanner : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void burstSize_data();
    void burstSize();
    void hauteBurstsWalkThePlaylistAndWrap_data();
    void hauteBurstsWalkThePlaylistAndWrap();
    void hauteWindowCutsEveryFieldAndKeepsPlayerValues();
    void hauteWindowOfEmptyPlayerIsEmpty();
    void mosaicAppliesOnlyToOrdinaryPlayers_data();
    void mosaicAppliesOnlyToOrdinaryPlayers();
    void mosaicPlanInterleaves_data();
    void mosaicPlanInterleaves();
    void mosaicCursorCarriesAcrossRebuilds();
    void mergeFillsMissingEntriesWithEmptyText();
    void mergeWithoutSlidesKeepsPlaylistAndCursor();
    void preparedMosaicListsGetPrefixStreamsAndZones();
};

namespace {
QStringList letters(const QString &text)
{
    QStringList result;
    for (QChar c : text)
        result.append(QString(c));
    return result;
}

CurrentPlaylist playlistOf(const QStringList &names)
{
    CurrentPlaylist p;
    for (QStringList CurrentPlaylist::*field : CurrentPlaylist::slideFields())
        p.*field = names;
    return p;
}
} // namespace

void tst_BurstPlanner::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
}

void tst_BurstPlanner::burstSize_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");
    QTest::newRow("four of ten") << "4" << 10 << 4;
    QTest::newRow("whole count") << "10" << 10 << 10;
    QTest::newRow("zero") << "0" << 10 << 10;
    QTest::newRow("negative") << "-3" << 10 << 10;
    QTest::newRow("not a number") << "abc" << 10 << 10;
    QTest::newRow("NULL") << "NULL" << 10 << 10;
    QTest::newRow("OFF") << "OFF" << 10 << 10;
    QTest::newRow("above count") << "12" << 10 << 10;
    QTest::newRow("no slide") << "4" << 0 << 0;
}

void tst_BurstPlanner::burstSize()
{
    QFETCH(QString, value);
    QFETCH(int, count);
    QFETCH(int, size);
    QCOMPARE(BurstPlanner::burstSize(value, count), size);
}

void tst_BurstPlanner::hauteBurstsWalkThePlaylistAndWrap_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("nbre");
    QTest::addColumn<QStringList>("bursts");
    QTest::newRow("ten by four") << 10 << "4" << QStringList { "abcd", "efgh", "ij", "abcd" };
    QTest::newRow("ten by five never empty") << 10 << "5" << QStringList { "abcde", "fghij", "abcde" };
    QTest::newRow("OFF shows everything") << 3 << "OFF" << QStringList { "abc", "abc" };
}

void tst_BurstPlanner::hauteBurstsWalkThePlaylistAndWrap()
{
    QFETCH(int, count);
    QFETCH(QString, nbre);
    QFETCH(QStringList, bursts);
    const QStringList slides = letters(QStringLiteral("abcdefghij").left(count));
    int cursor = 0;
    for (const QString &expected : bursts) {
        CurrentPlaylist p = playlistOf(slides);
        cursor = BurstPlanner::applyHauteWindow(p, cursor, BurstPlanner::burstSize(nbre, p.slideCount()));
        QCOMPARE(p.type.join(QString()), expected);
    }
}

void tst_BurstPlanner::hauteWindowCutsEveryFieldAndKeepsPlayerValues()
{
    CurrentPlaylist p = playlistOf(letters("abcdef"));
    p.video = letters("ab"); // a field that ends before the window
    p.rssRefresh = "60";
    p.rssMaxItem = "5";
    p.configEcran = { "0-0-50-100", "50-0-50-100" };
    const int next = BurstPlanner::applyHauteWindow(p, 2, 3);
    QCOMPARE(next, 5);
    for (QStringList CurrentPlaylist::*field : CurrentPlaylist::slideFields()) {
        if (field != &CurrentPlaylist::video)
            QCOMPARE(p.*field, letters("cde"));
    }
    QVERIFY(p.video.isEmpty());
    QCOMPARE(p.rssRefresh, QStringLiteral("60"));
    QCOMPARE(p.rssMaxItem, QStringLiteral("5"));
    QCOMPARE(p.configEcran.size(), 2);
}

void tst_BurstPlanner::hauteWindowOfEmptyPlayerIsEmpty()
{
    CurrentPlaylist p;
    const int n = BurstPlanner::burstSize("NULL", p.slideCount());
    QCOMPARE(n, 0);
    QCOMPARE(BurstPlanner::applyHauteWindow(p, 0, n), 0);
    QVERIFY(p.enable.isEmpty());
}

void tst_BurstPlanner::mosaicAppliesOnlyToOrdinaryPlayers_data()
{
    QTest::addColumn<QString>("priorite");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("mosaic");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("applies");
    QTest::newRow("Normale") << "Normale" << 0 << 2 << 1 << true;
    QTest::newRow("empty") << "" << 0 << 2 << 1 << true;
    QTest::newRow("trailing blank") << "Normale " << 0 << 2 << 1 << false;
    QTest::newRow("lower case") << "normale" << 0 << 2 << 1 << false;
    QTest::newRow("Haute") << "Haute" << 0 << 2 << 1 << false;
    QTest::newRow("Deroulante") << "Deroulante" << 0 << 2 << 1 << false;
    QTest::newRow("mosaic itself") << "" << 2 << 2 << 1 << false;
    QTest::newRow("no mosaic") << "Normale" << 0 << -1 << 1 << false;
    QTest::newRow("mosaic beyond players") << "Normale" << 0 << 3 << 1 << false;
    QTest::newRow("N zero") << "Normale" << 0 << 2 << 0 << false;
}

void tst_BurstPlanner::mosaicAppliesOnlyToOrdinaryPlayers()
{
    QFETCH(QString, priorite);
    QFETCH(int, current);
    QFETCH(int, mosaic);
    QFETCH(int, n);
    QFETCH(bool, applies);
    QCOMPARE(BurstPlanner::mosaicApplies(priorite, current, mosaic, 3, n, 2), applies);
}

void tst_BurstPlanner::mosaicPlanInterleaves_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("mosaic");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("merged");
    QTest::addColumn<int>("nextCursor");
    QTest::newRow("two normal one mosaic") << "abcde"
                                           << "xyz" << 1 << 2 << 0 << "abxcdyez" << 0;
    QTest::newRow("mosaic of four") << "abcde"
                                    << "wxyz" << 1 << 2 << 0 << "abwcdxey" << 3;
    QTest::newRow("fewer mosaic than N repeat") << "ab"
                                                << "xy" << 3 << 5 << 0 << "abxyx" << 1;
    QTest::newRow("cursor past end restarts") << "a"
                                              << "xy" << 1 << 1 << 7 << "ax" << 1;
    QTest::newRow("exact groups end with mosaic") << "abcd"
                                                  << "x" << 1 << 2 << 0 << "abxcdx" << 0;
}

void tst_BurstPlanner::mosaicPlanInterleaves()
{
    QFETCH(QString, main);
    QFETCH(QString, mosaic);
    QFETCH(int, n);
    QFETCH(int, m);
    QFETCH(int, cursor);
    QFETCH(QString, merged);
    QFETCH(int, nextCursor);
    CurrentPlaylist current = playlistOf(letters(main));
    const CurrentPlaylist mosaicList = playlistOf(letters(mosaic));
    QCOMPARE(BurstPlanner::mergeMosaic(current, mosaicList, n, m, cursor), nextCursor);
    for (QStringList CurrentPlaylist::*field : CurrentPlaylist::slideFields())
        QCOMPARE((current.*field).join(QString()), merged);
    const int groups = (main.size() + m - 1) / m;
    QCOMPARE(current.type.size(), main.size() + n * groups);
}

void tst_BurstPlanner::mosaicCursorCarriesAcrossRebuilds()
{
    const CurrentPlaylist mosaic = playlistOf(letters("wxyz"));
    int cursor = 0;
    CurrentPlaylist first = playlistOf(letters("abcde"));
    cursor = BurstPlanner::mergeMosaic(first, mosaic, 1, 2, cursor);
    CurrentPlaylist second = playlistOf(letters("abcde"));
    cursor = BurstPlanner::mergeMosaic(second, mosaic, 1, 2, cursor);
    QCOMPARE(second.type.join(QString()), QStringLiteral("abzcdwex"));
    QCOMPARE(cursor, 2);
}

void tst_BurstPlanner::mergeFillsMissingEntriesWithEmptyText()
{
    CurrentPlaylist current = playlistOf(letters("abc"));
    current.delay = letters("ab"); // more types than delays
    const CurrentPlaylist mosaic = playlistOf(letters("x"));
    BurstPlanner::mergeMosaic(current, mosaic, 1, 1, 0);
    QCOMPARE(current.type, letters("axbxcx"));
    QCOMPARE(current.delay, (QStringList { "a", "x", "b", "x", "", "x" }));
}

void tst_BurstPlanner::mergeWithoutSlidesKeepsPlaylistAndCursor()
{
    CurrentPlaylist current = playlistOf(letters("abc"));
    QCOMPARE(BurstPlanner::mergeMosaic(current, CurrentPlaylist(), 1, 1, 2), 2);
    QCOMPARE(current.type, letters("abc"));
    CurrentPlaylist empty;
    QCOMPARE(BurstPlanner::mergeMosaic(empty, playlistOf(letters("x")), 1, 1, 0), 0);
    QVERIFY(empty.type.isEmpty());
}

void tst_BurstPlanner::preparedMosaicListsGetPrefixStreamsAndZones()
{
    SlideRewriter::Settings settings { "https://maker/stream?link=", "https://maker/live.m3u8" };
    CurrentPlaylist mosaic;
    mosaic.type = { "", "WIDGETSITEWEB", "WIDGETSITEWEB" };
    mosaic.image = { "a.jpg", "", "NULL" };
    mosaic.video = { "v.mp4", "", "" };
    mosaic.txt = { "t.txt", "", "" };
    mosaic.webAdresse = { "", "https://maker/stream?link=https://s/1", "https://maker/live.m3u8" };
    mosaic.numeroEcran = { "2", "5" };
    const CurrentPlaylist prepared = BurstPlanner::prepareMosaicLists(mosaic, settings);
    QCOMPARE(prepared.image, (QStringList { "LUPLAYER/a.jpg", "LUPLAYER/", "LUPLAYER/NULL" }));
    QCOMPARE(prepared.txt.first(), QStringLiteral("LUPLAYER/t.txt"));
    QCOMPARE(prepared.type, (QStringList { "", "", "" }));
    QCOMPARE(prepared.video, (QStringList { "LUPLAYER/v.mp4", "https://s/1", "https://maker/live.m3u8" }));
    QCOMPARE(prepared.numeroEcran, (QStringList { "2", "1", "1" }));
    QCOMPARE(prepared.webAdresse, mosaic.webAdresse);
}

QTEST_GUILESS_MAIN(tst_BurstPlanner)
#include "tst_BurstPlanner.moc"
