// The remote slide selection inside its engine: what a selection changes, the first one after a
// load only recorded, the order of the settings writes, and the VANTO edition's player kept.
#include "LuPlayer.h"

#include "Clock.h"
#include "PlayerFileWriter.h"
#include "RemoteSelection.h"
#include "SystemSettings.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using Entries = PlayerFileWriter::Entries;

// init() fixes the clock and the edition, player() builds the engine on first use and load() gives
// it two players. A test that needs another edition must therefore set it before its first call of
// player() or load().
class tst_RemoteSelection : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void selection_data();
    void selection();
    void firstSelectionIsOnlyRecordedThenAppliedInOrder();
    void vantoKeepsThePlayerOnScreen_data();
    void vantoKeepsThePlayerOnScreen();

private:
    LuPlayer &player();
    void load();
    void runSelection(); // until the machine stops
    // Looks the timer up by object name among the engine's children, at any depth. An unknown name
    // gives null, and the callers dereference the result directly.
    QTimer *timer(const char *name) { return player().findChild<QTimer *>(QLatin1String(name)); }

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LuPlayer> m_player;
};

void tst_RemoteSelection::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    Clock::setNow(QDateTime(QDate(2024, 12, 16), QTime(10, 0, 5)));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setSystem(QStringLiteral("debian"));
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(m_root->path("DATA")));
}

void tst_RemoteSelection::cleanup()
{
    // The engine goes first, while its data root still exists and the fixed clock is still in
    // force.
    m_player.reset();
    m_root.reset();
    Clock::reset();
}

LuPlayer &tst_RemoteSelection::player()
{
    if (!m_player) {
        m_player = std::make_unique<LuPlayer>();
        // A delay of 1 keeps the waits of runSelection() short; the tests check the order of the
        // steps, not their pace.
        m_player->remoteSelection()->setPlaylistSlideDelay(1);
    }
    return *m_player;
}

// Two players of two picture slides each.
void tst_RemoteSelection::load()
{
    for (int i = 0; i < 2; ++i) {
        const QString p = QString::number(i);
        // Each value holds one part per slide, separated by a bar. With i = 1 the names are p1a
        // and p1b, which a later test reads back from zone 1.
        const Entries entries { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON|ON" },
            { "SLIDETYPE", "IMAGE|IMAGE" }, { "SLIDEDELAY", "5|5" }, { "NUMEROECRAN", "1|1" },
            { "NOMAFFICHE", "p" + p + "a|p" + p + "b" },
            { "SLIDENAMEIMAGE", "IMAGE/p" + p + "a.png|IMAGE/p" + p + "b.png" } };
        // MAIN becomes player 0 and PLAYLIST_89 player 1, the numbers that the selections below
        // use.
        QVERIFY(PlayerFileWriter::writePlayer(*m_root, i == 0 ? "MAIN" : "PLAYLIST_89", entries));
    }
    player().updateLuPlayer();
    QCOMPARE(player().scheduler().lists().count(), 2);
}

void tst_RemoteSelection::runSelection()
{
    QTRY_VERIFY(!timer("timerSetPlaylistSlide")->isActive());
}

void tst_RemoteSelection::selection_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("playlist");
    QTest::addColumn<int>("slide");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<int>("commands"); // commandPlayeur notifications of the call itself

    // Zone 1 shows player 0, slide 0.
    QTest::newRow("out of range") << 1 << 2 << 0 << false << 0;
    QTest::newRow("negative") << 1 << -1 << 0 << false << 0;
    // Command 3 on the slide already shown has nothing to apply, while command 2 on that same
    // slide, in the next row, does start the machine.
    QTest::newRow("same slide playing") << 3 << 0 << 0 << false << 1;
    QTest::newRow("same slide paused") << 2 << 0 << 0 << true << 1;
    QTest::newRow("other slide") << 1 << 0 << 1 << true << 1;
    QTest::newRow("other player") << 3 << 1 << 0 << true << 1;
}

void tst_RemoteSelection::selection()
{
    QFETCH(int, cmd);
    QFETCH(int, playlist);
    QFETCH(int, slide);
    QFETCH(bool, applied);
    QFETCH(int, commands);

    load();
    player().slotPlaylistSlide(1, 1, 1); // the first after a load: only recorded
    // The recorded selection named player 1, yet zone 1 stays on player 0. The rows are judged
    // against the slide on screen, not against the last selection received.
    player().slotIndexEcran1(0);
    QVERIFY(!timer("timerSetPlaylistSlide")->isActive());
    QSignalSpy status(&player(), &LuPlayer::signalStatus);
    QSignalSpy command(player().systemSettings(), &SystemSettings::commandPlayeurChanged);

    player().slotPlaylistSlide(cmd, playlist, slide);

    // No event loop has run since the call, so the spies hold just what slotPlaylistSlide()
    // emitted directly, without the later steps of the machine.
    QCOMPARE(command.size(), commands);
    QCOMPARE(timer("timerSetPlaylistSlide")->isActive(), applied);
    // A selection that changes nothing only reports the status.
    QCOMPARE(status.size(), commands == 1 && !applied ? 1 : 0);
    if (commands == 1)
        QCOMPARE(player().playlistCommand(), cmd);
}

void tst_RemoteSelection::firstSelectionIsOnlyRecordedThenAppliedInOrder()
{
    load();
    // The spy starts before the recorded selection, so the one rebuild counted at the end must
    // come from the applied selection.
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);
    player().slotPlaylistSlide(3, 0, 1);
    QVERIFY(!timer("timerSetPlaylistSlide")->isActive());
    QCOMPARE(media.size(), 0);

    SystemSettings *settings = player().systemSettings();
    QStringList order;
    // Filled inside the playlistSlide handler. The expected order has no playlistNextMedia
    // notification before that point, so the flag must already be set when the slide is written; a
    // read after the run could not show this.
    bool nextMediaAtSlide = false;
    connect(settings, &SystemSettings::commandPlayeurChanged, this, [&] { order << "commandPlayeur"; });
    connect(settings, &SystemSettings::playlistCommandChanged, this, [&] { order << "playlistCommand"; });
    connect(settings, &SystemSettings::playlistSlideChanged, this, [&] {
        order << "playlistSlide";
        nextMediaAtSlide = settings->playlistNextMedia();
    });
    connect(settings, &SystemSettings::playlistNextMediaChanged, this, [&] { order << "playlistNextMedia"; });

    player().slotPlaylistSlide(1, 1, 1);
    runSelection();

    // The first commandPlayeur comes from the call itself, the other four entries from the
    // machine's steps while runSelection() waits.
    QCOMPARE(order,
        QStringList(
            { "commandPlayeur", "playlistCommand", "playlistSlide", "playlistNextMedia", "commandPlayeur" }));
    // The first applied selection moves zone 1 at once too.
    QVERIFY(nextMediaAtSlide);
    QCOMPARE(settings->playlistSlide(), 1);
    QCOMPARE(settings->playlistCommand(), 1);
    QCOMPARE(media.size(), 1);
    // Both names belong to player 1, so zone 1 was rebuilt from the second player's list and not
    // just moved to another slide.
    QCOMPARE(player().screen1Data()->nomList().join(','), QStringLiteral("p1a,p1b"));
}

void tst_RemoteSelection::vantoKeepsThePlayerOnScreen_data()
{
    QTest::addColumn<QString>("marque");
    QTest::addColumn<int>("rebuilds");
    QTest::newRow("NORVA") << "NORVA" << 1;
    QTest::newRow("VANTO") << "VANTO" << 0;
}

void tst_RemoteSelection::vantoKeepsThePlayerOnScreen()
{
    QFETCH(QString, marque);
    QFETCH(int, rebuilds);
    // Replaces the NORVA set by init() before load() creates the engine, so the engine sees one
    // edition for its whole life.
    classVersion::setMarque(marque);
    load();
    // Uses up the recorded-only first selection; without it the one under test would not be
    // applied.
    player().slotPlaylistSlide(1, 1, 1);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);
    Clock::setNow(QDateTime(QDate(2024, 12, 16), QTime(10, 1))); // no fast-cycle hold

    player().slotPlaylistSlide(0, 0, 1); // the player on screen, held
    runSelection();

    // With VANTO the zone is not rebuilt, yet the settings checked below must carry the new slide
    // and command in both editions.
    QCOMPARE(media.size(), rebuilds);
    QCOMPARE(player().systemSettings()->playlistSlide(), 1);
    QCOMPARE(player().systemSettings()->playlistCommand(), 0);
}

QTEST_MAIN(tst_RemoteSelection)
#include "tst_RemoteSelection.moc"
