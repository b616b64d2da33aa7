#include "UpdateRules.h"

#include <QHash>
#include <QtTest>

// The system update's choice of entry (serial lists, version, brand, sum) and its sum checks.
class tst_UpdateRules : public QObject
{
    Q_OBJECT
private slots:
    void selectsEntry_data();
    void selectsEntry();
    void checksEntry_data();
    void checksEntry();
    void matchesSums_data();
    void matchesSums();
    void descriptorAddress();
};

using Keys = QHash<QString, QString>;
Q_DECLARE_METATYPE(Keys)
Q_DECLARE_METATYPE(UpdateRules::Verdict)

void tst_UpdateRules::selectsEntry_data()
{
    QTest::addColumn<Keys>("descriptor");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("entry");

    const Keys range { { "MINDEX", "1" }, { "MSERIAL1", "100-200;350" } };
    QTest::newRow("more than ten entries: none examined")
        << Keys { { "MINDEX", "11" }, { "MSERIAL1", "ALL" } } << "150" << 0;
    QTest::newRow("no MINDEX") << Keys { { "MSERIAL1", "ALL" } } << "150" << 0;
    QTest::newRow("inside a range") << range << "150" << 1;
    QTest::newRow("a single number") << range << "350" << 1;
    QTest::newRow("just past a range") << range << "201" << -1;
    QTest::newRow("leading zeros compare as numbers") << range << "00150" << 1;
    QTest::newRow("ALL alone") << Keys { { "MINDEX", "1" }, { "MSERIAL1", "ALL" } } << "7" << 1;
    QTest::newRow("ALL after a list that leaves the box out")
        << Keys { { "MINDEX", "2" }, { "MSERIAL1", "5" }, { "MSERIAL2", "ALL" } } << "7" << -1;
    QTest::newRow("a later match replaces ALL")
        << Keys { { "MINDEX", "3" }, { "MSERIAL1", "ALL" }, { "MSERIAL2", "7" }, { "MSERIAL3", "ALL" } }
        << "7" << 2;
    QTest::newRow("the tenth entry is examined")
        << Keys { { "MINDEX", "10" }, { "MSERIAL10", "7" } } << "00007" << 10;
    // An empty item (a trailing ";") must not stand for a box without a numeric serial.
    QTest::newRow("no numeric serial matches no item")
        << Keys { { "MINDEX", "1" }, { "MSERIAL1", "100;" } } << "NULL" << -1;
    QTest::newRow("a range with a word end names nothing")
        << Keys { { "MINDEX", "1" }, { "MSERIAL1", "100-abc" } } << "150" << -1;
}

void tst_UpdateRules::selectsEntry()
{
    QFETCH(Keys, descriptor);
    QFETCH(QString, serial);
    QFETCH(int, entry);
    const auto lookup = [&](const QString &key) { return descriptor.value(key, QStringLiteral("NULL")); };
    QCOMPARE(UpdateRules::selectEntry(lookup, serial), entry);
}

void tst_UpdateRules::checksEntry_data()
{
    QTest::addColumn<QString>("boxVersion");
    QTest::addColumn<QString>("packageVersion");
    QTest::addColumn<QString>("entryBrand");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<UpdateRules::Verdict>("verdict");

    using V = UpdateRules::Verdict;
    const QString sum = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    QTest::newRow("three decimals: V8.300 is V8.30") << "V8.30"
                                                     << "V8.300"
                                                     << "" << sum << V::AlreadyInstalled;
    QTest::newRow("a newer version") << "V8.30"
                                     << "V8.31"
                                     << "" << sum << V::Install;
    QTest::newRow("an older version") << "V9.00"
                                      << "V8.50"
                                      << "" << sum << V::AlreadyInstalled;
    QTest::newRow("no MVERSION") << "V8.30"
                                 << "NULL"
                                 << "" << sum << V::AlreadyInstalled;
    QTest::newRow("MBRAND empty: any brand") << "V8.30"
                                             << "V8.31"
                                             << "" << sum << V::Install;
    QTest::newRow("MBRAND part of the brand") << "V8.30"
                                              << "V8.31"
                                              << "ORV" << sum << V::Install;
    QTest::newRow("MBRAND absent reads NULL: no brand") << "V8.30"
                                                        << "V8.31"
                                                        << "NULL" << sum << V::OtherBrand;
    QTest::newRow("MBRAND of another brand") << "V8.30"
                                             << "V8.31"
                                             << "VANTO" << sum << V::OtherBrand;
    QTest::newRow("MCS empty") << "V8.30"
                               << "V8.31"
                               << ""
                               << "" << V::BadChecksum;
    QTest::newRow("MCS NULL") << "V8.30"
                              << "V8.31"
                              << ""
                              << "NULL" << V::BadChecksum;
    QTest::newRow("MCS not hexadecimal") << "V8.30"
                                         << "V8.31"
                                         << ""
                                         << "0123XYZ" << V::BadChecksum;
}

void tst_UpdateRules::checksEntry()
{
    QFETCH(QString, boxVersion);
    QFETCH(QString, packageVersion);
    QFETCH(QString, entryBrand);
    QFETCH(QString, sum);
    QFETCH(UpdateRules::Verdict, verdict);
    QCOMPARE(UpdateRules::checkEntry(boxVersion, packageVersion, QStringLiteral("NORVA"), entryBrand, sum),
        verdict);
}

void tst_UpdateRules::matchesSums_data()
{
    QTest::addColumn<bool>("installer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("matches");

    const QString computed = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    QTest::newRow("installer, the whole sum") << true << computed << true;
    QTest::newRow("installer, part of the sum") << true << computed.mid(4, 8) << true;
    QTest::newRow("archive, part of the sum") << false << computed.mid(4, 8) << false;
    QTest::newRow("archive, the whole sum") << false << computed << true;
    QTest::newRow("archive, lower case") << false << computed.toLower() << false;
    QTest::newRow("installer, no sum") << true << "" << false;
    QTest::newRow("installer, NULL") << true << "NULL" << false;
    QTest::newRow("archive, no sum") << false << "" << false;
}

void tst_UpdateRules::matchesSums()
{
    QFETCH(bool, installer);
    QFETCH(QString, expected);
    QFETCH(bool, matches);
    const QString computed = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    QCOMPARE(installer ? UpdateRules::installerSumMatches(computed, expected)
                       : UpdateRules::archiveSumMatches(computed, expected),
        matches);
}

void tst_UpdateRules::descriptorAddress()
{
    QCOMPARE(UpdateRules::descriptorUrl(QStringLiteral("https://a.example/"), "lubox/UPDATE_SYST_RPI4/"),
        QStringLiteral("https://a.example/lubox/UPDATE_SYST_RPI4/update.lu"));
    QVERIFY(UpdateRules::descriptorUrl(QStringLiteral("https://a.example/"), nullptr).isEmpty());
}

QTEST_APPLESS_MAIN(tst_UpdateRules)
#include "tst_UpdateRules.moc"
