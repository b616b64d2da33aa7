#include "ChildObjects.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

Q_DECLARE_METATYPE(ChildObjects::Reap)

// Ending a child: the owner's handlers do not run for the end it asked for, other receivers still
// hear it, and the process is reaped before the call returns.
class tst_ChildObjects : public QObject
{
    Q_OBJECT
private slots:
    void endChildCutsOwnerHandlersAndReaps_data();
    void endChildCutsOwnerHandlersAndReaps();
    void endChildLeavesNullAndIdleProcessesAlone();
    void killGroupEndsTheWholePipeline();
};

void tst_ChildObjects::endChildCutsOwnerHandlersAndReaps_data()
{
    QTest::addColumn<ChildObjects::Reap>("reap");
    QTest::newRow("blocking") << ChildObjects::Reap::Blocking;
    QTest::newRow("events running") << ChildObjects::Reap::EventsRunning;
}

void tst_ChildObjects::endChildCutsOwnerHandlersAndReaps()
{
    QFETCH(ChildObjects::Reap, reap);
    QObject owner;
    QObject other;
    QProcess process;
    int ownerHeard = 0;
    int otherHeard = 0;
    connect(&process, &QProcess::finished, &owner, [&ownerHeard] { ++ownerHeard; });
    connect(&process, &QProcess::finished, &other, [&otherHeard] { ++otherHeard; });
    process.start(QStringLiteral("sleep"), { QStringLiteral("60") });
    QVERIFY(process.waitForStarted());

    ChildObjects::endChild(&process, &owner, 30000, reap);
    QCOMPARE(process.state(), QProcess::NotRunning);
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(ownerHeard, 0);
    QCOMPARE(otherHeard, 1);
}

void tst_ChildObjects::endChildLeavesNullAndIdleProcessesAlone()
{
    // Owners end every child they may have, created or not, started or not.
    ChildObjects::endChild(nullptr, nullptr);
    QProcess idle;
    ChildObjects::endChild(&idle, nullptr, 60000, ChildObjects::Reap::EventsRunning);
    QCOMPARE(idle.state(), QProcess::NotRunning);
}

void tst_ChildObjects::killGroupEndsTheWholePipeline()
{
    QTemporaryDir dir;
    const QString pids = dir.filePath(QStringLiteral("pids"));
    QProcess process;
    ChildObjects::ownProcessGroup(&process);
    // The second command of the pipeline writes its PID, then waits.
    process.start(QStringLiteral("bash"),
        { QStringLiteral("-c"), QStringLiteral("sleep 60 | sh -c 'echo $$ > \"%1\"; sleep 60'").arg(pids) });
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pids).size() > 0, 10000);
    QFile file(pids);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const pid_t second = pid_t(file.readAll().trimmed().toInt());
    QVERIFY(second > 1);

    ChildObjects::killGroup(&process);
    QVERIFY(process.waitForFinished(10000));
    QTRY_VERIFY_WITH_TIMEOUT(::kill(second, 0) != 0, 10000);
    // An ended process is left alone.
    ChildObjects::killGroup(&process);
    ChildObjects::killGroup(nullptr);
}

QTEST_GUILESS_MAIN(tst_ChildObjects)
#include "tst_ChildObjects.moc"
