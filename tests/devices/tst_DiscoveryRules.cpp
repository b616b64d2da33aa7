#include "ControlRecords.h"
#include "DiscoveryRules.h"
#include "LogCapture.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<NetworkInterfaceInfo>)

namespace {

NetworkInterfaceInfo interface(
    const QString &name, const QStringList &ips, bool running = true, bool up = true, bool loopback = false)
{
    NetworkInterfaceInfo info;
    info.name = name;
    info.humanReadableName = name;
    info.running = running;
    info.up = up;
    info.loopback = loopback;
    for (const QString &ip : ips)
        info.entries.append({ ip, QStringLiteral("255.255.255.0"), !ip.contains(QLatin1Char(':')) });
    return info;
}

QStringList network(const QString &prefix)
{
    QStringList out;
    for (int host = 1; host <= 255; ++host)
        out.append(prefix + QString::number(host));
    return out;
}

// The kept text of a reply: letter, LEN and data.
QString kept(char letter, const QString &data)
{
    return QLatin1Char(letter)
        + QStringLiteral("%1").arg(data.toUtf8().size(), 2, 16, QLatin1Char('0')).toUpper() + data;
}

} // namespace

class tst_DiscoveryRules : public QObject
{
    Q_OBJECT
private slots:
    void addressListCoversEachNetworkOnce_data();
    void addressListCoversEachNetworkOnce();
    void informationIsReadAtItsOffsets_data();
    void informationIsReadAtItsOffsets();
    void statusIsReadAtItsOffsets_data();
    void statusIsReadAtItsOffsets();
    void pollDecides_data();
    void pollDecides();
};

void tst_DiscoveryRules::addressListCoversEachNetworkOnce_data()
{
    QTest::addColumn<QList<NetworkInterfaceInfo>>("interfaces");
    QTest::addColumn<QStringList>("onlyNames");
    QTest::addColumn<QStringList>("expected");
    const QStringList lan = network(QStringLiteral("192.168.1."));
    QTest::newRow("one address") << QList { interface("eth0", { "192.168.1.20" }) } << QStringList() << lan;
    QTest::newRow("ipsec skipped") << QList { interface("ipsec0", { "10.0.0.2" }),
        interface("eth0", { "192.168.1.20" }) }
                                   << QStringList() << lan;
    QTest::newRow("pdp_ip0 skipped") << QList { interface("pdp_ip0", { "10.0.0.2" }),
        interface("eth0", { "192.168.1.20" }) }
                                     << QStringList() << lan;
    QTest::newRow("IPSEC0 is scanned")
        << QList { interface("IPSEC0", { "192.168.1.20" }) } << QStringList() << lan;
    QTest::newRow("down, loopback, not running and IPv6-only skipped")
        << QList { interface("eth1", { "10.0.0.2" }, true, false),
               interface("lo", { "127.0.0.1" }, true, true, true), interface("eth2", { "10.0.1.2" }, false),
               interface("eth3", { "fe80::1", "2001:db8::2" }), interface("eth0", { "192.168.1.20" }) }
        << QStringList() << lan;
    QTest::newRow("IPv6 beside IPv4")
        << QList { interface("eth0", { "fe80::1", "192.168.1.20" }) } << QStringList() << lan;
    QTest::newRow("two addresses on one /24")
        << QList { interface("eth0", { "192.168.1.20", "192.168.1.21" }) } << QStringList() << lan;
    QTest::newRow("two interfaces on one network")
        << QList { interface("eth0", { "192.168.1.20" }), interface("wlan0", { "192.168.1.30" }) }
        << QStringList() << lan;
    QTest::newRow("two networks, in order")
        << QList { interface("eth0", { "192.168.1.20" }), interface("wlan0", { "10.1.2.3" }) }
        << QStringList() << lan + network(QStringLiteral("10.1.2."));
    QTest::newRow("unparsable entry")
        << QList { interface("eth0", { "box.local", "192.168.1.20" }) } << QStringList() << lan;
    QTest::newRow("restricted to one name")
        << QList { interface("eth0", { "192.168.1.20" }), interface("wlan0", { "10.1.2.3" }) }
        << QStringList { "wlan0" } << network(QStringLiteral("10.1.2."));
    QTest::newRow("restricted to lo: nothing")
        << QList { interface("lo", { "127.0.0.1" }, true, true, true), interface("eth0", { "192.168.1.20" }) }
        << QStringList { "lo" } << QStringList();
    QTest::newRow("no interface") << QList<NetworkInterfaceInfo>() << QStringList() << QStringList();
}

void tst_DiscoveryRules::addressListCoversEachNetworkOnce()
{
    QFETCH(QList<NetworkInterfaceInfo>, interfaces);
    QFETCH(QStringList, onlyNames);
    QFETCH(QStringList, expected);
    LogCapture log { { QStringLiteral("lubox.devices") } };
    QCOMPARE(DiscoveryRules::addressList(interfaces, onlyNames), expected);
    if (QByteArray(QTest::currentDataTag()).contains("ipsec")
        || QByteArray(QTest::currentDataTag()).contains("pdp"))
        QCOMPARE(log.count(QStringLiteral("Exclusion de l'interface ipsec ou pdp_ip0")), 1);
    if (QByteArray(QTest::currentDataTag()) == "unparsable entry")
        QVERIFY(log.contains(QStringLiteral("Failed to resolve hostname for box.local")));
}

void tst_DiscoveryRules::informationIsReadAtItsOffsets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields"); // serial, account, brand, model, version, domain, name, level
    QTest::addColumn<QString>("entry");

    ControlRecords::InformationRecord record { "NV00012345", "ACC  42", "VANTO", "KB-4", "V8.30", "AG", "SC",
        "75001_CLIENT", "https://maker.example.net/", "Accueil   Nord", "4" };
    const QString whole = ControlRecords::text(record);
    QTest::newRow("whole") << kept('G', whole)
                           << QStringList { "NV00012345", "ACC 42", "VANTO", "KB-4", "V8.30",
                                  "https://maker.example.net/", "Accueil Nord", "4" }
                           << "Accueil Nord;NV00012345;V8.30;127.0.0.9";
    record.playerName.clear();
    record.level = QStringLiteral("7");
    QTest::newRow("no player name: the model") << kept('G', ControlRecords::text(record))
                                               << QStringList { "NV00012345", "ACC 42", "VANTO", "KB-4",
                                                      "V8.30", "https://maker.example.net/", "", "7" }
                                               << "KB-4;NV00012345;V8.30;127.0.0.9";
    QTest::newRow("cut in the player name") << kept('G', whole.left(185))
                                            << QStringList { "NV00012345", "ACC 42", "VANTO", "KB-4", "V8.30",
                                                   "https://maker.example.net/", "Accue", "" }
                                            << "Accue;NV00012345;V8.30;127.0.0.9";
    QTest::newRow("cut in the serial")
        << kept('G', QStringLiteral("NV0")) << QStringList { "NV0", "", "", "", "", "", "", "" }
        << ";NV0;;127.0.0.9";
    QTest::newRow("letter alone") << QStringLiteral("G") << QStringList { "", "", "", "", "", "", "", "" }
                                  << ";;;127.0.0.9";
}

void tst_DiscoveryRules::informationIsReadAtItsOffsets()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QFETCH(QString, entry);
    const DiscoveryRules::BoxInformation box = DiscoveryRules::readInformation(text);
    QCOMPARE((QStringList { box.serial, box.account, box.brand, box.model, box.version, box.domain,
                 box.playerName, box.level }),
        fields);
    QCOMPARE(DiscoveryRules::nameEntry(box, QStringLiteral("127.0.0.9")), entry);
}

void tst_DiscoveryRules::statusIsReadAtItsOffsets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected"); // playlist, slide, elapsed
    ControlRecords::StatusRecord status;
    status.playlist = 2;
    status.slide = 5;
    status.elapsedMs = 1500;
    QTest::newRow("whole") << kept('D', ControlRecords::text(status)) << QList<int> { 2, 5, 1500 };
    status.update = true;
    status.playlist = 12;
    status.slide = -1;
    status.elapsedMs = 98765432;
    QTest::newRow("update flag, no slide")
        << kept('D', ControlRecords::text(status)) << QList<int> { 12, -1, 98765432 };
    QTest::newRow("cut in the elapsed time")
        << kept('D', ControlRecords::text(status).left(7)) << QList<int> { 12, -1, 98 };
    QTest::newRow("not numbers") << kept('D', QStringLiteral("0xx--abcdefgh")) << QList<int> { 0, 0, 0 };
    QTest::newRow("letter alone") << QStringLiteral("D") << QList<int> { 0, 0, 0 };
}

void tst_DiscoveryRules::statusIsReadAtItsOffsets()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    const DiscoveryRules::BoxStatus status = DiscoveryRules::readStatus(text);
    QCOMPARE((QList<int> { status.playlist, status.slide, status.elapsedMs }), expected);
}

void tst_DiscoveryRules::pollDecides_data()
{
    QTest::addColumn<QList<int>>("playlists");
    QTest::addColumn<QList<int>>("slides");
    QTest::addColumn<QList<int>>("elapsed");
    QTest::addColumn<int>("badPolls");
    QTest::addColumn<QList<int>>("spreads"); // playlist, slide, elapsed, count
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("next");
    const QList<int> two { 2, 2, 2 };
    const QList<int> five { 5, 5, 5 };
    QTest::newRow("in step") << two << five << QList { 1000, 1500, 2000 } << 2 << QList { 0, 0, 1000, 3 } << 0
                             << int(DiscoveryRules::NextPoll);
    QTest::newRow("time drift, first") << two << five << QList { 1000, 1500, 2100 } << 0
                                       << QList { 0, 0, 1100, 3 } << 1 << int(DiscoveryRules::NextPoll);
    QTest::newRow("time drift, second") << two << five << QList { 1000, 1500, 2100 } << 1
                                        << QList { 0, 0, 1100, 3 } << 2 << int(DiscoveryRules::NextPoll);
    QTest::newRow("time drift, third") << two << five << QList { 1000, 1500, 2100 } << 2
                                       << QList { 0, 0, 1100, 3 } << 0 << int(DiscoveryRules::MoveVideos);
    QTest::newRow("playlists differ, third")
        << QList { 2, 3 } << QList { 5, 5 } << QList { 1000, 1000 } << 2 << QList { 1, 0, 0, 2 } << 0
        << int(DiscoveryRules::RestartPlaylists);
    QTest::newRow("slides differ, third")
        << QList { 2, 2 } << QList { 5, 6 } << QList { 1000, 9000 } << 2 << QList { 0, 1, 8000, 2 } << 0
        << int(DiscoveryRules::RestartPlaylists);
    QTest::newRow("one box") << QList { 4 } << QList { 1 } << QList { 7000 } << 2 << QList { 0, 0, 0, 1 } << 0
                             << int(DiscoveryRules::NextPoll);
    QTest::newRow("no answer: in step") << QList<int>() << QList<int>() << QList<int>() << 2
                                        << QList { 0, 0, 0, 0 } << 0 << int(DiscoveryRules::NextPoll);
}

void tst_DiscoveryRules::pollDecides()
{
    QFETCH(QList<int>, playlists);
    QFETCH(QList<int>, slides);
    QFETCH(QList<int>, elapsed);
    QFETCH(int, badPolls);
    QFETCH(QList<int>, spreads);
    QFETCH(int, counter);
    QFETCH(int, next);
    const DiscoveryRules::Decision decision = DiscoveryRules::decide(playlists, slides, elapsed, badPolls);
    QCOMPARE((QList<int> {
                 decision.playlistSpread, decision.slideSpread, decision.elapsedSpread, decision.count }),
        spreads);
    QCOMPARE(decision.badPolls, counter);
    QCOMPARE(int(decision.next), next);
}

QTEST_GUILESS_MAIN(tst_DiscoveryRules)
#include "tst_DiscoveryRules.moc"
