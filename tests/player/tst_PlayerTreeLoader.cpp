/*
 * Loads small player folders from a temporary data tree and checks which players come out, in what
 * order and with which slides. A test writes its files, may adjust the load context, then calls
 * reload(), which runs the loader, hands the tree to a PlaylistScheduler and records the callbacks
 * and steps for the assertions. Ticket mode, where a test needs it, has to be set before that
 * reload because the classification depends on it. The context, the temporary root and the
 * scheduler are shared members that init() renews before each test, so no test relies on another.
 */
#include "PlayerTreeLoader.h"

#include "PathResolver.h"
#include "PlayerFileWriter.h"
#include "PlaylistScheduler.h"
#include "TempDataRoot.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using Entry = QPair<QString, QString>;
using Entries = QList<Entry>;

// The loader is built on first use from m_context. A test therefore edits the context before its
// first reload() or initTicketMode(), or replaces m_loader afterwards.
class tst_PlayerTreeLoader : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function, and once per row for the
    // data-driven ones.
    void init();
    void cleanup();

    void mainFileAloneIsNamedAfterSerial();
    void loadOrderPutsTextAndMusicLast();
    void onlyFirstFolderWithoutPlaylistIsMain();
    void onlyPlaylistFoldersMakeFirstOfOrderPlayerZero();
    void playlistWithoutOnSlideIsNotAdded();
    void perSlideListsKeepSurvivingSlides();
    void playersRepeatingAKeyKeepTheirOwnSlides();
    void slidesAreFilteredOnTheClocksDate();
    void displayNameRule_data();
    void displayNameRule();
    void fusionExtendsMainPlayer();
    void fusionWithoutMainBecomesPlayerZero();
    void mosaicCounts_data();
    void mosaicCounts();
    void unreadableFileReadsWithoutKeys();
    void mediaNamesLeavingLuplayerAreBlanked();
    void reloadResetsAndCallsInOrder();
    void reloadStartsFromEmptyLists();
    void emptyTreeGivesOnePlayerWithoutKeys();
    void vantoBrandPlaysSinglePlayerWithCommandZero();
    void hautePlayerArmsTimerWhateverFolderOrder_data();
    void hautePlayerArmsTimerWhateverFolderOrder();
    void ticketModeKeepsHauteTimerOff();
    void interactionComesFromLastFileRead();
    void ticketMode_data();
    void ticketMode();
    void ticketPathOnWindowsLiesBesideProgram();
    void foldersLeavingTheDataAreSkipped();
    void hiddenFoldersAreLoaded();
    void playerFileThatIsNotARegularFileReadsWithoutKeys();

private:
    void writePlayer(const QString &folder, Entries entries, bool enciphered = false);
    PlayerTreeLoader &loader();
    // The loader's part of a reload: the walk into a cleared tree that the scheduler then owns,
    // player 0 pushed and the players classified.
    void reload();
    void initTicketMode();

    // What the loader reports after every player added.
    struct PlaylistName
    {
        // Copies taken at the moment of the callback, so entry 1 still shows two players after
        // five have been loaded.
        QStringList names;
        QStringList priorities;
        QList<QStringList> affiches;
    };

    std::unique_ptr<TempDataRoot> m_root;
    PlayerLoadContext m_context;
    std::unique_ptr<PlayerTreeLoader> m_loader;
    PlaylistScheduler m_scheduler;
    // Grows over successive reloads within a test, since reload() only appends to it; m_steps in
    // contrast holds the steps of the latest reload alone.
    QList<PlaylistName> m_playlistNames;
    PlaylistScheduler::Steps m_steps;
    bool m_singlePlayeur = false;
    PlayerTreeLoader::TicketMode m_ticket;
};

namespace {
// The fixed clock that init() puts in the context. Slide dates and weekdays are judged against it,
// so results do not depend on the day the tests run.
const QDateTime loadTime(QDate(2024, 12, 16), QTime(9, 30)); // a Monday

// One image slide on screen 1 without dates or weekdays, so only the enable value decides whether
// it shows. Passing several values, such as "OFF|ON", describes several slides for that key while
// the other keys keep one value.
Entries slides(const QString &priorite, const QString &enable = QStringLiteral("ON"))
{
    return { { "PRIORITE", priorite }, { "SLIDEENABLE", enable }, { "SLIDETYPE", "IMAGE" },
        { "SLIDEDELAY", "10" }, { "NUMEROECRAN", "1" }, { "NOMAFFICHE", "s" }, { "SLIDENAMEIMAGE", "a.png" },
        { "SLIDENAMEVIDEO", "" } };
}
} // namespace

void tst_PlayerTreeLoader::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    m_root = std::make_unique<TempDataRoot>();
    // When this check fails in init(), Qt Test skips the test function, so nothing runs against a
    // missing data tree.
    QVERIFY(m_root->isValid());
    QDir().mkpath(m_root->path(QStringLiteral("LUPLAYER/DATA")));
    m_scheduler = PlaylistScheduler();
    m_playlistNames.clear();
    m_steps.clear();
    m_singlePlayeur = false;
    m_ticket = PlayerTreeLoader::TicketMode();
    m_context = PlayerLoadContext();
    m_context.system = QStringLiteral("debian");
    m_context.marque = QStringLiteral("NORVA");
    m_context.version = QStringLiteral("3.2");
    m_context.numeroSerie = QStringLiteral("SN0042");
    // A function rather than a value, which lets a test swap in another date.
    m_context.now = [] { return loadTime; };
    // Leaves the loader unbuilt so that the test can still change m_context.
    m_loader.reset();
}

void tst_PlayerTreeLoader::cleanup()
{
    // The loader goes first, so it never outlives the data tree it was built to read.
    m_loader.reset();
    m_root.reset();
}

PlayerTreeLoader &tst_PlayerTreeLoader::loader()
{
    if (!m_loader)
        m_loader = std::make_unique<PlayerTreeLoader>(m_context);
    return *m_loader;
}

void tst_PlayerTreeLoader::reload()
{
    // Takes the previous tree out of the scheduler and empties it before reuse. Without clear(), a
    // second reload would append its players to those of the first.
    PlayerTree tree = m_scheduler.takePlayers();
    tree.clear();
    m_scheduler.resetForReload();
    // The callback runs in the middle of the walk, when the lists hold only the players added so
    // far.
    loader().loadPlayerTree(tree, [this](const PlayerLists &lists) {
        m_playlistNames.append({ lists.nomPlaylistLIST, lists.PrioriteLIST, lists.listAffiches });
    });
    // Read before the tree is moved into the scheduler; after std::move its contents can no longer
    // be relied on.
    m_singlePlayeur = tree.singlePlayeur;
    m_scheduler.setPlayers(std::move(tree));
    // The assignment discards the steps of an earlier reload, then the classification steps are
    // added behind the push of player 0. Tests compare this exact order.
    m_steps = m_scheduler.firstPlayer();
    m_steps += m_scheduler.classify();
}

void tst_PlayerTreeLoader::initTicketMode()
{
    m_ticket = loader().initTicketMode();
    // The loader only reports the mode; the scheduler has to be told, and before reload(), because
    // classify() then leaves the timer of a "Haute" player unarmed.
    m_scheduler.setModeTicket(m_ticket.modeTicket);
}

// folder empty: the box-level file directly in LUPLAYER/DATA/.
void tst_PlayerTreeLoader::writePlayer(const QString &folder, Entries entries, bool enciphered)
{
    // A failed QVERIFY returns from this helper only. The failure is recorded, but the calling
    // test goes on to its next line.
    QVERIFY(PlayerFileWriter::writePlayer(*m_root, folder, entries, enciphered));
    if (enciphered)
        QVERIFY(!m_root->read(PlayerFileWriter::playerPath(folder)).contains("EMPREINTE"));
}

void tst_PlayerTreeLoader::mainFileAloneIsNamedAfterSerial()
{
    // The empty folder name writes the box-level file, which is used when the data holds no player
    // folder. Without a folder or a DISPLAYNAME to name it, the player takes the serial number
    // from the context.
    writePlayer(QString(), slides("Normale"), true);
    reload();

    const PlayerLists &lists = m_scheduler.lists();
    QCOMPARE(lists.count(), 1);
    QCOMPARE(lists.nomPlaylistLIST, QStringList { "SN0042" });
    QCOMPARE(lists.PrioriteLIST, QStringList { "Normale" });
    QCOMPARE(lists.listAffiches, QList<QStringList> { { "IMAGE-10-s-a.png" } });
    QCOMPARE(m_playlistNames.size(), 1);
    QCOMPARE(m_playlistNames.at(0).names, QStringList { "SN0042" });
    QCOMPARE(m_scheduler.indicePlayer(), 0);
    QCOMPARE(m_steps.count(PlaylistScheduler::Step { PlaylistScheduler::Step::Kind::Push, 0 }), 1);
}

void tst_PlayerTreeLoader::loadOrderPutsTextAndMusicLast()
{
    // Plain and enciphered files are mixed on purpose, so the order is shown not to depend on the
    // format.
    writePlayer("MAIN", slides("Normale"), true);
    writePlayer("PLAYLIST_A", slides("Normale"));
    writePlayer("PLAYLIST_B", slides("Texte"), true);
    writePlayer("PLAYLIST_C", slides("Haute"));
    writePlayer("PLAYLIST_D", slides("Musique"), true);
    reload();

    const PlayerLists &lists = m_scheduler.lists();
    // The main player leads, then the "PLAYLIST" folders come in descending name order, C before
    // A. "Texte" and "Musique" are held back to the end, which moves B behind A and puts D last
    // although its name sorts highest.
    QCOMPARE(lists.nomPlaylistLIST,
        (QStringList { "MAIN", "PLAYLIST_C", "PLAYLIST_A", "PLAYLIST_B", "PLAYLIST_D" }));
    QCOMPARE(lists.PrioriteLIST, (QStringList { "Normale", "Haute", "Normale", "Texte", "Musique" }));
    QVERIFY(m_singlePlayeur);
    QCOMPARE(m_playlistNames.size(), 5);
    QCOMPARE(m_playlistNames.last().priorities, lists.PrioriteLIST);
    // The second callback sees exactly the first two players, which shows that the report follows
    // each addition and not just the end of the walk.
    QCOMPARE(m_playlistNames.at(1).names, (QStringList { "MAIN", "PLAYLIST_C" }));
}

void tst_PlayerTreeLoader::onlyFirstFolderWithoutPlaylistIsMain()
{
    // Upper case sorts first by code: only an order that ignores case picks "alpha".
    writePlayer("Beta", slides("Normale"));
    // Written second, so creation order would not select it either. "Beta" and "Gamma" are not
    // loaded as extra players: a folder without "PLAYLIST" in its name is either the main one or
    // ignored.
    writePlayer("alpha", slides("Normale"));
    writePlayer("Gamma", slides("Normale"));
    reload();
    QCOMPARE(m_scheduler.lists().nomPlaylistLIST, QStringList { "alpha" });
}

void tst_PlayerTreeLoader::onlyPlaylistFoldersMakeFirstOfOrderPlayerZero()
{
    writePlayer("PLAYLIST_1", slides("Texte"));
    writePlayer("PLAYLIST_2", slides("Normale"));
    reload();
    // No main folder exists, so the first player in load order takes index 0 and is the one
    // pushed. The text player moves behind the normal one.
    QCOMPARE(m_scheduler.lists().nomPlaylistLIST, (QStringList { "PLAYLIST_2", "PLAYLIST_1" }));
    QCOMPARE(m_steps.count(PlaylistScheduler::Step { PlaylistScheduler::Step::Kind::Push, 0 }), 1);
}

void tst_PlayerTreeLoader::playlistWithoutOnSlideIsNotAdded()
{
    writePlayer("MAIN", slides("Normale", "OFF|OFF"));
    // "OFF|" has an empty second value. An empty value does not drop a slide from the lists, but
    // it does not count as "ON" either, so this folder has nothing that earns it a place.
    writePlayer("PLAYLIST_OFF", slides("Normale", "OFF|"));
    // The slide is "ON", but its period ended in January 2020, before the fixed clock of December
    // 2024. The date filter therefore has to run before the decision to add the player.
    Entries past = slides("Evenement");
    past.append(Entry { "DATEDEBUT", "01/01/2020" });
    past.append(Entry { "DATEFIN", "31/01/2020" });
    writePlayer("PLAYLIST_PAST", past);
    writePlayer("PLAYLIST_ON", slides("Normale", "OFF|ON"));
    reload();

    const PlayerLists &lists = m_scheduler.lists();
    // The main player is added even without any slide to show.
    QCOMPARE(lists.nomPlaylistLIST, (QStringList { "MAIN", "PLAYLIST_ON" }));
    QCOMPARE(lists.enableLIST.at(0), QStringList());
    QCOMPARE(lists.enableLIST.at(1), QStringList { "ON" });
}

void tst_PlayerTreeLoader::perSlideListsKeepSurvivingSlides()
{
    // The third slide is "OFF", so index 2 is removed from each per-slide list that reaches that
    // far. The lists have deliberately different lengths: two types, six delays, four screens and
    // names.
    writePlayer("MAIN",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON||OFF|ON" }, { "SLIDETYPE", "IMAGE|VIDEO" },
            { "SLIDEDELAY", "1|2|3|4|5|6" }, { "NUMEROECRAN", "1|1|1|2" }, { "NOMAFFICHE", "a|b|c|d" },
            { "SLIDENAMEIMAGE", "a.png|||d.png" }, { "SLIDENAMEVIDEO", "|b.mp4||" },
            { "CONFIGECRAN", "0-0-50-100|50-0-50-100" }, { "POWERTIME", "08:00|20:00|12345" },
            { "ROTATION2", "90" }, { "ECRANLARGEUR", "" }, { "FREQUENCE", "00:05" },
            { "SLIDERSSREFRESH", "01:00:00" } },
        true);
    reload();

    const PlayerLists &lists = m_scheduler.lists();
    // The second slide survives with its empty enable value; only "OFF" is removed here.
    QCOMPARE(lists.enableLIST.at(0), (QStringList { "ON", "", "ON" }));
    // With only two types, index 2 does not exist and nothing is removed. From the six delays "3"
    // goes, and the fifth and sixth stay although no enable value matches them.
    QCOMPARE(lists.typeLIST.at(0), (QStringList { "IMAGE", "VIDEO" }));
    QCOMPARE(lists.delayLIST.at(0), (QStringList { "1", "2", "4", "5", "6" })); // extras kept unfiltered
    QCOMPARE(lists.numeroEcranLIST.at(0), (QStringList { "1", "1", "2" }));
    QCOMPARE(lists.rssAdresseLIST.at(0), QStringList { "NULL" }); // a missing key is one slide "NULL"
    QCOMPARE(lists.configEcranLIST.at(0), (QStringList { "0-0-50-100", "50-0-50-100" }));
    QCOMPARE(lists.powerTimeLIST.at(0), (QStringList { "08:00", "20:00", "12345" }));
    QCOMPARE(lists.powerTime1LIST.at(0), QStringList { "NULL" });
    QCOMPARE(lists.rotationLIST, QStringList { "90" });
    // A key present with an empty value gives "", while an absent key gives "NULL". The two must
    // stay distinct, as ECRANHAUTEUR shows in the next check.
    QCOMPARE(lists.ecranLargeurLIST, QStringList { "" });
    QCOMPARE(lists.ecranHauteurLIST, QStringList { "NULL" });
    QCOMPARE(lists.rssRefreshLIST, QStringList { "01:00:00" });
    QCOMPARE(lists.rssMaxItemLIST, QStringList { "NULL" });
    QCOMPARE(lists.frequenceLIST, QStringList { "00:05" });
    QCOMPARE(lists.nbreAfficheHauteLIST, QStringList { "NULL" });
    // The slide "d" survives the filter but has no type at its new index 2, so it gets no display
    // entry.
    QCOMPARE(lists.listAffiches.at(0), (QStringList { "IMAGE-1-a-a.png", "VIDEO-2-b-b.mp4" }));
    // Each per-slide list must gain one entry per player even when the file lacks the key;
    // otherwise index 0 would mean different players in different lists.
    for (const PlayerLists::SlideField &field : PlayerLists::slideFields())
        QVERIFY2((lists.*field.list).size() == 1, field.key);
}

// A key's text repeated by the next player is shared only under the same filter, and a write
// into one player's slides (as the price board makes) leaves the others'.
void tst_PlayerTreeLoader::playersRepeatingAKeyKeepTheirOwnSlides()
{
    const Entries same { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON|ON|ON" }, { "SLIDEDELAY", "1|2|3" },
        { "SLIDETYPE", "IMAGE|IMAGE|IMAGE" }, { "SLIDENAMETXT", "a|b|c" } };
    Entries filtered = same;
    // Entry 1 is SLIDEENABLE. The texts of the other keys stay identical to those of the other two
    // players, so a result reused on the text alone would wrongly keep the second slide here.
    filtered[1].second = "ON|OFF|ON";
    writePlayer("MAIN", same);
    writePlayer("PLAYLIST_1", filtered);
    writePlayer("PLAYLIST_2", same);
    reload();

    // Loaded as MAIN, PLAYLIST_2, PLAYLIST_1.
    PlayerTree tree = m_scheduler.takePlayers();
    // The first two players keep three slides, while the last one loses "2" because its second
    // slide is "OFF".
    QCOMPARE(tree.lists.delayLIST,
        (PlayerLists::SlideList { { "1", "2", "3" }, { "1", "2", "3" }, { "1", "3" } }));
    QCOMPARE(
        tree.lists.txtLIST, (PlayerLists::SlideList { { "a", "b", "c" }, { "a", "b", "c" }, { "a", "c" } }));
    // One write goes to the second player and one to the first, so a shared list would show up in
    // either direction: "9" in the delays of player 0, or the price image in the texts of player
    // 1.
    tree.lists.delayLIST[1][0] = "9";
    tree.lists.txtLIST[0][1] = "TEXT/price.png";
    QCOMPARE(tree.lists.delayLIST.at(0), (QStringList { "1", "2", "3" }));
    QCOMPARE(tree.lists.txtLIST.at(1), (QStringList { "a", "b", "c" }));
}

void tst_PlayerTreeLoader::slidesAreFilteredOnTheClocksDate()
{
    // Three slides under separate limits: December only, January only, and Mondays with no dates.
    // An empty date or weekday sets no limit, so on Monday 16 December 2024 the first and third
    // remain.
    writePlayer("MAIN",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON|ON|ON" }, { "NOMAFFICHE", "dec|jan|monday" },
            { "DATEDEBUT", "01/12/2024|01/01/2025|" }, { "DATEFIN", "31/12/2024|31/01/2025|" },
            { "JOURSSEMAINE", "||1" } });
    reload();
    QCOMPARE(m_scheduler.lists().nomAfficheLIST.at(0), (QStringList { "dec", "monday" }));

    m_context.now = [] { return QDateTime(QDate(2025, 1, 14), QTime(8, 0)); }; // a Tuesday
    // Rebuilds the loader so that it works with the new clock. On Tuesday 14 January 2025 the
    // December slide has expired and the Monday slide fails on its weekday, leaving "jan".
    m_loader = std::make_unique<PlayerTreeLoader>(m_context);
    reload();
    QCOMPARE(m_scheduler.lists().nomAfficheLIST.at(0), QStringList { "jan" });
}

// The rows cover the fallback chain: a usable DISPLAYNAME wins, an empty one or the text "NULL"
// gives way to the folder name, and the box-level file, having no folder, falls back to the serial
// number.
void tst_PlayerTreeLoader::displayNameRule_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("display name") << "Vitrine"
                                  << "MAIN"
                                  << "Vitrine";
    QTest::newRow("empty: folder") << ""
                                   << "MAIN"
                                   << "MAIN";
    QTest::newRow("NULL: folder") << "NULL"
                                  << "MAIN"
                                  << "MAIN";
    QTest::newRow("box file: serial") << ""
                                      << ""
                                      << "SN0042";
    QTest::newRow("box file with name") << "Accueil"
                                        << ""
                                        << "Accueil";
}

void tst_PlayerTreeLoader::displayNameRule()
{
    QFETCH(QString, displayName);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    Entries entries = slides("Normale");
    entries.append(Entry { "DISPLAYNAME", displayName });
    writePlayer(folder, entries);
    reload();
    QCOMPARE(m_scheduler.lists().nomPlaylistLIST, QStringList { expected });
}

void tst_PlayerTreeLoader::fusionExtendsMainPlayer()
{
    writePlayer("MAIN",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON|ON" }, { "SLIDETYPE", "IMAGE|IMAGE" },
            { "SLIDEDELAY", "5|6" }, { "NUMEROECRAN", "1|1" }, { "NOMAFFICHE", "m1|m2" },
            { "SLIDENAMEIMAGE", "m1.png|m2.png" }, { "SLIDENAMEVIDEO", "|" }, { "ROTATION2", "0" } });
    // The second fusion slide is "OFF", so the fusion player is filtered by its own enable values
    // before its slides are appended. ROTATION2 differs from the main player's to show which value
    // is kept.
    writePlayer("PLAYLIST_FUSION",
        { { "PRIORITE", "Fusion" }, { "SLIDEENABLE", "ON|OFF|ON" }, { "SLIDETYPE", "VIDEO|VIDEO|VIDEO" },
            { "SLIDEDELAY", "7|8|9" }, { "NUMEROECRAN", "1|1|1" }, { "NOMAFFICHE", "f1|f2|f3" },
            { "SLIDENAMEIMAGE", "||" }, { "SLIDENAMEVIDEO", "f1.mp4|f2.mp4|f3.mp4" }, { "ROTATION2", "90" } },
        true);
    reload();

    const PlayerLists &lists = m_scheduler.lists();
    // The fusion player adds slides but no player: the count stays 1, and the main player keeps
    // its priority and its rotation "0".
    QCOMPARE(lists.count(), 1);
    QCOMPARE(lists.PrioriteLIST, QStringList { "Normale" });
    QCOMPARE(lists.rotationLIST, QStringList { "0" });
    // The main slides come first, then f1 and f3. The remaining per-slide lists grow in step, so
    // the display entries pair f3 with its delay 9 rather than with the 8 of the removed slide.
    QCOMPARE(lists.nomAfficheLIST.at(0), (QStringList { "m1", "m2", "f1", "f3" }));
    QCOMPARE(lists.enableLIST.at(0), (QStringList { "ON", "ON", "ON", "ON" }));
    QCOMPARE(lists.listAffiches.at(0),
        (QStringList { "IMAGE-5-m1-m1.png", "IMAGE-6-m2-m2.png", "VIDEO-7-f1-f1.mp4", "VIDEO-9-f3-f3.mp4" }));
    // The callback also runs for the merge, and its last report already contains the combined
    // display entries.
    QCOMPARE(m_playlistNames.size(), 2);
    QCOMPARE(m_playlistNames.last().affiches, lists.listAffiches);
}

void tst_PlayerTreeLoader::fusionWithoutMainBecomesPlayerZero()
{
    Entries entries = slides("Fusion");
    entries.append(Entry { "FREQUENCE", "00:10" });
    writePlayer("PLAYLIST_F", entries);
    writePlayer("PLAYLIST_T", slides("Texte")); // text players load last, so the fusion one comes first
    reload();

    const PlayerLists &lists = m_scheduler.lists();
    // With no main player to extend, the fusion player is added as a player of its own, but its
    // priority is stored as "" instead of "Fusion".
    QCOMPARE(lists.PrioriteLIST, (QStringList { "", "Texte" }));
    QCOMPARE(lists.nomPlaylistLIST, (QStringList { "PLAYLIST_F", "PLAYLIST_T" }));
    QCOMPARE(lists.frequenceLIST, (QStringList { "00:10", "NULL" }));
    QCOMPARE(lists.rotationLIST.size(), 2);
    QCOMPARE(lists.listAffiches.size(), 2);
    // The per-player and per-slide lists must agree on two players here too, since this path adds
    // a player where a fusion normally extends one.
    for (const PlayerLists::SlideField &field : PlayerLists::slideFields())
        QVERIFY2((lists.*field.list).size() == 2, field.key);
    QVERIFY(m_singlePlayeur); // from the text player
    QCOMPARE(m_playlistNames.size(), 2);

    // Alone, it is player 0 with an empty priority.
    QDir(m_root->path("LUPLAYER/DATA/PLAYLIST_T")).removeRecursively();
    reload();
    QCOMPARE(m_scheduler.lists().PrioriteLIST, QStringList { "" });
    QCOMPARE(m_scheduler.lists().frequenceLIST, QStringList { "00:10" });
    QCOMPARE(m_scheduler.indiceMosaique(), -1);
}

void tst_PlayerTreeLoader::mosaicCounts_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<int>("expected");
    // Taken from the loader so that the two boundary rows follow its constant. The warning text
    // expected in the test does spell out 200 and has to change along with it.
    const int most = PlayerTreeLoader::maxMosaiqueNbAffiches;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("negative") << "-3" << 1;
    QTest::newRow("not a number") << "abc" << 1;
    // "NULL" is a marker for the test, which then leaves the key out of the file instead of
    // writing that text.
    QTest::newRow("missing") << "NULL" << 1;
    QTest::newRow("four") << "4" << 4;
    QTest::newRow("the bound itself") << QString::number(most) << most;
    QTest::newRow("a million: cut") << "1000000" << most;
    QTest::newRow("largest int: cut") << "2147483647" << most;
}

void tst_PlayerTreeLoader::mosaicCounts()
{
    QFETCH(QString, n);
    QFETCH(int, expected);
    writePlayer("MAIN", slides("Normale"));
    Entries mosaic = slides("Mosaique");
    if (n != QLatin1String("NULL"))
        mosaic.append(Entry { "MOSAIQUE_NB_AFFICHES", n });
    mosaic.append(Entry { "MOSAIQUE_FREQUENCE", "3" });
    writePlayer("PLAYLIST_M", mosaic);
    // The warning is expected only above the bound; "abc" converts to 0 and the bound itself is
    // accepted silently. An ignoreMessage() whose message never arrives fails the test, so this
    // also proves that the warning is given.
    if (n.toLongLong() > PlayerTreeLoader::maxMosaiqueNbAffiches)
        QTest::ignoreMessage(
            QtWarningMsg, qPrintable("MOSAIQUE_NB_AFFICHES=" + n + " trop grand, ramené à 200"));
    reload();

    // The mosaic player is the second one loaded, hence index 1, and its cursor starts at 0.
    QCOMPARE(m_scheduler.indiceMosaique(), 1);
    QCOMPARE(m_scheduler.mosaiqueNbAffiches(), expected);
    QCOMPARE(m_scheduler.mosaiqueFrequence(), 3);
    QCOMPARE(m_scheduler.mosaiqueCurseur(), 0);

    // Gone at the next reload.
    QDir(m_root->path("LUPLAYER/DATA/PLAYLIST_M")).removeRecursively();
    reload();
    // Removing the folder must take the index back to -1 and both numbers back to 0, so that no
    // mosaic setting survives from the previous load.
    QCOMPARE(m_scheduler.indiceMosaique(), -1);
    QCOMPARE(m_scheduler.mosaiqueNbAffiches(), 0);
    QCOMPARE(m_scheduler.mosaiqueFrequence(), 0);
}

void tst_PlayerTreeLoader::unreadableFileReadsWithoutKeys()
{
    // A "PLAYLIST" folder whose file is missing must not come back as a copy of the player read
    // before it; a main folder without a file is still the main player, with every key "NULL".
    writePlayer("MAIN", slides("Normale"));
    QDir().mkpath(m_root->path("LUPLAYER/DATA/PLAYLIST_EMPTY"));
    const QRegularExpression unreadable(QStringLiteral("^Fichier player illisible, lu sans clés: "));
    // One ignoreMessage() call absorbs one message, so the three expected warnings need three
    // calls, made before the first reload.
    for (int i = 0; i < 3; ++i) // the empty "PLAYLIST" folder at both reloads, the empty main folder
        QTest::ignoreMessage(QtWarningMsg, unreadable);
    reload();
    // The folder without a file has no "ON" slide and is therefore not added, though its warning
    // is still given.
    QCOMPARE(m_scheduler.lists().nomPlaylistLIST, QStringList { "MAIN" });

    QDir(m_root->path("LUPLAYER/DATA/MAIN")).removeRecursively();
    QDir().mkpath(m_root->path("LUPLAYER/DATA/MAIN"));
    writePlayer("PLAYLIST_OK", slides("Evenement"));
    reload();
    const PlayerLists &lists = m_scheduler.lists();
    // The main player needs no "ON" slide, so even without a file it is added, and its name falls
    // back to the folder.
    QCOMPARE(lists.nomPlaylistLIST, (QStringList { "MAIN", "PLAYLIST_OK" }));
    QCOMPARE(lists.PrioriteLIST, (QStringList { "NULL", "Evenement" }));
    QCOMPARE(lists.typeLIST.at(0), QStringList { "NULL" });
}

void tst_PlayerTreeLoader::mediaNamesLeavingLuplayerAreBlanked()
{
    // The videos are the longest list with eight names, so eight slides are "ON" and none of the
    // names is lost to the enable filter.
    writePlayer("MAIN",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON|ON|ON|ON|ON|ON|ON|ON" },
            { "SLIDENAMEIMAGE",
                "img/a.png|../DATA/BOX.lupub|/etc/passwd|x/../../b.png|"
                "http://127.0.0.1/../a.png|x/../c.png|DATA../BOX.lupub" },
            { "SLIDENAMEVIDEO", "C:/v.mp4|..\\..\\v.mp4|v.mp4|NULL||rtsp://127.0.0.1/s|a..b.mp4|C://v.mp4" },
            { "SLIDENAMETXT", "t.txt|a/../../../t.txt|../DATA/BOX.lupub?://" } });
    // The resolver climbs on any "../", also one that ends a part such as "DATA../"; and only a
    // name that starts with a scheme is an address ("C://" is a drive).
    for (int i = 0; i < 9; ++i)
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Nom de fichier hors de LUPLAYER/")));
    reload();

    const PlayerLists &lists = m_scheduler.lists();
    // A refused name becomes "" instead of being removed, so the names after it keep their slide
    // index. "x/../c.png" stays inside the folder and is accepted in its shortened form "c.png".
    QCOMPARE(lists.imageLIST.at(0),
        (QStringList { "img/a.png", "", "", "", "http://127.0.0.1/../a.png", "c.png", "" }));
    // "NULL" and the empty name pass through without a warning, and "a..b.mp4" is kept because its
    // two dots are not followed by a separator.
    QCOMPARE(lists.videoLIST.at(0),
        (QStringList { "", "", "v.mp4", "NULL", "", "rtsp://127.0.0.1/s", "a..b.mp4", "" }));
    QCOMPARE(lists.txtLIST.at(0), (QStringList { "t.txt", "", "" }));
}

void tst_PlayerTreeLoader::reloadResetsAndCallsInOrder()
{
    writePlayer("MAIN", slides("Normale"));
    writePlayer("PLAYLIST_H", slides("Haute"));
    reload();
    // A burst saved player 0 and moved the burst cursor; the reload forgets both.
    m_scheduler.hauteTimer(ScreenStatus(), loadTime);
    QVERIFY(m_scheduler.acceptPush(1, false));
    CurrentPlaylist burst = CurrentPlaylist::fromLists(m_scheduler.lists(), 1);
    m_scheduler.applyBurstsAndMosaic(burst, 1, [](CurrentPlaylist mosaic) { return mosaic; });
    // Confirms that the burst really left state behind. Without these two checks, the -1 values
    // expected after the reload could pass on a scheduler that had never changed.
    QCOMPARE(m_scheduler.indicePlayerSauve(), 0);
    QCOMPARE(m_scheduler.memIndicePlayerUpdate(), 1);
    reload();

    // The "Haute" player has no FREQUENCE, so its timer is armed with 10000. The push of player 0
    // has to come before it.
    QCOMPARE(m_steps,
        (PlaylistScheduler::Steps { { PlaylistScheduler::Step::Kind::Push, 0 },
            { PlaylistScheduler::Step::Kind::ArmTimerAffich, 10000 } }));
    QCOMPARE(m_scheduler.indicePlayerSauve(), -1);
    QCOMPARE(m_scheduler.memIndicePlayerUpdate(), -1);
    QCOMPARE(m_scheduler.controlPlaylistHaute(), 0);
    // The brand is set only on m_context, so it gets into the scheduler through the reload.
    QCOMPARE(m_scheduler.marque(), QStringLiteral("NORVA"));
}

void tst_PlayerTreeLoader::reloadStartsFromEmptyLists()
{
    writePlayer("MAIN", slides("Normale"));
    writePlayer("PLAYLIST_E", slides("Evenement Noel"));
    reload();
    reload();
    // Still two players after two reloads, not four; the display entries and the event list must
    // not double either.
    QCOMPARE(m_scheduler.lists().count(), 2);
    QCOMPARE(m_scheduler.lists().listAffiches.size(), 2);
    QCOMPARE(m_scheduler.listeEvenements().size(), 2);

    // Only "PLAYLIST" players and none of them valid: empty lists, no player pushed, no indices.
    QDir(m_root->path("LUPLAYER/DATA")).removeRecursively();
    writePlayer("PLAYLIST_H", slides("Haute", "OFF"));
    // "NULL" as an enable value does not count as "ON", so this folder is rejected like the "OFF"
    // one, and unlike a main player neither is added regardless.
    writePlayer("PLAYLIST_T", slides("Normale", "NULL"));
    reload();
    QCOMPARE(m_scheduler.lists().count(), 0);
    QVERIFY(m_scheduler.listeEvenements().isEmpty());
    QVERIFY(m_steps.isEmpty()); // no player pushed, no timer armed
    QCOMPARE(m_scheduler.indiceBoucleHaute(), -1);
    QCOMPARE(m_scheduler.indiceTicket(), -1);
}

void tst_PlayerTreeLoader::emptyTreeGivesOnePlayerWithoutKeys()
{
    // No folder and no box-level file: one player whose first slide type reads "NULL", which
    // is what makes the engine ask for a new download.
    QTest::ignoreMessage(QtWarningMsg, "Fichier player illisible, lu sans clés: LUPLAYER/DATA/PLAYER.lupub");
    reload();
    QCOMPARE(m_scheduler.lists().count(), 1);
    // The other keys read the same way, which is why the name falls back to the serial number
    // instead of coming from a DISPLAYNAME.
    QCOMPARE(m_scheduler.lists().typeLIST.at(0), QStringList { "NULL" });
    QCOMPARE(m_scheduler.lists().nomPlaylistLIST, QStringList { "SN0042" });
}

void tst_PlayerTreeLoader::vantoBrandPlaysSinglePlayerWithCommandZero()
{
    // Set before the first loader() call, so the loader is built with this brand. Neither player
    // is a text or music one, the case in which other tests expect this flag, so here it comes
    // from the brand.
    m_context.marque = QStringLiteral("VANTO");
    writePlayer("MAIN", slides("Normale"));
    writePlayer("PLAYLIST_A", slides("Normale"));
    reload();
    QVERIFY(m_singlePlayeur);
}

void tst_PlayerTreeLoader::hautePlayerArmsTimerWhateverFolderOrder_data()
{
    QTest::addColumn<QString>("emptyFolder");
    // The player without PRIORITE is classified after the "Haute" one, or before it.
    QTest::newRow("after") << "PLAYLIST_Z";
    QTest::newRow("before (main)") << "MAIN";
}

void tst_PlayerTreeLoader::hautePlayerArmsTimerWhateverFolderOrder()
{
    QFETCH(QString, emptyFolder);
    // In the second row the player with the empty priority is itself the main one. Writing a
    // normal player first would put a second file into the same folder.
    if (emptyFolder != QLatin1String("MAIN"))
        writePlayer("MAIN", slides("Normale"));
    writePlayer(emptyFolder, slides(""));
    Entries haute = slides("Haute");
    haute.append(Entry { "FREQUENCE", "00:05" });
    writePlayer("PLAYLIST_H", haute);
    reload();

    QCOMPARE(m_scheduler.lists().PrioriteLIST.contains(""), true);
    // The first row loads three players and the second only two, so the expected index is looked
    // up in the priorities instead of being a fixed number.
    QCOMPARE(m_scheduler.indiceBoucleHaute(), m_scheduler.lists().PrioriteLIST.indexOf("Haute"));
    // "00:05" is read as five minutes: 5 * 60 * 1000 = 300000 milliseconds.
    QCOMPARE(m_scheduler.freq(), 300000);
    QVERIFY(m_scheduler.timerAffichActif());
    QCOMPARE(
        m_steps.last(), (PlaylistScheduler::Step { PlaylistScheduler::Step::Kind::ArmTimerAffich, 300000 }));
}

void tst_PlayerTreeLoader::ticketModeKeepsHauteTimerOff()
{
    QVERIFY(m_root->write("PathTalverideTicket.txt", "/data/ticket.json"));
    writePlayer("MAIN", slides("Normale"));
    writePlayer("PLAYLIST_H", slides("Haute"));
    writePlayer("PLAYLIST_T", slides("Ticket"));
    // Reads the path file written above, so it has to follow that write, and it must precede
    // reload() for the classification to see the mode.
    initTicketMode();
    reload();

    QVERIFY(m_scheduler.modeTicket());
    QCOMPARE(m_scheduler.lists().nomPlaylistLIST, (QStringList { "MAIN", "PLAYLIST_T", "PLAYLIST_H" }));
    QCOMPARE(m_scheduler.indiceTicket(), 1);
    // The "Haute" player is still found and indexed in ticket mode; only its timer stays off, so
    // the push of player 0 is the sole step.
    QCOMPARE(m_scheduler.indiceBoucleHaute(), 2);
    QVERIFY(!m_scheduler.timerAffichActif());
    QCOMPARE(m_steps, (PlaylistScheduler::Steps { { PlaylistScheduler::Step::Kind::Push, 0 } }));
    // Just the normal player is listed as an event, with its name, priority and index; the ticket
    // and "Haute" players are left out.
    QCOMPARE(m_scheduler.listeEvenements(), (QList<EvenementEntry> { { "MAIN", "Normale", 0 } }));
}

void tst_PlayerTreeLoader::interactionComesFromLastFileRead()
{
    Entries main = slides("Normale");
    main.append(Entry { "INTERACTION", "TACTILE" });
    writePlayer("MAIN", main);
    Entries rejected = slides("Normale", "OFF");
    rejected.append(Entry { "INTERACTION", "AUCUNE" });
    writePlayer("PLAYLIST_X", rejected);
    reload();
    QCOMPARE(m_scheduler.lists().count(), 1);
    // The rejected playlist is read after the main player, and its value still replaces "TACTILE".
    // The interaction is thus taken from a file as it is read, before it is decided whether the
    // player is added.
    QCOMPARE(m_scheduler.interaction(), QStringLiteral("AUCUNE"));
}

void tst_PlayerTreeLoader::ticketMode_data()
{
    QTest::addColumn<bool>("writeFile");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("modeTicket");
    QTest::addColumn<QString>("jsonPath");
    QTest::addColumn<QString>("ticketMode");

    // A missing file, an empty one and the text "NULL" all mean that ticket mode is off. Line ends
    // are stripped from the path, whether LF or CR LF, since a trailing "\r" would make it a
    // different file name.
    QTest::newRow("no file") << false << QByteArray() << "" << false << ""
                             << "";
    QTest::newRow("empty file") << true << QByteArray() << "" << false << ""
                                << "";
    QTest::newRow("NULL") << true << QByteArray("NULL\n") << "" << false << ""
                          << "";
    QTest::newRow("path") << true << QByteArray("/data/t.json") << "" << true << "/data/t.json"
                          << "";
    QTest::newRow("path with CR LF") << true << QByteArray("/data/t.json\r\n") << "" << true << "/data/t.json"
                                     << "";
    // The ticket mode text stays empty in the rows without an account; here it takes the account
    // name from the context.
    QTest::newRow("TALVERIDE account")
        << true << QByteArray("/data/t.json\n") << "34130_TALVERIDE" << true << "/data/t.json"
        << "34130_TALVERIDE";
}

void tst_PlayerTreeLoader::ticketMode()
{
    QFETCH(bool, writeFile);
    QFETCH(QByteArray, content);
    QFETCH(QString, account);
    QFETCH(bool, modeTicket);
    QFETCH(QString, jsonPath);
    QFETCH(QString, ticketMode);
    if (writeFile)
        QVERIFY(m_root->write("PathTalverideTicket.txt", content));
    // Must be set before initTicketMode(), which builds the loader from the context.
    m_context.nomCompteAssociation = account;
    initTicketMode();
    QCOMPARE(m_scheduler.modeTicket(), modeTicket);
    QCOMPARE(m_ticket.jsonPath, jsonPath);
    QCOMPARE(m_ticket.ticketMode, ticketMode);
}

void tst_PlayerTreeLoader::ticketPathOnWindowsLiesBesideProgram()
{
    QTemporaryDir program;
    QVERIFY(program.isValid());
    QFile file(program.filePath("PathTalverideTicket.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("C:/tickets/t.json\r\n");
    // Closing flushes the buffered text to disk before the loader opens the same file.
    file.close();
    // A second path file in the data root, where the other tests put theirs. If the loader read
    // this one under "windows", the path comparison below would fail.
    QVERIFY(m_root->write("PathTalverideTicket.txt", "/not/this/one.json"));

    m_context.system = QStringLiteral("windows");
    m_context.applicationDir = program.path();
    initTicketMode();
    QVERIFY(m_scheduler.modeTicket());
    QCOMPARE(m_ticket.jsonPath, QStringLiteral("C:/tickets/t.json"));
}

void tst_PlayerTreeLoader::foldersLeavingTheDataAreSkipped()
{
    // "MAIN.." followed by "/PLAYER.lupub" climbs out of LUPLAYER/DATA/ through the resolver's
    // "../" rule; a decoy waits where it would land.
    const QString climbed = resolvePath(QStringLiteral("LUPLAYER/DATA/MAIN../PLAYER.lupub"));
    // Confirms that the decoy really lies outside the data folder; otherwise the rest of this case
    // would prove nothing.
    QVERIFY(!climbed.startsWith(m_root->path("LUPLAYER/DATA/")));
    QDir().mkpath(QFileInfo(climbed).absolutePath());
    QFile decoy(climbed);
    QVERIFY(decoy.open(QIODevice::WriteOnly));
    decoy.write("PRIORITE=\"Normale\"\r\nSLIDEENABLE=\"ON\"\r\nDISPLAYNAME=\"DECOY\"\r\nEMPREINTE=");
    decoy.close();
    // The folder also holds a valid file of its own, so it is skipped for its name and not because
    // nothing could be read in it.
    writePlayer("MAIN..", slides("Normale"));

    // A link to a folder outside the data, and a link to a folder inside it.
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    Entries foreign = slides("Normale");
    foreign.append(Entry { "DISPLAYNAME", "FOREIGN" });
    // Built by hand in the plain file format, one key and quoted value per line with the EMPREINTE
    // line last, because this folder is not under the temporary root that the writer works in.
    QByteArray text;
    for (const auto &entry : foreign)
        text += entry.first.toUtf8() + "=\"" + entry.second.toUtf8() + "\"\r\n";
    QFile foreignFile(outside.filePath("PLAYER.lupub"));
    QVERIFY(foreignFile.open(QIODevice::WriteOnly));
    foreignFile.write(text + "EMPREINTE=");
    foreignFile.close();
    QVERIFY(QFile::link(outside.path(), m_root->path("LUPLAYER/DATA/ALINK")));
    // "ALINK" and "MAIN.." both sort before this folder. It becomes the main player only if those
    // two are dropped before the first candidate is chosen.
    writePlayer("Zmain", slides("Normale"));
    writePlayer("PLAYLIST_REAL", slides("Evenement"));
    QVERIFY(QFile::link(
        m_root->path("LUPLAYER/DATA/PLAYLIST_REAL"), m_root->path("LUPLAYER/DATA/PLAYLIST_LINK")));

    QTest::ignoreMessage(QtWarningMsg, "Dossier player ignoré, lien hors de LUPLAYER/DATA/: ALINK");
    QTest::ignoreMessage(QtWarningMsg, "Dossier player ignoré, nom hors des données: MAIN..");
    reload();
    // The link that stays inside the data is loaded as a separate player under its own folder
    // name, even though it leads to the same file as "PLAYLIST_REAL".
    QCOMPARE(
        m_scheduler.lists().nomPlaylistLIST, (QStringList { "Zmain", "PLAYLIST_REAL", "PLAYLIST_LINK" }));
}

void tst_PlayerTreeLoader::hiddenFoldersAreLoaded()
{
    writePlayer(".MAIN", slides("Normale"));
    writePlayer("MAIN", slides("Normale"));
    writePlayer(".PLAYLIST_H", slides("Haute"));
    reload();
    // ".MAIN" sorts before "MAIN" and so becomes the main player, while "MAIN" is left out as a
    // second candidate. The leading dot does not stop ".PLAYLIST_H" from counting as a "PLAYLIST"
    // folder.
    QCOMPARE(m_scheduler.lists().nomPlaylistLIST, (QStringList { ".MAIN", ".PLAYLIST_H" }));
}

void tst_PlayerTreeLoader::playerFileThatIsNotARegularFileReadsWithoutKeys()
{
    // A pipe would block the reload in open() for ever.
    QDir().mkpath(m_root->path("LUPLAYER/DATA/MAIN"));
    // The result of mkfifo() is checked because a missing file gives the same warning as a pipe.
    // If the call failed unnoticed, the test would pass without ever meeting a pipe.
    QCOMPARE(
        ::mkfifo(QFile::encodeName(m_root->path("LUPLAYER/DATA/MAIN/PLAYER.lupub")).constData(), 0600), 0);
    writePlayer("PLAYLIST_OK", slides("Evenement"));
    QTest::ignoreMessage(
        QtWarningMsg, "Fichier player illisible, lu sans clés: LUPLAYER/DATA/MAIN/PLAYER.lupub");
    reload();
    // The main player is still added, without keys, and the playlist after it loads normally, so
    // one unusable file does not end the walk.
    QCOMPARE(m_scheduler.lists().nomPlaylistLIST, (QStringList { "MAIN", "PLAYLIST_OK" }));
    QCOMPARE(m_scheduler.lists().typeLIST.at(0), QStringList { "NULL" });
}

// Supplies main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_PlayerTreeLoader)
#include "tst_PlayerTreeLoader.moc"
