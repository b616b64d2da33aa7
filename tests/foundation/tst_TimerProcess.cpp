/*
 * Checks that the timer answers -1 while running and 1 once finished, through real delays on the
 * event loop.
 */
#include "TimerProcess.h"

#include <QtTest>

class tst_TimerProcess : public QObject
{
    Q_OBJECT
private slots:
    void zeroDelayFinishesAtNextEventLoopTurn();
    void restartOnlyCountsTheSecondDelay();
    void answersMinusOneNeverZeroWhileRunning();
};

void tst_TimerProcess::zeroDelayFinishesAtNextEventLoopTurn()
{
    TimerProcess timer;
    timer.start(0);
    QCOMPARE(timer.isFinished(), -1);
    QTRY_COMPARE(timer.isFinished(), 1);
}

void tst_TimerProcess::restartOnlyCountsTheSecondDelay()
{
    TimerProcess timer;
    timer.start(10);
    timer.start(400);
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(timer.isFinished(), 1, 5000);
    // Allows 10 ms of timer inaccuracy below 400, while a finish caused by the first 10 ms delay
    // would still fail.
    QVERIFY(clock.elapsed() >= 390);
}

void tst_TimerProcess::answersMinusOneNeverZeroWhileRunning()
{
    TimerProcess timer;
    timer.start(60000);
    QCOMPARE(timer.isFinished(), -1);
    // Ends the 60-second wait at once; the next start must bring back -1.
    timer.Valid();
    QCOMPARE(timer.isFinished(), 1);
    timer.start(60000);
    QCOMPARE(timer.isFinished(), -1);
}

QTEST_GUILESS_MAIN(tst_TimerProcess)
#include "tst_TimerProcess.moc"
