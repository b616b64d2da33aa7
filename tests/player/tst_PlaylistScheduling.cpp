// The scheduling tables run against the real PlaylistScheduler: the test stands in only for the
// screens (a push records "player:slide types" when the rebuilt playlist has a slide to show,
// and otherwise asks for the next player as the engine's rebuild does) and for timerAFFICH.
#include "PlaylistScheduler.h"

#include "BurstPlanner.h"
#include "CurrentPlaylist.h"
#include "PlayerController.h"

#include <QtTest>

namespace {
using Step = PlaylistScheduler::Step;

// Tests fill this by position, so the field order is part of every table: { "Haute", "hij",
// powerTime, "", "", "2" } sets priorite, slides, powerTime, name, enable and nbreAfficheHaute. A
// field added in the middle would silently shift the values after it.
struct Player
{
    QString priorite;
    QString slides; // one letter per slide type
    // load() splits this at '|': "08:00|09:00" gives a start and an end, while "NULL" stays a
    // single field and puts no limit on the hours.
    QString powerTime = QStringLiteral("NULL");
    QString name;
    // Otherwise one state per slide, separated by '|': two slides that are both off need
    // "OFF|OFF", not "OFF".
    QString enable; // empty: every slide "ON"
    QString nbreAfficheHaute = QStringLiteral("NULL");
};

// The screens and timers around the scheduler.
struct Screens
{
    PlaylistScheduler scheduler;
    // The clock stands still at noon unless a test moves it, so results do not depend on the real
    // time: "08:00|09:00" is closed until now is set to a morning hour.
    QDateTime now { QDate(2024, 6, 12), QTime(12, 0) };
    PlayerController controller;
    bool timerArmed = false; // timerAFFICH running
    bool ticketVisible = false;
    int memIndexPlaylist = -1;
    // A push that is refused, or whose playlist has no slide to show, leaves no entry here;
    // pushRequests counts those as well.
    QStringList pushes; // rebuilds: "player:types"
    int pushRequests = 0; // every push asked for
    int initEcranCalls = 0;
    int pushDepth = 0; // pushes running inside one another
    int deepestPush = 0;

    // Builds one list entry per player in each of the parallel lists, so that an index means the
    // same player in all of them, then replays a reload. It may be called again during a test, for
    // example while an event is running.
    void load(const QList<Player> &players)
    {
        PlayerTree tree = scheduler.takePlayers();
        // Without the clear a second load could append its players behind those of the first.
        tree.clear();
        PlayerLists &lists = tree.lists;
        for (const Player &p : players) {
            QStringList types;
            for (QChar c : p.slides)
                types.append(QString(c));
            QStringList enable = p.enable.isEmpty() ? QStringList(types.size(), QStringLiteral("ON"))
                                                    : p.enable.split(QLatin1Char('|'));
            lists.enableLIST.append(enable);
            lists.typeLIST.append(types);
            lists.delayLIST.append(QStringList(types.size(), QStringLiteral("5")));
            // Walks two members of PlayerLists through pointers to member and gives each a filler
            // entry per slide, which keeps their inner lists as long as typeLIST.
            for (PlayerLists::SlideList PlayerLists::*field :
                { &PlayerLists::numeroEcranLIST, &PlayerLists::nomAfficheLIST }) {
                (lists.*field).append(QStringList(types.size(), QStringLiteral("1")));
            }
            lists.powerTimeLIST.append(p.powerTime.split(QLatin1Char('|')));
            lists.powerTime1LIST.append(QStringList { QStringLiteral("NULL") });
            lists.PrioriteLIST.append(p.priorite);
            // Here and for the mosaic below, count() - 1 is taken as the index of the player being
            // added. That holds only once count() includes this player, so these lines must stay
            // below the appends it depends on. An unnamed first player becomes "P0".
            lists.nomPlaylistLIST.append(
                p.name.isEmpty() ? QStringLiteral("P%1").arg(lists.count() - 1) : p.name);
            lists.frequenceLIST.append(QStringLiteral("00:05"));
            lists.nbreAfficheHauteLIST.append(p.nbreAfficheHaute);
            // The mosaic settings mean one mosaic slide after two normal ones, with the cursor at
            // the first mosaic slide. Slides "abc" with mosaic "xy" therefore come out as "abxcy".
            if (p.priorite == QLatin1String("Mosaique")) {
                tree.indiceMosaique = lists.count() - 1;
                tree.mosaiqueNbAffiches = 1;
                tree.mosaiqueFrequence = 2;
                tree.mosaiqueCurseur = 0;
            }
        }
        // The reload around the walk: reset, player 0 pushed, classification.
        scheduler.resetForReload();
        // Cleared by hand, so that after a load the flag is true only if a step of this reload
        // armed the timer.
        timerArmed = false;
        scheduler.setPlayers(std::move(tree));
        // The steps of firstPlayer() are carried out before classify() is even called. The push
        // made here leaves an entry such as "0:ab", which is why many tests clear pushes or take
        // the first entry off after load().
        perform(scheduler.firstPlayer());
        perform(scheduler.classify());
    }

    void perform(const PlaylistScheduler::Steps &steps)
    {
        for (const Step &step : steps)
            perform(step);
    }

    void perform(const Step &step)
    {
        const ScreenStatus &saved = scheduler.savedScreenStatus();
        switch (step.kind) {
        case Step::Kind::ShowProvisional:
        case Step::Kind::PinChanged:
            break;
        // Brings back what InterruptScreens wiped: slide index, video position and elapsed time of
        // the four zones, read from the status the scheduler saved.
        case Step::Kind::RestoreStatus:
            for (int k = 0; k < 4; ++k)
                controller.setIndexEcran(k, saved.slideIndex[k]);
            for (int k = 0; k < 4; ++k)
                controller.setPositionVideo(k, saved.videoPosition[k]);
            for (int k = 0; k < 4; ++k)
                controller.setTempsEcoule(k, saved.elapsedTime[k]);
            break;
        // resetAllScreens() loses the current positions, so the status has to be read before this
        // step runs. The slots below see to that by passing screenStatus() into the decision,
        // whose steps can only follow once it has returned.
        case Step::Kind::InterruptScreens:
            ++initEcranCalls;
            controller.resetAllScreens();
            break;
        case Step::Kind::ArmTimerAffich:
            timerArmed = true;
            break;
        case Step::Kind::StopTimerAffich:
            timerArmed = false;
            break;
        case Step::Kind::ShowTicket:
            ticketVisible = true;
            break;
        case Step::Kind::HideTicket:
            ticketVisible = false;
            break;
        case Step::Kind::Push:
            push(step.value);
            break;
        case Step::Kind::PlaylistSlide: // the remote selection, its delay applied at once
            // An index beyond the last player is dropped without a push, and memIndexPlaylist
            // keeps its value.
            if (step.value < scheduler.lists().count()) {
                memIndexPlaylist = step.value;
                push(step.value);
            }
            break;
        }
    }

    // Hands the scheduler three callables: the decision to take, how to perform a step, and the
    // clock. The clock is a function and not a value, so each reading sees the current now.
    template <typename Decide> void run(Decide decide)
    {
        scheduler.run(
            decide, [this](const Step &step) { perform(step); }, [this] { return now; });
    }

    ScreenStatus screenStatus() const
    {
        ScreenStatus status;
        for (int k = 0; k < ScreenStatus::zoneCount; ++k) {
            // value(k) gives 0 for a zone the controller has no entry for, so a short list does
            // not cause an access out of range.
            status.slideIndex[k] = controller.indexEcrans().value(k);
            status.videoPosition[k] = controller.positionsVideo().value(k);
            status.elapsedTime[k] = controller.tempsEcoules().value(k);
        }
        return status;
    }

    // The rebuild's scheduling part: the reload rule, the bursts and the mosaic, the slide check.
    void push(int indice)
    {
        // The counter goes up before and down after the work, so it exceeds 1 only when a push
        // starts another push through slotTempsBoucle() before it has ended itself.
        ++pushDepth;
        deepestPush = qMax(deepestPush, pushDepth);
        pushOnce(indice);
        --pushDepth;
    }

    void pushOnce(int indice)
    {
        // Counted before any check, so refused pushes and empty players are included; the tests
        // use this as an upper bound on the work done.
        ++pushRequests;
        // The index returned by the scheduler, not the one asked for, is used from here on and
        // appears in pushes.
        const int idx = scheduler.pushIndex(indice);
        // A refused push simply ends: no rebuild, no entry, and no request for the next player.
        // This is also how a player that is already on screen stays there without a new entry.
        if (!scheduler.acceptPush(idx, false) || idx >= scheduler.lists().count())
            return;
        CurrentPlaylist playlist = CurrentPlaylist::fromLists(scheduler.lists(), idx);
        // Changes the playlist in place, so it must run before the slide check and before the
        // types are recorded. A "Haute" player "hijk" with bursts of two is recorded as "hi", then
        // as "jk" at its next burst.
        scheduler.applyBurstsAndMosaic(playlist, idx, [](CurrentPlaylist mosaic) {
            return BurstPlanner::prepareMosaicLists(std::move(mosaic), SlideRewriter::Settings());
        });
        // With every slide "OFF" there is nothing to show, and the push itself asks for the next
        // player. If a scheduler run is in progress, that request arrives from inside it.
        if (!PlaylistScheduler::hasSlideToShow(playlist)) {
            slotTempsBoucle();
            return;
        }
        pushes.append(QString::number(idx) + QLatin1Char(':') + playlist.type.join(QString()));
    }

    void slotTempsBoucle()
    {
        // When noteLoopEnd() returns true, nothing is started here and control goes back to the
        // push that asked. Without this return, a row of empty players would push one inside the
        // other, as deep as the row is long.
        if (scheduler.noteLoopEnd())
            return;
        run([this] { return scheduler.loopEnd(now); });
    }

    // The "Haute" timer's timeout; a stopped timer does not fire.
    void fireTimerAffich()
    {
        if (!timerArmed)
            return;
        // Disarmed before the decision, as the timer fires once per arming. Done afterwards, it
        // would wipe out the re-arming that a refused burst asks for in its steps.
        timerArmed = false;
        run([this] { return scheduler.hauteTimer(screenStatus(), now); });
    }

    void slotTicketTalveride()
    {
        run([this] { return scheduler.ticketRequest(screenStatus(), now); });
    }

    void slotDetectionCamera(const QString &ret)
    {
        run([this, &ret] { return scheduler.camera(ret, screenStatus(), now); });
    }

    // Only 1 starts an event; any other value ends it, and the name is then ignored. Unlike the
    // other slots, both branches perform their steps directly and not through run().
    void slotAffichePlaylistEvent(int active, const QString &name)
    {
        if (active == 1) {
            perform(scheduler.eventStart(name));
            return;
        }
        memIndexPlaylist = -1;
        perform(scheduler.eventEnd());
    }
};
} // namespace

// Each slot with a "_data" partner runs once per row of that partner's table, and init() runs
// before each row. Every test builds its own Screens, so no scheduler state passes from one to the
// next.
class tst_PlaylistScheduling : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void hauteTimerInterruptsAndReturns_data();
    void hauteTimerInterruptsAndReturns();
    void refusedHauteBurstsWhenItsWindowOpens();
    void restoreWritesSavedScreenStatusBack();
    void ticketRequest_data();
    void ticketRequest();
    void cameraChoosesPlayerForPerson_data();
    void cameraChoosesPlayerForPerson();
    void eventPinsAndReturnsToBestPlayer_data();
    void eventPinsAndReturnsToBestPlayer();
    void eventEndDroppingTicketTidiesUp();
    void reloadDuringEventPinsByNameAndKeepsHauteSuspended();
    void requestMeetingOnlyClosedOrEmptyPlayersEnds_data();
    void requestMeetingOnlyClosedOrEmptyPlayersEnds();
    void emptyPlayersAreTriedWithoutNesting();
    void ticketWithoutHauteOrTicketPlayerIsHidden();
    void longRunAlternatesHauteMosaicAndEvent();
};

void tst_PlaylistScheduling::init()
{
    // The rules apply to the whole process: debug output of lubox.player is off, and so are the
    // warnings of every category, including those from the refusals these tests provoke.
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false\n*.warning=false"));
}

void tst_PlaylistScheduling::hauteTimerInterruptsAndReturns_data()
{
    QTest::addColumn<QString>("powerTime");
    QTest::addColumn<QStringList>("afterFire");
    // The player to return to after the burst; -1 means nothing was interrupted.
    QTest::addColumn<int>("saved");
    QTest::addColumn<QStringList>("afterLoopEnd");
    QTest::addColumn<bool>("armedAfter");
    // Players: 0 main "ab", 1 "Haute" "hij", 2 ordinary "cd"; the rotation stands on player 2.
    QTest::newRow("inside its window")
        << "NULL" << QStringList { "1:hi" } << 2 << QStringList { "1:hi", "2:cd" } << true;
    // At noon the window is closed, so the burst is refused: the main player is pushed instead,
    // and nothing is saved. The next loop end passes over the "Haute" player 1 and reaches 2. The
    // last list repeats the first entry because pushes is not cleared in between.
    QTest::newRow("outside its window")
        << "08:00|09:00" << QStringList { "0:ab" } << -1 << QStringList { "0:ab", "2:cd" } << true;
}

void tst_PlaylistScheduling::hauteTimerInterruptsAndReturns()
{
    QFETCH(QString, powerTime);
    QFETCH(QStringList, afterFire);
    QFETCH(int, saved);
    QFETCH(QStringList, afterLoopEnd);
    QFETCH(bool, armedAfter);
    Screens model;
    // The final "2" limits a burst to two slides, so "hij" shows up as "hi" in the table.
    model.load({ { "Normale", "ab" }, { "Haute", "hij", powerTime, "", "", "2" }, { "Normale", "cd" } });
    QVERIFY(model.timerArmed);
    model.slotTempsBoucle();
    // Takes off the entry made by load(), leaving only the one from the loop end, which shows that
    // the rotation skipped the "Haute" player.
    QCOMPARE(model.pushes.takeFirst(), QStringLiteral("0:ab"));
    QCOMPARE(model.pushes, QStringList { "2:cd" });
    model.pushes.clear();

    model.fireTimerAffich();
    QCOMPARE(model.pushes, afterFire);
    QCOMPARE(model.scheduler.indicePlayerSauve(), saved);
    QCOMPARE(model.timerArmed, saved == -1); // refused: re-armed for the next period at once
    model.slotTempsBoucle();
    QCOMPARE(model.pushes, afterLoopEnd);
    QCOMPARE(model.scheduler.indicePlayerSauve(), -1);
    // Armed in both rows: after a burst the return to the saved player arms the timer again, and
    // after a refusal it was armed already.
    QCOMPARE(model.timerArmed, armedAfter);
}

void tst_PlaylistScheduling::refusedHauteBurstsWhenItsWindowOpens()
{
    Screens model;
    model.now = QDateTime(QDate(2024, 6, 12), QTime(7, 0));
    model.load({ { "Normale", "ab" }, { "Haute", "h", "08:00|09:00" } });
    // At 07:00 each attempt is refused and must leave the timer armed. If one did not, the next
    // fireTimerAffich() would return at once and the burst at 08:00:10 would never come.
    for (int i = 0; i < 3; ++i) {
        model.fireTimerAffich();
        QVERIFY(model.timerArmed);
    }
    QVERIFY(!model.pushes.contains("1:h"));
    model.now = QDateTime(QDate(2024, 6, 12), QTime(8, 0, 10));
    model.fireTimerAffich();
    QCOMPARE(model.pushes.last(), QStringLiteral("1:h"));
    QCOMPARE(model.scheduler.indicePlayerSauve(), 0);
}

void tst_PlaylistScheduling::restoreWritesSavedScreenStatusBack()
{
    Screens model;
    model.load({ { "Normale", "ab" }, { "Haute", "h" } });
    // Zone k gets slide k + 1, position 100 * k and time 10 + k, so zone 2 holds 3, 200 and 12.
    // Values that differ by zone and by field make a mix-up visible after the return.
    for (int k = 0; k < 4; ++k)
        model.controller.updateScreen(k, k + 1, 100 * k, 10 + k);
    model.fireTimerAffich();
    QCOMPARE(model.controller.indexEcrans(), (QList<int> { 0, 0, 0, 0 }));
    QCOMPARE(model.initEcranCalls, 1);
    // Attached only after the burst, so it counts the signals of the return and not those of the
    // interruption.
    QSignalSpy changed(&model.controller, &PlayerController::screenDataChanged);
    model.slotTempsBoucle();
    QCOMPARE(model.controller.indexEcrans(), (QList<int> { 1, 2, 3, 4 }));
    QCOMPARE(model.controller.positionsVideo(), (QList<int> { 0, 100, 200, 300 }));
    QCOMPARE(model.controller.tempsEcoules(), (QList<int> { 10, 11, 12, 13 }));
    QCOMPARE(model.pushes.last(), QStringLiteral("0:ab"));
    QVERIFY(changed.count() > 0);
}

void tst_PlaylistScheduling::ticketRequest_data()
{
    QTest::addColumn<QString>("powerTime");
    QTest::addColumn<bool>("shown");
    // Player 1 is on screen when the ticket comes, so 1 is what an accepted ticket saves.
    QTest::addColumn<int>("saved");
    QTest::newRow("ticket player inside its hours") << "NULL" << true << 1;
    QTest::newRow("ticket player outside its hours") << "08:00|09:00" << false << -1;
}

void tst_PlaylistScheduling::ticketRequest()
{
    QFETCH(QString, powerTime);
    QFETCH(bool, shown);
    QFETCH(int, saved);
    Screens model;
    // Set before load(), so that the classification at the end of the load already runs in ticket
    // mode.
    model.scheduler.setModeTicket(true);
    model.load({ { "Normale", "ab" }, { "Normale", "cd" }, { "Ticket", "t", powerTime } });
    QVERIFY(!model.timerArmed); // ticket mode never arms the "Haute" timer
    model.slotTempsBoucle(); // on player 1
    model.pushes.clear();

    model.slotTicketTalveride();
    QCOMPARE(model.ticketVisible, shown);
    QCOMPARE(model.scheduler.ticketAffiche(), shown);
    QCOMPARE(model.scheduler.indicePlayerSauve(), saved);
    QCOMPARE(model.pushes.contains("2:t"), shown);

    const int pushesBefore = model.pushes.size();
    model.slotTicketTalveride(); // while shown: ignored; after a refusal: tried again
    // In the first row the ticket is on screen and the second request adds no push. In the second
    // row the refusal left no ticket flag behind, so the request is tried again and pushes once
    // more.
    QCOMPARE(model.pushes.size() > pushesBefore, !shown);

    // 08:30 lies inside "08:00|09:00", so the ticket player can now play in both rows and the
    // checks at the end need no case distinction.
    model.now = QDateTime(QDate(2024, 6, 12), QTime(8, 30));
    if (shown) {
        model.slotTempsBoucle(); // the loop end returns and hides the ticket
        QCOMPARE(model.pushes.last(), QStringLiteral("1:cd"));
        QVERIFY(!model.ticketVisible);
        QVERIFY(!model.scheduler.ticketAffiche());
    }
    model.slotTicketTalveride(); // a later ticket is never ignored for ever
    QVERIFY(model.scheduler.ticketAffiche());
    QCOMPARE(model.pushes.last(), QStringLiteral("2:t"));
}

void tst_PlaylistScheduling::cameraChoosesPlayerForPerson_data()
{
    QTest::addColumn<QString>("ret");
    QTest::addColumn<bool>("duringBurst");
    QTest::addColumn<QString>("pushed");
    QTest::newRow("man") << "Homme" << false << "1:m";
    // Players 2 and 3 are both "Femme"; the higher index is chosen.
    QTest::newRow("woman: last record wins") << "Femme" << false << "3:g";
    QTest::newRow("nobody matches") << "Chien" << false << "";
    QTest::newRow("during a Haute burst: ignored") << "Homme" << true << "";
}

void tst_PlaylistScheduling::cameraChoosesPlayerForPerson()
{
    QFETCH(QString, ret);
    QFETCH(bool, duringBurst);
    QFETCH(QString, pushed);
    Screens model;
    model.load(
        { { "Normale", "ab" }, { "Homme", "m" }, { "Femme", "f" }, { "Femme", "g" }, { "Haute", "h" } });
    if (duringBurst)
        model.fireTimerAffich();
    // Read after the optional burst, which itself saves player 0. An ignored detection must leave
    // this value alone: 0 during a burst, -1 otherwise.
    const int savedBefore = model.scheduler.indicePlayerSauve();
    // Clears the burst's own "4:h" too, so an empty list really means that the detection pushed
    // nothing.
    model.pushes.clear();
    model.slotDetectionCamera(ret);
    QCOMPARE(model.pushes.isEmpty() ? QString() : model.pushes.last(), pushed);
    QCOMPARE(model.scheduler.indicePlayerSauve(), pushed.isEmpty() ? savedBefore : 0);
    if (!pushed.isEmpty()) {
        model.slotTempsBoucle();
        QCOMPARE(model.pushes.last(), QStringLiteral("0:ab"));
    }
}

void tst_PlaylistScheduling::eventPinsAndReturnsToBestPlayer_data()
{
    QTest::addColumn<QString>("name");
    // -1 means that an event is running without being tied to one player.
    QTest::addColumn<int>("pinned");
    QTest::addColumn<QStringList>("pushes");
    // Players: 0 "Haute" main, 1 ordinary without an "ON" slide, 2 ordinary, 3 "Evenement Promo",
    // 4 "Evenement", 5 "Evenement".
    QTest::newRow("named event is pinned") << "Promo" << 3 << QStringList { "3:p", "2:cd" };
    // The start gives "3:p" and the two loop ends give "4:e" and "5:f". In the row above the same
    // loop ends add nothing, as the pinned player is already on screen. Both rows end on player 2,
    // since 0 is "Haute" and 1 has no "ON" slide.
    QTest::newRow("unnamed event rotates exact events")
        << "" << -1 << QStringList { "3:p", "4:e", "5:f", "2:cd" };
}

void tst_PlaylistScheduling::eventPinsAndReturnsToBestPlayer()
{
    QFETCH(QString, name);
    QFETCH(int, pinned);
    QFETCH(QStringList, pushes);
    Screens model;
    model.load({ { "Haute", "h" }, { "Normale", "ab", "NULL", "", "OFF|OFF" }, { "Normale", "cd" },
        { "Evenement Promo", "p", "NULL", "Promo" }, { "Evenement", "e" }, { "Evenement", "f" } });
    model.pushes.clear();
    // Checked before the event, as otherwise the stopped timer below would prove nothing.
    QVERIFY(model.timerArmed);
    model.slotAffichePlaylistEvent(1, name);
    QCOMPARE(model.scheduler.eventPin().pinEvenement, 1);
    QCOMPARE(model.scheduler.eventPin().player, pinned);
    QVERIFY(!model.timerArmed);
    QVERIFY(model.scheduler.eventPin().hauteSuspended);
    model.fireTimerAffich(); // stopped: no burst during the event
    model.slotTempsBoucle();
    model.slotTempsBoucle();
    model.slotAffichePlaylistEvent(0, QString());
    QCOMPARE(model.pushes, pushes);
    QCOMPARE(model.scheduler.eventPin().pinEvenement, 0);
    QVERIFY(model.timerArmed);
    QCOMPARE(model.scheduler.indicePlayer(), 2);
}

void tst_PlaylistScheduling::eventEndDroppingTicketTidiesUp()
{
    Screens model;
    model.scheduler.setModeTicket(true);
    model.load({ { "Normale", "ab" }, { "Evenement", "e", "NULL", "Fete" }, { "Ticket", "t" } });
    model.slotAffichePlaylistEvent(1, "Fete");
    model.slotTicketTalveride();
    QVERIFY(model.scheduler.ticketAffiche());
    // The saved player is 0, where the rotation stood, and not the event player 1 that the ticket
    // interrupts.
    QCOMPARE(model.scheduler.indicePlayerSauve(), 0);
    // Ending the event drops the ticket, so three things must go together: the saved player, the
    // scheduler's flag and the visible ticket. A flag left set would make the next request look
    // like a repeat, and it would be ignored.
    model.slotAffichePlaylistEvent(0, QString());
    QCOMPARE(model.scheduler.indicePlayerSauve(), -1);
    QVERIFY(!model.scheduler.ticketAffiche());
    QVERIFY(!model.ticketVisible);
    model.slotTicketTalveride();
    QVERIFY(model.scheduler.ticketAffiche());
}

void tst_PlaylistScheduling::reloadDuringEventPinsByNameAndKeepsHauteSuspended()
{
    Screens model;
    model.load({ { "Normale", "ab" }, { "Haute", "h" }, { "Evenement", "e", "NULL", "Fete" } });
    model.slotAffichePlaylistEvent(1, "Fete");
    QCOMPARE(model.scheduler.eventPin().player, 2);
    // The new tree has a player in front of the event player.
    model.load(
        { { "Normale", "ab" }, { "Haute", "h" }, { "Normale", "cd" }, { "Evenement", "e", "NULL", "Fete" } });
    // Index 2 now belongs to "cd", so keeping the old number would pin an ordinary player. The pin
    // follows the name "Fete" to index 3.
    QCOMPARE(model.scheduler.eventPin().player, 3);
    // load() cleared the flag itself, so this shows that the classification did not arm the timer
    // again while the event was running.
    QVERIFY(!model.timerArmed);
    QVERIFY(!model.scheduler.timerAffichActif());
    model.slotTempsBoucle();
    QCOMPARE(model.pushes.last(), QStringLiteral("3:e"));
    model.slotAffichePlaylistEvent(0, QString());
    QVERIFY(model.timerArmed);
}

void tst_PlaylistScheduling::requestMeetingOnlyClosedOrEmptyPlayersEnds_data()
{
    QTest::addColumn<QString>("mainEnable");
    QTest::addColumn<QStringList>("pushes");
    QTest::newRow("main can play") << "" << QStringList { "0:ab" };
    // No player is left: 0 and 2 have only "OFF" slides, and the windows of 1 and 3 are closed at
    // noon. The request has to end without a rebuild.
    QTest::newRow("main has nothing to show") << "OFF|OFF" << QStringList {};
}

void tst_PlaylistScheduling::requestMeetingOnlyClosedOrEmptyPlayersEnds()
{
    QFETCH(QString, mainEnable);
    QFETCH(QStringList, pushes);
    Screens model;
    model.load({ { "Normale", "ab", "NULL", "", mainEnable }, { "Normale", "c", "08:00|09:00" },
        { "Normale", "d", "NULL", "", "OFF" }, { "Normale", "e", "10:00|11:00" } });
    model.pushes.clear();
    // Player 0 is already on screen after load(), and pushing it again would otherwise be refused
    // without an entry. In the first row "0:ab" is expected again.
    model.scheduler.forceRebuild();
    model.pushRequests = 0;
    model.slotTempsBoucle();
    QCOMPARE(model.pushes, pushes);
    // At most one push per player, here four: the search goes round once and then stops, and the
    // guard checked below is released.
    QVERIFY(model.pushRequests <= model.scheduler.lists().count());
    QVERIFY(!model.scheduler.loopGuard().active());
}

void tst_PlaylistScheduling::emptyPlayersAreTriedWithoutNesting()
{
    Screens model;
    QList<Player> players { { "Normale", "ab" } };
    for (int i = 0; i < 5000; ++i)
        players.append({ "Normale", "x", "NULL", "", "OFF" });
    model.load(players);
    model.pushes.clear();
    // load() has pushed player 0 already, so the counters start afresh here: 5000 empty players
    // plus the main one make 5001.
    model.pushRequests = 0;
    model.deepestPush = 0;
    model.slotTempsBoucle();
    // Each empty player is pushed once, then the main player: one push at a time.
    QCOMPARE(model.pushRequests, 5001);
    QCOMPARE(model.deepestPush, 1);
    QCOMPARE(model.scheduler.indicePlayer(), 0);
    QVERIFY(!model.scheduler.requestRunning());
}

void tst_PlaylistScheduling::ticketWithoutHauteOrTicketPlayerIsHidden()
{
    Screens model;
    model.scheduler.setModeTicket(true);
    model.load({ { "Normale", "ab" }, { "Normale", "cd" } });
    model.pushes.clear();
    // No player can take the ticket, so the request has to undo itself completely: nothing shown,
    // no flag, nothing saved, and no push to disturb the current playlist.
    model.slotTicketTalveride();
    QVERIFY(!model.ticketVisible);
    QVERIFY(!model.scheduler.ticketAffiche());
    QCOMPARE(model.scheduler.indicePlayerSauve(), -1);
    QVERIFY(model.pushes.isEmpty());
}

void tst_PlaylistScheduling::longRunAlternatesHauteMosaicAndEvent()
{
    Screens model;
    // Main "abc" takes the mosaic "xy" (two normal slides, one mosaic slide), so does player 3;
    // the "Haute" player bursts two slides at a time; player 4 is the event "Promo".
    model.load({ { "Normale", "abc" }, { "Haute", "hijk", "NULL", "", "", "2" }, { "Mosaique", "xy" },
        { "Normale", "de" }, { "Evenement", "p", "NULL", "Promo" } });

    model.slotTempsBoucle(); // rotation: Haute, mosaic and event players are passed over
    model.fireTimerAffich(); // first burst, player 3 saved
    model.slotTempsBoucle(); // back to player 3
    model.slotTempsBoucle(); // on to main
    model.slotAffichePlaylistEvent(1, "Promo");
    model.fireTimerAffich(); // suspended during the event
    model.slotTempsBoucle(); // the pinned event stays (already on screen: no rebuild)
    model.slotAffichePlaylistEvent(0, QString()); // back to main, timer restarted
    model.fireTimerAffich(); // second burst, main saved
    model.slotTempsBoucle(); // back to main
    model.slotTempsBoucle(); // rotation goes on
    model.fireTimerAffich(); // the bursts have gone round: slides h, i again

    // The mosaic cursor carries on from push to push: player 3 first takes x ("dex") and, after
    // the burst, y ("dey"), while "abc" uses both and leaves the cursor at x. The bursts keep
    // their own place across the event: "hi", "jk", then "hi" again.
    QCOMPARE(model.pushes,
        (QStringList { "0:abxcy", "3:dex", "1:hi", "3:dey", "0:abxcy", "4:p", "0:abxcy", "1:jk", "0:abxcy",
            "3:dex", "1:hi" }));
    QCOMPARE(model.scheduler.indicePlayerSauve(), 3);
}

QTEST_GUILESS_MAIN(tst_PlaylistScheduling)
#include "tst_PlaylistScheduling.moc"
