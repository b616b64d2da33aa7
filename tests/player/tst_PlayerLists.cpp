/*
 * Checks the PlayerLists container by itself, with lists built in memory and no player files. The
 * tests share one fixture that holds a single player, and each edits its own copy before comparing
 * display strings, list counts or emptiness. The table returned by slideFields() drives both the
 * fixture and the checks, so a per-slide list added to that table is filled and verified without
 * further edits here.
 */
#include "PlayerLists.h"

#include <QSet>
#include <QtTest>

class tst_PlayerLists : public QObject
{
    Q_OBJECT
private slots:
    void slideFieldsCoverEveryPerSlideKeyOnce();
    void displayEntriesListZoneOneSlides();
    void displayEntriesSkipSlidesMissingAValue();
    void clearEmptiesEveryList();
};

namespace {
PlayerLists onePlayer()
{
    PlayerLists lists;
    // Gives each per-slide list its entry for player 0. The assignments through [0] below need
    // that entry, since indexing an empty QList is out of range.
    for (const PlayerLists::SlideField &field : PlayerLists::slideFields())
        (lists.*field.list).append(QStringList());
    lists.typeLIST[0] = { "IMAGE", "VIDEO", "WIDGETMETEO", "IMAGE", "IMAGE" };
    lists.delayLIST[0] = { "10", "20", "30", "40", "50" };
    lists.nomAfficheLIST[0] = { "a", "b", "c", "d", "e" };
    lists.imageLIST[0] = { "a.png", "", "", "d.png", "e.png" };
    lists.videoLIST[0] = { "", "b.mp4", "", "", "e.mp4" };
    lists.numeroEcranLIST[0] = { "1", "1", "1", "2", "1" };
    return lists;
}
} // namespace

void tst_PlayerLists::slideFieldsCoverEveryPerSlideKeyOnce()
{
    QSet<QString> keys;
    QList<PlayerLists::SlideList PlayerLists::*> members;
    for (const PlayerLists::SlideField &field : PlayerLists::slideFields()) {
        keys.insert(QLatin1String(field.key));
        // QVERIFY2 prints the key, which names the field at fault. A member reached by two keys
        // fails here, while a repeated key shows up as a smaller set in the size check.
        QVERIFY2(!members.contains(field.list), field.key);
        members.append(field.list);
    }
    QCOMPARE(keys.size(), 33);
    QCOMPARE(members.size(), 33);
    QVERIFY(!members.contains(&PlayerLists::configEcranLIST));
    QVERIFY(!members.contains(&PlayerLists::listAffiches));
}

void tst_PlayerLists::displayEntriesListZoneOneSlides()
{
    const PlayerLists lists = onePlayer();
    // The slide "d" is missing because its screen number is "2". "e" has both file names and its
    // type IMAGE selects "e.png"; a type other than IMAGE or VIDEO leaves the file part empty, as
    // in "WIDGETMETEO-30-c-".
    QCOMPARE(lists.displayEntries(0),
        (QStringList { "IMAGE-10-a-a.png", "VIDEO-20-b-b.mp4", "WIDGETMETEO-30-c-", "IMAGE-50-e-e.png" }));
    QCOMPARE(lists.displayEntries(1), QStringList());
    QCOMPARE(lists.displayEntries(-1), QStringList());
}

void tst_PlayerLists::displayEntriesSkipSlidesMissingAValue()
{
    PlayerLists lists = onePlayer();
    // With two video names left, the slides from index 2 on are dropped, even the IMAGE ones that
    // would not show a video. The sixth screen number has no matching type and adds nothing.
    lists.videoLIST[0] = { "", "b.mp4" };
    lists.numeroEcranLIST[0] = { "1", "1", "1", "1", "1", "1" };
    QCOMPARE(lists.displayEntries(0), (QStringList { "IMAGE-10-a-a.png", "VIDEO-20-b-b.mp4" }));
}

void tst_PlayerLists::clearEmptiesEveryList()
{
    PlayerLists lists = onePlayer();
    lists.configEcranLIST.append(QStringList { "0-0-100-100" });
    lists.powerTimeLIST.append(QStringList { "08:00", "20:00" });
    lists.powerTime1LIST.append(QStringList { "NULL" });
    lists.listAffiches.append(lists.displayEntries(0));
    // These lists hold one value per player and are not in slideFields(), so they are filled by
    // name.
    for (QStringList *list : { &lists.rssRefreshLIST, &lists.rssMaxItemLIST, &lists.rotationLIST,
             &lists.ecranLargeurLIST, &lists.ecranHauteurLIST, &lists.PrioriteLIST, &lists.nomPlaylistLIST,
             &lists.frequenceLIST, &lists.nbreAfficheHauteLIST })
        list->append(QStringLiteral("x"));
    QCOMPARE(lists.count(), 1);

    lists.clear();

    QCOMPARE(lists.count(), 0);
    for (const PlayerLists::SlideField &field : PlayerLists::slideFields())
        QVERIFY2((lists.*field.list).isEmpty(), field.key);
    QVERIFY(
        lists.configEcranLIST.isEmpty() && lists.powerTimeLIST.isEmpty() && lists.powerTime1LIST.isEmpty());
    QVERIFY(lists.listAffiches.isEmpty());
    QVERIFY(lists.rssRefreshLIST.isEmpty() && lists.rssMaxItemLIST.isEmpty() && lists.rotationLIST.isEmpty());
    QVERIFY(lists.ecranLargeurLIST.isEmpty() && lists.ecranHauteurLIST.isEmpty());
    QVERIFY(lists.PrioriteLIST.isEmpty() && lists.nomPlaylistLIST.isEmpty());
    QVERIFY(lists.frequenceLIST.isEmpty() && lists.nbreAfficheHauteLIST.isEmpty());
}

QTEST_GUILESS_MAIN(tst_PlayerLists)
#include "tst_PlayerLists.moc"
