/*
 * Checks the decisions made at program start: platform name, target screen, language, font ratio
 * and fast start. Apart from platform detection, the functions tested take their inputs as plain
 * values, so made-up screens and arguments are enough and no display is needed. Platform detection
 * reads what was set through the static PlatformInfo, which a test must fill before it calls
 * detectPlatform and which cleanup resets afterwards. Argument lists start with the program name,
 * so seven entries mean six real arguments.
 */
#include "PlatformInfo.h"
#include "Startup.h"

#include <QTemporaryDir>
#include <QtTest>

// QtTest columns carry their values as meta types, so the list type has to be declared before
// addColumn and QFETCH can use it. The macro belongs at global scope, outside the namespace below.
Q_DECLARE_METATYPE(QList<StartupScreen>)

namespace {
StartupScreen screen(const QString &name, int x, int y, int w, int h)
{
    return { name, QRect(x, y, w, h) };
}

// Two screens side by side: the second starts at x = 1920, where the first ends.
QList<StartupScreen> twoDesktopScreens()
{
    return { screen(QStringLiteral("HDMI-1"), 0, 0, 1920, 1080),
        screen(QStringLiteral("HDMI-2"), 1920, 0, 1920, 1080) };
}

// Puts the program name in front, as in a real argument list, so the result has one entry more
// than the items given. Six items make seven entries, the count at which arguments decide the
// screen.
QStringList args(std::initializer_list<const char *> items)
{
    QStringList list { QStringLiteral("lubox") };
    for (const char *item : items)
        list << QString::fromLatin1(item);
    return list;
}
} // namespace

class tst_Startup : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after every test function and every data row. Without it, a product type
    // or model path set by one row would still apply in the next.
    void cleanup() { PlatformInfo::reset(); }

    void platformFromProductAndModel_data();
    void platformFromProductAndModel();
    void unreadableModelFileGivesRaspbian();

    void targetScreen_data();
    void targetScreen();
    void settingIsReadOnlyWithoutFullArguments_data();
    void settingIsReadOnlyWithoutFullArguments();
    void screenReportListsEveryScreen();

    void languageFallsBackToFrench_data();
    void languageFallsBackToFrench();

    void fastStartOnlyForExactTwo_data();
    void fastStartOnlyForExactTwo();
    void fontRatioByDpi_data();
    void fontRatioByDpi();
};

void tst_Startup::platformFromProductAndModel_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QByteArray>("model"); // empty: no model file
    QTest::addColumn<QString>("expected");

    QTest::newRow("pi4 on 10") << "raspbian"
                               << "10" << QByteArray("Raspberry Pi 4 Model B Rev 1.4") << "raspberry4";
    QTest::newRow("pi4 on 11") << "raspbian"
                               << "11" << QByteArray("Raspberry Pi 4 Model B Rev 1.4") << "raspberry4";
    QTest::newRow("pi3 on 10") << "raspbian"
                               << "10" << QByteArray("Raspberry Pi 3 Model B Plus Rev 1.3") << "raspberry3";
    // The same Pi 3 model that gives raspberry3 on version 10 gives plain raspbian on version 11,
    // whereas the Pi 4 is recognised on both.
    QTest::newRow("pi3 on 11") << "raspbian"
                               << "11" << QByteArray("Raspberry Pi 3 Model B Plus Rev 1.3") << "raspbian";
    QTest::newRow("other pi") << "raspbian"
                              << "10" << QByteArray("Raspberry Pi Zero W") << "raspbian";
    QTest::newRow("no model file") << "raspbian"
                                   << "10" << QByteArray() << "raspbian";
    QTest::newRow("ubuntu 20.04") << "ubuntu"
                                  << "20.04" << QByteArray() << "ubuntu-20.04";
    QTest::newRow("ubuntu 22.04") << "ubuntu"
                                  << "22.04" << QByteArray() << "ubuntu";
    // Debian maps to raspberry5 from the product type alone; no model file exists in this row.
    QTest::newRow("debian") << "debian"
                            << "12" << QByteArray() << "raspberry5";
    QTest::newRow("windows") << "windows"
                             << "10" << QByteArray() << "windows";
    QTest::newRow("android") << "android"
                             << "13" << QByteArray() << "android";
    QTest::newRow("case counts") << "Ubuntu"
                                 << "20.04" << QByteArray() << "Ubuntu";
}

void tst_Startup::platformFromProductAndModel()
{
    QFETCH(QString, type);
    QFETCH(QString, version);
    QFETCH(QByteArray, model);
    QFETCH(QString, expected);

    // Each row gets its own folder, so a model file written for one row cannot be found by the
    // next.
    QTemporaryDir dir;
    const QString modelPath = dir.filePath(QStringLiteral("model"));
    // With an empty model the path is still passed on below, but it names a file that does not
    // exist.
    if (!model.isEmpty()) {
        // The file object lives in this block only. Leaving the block closes it and flushes the
        // text to disk before detectPlatform reads it.
        QFile file(modelPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(model + '\0'); // the device tree ends the text with a NUL
    }
    PlatformInfo::setProductType(type);
    PlatformInfo::setProductVersion(version);
    PlatformInfo::setModelFilePath(modelPath);
    QCOMPARE(detectPlatform(), expected);
}

void tst_Startup::unreadableModelFileGivesRaspbian()
{
    QTemporaryDir dir;
    PlatformInfo::setProductType(QStringLiteral("raspbian"));
    PlatformInfo::setProductVersion(QStringLiteral("10"));
    // The path exists here, unlike in the row without a model file, so this covers a failing read
    // and not just a missing file.
    PlatformInfo::setModelFilePath(dir.path()); // a folder cannot be read as a file
    QCOMPARE(detectPlatform(), QStringLiteral("raspbian"));
}

void tst_Startup::targetScreen_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<StartupScreen>>("screens");
    QTest::addColumn<QString>("screenIndexSetting");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("targetX");

    const QList<StartupScreen> two = twoDesktopScreens();
    const QList<StartupScreen> none;
    // The items are a first number, x, y, width, height and the screen word. The screen number 2
    // comes from ECRAN2 and not from the first item: the log check further down passes 0 there and
    // still gets screen 2.
    const QStringList fullSecond = args({ "2", "1920", "0", "1920", "1080", "ECRAN2" });

    QTest::newRow("args second screen")
        << "ubuntu" << fullSecond << two << "" << 1 << QRect(1920, 0, 1920, 1080) << 2 << 1920;
    // No listed screen fits, so the index falls back to 0, but the geometry and the number 3 are
    // still taken from the arguments.
    QTest::newRow("args match no screen") << "ubuntu" << args({ "0", "500", "40", "800", "600", "ECRAN3" })
                                          << two << "" << 0 << QRect(500, 40, 800, 600) << 3 << 500;
    QTest::newRow("args without ECRAN word") << "raspberry5" << args({ "0", "0", "0", "1280", "720", "1" })
                                             << two << "" << 0 << QRect(0, 0, 1280, 720) << 1 << 0;
    // An empty screen list does not discard the arguments: only the index drops to 0.
    QTest::newRow("args with no screen")
        << "ubuntu" << fullSecond << none << "" << 0 << QRect(1920, 0, 1920, 1080) << 2 << 1920;
    // Five items and the program name make six entries, one too few, so the setting decides. It
    // counts from 1: "2" selects index 1.
    QTest::newRow("six args use setting") << "ubuntu" << args({ "2", "1920", "0", "1920", "1080" }) << two
                                          << "2" << 1 << QRect(1920, 0, 1920, 1080) << 2 << 1920;
    // "NULL" is the text the tag file readers give for an absent key. It is not a number and leads
    // to the first screen.
    QTest::newRow("setting absent") << "ubuntu" << args({}) << two << "NULL" << 0 << QRect(0, 0, 1920, 1080)
                                    << 1 << 0;
    QTest::newRow("setting empty") << "ubuntu" << args({}) << two << "" << 0 << QRect(0, 0, 1920, 1080) << 1
                                   << 0;
    // The setting is held within the list: 3 with two screens gives the last one, index 1. In the
    // same way 0 and -4 give index 0.
    QTest::newRow("setting past last")
        << "ubuntu" << args({}) << two << "3" << 1 << QRect(1920, 0, 1920, 1080) << 2 << 1920;
    QTest::newRow("setting zero") << "ubuntu" << args({}) << two << "0" << 0 << QRect(0, 0, 1920, 1080) << 1
                                  << 0;
    QTest::newRow("setting negative")
        << "ubuntu" << args({}) << two << "-4" << 0 << QRect(0, 0, 1920, 1080) << 1 << 0;
    QTest::newRow("setting not a number")
        << "ubuntu" << args({}) << two << "deux" << 0 << QRect(0, 0, 1920, 1080) << 1 << 0;
    QTest::newRow("setting unreadable file")
        << "ubuntu" << args({}) << two << "PB_OPEN" << 0 << QRect(0, 0, 1920, 1080) << 1 << 0;
    // With neither arguments nor screens the size is 0 by 0, yet the screen number is 1. Android,
    // in the next row, reports number 0.
    QTest::newRow("no screen at all")
        << "ubuntu" << args({}) << none << "2" << 0 << QRect(0, 0, 0, 0) << 1 << 0;
    QTest::newRow("android ignores args")
        << "android" << fullSecond << two << "2" << 0 << QRect(0, 0, 0, 0) << 0 << 0;
}

void tst_Startup::targetScreen()
{
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QFETCH(QList<StartupScreen>, screens);
    QFETCH(QString, screenIndexSetting);
    QFETCH(int, index);
    QFETCH(QRect, geometry);
    QFETCH(int, number);
    QFETCH(int, targetX);

    const ScreenChoice choice = chooseTargetScreen(platform, arguments, screens, screenIndexSetting);
    QCOMPARE(choice.screenIndex, index);
    QCOMPARE(QRect(choice.x, choice.y, choice.width, choice.height), geometry);
    QCOMPARE(choice.targetScreenNumber, number);
    QCOMPARE(choice.targetScreenX, targetX);
    // The log line is empty on Android and filled on the other platforms.
    QCOMPARE(choice.logLine.isEmpty(), platform == QLatin1String("android"));
}

void tst_Startup::settingIsReadOnlyWithoutFullArguments_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("fromArguments");
    QTest::addColumn<bool>("fromSetting");
    // The counts include the program name. Seven is the smallest count that selects the arguments,
    // and more entries do no harm.
    QTest::newRow("seven") << "ubuntu" << 7 << true << false;
    QTest::newRow("eight") << "windows" << 8 << true << false;
    QTest::newRow("six") << "ubuntu" << 6 << false << true;
    QTest::newRow("one") << "raspberry5" << 1 << false << true;
    // On Android both answers are false, so the two functions are not simply opposites of each
    // other.
    QTest::newRow("android seven") << "android" << 7 << false << false;
    QTest::newRow("android one") << "android" << 1 << false << false;
}

void tst_Startup::settingIsReadOnlyWithoutFullArguments()
{
    QFETCH(QString, platform);
    QFETCH(int, count);
    QFETCH(bool, fromArguments);
    QFETCH(bool, fromSetting);
    QStringList arguments;
    for (int i = 0; i < count; ++i)
        arguments << QStringLiteral("0");
    QCOMPARE(screenFromArguments(platform, arguments), fromArguments);
    QCOMPARE(screenFromSetting(platform, arguments), fromSetting);
}

void tst_Startup::screenReportListsEveryScreen()
{
    const QStringList lines = screenReportLines(twoDesktopScreens());
    // A title, the screen count, one line per screen and a closing line: 3 + 2 = 5.
    QCOMPARE(lines.size(), 5);
    // The title text has 21 characters, and 34 bars bring it to 55, the same width as the closing
    // line with its corner and 54 bars.
    QCOMPARE(lines.at(0), QStringLiteral("╔══ Détection écrans ") + QString(34, QChar(0x2550)));
    QCOMPARE(lines.at(1), QStringLiteral("║  Nombre d'écrans détectés: 2"));
    QCOMPARE(lines.at(2), QStringLiteral("║  Écran 1: HDMI-1  |  1920x1080  @  (0,0)"));
    QCOMPARE(lines.at(3), QStringLiteral("║  Écran 2: HDMI-2  |  1920x1080  @  (1920,0)"));
    QCOMPARE(lines.at(4), QStringLiteral("╚") + QString(54, QChar(0x2550)));

    // The first item is 0 while the word says ECRAN2; the index in the expected line is 1.
    const ScreenChoice choice = chooseTargetScreen(QStringLiteral("ubuntu"),
        args({ "0", "1920", "0", "1920", "1080", "ECRAN2" }), twoDesktopScreens(), QString());
    QCOMPARE(choice.logLine,
        QStringLiteral(">> Écran cible (args): ECRAN2 index Qt=1 pos=(1920,0) taille=1920x1080"));
    // A screen chosen by the setting is logged with its name in quotes and without the Qt index.
    const ScreenChoice automatic
        = chooseTargetScreen(QStringLiteral("ubuntu"), args({}), twoDesktopScreens(), QStringLiteral("2"));
    QCOMPARE(automatic.logLine,
        QStringLiteral(">> Écran cible (auto): ECRAN2 'HDMI-2' pos=(1920,0) taille=1920x1080"));
}

void tst_Startup::languageFallsBackToFrench_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("language");
    QTest::newRow("absent") << "NULL"
                            << "FRA";
    QTest::newRow("empty") << ""
                           << "FRA";
    QTest::newRow("german") << "GER"
                            << "GER";
    // Words are not checked against a list of languages. The two rows that give FRA are the absent
    // and the empty setting; other text, even the PB_OPEN error text, is kept.
    QTest::newRow("unknown word kept") << "KLINGON"
                                       << "KLINGON";
    QTest::newRow("unreadable file kept") << "PB_OPEN"
                                          << "PB_OPEN";
}

void tst_Startup::languageFallsBackToFrench()
{
    QFETCH(QString, setting);
    QFETCH(QString, language);
    QCOMPARE(startupLanguage(setting), language);
    QCOMPARE(
        translationResource(language), QStringLiteral(":/translations/") + language + QStringLiteral(".qm"));
}

void tst_Startup::fastStartOnlyForExactTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fast");
    QTest::newRow("2 alone") << args({ "2" }) << true;
    QTest::newRow("2 with geometry") << args({ "2", "1920", "0", "1920", "1080", "ECRAN2" }) << true;
    // The comparison is on text and not on the number, so 02 does not count as 2.
    QTest::newRow("02") << args({ "02" }) << false;
    QTest::newRow("1") << args({ "1" }) << false;
    QTest::newRow("none") << args({}) << false;
    // Only the first entry after the program name matters; a 2 further on is ignored.
    QTest::newRow("2 second") << args({ "0", "2" }) << false;
}

void tst_Startup::fastStartOnlyForExactTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, fast);
    QCOMPARE(fastStartRequested(arguments), fast);
}

void tst_Startup::fontRatioByDpi_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("ratio");
    QTest::newRow("72") << 72.0 << 1.7;
    // The fraction is cut off before the bands are applied: 72.9 becomes 72 and gets 1.7, where
    // rounding would give 73 and 1.0.
    QTest::newRow("72.9 cut to 72") << 72.9 << 1.7;
    QTest::newRow("73") << 73.0 << 1.0;
    QTest::newRow("96") << 96.0 << 1.0;
    QTest::newRow("108") << 108.0 << 1.0;
    QTest::newRow("109") << 109.0 << 1.1;
    QTest::newRow("120") << 120.0 << 1.1;
    QTest::newRow("121") << 121.0 << 1.2;
    QTest::newRow("144") << 144.0 << 1.2;
    // The ratio does not keep growing: above 144 it returns to 1.0. The rows sit on both sides of
    // each band edge, 72/73, 108/109, 120/121 and 144/145.
    QTest::newRow("145") << 145.0 << 1.0;
}

void tst_Startup::fontRatioByDpi()
{
    QFETCH(double, dpi);
    QFETCH(double, ratio);
    // QCOMPARE compares doubles with a small relative tolerance, so 1.1 and 1.7 need not match bit
    // for bit.
    QCOMPARE(fontRatio(dpi), ratio);
}

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_Startup.moc"
