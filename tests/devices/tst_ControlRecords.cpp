#include "ControlRecords.h"
#include "ControlRules.h"

#include <QtTest>

using namespace ControlRecords;

// The fixed-width reply records, byte for byte, and the server's small rules.
class tst_ControlRecords : public QObject
{
    Q_OBJECT
private slots:
    void statusRecord_data();
    void statusRecord();
    void informationRecordCutsOnlyThePlayerName_data();
    void informationRecordCutsOnlyThePlayerName();
    void settingsRecordsPadEveryField();
    void wifiKeyIsMaskedInTheLogText();
    void levelGateComparesText_data();
    void levelGateComparesText();
    void localPeers_data();
    void localPeers();
    void cursorRunsToEndThenStartsAgain();
    void requestFieldsReadWhatExists_data();
    void requestFieldsReadWhatExists();
};

void tst_ControlRecords::statusRecord_data()
{
    QTest::addColumn<StatusRecord>("record");
    QTest::addColumn<QString>("text");
    StatusRecord playing;
    playing.playlist = 2;
    playing.slide = 5;
    playing.elapsedMs = 1500;
    QTest::newRow("playing") << playing << QStringLiteral("00205000015003111000001000000000000001");
    StatusRecord unset = playing;
    unset.update = true;
    unset.playlist = -1;
    unset.slide = -1;
    unset.musicPlaylist = -1;
    unset.musicSlide = -1;
    QTest::newRow("update flag and -1 indexes")
        << unset << QStringLiteral("1-1-100001500311100000100-1-1000000001");
    StatusRecord large = playing;
    large.playlist = 100;
    large.slide = 123;
    large.volume = 7;
    large.musicElapsedMs = 123456789;
    QTest::newRow("three-digit slide shifts what follows")
        << large << QStringLiteral("0-11230000150031100700010000001234567891");
}

void tst_ControlRecords::statusRecord()
{
    QFETCH(StatusRecord, record);
    QTEST(text(record), "text");
}

void tst_ControlRecords::informationRecordCutsOnlyThePlayerName_data()
{
    QTest::addColumn<QString>("playerName");
    QTest::addColumn<QString>("nameField");
    const QString name39 = QString(39, QLatin1Char('n'));
    QTest::newRow("39 characters: padded") << name39 << name39 + QLatin1Char(' ');
    QTest::newRow("40 characters: 37 and dots")
        << QString(40, QLatin1Char('n')) << QString(37, QLatin1Char('n')) + QStringLiteral("...");
    QTest::newRow("non-ASCII counts characters")
        << QStringLiteral("Hôtel de Ville") << QStringLiteral("Hôtel de Ville").leftJustified(40);
}

void tst_ControlRecords::informationRecordCutsOnlyThePlayerName()
{
    QFETCH(QString, playerName);
    QFETCH(QString, nameField);
    InformationRecord r { QStringLiteral("NV00012345"), QStringLiteral("NULL"), QStringLiteral("NORVA"),
        QStringLiteral("KoBox"), QStringLiteral("V8.30"), QStringLiteral("NULL"), QStringLiteral("K7Q2"),
        QString(), QStringLiteral("https://maker.example.net/"), playerName, QStringLiteral("4") };
    const QString expected = QStringLiteral("NV00012345") + QStringLiteral("NULL").leftJustified(20)
        + QStringLiteral("NORVA").leftJustified(20) + QStringLiteral("KoBox").leftJustified(20)
        + QStringLiteral("V8.30     ") + QStringLiteral("NULL      ") + QStringLiteral("K7Q2      ")
        + QString(40, QLatin1Char(' ')) + QStringLiteral("https://maker.example.net/").leftJustified(40)
        + nameField + QStringLiteral("4");
    QCOMPARE(text(r), expected);
    QCOMPARE(text(r).size(), 221);
    // An overflowing value is never cut: it shifts the fields after it.
    r.serial = QStringLiteral("NV000123456789");
    QVERIFY(text(r).startsWith(QStringLiteral("NV000123456789NULL ")));
}

void tst_ControlRecords::settingsRecordsPadEveryField()
{
    const QString h = text(AddressRecord { QStringLiteral("raspberry4"), QStringLiteral("192.0.2.10"),
        QStringLiteral("B8:27:EB:00:00:01"), QStringLiteral("255.255.255.0"), QString(),
        QStringLiteral("https://prod.example.net/"), QStringLiteral("wss://ws.example.net") });
    QCOMPARE(h.size(), 180);
    QCOMPARE(h.mid(20, 20), QStringLiteral("192.0.2.10          "));
    QCOMPARE(h.mid(80, 20), QString(20, QLatin1Char(' ')));
    QCOMPARE(h.mid(140).trimmed(), QStringLiteral("wss://ws.example.net"));

    const QString i = text(NetworkRecord { QStringLiteral("STATIC"), QStringLiteral("192.0.2.10"),
        QStringLiteral("255.255.255.0"), QStringLiteral("192.0.2.1"), QStringLiteral("192.0.2.53") });
    QCOMPARE(i,
        QStringLiteral(
            "STATIC    192.0.2.10          255.255.255.0       192.0.2.1           192.0.2.53          "));

    const QString l = text(ScentRecord { QStringLiteral("CAP-1"), QStringLiteral("F-9"),
        QStringLiteral("Vanille"), QStringLiteral("42"), QStringLiteral("100") });
    QCOMPARE(l.size(), 88);
    QCOMPARE(l.mid(80), QStringLiteral("42  100 "));
}

void tst_ControlRecords::wifiKeyIsMaskedInTheLogText()
{
    const WifiScreenRecord j { QStringLiteral("1"), QStringLiteral("Boutique"), QStringLiteral("s3cr3t-k3y"),
        QStringLiteral("90"), QStringLiteral("1920"), QStringLiteral("1080") };
    const QString reply = text(j);
    QCOMPARE(reply.size(), 180);
    QCOMPARE(reply.mid(55, 100).trimmed(), QStringLiteral("s3cr3t-k3y"));
    const QString logged = maskedText(j);
    QVERIFY(!logged.contains(QStringLiteral("s3cr3t")));
    QCOMPARE(logged.mid(55, 100), QString(100, QLatin1Char('*')));
    QCOMPARE(logged.left(55), reply.left(55));
    QCOMPARE(logged.mid(155), reply.mid(155));
}

void tst_ControlRecords::levelGateComparesText_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("1") << QStringLiteral("1") << false;
    QTest::newRow("10 is below 2 as text") << QStringLiteral("10") << false;
    QTest::newRow("2") << QStringLiteral("2") << true;
    QTest::newRow("20") << QStringLiteral("20") << true;
    QTest::newRow("9") << QStringLiteral("9") << true;
}

void tst_ControlRecords::levelGateComparesText()
{
    QFETCH(QString, level);
    QTEST(ControlRules::levelAllows(level), "allowed");
    for (char letter : { 'K', 'Q', 'R', 'Y', 'Z' })
        QVERIFY(ControlRules::isGated(letter));
    for (char letter : { 'A', 'D', 'G', 'M', 'S', 'X' })
        QVERIFY(!ControlRules::isGated(letter));
}

void tst_ControlRecords::localPeers_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("local");
    QTest::newRow("loopback") << QStringLiteral("127.0.0.1") << true;
    QTest::newRow("loopback through the dual-stack socket") << QStringLiteral("::ffff:127.0.0.1") << true;
    QTest::newRow("other loopback address") << QStringLiteral("127.0.0.2") << true;
    QTest::newRow("IPv6 loopback") << QStringLiteral("::1") << true;
    QTest::newRow("this box's address") << QStringLiteral("192.0.2.10") << true;
    QTest::newRow("this box's address, mapped") << QStringLiteral("::ffff:192.0.2.10") << true;
    QTest::newRow("this box's IPv6 address") << QStringLiteral("2001:db8::10") << true;
    QTest::newRow("a neighbour") << QStringLiteral("192.0.2.11") << false;
    QTest::newRow("a neighbour, mapped") << QStringLiteral("::ffff:192.0.2.11") << false;
    QTest::newRow("no address") << QString() << false;
}

void tst_ControlRecords::localPeers()
{
    QFETCH(QString, peer);
    NetworkInterfaceInfo eth;
    eth.name = QStringLiteral("eth0");
    eth.running = true;
    eth.entries.append({ QStringLiteral("192.0.2.10"), QStringLiteral("255.255.255.0"), true });
    eth.entries.append({ QStringLiteral("2001:db8::10"), QStringLiteral("ffff:ffff:ffff:ffff::"), false });
    QTEST(ControlRules::isLocalPeer(QHostAddress(peer), { eth }), "local");
}

void tst_ControlRecords::cursorRunsToEndThenStartsAgain()
{
    int cursor = 0;
    QStringList replies;
    for (int i = 0; i < 4; ++i)
        replies << ControlRules::nextEntry({ QStringLiteral("un"), QStringLiteral("deux") }, cursor);
    QCOMPARE(replies, (QStringList { "un", "deux", "END", "un" }));
    cursor = 3;
    QCOMPARE(ControlRules::nextEntry({}, cursor), QStringLiteral("END"));
    QCOMPARE(cursor, 3); // an empty list leaves the cursor alone
    QCOMPARE(ControlRules::nextEntry({ QStringLiteral("un") }, cursor), QStringLiteral("END"));
    QCOMPARE(cursor, 0);
}

void tst_ControlRecords::requestFieldsReadWhatExists_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("number");
    QTest::newRow("whole field") << QByteArray("Y10203") << 2 << 2 << QStringLiteral("02") << 2;
    QTest::newRow("spaces round a number") << QByteArray("O 42") << 1 << 3 << QStringLiteral(" 42") << 42;
    QTest::newRow("negative") << QByteArray("R1-102") << 2 << 2 << QStringLiteral("-1") << -1;
    QTest::newRow("cut short by the payload") << QByteArray("Y1") << 1 << 2 << QStringLiteral("1") << 1;
    QTest::newRow("beyond the payload") << QByteArray("Y1") << 4 << 2 << QString() << 0;
    QTest::newRow("not a number") << QByteArray("Oabc") << 1 << 3 << QStringLiteral("abc") << 0;
    QTest::newRow("invalid UTF-8 reads as replacement") << QByteArray("S\xff"
                                                                      "1")
                                                        << 1 << 2
                                                        << QStringLiteral("\xfffd"
                                                                          "1")
                                                        << 0;
}

void tst_ControlRecords::requestFieldsReadWhatExists()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, position);
    QFETCH(int, width);
    const QString field = ControlRules::field(payload, position, width);
    QTEST(field, "field");
    QTEST(ControlRules::number(field), "number");
}

QTEST_APPLESS_MAIN(tst_ControlRecords)
#include "tst_ControlRecords.moc"
