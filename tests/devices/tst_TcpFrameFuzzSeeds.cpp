/*
 * Replays the stored seed files through the fuzz entry point as an ordinary Qt test, with no
 * fuzzing engine involved.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

// The fuzz target's seeds, each run once through its properties (a broken one aborts).
class tst_TcpFrameFuzzSeeds : public QObject
{
    Q_OBJECT
private slots:
    void seedsKeepTheProperties();
};

void tst_TcpFrameFuzzSeeds::seedsKeepTheProperties()
{
    const QFileInfoList seeds = QDir(QStringLiteral(LUBOX_FUZZ_SEEDS)).entryInfoList(QDir::Files);
    // A missing or empty directory lists nothing, so without this floor the loop would run zero
    // times and the test would pass.
    QVERIFY(seeds.size() >= 10);
    for (const QFileInfo &seed : seeds) {
        QFile file(seed.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), bytes.size()),
            0);
    }
}

QTEST_APPLESS_MAIN(tst_TcpFrameFuzzSeeds)
#include "tst_TcpFrameFuzzSeeds.moc"
