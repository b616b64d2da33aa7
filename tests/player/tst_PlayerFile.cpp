/*
 * Tests how PlayerFile splits the slide values of a player file and how it treats media names. For
 * each slide row a small file is written under a fresh TempDataRoot, loaded, and read back through
 * slideValues with a mask of slides to keep. The second test compares the quick check
 * isPlainMediaName with the full check checkedMediaName, which must leave plain names as they are.
 */
#include "PlayerFile.h"

#include "TempDataRoot.h"

#include <QtTest>

#include <memory>
#include <vector>

class tst_PlayerFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void slideValuesSplitAndFilter_data();
    void slideValuesSplitAndFilter();
    void plainMediaNamesPassTheFullCheckUnchanged_data();
    void plainMediaNamesPassTheFullCheckUnchanged();

private:
    std::unique_ptr<TempDataRoot> m_root;
};

// Qt Test runs init and cleanup around each data row, so no row can read the file written by
// another one.
void tst_PlayerFile::init()
{
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->isValid());
}

void tst_PlayerFile::cleanup()
{
    m_root.reset();
}

void tst_PlayerFile::slideValuesSplitAndFilter_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<bool>>("mask");
    QTest::addColumn<QStringList>("expected");

    const QList<bool> all4 { true, true, true, true };
    QTest::newRow("repeats of recent values")
        << "SLIDEDELAY"
        << "10|10|5|10" << all4 << QStringList { "10", "10", "5", "10" };
    // Guards against comparing by prefix: "10" after "100" must come out as "10", and "1" as "1".
    QTest::newRow("prefix of a recent value is not that value")
        << "SLIDEDELAY"
        << "100|10|1|100" << all4 << QStringList { "100", "10", "1", "100" };
    QTest::newRow("recent value is not a prefix of a longer one")
        << "SLIDEDELAY"
        << "1|10|100|1" << all4 << QStringList { "1", "10", "100", "1" };
    // Three separators make four parts, and the empty ones keep their places so that values still
    // line up with their slides.
    QTest::newRow("empty parts kept") << "SLIDEDELAY"
                                      << "||x|" << all4 << QStringList { "", "", "x", "" };
    QTest::newRow("masked out slides dropped")
        << "SLIDETYPE"
        << "A|B|A|C" << QList<bool> { true, false, false, true } << QStringList { "A", "C" };
    // The mask has two flags for six parts: A is dropped, B is kept, and C to F have no flag and
    // are kept.
    QTest::newRow("parts beyond the mask kept")
        << "SLIDETYPE"
        << "A|B|C|D|E|F" << QList<bool> { false, true } << QStringList { "B", "C", "D", "E", "F" };
    QTest::newRow("fewer parts than the mask") << "SLIDETYPE"
                                               << "A" << all4 << QStringList { "A" };
    // The null text makes the test leave the key out of the file, and the answer is then a single
    // "NULL" entry, not an empty list.
    QTest::newRow("missing key reads NULL") << "SLIDEOPACITY" << QString() << all4 << QStringList { "NULL" };
    QTest::newRow("more than the recent values") << "SLIDETYPE"
                                                 << "a|b|c|d|e|a|e|b" << QList<bool>(8, true)
                                                 << QStringList { "a", "b", "c", "d", "e", "a", "e", "b" };
    // A refused name turns into an empty entry and is not removed, so "a.png" stays at its slide
    // position.
    QTest::newRow("media name leaving the folder blanked each time")
        << "SLIDENAMEIMAGE"
        << "../x.png|a.png|../x.png|a.png" << all4 << QStringList { "", "a.png", "", "a.png" };
    QTest::newRow("media name with dots cleaned")
        << "SLIDENAMEIMAGE"
        << "MEDIA/../b.png|b.png" << QList<bool> { true, true } << QStringList { "b.png", "b.png" };
}

void tst_PlayerFile::slideValuesSplitAndFilter()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QList<bool>, mask);
    QFETCH(QStringList, expected);

    QByteArray file = "PRIORITE=\"Normale\"\r\n";
    // Tests for null and not for empty, because an empty text would still write the key with an
    // empty value.
    if (!text.isNull())
        file += key.toUtf8() + "=\"" + text.toUtf8() + "\"\r\n";
    QVERIFY(m_root->write(QStringLiteral("LUPLAYER/DATA/P/PLAYER.lupub"), file + "EMPREINTE="));
    PlayerFile player;
    QVERIFY(player.load(QStringLiteral("LUPLAYER/DATA/P/PLAYER.lupub")));

    // Each blanked name is reported, repeats included.
    for (const QString &value : expected) {
        // Expected warnings have to be registered before slideValues runs. The key is checked
        // because an empty entry under another key is just an empty part and causes no warning.
        if (key == QLatin1String("SLIDENAMEIMAGE") && value.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("hors de LUPLAYER")));
    }
    const std::vector<bool> keep(mask.begin(), mask.end());
    const QStringList values = player.slideValues(key, keep);
    QCOMPARE(values, expected);
    // A value read is never a null text; only a blanked media name is.
    if (!PlayerFile::isMediaKey(key)) {
        for (const QString &value : values)
            QVERIFY(!value.isNull());
    }
}

void tst_PlayerFile::plainMediaNamesPassTheFullCheckUnchanged_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");

    QTest::newRow("empty") << "" << true;
    QTest::newRow("relative") << "MEDIA/a.png" << true;
    QTest::newRow("single dots") << "MEDIA/a.b.c.png" << true;
    QTest::newRow("climb") << "../a.png" << false;
    // Two dots in a row make a name not plain even when they are inside a file name and climb
    // nowhere.
    QTest::newRow("dots inside a part") << "a..b.png" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive") << "C:/a.png" << false;
    QTest::newRow("address") << "http://h/a.png" << false;
    QTest::newRow("backslash") << "MEDIA\\a.png" << false;
    // Joined from pieces so that the nul character sits in the middle of a three-character text.
    QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false;
}

void tst_PlayerFile::plainMediaNamesPassTheFullCheckUnchanged()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);

    QCOMPARE(PlayerFile::isPlainMediaName(name), plain);
    // Code may skip the full check for a plain name only as long as that check returns the name
    // unchanged. For other names this test says nothing about the result.
    if (plain)
        QCOMPARE(PlayerFile::checkedMediaName(name), name);
}

QTEST_GUILESS_MAIN(tst_PlayerFile)
#include "tst_PlayerFile.moc"
