#include "SyncFixture.h"

#include "PowerRules.h"

#include <QtTest>

using namespace SyncFixture;
using Decision = PowerRules::Decision;

// The schedule's rows as the main player file gives them, and the decision of one idle tick.
class tst_PowerRules : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readPowerTime_data();
    void readPowerTime();
    void decide_data();
    void decide();
};

void tst_PowerRules::init()
{
    quietTimers();
}

void tst_PowerRules::cleanup()
{
    Clock::reset();
    SyncSettings::resetToDefaults();
}

void tst_PowerRules::readPowerTime_data()
{
    QTest::addColumn<QByteArray>("player"); // the main player file; "-": none
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("days");

    auto file = [](const QList<QPair<QByteArray, QByteArray>> &pairs) { return tagFile(pairs); };
    const QStringList office { "08:00", "20:00", "0" };
    QTest::newRow("three fields") << file({ { "POWERTIME", "08:00|20:00|135" } })
                                  << QList<QStringList> { { "08:00", "20:00", "135" } }
                                  << QStringList { "135" };
    QTest::newRow("two fields: every day")
        << file({ { "POWERTIME", "08:00|20:00" } }) << QList<QStringList> { office } << QStringList { "0" };
    QTest::newRow("one field: no stop")
        << file({ { "POWERTIME", "08:00" } }) << QList<QStringList> { { "08:00", "--:--", "0" } }
        << QStringList { "0" };
    QTest::newRow("empty start: no window")
        << file({ { "POWERTIME", "|20:00|135" } }) << QList<QStringList> { { "--:--", "--:--", "135" } }
        << QStringList { "135" };
    QTest::newRow("empty days: every day")
        << file({ { "POWERTIME", "08:00|20:00|" } }) << QList<QStringList> { office } << QStringList { "0" };
    QTest::newRow("four fields kept")
        << file({ { "POWERTIME", "08:00|20:00|135|x" } })
        << QList<QStringList> { { "08:00", "20:00", "135", "x" } } << QStringList { "135" };
    QTest::newRow("POWERTIME1 before POWERTIME")
        << file({ { "POWERTIME1", "21:00|23:00|67" }, { "POWERTIME", "08:00|20:00|0" } })
        << QList<QStringList> { office, { "21:00", "23:00", "67" } } << QStringList { "0", "67" };
    QTest::newRow("POWERTIME2 read too")
        << file({ { "POWERTIME", "08:00|20:00|0" }, { "POWERTIME1", "21:00|23:00|0" },
               { "POWERTIME2", "01:00|02:00|0" } })
        << QList<QStringList> { office, { "21:00", "23:00", "0" }, { "01:00", "02:00", "0" } }
        << QStringList { "0", "0", "0" };
    QTest::newRow("a gap ends the rows")
        << file({ { "POWERTIME", "08:00|20:00|0" }, { "POWERTIME2", "01:00|02:00|0" } })
        << QList<QStringList> { office } << QStringList { "0" };
    QTest::newRow("no key") << file({ { "PLAYLISTNAME", "Vitrine" } }) << QList<QStringList> { {} }
                            << QStringList { "0", "0" };
    QTest::newRow("no file (PB_OPEN)")
        << QByteArray("-") << QList<QStringList> { {} } << QStringList { "0", "0" };
}

void tst_PowerRules::readPowerTime()
{
    QFETCH(QByteArray, player);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, days);

    TempDataRoot root;
    if (player != "-")
        QVERIFY(root.write(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"), player));
    LUSYNC engine;
    engine.readPowerTime();
    QCOMPARE(engine.powerTimes(), rows);
    QCOMPARE(engine.powerDays(), days);
}

void tst_PowerRules::decide_data()
{
    QTest::addColumn<QStringList>("values"); // POWERTIME, POWERTIME1
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("clockState");
    QTest::addColumn<bool>("deadlinePassed");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("nightDone"); // the nightly restart already fired tonight
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("firstLine");

    const QStringList office { "08:00|20:00|0" };
    const QStringList none;
    const QString a = QStringLiteral("75001_A");
    const QString quiva = QStringLiteral("13385_QUIVA");
    const QString stop = QStringLiteral("ARRET HDMI POWERTIME!!!");
    auto row = [](const char *name, QStringList values, QTime time, int weekday, int power, int clock,
                   bool passed, QString account, bool nightDone, int move, int reason, QString line) {
        QTest::newRow(name) << values << time << weekday << power << clock << passed << account << nightDone
                            << move << reason << line;
    };
    row("20:00:00.000 still in the window", office, QTime(20, 0), 5, 0, 2, false, a, false, Decision::Stay,
        Decision::None, "");
    row("20:00:01 stops", office, QTime(20, 0, 1), 5, 0, 2, false, a, false, Decision::Standby,
        Decision::ScheduleStop, stop);
    row("over midnight at 23:00", { "22:00|06:00|0" }, QTime(23, 0), 5, 0, 2, false, a, false, Decision::Stay,
        Decision::None, "");
    row("over midnight at 05:00", { "22:00|06:00|0" }, QTime(5, 0), 5, 0, 2, false, a, false, Decision::Stay,
        Decision::None, "");
    row("over midnight at 12:00 stops", { "22:00|06:00|0" }, QTime(12, 0), 5, 0, 2, false, a, false,
        Decision::Standby, Decision::ScheduleStop, stop);
    row("equal start and stop: all day", { "08:00|08:00|0" }, QTime(3, 30), 5, 0, 2, false, a, false,
        Decision::Stay, Decision::None, "");
    row("days 135 on a Saturday stops", { "08:00|20:00|135" }, QTime(10, 0), 6, 0, 2, false, a, false,
        Decision::Standby, Decision::ScheduleStop, stop);
    row("days 135 on a Friday stays", { "08:00|20:00|135" }, QTime(10, 0), 5, 0, 2, false, a, false,
        Decision::Stay, Decision::None, "");
    row("two fields: every day", { "08:00|20:00" }, QTime(10, 0), 6, 0, 2, false, a, false, Decision::Stay,
        Decision::None, "");
    row("the second window keeps the display on", { "08:00|20:00|0", "21:00|23:00|0" }, QTime(22, 0), 5, 0, 2,
        false, a, false, Decision::Stay, Decision::None, "");
    row("stop by row 1", { "08:00|20:00|0", "21:00|23:00|135" }, QTime(22, 0), 6, 0, 2, false, a, false,
        Decision::Standby, Decision::ScheduleStop, "ARRET HDMI POWERTIME1!!!");
    row("standby at 08:00 wakes", office, QTime(8, 0), 5, 1, 2, false, a, false, Decision::Wake,
        Decision::ScheduleWake, "REDEMARRAGE BOX!!!");
    row("standby out of hours stays", office, QTime(21, 0), 5, 1, 2, false, a, false, Decision::Stay,
        Decision::None, "");
    row("wake by row 1", { "08:00|12:00|0", "13:00|18:00|0" }, QTime(14, 0), 5, 1, 2, false, a, false,
        Decision::Wake, Decision::ScheduleWake, "REDEMARRAGE2 BOX!!! now: 1400 PowerStart: 1300");
    row("small screen: no stop", office, QTime(21, 0), 5, 3, 2, false, a, false, Decision::Stay,
        Decision::None, "");
    row("no schedule at 03:00:00.000", none, QTime(3, 0), 5, 0, 2, false, a, false, Decision::Stay,
        Decision::None, "");
    row("no schedule at 03:00:30 restarts", none, QTime(3, 0, 30), 5, 0, 2, false, a, false, Decision::Wake,
        Decision::NightlyRestart, "REDEMARRAGE NOCTURNE!!!");
    row("the restart's account is spared", none, QTime(3, 0, 30), 5, 0, 2, false, quiva, false,
        Decision::Stay, Decision::None, "");
    row("the night's restart fires once", none, QTime(3, 0, 40), 5, 0, 2, false, a, true, Decision::Stay,
        Decision::None, "");
    row("no schedule at 03:01:00.000", none, QTime(3, 1), 5, 0, 2, false, a, false, Decision::Stay,
        Decision::None, "");
    row("small screen restarts at night", none, QTime(3, 0, 30), 5, 3, 2, false, a, false, Decision::Wake,
        Decision::NightlyRestart, "REDEMARRAGE NOCTURNE!!!");
    row("no schedule in standby wakes", none, QTime(12, 0), 5, 1, 2, false, a, false, Decision::Wake,
        Decision::WakeWithoutSchedule, "");
    row("no clock answer past the deadline", none, QTime(12, 0), 5, 0, 0, true, a, false, Decision::Wake,
        Decision::NoConnection, "");
    row("... before the deadline", none, QTime(12, 0), 5, 0, 0, false, a, false, Decision::Stay,
        Decision::None, "");
    row("... with a clock answer", none, QTime(12, 0), 5, 0, 2, true, a, false, Decision::Stay,
        Decision::None, "");
    row("... for the spared account", none, QTime(12, 0), 5, 0, 0, true, quiva, false, Decision::Stay,
        Decision::None, "");
    row("... out of hours: the reboot first", office, QTime(21, 0), 5, 0, 0, true, a, false, Decision::Wake,
        Decision::NoConnection, "");
    row("... in the window: nothing", office, QTime(12, 0), 5, 0, 0, true, a, false, Decision::Stay,
        Decision::None, "");
}

void tst_PowerRules::decide()
{
    QFETCH(QStringList, values);
    QFETCH(QTime, time);
    QFETCH(int, weekday);
    QFETCH(int, power);
    QFETCH(int, clockState);
    QFETCH(bool, deadlinePassed);
    QFETCH(QString, account);
    QFETCH(bool, nightDone);
    QFETCH(int, move);
    QFETCH(int, reason);
    QFETCH(QString, firstLine);

    // 2024-05-13 is a Monday.
    const QDate date = QDate(2024, 5, 12).addDays(weekday);
    PowerRules::Situation situation;
    situation.time = time;
    situation.weekday = date.dayOfWeek();
    situation.now = QDateTime(date, time);
    situation.power = power;
    situation.clockState = clockState;
    situation.rebootDeadline = situation.now.addSecs(deadlinePassed ? -1 : 3600);
    situation.account = account;
    situation.nightlyRestartDone = nightDone;

    const Decision decision = PowerRules::decide(PowerRules::scheduleOf(values), situation);
    QCOMPARE(int(decision.move), move);
    QCOMPARE(int(decision.reason), reason);
    QCOMPARE(decision.leavesIdle(), move != Decision::Stay);
    QCOMPARE(decision.quitPicture, reason == Decision::ScheduleStop);
    QCOMPARE(decision.logLines.value(0), firstLine);
}

QTEST_MAIN(tst_PowerRules)
#include "tst_PowerRules.moc"
