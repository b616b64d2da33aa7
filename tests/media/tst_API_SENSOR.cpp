/*
 * Runs the sensor parser on captured tool outputs, then the whole sensor on stub programs that
 * stand in for the real tools. The parser rows feed fixed text to SensorParsing::parse and compare
 * the resulting readings. The cycle tests set a platform name, build an API_SENSOR with short
 * periods and wait for its properties to change while its child processes run. The stubs also
 * record their calls, so a test can tell that a tool ran, and with which arguments, or that it
 * never started. init() builds the stubs and settings anew for each test and data row, and
 * cleanup() puts the shared settings back.
 */
#include "API_SENSOR.h"
#include "SensorParsing.h"
#include "StartupValues.h"
#include "WidgetSettings.h"

#include "StubKit.h"
#include "TempDataRoot.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// The available figure (3292868) differs from the free one (2720564), so a reading taken from the
// wrong column shows up in the expected text.
const char *freeProcps33 = "              total        used        free      shared  buff/cache   available\n"
                           "Mem:        3884096      408220     2720564       42952      755312     3292868\n"
                           "Swap:        102396           0      102396\n";
// The same figures as above, shifted one column to the right: both layouts must give the same
// reading, which rules out fixed character positions.
const char *freeProcps40
    = "               total        used        free      shared  buff/cache   available\n"
      "Mem:         3884096      408220     2720564       42952      755312     3292868\n"
      "Swap:         102396           0      102396\n";
// The layout of the box's own df: the root line padded to fixed columns.
const char *dfPadded = "Filesystem     1K-blocks    Used Available Use% Mounted on\n"
                       "/dev/root           30358348 5123456  23930000  18% /\n"
                       "devtmpfs             805452       0    805452   0% /dev\n";
// coreutils aligns its columns to the widest entry.
const char *dfCoreutils = "Filesystem              1K-blocks     Used Available Use% Mounted on\n"
                          "tmpfs                      388412     1268    387144   1% /run\n"
                          "/dev/sda2              1967874592 81234567 1786640025   5% /\n"
                          "/dev/sda1                  523248     6220    517028   2% /boot/efi\n";
} // namespace

// The sensor readings: the parser on captured tool outputs, the cycle on stubbed tools.
class tst_API_SENSOR : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void parserReadsCapturedOutputs_data();
    void parserReadsCapturedOutputs();
    void lsofPiecesAreCountedPerChunk();
    void cycleRunsEachToolInOrderThenSlows();
    void usbIsClearedAtEachRun();
    void otherPlatformsRunNothing_data();
    void otherPlatformsRunNothing();

private:
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
};

// Qt Test calls this before each data row too, so no row sees the recorded calls of another. If
// the closing check fails, Qt Test does not run the test function, and the sensor is not started
// against an incomplete set of stubs.
void tst_API_SENSOR::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
    m_stubs->add(QStringLiteral("vcgencmd"), "temp=48.3'C\n");
    m_stubs->add(QStringLiteral("df"), dfPadded);
    m_stubs->add(
        QStringLiteral("lsusb"), "Bus 001 Device 004: ID 12d1:1506 Huawei Technologies Co., Ltd. Modem\n");
    m_stubs->add(QStringLiteral("free"), freeProcps40);
    m_stubs->add(QStringLiteral("lsof"), "a\nb\nc\n");
    // lsof is reached through a configured path, so adding the stub is not enough: the setting has
    // to point at it.
    WidgetSettings::setLsofPath(m_stubs->binDir() + QStringLiteral("/lsof"));
    QCOMPARE(m_stubs->unstubbed({ QStringLiteral("vcgencmd"), QStringLiteral("df"), QStringLiteral("lsusb"),
                 QStringLiteral("free"), QStringLiteral("lsof") }),
        QString());
}

// The settings and the platform name are static state that outlives a test. Without the reset, a
// later test would start from this one's lsof path and platform.
void tst_API_SENSOR::cleanup()
{
    WidgetSettings::resetToDefaults();
    StartupValues::setPlatformName(QString());
    m_stubs.reset();
    m_root.reset();
}

void tst_API_SENSOR::parserReadsCapturedOutputs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("ram");
    QTest::addColumn<bool>("huawei");
    QTest::newRow("vcgencmd") << "temp=48.3'C\n"
                              << "48.3"
                              << ""
                              << "" << false;
    // Neither the closing quote nor a newline follows the figure, and the temperature must still
    // be read.
    QTest::newRow("vcgencmd short") << "temp=5"
                                    << "5"
                                    << ""
                                    << "" << false;
    // The disk text is used, then a hyphen, then the size: 5123456 of 30358348 blocks.
    QTest::newRow("df padded") << dfPadded << ""
                               << "5123456-30358348"
                               << "" << false;
    QTest::newRow("df coreutils") << dfCoreutils << ""
                                  << "81234567-1967874592"
                                  << "" << false;
    // When both /dev/root and /dev/sda2 are listed, the sda2 line decides: 40 used of 100 gives
    // "40-100", not the root figures.
    QTest::newRow("df both devices: sda2 stays")
        << QString::fromLatin1(dfPadded) + QStringLiteral("/dev/sda2 100 40 60 40% /data\n") << ""
        << "40-100"
        << "" << false;
    // "12x45" is not a number and counts as 0, while the used figure 77 is still taken, hence
    // "77-0".
    QTest::newRow("df word in a figure") << "Filesystem 1K-blocks Used\n/dev/root 12x45 77\n"
                                         << ""
                                         << "77-0"
                                         << "" << false;
    // The ram text is the available memory, a hyphen and the total, both from the Mem row.
    QTest::newRow("free procps 3.3") << freeProcps33 << ""
                                     << ""
                                     << "3292868-3884096" << false;
    QTest::newRow("free procps 4.0") << freeProcps40 << ""
                                     << ""
                                     << "3292868-3884096" << false;
    // The header line takes 81 characters, so 120 end 39 characters into the Mem row, before the
    // available column. The total alone must not produce a reading.
    QTest::newRow("free cut mid-line") << QString::fromLatin1(freeProcps40).left(120) << ""
                                       << ""
                                       << "" << false;
    // The cut falls inside the root row, ahead of its used figure, so the size alone gives no disk
    // text.
    QTest::newRow("df cut mid-line") << QString::fromLatin1(dfPadded).left(80) << ""
                                     << ""
                                     << "" << false;
    QTest::newRow("Huawei") << "Bus 001 Device 004: ID 12d1:1506 Huawei Technologies\n"
                            << ""
                            << ""
                            << "" << true;
    QTest::newRow("none") << "Bus 001 Device 001: ID 1d6b:0002 Linux Foundation 2.0 root hub\n"
                          << ""
                          << ""
                          << "" << false;
}

// One parser takes the output of every tool. All four fields are compared in each row, so text
// that fills one of them must also leave the others empty or false.
void tst_API_SENSOR::parserReadsCapturedOutputs()
{
    QFETCH(QString, text);
    const SensorParsing::Readings readings = SensorParsing::parse(text);
    QTEST(readings.temp, "temp");
    QTEST(readings.disk, "disk");
    QTEST(readings.ram, "ram");
    QTEST(readings.huawei, "huawei");
}

// A chunk counts one piece more than it has newlines, so the sum depends on how the output was
// cut: "a\nb\nc\n" in one chunk gives 4, in two chunks 5.
void tst_API_SENSOR::lsofPiecesAreCountedPerChunk()
{
    // Two chunks, "a\nb\n" then "c\n": three pieces, then two.
    QCOMPARE(SensorParsing::linePieces("a\nb\n") + SensorParsing::linePieces("c\n"), 5);
    // An empty chunk still counts as one piece.
    QCOMPARE(SensorParsing::linePieces(""), 1);
}

void tst_API_SENSOR::cycleRunsEachToolInOrderThenSlows()
{
    // Each tool gets a script that prints only its own text. The quoted 'EOF' stops the shell from
    // expanding the captured output, and since that output ends in a newline the closing EOF
    // stands on its own line. A single printf writes all the lsof lines, which the count of 4
    // further down relies on.
    for (const char *tool : { "vcgencmd", "df", "lsusb", "free", "lsof" })
        m_stubs->addScript(QString::fromLatin1(tool),
            QByteArray(QByteArray(tool) == "lsof" ? "printf 'a\\nb\\nc\\n'\n" : "")
                + (QByteArray(tool) == "vcgencmd" ? "echo \"temp=48.3'C\"\n" : "")
                + (QByteArray(tool) == "df" ? QByteArray("cat <<'EOF'\n") + dfPadded + "EOF\n" : "")
                + (QByteArray(tool) == "lsusb" ? "echo 'ID 12d1:1506 Huawei'\n" : "")
                + (QByteArray(tool) == "free" ? QByteArray("cat <<'EOF'\n") + freeProcps33 + "EOF\n" : ""));
    StartupValues::setPlatformName(QStringLiteral("raspberry4"));
    // The 600000 ms period keeps a second cycle out of this test, so the call list checked at the
    // end can hold just one entry.
    API_SENSOR sensor(nullptr, 600000, 20);
    QVERIFY(sensor.isMeasuring());
    // A measuring sensor shows "0" before lsof has run; on other platforms the text stays empty.
    QCOMPARE(sensor.lsof(), QStringLiteral("0"));
    // The tools start one a tick and may run side by side: their start order is the cycle's.
    QStringList started;
    // The processes already exist as children of the sensor here. The connections are made before
    // the event loop runs again, so no start is missed.
    for (QProcess *process : sensor.findChildren<QProcess *>())
        connect(process, &QProcess::started, this,
            [&started, process] { started << QFileInfo(process->program()).fileName(); });
    // lsof is the last tool of the cycle, so its first result means that all five have been
    // started.
    QSignalSpy lsof(&sensor, &API_SENSOR::lsofChanged);
    QVERIFY(lsof.wait(10000));
    QVERIFY(!sensor.isFastTimerActive());
    QCOMPARE(sensor.lsof(), QStringLiteral("4")); // one chunk of three lines and its end
    QCOMPARE(started, QStringList({ "vcgencmd", "df", "lsusb", "free", "lsof" }));
    // The tools may overlap, so an earlier one can still be running when lsof reports. These
    // readings are therefore polled for instead of compared at once.
    QTRY_COMPARE_WITH_TIMEOUT(sensor.temp(), QStringLiteral("48.3"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sensor.disk(), QStringLiteral("5123456-30358348"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sensor.usb(), QStringLiteral("Huawei"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sensor.ram(), QStringLiteral("3292868-3884096"), 10000);
    QCOMPARE(m_stubs->calls(QStringLiteral("vcgencmd")), QList<QStringList> { { "measure_temp" } });
}

// Both periods are 20 ms so that the cycle repeats quickly. The sensor must first show the modem,
// otherwise the empty text at the end would prove nothing.
void tst_API_SENSOR::usbIsClearedAtEachRun()
{
    StartupValues::setPlatformName(QStringLiteral("raspbian"));
    API_SENSOR sensor(nullptr, 20, 20);
    QTRY_COMPARE_WITH_TIMEOUT(sensor.usb(), QStringLiteral("Huawei"), 10000);
    m_stubs->add(QStringLiteral("lsusb"), "Bus 001 Device 001: ID 1d6b:0002 root hub\n");
    QTRY_VERIFY_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("lsusb")).size() >= 2, 10000);
    // The new listing has no Huawei entry, so the text must go back to empty instead of keeping
    // the value of an earlier run.
    QTRY_COMPARE_WITH_TIMEOUT(sensor.usb(), QString(), 10000);
}

void tst_API_SENSOR::otherPlatformsRunNothing_data()
{
    QTest::addColumn<QString>("platform");
    // "raspberry5" differs from the measuring "raspberry4" in its last character alone, so a match
    // on the common prefix would fail here.
    for (const char *platform : { "raspberry5", "ubuntu", "windows", "android" })
        QTest::newRow(platform) << QString::fromLatin1(platform);
}

void tst_API_SENSOR::otherPlatformsRunNothing()
{
    QFETCH(QString, platform);
    StartupValues::setPlatformName(platform);
    API_SENSOR sensor(nullptr, 10, 10);
    QVERIFY(!sensor.isMeasuring());
    QTest::qWait(100); // ten slow periods: any timer would have started a tool
    for (const char *tool : { "vcgencmd", "df", "lsusb", "free", "lsof" })
        QVERIFY(m_stubs->calls(QString::fromLatin1(tool)).isEmpty());
    QVERIFY(sensor.temp().isEmpty() && sensor.disk().isEmpty() && sensor.usb().isEmpty()
        && sensor.ram().isEmpty() && sensor.lsof().isEmpty());
}

// The guiless main still provides a QCoreApplication, which the processes, timers and signal waits
// of these tests need.
QTEST_GUILESS_MAIN(tst_API_SENSOR)
#include "tst_API_SENSOR.moc"
