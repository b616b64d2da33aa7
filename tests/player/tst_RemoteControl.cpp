// Zone 1's reports, the synchronisation between boxes, the touch web site on request, the menu
// mailbox and the live playing log.
#include "LuPlayer.h"

#include "Clock.h"
#include "LivePlayingLog.h"
#include "PlayerFileWriter.h"
#include "SystemSettings.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QDir>
#include <QtTest>

#include <memory>

using Entries = PlayerFileWriter::Entries;

// Drives one real LuPlayer per test row on a temporary data folder with a frozen clock. init()
// prepares the surroundings, and the first call of player() builds the player, so a test can still
// write files before it exists; cleanup() discards both.
class tst_RemoteControl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void zoneOneReportsTheStatusAndTheMasterPosition();
    void synchroVideoNotifiesEveryTime();
    void launchUrl_data();
    void launchUrl();
    void menuMailbox();
    void livePlayingLogMatchesTheGoldenFile();
    void livePlayingLogResetsAtTheSeventhMarker();
    void livePlayingLogKeepsItsNewestEntries();
    void weekdayComesFromTheClock_data();
    void weekdayComesFromTheClock();

private:
    LuPlayer &player();
    void load();

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LuPlayer> m_player;
};

void tst_RemoteControl::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    Clock::setNow(QDateTime(QDate(2024, 12, 16), QTime(10, 0, 5)));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setSystem(QStringLiteral("debian"));
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(m_root->path("DATA")));
}

void tst_RemoteControl::cleanup()
{
    // The player goes before the folder it works in, and the clock is reset because its frozen
    // time would otherwise outlive the test.
    m_player.reset();
    m_root.reset();
    Clock::reset();
}

LuPlayer &tst_RemoteControl::player()
{
    if (!m_player)
        m_player = std::make_unique<LuPlayer>();
    return *m_player;
}

// Two players of two picture slides each.
void tst_RemoteControl::load()
{
    // The bar separates the values of the slides: for i = 1, NOMAFFICHE becomes p1a|p1b.
    for (int i = 0; i < 2; ++i) {
        const QString p = QString::number(i);
        const Entries entries { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON|ON" },
            { "SLIDETYPE", "IMAGE|IMAGE" }, { "SLIDEDELAY", "5|5" }, { "NUMEROECRAN", "1|1" },
            { "NOMAFFICHE", "p" + p + "a|p" + p + "b" },
            { "SLIDENAMEIMAGE", "IMAGE/p" + p + "a.png|IMAGE/p" + p + "b.png" } };
        QVERIFY(PlayerFileWriter::writePlayer(*m_root, i == 0 ? "MAIN" : "PLAYLIST_89", entries));
    }
    // The files have to be in place before this call, which brings them into the scheduler's
    // lists.
    player().updateLuPlayer();
    QCOMPARE(player().scheduler().lists().count(), 2);
}

void tst_RemoteControl::zoneOneReportsTheStatusAndTheMasterPosition()
{
    load();
    // The spies are attached after load(), so what loading emits is not counted.
    QSignalSpy status(&player(), &LuPlayer::signalStatus);
    QSignalSpy master(&player(), &LuPlayer::signalSyncroMaster);

    player().slotIndexEcran1(1);
    player().slotTempsEcouleEcran1(1234);

    // Both reports send a status, but just the elapsed time goes out as master position. The last
    // status carries the results of both calls: 1 in third place, 1234 in fourth.
    QCOMPARE(status.size(), 2);
    const QList<QVariant> last = status.last();
    const QList<QVariant> expected { false, 0, 1, 1234, 3, 0, 0, 100, 0, 100 };
    QCOMPARE(last, expected);
    QCOMPARE(master.size(), 1);
    QCOMPARE(master.first().first().toInt(), 1234);
}

void tst_RemoteControl::synchroVideoNotifiesEveryTime()
{
    QSignalSpy position(player().systemSettings(), &SystemSettings::videoSynchroPositionChanged);
    // A repeated value must still notify, unlike the usual property setter that stays silent when
    // nothing changes.
    player().synchroVideo(5000);
    player().synchroVideo(5000);
    QCOMPARE(position.size(), 2);
    QCOMPARE(player().systemSettings()->videoSynchroPosition(), 5000);
}

void tst_RemoteControl::launchUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("tps");
    QTest::addColumn<bool>("acts");
    QTest::addColumn<bool>("exitPage");
    QTest::addColumn<QString>("timeout");

    // tps is in seconds and the timeout is a text in milliseconds, 30 giving 30000. Zero closes
    // the page instead: the exit page is shown, with 5000.
    QTest::newRow("tps 0 closes") << "http://shop.example/a" << 0 << true << true << "5000";
    QTest::newRow("tps 30 opens") << "http://shop.example/a" << 30 << true << false << "30000";
    // 3000000 s are 3000000000 ms, more than the 2147483647 a 32-bit int can hold, so the product
    // needs a wider type.
    QTest::newRow("large tps") << "https://shop.example/a" << 3000000 << true << false << "3000000000";
    QTest::newRow("NULL") << "NULL" << 30 << false << false << "";
    QTest::newRow("empty") << "" << 30 << false << false << "";
    QTest::newRow("not http") << "ftp://shop.example/a" << 30 << false << false << "";
}

void tst_RemoteControl::launchUrl()
{
    QFETCH(QString, url);
    QFETCH(int, tps);
    QFETCH(bool, acts);
    QFETCH(bool, exitPage);
    QFETCH(QString, timeout);

    player().setExitPageUrl(QStringLiteral("https://maker.example/lubox/exitTablette.html"));
    SystemSettings *settings = player().systemSettings();
    QSignalSpy shown(settings, &SystemSettings::siteWebTactileUrlChanged);
    QSignalSpy active(settings, &SystemSettings::requestActiveTactile);

    player().slotLaunchUrl(url, tps);

    QCOMPARE(shown.size(), acts ? 1 : 0);
    QCOMPARE(active.size(), acts && tps > 0 ? 1 : 0);
    if (!acts) {
        QVERIFY(settings->musiqueFile().isEmpty());
        return;
    }
    QCOMPARE(settings->siteWebTactileUrl(), exitPage ? player().exitPageUrl() : url);
    QCOMPARE(settings->siteWebTactileTimeout(), timeout);
    QCOMPARE(settings->musiqueFile(), QStringLiteral("qrc:/images/Short.mp3"));
}

void tst_RemoteControl::menuMailbox()
{
    QSignalSpy stop(&player(), &LuPlayer::signalStopVideo);
    player().slotAskMenuConf();
    // The mailbox is parameter #110# of a file: the first slot leaves 8 there and stops the video,
    // the second writes 0 without a further stop.
    QCOMPARE(getParam("#110#", "DATA/COMMAND.txt"), QStringLiteral("8"));
    QCOMPARE(stop.size(), 1);
    player().slotAskMenuConf2();
    QCOMPARE(getParam("#110#", "DATA/COMMAND.txt"), QStringLiteral("0"));
    QCOMPARE(stop.size(), 1);
}

void tst_RemoteControl::livePlayingLogMatchesTheGoldenFile()
{
    const QString luplayer = m_root->path("LUPLAYER");
    player().slotWriteLivePlayingInfo("1", "file://" + luplayer + "/VIDEO/clip one.mp4");
    Clock::setNow(QDateTime(QDate(2024, 12, 16), QTime(10, 0, 17)));
    // The quote, CR and LF are dropped from the name, as they would break the quoted one-line
    // lists of the file.
    player().slotWriteLivePlayingInfo("1", luplayer + "/IMAGE/a\"b\r\n.png");

    // Three lists run in parallel, entry n of each describing the same play, and a bar ends each
    // entry. The last line has no value and no line end.
    const QByteArray golden = "PlayLive:=\"/VIDEO/clip one.mp4|/IMAGE/ab.png|\"\r\n"
                              "PlayLiveTime:=\"10:00:05|10:00:17|\"\r\n"
                              "PlayLiveScreen:=\"1|1|\"\r\n"
                              "EMPREINTE=";
    QCOMPARE(m_root->read("DATA/LOG/PlayingLive.txt"), golden);
}

void tst_RemoteControl::livePlayingLogResetsAtTheSeventhMarker()
{
    player().slotWriteLivePlayingInfo("1", "VIDEO/a.mp4");
    const QByteArray before = m_root->read("DATA/LOG/PlayingLive.txt");
    // Six markers, recognised inside a longer text, change neither the file nor the list.
    for (int i = 0; i < 6; ++i)
        player().slotWriteLivePlayingInfo("1", "x RESETLUPUB12345 x");
    QCOMPARE(m_root->read("DATA/LOG/PlayingLive.txt"), before); // the marker is never written
    QCOMPARE(player().liveLog().names(), QStringLiteral("VIDEO/a.mp4|"));

    // The list in memory is emptied at once; the file is checked after the next play, when b.mp4
    // is its sole entry.
    player().slotWriteLivePlayingInfo("1", "RESETLUPUB12345"); // the seventh
    QVERIFY(player().liveLog().names().isEmpty());
    player().slotWriteLivePlayingInfo("2", "VIDEO/b.mp4");
    QCOMPARE(getParam("PlayLive:", "DATA/LOG/PlayingLive.txt"), QStringLiteral("VIDEO/b.mp4|"));
    QCOMPARE(getParam("PlayLiveScreen:", "DATA/LOG/PlayingLive.txt"), QStringLiteral("2|"));
}

void tst_RemoteControl::livePlayingLogKeepsItsNewestEntries()
{
    LivePlayingLog log(2);
    // With room for two, the third entry pushes the oldest out of the three lists together.
    for (const char *name : { "a", "b", "c" })
        QVERIFY(log.add("1", QString::fromLatin1(name), QTime(9, 0), QString()));
    QCOMPARE(log.names(), QStringLiteral("b|c|"));
    QCOMPARE(log.times(), QStringLiteral("09:00:00|09:00:00|"));
    QCOMPARE(log.screens(), QStringLiteral("1|1|"));
}

void tst_RemoteControl::weekdayComesFromTheClock_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("digit");
    QTest::newRow("monday") << QDate(2024, 12, 16) << "1";
    QTest::newRow("sunday") << QDate(2024, 12, 22) << "7";
}

void tst_RemoteControl::weekdayComesFromTheClock()
{
    QFETCH(QDate, date);
    QFETCH(QString, digit);
    // Builds the player while the clock still says Monday. The Sunday row then gives 7 only if the
    // slot reads the clock when called, and not a day kept from construction.
    player();
    Clock::setNow(QDateTime(date, QTime(12, 0)));
    player().slotSendCurrentDayOfWeek();
    QCOMPARE(player().systemSettings()->currentDayOfWeek(), digit);
}

QTEST_MAIN(tst_RemoteControl)
#include "tst_RemoteControl.moc"
