/*
 * Checks the timer against real time: each test sets an interval, starts the timer and watches its
 * signals through spies. The lower bounds on elapsed time catch a shot that comes early, and the
 * quiet waits afterwards catch one that should not come at all. The order is always interval
 * first, then start().
 */
#include "API_TIMER.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

// The slide timer: the shot fires once per start, stop prevents it, the elapsed time keeps
// growing past the shot until stop.
class tst_API_TIMER : public QObject
{
    Q_OBJECT
private slots:
    void nonPositiveIntervalsAreIgnored_data();
    void nonPositiveIntervalsAreIgnored();
    void shotFiresOnceAfterTheInterval();
    void restartResetsTheShot();
    void stopBeforeTheShotPreventsIt();
    void elapsedTimeGrowsPastTheShotUntilStop();
};

void tst_API_TIMER::nonPositiveIntervalsAreIgnored_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
}

// The interval is first set to 2500 so that a rejected value can be told from the default of 0.
void tst_API_TIMER::nonPositiveIntervalsAreIgnored()
{
    QFETCH(int, value);
    API_TIMER timer;
    QCOMPARE(timer.timeInterval(), 0);
    timer.setTimeInterval(2500);
    QSignalSpy changed(&timer, &API_TIMER::timeIntervalChanged);
    timer.setTimeInterval(value);
    QCOMPARE(timer.timeInterval(), 2500);
    QCOMPARE(changed.count(), 0);
}

void tst_API_TIMER::shotFiresOnceAfterTheInterval()
{
    API_TIMER timer;
    timer.setTimeInterval(150);
    QSignalSpy fired(&timer, &API_TIMER::timerFinishChanged);
    QElapsedTimer clock;
    clock.start();
    timer.start();
    QVERIFY(fired.wait(5000));
    // 10 ms of slack for timer precision below the 150 ms interval.
    QVERIFY(clock.elapsed() >= 140);
    QTest::qWait(300); // a second shot would come within this
    QCOMPARE(fired.count(), 1);
    timer.stop();
}

// Had the second start not reset the shot, it would come about 1700 ms after the restart (2000 -
// 300), well below the 1990 required.
void tst_API_TIMER::restartResetsTheShot()
{
    API_TIMER timer;
    timer.setTimeInterval(2000);
    QSignalSpy fired(&timer, &API_TIMER::timerFinishChanged);
    timer.start();
    QTest::qWait(300);
    QElapsedTimer sinceRestart;
    sinceRestart.start();
    timer.start();
    QVERIFY(fired.wait(5000));
    QVERIFY2(sinceRestart.elapsed() >= 1990, "the shot counts from the second start");
    QCOMPARE(fired.count(), 1);
    timer.stop();
}

void tst_API_TIMER::stopBeforeTheShotPreventsIt()
{
    API_TIMER timer;
    timer.setTimeInterval(100);
    QSignalSpy fired(&timer, &API_TIMER::timerFinishChanged);
    timer.start();
    timer.stop();
    // Three times the interval, so a shot that survived stop() would be seen.
    QTest::qWait(300);
    QCOMPARE(fired.count(), 0);
}

void tst_API_TIMER::elapsedTimeGrowsPastTheShotUntilStop()
{
    API_TIMER timer;
    timer.setTimeInterval(50);
    QSignalSpy fired(&timer, &API_TIMER::timerFinishChanged);
    timer.start();
    QVERIFY(fired.wait(5000));
    // 150 ms is three times the interval: the elapsed time must not halt at the shot.
    QTRY_VERIFY_WITH_TIMEOUT(timer.elapsedTimeValue() >= 150, 5000);
    timer.stop();
    const int frozen = timer.elapsedTimeValue();
    QSignalSpy ticks(&timer, &API_TIMER::timerFinishElapsedChanged);
    QTest::qWait(100);
    // After stop() both the signal and the value have to stand still.
    QCOMPARE(ticks.count(), 0);
    QCOMPARE(timer.elapsedTimeValue(), frozen);

    // A listener that comes while the timer runs is told every 10 ms.
    timer.start();
    QSignalSpy later(&timer, &API_TIMER::timerFinishElapsedChanged);
    QTRY_VERIFY_WITH_TIMEOUT(later.count() >= 3, 5000);
    timer.stop();
}

QTEST_GUILESS_MAIN(tst_API_TIMER)
#include "tst_API_TIMER.moc"
