#include "LogCapture.h"
#include "PointerToolOutput.h"
#include "PointerWatch.h"
#include "ShellSettings.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The pointer poll: the tool's output, the real pointer tool on the virtual display (the pointer
// moved with QCursor::setPos), and the idle rule fed by a cursor reader.
class tst_PointerWatch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void toolOutput_data();
    void toolOutput();
    void pointerToolReadingsBecomePositionsAndClicks();
    void idleRule_data();
    void idleRule();

private:
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LogCapture> m_log;
    QPoint m_cursor;
};

void tst_PointerWatch::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.shell") });
    ShellSettings::setCursorPositionReader([this] { return m_cursor; });
}

void tst_PointerWatch::cleanup()
{
    m_log.reset();
    m_root.reset();
    ShellSettings::resetToDefaults();
    classVersion::setSystem(QString());
    classVersion::setSystemTrayTime(QString());
}

void tst_PointerWatch::toolOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("window");
    QTest::newRow("centre") << QByteArray("x:960 y:540 screen:0 window:77\n") << 960 << 540 << 77;
    QTest::newRow("corner") << QByteArray("x:5 y:7 screen:0 window:1") << 5 << 7 << 1;
    QTest::newRow("labels missing") << QByteArray("screen:0") << 0 << 0 << 0;
    QTest::newRow("window not a number") << QByteArray("x:1 y:2 screen:0 window:abc") << 1 << 2 << 0;
    QTest::newRow("five digits: four read")
        << QByteArray("x:12345 y:67890 screen:0 window:3") << 1234 << 6789 << 3;
    QTest::newRow("up to a NUL") << QByteArray("x:10 y:20 window:9\0x:99 y:99", 27) << 10 << 20 << 9;
}

void tst_PointerWatch::toolOutput()
{
    QFETCH(QByteArray, output);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, window);
    const PointerToolOutput::Location location = PointerToolOutput::parse(output);
    QCOMPARE(location.x, x);
    QCOMPARE(location.y, y);
    QCOMPARE(location.window, window);
}

void tst_PointerWatch::pointerToolReadingsBecomePositionsAndClicks()
{
    classVersion::setSystem(QStringLiteral("raspberry4"));
    PointerWatch watch;
    QVERIFY(!watch.running());
    auto *tool = watch.findChild<QProcess *>(QStringLiteral("processExecuteMouse"));
    QVERIFY(tool);
    QSignalSpy runs(tool, &QProcess::finished);
    QSignalSpy positions(&watch, &PointerWatch::mousePosition);
    QSignalSpy clicks(&watch, &PointerWatch::mouseClick);

    QCursor::setPos(100, 100);
    watch.watch();
    // The first reading only sets where the pointer was.
    QVERIFY(runs.wait(30000));
    QTRY_VERIFY_WITH_TIMEOUT(runs.count() >= 2, 30000);
    QCOMPARE(positions.count(), 0);

    QCursor::setPos(200, 150);
    QTRY_COMPARE_WITH_TIMEOUT(positions.count(), 1, 30000);
    QCOMPARE(positions.last(), QVariantList({ 200, 150 }));
    QCOMPARE(clicks.count(), 0);

    QCursor::setPos(300, 250);
    QTRY_COMPARE_WITH_TIMEOUT(positions.count(), 2, 30000);
    QCOMPARE(positions.last(), QVariantList({ 300, 250 }));
    QCOMPARE(clicks.count(), 1);
    QVERIFY(LogCapture::contains(QStringLiteral("ExecuteMouse->x:300 y:250 window:")));

    // Released, the poll stops once the running tool has ended.
    watch.release();
    QTRY_VERIFY_WITH_TIMEOUT(!watch.running(), 30000);
    QCOMPARE(watch.step(), 0);
}

void tst_PointerWatch::idleRule_data()
{
    QTest::addColumn<QString>("trayTime");
    QTest::addColumn<bool>("ruleOn");
    QTest::newRow("1 second") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("not a number") << "abc" << false;
}

// On a box with the idle rule the cursor is read from the window system once a second.
void tst_PointerWatch::idleRule()
{
    QFETCH(QString, trayTime);
    QFETCH(bool, ruleOn);
    classVersion::setSystem(QStringLiteral("windows"));
    classVersion::setSystemTrayTime(trayTime);
    m_cursor = QPoint(10, 10);
    PointerWatch watch;
    QCOMPARE(watch.running(), trayTime != QLatin1String("0") && trayTime != QLatin1String("-1"));
    watch.watch(); // as the kiosk controller would, so that every row polls
    QSignalSpy positions(&watch, &PointerWatch::mousePosition);
    QSignalSpy stops(&watch, &PointerWatch::playerStop);
    QSignalSpy restarts(&watch, &PointerWatch::idleExpired);

    // The first reading is a movement: no cursor stands where the poll starts.
    QVERIFY(positions.wait(30000));
    QCOMPARE(positions.last(), QVariantList({ 10, 10 }));
    if (ruleOn) {
        QCOMPARE(stops.count(), 1);
        QVERIFY(restarts.wait(30000)); // still for a second
    }

    for (int move = 1; move <= 3; ++move) {
        m_cursor = QPoint(10 + move, 20);
        QTRY_COMPARE_WITH_TIMEOUT(positions.count(), 1 + move, 30000);
        if (ruleOn) {
            QTRY_COMPARE_WITH_TIMEOUT(restarts.count(), 1 + move, 30000);
        }
    }
    QCOMPARE(stops.count(), ruleOn ? 2 : 0);
    if (!ruleOn) {
        QCOMPARE(restarts.count(), 0);
        QVERIFY(LogCapture::lineContaining(QStringLiteral("slotMouse->showMinimized()")).isEmpty());
    }
}

QTEST_MAIN(tst_PointerWatch)
#include "tst_PointerWatch.moc"
