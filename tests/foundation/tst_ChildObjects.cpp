#include "ChildObjects.h"

#include <QProcess>
#include <QtTest>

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

QTEST_GUILESS_MAIN(tst_ChildObjects)
#include "tst_ChildObjects.moc"
