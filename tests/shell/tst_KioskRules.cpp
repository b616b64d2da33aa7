#include "KioskRules.h"
#include "ShellSettings.h"
#include "StubKit.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(PlatformRow::KioskMode)

// The kiosk browser's command lines, as texts and as bash and the browser receive them.
class tst_KioskRules : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ShellSettings::resetToDefaults(); }

    void platformsRunTheirKioskMode_data();
    void platformsRunTheirKioskMode();
    void browserLineTexts_data();
    void browserLineTexts();
    void bashGivesTheBrowserTheAddressWhole_data();
    void bashGivesTheBrowserTheAddressWhole();
    void windowsLineSplitsIntoProgramAndWholeAddress();
};

namespace {
using Mode = PlatformRow::KioskMode;

const QString kSwitches = QStringLiteral(
    "--kiosk-printing --disable-pinch --overscroll-history-navigation=0 --auto-open-devtools-for-tabs "
    "--enable-features=OverlayScrollbar ");
const QString kDesktopLoop = QStringLiteral(
    "( flock -w 30 9 || exit 0; for i in $(seq 1 60); do wmctrl -lx 2>/dev/null | grep -qi chromium.Chromium "
    "&& "
    "break; sleep 1; done; while wmctrl -lx 2>/dev/null | grep -qi chromium.Chromium; do wmctrl -x -r "
    "chromium.Chromium -b add,fullscreen; wmctrl -x -r chromium.Chromium -b add,above; wmctrl -x -a "
    "chromium.Chromium; sleep 10; done ) 9>>");
} // namespace

void tst_KioskRules::platformsRunTheirKioskMode_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("ubuntu-20.04") << Mode::Desktop;
    QTest::newRow("ubuntu") << Mode::Desktop;
    QTest::newRow("raspberry4") << Mode::Raspberry;
    QTest::newRow("raspberry5") << Mode::Raspberry;
    QTest::newRow("raspberry3") << Mode::CommandOnly;
    QTest::newRow("windows") << Mode::Windows;
    QTest::newRow("raspbian") << Mode::None;
    QTest::newRow("android") << Mode::None;
    QTest::newRow("unlisted") << Mode::None;
}

void tst_KioskRules::platformsRunTheirKioskMode()
{
    QFETCH(Mode, mode);
    QCOMPARE(PlatformTable::forName(QString::fromLatin1(QTest::currentDataTag())).kioskMode, mode);
}

void tst_KioskRules::browserLineTexts_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<bool>("chromeInstalled");
    QTest::addColumn<QString>("line");

    const QString site = QStringLiteral("https://site.test/app?a=1&b=2");
    const QString desktopTail
        = QStringLiteral(" --kiosk-printing --disable-pinch --overscroll-history-navigation=0 "
                         "--auto-open-devtools-for-tabs --enable-features=OverlayScrollbar "
                         "--autoplay-policy=no-user-gesture-required "
                         "--remote-debugging-port=9222 -- 'https://site.test/app?a=1&b=2'");
    QTest::newRow("desktop") << Mode::Desktop << site << QSize(1280, 720) << false
                             << kDesktopLoop
            + QStringLiteral("/tmp/.kobox-chromium-premier-plan.lock & exec chromium "
                             "--kiosk --window-position=0,0 --window-size=1280,720")
            + desktopTail;
    QTest::newRow("desktop, page 0 by 0") << Mode::Desktop << site << QSize(0, 0) << false
                                          << kDesktopLoop
            + QStringLiteral("/tmp/.kobox-chromium-premier-plan.lock & exec chromium --kiosk "
                             "--window-position=0,0 --window-size=1920,1080")
            + desktopTail;
    QTest::newRow("raspberry, mandatory marker dropped")
        << Mode::Raspberry << QStringLiteral("https://site.test/app#SITEWEBAPP#") << QSize(1280, 720) << false
        << QStringLiteral("chromium --kiosk --kiosk-printing --incognito --disable-pinch "
                          "--overscroll-history-navigation=0 --auto-open-devtools-for-tabs "
                          "--enable-features=OverlayScrollbar --autoplay-policy=no-user-gesture-required "
                          "--remote-debugging-port=9222 -- 'https://site.test/app'");
    QTest::newRow("raspberry, quote")
        << Mode::Raspberry << QStringLiteral("https://s.test/?q=l'an") << QSize() << false
        << QStringLiteral("chromium --kiosk --kiosk-printing --incognito ")
            + QStringLiteral(
                "--disable-pinch --overscroll-history-navigation=0 --auto-open-devtools-for-tabs "
                "--enable-features=OverlayScrollbar --autoplay-policy=no-user-gesture-required "
                "--remote-debugging-port=9222 -- 'https://s.test/?q=l'\\''an'");
    QTest::newRow("windows with chrome")
        << Mode::Windows << QStringLiteral("https://site.test/say \"hi\"") << QSize(1280, 720) << true
        << QStringLiteral("\"C:/Program Files/Google/Chrome/Application/chrome.exe\" --kiosk ") + kSwitches
            + QStringLiteral("--remote-debugging-port=9222 -- \"https://site.test/say %22hi%22\"");
    QTest::newRow("windows without chrome")
        << Mode::Windows << site << QSize(1280, 720) << false << QString();
    QTest::newRow("command only") << Mode::CommandOnly << site << QSize(1280, 720) << true << QString();
    QTest::newRow("none") << Mode::None << site << QSize(1280, 720) << true << QString();
    QTest::newRow("radio on the desktop") << Mode::Desktop << QStringLiteral("http://radio.test/live#RADIO#")
                                          << QSize(1280, 720) << true << QString();
    QTest::newRow("radio on windows") << Mode::Windows << QStringLiteral("http://radio.test/live#RADIO#")
                                      << QSize(1280, 720) << true << QString();
}

void tst_KioskRules::browserLineTexts()
{
    QFETCH(Mode, mode);
    QFETCH(QString, address);
    QFETCH(QSize, page);
    QFETCH(bool, chromeInstalled);
    QFETCH(QString, line);
    QCOMPARE(KioskRules::browserLine(mode, address, page, chromeInstalled), line);
}

void tst_KioskRules::bashGivesTheBrowserTheAddressWhole_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("desktop") << Mode::Desktop;
    QTest::newRow("raspberry") << Mode::Raspberry;
}

// The line runs as the controller runs it; the window loop sees a window twice, then none.
void tst_KioskRules::bashGivesTheBrowserTheAddressWhole()
{
    QFETCH(Mode, mode);
    StubKit stubs;
    stubs.addScript(QStringLiteral("wmctrl"),
        "[ \"$1\" = -lx ] || exit 0\n"
        "n=$(cat \"$STUB_DIR/lists\" 2>/dev/null || echo 0); n=$((n + 1)); echo $n > \"$STUB_DIR/lists\"\n"
        "[ $n -le 2 ] && echo '0x01 0 chromium.Chromium box Chromium'\n"
        "exit 0");
    stubs.add(QStringLiteral("sleep")); // the loop's pauses pass at once
    QTemporaryDir scratch;
    const QString lockFile = scratch.filePath(QStringLiteral("premier plan.lock"));
    {
        QFile lock(lockFile);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("kept");
    }
    ShellSettings::setBrowserLockFile(lockFile);

    const QString address = QStringLiteral("-x https://site.test/a b?c='d'&e=f;g");
    QProcess bash;
    bash.start(QStringLiteral("bash"),
        { QStringLiteral("-c"), KioskRules::browserLine(mode, address, QSize(800, 600), false) });
    QVERIFY(bash.waitForFinished(30000));
    QCOMPARE(bash.exitCode(), 0);

    const QList<QStringList> calls = stubs.calls(QStringLiteral("chromium"));
    QCOMPARE(calls.size(), 1);
    const QStringList arguments = calls.first();
    QCOMPARE(arguments.mid(arguments.size() - 2), QStringList({ QStringLiteral("--"), address }));
    QCOMPARE(arguments.count(QStringLiteral("--")), 1);

    if (mode == Mode::Desktop) {
        // The window loop ends once no window is listed; opening its lock never empties it.
        QTRY_VERIFY_WITH_TIMEOUT(stubs.calls(QStringLiteral("wmctrl")).size() >= 6, 30000);
        QFile lock(lockFile);
        QVERIFY(lock.open(QIODevice::ReadOnly));
        QCOMPARE(lock.readAll(), QByteArray("kept"));
    }
}

void tst_KioskRules::windowsLineSplitsIntoProgramAndWholeAddress()
{
    const QString address = QStringLiteral("-x https://site.test/a b?c=\"d\"&e=f;g");
    QStringList arguments
        = QProcess::splitCommand(KioskRules::browserLine(Mode::Windows, address, QSize(), true));
    QCOMPARE(arguments.takeFirst(), QStringLiteral("C:/Program Files/Google/Chrome/Application/chrome.exe"));
    QCOMPARE(arguments.mid(arguments.size() - 2),
        QStringList({ QStringLiteral("--"), QStringLiteral("-x https://site.test/a b?c=%22d%22&e=f;g") }));
}

QTEST_GUILESS_MAIN(tst_KioskRules)
#include "tst_KioskRules.moc"
