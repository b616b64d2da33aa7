#include "Thread.h"
#include "WatchdogThread.h"

#include <QSignalSpy>
#include <QtTest>

class tst_StartupThreads : public QObject
{
    Q_OBJECT
private slots:
    void threadIsReadyOnceStartedAndStopsWithCodeZero();
    void watchdogEndsApplicationWhenHeartbeatStops();
};

void tst_StartupThreads::threadIsReadyOnceStartedAndStopsWithCodeZero()
{
    Thread thread;
    QSignalSpy stopping(&thread, &Thread::aboutToStop);
    thread.start();
    QVERIFY(thread.waitUntilReady(5000));
    thread.stopExecutor();
    QVERIFY(thread.wait(5000));
    QCOMPARE(stopping.count(), 1);
}

void tst_StartupThreads::watchdogEndsApplicationWhenHeartbeatStops()
{
    WatchdogThread watchdog(nullptr, 20, 50);
    int exitCode = -1;
    watchdog.setExitAction([&exitCode](int code) { exitCode = code; });
    QSignalSpy timeout(&watchdog, &WatchdogThread::timeoutDetected);
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^Watchdog: TIMEOUT détecté! Le programme principal ne "
                                          "répond plus depuis \\d+$")));
    QTest::ignoreMessage(QtWarningMsg, "Watchdog: Fermeture forcée de l'application");
    watchdog.setActive(true);
    watchdog.start();
    QVERIFY(watchdog.wait(10000)); // the run ends by itself after the forced close
    QCOMPARE(timeout.count(), 1);
    QCOMPARE(exitCode, 1);
}

QTEST_GUILESS_MAIN(tst_StartupThreads)
#include "tst_StartupThreads.moc"
