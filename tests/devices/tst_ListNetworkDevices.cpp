#include "DiscoveryFixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

Q_DECLARE_METATYPE(FakeBox::Knobs)

using DiscoveryFixture::Group;

namespace {

constexpr int timeoutMs = 30000;

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

QStringList loopbackNetwork()
{
    QStringList out;
    for (int host = 1; host <= 255; ++host)
        out.append(QStringLiteral("127.0.0.%1").arg(host));
    return out;
}

} // namespace

class tst_ListNetworkDevices : public QObject
{
    Q_OBJECT
private slots:
    void firstScanWaitsForItsTimer_data();
    void firstScanWaitsForItsTimer();
    void slotsPadTheirFields();
    void compatibleLevelsJoinTheGroup();
    void nothingToScanFindsNothing_data();
    void nothingToScanFindsNothing();
    void aBoxAnsweringTwiceIsOneMember();
    void aBadReplyEndsItsLineOnly_data();
    void aBadReplyEndsItsLineOnly();
};

void tst_ListNetworkDevices::firstScanWaitsForItsTimer_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("firstScanMs");
    QTest::newRow("discovery only") << QStringLiteral("6") << 60000;
    QTest::newRow("master") << QStringLiteral("4") << 180000;
}

void tst_ListNetworkDevices::firstScanWaitsForItsTimer()
{
    QFETCH(QString, level);
    QFETCH(int, firstScanMs);
    Group group(level, 0);
    DeviceSettings::resetToDefaults(); // the real periods: this discovery never starts
    ListNetworkDevices &discovery = group.start();
    auto *first = discovery.findChild<QTimer *>(QStringLiteral("discoveryStart"));
    QVERIFY(first);
    QVERIFY(first->isActive());
    QVERIFY(first->isSingleShot());
    QCOMPARE(first->interval(), firstScanMs);
    QCOMPARE(group.stepTimer()->interval(), 10);
    QVERIFY(!group.stepTimer()->isActive());
    QVERIFY(discovery.addressList().isEmpty());
    QCOMPARE(discovery.getMessage(), QString());
    QCOMPARE(discovery.getIndiceRecherche(), 0);
}

void tst_ListNetworkDevices::slotsPadTheirFields()
{
    Group group(QStringLiteral("4"), 0);
    DeviceSettings::resetToDefaults();
    ListNetworkDevices &discovery = group.start();
    QSignalSpy sent(&discovery, &ListNetworkDevices::sendMessage);
    discovery.slotSendSynchro();
    discovery.slotSendVideoSynchro(QStringLiteral("15"));
    discovery.slotSendVideoSynchro(QStringLiteral("123456"));
    discovery.slotSendNfcCode(QStringLiteral("04 A2"), 2000);
    discovery.slotSynchroTime(700); // only kept: the polls send it
    QList<QPair<char, QString>> frames;
    for (const QList<QVariant> &arguments : std::as_const(sent))
        frames.append({ arguments.at(0).value<char>(), arguments.at(1).toString() });
    QCOMPARE(frames,
        (QList<QPair<char, QString>> {
            { 'K', "-1  " }, { 'K', "15  " }, { 'K', "123456" }, { 'Q', "04 A2               " } }));
    QCOMPARE(discovery.synchroTime(), 700);
}

void tst_ListNetworkDevices::compatibleLevelsJoinTheGroup()
{
    // Boxes at 127.0.0.2 to 127.0.0.6; the one at level "5" has no player name.
    Group group(QStringLiteral("6"), 5);
    const QStringList levels { "4", "5", "7", "6", "1" };
    for (int i = 0; i < 5; ++i)
        group.box(i).information.level = levels.at(i);
    group.box(1).information.playerName.clear();
    ListNetworkDevices &discovery = group.start();

    QTRY_COMPARE_WITH_TIMEOUT(discovery.getMessage(), QStringLiteral("Recherche terminée"), timeoutMs);
    QCOMPARE(discovery.addressList(), loopbackNetwork());
    QCOMPARE(discovery.getIndiceRecherche(), 0);
    QVERIFY(!group.stepTimer()->isActive());
    QCOMPARE(sorted(discovery.controlList()), (QStringList { "127.0.0.2", "127.0.0.3", "127.0.0.4" }));
    QCOMPARE(sorted(discovery.getNameList()),
        (QStringList { "Accueil;NV00000001;V8.30;127.0.0.2", "Accueil;NV00000003;V8.30;127.0.0.4",
            "KB-4;NV00000002;V8.30;127.0.0.3" }));
    QVERIFY(group.log.contains(QStringLiteral("Adresse IP: 127.0.0.2")));
    QVERIFY(group.log.contains(QStringLiteral("Adresse IP *NFC_SLAVE*: 127.0.0.4")));
    QVERIFY(!group.log.contains(QStringLiteral("Adresse IP: 127.0.0.5")));
    // Discovery only: the members get a connection each, and no poll.
    for (int i = 0; i < 3; ++i)
        QTRY_COMPARE_WITH_TIMEOUT(group.box(i).connections(), 2, timeoutMs);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(group.box(i).received(), QStringList { "G" });
}

void tst_ListNetworkDevices::nothingToScanFindsNothing_data()
{
    QTest::addColumn<bool>("interfaces");
    QTest::newRow("the loopback alone, as tests and demos restrict it") << true;
    QTest::newRow("no interface") << false;
}

void tst_ListNetworkDevices::nothingToScanFindsNothing()
{
    QFETCH(bool, interfaces);
    Group group(QStringLiteral("4"), 1);
    if (interfaces) {
        NetworkInterfaceInfo lo = DiscoveryFixture::testInterface(QStringLiteral("127.0.0.1"));
        lo.name = lo.humanReadableName = QStringLiteral("lo");
        lo.loopback = true;
        group.interfaces.prepend(lo);
        DeviceSettings::setDiscoveryInterfaces({ QStringLiteral("lo") });
    } else {
        group.interfaces.clear();
    }
    ListNetworkDevices &discovery = group.start(interfaces);
    QTRY_COMPARE_WITH_TIMEOUT(
        discovery.getMessage(), QStringLiteral("Aucun appareil compatible trouvé"), timeoutMs);
    QCOMPARE(discovery.getIndiceRecherche(), 110);
    QVERIFY(!group.stepTimer()->isActive());
    QVERIFY(discovery.addressList().isEmpty());
    QCOMPARE(group.box(0).connections(), 0);
}

void tst_ListNetworkDevices::aBoxAnsweringTwiceIsOneMember()
{
    Group group(QStringLiteral("6"), 2);
    group.box(0).knobs.doubleAnswer = true;
    ListNetworkDevices &discovery = group.start();
    QTRY_COMPARE_WITH_TIMEOUT(discovery.getMessage(), QStringLiteral("Recherche terminée"), timeoutMs);
    QCOMPARE(discovery.getNameList().size(), 2);
    QCOMPARE(sorted(discovery.controlList()), (QStringList { "127.0.0.2", "127.0.0.3" }));

    // The next discovery, once asked for: its "G" reaches each box through the members' clients
    // too, so the double answerer answers four times.
    discovery.slotUpdateTcpDevicesDiscover();
    QTRY_COMPARE_WITH_TIMEOUT(group.box(1).count('G'), 3, timeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(discovery.getMessage(), QStringLiteral("Recherche terminée"), timeoutMs);
    QCOMPARE(sorted(discovery.getNameList()),
        (QStringList { "Accueil;NV00000001;V8.30;127.0.0.2", "Accueil;NV00000002;V8.30;127.0.0.3" }));
    QCOMPARE(sorted(discovery.controlList()), (QStringList { "127.0.0.2", "127.0.0.3" }));

    // What the player sends reaches each member once, through its one client.
    discovery.slotSendMessage('D', QString());
    discovery.slotSendMessage('N', QString());
    QVERIFY(group.waitForAll('N', 1));
    QCOMPARE(group.box(0).count('D'), 1);
    QCOMPARE(group.box(1).count('D'), 1);
}

void tst_ListNetworkDevices::aBadReplyEndsItsLineOnly_data()
{
    QTest::addColumn<FakeBox::Knobs>("knobs");
    QTest::addColumn<QString>("logged"); // the one line the fault gives; empty: none
    QTest::addColumn<bool>("listed");
    FakeBox::Knobs knobs;
    knobs.badChecksum = true;
    QTest::newRow("bad checksum") << knobs
                                  << QStringLiteral(
                                         "ERREUR011: le Checksum du message n'est pas correct.</em> "
                                         "(127.0.0.2)")
                                  << false;
    knobs = {};
    knobs.badLength = true;
    QTest::newRow("bad LEN") << knobs << QStringLiteral("Taille reçu=221 Taille calculé=255 (127.0.0.2)")
                             << false;
    knobs = {};
    knobs.shortRecord = 100;
    QTest::newRow("short record") << knobs
                                  << QStringLiteral("Réponse G incomplète de 127.0.0.2 (103 caractères)")
                                  << false;
    knobs = {};
    knobs.garbage = true;
    QTest::newRow("garbage") << knobs << QStringLiteral("Taille reçu=2 Taille calculé=\"ar\" (127.0.0.2)")
                             << false;
    knobs = {};
    knobs.invalidUtf8 = true;
    QTest::newRow("invalid UTF-8 in the player name")
        << knobs << QStringLiteral("Taille reçu=223 Taille calculé=221 (127.0.0.2)") << false;
    knobs = {};
    knobs.answerLetter = 'x';
    QTest::newRow("unknown letter") << knobs << QStringLiteral("Réponse ignorée de 127.0.0.2: x") << false;
    knobs = {};
    knobs.closeMidFrame = true;
    QTest::newRow("closed mid-frame")
        << knobs << QStringLiteral("abandonnée à la fermeture (114 octets) de 127.0.0.2") << false;
    knobs = {};
    knobs.lateMs = 5000;
    QTest::newRow("too late") << knobs << QString() << false;
    knobs = {};
    knobs.slow = true;
    QTest::newRow("slow") << knobs << QString() << true;
}

void tst_ListNetworkDevices::aBadReplyEndsItsLineOnly()
{
    QFETCH(FakeBox::Knobs, knobs);
    QFETCH(QString, logged);
    QFETCH(bool, listed);
    Group group(QStringLiteral("4"), 3);
    group.box(0).knobs = knobs;
    ListNetworkDevices &discovery = group.start();

    // The healthy boxes are listed and polled.
    QTRY_VERIFY_WITH_TIMEOUT(group.box(1).count('D') >= 1 && group.box(2).count('D') >= 1, timeoutMs);
    QStringList members { "127.0.0.3", "127.0.0.4" };
    if (listed)
        members.prepend(QStringLiteral("127.0.0.2"));
    QCOMPARE(sorted(discovery.controlList()), members);
    QCOMPARE(discovery.getNameList().size(), members.size());
    if (listed)
        QTRY_VERIFY_WITH_TIMEOUT(group.box(0).count('D') >= 1, timeoutMs);
    else
        QCOMPARE(group.box(0).count('D'), 0);
    if (!logged.isEmpty())
        QCOMPARE(group.log.count(logged), 1);
    QVERIFY2(group.log.lineContaining(QStringLiteral("(127.0.0.3)")).isEmpty(),
        qPrintable(group.log.lineContaining(QStringLiteral("(127.0.0.3)"))));
}

QTEST_GUILESS_MAIN(tst_ListNetworkDevices)
#include "tst_ListNetworkDevices.moc"
