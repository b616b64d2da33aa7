#include "ConnectionRules.h"
#include "classParam.h"

#include <QtTest>

using namespace ConnectionRules;

// The listings of iwlist and xrandr as the checks read them, the wanted resolution and the route
// it takes, and the texts from outside that are refused: a PID, a script's name and answer; the
// PAC rewrite.
class tst_ConnectionRules : public QObject
{
    Q_OBJECT
private slots:
    void ssids_data();
    void ssids();
    void xrandr_data();
    void xrandr();
    void wanted_data();
    void wanted();
    void route_data();
    void route();
    void reprogramming_data();
    void reprogramming();
    void pid_data();
    void pid();
    void pac_data();
    void pac();
    void uuid_data();
    void uuid();
    void decode_data();
    void decode();
};

namespace {
const QString kPrefix = QString(20, QLatin1Char(' ')) + QStringLiteral("ESSID:");
} // namespace

void tst_ConnectionRules::ssids_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("two networks") << kPrefix + "\"Boutique\"\n" + kPrefix + "\"Reserve\"\n"
                                  << QStringList { "Boutique", "Reserve" };
    QTest::newRow("one twice, first place kept") << kPrefix + "\"B\"\n" + kPrefix + "\"A\"\n" + kPrefix
            + "\"B\"\n" << QStringList { "B", "A" };
    QTest::newRow("spaces beyond the prefix kept") << QString(22, QLatin1Char(' ')) + "ESSID:\"x\"\n"
            + kPrefix + "\" Caf\u00e9 2\"\n" << QStringList { "  x", " Caf\u00e9 2" };
    QTest::newRow("hidden network's empty name dropped")
        << kPrefix + "\"\"\n" + kPrefix + "\"N\"" << QStringList { "N" };
    QTest::newRow("nothing") << QString() << QStringList();
}

void tst_ConnectionRules::ssids()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, names);
    QCOMPARE(ssidList(listing), names);
}

void tst_ConnectionRules::xrandr_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("hdmi1");
    QTest::addColumn<int>("current1");
    QTest::addColumn<QStringList>("hdmi2");
    QTest::addColumn<int>("current2");
    QTest::addColumn<bool>("small");

    const QString header = "Screen 0: minimum 320 x 200, current 1920 x 1080, maximum 7680 x 7680\n";
    QTest::newRow("HDMI-1, HDMI-2 off: its header is an HDMI-1 entry")
        << header
            + "HDMI-1 connected primary 1920x1080+0+0 (normal) 531mm x 299mm\n"
              "   1920x1080     60.00*+  50.00\n"
              "   1280x720      60.00\n"
              "HDMI-2 disconnected (normal left inverted right x axis y axis)\n"
        << QStringList { "1920x1080", "1280x720", "HDMI-2disconnec", "" } << 0 << QStringList() << -1
        << false;
    QTest::newRow("HDMI-2 only") << header
            + "HDMI-1 disconnected (normal)\nHDMI-2 connected 1280x720+0+0\n   1920x1080     60.00\n"
              "   1280x720      60.00*+"
                                 << QStringList() << -1 << QStringList { "1920x1080", "1280x720" } << 1
                                 << false;
    QTest::newRow("640x480 on another output")
        << "DSI-1 connected\n   640x480       60.00*+\nHDMI-1 connected\n   1920x1080     60.00\n"
        << QStringList { "1920x1080", "" } << -1 << QStringList() << -1 << true;
    QTest::newRow("640x480 not current elsewhere") << "DSI-1 connected\n   640x480       60.00 +\n"
                                                   << QStringList() << -1 << QStringList() << -1 << false;
    QTest::newRow("empty") << QString() << QStringList() << -1 << QStringList() << -1 << false;
}

void tst_ConnectionRules::xrandr()
{
    QFETCH(QString, listing);
    const XrandrScreens screens = parseXrandr(listing);
    QTEST(screens.hdmi1, "hdmi1");
    QTEST(screens.current1, "current1");
    QTEST(screens.hdmi2, "hdmi2");
    QTEST(screens.current2, "current2");
    QTEST(screens.smallModeElsewhere, "small");
}

void tst_ConnectionRules::wanted_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("resolution");
    QTest::newRow("landscape") << "1280"
                               << "720"
                               << "1280x720";
    QTest::newRow("portrait") << "1080"
                              << "1920"
                              << "1920x1080";
    QTest::newRow("square") << "1024"
                            << "1024"
                            << "1024x1024";
    QTest::newRow("unset") << "NULL"
                           << ""
                           << "1920x1080";
    QTest::newRow("width unset") << "NULL"
                                 << "720"
                                 << "1920x720";
    // Goes whole into a shell command line: only numbers come out.
    QTest::newRow("not a number") << "1280;reboot"
                                  << "720"
                                  << "1920x720";
    QTest::newRow("zero and negative") << "0"
                                       << "-720"
                                       << "1920x1080";
}

void tst_ConnectionRules::wanted()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QTEST(wantedResolution(width, height), "resolution");
}

void tst_ConnectionRules::route_data()
{
    QTest::addColumn<int>("hdmi1");
    QTest::addColumn<int>("hdmi2");
    QTest::addColumn<bool>("relaunched");
    QTest::addColumn<int>("route");
    QTest::newRow("HDMI-1") << 6 << 5 << false << int(Route::Hdmi1);
    QTest::newRow("both") << 6 << 6 << false << int(Route::DualScreen);
    QTest::newRow("HDMI-2") << 5 << 6 << false << int(Route::Hdmi2);
    QTest::newRow("none, first pass") << 5 << 5 << false << int(Route::Relaunch);
    QTest::newRow("none, after a relaunch") << 0 << 0 << true << int(Route::Hdmi1);
}

void tst_ConnectionRules::route()
{
    QFETCH(int, hdmi1);
    QFETCH(int, hdmi2);
    QFETCH(bool, relaunched);
    QTEST(int(chooseRoute(hdmi1, hdmi2, relaunched)), "route");
}

void tst_ConnectionRules::reprogramming_data()
{
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("needed");
    const QStringList modes { "1920x1080", "1280x720", "1024x768" };
    QTest::newRow("right") << modes << 0 << "1920x1080" << false;
    QTest::newRow("other size") << modes << 1 << "1920x1080" << true;
    QTest::newRow("1024x768 wanted and current") << modes << 2 << "1024x768" << false;
    QTest::newRow("no current mode") << modes << -1 << "1280x720" << false;
    QTest::newRow("index past the list") << modes << 3 << "1280x720" << false;
}

void tst_ConnectionRules::reprogramming()
{
    QFETCH(QStringList, modes);
    QFETCH(int, current);
    QFETCH(QString, wanted);
    QTEST(needsReprogramming(modes, current, wanted), "needed");
}

void tst_ConnectionRules::pid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("killable");
    QTest::newRow("1234") << "1234" << true;
    QTest::newRow("2") << "2" << true;
    for (const char *bad : { "-1", "0", "1", "12 34", "abc", "", "+5", " 42", "99999999999", "0x10" })
        QTest::newRow(bad) << bad << false;
}

void tst_ConnectionRules::pid()
{
    QFETCH(QString, text);
    QTEST(isKillablePid(text), "killable");
}

void tst_ConnectionRules::pac_data()
{
    QTest::addColumn<QString>("pac");
    QTest::addColumn<QString>("stored");
    const QString declared = "function FindProxyForURL(u, h) { var proxy = \"PROXY p:3128\"; return proxy; }";
    QTest::newRow("declared") << declared << declared;
    QTest::newRow("declared with two spaces") << "var  proxy=1; proxy = 2;"
                                              << "var  proxy=1; proxy = 2;";
    QTest::newRow("both forms undeclared")
        << "proxy = \"PROXY a:1\";\nif (x) proxy=\"DIRECT\";\nreturn proxy;"
        << "var proxy = \"PROXY a:1\";\nif (x) var proxy=\"DIRECT\";\nreturn proxy;";
    QTest::newRow("no proxy variable") << "return \"DIRECT\";"
                                       << "return \"DIRECT\";";
}

void tst_ConnectionRules::pac()
{
    QFETCH(QString, pac);
    QTEST(declaredProxy(pac), "stored");
}

void tst_ConnectionRules::uuid_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<bool>("taken");
    QTest::newRow("uuid") << "0b7c2f1e-94d1-4c3a-a2f0-5d6b7e8f9a01" << true;
    QTest::newRow("base name") << "Vitrine-Ete2024" << true;
    QTest::newRow("64") << QString(64, QLatin1Char('a')) << true;
    QTest::newRow("65") << QString(65, QLatin1Char('a')) << false;
    QTest::newRow("empty") << "" << false;
    for (const char *bad : { "../../DATA/BOX", "a/b", "a.b", "a b", "a\\b", "caf\u00e9" })
        QTest::newRow(bad) << QString::fromUtf8(bad) << false;
}

void tst_ConnectionRules::uuid()
{
    QFETCH(QString, uuid);
    QTEST(isScriptUuid(uuid), "taken");
}

void tst_ConnectionRules::decode_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("taken");
    const QString key = classParam::dataFileKey();
    QTest::newRow("cipher text") << classParam::cryptKey(key, "print('ok')\n") << true;
    QTest::newRow("lower case") << classParam::cryptKey(key, "x = 1").toLower() << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("odd length") << "ABC" << false;
    QTest::newRow("not hexadecimal") << "print('ok')" << false;
}

void tst_ConnectionRules::decode()
{
    QFETCH(QString, answer);
    QFETCH(bool, taken);
    const std::optional<QByteArray> script = decodeScript(answer, classParam::dataFileKey());
    QCOMPARE(script.has_value(), taken);
    if (taken)
        QCOMPARE(
            classParam::cryptKey(classParam::dataFileKey(), QString::fromUtf8(*script)), answer.toUpper());
}

QTEST_GUILESS_MAIN(tst_ConnectionRules)
#include "tst_ConnectionRules.moc"
