/*
 * Runs NextPlayerSelector::select over tables of priorities and compares the whole decision: the
 * player, the action, the provisional index and the restore flag. The first table uses a guard
 * with nothing tried, and the second marks players as tried inside an open request scope to see
 * which ones are passed over and when the search stops. The last test covers the guard alone,
 * whose tried marks must outlive nested requests and vanish with the outermost one.
 */
#include "NextPlayerSelector.h"

#include <QtTest>

using Action = NextPlayerSelector::Action;
// Lets Action travel through QVariant, which the addColumn<Action> and QFETCH calls below depend
// on.
Q_DECLARE_METATYPE(NextPlayerSelector::Action)

class tst_NextPlayerSelector : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void choosesNextPlayer_data();
    void choosesNextPlayer();
    void passesOverTriedPlayersAndEnds_data();
    void passesOverTriedPlayersAndEnds();
    void guardForgetsTriedPlayersWhenOutermostRequestEnds();
};

void tst_NextPlayerSelector::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
}

void tst_NextPlayerSelector::choosesNextPlayer_data()
{
    QTest::addColumn<QStringList>("priorites");
    QTest::addColumn<int>("indicePlayer");
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("pinned");
    // -1 means that no player is saved for a restore.
    QTest::addColumn<int>("sauve");
    QTest::addColumn<int>("player");
    // In these rows this is the index right after the current one, wrapped at the end of the list,
    // before any priority is looked at. It is -1 when a restore or a valid pin settles the choice,
    // and 0 for an empty list.
    QTest::addColumn<int>("provisional");
    QTest::addColumn<bool>("restore");

    const QStringList nhn { "Normale", "Haute", "Normale" };
    // From 0 the next index is 1, which is Haute and passed over, so the player is 2 while the
    // provisional index stays 1.
    QTest::newRow("skips Haute") << nhn << 0 << 0 << -1 << -1 << 2 << 1 << false;
    QTest::newRow("wraps to main") << nhn << 2 << 0 << -1 << -1 << 0 << 0 << false;
    // From 2 the search meets 3 and 0, both Haute, and ends at 1.
    QTest::newRow("wraps to an earlier player than main")
        << QStringList { "Haute", "Normale", "Normale", "Haute" } << 2 << 0 << -1 << -1 << 1 << 3 << false;
    QTest::newRow("second pass") << QStringList { "", "NFC", "Mosaique", "Texte" } << 0 << 0 << -1 << -1 << 0
                                 << 1 << false;
    // Index 0 is the fallback even when its own priority, here Haute, would be passed over in the
    // search.
    QTest::newRow("no candidate gives main")
        << QStringList { "Haute", "Ticket", "Fusion", "Musique", "Evenement" } << 0 << 0 << -1 << -1 << 0 << 1
        << false;
    // Only the exact text "Evenement" is passed over; with a name after it the player takes its
    // normal turn.
    QTest::newRow("named event is ordinary")
        << QStringList { "Normale", "Evenement Promo" } << 0 << 0 << -1 << -1 << 1 << 1 << false;
    QTest::newRow("ordinary odd priorities")
        << QStringList { "Haute", "Deroulante", "NULL", "Homme" } << 1 << 0 << -1 << -1 << 2 << 2 << false;
    QTest::newRow("pinned event") << QStringList { "Normale", "Normale", "Evenement" } << 0 << 1 << 2 << -1
                                  << 2 << -1 << false;
    // Both a saved player (2) and a valid pin (3) are given, and the saved one wins.
    QTest::newRow("restore before pin")
        << QStringList { "Normale", "Haute", "Normale", "Evenement" } << 3 << 1 << 3 << 2 << 2 << -1 << true;
    // Pin index 7 does not exist in a list of three, so the pin turns into a search for an exact
    // "Evenement": index 1 does not match, index 2 does.
    QTest::newRow("pin outside list searches exact events")
        << QStringList { "Normale", "Evenement Promo", "Evenement" } << 0 << 1 << 7 << -1 << 2 << 1 << false;
    // Player 1 is an ordinary candidate, yet an active pin without any event player leads to 0
    // instead.
    QTest::newRow("no event player while pinned gives main")
        << QStringList { "Normale", "Normale" } << 0 << 1 << -1 << -1 << 0 << 1 << false;
    // An empty list also answers 0, so that index alone does not prove that a player exists.
    QTest::newRow("no player") << QStringList {} << 0 << 0 << -1 << -1 << 0 << 0 << false;
}

void tst_NextPlayerSelector::choosesNextPlayer()
{
    QFETCH(QStringList, priorites);
    QFETCH(int, indicePlayer);
    QFETCH(int, pin);
    QFETCH(int, pinned);
    QFETCH(int, sauve);
    QFETCH(int, player);
    QFETCH(int, provisional);
    QFETCH(bool, restore);
    LoopRequestGuard guard;
    const NextPlayerSelector::Decision decision
        = NextPlayerSelector::select({ priorites, indicePlayer, pin, pinned, sauve }, guard);
    QCOMPARE(decision.player, player);
    QCOMPARE(decision.indicePlayer, player);
    QCOMPARE(decision.provisional, provisional);
    QCOMPARE(decision.restore, restore);
    QVERIFY(decision.action != Action::Stop);
}

void tst_NextPlayerSelector::passesOverTriedPlayersAndEnds_data()
{
    QTest::addColumn<QStringList>("priorites");
    QTest::addColumn<int>("current"); // indicePlayer
    QTest::addColumn<int>("pinned");
    QTest::addColumn<int>("sauve");
    QTest::addColumn<QList<int>>("tried");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("player");

    // The last entry is an event, so without a pin the only candidates after 0 are 1 and 2.
    const QStringList four { "Normale", "Normale", "Normale", "Evenement" };
    QTest::newRow("next untried") << four << 0 << -1 << -1 << QList<int> { 1 } << Action::Gate << 2;
    // With 1 and 2 tried and 3 an event, the fallback is 0. The action differs from Gate, which
    // tells this fallback apart from a normal find.
    QTest::newRow("only tried candidates: main without gate")
        << QStringList { "Haute", "Normale", "Normale", "Evenement" } << 0 << -1 << -1 << QList<int> { 1, 2 }
        << Action::PushWithoutGate << 0;
    QTest::newRow("main tried too: stop")
        << four << 0 << -1 << -1 << QList<int> { 0, 1, 2 } << Action::Stop << -1;
    // The pinned player 1 was already tried, so the event search goes on and finds 2.
    QTest::newRow("tried pin falls to event search") << QStringList { "Normale", "Evenement", "Evenement" }
                                                     << 0 << 1 << -1 << QList<int> { 1 } << Action::Gate << 2;
    QTest::newRow("tried restore moves on") << four << 0 << -1 << 1 << QList<int> { 1 } << Action::Gate << 2;
    // From the restored player, not from the current one.
    QTest::newRow("tried restore moves on from itself")
        << four << 3 << -1 << 1 << QList<int> { 1 } << Action::Gate << 2;
    QTest::newRow("wraps past a tried main to an earlier player")
        << QStringList { "Normale", "Normale", "Normale", "Normale" } << 2 << -1 << -1 << QList<int> { 3, 0 }
        << Action::Gate << 1;
}

void tst_NextPlayerSelector::passesOverTriedPlayersAndEnds()
{
    QFETCH(QStringList, priorites);
    QFETCH(int, current);
    QFETCH(int, pinned);
    QFETCH(int, sauve);
    QFETCH(QList<int>, tried);
    QFETCH(Action, action);
    QFETCH(int, player);
    LoopRequestGuard guard;
    // Must stay open until select has read the marks, since the guard forgets them when its
    // outermost scope ends.
    LoopRequestGuard::Scope scope(guard);
    for (int i : tried)
        guard.markTried(i);
    const NextPlayerSelector::Decision decision
        = NextPlayerSelector::select({ priorites, current, pinned >= 0 ? 1 : 0, pinned, sauve }, guard);
    QCOMPARE(decision.action, action);
    QCOMPARE(decision.player, player);
    // The flag follows the presence of a saved player, not its use: with 1 saved but already
    // tried, the player is 2 and restore is still true.
    QCOMPARE(decision.restore, sauve != -1);
}

void tst_NextPlayerSelector::guardForgetsTriedPlayersWhenOutermostRequestEnds()
{
    LoopRequestGuard guard;
    {
        LoopRequestGuard::Scope outer(guard);
        guard.markTried(1);
        {
            LoopRequestGuard::Scope inner(guard);
            guard.markTried(2);
        }
        // The inner scope has ended here, yet both marks remain, including the one set inside it,
        // because the outer request is still running.
        QVERIFY(guard.isTried(1));
        QVERIFY(guard.isTried(2));
    }
    QVERIFY(!guard.active());
    QVERIFY(guard.tried().isEmpty());
}

QTEST_GUILESS_MAIN(tst_NextPlayerSelector)
#include "tst_NextPlayerSelector.moc"
