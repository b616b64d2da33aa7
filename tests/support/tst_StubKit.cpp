#include "StubKit.h"

#include "ProcessRunner.h"

#include <QtTest>

class tst_StubKit : public QObject
{
    Q_OBJECT
private slots:
    void recordsArgumentsOutputAndExitCode();
    void dangerousCommandsNeverReachTheRealProgram_data();
    void dangerousCommandsNeverReachTheRealProgram();
    void pathIsRestoredAfterwards();
    void scriptStubRecordsThenRunsItsBody();
};

void tst_StubKit::recordsArgumentsOutputAndExitCode()
{
    StubKit stubs;
    stubs.add(QStringLiteral("md5sum"), "abc  file\n", 3);
    const auto result = ProcessRunner::run(
        QStringLiteral("md5sum"), { QStringLiteral("a b"), QStringLiteral("--x=\"y\"") });
    QVERIFY(result.started);
    QCOMPARE(result.exitCode, 3);
    QCOMPARE(result.standardOutput, QByteArray("abc  file\n"));
    const auto calls = stubs.calls(QStringLiteral("md5sum"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first(), (QStringList { QStringLiteral("a b"), QStringLiteral("--x=\"y\"") }));
}

void tst_StubKit::dangerousCommandsNeverReachTheRealProgram_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : StubKit::dangerousCommands())
        QTest::newRow(qPrintable(name)) << name;
}

void tst_StubKit::dangerousCommandsNeverReachTheRealProgram()
{
    QFETCH(QString, name);
    StubKit stubs;
    const auto result = ProcessRunner::run(name, { QStringLiteral("-s"), QStringLiteral("now") });
    QVERIFY(result.ok());
    QCOMPARE(stubs.calls(name).size(), 1);
}

void tst_StubKit::pathIsRestoredAfterwards()
{
    const QByteArray before = qgetenv("PATH");
    {
        StubKit stubs;
        QVERIFY(qgetenv("PATH").startsWith(stubs.binDir().toLocal8Bit()));
    }
    QCOMPARE(qgetenv("PATH"), before);
}

void tst_StubKit::scriptStubRecordsThenRunsItsBody()
{
    StubKit stubs;
    stubs.addScript(QStringLiteral("player"), "echo \"got $# $1\"; touch \"$STUB_DIR/ran\"; exit 4");
    const auto result
        = ProcessRunner::run(QStringLiteral("player"), { QStringLiteral("x y"), QStringLiteral("z") });
    QVERIFY(result.started);
    QCOMPARE(result.exitCode, 4);
    QCOMPARE(result.standardOutput, QByteArray("got 2 x y\n"));
    QCOMPARE(stubs.calls(QStringLiteral("player")),
        (QList<QStringList> { { QStringLiteral("x y"), QStringLiteral("z") } }));
    QVERIFY(QFile::exists(stubs.binDir() + QStringLiteral("/ran")));
}

QTEST_GUILESS_MAIN(tst_StubKit)
#include "tst_StubKit.moc"
