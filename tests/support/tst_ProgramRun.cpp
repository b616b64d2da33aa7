/*
 * Checks DataRootCopy and ProgramRun with plain sh commands in the program's place. The copy is
 * tested one file at a time from a table; runs are really started, followed through log and
 * console, and ended by stop() or kill(). Whether a child is gone is read from /proc, so these
 * checks depend on Linux.
 */
#include "DataRootCopy.h"
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// The program-run fixture on a shell standing in for the program: the copy leaves out what a
// run left, the log holds this run's lines only, and ending the run ends the program's children.
class tst_ProgramRun : public QObject
{
    Q_OBJECT
private slots:
    void copyLeavesOutWhatARunLeft_data();
    void copyLeavesOutWhatARunLeft();
    void logHoldsOnlyThisRunsLines();
    void endingTheRunEndsTheChildren_data();
    void endingTheRunEndsTheChildren();
};

namespace {
bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Running, and not a zombie waiting for its parent.
bool alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    // In "812 (sleep) Z 1" the character two places after the last parenthesis is Z: ended, but
    // not yet collected by its parent.
    return close >= 0 && text.mid(close + 2, 1) != "Z";
}
} // namespace

void tst_ProgramRun::copyLeavesOutWhatARunLeft_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("copied");
    QTest::newRow("maker file") << "MAKER.lupub" << true;
    QTest::newRow("player file") << "LUPLAYER/DATA/01_ACCUEIL/PLAYER.lupub" << true;
    // Qt's folder listings leave out hidden files unless asked, so this row fails if the copy
    // forgets them.
    QTest::newRow("hidden placeholder") << "DATA/LOG/.keep" << true;
    // Shares the Qdebug- prefix with the next row but must be copied: the prefix alone may not
    // decide, the folder counts too.
    QTest::newRow("dated log in a content folder") << "LUPLAYER/TEXT/Qdebug-notes.txt" << true;
    QTest::newRow("dated debug log") << "Qdebug-26-12-27.txt" << false;
    QTest::newRow("dated event log") << "QEvents-26-12-27.txt" << false;
    QTest::newRow("debug switch date") << "DebugActif.txt" << false;
    QTest::newRow("event log") << "DATA/LOG/Events.lupub" << false;
    QTest::newRow("watchdog") << "TEMP/WATCHDOG_KOBOX.lupub" << false;
    QTest::newRow("swap plan") << "LUSYNC/SWAP.lupub" << false;
    QTest::newRow("start information") << "INFO.txt" << false;
}

void tst_ProgramRun::copyLeavesOutWhatARunLeft()
{
    QFETCH(QString, file);
    QFETCH(bool, copied);
    QTemporaryDir source;
    QTemporaryDir target;
    QVERIFY(write(source.filePath(file), "content"));
    // The row's file is the only one in the source, so the copy must also report success when it
    // has nothing to take.
    QVERIFY(DataRootCopy::copy(source.path(), target.filePath(QStringLiteral("LUBOX"))));
    QCOMPARE(QFile::exists(target.filePath(QStringLiteral("LUBOX/") + file)), copied);
}

void tst_ProgramRun::logHoldsOnlyThisRunsLines()
{
    QTemporaryDir source;
    // The earlier line sits in the very file the script appends to, so the run cannot tell old
    // from new by file name.
    QVERIFY(write(
        source.filePath(QStringLiteral("Qdebug-26-01-01.txt")), "**08:00:00** Debug: an earlier run\n"));
    ProgramRun run;
    QVERIFY(run.copyRoot(source.path()));
    // The program's environment goes to its console; its line to the day's log.
    QVERIFY(run.start(QStringLiteral("sh"),
        { QStringLiteral("-c"),
            QStringLiteral("echo \"$QT_QPA_PLATFORM $(command -v reboot)\"; "
                           "echo '**09:00:00** Debug: this run' >> \"$LUBOX_DATA_ROOT/Qdebug-26-01-01.txt\"; "
                           "exec sleep 600") }));
    // The script writes to its console before the log, so once this line is seen the console text
    // has been written too. The final exec turns the shell into sleep, which keeps the program
    // alive until the kill.
    QVERIFY(run.waitForLog(QStringLiteral("this run"), 60000));
    QVERIFY(!run.log().contains(QStringLiteral("an earlier run")));
    // Shows two things at once: the run sets the offscreen platform, and reboot resolves to the
    // stub and not to the real command.
    QCOMPARE(run.console().trimmed(),
        QStringLiteral("offscreen ") + run.stubs().binDir() + QStringLiteral("/reboot"));
    // Once the program has ended, a wait for a line that never came gives up.
    run.kill();
    QVERIFY(!run.waitForLog(QStringLiteral("never written"), 60000));
}

void tst_ProgramRun::endingTheRunEndsTheChildren_data()
{
    QTest::addColumn<bool>("powerCut");
    QTest::newRow("stop") << false;
    QTest::newRow("kill") << true;
}

void tst_ProgramRun::endingTheRunEndsTheChildren()
{
    QFETCH(bool, powerCut);
    ProgramRun run;
    const QString pidFile = run.path(QStringLiteral("child.pid"));
    // The shell starts a sleep in the background, writes its pid to the file and waits, so the
    // child has a living parent until the run is ended.
    QVERIFY(run.start(QStringLiteral("sh"),
        { QStringLiteral("-c"), QStringLiteral("sleep 600 & echo $! > \"%1\"; wait").arg(pidFile) }));
    // Tests the size because the redirection creates the file empty before echo fills it.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 30000);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 child = file.readAll().trimmed().toLongLong();
    // Without this check, a child that never ran would pass the last one.
    QVERIFY(alive(child));
    if (powerCut)
        run.kill();
    else
        run.stop();
    QVERIFY(!run.isRunning());
    // The program must be gone when the call returns, while the child gets time to disappear. A
    // shell ended by SIGKILL cannot pass a signal on, so in that case the run has to reach the
    // child itself.
    QTRY_VERIFY_WITH_TIMEOUT(!alive(child), 30000);
}

QTEST_GUILESS_MAIN(tst_ProgramRun)
#include "tst_ProgramRun.moc"
