/*
 * Feeds small player lists to PlayerClassifier::classify and checks how each priority is sorted:
 * Haute sets an index and a timer period, Ticket sets its own index in ticket mode, and other
 * named priorities become event records. The lists come from listsWith, which keeps names,
 * priorities and frequencies in step by index. The boolean passed to classify is the ticket mode,
 * which changes the outcome for both Haute and Ticket.
 */
#include "PlayerClassifier.h"

#include <QtTest>

class tst_PlayerClassifier : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void frequenceGivesPeriod_data();
    void frequenceGivesPeriod();
    void hauteArmsTimerWithLastHautePeriod();
    void hauteInTicketModeStoresIndexOnly();
    void ticketPlayerDependsOnTicketMode();
    void playerWithoutPriorityDoesNotSilenceHaute_data();
    void playerWithoutPriorityDoesNotSilenceHaute();
    void otherPrioritiesBecomeEventRecordsInOrder();
};

namespace {
// Builds parallel lists in which player i is named "P" plus i, so an expected record can be read
// off its position. Frequencies may be shorter than priorities, and each missing one becomes
// "NULL".
PlayerLists listsWith(const QStringList &priorities, const QStringList &frequences = {})
{
    PlayerLists lists;
    for (int i = 0; i < priorities.size(); ++i) {
        lists.PrioriteLIST.append(priorities.at(i));
        lists.nomPlaylistLIST.append(QStringLiteral("P%1").arg(i));
        lists.frequenceLIST.append(frequences.value(i, QStringLiteral("NULL")));
    }
    return lists;
}
} // namespace

void tst_PlayerClassifier::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
}

void tst_PlayerClassifier::frequenceGivesPeriod_data()
{
    QTest::addColumn<QString>("frequence");
    QTest::addColumn<int>("milliseconds");
    // Two parts are hours and minutes: 5 × 60,000 ms = 300,000. Three parts add seconds, so
    // 00:01:30 gives 90,000.
    QTest::newRow("five minutes") << "00:05" << 300000;
    QTest::newRow("one hour two minutes") << "01:02" << 3720000;
    QTest::newRow("hh:mm:ss") << "00:01:30" << 90000;
    // Ten seconds is the floor. Texts that give no usable time, such as "0:5", "NULL" or an empty
    // one, end at the same 10,000 ms.
    QTest::newRow("four seconds raised to ten") << "00:00:04" << 10000;
    QTest::newRow("three characters") << "0:5" << 10000;
    QTest::newRow("NULL") << "NULL" << 10000;
    QTest::newRow("empty") << "" << 10000;
}

void tst_PlayerClassifier::frequenceGivesPeriod()
{
    QFETCH(QString, frequence);
    QFETCH(int, milliseconds);
    QCOMPARE(PlayerClassifier::frequenceMs(frequence), milliseconds);
    // The same text goes through classify as well, so the period stored in the result must agree
    // with the direct conversion.
    const PlayerClassifier::Result result
        = PlayerClassifier::classify(listsWith({ "Normale", "Haute" }, { "", frequence }), false);
    QCOMPARE(result.indiceBoucleHaute, 1);
    QCOMPARE(result.freq, milliseconds);
}

void tst_PlayerClassifier::hauteArmsTimerWithLastHautePeriod()
{
    // Players 0 and 2 are both Haute. The later one wins, so the period is 10 minutes (600,000 ms)
    // and not 5, and neither of them becomes an event record, which leaves the Normale player
    // alone in that list.
    const PlayerClassifier::Result result = PlayerClassifier::classify(
        listsWith({ "Haute", "Normale", "Haute" }, { "00:05", "", "00:10" }), false);
    QCOMPARE(result.indiceBoucleHaute, 2);
    QCOMPARE(result.freq, 600000);
    QCOMPARE(result.evenements.size(), 1);
    QCOMPARE(result.indiceTicket, -1);
}

void tst_PlayerClassifier::hauteInTicketModeStoresIndexOnly()
{
    const PlayerClassifier::Result result
        = PlayerClassifier::classify(listsWith({ "Normale", "Haute" }, { "", "00:05" }), true);
    QCOMPARE(result.indiceBoucleHaute, 1);
    // The period stays 0 although the player has "00:05"; outside ticket mode the same text would
    // give 300,000.
    QCOMPARE(result.freq, 0);
}

void tst_PlayerClassifier::ticketPlayerDependsOnTicketMode()
{
    const PlayerLists lists = listsWith({ "Normale", "Ticket" });
    const PlayerClassifier::Result ticketMode = PlayerClassifier::classify(lists, true);
    QCOMPARE(ticketMode.indiceTicket, 1);
    // A record holds the player's name, its priority and its index in the lists. In ticket mode
    // the Ticket player is left out of the records; in plain mode it is an ordinary record and no
    // ticket index is set.
    QCOMPARE(ticketMode.evenements, (QList<EvenementEntry> { { "P0", "Normale", 0 } }));

    const PlayerClassifier::Result plain = PlayerClassifier::classify(lists, false);
    QCOMPARE(plain.indiceTicket, -1);
    QCOMPARE(plain.evenements, (QList<EvenementEntry> { { "P0", "Normale", 0 }, { "P1", "Ticket", 1 } }));
}

void tst_PlayerClassifier::playerWithoutPriorityDoesNotSilenceHaute_data()
{
    QTest::addColumn<QStringList>("priorities");
    QTest::addColumn<int>("haute");
    QTest::newRow("empty after Haute") << QStringList { "Normale", "Haute", "" } << 1;
    QTest::newRow("empty before Haute") << QStringList { "", "Haute" } << 1;
    QTest::newRow("NULL after Haute") << QStringList { "Haute", "NULL" } << 0;
}

void tst_PlayerClassifier::playerWithoutPriorityDoesNotSilenceHaute()
{
    QFETCH(QStringList, priorities);
    QFETCH(int, haute);
    QStringList frequences;
    // Only the Haute player gets a usable period, so 300,000 ms in the result can have come from
    // no other player.
    for (const QString &p : priorities)
        frequences.append(p == QLatin1String("Haute") ? QStringLiteral("00:05") : QString());
    const PlayerClassifier::Result result
        = PlayerClassifier::classify(listsWith(priorities, frequences), false);
    QCOMPARE(result.indiceBoucleHaute, haute);
    QCOMPARE(result.freq, 300000);
    // Players without a role are no trigger targets either.
    for (const EvenementEntry &entry : result.evenements)
        QVERIFY(!entry.listeIndiceEvenement.isEmpty() && entry.listeIndiceEvenement != QLatin1String("NULL"));
}

void tst_PlayerClassifier::otherPrioritiesBecomeEventRecordsInOrder()
{
    // The match is exact in case: "haute" at 1 becomes a record, while "Haute" at 8 sets the
    // index. P9 therefore sits at position 8 of the records but keeps player index 9, so a
    // record's position must not be used as a player index.
    const PlayerClassifier::Result result
        = PlayerClassifier::classify(listsWith({ "Normale", "haute", "Texte", "Musique", "Mosaique",
                                         "Evenement Noel", "NFC1", "Homme", "Haute", "Femme" }),
            false);
    const QList<EvenementEntry> expected = { { "P0", "Normale", 0 }, { "P1", "haute", 1 },
        { "P2", "Texte", 2 }, { "P3", "Musique", 3 }, { "P4", "Mosaique", 4 }, { "P5", "Evenement Noel", 5 },
        { "P6", "NFC1", 6 }, { "P7", "Homme", 7 }, { "P9", "Femme", 9 } };
    QCOMPARE(result.evenements, expected);
    QCOMPARE(result.indiceBoucleHaute, 8);
}

QTEST_GUILESS_MAIN(tst_PlayerClassifier)
#include "tst_PlayerClassifier.moc"
