/*
 * Runs a worker thread through start and stop, and lets a watchdog act first on a replaced exit
 * action and then on a real process. For the latter this executable starts itself again; an
 * environment variable tells the copy to block its main thread in place of running tests. main
 * must therefore look at that variable before it hands over to QtTest.
 */
#include "Thread.h"
#include "WatchdogThread.h"

#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Set in the environment of a copy of this program that plays a hung main thread.
constexpr char kBlockedMainVariable[] = "LUBOX_TEST_WATCHDOG_BLOCKED_MAIN";

int runWithBlockedMainThread(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    WatchdogThread watchdog(nullptr, 20, 50);
    watchdog.setActive(true);
    watchdog.start();
    // The semaphore holds no permits and nobody releases one, so acquire never returns.
    QSemaphore never;
    never.acquire(); // the main thread stops answering for good
    return 0;
}
} // namespace

class tst_StartupThreads : public QObject
{
    Q_OBJECT
private slots:
    void threadIsReadyOnceStartedAndStopsWithCodeZero();
    void watchdogEndsApplicationWhenHeartbeatStops();
    void watchdogEndsProcessWhoseMainThreadIsBlocked();
};

void tst_StartupThreads::threadIsReadyOnceStartedAndStopsWithCodeZero()
{
    Thread thread;
    // The spy has to be connected before the thread starts, and its count is read after wait, when
    // the thread can no longer emit.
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
    // The replaced action records the code, so the test process itself survives the forced close.
    watchdog.setExitAction([&exitCode](int code) { exitCode = code; });
    QSignalSpy timeout(&watchdog, &WatchdogThread::timeoutDetected);
    // Expected messages must be registered before the watchdog starts; QtTest fails the test if
    // one does not arrive.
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

void tst_StartupThreads::watchdogEndsProcessWhoseMainThreadIsBlocked()
{
    QProcess blocked;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kBlockedMainVariable), QStringLiteral("1"));
    blocked.setProcessEnvironment(env);
    // Warnings may go to standard error, and readAll reads the merged output.
    blocked.setProcessChannelMode(QProcess::MergedChannels);
    blocked.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(blocked.waitForStarted(10000));
    const bool ended = blocked.waitForFinished(30000);
    // A hung copy is killed before the check below, because a failing QVERIFY2 returns at once.
    if (!ended) {
        blocked.kill();
        blocked.waitForFinished(5000);
    }
    QVERIFY2(ended, "the watchdog did not end a process whose main thread hangs");
    // A normal exit with code 1 rules out a crash.
    QCOMPARE(blocked.exitStatus(), QProcess::NormalExit);
    QCOMPARE(blocked.exitCode(), 1);
    QVERIFY(blocked.readAll().contains("Watchdog: Fermeture forcée de l'application"));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kBlockedMainVariable))
        return runWithBlockedMainThread(argc, argv);
    QCoreApplication app(argc, argv);
    tst_StartupThreads test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_StartupThreads.moc"
