#include "AtomicFile.h"
#include "FullDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A file that matters is replaced whole or not at all.
class tst_AtomicFile : public QObject
{
    Q_OBJECT
private slots:
    void writeReplacesTheFile();
    void fullDiskKeepsTheOldFile();
};

namespace {
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void tst_AtomicFile::writeReplacesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.lupub"));
    QVERIFY(AtomicFile::write(path, "old"));
    QVERIFY(AtomicFile::write(path, "new content"));
    QCOMPARE(read(path), QByteArray("new content"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "plan.lupub" });
}

// A disk that takes only the first bytes: the write fails and the old file stays whole.
void tst_AtomicFile::fullDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.lupub"));
    QVERIFY(AtomicFile::write(path, "old"));
    bool written = true;
    {
        FullDisk full;
        written = AtomicFile::write(path, QByteArray(4096, 'n'));
    }
    QVERIFY(!written);
    QCOMPARE(read(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "plan.lupub" });
}

QTEST_GUILESS_MAIN(tst_AtomicFile)
#include "tst_AtomicFile.moc"
