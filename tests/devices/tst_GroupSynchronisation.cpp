#include "DiscoveryFixture.h"

#include <QtTest>

using DiscoveryFixture::Group;

namespace {

constexpr int timeoutMs = 60000;

// One poll's answers, a box after the other: "playlist/slide/elapsed", or "-" for none.
std::optional<ControlRecords::StatusRecord> status(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    ControlRecords::StatusRecord record;
    record.playlist = parts.at(0).toInt();
    record.slide = parts.at(1).toInt();
    record.elapsedMs = parts.at(2).toInt();
    return record;
}

} // namespace

class tst_GroupSynchronisation : public QObject
{
    Q_OBJECT
private slots:
    void pollsCorrectTheGroup_data();
    void pollsCorrectTheGroup();
};

void tst_GroupSynchronisation::pollsCorrectTheGroup_data()
{
    QTest::addColumn<QStringList>("polls"); // the last one repeats
    QTest::addColumn<int>("synchroTime");
    QTest::addColumn<QString>("frames"); // what each box receives first, "_" for a space
    const QString drift = QStringLiteral("2/5/1000 2/5/1500 2/5/2100");
    const QString inStep = QStringLiteral("2/5/1000 2/5/1500 2/5/2000");
    QTest::newRow("time drift thrice moves the videos")
        << QStringList { drift, drift, drift, inStep } << 500 << QStringLiteral("G D D D K:500_ D D");
    QTest::newRow("a poll in step starts the count again") << QStringList { drift, drift, inStep, drift,
        drift, drift, inStep } << 500 << QStringLiteral("G D D D D D D K:500_ D");
    QTest::newRow("playlists apart restart them") << QStringList { "2/5/1000 3/5/1000 2/5/1000",
        "2/5/1000 3/5/1000 2/5/1000", "2/5/1000 3/5/1000 2/5/1000", "0/0/100 0/0/100 0/0/100" }
                                                  << 500 << QStringLiteral("G D D D Y:10000 D D");
    QTest::newRow("a silent box is left out")
        << QStringList { "2/5/1000 2/5/1200 -" } << 500 << QStringLiteral("G D D D D");
    QTest::newRow("no answer counts as in step")
        << QStringList { "- - -" } << 500 << QStringLiteral("G D D D D");
    QTest::newRow("a time of five digits goes whole")
        << QStringList { drift, drift, drift, inStep } << 12345 << QStringLiteral("G D D D K:12345 D");
}

void tst_GroupSynchronisation::pollsCorrectTheGroup()
{
    QFETCH(QStringList, polls);
    QFETCH(int, synchroTime);
    QFETCH(QString, frames);
    Group group(QStringLiteral("4"), 3);
    for (int i = 0; i < 3; ++i) {
        group.box(i).statuses.clear();
        for (const QString &poll : std::as_const(polls))
            group.box(i).statuses.append(status(poll.split(QLatin1Char(' ')).at(i)));
    }
    ListNetworkDevices &discovery = group.start();
    discovery.slotSynchroTime(synchroTime);

    QStringList expected;
    for (const QString &frame : frames.split(QLatin1Char(' ')))
        expected.append(QString(frame).replace(QLatin1Char('_'), QLatin1Char(' ')));
    QVERIFY(group.waitForAll('D', int(expected.count(QStringLiteral("D"))), timeoutMs));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(group.box(i).received().mid(0, expected.size()), expected);
    QCOMPARE(discovery.controlList().size(), 3);
}

QTEST_GUILESS_MAIN(tst_GroupSynchronisation)
#include "tst_GroupSynchronisation.moc"
