/*
 * Feeds tables of playing states to the decision functions of PriorityTriggers and
 * InterruptionCleanup and compares the answers. These functions get their whole state as arguments
 * and return an index or a small result struct, so no LuPlayer and no running timer is needed. Qt
 * Test fills a table in the slot ending in _data, then runs the slot of the same name once per
 * row. State passes from one event decision to the next through EventPin, which a start returns
 * and the next start or the end takes in.
 */
#include "InterruptionCleanup.h"
#include "PriorityTriggers.h"

#include <QtTest>

class tst_PriorityTriggers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void hauteTargetPrefersHauteThenTicket_data();
    void hauteTargetPrefersHauteThenTicket();
    void cleanupAfterInterruption_data();
    void cleanupAfterInterruption();
    void eventStartChoosesRecord_data();
    void eventStartChoosesRecord();
    void secondEventStartDoesNotNotifyAgain();
    void eventEndRestartsSuspendedOrDroppedHaute_data();
    void eventEndRestartsSuspendedOrDroppedHaute();
    void meilleurePlaylist_data();
    void meilleurePlaylist();
    void nfcChoosesSlide_data();
    void nfcChoosesSlide();
};

namespace {
// The tests expect the last field back as the player number. Two records are called Promo and both
// are events, so the lookup by name has to settle for the earlier one, 1 and not 3.
QList<EvenementEntry> eventRecords()
{
    return { { "Soldes", "Normale", 0 }, { "Promo", "Evenement Promo", 1 }, { "Fete", "Evenement", 2 },
        { "Promo", "Evenement", 3 }, { "Lecteur", "NFC", 4 } };
}
} // namespace

void tst_PriorityTriggers::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
}

void tst_PriorityTriggers::hauteTargetPrefersHauteThenTicket_data()
{
    QTest::addColumn<int>("haute");
    QTest::addColumn<int>("ticket");
    QTest::addColumn<int>("target");
    // The value -1 stands for no player. With both present, haute 2 wins over ticket 3.
    QTest::newRow("haute") << 2 << 3 << 2;
    QTest::newRow("ticket") << -1 << 3 << 3;
    QTest::newRow("neither") << -1 << -1 << -1;
}

void tst_PriorityTriggers::hauteTargetPrefersHauteThenTicket()
{
    QFETCH(int, haute);
    QFETCH(int, ticket);
    QFETCH(int, target);
    QCOMPARE(PriorityTriggers::hauteTarget(haute, ticket), target);
}

void tst_PriorityTriggers::cleanupAfterInterruption_data()
{
    QTest::addColumn<int>("haute");
    QTest::addColumn<bool>("modeTicket");
    QTest::addColumn<bool>("ticketShown");
    QTest::addColumn<bool>("eventActive");
    QTest::addColumn<bool>("arm");
    QTest::addColumn<bool>("suspend");
    QTest::addColumn<bool>("hide");
    // The same haute player 1 gives three different answers: arm the timer, hide the ticket in
    // ticket mode, or suspend the timer while an event runs.
    QTest::newRow("haute player") << 1 << false << false << false << true << false << false;
    QTest::newRow("no haute player") << -1 << false << false << false << false << false << false;
    QTest::newRow("ticket mode") << 1 << true << true << false << false << false << true;
    QTest::newRow("during an event") << 1 << false << false << true << false << true << false;
}

void tst_PriorityTriggers::cleanupAfterInterruption()
{
    QFETCH(int, haute);
    QFETCH(bool, modeTicket);
    QFETCH(bool, ticketShown);
    QFETCH(bool, eventActive);
    const InterruptionCleanup cleanup
        = InterruptionCleanup::compute(haute, modeTicket, ticketShown, eventActive);
    QTEST(cleanup.armTimerAffich, "arm");
    QTEST(cleanup.suspendTimerAffich, "suspend");
    QTEST(cleanup.hideTicket, "hide");
}

void tst_PriorityTriggers::eventStartChoosesRecord_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("timerActive");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("pinned");
    // An empty name takes the first event, player 1, but leaves the pin at -1: this is the row
    // where player and pinned differ.
    QTest::newRow("empty name: first event, no pin") << "" << false << 1 << -1;
    QTest::newRow("name of a longer priority") << "Promo" << false << 1 << 1;
    QTest::newRow("exact name") << "Fete" << true << 2 << 2;
    // Soldes exists as player 0, but its priority is Normale, so a matching name is not enough.
    QTest::newRow("ordinary player of that name is no event") << "Soldes" << false << -1 << -1;
    QTest::newRow("unknown") << "Inconnu" << true << -1 << -1;
}

void tst_PriorityTriggers::eventStartChoosesRecord()
{
    QFETCH(QString, name);
    QFETCH(bool, timerActive);
    QFETCH(int, player);
    QFETCH(int, pinned);
    const PriorityTriggers::EventStart start
        = PriorityTriggers::eventStart(eventRecords(), name, EventPin(), timerActive);
    QCOMPARE(start.player, player);
    QCOMPARE(start.pin.player, pinned);
    // Without a pinned player the name stays empty too, even for "Inconnu", while the event still
    // counts as started.
    QCOMPARE(start.pin.name, pinned == -1 ? QString() : name);
    QCOMPARE(start.pin.pinEvenement, 1);
    QVERIFY(start.pinChanged);
    // A running timer is stopped and the stop is noted in the pin, which eventEnd() later reads to
    // decide on the restart.
    QCOMPARE(start.stopTimerAffich, timerActive);
    QCOMPARE(start.pin.hauteSuspended, timerActive);
}

void tst_PriorityTriggers::secondEventStartDoesNotNotifyAgain()
{
    const PriorityTriggers::EventStart first
        = PriorityTriggers::eventStart(eventRecords(), "Fete", EventPin(), true);
    // The first start has already stopped the timer, hence false. That must not wipe
    // hauteSuspended; and the pinned player moves from 2 to 1 without pinChanged.
    const PriorityTriggers::EventStart second
        = PriorityTriggers::eventStart(eventRecords(), "Promo", first.pin, false);
    QVERIFY(!second.pinChanged);
    QCOMPARE(second.pin.player, 1);
    QVERIFY(second.pin.hauteSuspended); // still to restart when the event ends
}

void tst_PriorityTriggers::eventEndRestartsSuspendedOrDroppedHaute_data()
{
    QTest::addColumn<bool>("suspended");
    QTest::addColumn<int>("sauve");
    QTest::addColumn<bool>("ticketShown");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<bool>("hide");
    // A sauve of -1 means nothing was saved. Restarting needs a suspension or a save; hiding the
    // ticket needs a save as well as the ticket flag, so the last row does nothing.
    QTest::newRow("nothing to restart") << false << -1 << false << false << false;
    QTest::newRow("suspended by the event") << true << -1 << false << true << false;
    QTest::newRow("drops a saved burst") << false << 2 << false << true << false;
    QTest::newRow("drops a ticket") << false << 2 << true << true << true;
    QTest::newRow("ticket flag without save") << false << -1 << true << false << false;
}

void tst_PriorityTriggers::eventEndRestartsSuspendedOrDroppedHaute()
{
    QFETCH(bool, suspended);
    QFETCH(int, sauve);
    QFETCH(bool, ticketShown);
    EventPin pin { 1, 2, "Fete", suspended };
    const PriorityTriggers::EventEnd end = PriorityTriggers::eventEnd(
        { "Haute", "Normale" }, { { "ON" }, { "ON" } }, pin, 0, false, ticketShown, sauve);
    QTEST(end.restartTimerAffich, "restart");
    QTEST(end.hideTicket, "hide");
    QCOMPARE(end.best, 1);
    QVERIFY(end.pinChanged);
    QCOMPARE(end.pin.pinEvenement, 0);
    QCOMPARE(end.pin.player, -1);
    // Cleared along with the pin, so that a later event end does not restart the timer on old
    // grounds.
    QVERIFY(!end.pin.hauteSuspended);
}

void tst_PriorityTriggers::meilleurePlaylist_data()
{
    QTest::addColumn<QStringList>("priorites");
    QTest::addColumn<QList<QStringList>>("enables");
    QTest::addColumn<int>("best");
    // Player 0 is skipped for its priority and player 1 for having no ON; player 2 counts although
    // its priority is empty, and one ON among its slides is enough.
    QTest::newRow("first ordinary with ON")
        << QStringList { "Haute", "Normale", "" }
        << QList<QStringList> { { "ON" }, { "OFF" }, { "OFF", "ON" } } << 2;
    QTest::newRow("on must be exact")
        << QStringList { "Haute", "Normale" } << QList<QStringList> { { "ON" }, { "on", "ON " } } << 0;
    QTest::newRow("none: main") << QStringList { "Haute", "Evenement" }
                                << QList<QStringList> { { "ON" }, { "ON" } } << 0;
    QTest::newRow("no enables") << QStringList { "Normale" } << QList<QStringList> {} << 0;
    QTest::newRow("shorter priorities")
        << QStringList { "Haute" } << QList<QStringList> { { "ON" }, { "ON" } } << 0;
}

void tst_PriorityTriggers::meilleurePlaylist()
{
    QFETCH(QStringList, priorites);
    QFETCH(QList<QStringList>, enables);
    QTEST(PriorityTriggers::meilleurePlaylist(priorites, enables), "best");
}

void tst_PriorityTriggers::nfcChoosesSlide_data()
{
    QTest::addColumn<QString>("nfc");
    QTest::addColumn<int>("tps");
    QTest::addColumn<int>("memPlaylist");
    QTest::addColumn<int>("memSlide");
    QTest::addColumn<int>("slide");
    QTest::addColumn<int>("timerMs");
    QTest::addColumn<bool>("play");
    // Colons and case do not count, so 04:a1:b2 in the slide name meets 04A1B2 in the code.
    QTest::newRow("tag with colons") << "04A1B2C3D4E5F6" << 5000 << -1 << 0 << 2 << 5000 << true;
    // The match works in both directions: here the code contains the tag of the slide, in the ABC
    // row the slide name contains the code.
    QTest::newRow("tag inside a longer code") << "XX04a1b2c3d4e5f6" << 0 << -1 << 0 << 2 << 0 << true;
    QTest::newRow("plain containment, case ignored") << "ABC" << 0 << -1 << 0 << 1 << 0 << true;
    QTest::newRow("empty code: first slide, 2 s") << "" << 7000 << -1 << 0 << 0 << 2000 << true;
    // Player 4 and slide 1 equal the remembered pair, so the slide is not played again, yet the
    // timer still gets its 3000.
    QTest::newRow("same selection again") << "ABC" << 3000 << 4 << 1 << 1 << 3000 << false;
    QTest::newRow("no slide: only the timer") << "ZZZ" << 3000 << -1 << 0 << -1 << 3000 << false;
    QTest::newRow("negative time starts nothing") << "ZZZ" << -5 << -1 << 0 << -1 << 0 << false;
}

void tst_PriorityTriggers::nfcChoosesSlide()
{
    QFETCH(QString, nfc);
    QFETCH(int, tps);
    QFETCH(int, memPlaylist);
    QFETCH(int, memSlide);
    // Five entries, so that index 4, the NFC player, exists; the other four have no slides.
    QList<QStringList> names(5);
    names[4] = QStringList { "accueil", "xxabcxx", "badge 04:a1:b2:c3:d4:e5:f6" };
    const PriorityTriggers::NfcChoice choice
        = PriorityTriggers::nfcChoice(eventRecords(), names, nfc, tps, memPlaylist, memSlide);
    QCOMPARE(choice.player, 4);
    QCOMPARE(choice.description, QStringLiteral("NFC"));
    QTEST(choice.slide, "slide");
    QTEST(choice.timerMs, "timerMs");
    QTEST(choice.play, "play");
}

QTEST_GUILESS_MAIN(tst_PriorityTriggers)
#include "tst_PriorityTriggers.moc"
