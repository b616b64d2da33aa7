#include "SyncRules.h"
#include "TempDataRoot.h"
#include "classParam.h"
#include "classVersion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace SyncRules;

// The engine's plain rules, fed tables.
class tst_SyncRules : public QObject
{
    Q_OBJECT
private slots:
    void versionNumbers_data();
    void versionNumbers();
    void interfaceChoice_data();
    void interfaceChoice();
    void deviceCodes_data();
    void deviceCodes();
    void summaryIsGolden();
    void powerTexts_data();
    void powerTexts();
    void nextUpdateTime_data();
    void nextUpdateTime();
    void fileSums();
    void logPurgeKeepsNewest();
};

using Interfaces = QList<NetworkInterfaceInfo>;
Q_DECLARE_METATYPE(Interfaces)

namespace {
NetworkInterfaceInfo interface(
    const QString &name, const QString &mac, const QString &ip, bool running = true, bool loopback = false)
{
    NetworkInterfaceInfo info;
    info.name = name;
    info.hardwareAddress = mac;
    info.running = running;
    info.loopback = loopback;
    if (!ip.isEmpty())
        info.entries.append({ ip, QStringLiteral("255.255.255.0"), !ip.contains(QLatin1Char(':')) });
    return info;
}
} // namespace

void tst_SyncRules::versionNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    QTest::newRow("V8.30") << "V8.30" << 2 << 8.3;
    QTest::newRow("V10.125 at 2") << "V10.125" << 2 << 10.12;
    QTest::newRow("V10.125 at 3") << "V10.125" << 3 << 10.125;
    QTest::newRow("V8.301 like V8.30") << "V8.301" << 2 << 8.3;
    QTest::newRow("12") << "12" << 2 << 12.0;
    QTest::newRow("123 whole") << "123" << 2 << 123.0;
    QTest::newRow("NULL") << "NULL" << 2 << 0.0;
    QTest::newRow("empty") << "" << 2 << 0.0;
}

void tst_SyncRules::versionNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QCOMPARE(numeroVersion(text, decimals), expected);
}

void tst_SyncRules::interfaceChoice_data()
{
    QTest::addColumn<Interfaces>("interfaces");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("deviceMac");

    const auto lo = interface("lo", "00:00:00:00:00:00", "127.0.0.1", true, true);
    const auto eth = interface("eth0", "B8:27:EB:00:00:01", "192.168.1.10");
    const auto wlan = interface("wlan0", "B8:27:EB:00:00:02", "10.0.0.5");
    QTest::newRow("eth0 then wlan0: the last wins") << Interfaces { lo, eth, wlan } << "10.0.0.5"
                                                    << "B8:27:EB:00:00:02"
                                                    << "CONNEXION WIFI"
                                                    << "B8:27:EB:00:00:02";
    QTest::newRow("wired only") << Interfaces { lo, eth } << "192.168.1.10"
                                << "B8:27:EB:00:00:01"
                                << "CONNEXION FILAIRE"
                                << "B8:27:EB:00:00:01";
    QTest::newRow("169.254 never chosen")
        << Interfaces { eth, interface("wlan0", "B8:27:EB:00:00:02", "169.254.3.4") } << "192.168.1.10"
        << "B8:27:EB:00:00:01"
        << "CONNEXION FILAIRE"
        << "B8:27:EB:00:00:02";
    QTest::newRow("a stopped interface is skipped")
        << Interfaces { eth, interface("wlan0", "B8:27:EB:00:00:02", "10.0.0.5", false) } << "192.168.1.10"
        << "B8:27:EB:00:00:01"
        << "CONNEXION FILAIRE"
        << "B8:27:EB:00:00:02";
    QTest::newRow("loopback only") << Interfaces { lo } << ""
                                   << ""
                                   << ""
                                   << "00:00:00:00:00:00";
    QTest::newRow("no interface") << Interfaces {} << ""
                                  << ""
                                  << ""
                                  << "";
}

void tst_SyncRules::interfaceChoice()
{
    QFETCH(Interfaces, interfaces);
    QFETCH(QString, ip);
    QFETCH(QString, mac);
    QFETCH(QString, connection);
    QFETCH(QString, deviceMac);
    QCOMPARE(chooseIpAddress(interfaces), ip);
    const AddressOwner owner = addressOwner(interfaces, ip);
    QCOMPARE(owner.mac, mac);
    QCOMPARE(connectionType(interfaces, owner.mac, QStringLiteral("debian")), connection);
    QCOMPARE(deviceCodeMac(interfaces, owner.mac), deviceMac);
}

void tst_SyncRules::deviceCodes_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<int>("length");
    QTest::newRow("12 digits") << "B827EB000002" << 24;
    QTest::newRow("20 digits (infiniband-like)") << "0123456789ABCDEF0123" << 40;
    QTest::newRow("cut at 50") << "0123456789ABCDEF0123456789ABCDEF" << 50;
    QTest::newRow("empty: fallback") << "" << 10;
}

void tst_SyncRules::deviceCodes()
{
    QFETCH(QString, mac);
    QFETCH(int, length);
    const QString key = QStringLiteral("3C5A9E17B2");
    const QString code = deviceCode(mac, key, QStringLiteral("0F0F0F0F0F"));
    QCOMPARE(code.size(), length);
    if (mac.isEmpty())
        QCOMPARE(code, QStringLiteral("0F0F0F0F0F"));
    else
        QCOMPARE(code, classParam::cryptKey(key, mac).left(50));
}

void tst_SyncRules::summaryIsGolden()
{
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    classVersion::setVersionName(QStringLiteral("NORVA"));
    classVersion::setSystem(QStringLiteral("raspberry5"));
    classVersion::setNomCompteAssociation(QString());
    classVersion::setNomDeDomaine(QStringLiteral("http://127.0.0.1:9/"));
    classVersion::setNomDeDomaineProduction(QStringLiteral("http://127.0.0.1:9/"));
    classVersion::setWebSocket(QStringLiteral("ws://127.0.0.1:9"));
    classVersion::setCode(QStringLiteral("ABCD"));
    classVersion::setTelecommande(QStringLiteral("2"));
    classVersion::setSystemTrayTime(QStringLiteral("0"));
    classVersion::setMoveX(QStringLiteral("-1"));
    classVersion::setMoveY(QStringLiteral("-1"));
    classVersion::setScreenH(QStringLiteral("-1"));
    classVersion::setScreenW(QStringLiteral("-1"));
    const QString expected = QStringLiteral("[START KO-BOX]\n"
                                            "        BRAND: NORVA\n"
                                            "       MODEL: KoBox\n"
                                            "        NAME: NORVA\n"
                                            "      SYSTEM: raspberry5\n"
                                            " ASSOCIATION: \n"
                                            "      DOMAIN: http://127.0.0.1:9/\n"
                                            "  PRODUCTION: http://127.0.0.1:9/\n"
                                            "   WEBSOCKET: ws://127.0.0.1:9\n"
                                            "        CODE: ABCD\n"
                                            "      REMOTE: 2\n"
                                            "   TRAY TIME: 0\n"
                                            "      MOVE X: -1\n"
                                            "      MOVE Y: -1\n"
                                            "    SCREEN H: -1\n"
                                            "    SCREEN W: -1\n"
                                            "    KO-BOX n°: 00042\n"
                                            "     VERSION: ")
        + classVersion::Version()
        + QStringLiteral("\n"
                         "    TV MODEL: \n"
                         "  RESOLUTION: 1920x1080\n"
                         "  CONNECTION: CONNEXION WIFI\n");
    QCOMPARE(startupSummary(
                 QStringLiteral("00042"), QStringLiteral("1920x1080"), QStringLiteral("CONNEXION WIFI")),
        expected);
}

void tst_SyncRules::powerTexts_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no rows") << QList<QStringList> {} << QStringList {} << "";
    QTest::newRow("one row") << QList<QStringList> { { "08:00", "20:00", "135" } } << QStringList { "135" }
                             << "1: 08:00/20:00/135\n";
    QTest::newRow("first row off") << QList<QStringList> { { "--:--", "--:--", "0" },
        { "08:00", "20:00", "1" } } << QStringList { "0", "1" }
                                   << "OFF";
    QTest::newRow("empty and half rows skipped") << QList<QStringList> {
        { "08:00", "12:00", "12" }, {}, { "13:00", "--:--", "0" }, { "14:00", "18:00", "5" }
    } << QStringList { "12", "", "0", "5" } << "1: 08:00/12:00/12\n4: 14:00/18:00/5\n";
}

void tst_SyncRules::powerTexts()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, days);
    QFETCH(QString, expected);
    QCOMPARE(powerText(rows, days), expected);
}

void tst_SyncRules::nextUpdateTime_data()
{
    QTest::addColumn<QString>("hhmm");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QTime>("expected");
    // a = (draw % 501 + serial) % 480; b = (a + 60 h + m) % 120 minutes later.
    QTest::newRow("zero draw, zero serial") << "1000"
                                            << "NULL" << 0 << QTime(10, 0);
    QTest::newRow("serial counts") << "1000"
                                   << "00007" << 0 << QTime(10, 7);
    QTest::newRow("draw modulo 501") << "0000"
                                     << "0" << 502 << QTime(0, 1);
    QTest::newRow("wraps past midnight") << "2330"
                                         << "0" << 60 << QTime(0, 0);
}

void tst_SyncRules::nextUpdateTime()
{
    QFETCH(QString, hhmm);
    QFETCH(QString, serial);
    QFETCH(int, draw);
    QFETCH(QTime, expected);
    QCOMPARE(calculHeureMajSyst(hhmm, serial, draw), expected);
}

void tst_SyncRules::fileSums()
{
    TempDataRoot root;
    QByteArray bytes(100000, 'x');
    bytes += "tail";
    QVERIFY(root.write(QStringLiteral("f.bin"), bytes));
    QCOMPARE(fileMd5(root.path(QStringLiteral("f.bin"))),
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper()));
    QVERIFY(root.write(QStringLiteral("empty"), QByteArray()));
    QCOMPARE(fileMd5(root.path(QStringLiteral("empty"))), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    QCOMPARE(fileMd5(root.path(QStringLiteral("missing"))), QString());
    // Opens, then fails on the first read: no sum of a part may come back.
    if (QFileInfo::exists(QStringLiteral("/proc/self/mem")))
        QCOMPARE(fileMd5(QStringLiteral("/proc/self/mem")), QString());
}

void tst_SyncRules::logPurgeKeepsNewest()
{
    TempDataRoot root;
    const QString folder = root.path(QStringLiteral("DATA/LOG/"));
    QVERIFY(QDir().mkpath(folder));
    const QDateTime base = QDateTime::currentDateTime().addDays(-30);
    for (int i = 0; i < 25; ++i) {
        QFile file(folder + QStringLiteral("log%1.txt").arg(i, 2, 10, QLatin1Char('0')));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        // Older files get higher numbers, so name order and age order differ.
        QVERIFY(file.setFileTime(base.addSecs(3600 * (25 - i)), QFileDevice::FileModificationTime));
    }
    purgeLogs(folder, 20);
    const QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(left.size(), 20);
    QCOMPARE(left.first(), QStringLiteral("log00.txt"));
    QCOMPARE(left.last(), QStringLiteral("log19.txt"));
}

QTEST_GUILESS_MAIN(tst_SyncRules)
#include "tst_SyncRules.moc"
