/*
 * Exercises LogCapture by sending lines through Qt's logging functions and asking its static
 * queries what arrived. The queries name no object: they answer for the innermost capture alive,
 * which is why the tests open and close captures with braces.
 */
#include "LogCapture.h"

#include <QLoggingCategory>
#include <QThread>
#include <QtTest>

// The info threshold keeps debug off by default, which the debug test needs as its starting point.
Q_LOGGING_CATEGORY(lcQuiet, "lubox.test.quiet", QtInfoMsg)

// The shared log capture: lines from any thread, debug switched on only while it lives, nesting,
// and warnings kept across clear().
class tst_LogCapture : public QObject
{
    Q_OBJECT
private slots:
    void catchesLinesOfOtherThreads();
    void switchesDebugOnWhileItLives();
    void nestedCapturesAndWarningsSurviveClear();
};

void tst_LogCapture::catchesLinesOfOtherThreads()
{
    LogCapture log;
    QThread *thread = QThread::create([] {
        for (int i = 0; i < 200; ++i)
            qInfo("from the worker %d", i);
    });
    thread->start();
    for (int i = 0; i < 200; ++i)
        qInfo("from the test %d", i);
    // Both loops write at the same time; the exact counts hold only once the worker has ended.
    QVERIFY(thread->wait(30000));
    delete thread;
    QCOMPARE(LogCapture::count(QStringLiteral("from the worker")), 200);
    QCOMPARE(LogCapture::count(QStringLiteral("from the test")), 200);
}

void tst_LogCapture::switchesDebugOnWhileItLives()
{
    QVERIFY(!lcQuiet().isDebugEnabled());
    {
        LogCapture log({ QStringLiteral("lubox.test.quiet") });
        QVERIFY(lcQuiet().isDebugEnabled());
        qCDebug(lcQuiet) << "a quiet line";
        QVERIFY(LogCapture::contains(QStringLiteral("a quiet line")));
    }
    // The capture ended with the block above, so this checks that its destructor takes the switch
    // back.
    QVERIFY(!lcQuiet().isDebugEnabled());
}

void tst_LogCapture::nestedCapturesAndWarningsSurviveClear()
{
    LogCapture outer;
    qInfo("before");
    {
        LogCapture inner;
        // Keeps the expected warning out of the test output, and fails the test if it never
        // arrives, so the capture must not swallow the line.
        QTest::ignoreMessage(QtWarningMsg, "a warning");
        qWarning("a warning");
        QVERIFY(!LogCapture::contains(QStringLiteral("before")));
        LogCapture::clear();
        QVERIFY(!LogCapture::contains(QStringLiteral("a warning")));
        QCOMPARE(LogCapture::warnings(), QStringList { "a warning" });
    }
    // The queries answer for the outer capture again. It still has its own line, and the next
    // check shows that it also received the warning and that the inner clear() did not reach it.
    QVERIFY(LogCapture::contains(QStringLiteral("before")));
    QCOMPARE(LogCapture::lineContaining(QStringLiteral("warn")), QStringLiteral("a warning"));
    QVERIFY(LogCapture::lineContaining(QStringLiteral("secret")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_LogCapture)
#include "tst_LogCapture.moc"
