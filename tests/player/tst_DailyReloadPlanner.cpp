#include "DailyReloadPlanner.h"
#include "PowerStatusRule.h"

#include <QtTest>

using Action = DailyReloadPlanner::Action;
Q_DECLARE_METATYPE(DailyReloadPlanner::Action)

class tst_DailyReloadPlanner : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void drawStaysInHalfHour();
    void tickDecides_data();
    void tickDecides();
    void reloadsOncePerDayFromPlannedTime();
    void deferralAllMorningKeepsPlanForNextDay();
    void startBetweenFourAndFiveCountsAsDone_data();
    void startBetweenFourAndFiveCountsAsDone();
    void powerStatus_data();
    void powerStatus();
    void pauseDoesNotEndWhilePoweredOff();
};

namespace {
const QDate day(2024, 6, 12);

DailyReloadPlanner::Situation at(const QTime &time)
{
    DailyReloadPlanner::Situation s;
    s.now = QDateTime(day, time);
    s.started = true;
    return s;
}
} // namespace

void tst_DailyReloadPlanner::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
}

void tst_DailyReloadPlanner::drawStaysInHalfHour()
{
    for (int i = 0; i < 200; ++i) {
        const int seconds = DailyReloadPlanner::drawSeconds();
        QVERIFY(seconds >= 0 && seconds < 1800);
    }
    DailyReloadPlanner planner;
    planner.plan(1799);
    QCOMPARE(planner.heureRechargeQuotidien(), QTime(4, 29, 59));
}

void tst_DailyReloadPlanner::tickDecides_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("power");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("ticket");
    QTest::addColumn<bool>("webApp");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("marked");
    QTest::newRow("before planned time")
        << QTime(4, 17, 0) << true << 0 << false << false << false << Action::None << false;
    QTest::newRow("due") << QTime(4, 17, 30) << true << 0 << false << false << false << Action::Reload
                         << true;
    QTest::newRow("five o'clock") << QTime(5, 0) << true << 0 << false << false << false << Action::None
                                  << false;
    QTest::newRow("nothing loaded yet")
        << QTime(4, 20) << false << 0 << false << false << false << Action::None << false;
    QTest::newRow("screen off") << QTime(4, 20) << true << 1 << false << false << false
                                << Action::SkippedPowerOff << true;
    QTest::newRow("power state 2 is not off")
        << QTime(4, 20) << true << 2 << false << false << false << Action::Reload << true;
    QTest::newRow("interruption on screen")
        << QTime(4, 20) << true << 0 << true << false << false << Action::Deferred << false;
    QTest::newRow("ticket shown") << QTime(4, 20) << true << 0 << false << true << false << Action::Deferred
                                  << false;
    QTest::newRow("web application") << QTime(4, 20) << true << 0 << false << false << true
                                     << Action::Deferred << false;
}

void tst_DailyReloadPlanner::tickDecides()
{
    QFETCH(QTime, time);
    QFETCH(bool, started);
    QFETCH(int, power);
    QFETCH(bool, saved);
    QFETCH(bool, ticket);
    QFETCH(bool, webApp);
    QFETCH(Action, action);
    QFETCH(bool, marked);
    DailyReloadPlanner planner;
    planner.plan(17 * 60 + 3);
    DailyReloadPlanner::Situation s = at(time);
    s.started = started;
    s.powerState = power;
    s.interruptionSaved = saved;
    s.ticketShown = ticket;
    s.webAppActive = webApp;
    QCOMPARE(planner.tick(s), action);
    QCOMPARE(planner.dateRechargeQuotidien() == day, marked);
}

void tst_DailyReloadPlanner::reloadsOncePerDayFromPlannedTime()
{
    DailyReloadPlanner planner;
    planner.plan(17 * 60 + 3);
    QCOMPARE(planner.tick(at(QTime(4, 17, 30))), Action::Reload);
    QCOMPARE(planner.tick(at(QTime(4, 18, 0))), Action::None);
    DailyReloadPlanner::Situation tomorrow = at(QTime(4, 17, 30));
    tomorrow.now = tomorrow.now.addDays(1);
    QCOMPARE(planner.tick(tomorrow), Action::Reload);
}

void tst_DailyReloadPlanner::deferralAllMorningKeepsPlanForNextDay()
{
    DailyReloadPlanner planner;
    planner.plan(0);
    for (QTime t(4, 0); t < QTime(5, 10); t = t.addSecs(30)) {
        DailyReloadPlanner::Situation s = at(t);
        s.ticketShown = true;
        QVERIFY(planner.tick(s) != Action::Reload);
    }
    QVERIFY(planner.dateRechargeQuotidien().isNull());
    DailyReloadPlanner::Situation tomorrow = at(QTime(4, 0, 30));
    tomorrow.now = tomorrow.now.addDays(1);
    QCOMPARE(planner.tick(tomorrow), Action::Reload);
}

void tst_DailyReloadPlanner::startBetweenFourAndFiveCountsAsDone_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<Action>("action");
    QTest::newRow("started at 04:30") << QTime(4, 30) << Action::None;
    QTest::newRow("started at 03:59") << QTime(3, 59) << Action::Reload;
    QTest::newRow("started at 05:00: due tomorrow") << QTime(5, 0) << Action::None;
}

void tst_DailyReloadPlanner::startBetweenFourAndFiveCountsAsDone()
{
    QFETCH(QTime, start);
    QFETCH(Action, action);
    DailyReloadPlanner planner;
    planner.planAtStart(QDateTime(day, start), 60);
    const QTime tick = start < QTime(5, 0) ? QTime(4, 40) : QTime(6, 0);
    QCOMPARE(planner.tick(at(tick)), action);
    DailyReloadPlanner::Situation tomorrow = at(QTime(4, 1, 30));
    tomorrow.now = tomorrow.now.addDays(1);
    QCOMPARE(planner.tick(tomorrow), Action::Reload);
}

void tst_DailyReloadPlanner::powerStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<int>("rss");
    QTest::addColumn<int>("refresh");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<bool>("reload");
    QTest::newRow("off") << 1 << true << 86400000 << 86400000 << true << false;
    QTest::newRow("on") << 0 << true << PowerStatusRule::configuredRssInterval << 18000000 << false << true;
    QTest::newRow("other: stored only") << 2 << false << 0 << 0 << false << false;
}

void tst_DailyReloadPlanner::powerStatus()
{
    QFETCH(int, status);
    const PowerStatusRule::Action action = PowerStatusRule::forStatus(status);
    QTEST(action.changesRefresh, "changes");
    QTEST(action.rssInterval, "rss");
    QTEST(action.intervalTimeRefresh, "refresh");
    QTEST(action.stopToPlay, "stop");
    QTEST(action.initEcran, "stop");
    QTEST(action.reload, "reload");
}

void tst_DailyReloadPlanner::pauseDoesNotEndWhilePoweredOff()
{
    QVERIFY(!PowerStatusRule::stopToPlayResumes(1));
    QVERIFY(PowerStatusRule::stopToPlayResumes(0));
    QVERIFY(PowerStatusRule::stopToPlayResumes(2));
}

QTEST_GUILESS_MAIN(tst_DailyReloadPlanner)
#include "tst_DailyReloadPlanner.moc"
