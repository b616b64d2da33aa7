/*
 * Checks a countdown to an end moment while the clock is held at chosen times, so that each
 * expected text is exact. A test sets the start and end texts, then calls start(), which begins
 * ticking only when the clock lies inside that window. GuideStart() then makes one tick by hand,
 * so the texts are checked without waiting for the timer; only the last test lets the timer run.
 * The frozen time does not belong to the countdown object, so cleanup() has to reset it.
 */
#include "API_COUNTDOWN.h"

#include "Clock.h"

#include <QSignalSpy>
#include <QtTest>

// The countdown against a frozen clock: the window's texts, its starts and its end.
class tst_API_COUNTDOWN : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Clock::reset(); }
    void timesAreStoredWithSeconds_data();
    void timesAreStoredWithSeconds();
    void countsDownInsideTheWindow_data();
    void countsDownInsideTheWindow();
    void startOutsideTheWindowStartsNothing_data();
    void startOutsideTheWindowStartsNothing();
    void stopsOncePastTheEnd_data();
    void stopsOncePastTheEnd();
    void ticksEverySecondOnceStarted();
};

void tst_API_COUNTDOWN::timesAreStoredWithSeconds_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("debut");
    QTest::addColumn<QString>("fin");
    // NULL stands for the whole day: the start becomes its first second and the end its last.
    QTest::newRow("NULL") << "NULL"
                          << "00:00:00"
                          << "23:59:59";
    // The comma becomes a colon and ":00" is added, in the same way for start and end.
    QTest::newRow("hours,minutes") << "18,30"
                                   << "18:30:00"
                                   << "18:30:00";
    // Empty input gets the seconds too, so the stored ":00" is not a time of day.
    QTest::newRow("empty") << ""
                           << ":00"
                           << ":00";
}

void tst_API_COUNTDOWN::timesAreStoredWithSeconds()
{
    QFETCH(QString, written);
    API_COUNTDOWN countdown;
    QSignalSpy debut(&countdown, &API_COUNTDOWN::heureDebutChanged);
    countdown.setHeureDebut(written);
    countdown.setHeureDebut(written);
    countdown.setHeureFin(written);
    QTEST(countdown.heureDebut(), "debut");
    QTEST(countdown.heureFin(), "fin");
    QCOMPARE(debut.count(), 2); // no comparison with the old value
}

void tst_API_COUNTDOWN::countsDownInsideTheWindow_data()
{
    QTest::addColumn<QString>("dateFin");
    QTest::addColumn<QString>("heureFin");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");
    const QDate day(2026, 3, 10);
    // The end is 23:59:59 of the clock's own day, and 22:29:59 is 01:30:00 before it.
    QTest::newRow("NULL everywhere") << "NULL"
                                     << "NULL" << QDateTime(day, QTime(22, 29, 59)) << "01:30:00";
    // From the 10th at 10:00 to the 13th at 18:00 is 3 full days and 8 hours.
    QTest::newRow("3 days ahead") << "2026,03,13"
                                  << "18,00" << QDateTime(day, QTime(10, 0)) << "3 J 08:00:00";
    // Only 22 hours are left, less than a day, but the end has another date: the day count is then
    // shown, even as 0. The rows that end on the clock's date have no such prefix.
    QTest::newRow("tomorrow earlier in the day") << "2026,03,11"
                                                 << "08,00" << QDateTime(day, QTime(10, 0)) << "0 J 22:00:00";
    QTest::newRow("today") << "2026,03,10"
                           << "10,00" << QDateTime(day, QTime(9, 59, 0)) << "00:01:00";
}

void tst_API_COUNTDOWN::countsDownInsideTheWindow()
{
    QFETCH(QString, dateFin);
    QFETCH(QString, heureFin);
    QFETCH(QDateTime, now);
    // The clock is frozen before the dates are set, since a NULL date stands for the clock's day.
    Clock::setNow(now);
    API_COUNTDOWN countdown;
    countdown.setDateDebut(QStringLiteral("NULL"));
    countdown.setHeureDebut(QStringLiteral("NULL"));
    countdown.setDateFin(dateFin);
    countdown.setHeureFin(heureFin);
    countdown.start();
    QVERIFY(countdown.isTicking());
    // The spy is made after start() and the event loop does not run, so the single signal counted
    // below comes from GuideStart().
    QSignalSpy changed(&countdown, &API_COUNTDOWN::countDownChanged);
    countdown.GuideStart();
    QTEST(countdown.countDown(), "text");
    QCOMPARE(changed.count(), 1);
}

void tst_API_COUNTDOWN::startOutsideTheWindowStartsNothing_data()
{
    QTest::addColumn<QString>("dateDebut");
    QTest::addColumn<QString>("dateFin");
    QTest::newRow("before the start") << "2026,03,11"
                                      << "2026,03,12";
    QTest::newRow("after the end") << "2026,03,01"
                                   << "2026,03,09";
    // Noon on the 10th would lie inside the window that this date means, so only its form, with
    // slashes instead of commas, keeps start() from ticking.
    QTest::newRow("end unreadable") << "2026,03,01"
                                    << "10/03/2026";
}

void tst_API_COUNTDOWN::startOutsideTheWindowStartsNothing()
{
    QFETCH(QString, dateDebut);
    QFETCH(QString, dateFin);
    Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    API_COUNTDOWN countdown;
    // This marker shows that a refused start() leaves the old text alone and does not clear it.
    countdown.setCountDown(QStringLiteral("previous"));
    countdown.setDateDebut(dateDebut);
    countdown.setHeureDebut(QStringLiteral("08,00"));
    countdown.setDateFin(dateFin);
    countdown.setHeureFin(QStringLiteral("20,00"));
    countdown.start();
    QVERIFY(!countdown.isTicking());
    QCOMPARE(countdown.countDown(), QStringLiteral("previous"));
}

void tst_API_COUNTDOWN::stopsOncePastTheEnd_data()
{
    QTest::addColumn<QDateTime>("later");
    QTest::newRow("one second past") << QDateTime(QDate(2026, 3, 10), QTime(10, 0, 1));
    // 00:30 is earlier in the day than the end at 10:00, so the countdown stops only if the date
    // is compared along with the time.
    QTest::newRow("after midnight") << QDateTime(QDate(2026, 3, 11), QTime(0, 30));
}

void tst_API_COUNTDOWN::stopsOncePastTheEnd()
{
    QFETCH(QDateTime, later);
    Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 59, 58)));
    API_COUNTDOWN countdown;
    countdown.setDateDebut(QStringLiteral("2026,03,10"));
    countdown.setHeureDebut(QStringLiteral("08,00"));
    countdown.setDateFin(QStringLiteral("2026,03,10"));
    countdown.setHeureFin(QStringLiteral("10,00"));
    countdown.start();
    countdown.GuideStart();
    QCOMPARE(countdown.countDown(), QStringLiteral("00:00:02"));
    Clock::setNow(later);
    // The tick that finds the end passed stops the countdown without writing a text, so the
    // 00:00:02 of the tick before stays.
    countdown.GuideStart();
    QVERIFY(!countdown.isTicking());
    QCOMPARE(countdown.countDown(), QStringLiteral("00:00:02"));
}

void tst_API_COUNTDOWN::ticksEverySecondOnceStarted()
{
    Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    // A tick every 20 ms keeps the test short. The frozen clock does not move, so each tick gives
    // the same text, and the count below reaches 2 only because an unchanged text is notified too.
    API_COUNTDOWN countdown(nullptr, 20);
    countdown.setDateDebut(QStringLiteral("NULL"));
    countdown.setHeureDebut(QStringLiteral("NULL"));
    countdown.setDateFin(QStringLiteral("NULL"));
    countdown.setHeureFin(QStringLiteral("NULL"));
    QSignalSpy changed(&countdown, &API_COUNTDOWN::countDownChanged);
    countdown.start();
    QCOMPARE(changed.count(), 0); // the first tick comes one interval later
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 2, 5000);
    // From 12:00:00 to the NULL end at 23:59:59 leaves 11:59:59.
    QCOMPARE(countdown.countDown(), QStringLiteral("11:59:59"));
    // The NULL date reads back as the frozen day, in the comma form that the setter takes.
    QCOMPARE(countdown.dateFin(), QStringLiteral("2026,03,10"));
}

QTEST_GUILESS_MAIN(tst_API_COUNTDOWN)
#include "tst_API_COUNTDOWN.moc"
