#include "LuPlayer.h"

#include "Clock.h"
#include "Controller.h"
#include "DeviceCommands.h"
#include "FakeTvServer.h"
#include "MeteoManager.h"
#include "MusicPlayback.h"
#include "PathResolver.h"
#include "PlayerFileWriter.h"
#include "PriceBoardRun.h"
#include "ProcessRunner.h"
#include "RadioPlayback.h"
#include "RemoteSelection.h"
#include "RssReader.h"
#include "ScreenTimeManager.h"
#include "ScrollingTextManager.h"
#include "SlideScripts.h"
#include "SystemSettings.h"
#include "TempDataRoot.h"
#include "TicketCallPoll.h"
#include "TvRotationClient.h"
#include "WebPageManager.h"
#include "classVersion.h"

#include <QDir>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <memory>

using Entry = QPair<QString, QString>;
using Entries = QList<Entry>;

class tst_LuPlayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void metaObjectHasTheEngineInterface();
    void constructorAppliesMainFileBoxAndScreenValues();
    void constructorWithoutFilesKeepsDefaults();
    void vantoBrandStartsPausedAndWritesBrightness();
    void synchroFileStartsSynchronisationTimer();
    void dailyReloadSkipsTheStartDayOnlyBetweenFourAndFive_data();
    void dailyReloadSkipsTheStartDayOnlyBetweenFourAndFive();
    void timersAndProcessesBelongToTheEngine();
    void destructorKillsRunningChildProcess();

    void onePlayerReachesZoneOne();
    void twoZonesGetTheirSlidesInOrder();
    void openDateAndHourLimitsReachTheScreensAsNull();
    void fourZonesEachGetTheirSlides();
    void sameIndexTwiceOnlyReportsStatus();
    void indexOutsidePlayersShowsPlayerZero_data();
    void indexOutsidePlayersShowsPlayerZero();
    void fastCycleHoldsPlaybackForAMinute();
    void slowCycleKeepsPlaying_data();
    void slowCycleKeepsPlaying();
    void playerWithoutShowableSlideHandsNothingOver();
    void playerWithoutSlideTypeAsksForUpdateAndIsSkipped();
    void webPagesAreNotFedOnRaspbian_data();
    void webPagesAreNotFedOnRaspbian();
    void streamingLinkPlaysAsVideo();
    void missingSlideEnableShowsEverySlide();
    void resizeReloadsWithThePageSize();
    void braviaTvIsTurnedOnEveryRebuild();

private:
    void writePlayer(const QString &folder, const Entries &entries);
    void writeFile(const QString &name, const Entries &entries);
    LuPlayer &player();
    static Entries slides(const QString &numeroEcran, const Entries &extra = {});

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LuPlayer> m_player;
};

namespace {
const QDateTime startTime(QDate(2024, 12, 16), QTime(10, 0)); // a Monday

} // namespace

void tst_LuPlayer::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    Clock::setNow(startTime);
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setSystem(QStringLiteral("debian"));
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->isValid());
    QDir().mkpath(m_root->path(QStringLiteral("LUPLAYER/DATA")));
}

void tst_LuPlayer::cleanup()
{
    m_player.reset();
    m_root.reset();
    Clock::reset();
}

LuPlayer &tst_LuPlayer::player()
{
    if (!m_player)
        m_player = std::make_unique<LuPlayer>();
    return *m_player;
}

void tst_LuPlayer::writeFile(const QString &name, const Entries &entries)
{
    QVERIFY(PlayerFileWriter::write(*m_root, name, entries));
}

// folder empty: the box-level file directly in LUPLAYER/DATA/.
void tst_LuPlayer::writePlayer(const QString &folder, const Entries &entries)
{
    QVERIFY(PlayerFileWriter::writePlayer(*m_root, folder, entries));
}

// Picture slides, one per "|"-separated screen number, named s1, s2, ... with pictures p1.png, ...
Entries tst_LuPlayer::slides(const QString &numeroEcran, const Entries &extra)
{
    const int count = numeroEcran.split('|').size();
    QStringList enable, type, delay, names, images, videos;
    for (int i = 1; i <= count; ++i) {
        enable << "ON";
        type << "IMAGE";
        delay << QString::number(i * 5);
        names << "s" + QString::number(i);
        images << "IMAGE/p" + QString::number(i) + ".png";
        videos << "";
    }
    Entries entries { { "PRIORITE", "Normale" }, { "SLIDEENABLE", enable.join('|') },
        { "SLIDETYPE", type.join('|') }, { "SLIDEDELAY", delay.join('|') }, { "NUMEROECRAN", numeroEcran },
        { "NOMAFFICHE", names.join('|') }, { "SLIDENAMEIMAGE", images.join('|') },
        { "SLIDENAMEVIDEO", videos.join('|') } };
    for (const Entry &entry : extra) {
        bool replaced = false;
        for (Entry &existing : entries) {
            if (existing.first == entry.first) {
                existing.second = entry.second;
                replaced = true;
            }
        }
        if (!replaced)
            entries.append(entry);
    }
    return entries;
}

// ---------------------------------------------------------------------------------------------
// The object.

void tst_LuPlayer::metaObjectHasTheEngineInterface()
{
    const QMetaObject *meta = player().metaObject();
    QCOMPARE(meta->className(), "LuPlayer");
    QVERIFY(player().qt_metacast("LuPlayer") != nullptr);
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 113);
    int signalCount = 0;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        signalCount += meta->method(i).methodType() == QMetaMethod::Signal;
    QCOMPARE(signalCount, 34);
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 28);

    const QMetaProperty first = meta->property(meta->propertyOffset());
    QCOMPARE(first.name(), "mediaDegre");
    QCOMPARE(first.notifySignal().name(), QByteArray("mediaDegreeChanged"));
    const QMetaProperty last = meta->property(meta->propertyCount() - 1);
    QCOMPARE(last.name(), "exitPageUrl");
    QVERIFY(!last.isWritable());
    QCOMPARE(meta->method(meta->methodOffset() + 34).name(), QByteArray("PlaySetSize"));
    QCOMPARE(meta->method(meta->methodCount() - 1).name(), QByteArray("setEcranNoirVisible"));

    // The data models are the same objects on every read.
    QCOMPARE(player().property("screen2Data").value<MediaScreenData *>(), player().screen2Data());
    QCOMPARE(player().property("systemSettings").value<SystemSettings *>(), player().systemSettings());

    QSignalSpy loopChanged(&player(), &LuPlayer::evenementLoopChanged);
    QVERIFY(player().setProperty("evenementLoop", true));
    QCOMPARE(loopChanged.size(), 0);
    QVERIFY(player().setProperty("evenementLoop", false));
    QCOMPARE(loopChanged.size(), 1);
}

void tst_LuPlayer::constructorAppliesMainFileBoxAndScreenValues()
{
    writePlayer(QString(), { { "LOGOMARQUE", "KORV" }, { "MUTED", "OUI" }, { "SLIDETYPE", "IMAGE" } });
    writeFile("DATA/BOX.lupub", { { "ACCOUNT", "acc-7" }, { "NUMEROSERIE", "SN0042" } });
    QVERIFY(m_root->write("DATA/SCREEN.txt", "#300#=\"0\"\r\n#400#=\"2\"\r\n"));

    SystemSettings *settings = player().systemSettings();
    QCOMPARE(settings->systemMarque(), QStringLiteral("KORV"));
    QCOMPARE(settings->systemMuted(), true);
    QCOMPARE(settings->systemDureeOpacite(), 1500);
    QCOMPARE(settings->currentDayOfWeek(), QStringLiteral("1"));
    QCOMPARE(player().account(), QStringLiteral("acc-7"));
    QCOMPARE(player().numeroSerie(), QStringLiteral("SN0042"));
    QCOMPARE(player().music()->soundOutput(), 2);
    QCOMPARE(player().playlistCommand(), 3);
    // No player is loaded before the shell asks, and the "Haute" period is never unset.
    QCOMPARE(player().scheduler().lists().count(), 0);
    QCOMPARE(player().scheduler().freq(), 10000);
    QCOMPARE(player().scheduler().memIndicePlayerUpdate(), -1);
}

void tst_LuPlayer::constructorWithoutFilesKeepsDefaults()
{
    writePlayer(QString(), { { "TEMPSTRANSITION", "800" }, { "MUTED", "oui" } });

    SystemSettings *settings = player().systemSettings();
    QCOMPARE(settings->systemDureeOpacite(), 800);
    QCOMPARE(settings->systemMuted(), false);
    QCOMPARE(settings->systemMarque(), QString());
    QCOMPARE(player().music()->soundOutput(), 0);
    QCOMPARE(player().account(), QStringLiteral("NULL"));
    QCOMPARE(player().intervalTimeRefresh(), 86400000);
    QCOMPARE(player().evenementLoop(), true);
    QVERIFY(!player().findChild<QTimer *>("timerSynchro")->isActive());
}

void tst_LuPlayer::vantoBrandStartsPausedAndWritesBrightness()
{
    classVersion::setMarque(QStringLiteral("VANTO"));
    QCOMPARE(player().playlistCommand(), 0);
    QVERIFY(m_root->read("DATA/VANTO.txt").contains("Luminosite=\"100\""));
}

void tst_LuPlayer::synchroFileStartsSynchronisationTimer()
{
    writeFile("DATA/KOSYNCH.txt", { { "SynchFrequence", "15" } });
    QVERIFY(player().findChild<QTimer *>("timerSynchro")->isActive());
    QCOMPARE(player().synchroFrequence(), 15);
}

void tst_LuPlayer::dailyReloadSkipsTheStartDayOnlyBetweenFourAndFive_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<bool>("skipsToday");

    QTest::newRow("03:59") << QTime(3, 59) << false;
    QTest::newRow("04:00") << QTime(4, 0) << true;
    QTest::newRow("04:30") << QTime(4, 30) << true;
    QTest::newRow("05:00") << QTime(5, 0) << false;
}

void tst_LuPlayer::dailyReloadSkipsTheStartDayOnlyBetweenFourAndFive()
{
    QFETCH(QTime, start);
    QFETCH(bool, skipsToday);

    Clock::setNow(QDateTime(startTime.date(), start));
    QCOMPARE(player().dateRechargeQuotidien() == startTime.date(), skipsToday);
    QVERIFY(player().heureRechargeQuotidien() >= QTime(4, 0));
    QVERIFY(player().heureRechargeQuotidien() < QTime(4, 30));
    QVERIFY(player().findChild<QTimer *>("timerRechargeQuotidien")->isActive());
}

void tst_LuPlayer::timersAndProcessesBelongToTheEngine()
{
    // The engine's own timers, and those of its services, each service a child of the engine.
    const QList<QPair<QString, int>> timers { { "timerAFFICH", 10000 }, { "timerEvents", 1000 },
        { "timerRadio", 1000 }, { "timerPrice", 10 }, { "timerStopToPlay", 60000 }, { "timerClavier", 300 },
        { "timerSynchro", 1000 }, { "timerRechargeQuotidien", 30000 }, { "timerPython", 50 },
        { "timerParfum", 10000 }, { "timerNfc", 0 }, { "timerRssLocal", 50 }, { "timerRefreshRss", 14400000 },
        { "timerCheckWindows", 2000 }, { "timerSetPlaylistSlide", 300 },
        { "timerSetPlaylistSlideMusic", 100 }, { "timerWebAppHandOver", 2000 } };
    const QList<QObject *> owners { &player(), player().rssReader(), player().priceBoard(),
        player().deviceCommands(), player().slideScripts(), player().ticketCallPoll(), player().radio(),
        player().music(), player().remoteSelection(), player().webApplication(),
        player().visualSynchronisation(), player().playbackHold(), player().keyboardRequest() };
    qsizetype owned = 0;
    for (QObject *owner : owners) {
        QCOMPARE(owner->parent(), owner == &player() ? nullptr : &player());
        owned += owner->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly).size();
    }
    QCOMPARE(owned, timers.size());
    for (const auto &[name, interval] : timers) {
        auto *timer = player().findChild<QTimer *>(name);
        QVERIFY2(timer && owners.contains(timer->parent()), qPrintable(name));
        QCOMPARE(timer->interval(), interval);
        QCOMPARE(timer->isActive(), name == QLatin1String("timerRechargeQuotidien"));
    }

    const QStringList processes { "processRadio", "processMp3", "processFFmpeg", "processAction",
        "processPython", "processScript" };
    for (const QString &name : processes) {
        auto *process = player().findChild<QProcess *>(name);
        QVERIFY2(process && owners.contains(process->parent()), qPrintable(name));
        QCOMPARE(process->state(), QProcess::NotRunning);
    }
    QCOMPARE(player().findChild<QProcess *>("processFFmpeg")->processChannelMode(), QProcess::MergedChannels);
    QVERIFY(player().transferController());
    QCOMPARE(player().transferController()->parent(), &player());
}

void tst_LuPlayer::destructorKillsRunningChildProcess()
{
    QProcess *radio = player().findChild<QProcess *>("processRadio");
    ProcessRunner::start(radio, QStringLiteral("sleep"), { QStringLiteral("30") });
    QVERIFY(radio->waitForStarted(5000));
    const qint64 pid = radio->processId();
    QVERIFY(pid > 0);

    m_player.reset();
    QCOMPARE(::kill(pid_t(pid), 0), -1);
    QCOMPARE(errno, ESRCH);
}

// ---------------------------------------------------------------------------------------------
// Building the current playlist.

void tst_LuPlayer::onePlayerReachesZoneOne()
{
    writePlayer("MAIN",
        slides("1|1",
            { { "DATEDEBUT", "01/12/2024|" }, { "DATEFIN", "31/12/2024|" }, { "HEUREDEBUT", "08:30|" },
                { "HEUREFIN", "18:00|" }, { "SLIDENAMEVIDEO", "|VIDEO/v2.mp4" } }));
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);
    QSignalSpy size(&player(), &LuPlayer::sizeEcranReady);
    QSignalSpy zone1(player().screen1Data(), &MediaScreenData::dataUpdated);
    QSignalSpy zone2(player().screen2Data(), &MediaScreenData::dataUpdated);
    QSignalSpy single(player().systemSettings(), &SystemSettings::requestBoucleUnique);

    player().updateLuPlayer();

    QCOMPARE(media.size(), 1);
    QCOMPARE(size.size(), 1);
    QCOMPARE(zone1.size(), 1);
    QCOMPARE(zone2.size(), 0);
    QCOMPARE(single.size(), 1);
    QVERIFY(!player().chargementPlaylistEnCours());

    MediaScreenData *screen = player().screen1Data();
    QCOMPARE(screen->typeList(), (QStringList { "IMAGE", "IMAGE" }));
    QCOMPARE(screen->delayList(), (QStringList { "5", "10" }));
    QCOMPARE(screen->nomList(), (QStringList { "s1", "s2" }));
    QCOMPARE(
        screen->imageList().first(), QUrl::fromLocalFile(m_root->path("LUPLAYER/IMAGE/p1.png")).toString());
    QCOMPARE(screen->videoList(),
        (QStringList { QString(), QUrl::fromLocalFile(m_root->path("LUPLAYER/VIDEO/v2.mp4")).toString() }));
    QVERIFY(!player().screen2Data()->hasData());

    ScreenData *times = player().screenTimeManager()->ecran1();
    QCOMPARE(times->dateDebut(), (QStringList { "2024,12,01", "NULL" }));
    QCOMPARE(times->dateFin(), (QStringList { "2024,12,31", "NULL" }));
    QCOMPARE(times->timeDebut(), (QStringList { "08,30", "NULL" }));

    QCOMPARE(player().ecranPourcentageList(), QStringList { "0-0-100-100" });
    QCOMPARE(player().ecranLargeur(), QStringLiteral("1920"));
    QCOMPARE(player().ecranHauteur(), QStringLiteral("1080"));
    QCOMPARE(player().ecranLED(), QStringLiteral("NON"));
    QCOMPARE(player().mediaDegre(), QStringLiteral("0"));
    QCOMPARE(player().managerPlaying(), QStringLiteral("PLAYER"));
    QCOMPARE(player().marque(), QStringLiteral("NORVA"));
}

void tst_LuPlayer::twoZonesGetTheirSlidesInOrder()
{
    writePlayer("MAIN",
        slides("1|2|1",
            { { "CONFIGECRAN", "0-0-50-100|50-0-50-100" }, { "SLIDETYPE", "IMAGE|WIDGETTEXT|IMAGE" },
                { "WIDGETTEXTDEFIL", "||" }, { "WIDGETTEXTCOLOR", "|#fff|" } }));
    writePlayer("PLAYLIST_2", slides("1", { { "WIDGETTEXTDEFIL", "Soldes" } }));
    QStringList order;
    MediaScreenData *screens[4]
        = { player().screen1Data(), player().screen2Data(), player().screen3Data(), player().screen4Data() };
    for (int z = 0; z < 4; ++z)
        connect(screens[z], &MediaScreenData::dataUpdated, this,
            [&order, z] { order << QString::number(z + 1); });

    player().updateLuPlayer();

    QCOMPARE(order, (QStringList { "1", "2" }));
    QCOMPARE(player().ecranPourcentageList(), (QStringList { "0-0-50-100", "50-0-50-100" }));
    QCOMPARE(player().screen1Data()->nomList(), (QStringList { "s1", "s3" }));
    QCOMPARE(player().screen2Data()->typeList(), QStringList { "WIDGETTEXT" });
    QCOMPARE(player().scrollingTextManager()->ecran2()->textColor(), QStringList { "#fff" });
    QCOMPARE(player().scrollingTextManager()->ecran1()->textColor(), (QStringList { "", "" }));

    // The second player replaces every zone: zone 2 is emptied, notifies its lists (bindings
    // drop the old slides) and gets no dataUpdated.
    order.clear();
    QSignalSpy zone2Names(player().screen2Data(), &MediaScreenData::nomListChanged);
    QSignalSpy zone2Types(player().screen2Data(), &MediaScreenData::typeListChanged);
    player().updateLuPlayerIndice(1);
    QCOMPARE(order, QStringList { "1" });
    QCOMPARE(player().screen1Data()->nomList(), QStringList { "s1" });
    QVERIFY(!player().screen2Data()->hasData());
    QVERIFY(player().screen2Data()->nomList().isEmpty());
    QCOMPARE(zone2Names.size(), 1);
    QCOMPARE(zone2Types.size(), 1);
    QCOMPARE(player().scrollingTextManager()->ecran1()->text(), QStringList { "Soldes" });
    QCOMPARE(player().scrollingTextManager()->ecran2()->text(), QStringList());
    QCOMPARE(player().ecranPourcentageList(), QStringList { "0-0-100-100" });
}

// A limit left open ("NULL" or empty) reaches the screens as "NULL", whatever the other limit.
void tst_LuPlayer::openDateAndHourLimitsReachTheScreensAsNull()
{
    const QStringList none { "NULL", "NULL", "NULL" };
    QVERIFY(player().show_dateTime({ "01/12/2024", "NULL", "" }, { "08:30", "", "NULL" },
        { "NULL", "31/12/2024", "" }, { "", "18:00", "" }, none, none, none, none, { "1", "", "NULL" }, none,
        { "1", "1", "1" }));

    ScreenData *times = player().screenTimeManager()->ecran1();
    QCOMPARE(times->dateDebut(), (QStringList { "2024,12,01", "NULL", "NULL" }));
    QCOMPARE(times->dateFin(), (QStringList { "NULL", "2024,12,31", "NULL" }));
    QCOMPARE(times->timeDebut(), (QStringList { "08,30", "NULL", "NULL" }));
    QCOMPARE(times->timeFin(), (QStringList { "NULL", "18,00", "NULL" }));
    QCOMPARE(times->dateDebut2(), none);
    QCOMPARE(times->dayOfWeek(), (QStringList { "1", "NULL", "NULL" }));
}

void tst_LuPlayer::fourZonesEachGetTheirSlides()
{
    writePlayer("MAIN",
        slides("1|2|3|4|7",
            { { "CONFIGECRAN", "0-0-50-50|50-0-50-50|0-50-50-50|50-50-50-50" },
                { "SLIDETYPE", "IMAGE|IMAGE|WIDGETMETEO|IMAGE|IMAGE" }, { "WIDGETMETEOCITY", "||||" },
                { "WIDGETMETEOZIP", "||||" } }));
    player().slotInfoPlayer("34000", "Montpellier", "43.6", "3.9");
    QStringList order;
    MediaScreenData *screens[4]
        = { player().screen1Data(), player().screen2Data(), player().screen3Data(), player().screen4Data() };
    for (int z = 0; z < 4; ++z)
        connect(screens[z], &MediaScreenData::dataUpdated, this,
            [&order, z] { order << QString::number(z + 1); });

    player().updateLuPlayer();

    QCOMPARE(order, (QStringList { "1", "2", "3", "4" }));
    // Screen number 7 is read as zone 1.
    QCOMPARE(player().screen1Data()->nomList(), (QStringList { "s1", "s5" }));
    QCOMPARE(player().screen2Data()->nomList(), QStringList { "s2" });
    QCOMPARE(player().screen3Data()->nomList(), QStringList { "s3" });
    QCOMPARE(player().screen4Data()->nomList(), QStringList { "s4" });
    QCOMPARE(player().meteoManager()->ecran3()->city(), QStringList { "Montpellier" });
    QCOMPARE(player().meteoManager()->ecran3()->zip(), QStringList { "34000" });
    QCOMPARE(player().meteoManager()->ecran1()->city(), (QStringList { "", "" }));
    QCOMPARE(player().ecranPourcentageList().size(), 4);
}

void tst_LuPlayer::sameIndexTwiceOnlyReportsStatus()
{
    writePlayer("MAIN", slides("1"));
    player().updateLuPlayer();
    QSignalSpy status(&player(), &LuPlayer::signalStatus);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);

    player().updateLuPlayerIndice(0);

    QCOMPARE(media.size(), 0);
    QCOMPARE(status.size(), 1);
    const QList<QVariant> values = status.first();
    QCOMPARE(values.at(0).toBool(), false);
    QCOMPARE(values.at(1).toInt(), 0);
    QCOMPARE(values.at(4).toInt(), 3); // play state
    QCOMPARE(values.at(7).toInt(), 100); // volume
    QCOMPARE(values.at(9).toInt(), 100); // brightness
}

void tst_LuPlayer::indexOutsidePlayersShowsPlayerZero_data()
{
    QTest::addColumn<int>("indice");
    QTest::newRow("negative") << -1;
    QTest::newRow("count") << 2;
    QTest::newRow("far beyond") << 99;
}

void tst_LuPlayer::indexOutsidePlayersShowsPlayerZero()
{
    QFETCH(int, indice);
    writePlayer("MAIN", slides("1"));
    writePlayer("PLAYLIST_2", slides("1|1"));
    player().updateLuPlayer();
    Clock::setNow(startTime.addSecs(5)); // not a fast cycle
    player().updateLuPlayerIndice(1);
    QCOMPARE(player().screen1Data()->delayList().size(), 2);
    QSignalSpy status(&player(), &LuPlayer::signalStatus);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);

    player().updateLuPlayerIndice(indice);

    QCOMPARE(media.size(), 1);
    QCOMPARE(status.first().at(1).toInt(), 0);
    QCOMPARE(player().screen1Data()->delayList().size(), 1);
}

void tst_LuPlayer::fastCycleHoldsPlaybackForAMinute()
{
    writePlayer("MAIN", slides("1"));
    writePlayer("PLAYLIST_2", slides("1|1"));
    player().updateLuPlayer(); // first arrival at player 0 starts the measurement
    player().updateLuPlayerIndice(1);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);
    QSignalSpy stop(player().systemSettings(), &SystemSettings::requestInitStop);
    QSignalSpy initialized(&player(), &LuPlayer::initializedChanged);

    player().updateLuPlayerIndice(0); // back at player 0 within the same second

    QVERIFY(player().stopToPlay());
    QCOMPARE(initialized.size(), 1);
    QVERIFY(player().initialized());
    QCOMPARE(stop.size(), 1);
    QCOMPARE(media.size(), 0);
    QTimer *restart = player().findChild<QTimer *>("timerStopToPlay");
    QVERIFY(restart->isActive());
    QCOMPARE(restart->interval(), 60000);

    // While held, every push only asks the screens to stop again.
    player().updateLuPlayerIndice(1);
    QCOMPARE(stop.size(), 2);
    QCOMPARE(media.size(), 0);
}

void tst_LuPlayer::slowCycleKeepsPlaying_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::newRow("one second") << qint64(1000);
    QTest::newRow("clock set back an hour") << qint64(-3600000);
}

void tst_LuPlayer::slowCycleKeepsPlaying()
{
    QFETCH(qint64, elapsedMs);
    writePlayer("MAIN", slides("1"));
    writePlayer("PLAYLIST_2", slides("1|1"));
    player().updateLuPlayer();
    player().updateLuPlayerIndice(1);
    Clock::setNow(startTime.addMSecs(elapsedMs));
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);

    player().updateLuPlayerIndice(0);

    QVERIFY(!player().stopToPlay());
    QCOMPARE(media.size(), 1);
}

void tst_LuPlayer::playerWithoutShowableSlideHandsNothingOver()
{
    writePlayer("MAIN", slides("1|1", { { "SLIDEENABLE", "OFF|OFF" } }));
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);
    QSignalSpy size(&player(), &LuPlayer::sizeEcranReady);
    QSignalSpy status(&player(), &LuPlayer::signalStatus);

    player().updateLuPlayer();

    // The empty player sends the loop end on; with no other player, player 0 is asked again.
    QCOMPARE(status.size(), 2);
    QCOMPARE(size.size(), 0);
    QCOMPARE(media.size(), 0);
    QVERIFY(!player().chargementPlaylistEnCours());
}

void tst_LuPlayer::playerWithoutSlideTypeAsksForUpdateAndIsSkipped()
{
    Entries entries = slides("1");
    entries.removeIf([](const Entry &entry) { return entry.first == QLatin1String("SLIDETYPE"); });
    writePlayer("MAIN", entries);
    QSignalSpy update(&player(), &LuPlayer::signalForcePlayerToUpdate);
    QSignalSpy media(&player(), &LuPlayer::mediaDataReady);

    player().updateLuPlayer();
    player().updateLuPlayer();

    QCOMPARE(update.size(), 2);
    QCOMPARE(media.size(), 0);
}

void tst_LuPlayer::webPagesAreNotFedOnRaspbian_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("debian") << "debian" << QStringList { "https://shop.test/page" };
    QTest::newRow("raspbian") << "raspbian" << QStringList();
}

void tst_LuPlayer::webPagesAreNotFedOnRaspbian()
{
    QFETCH(QString, system);
    QFETCH(QStringList, addresses);
    classVersion::setSystem(system);
    writePlayer("MAIN",
        slides("1",
            { { "SLIDETYPE", "WIDGETSITEWEB" }, { "SLIDERWEBADRESSE", "https://shop.test/page" },
                { "SLIDENAMETXT", "" } }));

    player().updateLuPlayer();

    QCOMPARE(player().webPageManager()->ecran1()->adress(), addresses);
    QCOMPARE(player().meteoManager()->ecran1()->type(), QStringList { "WIDGETSITEWEB" });
    QCOMPARE(player().screen1Data()->typeList(), QStringList { "WIDGETSITEWEB" });
}

void tst_LuPlayer::streamingLinkPlaysAsVideo()
{
    const QString prefix = QStringLiteral("https://maker.test/WebManager/?page=streaming&link=");
    player().setRewriteSettings({ prefix, QString() });
    writePlayer("MAIN",
        slides("1|1",
            { { "SLIDETYPE", "WIDGETSITEWEB|IMAGE" },
                { "SLIDERWEBADRESSE", prefix + "rtsp://10.0.0.5/live|" } }));

    player().updateLuPlayer();

    QCOMPARE(player().screen1Data()->typeList(), (QStringList { "", "IMAGE" }));
    QCOMPARE(player().screen1Data()->videoList(), (QStringList { "rtsp://10.0.0.5/live", "" }));
}

void tst_LuPlayer::missingSlideEnableShowsEverySlide()
{
    Entries entries = slides("1|1");
    entries.removeIf([](const Entry &entry) { return entry.first == QLatin1String("SLIDEENABLE"); });
    writePlayer("MAIN", entries);

    player().updateLuPlayer();

    // Without SLIDEENABLE the filter keeps the one "NULL" slide entry; the delay list decides.
    QCOMPARE(player().screen1Data()->enableList(), (QStringList { "", "" }));
    QCOMPARE(player().screen1Data()->nomList(), (QStringList { "s1", "s2" }));
}

void tst_LuPlayer::resizeReloadsWithThePageSize()
{
    writePlayer("MAIN", slides("1"));
    player().slotResize(1280, 720, 90); // before any load: stored only
    QCOMPARE(player().scheduler().lists().count(), 0);

    player().updateLuPlayer();
    QCOMPARE(player().ecranLargeur(), QStringLiteral("1280"));

    player().slotResize(800, 480, 0);
    QCOMPARE(player().ecranLargeur(), QStringLiteral("800"));
    QCOMPARE(player().ecranHauteur(), QStringLiteral("480"));
}

void tst_LuPlayer::braviaTvIsTurnedOnEveryRebuild()
{
    FakeTvServer tv;
    writePlayer("MAIN", slides("1", { { "ROTATION2", "-90" } }));
    player().setTvModel(QStringLiteral("BRAVIA KD-55"));
    player().tvRotation()->setAddress(tv.address());
    QSignalSpy logged(player().tvRotation(), &TvRotationClient::replyLogged);

    player().updateLuPlayer();
    player().updateLuPlayer();

    QTRY_COMPARE(logged.size(), 2);
    QCOMPARE(tv.requests.size(), 2);
    for (const FakeTvServer::Request &request : tv.requests) {
        QCOMPARE(QJsonDocument::fromJson(request.body)["params"][0]["rotation"].toInt(), 270);
        QCOMPARE(request.headers.value("x-auth-psk"), TvRotationClient::defaultPreSharedKey().toUtf8());
    }
    QCOMPARE(player().mediaDegre(), QStringLiteral("-90"));
}

QTEST_MAIN(tst_LuPlayer)
#include "tst_LuPlayer.moc"
