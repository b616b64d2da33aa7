#include "SyncFixture.h"

#include "LogCapture.h"
#include "ResolutionCheck.h"

#include <QtTest>

using namespace SyncFixture;

// The resolution check on xrandr listings (the stub prints them): the commands it hands to the
// system, whether the start-up runs again, the relaunch a period later; the external video
// program ended by the PID it leaves.
class tst_ResolutionCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listings_data();
    void listings();
    void relaunch_data();
    void relaunch();
    void stopVideoProcess_data();
    void stopVideoProcess();
    void calculResolution();

private:
    // Steps the check until it stops; false when it never does.
    bool runPass(LUSYNC &engine)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            QMetaObject::invokeMethod(&engine, "slotVerificationResolution", Qt::DirectConnection);
            if (engine.resolutionCheck().step() == 0)
                return true;
            QTest::qWait(5);
        }
        return false;
    }
    // What the engine handed to SendSystemCommand, in order.
    static QStringList sentCommands()
    {
        QStringList commands;
        const QString mark = QStringLiteral("SendSystemCommand: ");
        for (const QString &line : LogCapture::lines()) {
            if (line.contains(mark))
                commands << line.mid(line.indexOf(mark) + mark.size()).trimmed();
        }
        return commands;
    }

    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LogCapture> m_log;
};

namespace {
const QByteArray kScreen = "Screen 0: minimum 320 x 200, current 1920 x 1080, maximum 7680 x 7680\n";
QByteArray modes(const QByteArray &current, const QList<QByteArray> &sizes)
{
    QByteArray lines;
    for (const QByteArray &size : sizes)
        lines
            += "   " + size.leftJustified(14, ' ') + (size == current ? "60.00*+" : "60.00  ") + "  50.00\n";
    return lines;
}
const QList<QByteArray> kSizes { "1920x1080", "1680x1050", "1280x1024", "1280x720", "1024x768", "800x600",
    "640x480" };
const QList<QByteArray> kWithoutFullHd { "1680x1050", "1280x1024", "1280x720", "1024x768", "800x600",
    "640x480" };
QByteArray hdmi1(const QByteArray &current, const QList<QByteArray> &sizes = kSizes)
{
    return kScreen + "HDMI-1 connected primary 1920x1080+0+0 (normal left inverted right) 531mm x 299mm\n"
        + modes(current, sizes) + "HDMI-2 disconnected (normal left inverted right x axis y axis)\n";
}
QByteArray hdmi2(const QByteArray &current)
{
    return kScreen + "HDMI-1 disconnected (normal left inverted right x axis y axis)\n"
        + "HDMI-2 connected 1280x720+0+0 (normal left inverted right) 531mm x 299mm\n"
        + modes(current, kSizes);
}
const QByteArray kNone = kScreen + "HDMI-1 disconnected (normal)\nHDMI-2 disconnected (normal)\n";
const QString kNewMode = QStringLiteral(
    "xrandr --newmode \"1920x1080\"  172.80  1920 2040 2248 2576  1080 1081 1084 1118  -HSync +Vsync");
} // namespace

void tst_ResolutionCheck::init()
{
    quietTimers();
    for (SyncSettings::Period wait :
        { SyncSettings::Hdmi1SettleWait, SyncSettings::Hdmi2SettleWait, SyncSettings::SmallModeRebootWait })
        SyncSettings::setPeriod(wait, 30);
    m_stubs = std::make_unique<StubKit>();
    const QString notFirst = stubsFirst(*m_stubs, { "sudo", "xrandr" });
    QVERIFY2(notFirst.isEmpty(), qPrintable(notFirst));
    SyncSettings::setKoServicePath(m_stubs->binDir() + QStringLiteral("/no-KO-SERVICE"));
    SyncSettings::setVideoPidPath(m_stubs->binDir() + QStringLiteral("/video_pid"));
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("raspbian"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.sync") });
}

void tst_ResolutionCheck::cleanup()
{
    m_log.reset();
    m_root.reset();
    m_stubs.reset();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
    classVersion::setMarque(QString());
    classVersion::setModel(QString());
}

void tst_ResolutionCheck::listings_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QByteArray>("screenFile");
    QTest::addColumn<int>("guideBefore");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("guideAfter");
    QTest::addColumn<int>("relaunches");

    const QByteArray fullHd = "#LARGEUR#=\"1920\"\r\n#HAUTEUR#=\"1080\"\r\n";
    const QStringList setHdmi1 { "xrandr --output HDMI-2 --off", "xrandr -s 1920x1080" };
    const int starting = SyncStep::CheckConnection;
    const int idle = SyncStep::Idle;
    const int again = SyncStep::ReadIdentity;
    QTest::newRow("HDMI-1 right") << "raspberry4"
                                  << "NORVA" << hdmi1("1920x1080") << fullHd << starting << QStringList()
                                  << starting << 0;
    QTest::newRow("HDMI-1 other size, during start-up")
        << "raspberry4"
        << "NORVA" << hdmi1("1280x720") << fullHd << starting << setHdmi1 << again << 0;
    QTest::newRow("HDMI-1 other size, idle")
        << "raspberry3"
        << "NORVA" << hdmi1("1280x720") << QByteArray() << idle << setHdmi1 << idle << 0;
    QTest::newRow("portrait screen file")
        << "raspberry4"
        << "NORVA" << hdmi1("1280x720") << QByteArray("#LARGEUR#=\"1080\"\r\n#HAUTEUR#=\"1920\"\r\n")
        << starting << setHdmi1 << again << 0;
    QTest::newRow("HDMI-1 without 1920x1080: added, relaunched")
        << "raspberry4"
        << "NORVA" << hdmi1("1280x720", kWithoutFullHd) << fullHd << starting
        << QStringList { kNewMode, "xrandr --addmode HDMI-1 1920x1080" } << starting << 1;
    QTest::newRow("another size missing: relaunched")
        << "raspberry4"
        << "NORVA" << hdmi1("1280x720") << QByteArray("#LARGEUR#=\"1366\"\r\n#HAUTEUR#=\"768\"\r\n")
        << starting << QStringList() << starting << 1;
    // Nothing switches HDMI-2 off once it is set.
    QTest::newRow("HDMI-2 only") << "raspberry4"
                                 << "NORVA" << hdmi2("1280x720") << fullHd << int(SyncStep::CheckProxy)
                                 << QStringList { "xrandr --output HDMI-1 --off", "xrandr -s 1920x1080" }
                                 << again << 0;
    QTest::newRow("both: dual screen")
        << "raspberry4"
        << "NORVA" << QByteArray(hdmi1("1920x1080") + hdmi2("1920x1080").mid(kScreen.size())) << fullHd
        << starting
        << QStringList { "xrandr --output HDMI-1 --mode 1920x1080 --output HDMI-2 --mode 1920x1080 "
                         "--right-of HDMI-1",
               "xrandr --setmonitor 3840x1080 auto HDMI-1,HDMI-2" }
        << starting << 0;
    QTest::newRow("none") << "raspberry4"
                          << "NORVA" << kNone << fullHd << starting << QStringList() << starting << 1;
    QTest::newRow("640x480 elsewhere: reboot")
        << "raspberry4"
        << "NORVA" << QByteArray("composite connected\n   640x480       60.00*\n" + hdmi1("1920x1080"))
        << fullHd << starting << QStringList { "sudo reboot -f" } << starting << 0;
    QTest::newRow("1024x768 wanted and current")
        << "raspberry4"
        << "NORVA" << hdmi1("1024x768") << QByteArray("#LARGEUR#=\"1024\"\r\n#HAUTEUR#=\"768\"\r\n")
        << starting << QStringList() << starting << 0;
    QTest::newRow("VANTO Prismatek mirrored")
        << "raspberry4"
        << "VANTO" << hdmi1("1920x1080") << fullHd << starting
        << QStringList { "xrandr --output HDMI-1 --reflect x" } << starting << 0;
    QTest::newRow("raspberry5: no check")
        << "raspberry5"
        << "NORVA" << hdmi1("1280x720") << fullHd << starting << QStringList() << starting << 0;
}

void tst_ResolutionCheck::listings()
{
    QFETCH(QString, system);
    QFETCH(QString, brand);
    QFETCH(QByteArray, listing);
    QFETCH(QByteArray, screenFile);
    QFETCH(int, guideBefore);

    classVersion::setSystem(system);
    classVersion::setMarque(brand);
    classVersion::setModel(QStringLiteral("Prismatek"));
    m_stubs->add(QStringLiteral("xrandr"), listing);
    if (!screenFile.isEmpty())
        QVERIFY(m_root->write(QStringLiteral("DATA/SCREEN.txt"), screenFile));
    LUSYNC engine;
    engine.setGuideStep(guideBefore);
    QVERIFY(runPass(engine));
    QTEST(sentCommands(), "commands");
    QTEST(engine.guideStep(), "guideAfter");
    QTEST(engine.resolutionCheck().relaunchCount(), "relaunches");
    const bool checks = system != QLatin1String("raspberry5");
    // One query of its own; the commands handed to the system may run xrandr too.
    QCOMPARE(
        LogCapture::lineContaining(QStringLiteral("indice_verificationResolution: 1")).isEmpty(), !checks);
    if (!checks)
        QVERIFY(m_stubs->calls(QStringLiteral("xrandr")).isEmpty());
}

void tst_ResolutionCheck::relaunch_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QByteArray>("screenFile");
    QTest::addColumn<int>("relaunches"); // after the second pass
    QTest::newRow("no screen: one relaunch, then a stop") << kNone << QByteArray() << 1;
    QTest::newRow("another size: retried each period")
        << hdmi1("1280x720") << QByteArray("#LARGEUR#=\"1366\"\r\n#HAUTEUR#=\"768\"\r\n") << 2;
}

void tst_ResolutionCheck::relaunch()
{
    QFETCH(QByteArray, listing);
    QFETCH(QByteArray, screenFile);
    m_stubs->add(QStringLiteral("xrandr"), listing);
    if (!screenFile.isEmpty())
        QVERIFY(m_root->write(QStringLiteral("DATA/SCREEN.txt"), screenFile));
    SyncSettings::setPeriod(SyncSettings::ResolutionRelaunch, 50);
    SyncSettings::setPeriod(SyncSettings::ResolutionTick, 20);
    LUSYNC engine;
    QVERIFY(runPass(engine));
    QCOMPARE(engine.resolutionCheck().relaunchCount(), 1);
    // The relaunch timer starts the verification timer, which steps the check by itself.
    QVERIFY(LogCapture::lineContaining(QStringLiteral("slotRelanceResolution")).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(
        !LogCapture::lineContaining(QStringLiteral("slotRelanceResolution")).isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::count(QStringLiteral("****StarHDMI1=")) >= 2, 10000);
    QFETCH(int, relaunches);
    QTRY_VERIFY_WITH_TIMEOUT(engine.resolutionCheck().relaunchCount() >= relaunches, 10000);
    if (relaunches == 1) {
        // The second pass stopped for good.
        QTRY_COMPARE_WITH_TIMEOUT(engine.resolutionCheck().step(), 0, 10000);
        QTest::qWait(300);
        QCOMPARE(engine.resolutionCheck().relaunchCount(), 1);
        QCOMPARE(LogCapture::count(QStringLiteral("****StarHDMI1=")), 2);
    }
    QVERIFY(sentCommands().isEmpty());
}

void tst_ResolutionCheck::stopVideoProcess_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QByteArray>("pidFile"); // "-": no file
    QTest::addColumn<QString>("killed"); // empty: no process
    QTest::addColumn<QString>("warning");
    QTest::newRow("1234") << "raspberry4" << QByteArray("1234\n") << "1234"
                          << "";
    QTest::newRow("Pi 5") << "raspberry5" << QByteArray("987") << "987"
                          << "";
    for (const char *bad : { "-1", "0", "1", "12 34", "abc", "" })
        QTest::newRow(qPrintable(QStringLiteral("\"%1\"").arg(QLatin1String(bad))))
            << "raspberry4" << QByteArray(bad) + "\n"
            << ""
            << "PID vide trouvé dans";
    QTest::newRow("no file") << "raspberry4" << QByteArray("-") << ""
                             << "Impossible d'ouvrir";
    QTest::newRow("raspberry3") << "raspberry3" << QByteArray("1234\n") << ""
                                << "";
}

void tst_ResolutionCheck::stopVideoProcess()
{
    QFETCH(QString, system);
    QFETCH(QByteArray, pidFile);
    QFETCH(QString, killed);
    QFETCH(QString, warning);
    classVersion::setSystem(system);
    if (pidFile != "-") {
        QFile file(SyncSettings::videoPidPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pidFile);
    }
    LUSYNC engine;
    engine.stopVideoProcess();
    if (!killed.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")).size(), 1, 10000);
        QCOMPARE(m_stubs->calls(QStringLiteral("sudo")).first(), (QStringList { "kill", killed }));
    } else {
        QTest::qWait(100);
        QVERIFY(m_stubs->calls(QStringLiteral("sudo")).isEmpty());
    }
    QCOMPARE(LogCapture::lineContaining(QStringLiteral("PID vide trouvé")).isEmpty(),
        warning != QStringLiteral("PID vide trouvé dans"));
    QCOMPARE(LogCapture::lineContaining(QStringLiteral("Impossible d'ouvrir")).isEmpty(),
        warning != QStringLiteral("Impossible d'ouvrir"));
}

void tst_ResolutionCheck::calculResolution()
{
    LUSYNC engine;
    QCOMPARE(engine.calculResolution(1920, 1.5), QStringLiteral("2880"));
    QCOMPARE(engine.calculResolution(1366, 1.25), QStringLiteral("1707.5"));
    QCOMPARE(engine.calculResolution(1000, 1.0 / 3), QStringLiteral("333.333"));
}

QTEST_GUILESS_MAIN(tst_ResolutionCheck)
#include "tst_ResolutionCheck.moc"
