/*
 * Checks the decision whether a player may be pushed at a given moment, using player lists built
 * in memory and fixed dates, so the real clock plays no part. Most cases go through a table of
 * time windows for player 1 and expect either a push or a move to the next player. The remaining
 * tests cover the players that no window holds back, and how a refusal is reported when it stops
 * an interruption. The decision takes all its input as arguments, so the cases do not depend on
 * each other's order.
 */
#include "PowerTimeGate.h"

#include <QtTest>

using Outcome = PowerTimeGate::Outcome;
// Needed for Outcome to be a column type in a test table and to be read back with QFETCH.
Q_DECLARE_METATYPE(PowerTimeGate::Outcome)

class tst_PowerTimeGate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void windowDecidesPush_data();
    void windowDecidesPush();
    void mainPlayerAndUnknownPlayersAreNeverGated();
    void refusedInterruptionIsReported_data();
    void refusedInterruptionIsReported();
};

namespace {
// 2024-06-12 is a Wednesday, 2024-06-15 a Saturday.
const QDate wednesday(2024, 6, 12);
const QDate saturday(2024, 6, 15);

// Player 0 has no window and player 1 gets the two given ones, split at '|' into start, end and an
// optional weekday field. Text without '|', such as "NULL" or "08:00", becomes a single field.
PlayerLists twoPlayers(const QString &pt, const QString &pt1)
{
    PlayerLists lists;
    lists.PrioriteLIST = { "Normale", "Normale" };
    lists.powerTimeLIST = { { "NULL" }, pt.split('|') };
    lists.powerTime1LIST = { { "NULL" }, pt1.split('|') };
    return lists;
}
} // namespace

void tst_PowerTimeGate::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
}

void tst_PowerTimeGate::windowDecidesPush_data()
{
    QTest::addColumn<QString>("pt");
    QTest::addColumn<QString>("pt1");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("push");
    QTest::newRow("day window at its start") << "08:00|18:00"
                                             << "NULL" << wednesday << QTime(8, 0) << true;
    QTest::newRow("day window last second") << "08:00|18:00"
                                            << "NULL" << wednesday << QTime(17, 59, 59) << true;
    // The end belongs to the window, but only as the exact instant 18:00:00.000; the row one
    // millisecond later is already refused.
    QTest::newRow("day window at its end") << "08:00|18:00"
                                           << "NULL" << wednesday << QTime(18, 0) << true;
    // The third field lists weekdays as digits from 1 for Monday to 7 for Sunday, so 3 matches
    // this Wednesday.
    QTest::newRow("listed weekday") << "08:00|18:00|3"
                                    << "NULL" << wednesday << QTime(12, 0) << true;
    QTest::newRow("the next weekday only") << "08:00|18:00|4"
                                           << "NULL" << wednesday << QTime(12, 0) << false;
    QTest::newRow("sunday is 7") << "08:00|18:00|7"
                                 << "NULL" << saturday.addDays(1) << QTime(12, 0) << true;
    QTest::newRow("end minute only its first instant") << "08:00|18:00"
                                                       << "NULL" << wednesday << QTime(18, 0, 0, 1) << false;
    QTest::newRow("after the end") << "08:00|18:00"
                                   << "NULL" << wednesday << QTime(18, 0, 30) << false;
    QTest::newRow("over midnight late") << "22:00|06:00"
                                        << "NULL" << wednesday << QTime(23, 0) << true;
    QTest::newRow("over midnight early") << "22:00|06:00"
                                         << "NULL" << wednesday << QTime(5, 59) << true;
    QTest::newRow("over midnight noon") << "22:00|06:00"
                                        << "NULL" << wednesday << QTime(12, 0) << false;
    // Each digit counts by itself: "67" means Saturday and Sunday.
    QTest::newRow("weekend only on wednesday") << "08:00|18:00|67"
                                               << "NULL" << wednesday << QTime(12, 0) << false;
    // An empty weekday field means no restriction, unlike "0" or "NULL" further down, which match
    // no day and keep the window closed.
    QTest::newRow("empty weekday field") << "08:00|18:00|"
                                         << "NULL" << wednesday << QTime(12, 0) << true;
    // At 01:00 on Saturday the digit compared is 6, although the window began on Friday evening,
    // so "5" does not open it.
    QTest::newRow("over midnight uses today's digit") << "22:00|02:00|5"
                                                      << "NULL" << saturday << QTime(1, 0) << false;
    QTest::newRow("weekday zero never opens") << "08:00|18:00|0"
                                              << "NULL" << wednesday << QTime(12, 0) << false;
    QTest::newRow("weekday NULL never opens") << "08:00|18:00|NULL"
                                              << "NULL" << wednesday << QTime(12, 0) << false;
    // A window that cannot be used counts as no window at all, so the player is pushed even at
    // noon.
    QTest::newRow("equal times unusable") << "08:00|08:00"
                                          << "NULL" << wednesday << QTime(12, 0) << true;
    QTest::newRow("one field unusable") << "08:00"
                                        << "NULL" << wednesday << QTime(12, 0) << true;
    // The second window counts only if the first field of the first one is filled in; otherwise
    // 14:00 to 15:00 would refuse this push at noon.
    QTest::newRow("no POWERTIME ignores POWERTIME1") << "NULL"
                                                     << "14:00|15:00" << wednesday << QTime(12, 0) << true;
    QTest::newRow("empty first field ignores POWERTIME1")
        << "|10:00"
        << "14:00|15:00" << wednesday << QTime(12, 0) << true;
    QTest::newRow("between both windows") << "08:00|12:00"
                                          << "14:00|18:00" << wednesday << QTime(13, 0) << false;
    QTest::newRow("inside the second") << "08:00|12:00"
                                       << "14:00|18:00" << wednesday << QTime(15, 0) << true;
    // An unusable window is left out and the other one decides alone, in either order. Only when
    // both are unusable, as in the last row, is there no limit.
    QTest::newRow("second invalid, first closed") << "08:00|12:00"
                                                  << "8h|12h" << wednesday << QTime(13, 0) << false;
    QTest::newRow("first invalid, second closed") << "8h|12h"
                                                  << "14:00|18:00" << wednesday << QTime(13, 0) << false;
    QTest::newRow("both invalid") << "8h|12h"
                                  << "x|y" << wednesday << QTime(13, 0) << true;
}

void tst_PowerTimeGate::windowDecidesPush()
{
    QFETCH(QString, pt);
    QFETCH(QString, pt1);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(bool, push);
    const PlayerLists lists = twoPlayers(pt, pt1);
    const PowerTimeGate::Decision decision
        = PowerTimeGate::validationDeHeure(1, false, lists, 1, QDateTime(date, time));
    QCOMPARE(decision.outcome == Outcome::Push, push);
    if (!push)
        QCOMPARE(decision.outcome, Outcome::NextPlayer);
    // These calls pass false for the interruption flag, so a refusal here must not be reported as
    // a refused interruption.
    QVERIFY(!decision.interruptionRefused);
}

void tst_PowerTimeGate::mainPlayerAndUnknownPlayersAreNeverGated()
{
    PlayerLists lists = twoPlayers("09:00|10:00", "NULL");
    // Gives the main player a window that is closed at 03:00, so its push shows that the window is
    // not applied to it.
    lists.powerTimeLIST[0] = { "09:00", "10:00" };
    const QDateTime night(wednesday, QTime(3, 0));
    QCOMPARE(PowerTimeGate::validationDeHeure(0, true, lists, 0, night).outcome, Outcome::Push);
    QCOMPARE(PowerTimeGate::validationDeHeure(5, true, lists, 0, night).outcome, Outcome::Push);
    QCOMPARE(PowerTimeGate::validationDeHeure(-1, false, lists, 0, night).outcome, Outcome::Push);
    // The counterpart: player 1 has the same window at the same hour and is refused, so the pushes
    // above are due to the index.
    QCOMPARE(PowerTimeGate::validationDeHeure(1, false, lists, 0, night).outcome, Outcome::NextPlayer);
}

void tst_PowerTimeGate::refusedInterruptionIsReported_data()
{
    QTest::addColumn<bool>("initBoucle");
    QTest::addColumn<int>("indicePlayer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("refused");
    QTest::newRow("rotation") << false << 0 << Outcome::NextPlayer << false;
    QTest::newRow("interruption") << true << 0 << Outcome::NextPlayer << true;
    // The list holds players 0 and 1, so a current player of 2 lies beyond it. The outcome changes
    // to OutOfList, but the refusal is still reported.
    QTest::newRow("current player beyond list") << true << 2 << Outcome::OutOfList << true;
}

void tst_PowerTimeGate::refusedInterruptionIsReported()
{
    QFETCH(bool, initBoucle);
    QFETCH(int, indicePlayer);
    QFETCH(Outcome, outcome);
    QFETCH(bool, refused);
    const PowerTimeGate::Decision decision = PowerTimeGate::validationDeHeure(
        1, initBoucle, twoPlayers("08:00|09:00", "NULL"), indicePlayer, QDateTime(wednesday, QTime(12, 0)));
    QCOMPARE(decision.outcome, outcome);
    QCOMPARE(decision.interruptionRefused, refused);
}

QTEST_GUILESS_MAIN(tst_PowerTimeGate)
#include "tst_PowerTimeGate.moc"
