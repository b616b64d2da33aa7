// The engine's scheduler end to end: loop ends, the power-time gate, the interruptions and their
// restore, events, codes, the daily reload, the power state, the web application of the main
// player file and the small input and synchronisation slots, on players written to a data root.
#include "LuPlayer.h"

#include "Clock.h"
#include "PlayerController.h"
#include "PlayerFileWriter.h"
#include "PlaylistCommand.h"
#include "RadioPlayback.h"
#include "RemoteSelection.h"
#include "StubKit.h"
#include "SystemSettings.h"
#include "TempDataRoot.h"
#include "TicketCallPoll.h"
#include "classVersion.h"

#include <QDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using Entry = QPair<QString, QString>;
using Entries = QList<Entry>;

namespace {
// Every time window in the tests is read against this instant: "09:00|11:00" is open at 10:00,
// while "11:00|12:00" and "06:00|07:00" are closed. The 10 s steps of later() stay far from these
// bounds.
const QDateTime startTime(QDate(2024, 12, 16), QTime(10, 0)); // a Monday

// One player file to write. Its position in the list given to writePlayers() is also the player
// index the tests expect in the scheduler, so inserting a Spec shifts the indices asserted after
// it.
struct Spec
{
    QString priorite;
    QStringList names; // one picture slide per name, all on zone 1
    // Further keys for the file. A key that writePlayers() also fills by default is replaced, not
    // written twice, so a test can switch a slide off or take its type away.
    Entries extra;
};
} // namespace

// Each test writes player files, lets player() build the engine, then drives it by calling its
// slots and by firing its timers by hand. Time is the fixed Clock, moved only by the test, so
// windows, holds and daily dates give the same result on any machine. A few tests do wait in the
// event loop, where the delayed hand-over or remote selection is itself the subject.
class tst_LuPlayerScheduling : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loopEndChoosesTheNextPlayer_data();
    void loopEndChoosesTheNextPlayer();
    void loopEndWhereEveryPlayerIsRefusedEnds();
    void unusablePlayersAreEachTriedOnce_data();
    void unusablePlayersAreEachTriedOnce();
    void interruptionSavesAndLoopEndRestores_data();
    void interruptionSavesAndLoopEndRestores();
    void refusedInterruptionCleansUpAndTriesAgain_data();
    void refusedInterruptionCleansUpAndTriesAgain();
    void eventPinsAndEndReturnsToTheBestPlayer_data();
    void eventPinsAndEndReturnsToTheBestPlayer();
    void eventSuspendsTheHauteTimerUntilItsEnd();
    void eventEndDropsASavedTicketWithItsCleanup();
    void reloadDuringEventFindsThePinnedPlayerByName();
    void nfcCodeShowsItsSlideHeld_data();
    void nfcCodeShowsItsSlideHeld();
    void remoteSelectionAppliesAfterItsDelay();
    void longRunAlternatesHauteMosaicAndEvent();
    void deroulantePlayerShowsTheBannerImage();

    void dailyReload_data();
    void dailyReload();
    void powerOffKeepsPlaybackStoppedUntilPowerOn();
    void pauseEndResumesTheLoopWhenPowered();
    void reloadsWhilePoweredOffKeepPlaybackStopped();
    void quitterStopsTheHauteTimerAndForcesARebuild();

    void webApplication_data();
    void webApplication();
    void browserIsAskedOnceAndClosedOnce();
    void removedWebApplicationCancelsThePendingHandOver();

    void countersWrapAfter65001_data();
    void countersWrapAfter65001();
    void mouseClickWriteKeepsTheCountAndNotifies();
    void exitForcesARebuildAndAsksForTheBrowser();
    void keyboardRequestArmsTheKeyboardTimer_data();
    void keyboardRequestArmsTheKeyboardTimer();
    void visualSynchronisationFiresOncePerMatchingMinute_data();
    void visualSynchronisationFiresOncePerMatchingMinute();

private:
    // Built on first use, so a test can write files, change the system name or install a stub
    // program before the engine's constructor runs. The first call to timer() also builds it.
    LuPlayer &player();
    void writeFile(const QString &name, const Entries &entries);
    void writePlayers(const QList<Spec> &specs);
    void load(const QList<Spec> &specs);
    QString shown() const;
    void loopEnd(); // the screens' loop end, 10 s after the previous step
    void later(int seconds = 10);
    void fire(const char *timerName); // a running timer's timeout, at once
    // The search goes by object name, so the timers' names in the engine are part of what these
    // tests rely on; a renamed timer gives a null pointer here.
    QTimer *timer(const char *name) { return player().findChild<QTimer *>(QLatin1String(name)); }
    int indexOf(const QString &name) const;

    // Declared before the player, so that even without cleanup() the player is destroyed first and
    // its data root outlives it.
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LuPlayer> m_player;
    // The test's own copy of the time. A test that assigns it directly must pass it on with
    // Clock::setNow(), or the engine keeps the old time until the next later().
    QDateTime m_now;
};

// Runs before each test function and again before each data row, so no row sees the files, clock
// or player of the one before.
void tst_LuPlayerScheduling::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    m_now = startTime;
    Clock::setNow(m_now);
    // Brand and system are static state that outlives a player. Setting them here also undoes the
    // "ubuntu" that the browser tests choose.
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setSystem(QStringLiteral("debian"));
    m_root = std::make_unique<TempDataRoot>();
    // A failure here ends init(), and Qt Test then skips the test function instead of running it
    // without a data root.
    QVERIFY(m_root->isValid());
    QDir().mkpath(m_root->path(QStringLiteral("LUPLAYER/DATA")));
}

void tst_LuPlayerScheduling::cleanup()
{
    // The player goes first, while its directory still exists; the fixed clock is lifted last, so
    // the engine's destruction still runs under the test's time.
    m_player.reset();
    m_root.reset();
    Clock::reset();
}

LuPlayer &tst_LuPlayerScheduling::player()
{
    if (!m_player) {
        m_player = std::make_unique<LuPlayer>();
        // The shortest delays, so that the tests which wait for them finish at once. A test that
        // needs a pending hand-over sets a longer delay after this first call.
        m_player->remoteSelection()->setPlaylistSlideDelay(1);
        m_player->setWebAppHandOverDelay(1);
    }
    return *m_player;
}

void tst_LuPlayerScheduling::writeFile(const QString &name, const Entries &entries)
{
    // A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test goes
    // on to its next line.
    QVERIFY(PlayerFileWriter::write(*m_root, name, entries));
}

// Player i lands at index i: the main player first, then "PLAYLIST" folders, which the loader
// adds in reverse name order.
void tst_LuPlayerScheduling::writePlayers(const QList<Spec> &specs)
{
    // Player 1 gets PLAYLIST_89, player 2 PLAYLIST_88 and so on, which reverse name order turns
    // back into 1, 2. This holds while the number has two digits, up to i = 80. No folder is
    // deleted here, so a second call must list at least as many players as the first.
    for (int i = 0; i < specs.size(); ++i) {
        const Spec &spec = specs.at(i);
        const int count = spec.names.size();
        QStringList images;
        for (const QString &name : spec.names)
            images << "IMAGE/" + name + ".png";
        // Fields that vary by slide are lists joined by "|", with one value per slide in the same
        // order: three names give SLIDEENABLE "ON|ON|ON" and three image paths. The counts must
        // agree, which is why they all come from names.
        Entries entries { { "PRIORITE", spec.priorite },
            { "SLIDEENABLE", QStringList(count, "ON").join('|') },
            { "SLIDETYPE", QStringList(count, "IMAGE").join('|') },
            { "SLIDEDELAY", QStringList(count, "5").join('|') },
            { "NUMEROECRAN", QStringList(count, "1").join('|') }, { "NOMAFFICHE", spec.names.join('|') },
            { "SLIDENAMEIMAGE", images.join('|') } };
        for (const Entry &entry : spec.extra) {
            // The default is dropped before the new value is appended, so the file holds one entry
            // per key and the result does not depend on which duplicate the loader would take.
            entries.removeIf([&](const Entry &e) { return e.first == entry.first; });
            entries.append(entry);
        }
        const QString folder = i == 0 ? QStringLiteral("MAIN") : "PLAYLIST_" + QString::number(90 - i);
        writeFile("LUPLAYER/DATA/" + folder + "/PLAYER.lupub", entries);
    }
}

// The usual start of a test: after it the engine has loaded the files and run its first push.
// Tests that must observe that first push call writePlayers() and updateLuPlayer() themselves,
// with their spies connected in between.
void tst_LuPlayerScheduling::load(const QList<Spec> &specs)
{
    writePlayers(specs);
    player().updateLuPlayer();
    QStringList priorities;
    for (const Spec &spec : specs)
        priorities << spec.priorite;
    // Guards the rule that Spec i is player i. Without it a change in the loader's order would
    // show up later as puzzling index failures.
    QCOMPARE(player().scheduler().lists().PrioriteLIST, priorities);
}

// The slide names of zone 1 in playing order, joined by commas, such as "a1,a2,m1". It reads
// m_player directly, being const, so the player must already have been built.
QString tst_LuPlayerScheduling::shown() const
{
    return m_player->screen1Data()->nomList().join(',');
}

// Playback is held when a cycle lasts under a second, and the fixed clock never advances by
// itself. A test that pushes two players without a step between them would therefore stop
// playback, as pauseEndResumesTheLoopWhenPowered() does on purpose.
void tst_LuPlayerScheduling::later(int seconds)
{
    m_now = m_now.addSecs(seconds);
    Clock::setNow(m_now);
}

void tst_LuPlayerScheduling::loopEnd()
{
    // The clock moves before the slot runs, so the loop that ends has lasted 10 s and is not taken
    // for one that is too short.
    later();
    player().slotTempsBoucle();
}

// Stands in for waiting out the real interval, and refuses a timer that is not running, since that
// one could not have fired.
void tst_LuPlayerScheduling::fire(const char *timerName)
{
    QTimer *t = timer(timerName);
    QVERIFY2(t->isActive(), timerName);
    // Stopped before the signal is emitted, so a timer found active afterwards was started again
    // by the engine's own handling and has not merely kept running.
    t->stop();
    QVERIFY(QMetaObject::invokeMethod(t, "timeout"));
}

// Looks in the scheduler's list of playlist names, where DISPLAYNAME ends up, and gives -1 for a
// name that is not there.
int tst_LuPlayerScheduling::indexOf(const QString &name) const
{
    return int(m_player->scheduler().lists().nomPlaylistLIST.indexOf(name));
}

// ---------------------------------------------------------------------------------------------
// The rotation and the gate.

void tst_LuPlayerScheduling::loopEndChoosesTheNextPlayer_data()
{
    // Each row names the priorities by player index, the POWERTIME of each player, the player on
    // screen and the index expected after one loop end.
    QTest::addColumn<QStringList>("priorities");
    QTest::addColumn<QStringList>("powerTimes");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("next");

    // As many entries as the longest row has players; shorter rows read only the first ones.
    const QStringList none { "NULL", "NULL", "NULL", "NULL" };
    QTest::newRow("skips the Haute player")
        << QStringList { "Normale", "Haute", "Normale" } << none << 0 << 2;
    QTest::newRow("wraps to the main player")
        << QStringList { "Normale", "Haute", "Normale" } << none << 2 << 0;
    // Nothing after the main player belongs to the rotation: "NFC", "Mosaique" and "Texte" are
    // passed over, so the search comes round to index 0 and plays it again.
    QTest::newRow("wrap-around pass") << QStringList { "", "NFC", "Mosaique", "Texte" } << none << 0 << 0;
    // Only the exact priority "Evenement" is reserved for events. With a further word behind it
    // the player takes its turn like a "Normale" one.
    QTest::newRow("named event is ordinary")
        << QStringList { "Normale", "Evenement Salon" } << none << 0 << 1;
    // At the loop end the clock reads 10:00:20, outside 11:00 to 12:00, so player 1 is refused and
    // the search goes on to player 2.
    QTest::newRow("closed window skipped") << QStringList { "Normale", "Normale", "Normale" }
                                           << QStringList { "NULL", "11:00|12:00", "NULL" } << 0 << 2;
    QTest::newRow("open window plays")
        << QStringList { "Normale", "Normale" } << QStringList { "NULL", "09:00|11:00" } << 0 << 1;
    // The main player's own window is closed here, yet the wrap from 1 to 0 still plays it.
    QTest::newRow("main player never gated")
        << QStringList { "Normale", "Normale" } << QStringList { "11:00|12:00", "NULL" } << 1 << 0;
}

void tst_LuPlayerScheduling::loopEndChoosesTheNextPlayer()
{
    QFETCH(QStringList, priorities);
    QFETCH(QStringList, powerTimes);
    QFETCH(int, from);
    QFETCH(int, next);

    QList<Spec> specs;
    for (int i = 0; i < priorities.size(); ++i)
        specs.append(
            { priorities.at(i), { "p" + QString::number(i) }, { { "POWERTIME", powerTimes.at(i) } } });
    load(specs);
    // load() has just pushed the main player, so time must pass before the next push.
    later();
    player().updateLuPlayerIndice(from);
    // updateLuPlayerIndice() puts the player on screen, and the scheduler's index is set
    // separately because the loop end searches onward from that index.
    player().scheduler().setIndicePlayer(from);

    loopEnd();

    QCOMPARE(player().scheduler().indicePlayer(), next);
    // Only the start is compared, because slides of a mosaic player may be interleaved behind the
    // player's own.
    QVERIFY2(shown().startsWith("p" + QString::number(next)), qPrintable(shown()));
}

// The main player has its one slide disabled and the two others have windows closed at 10:00, so
// no search can succeed. The engine must give up after one round instead of searching for ever.
void tst_LuPlayerScheduling::loopEndWhereEveryPlayerIsRefusedEnds()
{
    writePlayers({ { "Normale", { "a1" }, { { "SLIDEENABLE", "OFF" } } },
        { "Normale", { "b1" }, { { "POWERTIME", "11:00|12:00" } } },
        { "Normale", { "c1" }, { { "POWERTIME", "06:00|07:00" } } } });
    // Spied before the load, since the whole search already happens inside updateLuPlayer().
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);
    QSignalSpy status(&player(), &LuPlayer::signalStatus);

    player().updateLuPlayer(); // player 0 has nothing to show: the loop end runs at once

    QCOMPARE(media.size(), 0);
    // One status at most for each of the three players; more would mean that a player was tried
    // twice in the same request.
    QVERIFY(status.size() <= 3);
    QCOMPARE(player().scheduler().indicePlayer(), 0);
    // A load still marked as in progress would be left behind by a search that ended without a
    // push.
    QVERIFY(!player().chargementPlaylistEnCours());

    // The next request tries every player again, and ends again.
    status.clear();
    loopEnd();
    QCOMPARE(media.size(), 0);
    QVERIFY(status.size() >= 1);
}

void tst_LuPlayerScheduling::unusablePlayersAreEachTriedOnce_data()
{
    QTest::addColumn<int>("unusable");
    QTest::newRow("two") << 2;
    // Thousands of them once overflowed the stack, each nesting the next loop end.
    QTest::newRow("three thousand") << 3000;
}

void tst_LuPlayerScheduling::unusablePlayersAreEachTriedOnce()
{
    QFETCH(int, unusable);
    // A text main player (which the rotation passes over) and players without SLIDETYPE.
    QList<Spec> specs { { "Texte", { "t1" }, {} } };
    // These players are all alike, so the order in which the loader puts them does not matter,
    // even with thousands of folders.
    for (int i = 0; i < unusable; ++i)
        specs.append({ "Normale", { "x" }, { { "SLIDETYPE", "NULL" } } });
    writePlayers(specs);
    player().updateLuPlayer();
    // Confirms that the loader found every folder; otherwise the count of tries below would prove
    // nothing.
    QCOMPARE(player().scheduler().lists().count(), unusable + 1);
    QCOMPARE(shown(), QStringLiteral("t1"));

    QSignalSpy forced(&player(), &LuPlayer::signalForcePlayerToUpdate);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);
    loopEnd();
    // With two unusable players the loop end tries 1 and 2, emitting this signal for each, then
    // comes back to the main player, which gives the single push checked next.
    QCOMPARE(forced.size(), unusable); // each tried once, then the main player again
    QCOMPARE(media.size(), 1);
    QCOMPARE(shown(), QStringLiteral("t1"));
    QCOMPARE(player().scheduler().indicePlayer(), 0);
    // The request has to be closed once the search is over, however many players it went through.
    QVERIFY(!player().scheduler().requestRunning());
    QVERIFY(!player().chargementPlaylistEnCours());
}

// ---------------------------------------------------------------------------------------------
// Interruptions: "Haute" timer, ticket, camera.

void tst_LuPlayerScheduling::interruptionSavesAndLoopEndRestores_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("priorite");
    // Only the first row loads a "Haute" player, so only there does the timer run again after the
    // restore.
    QTest::addColumn<bool>("timerAfterRestore");

    QTest::newRow("haute timer") << "haute"
                                 << "Haute" << true;
    QTest::newRow("ticket") << "ticket"
                            << "Ticket" << false;
    QTest::newRow("camera") << "camera"
                            << "Homme" << false;
}

void tst_LuPlayerScheduling::interruptionSavesAndLoopEndRestores()
{
    QFETCH(QString, trigger);
    QFETCH(QString, priorite);
    QFETCH(bool, timerAfterRestore);

    if (trigger == QLatin1String("ticket"))
        QVERIFY(m_root->write("PathTalverideTicket.txt", "TICKET/ticket.json"));
    load({ { "Normale", { "a1" }, {} }, { "Normale", { "b1" }, {} }, { priorite, { "t1" }, {} } });
    // Moves to player 1, so that a restore can be told from a plain return to the main player at
    // index 0.
    loopEnd();
    QCOMPARE(shown(), QStringLiteral("b1"));
    PlayerController *screens = player().playerController();
    // Three kinds of playing state on three different screens, with three different values. The
    // arrays compared below would show a value saved under the wrong kind or the wrong screen.
    screens->setIndexEcran(0, 3);
    screens->setPositionVideo(1, 1200);
    screens->setTempsEcoule(3, 7);

    later();
    if (trigger == QLatin1String("haute"))
        fire("timerAFFICH");
    else if (trigger == QLatin1String("ticket"))
        player().slotTicketTalveride();
    else
        player().slotDetectionCamera(QStringLiteral("Homme"));

    QCOMPARE(shown(), QStringLiteral("t1"));
    // The index of the player that was interrupted, kept for the loop end; -1 means that nothing
    // is saved.
    QCOMPARE(player().scheduler().indicePlayerSauve(), 1);
    const ScreenStatus saved = player().savedScreenStatus();
    QCOMPARE(saved.slideIndex, (std::array<int, 4> { 3, 0, 0, 0 }));
    QCOMPARE(saved.videoPosition, (std::array<int, 4> { 0, 1200, 0, 0 }));
    QCOMPARE(saved.elapsedTime, (std::array<int, 4> { 0, 0, 0, 7 }));
    // The interrupting player starts from its own first slide and does not inherit index 3 from
    // the player it replaced.
    QCOMPARE(screens->getIndexEcran(0), 0);
    QCOMPARE(player().systemSettings()->ticketVisible(), trigger == QLatin1String("ticket"));
    // The "Haute" timer rests during any of the three interruptions, so no second one can come
    // from it and overwrite the saved player.
    QVERIFY(!timer("timerAFFICH")->isActive());

    // While it runs, a camera detection is ignored.
    player().slotDetectionCamera(QStringLiteral("Homme"));
    QCOMPARE(player().scheduler().indicePlayerSauve(), 1);

    loopEnd();

    // This loop end goes back to the saved player instead of choosing the next, and puts its slide
    // index, video position and elapsed time back on the screens.
    QCOMPARE(shown(), QStringLiteral("b1"));
    QCOMPARE(player().scheduler().indicePlayer(), 1);
    QCOMPARE(player().scheduler().indicePlayerSauve(), -1);
    QCOMPARE(screens->getIndexEcran(0), 3);
    QCOMPARE(screens->getPositionVideo(1), 1200);
    QCOMPARE(screens->getTempsEcoule(3), 7);
    QVERIFY(!player().systemSettings()->ticketVisible());
    QVERIFY(!player().ticketAffiche());
    QCOMPARE(timer("timerAFFICH")->isActive(), timerAfterRestore);
    QCOMPARE(player().scheduler().timerAffichActif(), timerAfterRestore);

    // The restore is consumed: the next loop end moves on ("Homme" players are ordinary).
    loopEnd();
    // From player 1 the rotation reaches index 2. It passes over "Haute" and "Ticket" there and
    // wraps to 0, but it takes "Homme".
    QCOMPARE(player().scheduler().indicePlayer(), trigger == QLatin1String("camera") ? 2 : 0);
}

void tst_LuPlayerScheduling::refusedInterruptionCleansUpAndTriesAgain_data()
{
    QTest::addColumn<QString>("priorite");
    QTest::newRow("haute") << "Haute";
    QTest::newRow("ticket") << "Ticket";
}

// The interruption's player exists, but its window is closed at the moment of the trigger. The
// refusal must leave no trace that would block a later trigger, which the second half checks by
// opening the window.
void tst_LuPlayerScheduling::refusedInterruptionCleansUpAndTriesAgain()
{
    QFETCH(QString, priorite);
    const bool haute = priorite == QLatin1String("Haute");
    if (!haute)
        QVERIFY(m_root->write("PathTalverideTicket.txt", "TICKET/ticket.json"));
    load({ { "Normale", { "a1" }, {} }, { "Normale", { "b1" }, {} },
        { priorite, { "t1" }, { { "POWERTIME", "11:00|12:00" } } } });
    loopEnd();
    QCOMPARE(shown(), QStringLiteral("b1"));

    later();
    if (haute)
        fire("timerAFFICH");
    else
        player().slotTicketTalveride();

    // Refused: nothing saved, the rotation moved on, and what the interruption's end would
    // have tidied is tidied.
    QCOMPARE(shown(), QStringLiteral("a1"));
    QCOMPARE(player().scheduler().indicePlayerSauve(), -1);
    // The timer that fired was stopped by fire(), so being active means it was armed for another
    // period. Without that, a refused "Haute" player would never get its next chance.
    QCOMPARE(timer("timerAFFICH")->isActive(), haute);
    QVERIFY(!player().ticketAffiche());
    QVERIFY(!player().systemSettings()->ticketVisible());

    // Once the window opens, the next period or ticket plays it.
    m_now = QDateTime(m_now.date(), QTime(11, 30));
    Clock::setNow(m_now);
    if (haute)
        fire("timerAFFICH");
    else
        player().slotTicketTalveride();
    QCOMPARE(shown(), QStringLiteral("t1"));
    // The player interrupted this time is a1, which the refusal brought on screen, so index 0 is
    // saved and not 1.
    QCOMPARE(player().scheduler().indicePlayerSauve(), 0);
    // A ticket marked as displayed is what the refusal had to clear; here it is set again because
    // the ticket really plays.
    QCOMPARE(player().ticketAffiche(), !haute);
}

// ---------------------------------------------------------------------------------------------
// Events and codes.

void tst_LuPlayerScheduling::eventPinsAndEndReturnsToTheBestPlayer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pinned");
    QTest::addColumn<QStringList>("shownSteps"); // at start, after one loop end, after two

    // A known name pins its player: EVT2 is index 3, and the loop ends keep f1 on screen.
    QTest::newRow("named") << "EVT2" << 3 << QStringList { "f1", "f1", "f1" };
    // Without a pin the loop ends walk through the "Evenement" players in index order and leave
    // the "Normale" ones out. An empty name shows the first event player at the start, while an
    // unknown name leaves a1 on screen until the first loop end.
    QTest::newRow("empty name") << "" << -1 << QStringList { "e1", "e1", "f1" };
    QTest::newRow("unknown name") << "NOPE" << -1 << QStringList { "a1", "e1", "f1" };
}

void tst_LuPlayerScheduling::eventPinsAndEndReturnsToTheBestPlayer()
{
    QFETCH(QString, name);
    QFETCH(int, pinned);
    QFETCH(QStringList, shownSteps);

    load({ { "Normale", { "a1" }, {} }, { "Normale", { "b1" }, {} },
        { "Evenement", { "e1" }, { { "DISPLAYNAME", "EVT1" } } },
        { "Evenement", { "f1" }, { { "DISPLAYNAME", "EVT2" } } } });
    QSignalSpy active(&player(), &LuPlayer::afficheEvenementActiveChanged);
    QSignalSpy change(&player(), &LuPlayer::signalPlaylistEventChange);

    player().slotAffichePlaylistEvent(1, name, false);
    // The start of the event only asks for the change of player. Calling this slot directly
    // carries it out without running the event loop.
    player().slotSetPlaylistSlide();

    QVERIFY(player().afficheEvenementActive());
    QCOMPARE(player().eventPin().player, pinned);
    QVERIFY(!player().evenementLoop());
    QCOMPARE(change.size(), 1);
    QCOMPARE(shown(), shownSteps.at(0));
    loopEnd();
    QCOMPARE(shown(), shownSteps.at(1));
    loopEnd();
    QCOMPARE(shown(), shownSteps.at(2));

    // A second start re-runs the search without a second notice.
    player().slotAffichePlaylistEvent(1, name, false);
    // Counts both starts together: the state was already active at the second one, so it has not
    // changed and gives no new signal.
    QCOMPARE(active.size(), 1);

    later();
    player().slotAffichePlaylistEvent(0, QString(), false);
    player().slotSetPlaylistSlide();
    QVERIFY(!player().afficheEvenementActive());
    QCOMPARE(active.size(), 2);
    QCOMPARE(player().eventPin().player, -1);
    // The end does not take the next player in turn but goes back to the best one, here the main
    // player, whatever event player was on screen.
    QCOMPARE(shown(), QStringLiteral("a1"));
    QCOMPARE(player().scheduler().indicePlayer(), 0);
}

void tst_LuPlayerScheduling::eventSuspendsTheHauteTimerUntilItsEnd()
{
    load({ { "Normale", { "a1" }, {} }, { "Haute", { "h1" }, {} },
        { "Evenement", { "e1" }, { { "DISPLAYNAME", "EVT" } } } });
    QVERIFY(timer("timerAFFICH")->isActive());

    // The timer is stopped within this very call, so no slide change has to be carried out for the
    // checks below.
    player().slotAffichePlaylistEvent(1, QStringLiteral("EVT"), true);
    QVERIFY(!timer("timerAFFICH")->isActive());
    QVERIFY(!player().scheduler().timerAffichActif());
    // Remembers that the event stopped a running timer, so that its end knows to start it again.
    // The end then clears the flag.
    QVERIFY(player().eventPin().hauteSuspended);

    later();
    player().slotAffichePlaylistEvent(0, QString(), true);
    QVERIFY(timer("timerAFFICH")->isActive());
    // Restarted with the full configured period, not with what was left when the event began.
    QCOMPARE(timer("timerAFFICH")->interval(), player().scheduler().freq());
    QVERIFY(player().scheduler().timerAffichActif());
    QVERIFY(!player().eventPin().hauteSuspended);
}

// A ticket interrupts the event, so an event player is saved for the restore when the event ends.
// That saved index has to go, or the ticket's loop end would bring back a player of a finished
// event.
void tst_LuPlayerScheduling::eventEndDropsASavedTicketWithItsCleanup()
{
    QVERIFY(m_root->write("PathTalverideTicket.txt", "TICKET/ticket.json"));
    load({ { "Normale", { "a1" }, {} }, { "Ticket", { "t1" }, {} },
        { "Evenement", { "e1" }, { { "DISPLAYNAME", "EVT" } } } });
    player().slotAffichePlaylistEvent(1, QStringLiteral("EVT"), true);
    player().slotSetPlaylistSlide();
    later();
    player().slotTicketTalveride();
    QCOMPARE(shown(), QStringLiteral("t1"));
    QVERIFY(player().ticketAffiche());

    later();
    player().slotAffichePlaylistEvent(0, QString(), true);
    player().slotSetPlaylistSlide();

    QCOMPARE(player().scheduler().indicePlayerSauve(), -1);
    // The ticket's own loop end will not run any more, so its cleanup falls to the end of the
    // event. A ticket still marked as displayed would keep the next one from being served.
    QVERIFY(!player().ticketAffiche());
    QVERIFY(!player().systemSettings()->ticketVisible());
    QCOMPARE(shown(), QStringLiteral("a1"));
    // So the next ticket is served.
    later();
    player().slotTicketTalveride();
    QCOMPARE(shown(), QStringLiteral("t1"));
}

void tst_LuPlayerScheduling::reloadDuringEventFindsThePinnedPlayerByName()
{
    load({ { "Normale", { "a1" }, {} }, { "Haute", { "h1" }, {} },
        { "Evenement", { "e1" }, { { "DISPLAYNAME", "EVT" } } } });
    player().slotAffichePlaylistEvent(1, QStringLiteral("EVT"), true);
    QCOMPARE(player().eventPin().player, 2);

    // A new player moves the event player to index 3.
    writePlayers({ { "Normale", { "a1" }, {} }, { "Haute", { "h1" }, {} }, { "Normale", { "n1" }, {} },
        { "Evenement", { "e1" }, { { "DISPLAYNAME", "EVT" } } } });
    later();
    player().updateLuPlayer();

    QCOMPARE(indexOf("EVT"), 3);
    QCOMPARE(player().eventPin().player, 3);
    // A load with a "Haute" player normally arms this timer; during an event it has to stay
    // suspended through the reload.
    QVERIFY(!timer("timerAFFICH")->isActive());
    QVERIFY(!player().scheduler().timerAffichActif());
    loopEnd();
    QCOMPARE(shown(), QStringLiteral("e1"));

    later();
    player().slotAffichePlaylistEvent(0, QString(), true);
    // The suspension was carried over the reload as well, so the end of the event still starts the
    // timer.
    QVERIFY(timer("timerAFFICH")->isActive());
}

void tst_LuPlayerScheduling::nfcCodeShowsItsSlideHeld_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("acquisition");
    QTest::addColumn<int>("slide");
    // The time after which the main player comes back. It follows the acquisition time, except for
    // an empty code, which gets 2000 although the acquisition is 0.
    QTest::addColumn<int>("timerMs"); // 0: no timer

    // The code is looked for inside the slide names without regard to case, so "ABC" finds
    // "xxabcxx" at slide 0.
    QTest::newRow("plain containment") << "ABC" << 0 << 0 << 0;
    // The 14 digits match the name that writes them in pairs with colons, "04:a1:b2:c3:d4:e5:f6",
    // at slide 1.
    QTest::newRow("tag pattern") << "04A1B2C3D4E5F6" << 5000 << 1 << 5000;
    QTest::newRow("empty code") << "" << 0 << 0 << 2000;
    // Nothing is shown for a code that matches no slide, but the timer still runs for the
    // acquisition time.
    QTest::newRow("no match") << "QQQ" << 3000 << -1 << 3000;
}

void tst_LuPlayerScheduling::nfcCodeShowsItsSlideHeld()
{
    QFETCH(QString, code);
    QFETCH(int, acquisition);
    QFETCH(int, slide);
    QFETCH(int, timerMs);

    load({ { "Normale", { "a1" }, {} }, { "NFC", { "xxabcxx", "promo 04:a1:b2:c3:d4:e5:f6", "zz" }, {} } });

    player().slotNumeroNfc(code, acquisition);
    // The request is carried out in three stages, one for each call of the slot, so fewer calls
    // would leave the slide or the hold command unset.
    for (int step = 0; step < 3; ++step) // the push, the slide, the command
        player().slotSetPlaylistSlide();

    if (slide == -1) {
        QCOMPARE(shown(), QStringLiteral("a1"));
    } else {
        // The whole "NFC" player is loaded, not just the slide that matched; the chosen slide is a
        // setting and the hold command keeps it on screen.
        QCOMPARE(shown(), QStringLiteral("xxabcxx,promo 04:a1:b2:c3:d4:e5:f6,zz"));
        QCOMPARE(player().systemSettings()->playlistSlide(), slide);
        QCOMPARE(player().systemSettings()->playlistCommand(), int(PlaylistCommand::Hold));
        QCOMPARE(player().systemSettings()->commandPlayeur(), int(PlaylistCommand::Hold));
    }
    QCOMPARE(timer("timerNfc")->isActive(), timerMs > 0);
    // Without a timer there is no return to the main player to check.
    if (timerMs == 0)
        return;
    QCOMPARE(timer("timerNfc")->interval(), timerMs);

    // The acquisition time over, the main player plays from its first slide.
    later();
    fire("timerNfc");
    player().slotSetPlaylistSlide();
    QCOMPARE(shown(), QStringLiteral("a1"));
    QCOMPARE(player().systemSettings()->commandPlayeur(), 1);
}

void tst_LuPlayerScheduling::remoteSelectionAppliesAfterItsDelay()
{
    load({ { "Normale", { "a1" }, {} }, { "Normale", { "b1" }, {} } });
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);

    player().slotPlaylistSlide(1, 0, 0); // the first after a load: only recorded
    player().slotPlaylistSlide(1, 1, 0);
    // Index 5 does not exist among two players. The request neither replaces nor cancels the one
    // for player 1, which is still pending.
    player().slotPlaylistSlide(1, 5, 0); // beyond the players: only logged
    QCOMPARE(media.size(), 0);

    // The selection waits on a timer, so nothing was pushed during the calls themselves; this
    // macro runs the event loop until the push comes.
    QTRY_COMPARE(media.size(), 1);
    QCOMPARE(shown(), QStringLiteral("b1"));
    QTRY_VERIFY(!timer("timerSetPlaylistSlide")->isActive());
}

// A "Haute" player of five slides in bursts of two, a mosaic of two slides interleaved one
// after every two normal slides, and an event: the screens show exactly this.
void tst_LuPlayerScheduling::longRunAlternatesHauteMosaicAndEvent()
{
    // Only a and b, at index 0 and 2, take turns at the loop ends. The "Haute" player enters by
    // its timer, the event by its name, and the mosaic only as slides mixed into the pushes of a
    // and b.
    writePlayers({ { "Normale", { "a1", "a2", "a3" }, {} },
        { "Haute", { "h1", "h2", "h3", "h4", "h5" },
            { { "NBREAFFICHEHAUTE", "2" }, { "FREQUENCE", "00:01" } } },
        { "Normale", { "b1", "b2" }, {} },
        { "Mosaique", { "m1", "m2" }, { { "MOSAIQUE_NB_AFFICHES", "1" }, { "MOSAIQUE_FREQUENCE", "2" } } },
        { "Evenement", { "e1" }, { { "DISPLAYNAME", "EVT" } } } });
    QStringList pushes;
    // Records what is on screen at the moment of each push, so the list shows the order of pushes
    // and also that a loop end without a change adds nothing.
    connect(&player(), &LuPlayer::mediaDataReady, this, [&] { pushes << shown(); });

    player().updateLuPlayer();
    loopEnd(); // 1
    loopEnd(); // 2
    later();
    fire("timerAFFICH");
    loopEnd(); // 3: restore
    loopEnd(); // 4
    later();
    fire("timerAFFICH");
    loopEnd(); // 5: restore
    later();
    fire("timerAFFICH");
    loopEnd(); // 6: restore
    later();
    player().slotAffichePlaylistEvent(1, QStringLiteral("EVT"), true);
    player().slotSetPlaylistSlide();
    // The pinned player is already on screen and unchanged, so there is no push and "e1" appears
    // once in the list.
    loopEnd(); // 7: pinned, nothing new
    QVERIFY(!timer("timerAFFICH")->isActive());
    later();
    player().slotAffichePlaylistEvent(0, QString(), true);
    player().slotSetPlaylistSlide();
    loopEnd(); // 8
    later();
    fire("timerAFFICH");
    loopEnd(); // 9: restore

    // Two positions carry on from push to push. Mosaic slides continue where the last push
    // stopped, restores included: loop end 4 gives "b1,b2,m2" and its restore "b1,b2,m1". Bursts
    // take two "Haute" slides at a time, so five slides give h1,h2, then h3,h4, then h5 alone, and
    // then start over.
    const QStringList expected {
        "a1,a2,m1,a3,m2", // load
        "b1,b2,m1", // 1
        "a1,a2,m2,a3,m1", // 2
        "h1,h2", // burst
        "a1,a2,m2,a3,m1", // 3
        "b1,b2,m2", // 4
        "h3,h4", // burst
        "b1,b2,m1", // 5
        "h5", // burst: the rest of the playlist
        "b1,b2,m2", // 6
        "e1", // event
        "a1,a2,m1,a3,m2", // event end: the best player
        "b1,b2,m1", // 8
        "h1,h2", // burst: from the start again
        "b1,b2,m2", // 9
    };
    QCOMPARE(pushes, expected);
    // Each step lasted 10 s, so none of these pushes was taken for a cycle that is too short.
    QVERIFY(!player().stopToPlay());
}

// "Deroulante" players take their turn in the rotation. The banner image is switched on with such
// a player and must go off again as soon as the next one is shown.
void tst_LuPlayerScheduling::deroulantePlayerShowsTheBannerImage()
{
    load({ { "Normale", { "a1" }, {} }, { "Deroulante", { "d1" }, {} } });
    QVERIFY(!player().systemSettings()->bacheImageActive());
    loopEnd();
    QCOMPARE(shown(), QStringLiteral("d1"));
    QVERIFY(player().systemSettings()->bacheImageActive());
    loopEnd();
    QVERIFY(!player().systemSettings()->bacheImageActive());
}

// ---------------------------------------------------------------------------------------------
// Daily reload, power state, quitting.

void tst_LuPlayerScheduling::dailyReload_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QTime>("at");
    QTest::addColumn<bool>("reloads");
    // Whether the date is marked as handled. With the screen off the day counts as done without a
    // reload, while an interruption or a mandatory web application leaves it open for a later
    // attempt.
    QTest::addColumn<bool>("dayDone");

    QTest::newRow("due, Haute timer armed") << "" << QTime(4, 45) << true << true;
    QTest::newRow("before the window") << "" << QTime(3, 59) << false << false;
    // The upper bound is excluded: at 5:00:00 exactly there is no reload any more.
    QTest::newRow("after five") << "" << QTime(5, 0) << false << false;
    QTest::newRow("interruption on screen") << "interruption" << QTime(4, 45) << false << false;
    QTest::newRow("mandatory web application") << "webapp" << QTime(4, 45) << false << false;
    QTest::newRow("screen off") << "power off" << QTime(4, 45) << false << true;
}

void tst_LuPlayerScheduling::dailyReload()
{
    QFETCH(QString, situation);
    QFETCH(QTime, at);
    QFETCH(bool, reloads);
    QFETCH(bool, dayDone);

    // The first load happens at 3:00, before the window, so only the call below can count as the
    // daily reload.
    m_now = QDateTime(startTime.date(), QTime(3, 0));
    Clock::setNow(m_now);
    if (situation == QLatin1String("webapp"))
        writeFile("LUPLAYER/DATA/PLAYER.lupub", { { "WEBAPPURL", "https://kiosk.test/#SITEWEBAPP#" } });
    load({ { "Normale", { "a1" }, {} }, { "Haute", { "h1" }, {} } });
    QVERIFY(timer("timerAFFICH")->isActive());
    // Leaves the "Haute" player on screen with the main player saved, the situation in which a
    // reload must wait.
    if (situation == QLatin1String("interruption"))
        fire("timerAFFICH");
    if (situation == QLatin1String("power off"))
        player().slotPowerStatus(1);
    // Connected after the load, whose own signal would otherwise be counted as a reload.
    QSignalSpy reloaded(&player(), &LuPlayer::signalPlaylistName);

    m_now = QDateTime(startTime.date(), at);
    Clock::setNow(m_now);
    player().slotRechargeQuotidien();

    QCOMPARE(!reloaded.isEmpty(), reloads);
    QCOMPARE(player().dateRechargeQuotidien() == startTime.date(), dayDone);
    // The journal is named by the fixed date, here "QEvents-24-12-16.txt". The text searched for
    // can carry a fixed time because the one row that reloads does so at 04:45:00.
    const QString journal = "QEvents-" + startTime.date().toString("yy-MM-dd") + ".txt";
    QCOMPARE(m_root->read(journal).contains("[RECHARGE QUOTIDIEN] updateLuPlayer() a 04:45:00"), reloads);

    // At most one reload a day.
    reloaded.clear();
    later(30);
    player().slotRechargeQuotidien();
    // Rows whose day is still open are left out, since nothing forbids them a reload at the second
    // call.
    if (dayDone)
        QCOMPARE(reloaded.size(), 0);
}

void tst_LuPlayerScheduling::powerOffKeepsPlaybackStoppedUntilPowerOn()
{
    load({ { "Normale", { "a1" }, {} }, { "Normale", { "b1" }, {} } });
    QSignalSpy initialized(&player(), &LuPlayer::initializedChanged);
    QSignalSpy stop(player().systemSettings(), &SystemSettings::requestInitStop);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);

    // State 1 switches the screen off and 0 switches it on. Off stops playback and stretches the
    // refresh intervals to 86400000 ms, a whole day.
    player().slotPowerStatus(1);
    QCOMPARE(player().powerState(), 1);
    QVERIFY(player().stopToPlay());
    QCOMPARE(initialized.size(), 1);
    QCOMPARE(player().intervalTimeRefresh(), 86400000);
    QCOMPARE(timer("timerRefreshRss")->interval(), 86400000);

    // A playback pause that ends while the screen is off keeps it stopped.
    player().slotStopToPlay();
    QVERIFY(player().stopToPlay());
    loopEnd();
    QCOMPARE(media.size(), 0);
    QVERIFY(stop.size() >= 1);

    // Any other state is kept for reading but changes neither playback nor the intervals, so the
    // engine still behaves as switched off.
    player().slotPowerStatus(2); // only stored
    QCOMPARE(player().powerState(), 2);
    QVERIFY(player().stopToPlay());
    QCOMPARE(player().intervalTimeRefresh(), 86400000);

    later();
    player().slotPowerStatus(0);
    QVERIFY(!player().stopToPlay());
    // Five hours in milliseconds, the value used while the screen is on.
    QCOMPARE(player().intervalTimeRefresh(), 18000000);
    QCOMPARE(timer("timerRefreshRss")->interval(), 600000); // the configured default until a player sets one
    // Switching on makes one push by itself, without waiting for a loop end.
    QCOMPARE(media.size(), 1);
    QCOMPARE(shown(), QStringLiteral("a1"));
}

// A reload, a resize and a loop end would each start playback on a lit screen. The stop has to
// survive all three, and only the power-on may lift it.
void tst_LuPlayerScheduling::reloadsWhilePoweredOffKeepPlaybackStopped()
{
    load({ { "Normale", { "a1" }, {} }, { "Normale", { "b1" }, {} } });
    player().slotPowerStatus(1);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);

    // The shell reloads after every synchronisation cycle and on each resize.
    player().updateLuPlayer();
    player().slotResize(1280, 720, 0);
    loopEnd();
    QVERIFY(player().stopToPlay());
    QCOMPARE(player().powerState(), 1);
    QCOMPARE(media.size(), 0);

    player().slotPowerStatus(0);
    QVERIFY(!player().stopToPlay());
    // One push for the power-on, not one for each request that came while the screen was off.
    QCOMPARE(media.size(), 1);
}

void tst_LuPlayerScheduling::pauseEndResumesTheLoopWhenPowered()
{
    load({ { "Normale", { "a1" }, {} }, { "Normale", { "b1" }, {} } });
    player().updateLuPlayerIndice(1);
    // The clock has not moved since the load, so this cycle lasted no time at all. The engine
    // stops playback and starts the timer that will end the pause.
    player().updateLuPlayerIndice(0); // a cycle under a second: held
    QVERIFY(player().stopToPlay());
    QVERIFY(timer("timerStopToPlay")->isActive());
    // Moves past the one-second limit, so that the push made at the end of the pause is not held
    // in its turn.
    later(60);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);

    fire("timerStopToPlay");

    QVERIFY(!player().stopToPlay());
    QCOMPARE(media.size(), 1);
    // The end of the pause acts like a loop end: the scheduler's index is still 0 from the load,
    // so player 1 comes next.
    QCOMPARE(shown(), QStringLiteral("b1"));
}

void tst_LuPlayerScheduling::quitterStopsTheHauteTimerAndForcesARebuild()
{
    load({ { "Normale", { "a1" }, {} }, { "Haute", { "h1" }, {} } });
    QVERIFY(timer("timerAFFICH")->isActive());
    QSignalSpy initialized(&player(), &LuPlayer::initializedChanged);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);

    player().slotQuitter();

    QVERIFY(!timer("timerAFFICH")->isActive());
    QVERIFY(!player().scheduler().timerAffichActif());
    QCOMPARE(initialized.size(), 1);
    later();
    // This player is already on screen and its files are unchanged, a case that normally needs no
    // push. The one counted below comes from the rebuild that quitting forced.
    player().updateLuPlayerIndice(0);
    QCOMPARE(media.size(), 1);
}

// ---------------------------------------------------------------------------------------------
// The web application of the main player file.

void tst_LuPlayerScheduling::webApplication_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("timeout");
    // Whether a browser program is installed. With one, the page is left to it and the engine's
    // own site address stays empty; without one, the engine gets the address itself.
    QTest::addColumn<bool>("browser");
    QTest::addColumn<QString>("siteUrl");
    QTest::addColumn<QString>("siteTimeout");
    // True only for an address with the mandatory marker, which takes the place of the slides.
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("idAttente");
    QTest::addColumn<QString>("musique");

    const QString none;
    QTest::newRow("absent") << "NULL" << none << false << none << none << false << none << none << none;
    QTest::newRow("without http") << "ftp://files.test/app"
                                  << "30" << false << none << none << false << none << none << none;
    QTest::newRow("ordinary address") << "https://shop.test/app"
                                      << "30" << false << "https://shop.test/app"
                                      << "30" << false << none << none << none;
    // Of several addresses the first that starts with http is taken, here the second; a single
    // timeout applies whichever is chosen.
    QTest::newRow("alternatives, one timeout") << "ftp://a.test|https://b.test"
                                               << "45" << false << "https://b.test"
                                               << "45" << false << none << none << none;
    // With as many timeouts as addresses, the one at the same position is used: address 2 goes
    // with 20, not 10.
    QTest::newRow("alternatives, two timeouts") << "ftp://a.test|https://b.test"
                                                << "10|20" << false << "https://b.test"
                                                << "20" << false << none << none << none;
    // The marker is cut from the address, and the timeout becomes "OFF" whatever the file says, so
    // a mandatory page does not time out.
    QTest::newRow("mandatory, no browser") << "https://k.test/#SITEWEBAPP#"
                                           << "30" << false << "https://k.test/"
                                           << "OFF" << true << none << none << none;
    // The mandatory marker wins: "#RADIO#" stays in the address as plain text and no radio is
    // started.
    QTest::newRow("mandatory and radio") << "https://k.test/#SITEWEBAPP##RADIO#"
                                         << "30" << false << "https://k.test/#RADIO#"
                                         << "OFF" << true << none << none << none;
    QTest::newRow("mandatory, browser") << "https://k.test/#SITEWEBAPP#"
                                        << "30" << true << none << none << true << none << none << none;
    QTest::newRow("ordinary, browser") << "https://shop.test/app"
                                       << "30" << true << none << none << false << none << none << none;
    // The agency is everything behind "idAgency=", further parameters included. A waiting-queue
    // address also sets the music file and, as the test checks, starts the events timer.
    QTest::newRow("queue with agency") << "https://q.test/#ATTENTE#?idAgency=42&lang=fr"
                                       << "OFF" << false << "https://q.test/?idAgency=42&lang=fr"
                                       << "OFF" << false << none << "42&lang=fr"
                                       << "qrc:/images/Short.mp3";
    // Without an agency in the address the identifier falls back to "1".
    QTest::newRow("queue without agency") << "https://q.test/#ATTENTE#"
                                          << "60" << false << "https://q.test/"
                                          << "60" << false << none << "1"
                                          << "qrc:/images/Short.mp3";
    // The radio marker is cut off and the address goes to the radio, so no site address remains
    // and the slides keep playing.
    QTest::newRow("radio with an alternative")
        << "https://r.test/live#RADIO#|backup"
        << "NULL" << false << none << none << false << "https://r.test/live" << none << none;
}

void tst_LuPlayerScheduling::webApplication()
{
    QFETCH(QString, url);
    QFETCH(QString, timeout);
    QFETCH(bool, browser);
    QFETCH(QString, siteUrl);
    QFETCH(QString, siteTimeout);
    QFETCH(bool, active);
    QFETCH(QString, radio);
    QFETCH(QString, idAttente);
    QFETCH(QString, musique);

    // Lives as long as the test function, so the stub browser is there for the whole check.
    StubKit stubs;
    if (browser) {
        stubs.add(QStringLiteral("chromium"));
        classVersion::setSystem(QStringLiteral("ubuntu"));
    }
    Entries main;
    if (url != QLatin1String("NULL"))
        main << Entry { "WEBAPPURL", url } << Entry { "WEBAPPTIMEOUT", timeout };
    // Written directly under DATA, not in the MAIN folder of player 0. It must exist before
    // load(), because the web application is set up in the course of loading.
    writeFile("LUPLAYER/DATA/PLAYER.lupub", main);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);
    QSignalSpy askBrowser(&player(), &LuPlayer::signalStopExecuteMouse);

    load({ { "Normale", { "a1" }, {} } });

    SystemSettings *settings = player().systemSettings();
    QCOMPARE(settings->siteWebTactileUrl(), siteUrl);
    QCOMPARE(settings->siteWebTactileTimeout(), siteTimeout);
    QCOMPARE(player().webAppActive(), active);
    // A mandatory page holds the slides back altogether, so even the first load pushes nothing.
    QCOMPARE(media.size(), active ? 0 : 1);
    QCOMPARE(player().radio()->urlRadio(), radio);
    QCOMPARE(player().ticketCallPoll()->agencyId(), idAttente);
    QCOMPARE(settings->musiqueFile(), musique);
    QCOMPARE(timer("timerEvents")->isActive(), !idAttente.isEmpty());
    QCOMPARE(player().chromiumLance(), browser);
    // The request for the browser comes from the hand-over timer, so the event loop has to run
    // before it can be counted.
    if (browser)
        QVERIFY(askBrowser.wait(5000));
    QCOMPARE(askBrowser.size(), browser ? 1 : 0);
}

void tst_LuPlayerScheduling::browserIsAskedOnceAndClosedOnce()
{
    StubKit stubs;
    stubs.add(QStringLiteral("chromium"));
    classVersion::setSystem(QStringLiteral("ubuntu"));
    writeFile("LUPLAYER/DATA/PLAYER.lupub", { { "WEBAPPURL", "https://k.test/#SITEWEBAPP#" } });
    // Long enough for the loop end below to come while the first hand-over is still pending, and
    // short enough to wait for.
    player().setWebAppHandOverDelay(200);
    QSignalSpy askBrowser(&player(), &LuPlayer::signalStopExecuteMouse);
    QSignalSpy closeBrowser(&player(), &LuPlayer::signalFinWebApp);

    load({ { "Normale", { "a1" }, {} }, { "Normale", { "b1" }, {} } });
    loopEnd(); // a second hand-over before the first has fired restarts the one timer

    QVERIFY(askBrowser.wait(5000));
    QCOMPARE(askBrowser.size(), 1);
    QCOMPARE(closeBrowser.size(), 0);

    // An empty file takes the web application away. No reload is needed, since the loop end picks
    // up the change.
    writeFile("LUPLAYER/DATA/PLAYER.lupub", {});
    loopEnd();
    // The second loop end finds the browser already closed and must not send the signal again.
    loopEnd();
    QCOMPARE(closeBrowser.size(), 1);
    QVERIFY(!player().chromiumLance());
    QVERIFY(!player().webAppActive());
    QCOMPARE(askBrowser.size(), 1);
}

void tst_LuPlayerScheduling::removedWebApplicationCancelsThePendingHandOver()
{
    StubKit stubs;
    stubs.add(QStringLiteral("chromium"));
    classVersion::setSystem(QStringLiteral("ubuntu"));
    writeFile("LUPLAYER/DATA/PLAYER.lupub", { { "WEBAPPURL", "https://k.test/#SITEWEBAPP#" } });
    // Far longer than the test runs, so the hand-over can only be pending or cancelled, never
    // fired.
    player().setWebAppHandOverDelay(60000);
    QSignalSpy askBrowser(&player(), &LuPlayer::signalStopExecuteMouse);
    QSignalSpy closeBrowser(&player(), &LuPlayer::signalFinWebApp);
    load({ { "Normale", { "a1" }, {} }, { "Normale", { "b1" }, {} } });
    QTimer *handOver = timer("timerWebAppHandOver");
    QVERIFY(handOver->isActive());

    // Removed before the hand-over fires: the browser, told to close, is never asked for.
    writeFile("LUPLAYER/DATA/PLAYER.lupub", {});
    loopEnd();
    QCOMPARE(closeBrowser.size(), 1);
    QVERIFY(!handOver->isActive());
    QCOMPARE(askBrowser.size(), 0);
}

// ---------------------------------------------------------------------------------------------
// Input counters, exit, keyboard, visual synchronisation.

void tst_LuPlayerScheduling::countersWrapAfter65001_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("next");
    // The counters run from 0 to 65001 and then start again at 0.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("65000") << 65000 << 65001;
    QTest::newRow("65001") << 65001 << 0;
}

void tst_LuPlayerScheduling::countersWrapAfter65001()
{
    QFETCH(int, start);
    QFETCH(int, next);
    // Writing mouseClick does not set the count: only clicks do.
    for (int i = 0; i < start; ++i)
        player().slotMouseClick();
    // The touch count can be written directly, unlike the click count, which takes up to 65001
    // real clicks to reach the starting value.
    player().setTouchEvent(start);
    QSignalSpy clicks(&player(), &LuPlayer::mouseClickChanged);

    player().slotMouseClick();
    player().slotTouchEvent();

    QCOMPARE(player().mouseClick(), next);
    QCOMPARE(player().touchEvent(), next);
    QCOMPARE(clicks.size(), 1);
}

// Writing the property serves only to notify: each write emits the signal, even with the same
// value twice, while the count stays at the one real click.
void tst_LuPlayerScheduling::mouseClickWriteKeepsTheCountAndNotifies()
{
    player().slotMouseClick();
    QSignalSpy clicks(&player(), &LuPlayer::mouseClickChanged);
    player().setMouseClick(7);
    player().setMouseClick(7);
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(player().mouseClick(), 1);
}

void tst_LuPlayerScheduling::exitForcesARebuildAndAsksForTheBrowser()
{
    load({ { "Normale", { "a1" }, {} } });
    QSignalSpy start(&player(), &LuPlayer::signalStartExecuteMouse);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);

    player().slotExit();
    QCOMPARE(start.size(), 1);
    QVERIFY(!timer("timerEvents")->isActive());
    later();
    player().updateLuPlayerIndice(0);
    // As after quitting, the push of a player that was already on screen shows that the next
    // update rebuilds it.
    QCOMPARE(media.size(), 1);
}

void tst_LuPlayerScheduling::keyboardRequestArmsTheKeyboardTimer_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("armed");
    // The first three parts of the request, kept even when the field cannot be served. A request
    // with fewer than three parts is not kept at all.
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("text field") << "login|Nom|text" << true << QStringList { "login", "Nom", "text" };
    QTest::newRow("extra part") << "mail|Adresse|email|x" << true
                                << QStringList { "mail", "Adresse", "email" };
    QTest::newRow("two parts") << "login|text" << false << QStringList();
    // The parts are complete, so they are stored, but without a field name the keyboard is not
    // asked for.
    QTest::newRow("no field name") << "|Nom|text" << false << QStringList { "", "Nom", "text" };
    // Of the types tried here, "text" and "email" arm the timer and "date" does not.
    QTest::newRow("other input type") << "d|Date|date" << false << QStringList { "d", "Date", "date" };
}

void tst_LuPlayerScheduling::keyboardRequestArmsTheKeyboardTimer()
{
    QFETCH(QString, request);
    QFETCH(bool, armed);
    QFETCH(QStringList, kept);

    player().slotClavier(request);

    QCOMPARE(timer("timerClavier")->isActive(), armed);
    QCOMPARE(player().clavierRequest(), kept);
}

void tst_LuPlayerScheduling::visualSynchronisationFiresOncePerMatchingMinute_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QList<QTime>>("ticks");
    QTest::addColumn<int>("fired");

    // 10:15:40 fires although the minute is already under way, 10:15:41 falls in the same minute,
    // 10:16 is no multiple of 15, and 10:30 fires: 2 in all.
    QTest::newRow("15, started mid-minute")
        << "15" << QList<QTime> { QTime(10, 15, 40), QTime(10, 15, 41), QTime(10, 16), QTime(10, 30) } << 2;
    QTest::newRow("1: every minute") << "1"
                                     << QList<QTime> { QTime(10, 0), QTime(10, 0, 30), QTime(10, 1),
                                            QTime(10, 2) }
                                     << 3;
    // The minute of the hour decides, not the time since the last firing: 56 is 8 times 7, 59 does
    // not match, and 0 and 7 fire in the next hour, only 4 and 7 minutes after the one before.
    QTest::newRow("7 across the hour")
        << "7" << QList<QTime> { QTime(10, 56), QTime(10, 59), QTime(11, 0), QTime(11, 7) } << 3;
    // Minute 0 would divide by 60, so this row shows that the period itself is ruled out; 0 is
    // ruled out as well and must not lead to a division.
    QTest::newRow("60: never") << "60" << QList<QTime> { QTime(10, 0), QTime(11, 0) } << 0;
    QTest::newRow("0: never") << "0" << QList<QTime> { QTime(10, 0), QTime(10, 1) } << 0;
}

void tst_LuPlayerScheduling::visualSynchronisationFiresOncePerMatchingMinute()
{
    QFETCH(QString, period);
    QFETCH(QList<QTime>, ticks);
    QFETCH(int, fired);

    // Written before the next line builds the player, so the period is in place from the start.
    writeFile("DATA/KOSYNCH.txt", { { "SynchFrequence", period } });
    QVERIFY(timer("timerSynchro")->isActive());
    QSignalSpy status(&player(), &LuPlayer::signalStatus);

    for (const QTime &tick : ticks) {
        Clock::setNow(QDateTime(startTime.date(), tick));
        // Called by name in place of the running timer's ticks, so each tick sees exactly the time
        // just set; QVERIFY fails if the slot cannot be found.
        QVERIFY(QMetaObject::invokeMethod(&player(), "slotSynchroPlayer"));
    }

    QCOMPARE(status.size(), fired);
}

// Supplies main() with the application object that the timers and the waiting spies need.
QTEST_MAIN(tst_LuPlayerScheduling)
#include "tst_LuPlayerScheduling.moc"
