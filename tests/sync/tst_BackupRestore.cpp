#include "SyncFixture.h"

#include "FileOperations.h"
#include "LogCapture.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using namespace SyncFixture;

// The backup restore: the tree of LUSYNC/BACKUP/ over the data root, and the way back to idle.
class tst_BackupRestore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void restoresWhatTheBackupHolds();
    void withoutBackupGoesIdle();
    void failedCopyKeepsTheOldFile();

private:
    QList<int> restore(LUSYNC &engine);
    QMap<QString, QByteArray> tree() const;

    std::unique_ptr<QTemporaryDir> m_etc;
    std::unique_ptr<TempDataRoot> m_root;
};

namespace {
// Fails every copy onto the identity file.
class FailingIdentityCopy : public FileOperations
{
public:
    bool copy(const QString &source, const QString &destination) override
    {
        if (destination.endsWith(QLatin1String("DATA/BOX.lupub")))
            return false;
        return FileOperations::copy(source, destination);
    }
};
} // namespace

void tst_BackupRestore::init()
{
    quietTimers();
    m_etc = std::make_unique<QTemporaryDir>();
    SyncSettings::setKoServicePath(m_etc->path() + QStringLiteral("/KO-SERVICE"));
    m_root = std::make_unique<TempDataRoot>();
    classVersion::setSystem(QStringLiteral("ubuntu"));
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), "old identity"));
    QVERIFY(m_root->write(QStringLiteral("DATA/SCREEN.txt"), "screen settings"));
    QVERIFY(m_root->write(QStringLiteral("LUPLAYER/IMAGE/a.jpg"), "a picture"));
}

void tst_BackupRestore::cleanup()
{
    FileOperations::install(nullptr);
    m_root.reset();
    m_etc.reset();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

// Runs the restore from state 70 back to the idle passage; the states it went through.
QList<int> tst_BackupRestore::restore(LUSYNC &engine)
{
    QList<int> path;
    engine.setGuideStep(70);
    for (int i = 0; i < 10 && engine.guideStep() != 90; ++i) {
        tick(&engine);
        path << engine.guideStep();
    }
    return path;
}

QMap<QString, QByteArray> tst_BackupRestore::tree() const
{
    QMap<QString, QByteArray> files;
    QDirIterator it(m_root->root(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(m_root->root()).relativeFilePath(it.next());
        if (!relative.startsWith(QLatin1String("DATA/LOG/")))
            files.insert(relative, m_root->read(relative));
    }
    return files;
}

void tst_BackupRestore::restoresWhatTheBackupHolds()
{
    QVERIFY(m_root->write(QStringLiteral("LUSYNC/BACKUP/DATA/BOX.lupub"), "backed-up identity"));
    LUSYNC engine;
    status(&engine, QStringLiteral("m_FLAG_FichierEnvoye"), 2);
    LogCapture log({ QStringLiteral("lubox.sync") });

    QCOMPARE(restore(engine), (QList<int> { 71, 100, 101, 90 }));
    QVERIFY(LogCapture::contains(QStringLiteral("BackUpOK")));
    QCOMPARE(m_root->read(QStringLiteral("DATA/BOX.lupub")), QByteArray("backed-up identity"));
    QCOMPARE(m_root->read(QStringLiteral("DATA/SCREEN.txt")), QByteArray("screen settings"));
    QCOMPARE(m_root->read(QStringLiteral("LUPLAYER/IMAGE/a.jpg")), QByteArray("a picture"));
    QVERIFY(m_root->exists(QStringLiteral("LUSYNC/BACKUP/DATA/BOX.lupub")));
    // No upload started, so none is marked running.
    QCOMPARE(engine.uploadState(), 2);

    const QMap<QString, QByteArray> once = tree();
    restore(engine);
    QCOMPARE(tree(), once);
}

void tst_BackupRestore::withoutBackupGoesIdle()
{
    LUSYNC engine;
    LogCapture log({ QStringLiteral("lubox.sync") });
    QCOMPARE(restore(engine), (QList<int> { 100, 101, 90 }));
    QCOMPARE(LogCapture::count(QStringLiteral("Aucune possibilité de revenir à la version antérieur")), 1);
    QCOMPARE(m_root->read(QStringLiteral("DATA/BOX.lupub")), QByteArray("old identity"));
}

void tst_BackupRestore::failedCopyKeepsTheOldFile()
{
    QVERIFY(m_root->write(QStringLiteral("LUSYNC/BACKUP/DATA/BOX.lupub"), "backed-up identity"));
    QVERIFY(m_root->write(QStringLiteral("LUSYNC/BACKUP/DATA/SCREEN.txt"), "backed-up screen"));
    LUSYNC engine;
    FailingIdentityCopy failing;
    FileOperations::install(&failing);

    restore(engine);
    QCOMPARE(m_root->read(QStringLiteral("DATA/BOX.lupub")), QByteArray("old identity"));
    QCOMPARE(m_root->read(QStringLiteral("DATA/SCREEN.txt")), QByteArray("backed-up screen"));
}

QTEST_MAIN(tst_BackupRestore)
#include "tst_BackupRestore.moc"
