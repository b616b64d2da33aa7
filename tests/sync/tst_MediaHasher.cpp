#include "MediaHasher.h"

#include "ProcessRunner.h"
#include "StubKit.h"
#include "SyncRules.h"
#include "SyncSettings.h"
#include "TempDataRoot.h"

#include <QTemporaryDir>
#include <QtTest>

// The md5sum program behind the local hashing, whatever it does.
class tst_MediaHasher : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void md5sumProgram_data();
    void md5sumProgram();
};

void tst_MediaHasher::cleanup()
{
    ProcessRunner::clearProgramPaths();
    SyncSettings::resetToDefaults();
}

void tst_MediaHasher::md5sumProgram_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: the real md5sum
    QTest::addColumn<bool>("missing");
    QTest::newRow("real") << QByteArray() << false;
    QTest::newRow("prints nothing") << QByteArray("exit 0") << false;
    QTest::newRow("an error") << QByteArray("echo \"md5sum: $1: Permission denied\" >&2; exit 1") << false;
    QTest::newRow("a backslash line") << QByteArray("echo '\\'") << false;
    QTest::newRow("never exits") << QByteArray("exec sleep 600") << false;
    QTest::newRow("cannot start") << QByteArray() << true;
}

// Whatever md5sum does, the sum arrives (from the process or computed in process).
void tst_MediaHasher::md5sumProgram()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, missing);
    TempDataRoot root;
    QTemporaryDir elsewhere;
    StubKit stubs;
    if (!script.isEmpty())
        stubs.addScript(QStringLiteral("md5sum"), script);
    if (missing)
        ProcessRunner::setProgramPath(
            QStringLiteral("md5sum"), elsewhere.path() + QStringLiteral("/no-md5sum"));
    SyncSettings::setChecksumWaitMs(300);
    QVERIFY(root.write(QStringLiteral("LUPLAYER/IMAGE/a b.jpg"), "some picture bytes"));
    const QString path = root.path(QStringLiteral("LUPLAYER/IMAGE/a b.jpg"));
    MediaHasher hasher;
    QVERIFY(hasher.isIdle());
    QVERIFY(QTest::qWaitFor([&] { return hasher.md5sumFile(path); }, 20000));
    QCOMPARE(hasher.checksumMd5(), SyncRules::fileMd5(path));
    QVERIFY(hasher.isIdle());
    QCOMPARE(hasher.startedCount(), 1);
}

QTEST_MAIN(tst_MediaHasher)
#include "tst_MediaHasher.moc"
