#include "SyncFixture.h"

#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "ShellCodes.h"
#include "TagFileStore.h"

#include <QSignalSpy>
#include <QtTest>

using namespace SyncFixture;

// The power states tick by tick, with the commands they send: the standby, the wake and its
// reboots, the reboot sequence, a power move against a due check cycle, the triggers that fire
// once, and the whole day of a box from its clock answer to its morning reboot.
class tst_PowerSchedule : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void standbyAfterEighteenTicks();
    void androidStandbyKeepsThePageMessage();
    void wakeShowsThePlayerAndReboots();
    void channelWakeDoesNotReboot();
    void rebootSequence();
    void powerMoveWinsOverADueCycle();
    void noConnectionRebootFiresOncePerDeadline();
    void nightlyRestartFiresOncePerNight();
    void dayOfABox_data();
    void dayOfABox();

private:
    void startAt(const QDateTime &moment, const QByteArray &schedule);
    void ticks(int count);
    // The system commands sent so far that hold text, as the engine logged them (in order).
    static QStringList sent(const QString &text);
    static int logged(const QString &text) { return int(sent(text).size()); }
    void toStandby();
    void runToIdle();
    // The data root of another product type (the old one goes first: it resets the platform).
    void useRoot(const QString &productType)
    {
        m_root.reset();
        m_root = std::make_unique<TempDataRoot>(productType);
    }

    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<ScratchFolder> m_scratch;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<LUSYNC> m_engine;
};

const QStringList kTools { "sudo", "xrandr", "vcgencmd", "tvservice", "date", "hwclock", "timedatectl",
    "wlr-randr", "reboot" };
const QDateTime kFriday(QDate(2024, 5, 17), QTime(19, 59));

void tst_PowerSchedule::init()
{
    quietTimers();
    m_stubs = std::make_unique<StubKit>();
    const QString notFirst = stubsFirst(*m_stubs, kTools);
    QVERIFY2(notFirst.isEmpty(), qPrintable(notFirst));
    m_scratch = std::make_unique<ScratchFolder>();
    SyncSettings::setKoServicePath(m_scratch->path() + QStringLiteral("/KO-SERVICE"));
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("ubuntu"));
    classVersion::setSystem(QStringLiteral("ubuntu"));
    classVersion::setNomDeDomaineDateTime(QString());
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.sync") });
}

void tst_PowerSchedule::cleanup()
{
    m_engine.reset();
    for (const char *tool : { "wlr-randr", "hwclock", "timedatectl" })
        QVERIFY2(m_stubs->calls(QLatin1String(tool)).isEmpty(), tool);
    m_log.reset();
    m_root.reset();
    m_stubs.reset();
    Clock::reset();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
    classVersion::setNomDeDomaineDateTime(QString());
}

QStringList tst_PowerSchedule::sent(const QString &text)
{
    QStringList commands;
    const QString mark = QStringLiteral("SendSystemCommand: ");
    for (const QString &line : LogCapture::lines()) {
        if (line.contains(mark) && line.contains(text))
            commands << line.mid(line.indexOf(mark) + mark.size()).trimmed();
    }
    return commands;
}

// An engine resting in the idle state at moment, its construction's cycle request used up.
void tst_PowerSchedule::startAt(const QDateTime &moment, const QByteArray &schedule)
{
    if (!schedule.isEmpty())
        QVERIFY(m_root->write(
            QStringLiteral("LUPLAYER/DATA/PLAYER.lupub"), tagFile({ { "POWERTIME", schedule } })));
    Clock::setNow(moment);
    m_engine = std::make_unique<LUSYNC>();
    m_engine->readPowerTime();
    m_engine->setGuideStep(91);
    tick(m_engine.get());
    m_engine->setGuideStep(91);
    m_engine->setTimerMajCheck(0);
}

void tst_PowerSchedule::ticks(int count)
{
    for (int i = 0; i < count; ++i)
        tick(m_engine.get());
}

// 08:00 to 20:00 every day, and 20:00:01 on the Friday: 19 ticks to standby.
void tst_PowerSchedule::toStandby()
{
    startAt(kFriday, "08:00|20:00|0");
    Clock::setNow(QDateTime(kFriday.date(), QTime(20, 0, 1)));
    ticks(19);
    QCOMPARE(m_engine->screenPowerState(), 1);
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 91);
}

// From the wake (528) back to the idle state: 528, 529, eleven ticks of 530, 90.
void tst_PowerSchedule::runToIdle()
{
    for (int i = 0; i < 20 && m_engine->guideStep() != 91; ++i)
        tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 91);
}

void tst_PowerSchedule::standbyAfterEighteenTicks()
{
    startAt(kFriday, "08:00|20:00|0");
    QSignalSpy power(m_engine.get(), &LUSYNC::signalPowerStatus);
    QSignalSpy overlay(m_engine.get(), &LUSYNC::signalEcranNoir);
    m_engine->setMessage1(QStringLiteral("Synchronisation"));
    m_engine->setMessageVisible(true);

    Clock::setNow(QDateTime(kFriday.date(), QTime(20, 0, 1)));
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 525);
    QVERIFY(m_log->contains(QStringLiteral("ARRET HDMI POWERTIME!!!")));
    // The quit picture: the page's message goes.
    QVERIFY(!m_engine->messageVisible());
    QVERIFY(m_engine->message1().isEmpty());
    for (int i = 1; i < 18; ++i) {
        tick(m_engine.get());
        QCOMPARE(m_engine->screenPowerState(), 0);
    }
    QCOMPARE(m_engine->guideStep(), 527);
    QCOMPARE(logged(QStringLiteral("xrandr")), 0);
    tick(m_engine.get());
    QCOMPARE(m_engine->screenPowerState(), 1);
    QCOMPARE(m_engine->guideStep(), 90);
    QCOMPARE(m_engine->checkThreshold(), 300);
    QCOMPARE(m_engine->statusThreshold(), 600);
    QCOMPARE(power.size(), 1);
    QCOMPARE(power.first().first().toInt(), 1);
    QCOMPARE(overlay.size(), 1);
    QCOMPARE(overlay.first().first().toBool(), true);
    QVERIFY(m_engine->ecranNoirVisible());
    QVERIFY(m_root->read(QStringLiteral("DATA/LOG/Events.lupub")).contains("Déclenchement STOPHDMI"));
    QCOMPARE(sent(QStringLiteral("xrandr")),
        QStringList({ "xrandr --output DP-1 --off", "xrandr --output HDMI-1 --off",
            "xrandr --output HDMI-2 --off" }));
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("xrandr")).size(), 3, 10000);

    // The idle state runs on in standby, with its longer thresholds and the command file.
    tick(m_engine.get());
    QVERIFY(m_root->write(QStringLiteral("DATA/COMMAND.txt"), tagFile({ { "#200#", "UPLOADEVENTS" } })));
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 91);
    QCOMPARE(m_engine->pendingUpload(), 1);
    m_engine->setTimerMajCheck(300);
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 91);
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 10);
    QCOMPARE(m_engine->screenPowerState(), 1);
}

void tst_PowerSchedule::androidStandbyKeepsThePageMessage()
{
    startAt(kFriday, "08:00|20:00|0");
    m_engine->setMessage1(QStringLiteral("Synchronisation"));
    // Only the decision's tick runs on the other product type: it writes no file.
    PlatformInfo::setProductType(QStringLiteral("android"));
    Clock::setNow(QDateTime(kFriday.date(), QTime(20, 0, 1)));
    tick(m_engine.get());
    PlatformInfo::setProductType(QStringLiteral("ubuntu"));
    QCOMPARE(m_engine->guideStep(), 525);
    QCOMPARE(m_engine->message1(), QStringLiteral("Synchronisation"));
}

void tst_PowerSchedule::wakeShowsThePlayerAndReboots()
{
    toStandby();
    QSignalSpy power(m_engine.get(), &LUSYNC::signalPowerStatus);
    QSignalSpy button(m_engine.get(), &LUSYNC::signalButton);
    QSignalSpy overlay(m_engine.get(), &LUSYNC::signalEcranNoir);
    const int offLines = logged(QStringLiteral("xrandr"));

    Clock::setNow(QDateTime(kFriday.date().addDays(1), QTime(8, 0)));
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 528);
    QVERIFY(m_log->contains(QStringLiteral("REDEMARRAGE BOX!!!")));
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 529);
    QCOMPARE(m_engine->screenPowerState(), 0);
    QCOMPARE(m_engine->checkThreshold(), 150);
    QCOMPARE(m_engine->statusThreshold(), 250);
    QCOMPARE(logged(QStringLiteral("xrandr")), offLines + 3);
    QVERIFY(m_log->contains(QStringLiteral("xrandr --output HDMI-1 --auto")));
    QCOMPARE(overlay.size(), 1);
    QCOMPARE(overlay.first().first().toBool(), false);
    // The overlay goes up again over the player page while the box reboots.
    QVERIFY(m_engine->ecranNoirVisible());
    QCOMPARE(button.size(), 1);
    QCOMPARE(button.first().first().toInt(), int(ShellButton::PlayerPage));

    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 530);
    QCOMPARE(logged(QStringLiteral("sudo reboot -f")), 1);
    ticks(10);
    QCOMPARE(m_engine->guideStep(), 530);
    QCOMPARE(logged(QStringLiteral("sudo reboot -f")), 1);
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 90);
    QCOMPARE(logged(QStringLiteral("sudo reboot -f")), 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")).size(), 2, 10000);
    QCOMPARE(m_stubs->calls(QStringLiteral("sudo")).first(), QStringList({ "reboot", "-f" }));
    for (const QList<QVariant> &call : std::as_const(power))
        QCOMPARE(call.first().toInt(), 0);
    QCOMPARE(power.size(), 3);
}

void tst_PowerSchedule::channelWakeDoesNotReboot()
{
    startAt(kFriday, "08:00|20:00|0");
    m_engine->setWebSocketStandby(1);
    m_engine->setGuideStep(528);
    ticks(2);
    QCOMPARE(m_engine->guideStep(), 90);
    QCOMPARE(m_engine->webSocketStandby(), 0);
    QCOMPARE(m_engine->screenPowerState(), 0);
    QCOMPARE(logged(QStringLiteral("sudo reboot -f")), 0);
}

void tst_PowerSchedule::rebootSequence()
{
    startAt(kFriday, QByteArray());
    QSignalSpy power(m_engine.get(), &LUSYNC::signalPowerStatus);
    m_engine->setGuideStep(535);
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 536);
    ticks(10);
    QCOMPARE(m_engine->guideStep(), 536);
    QVERIFY(power.isEmpty());
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 537);
    QCOMPARE(m_engine->screenPowerState(), 1);
    QCOMPARE(logged(QStringLiteral("sudo reboot -f")), 0);
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 90);
    QCOMPARE(m_engine->screenPowerState(), 0);
    QCOMPARE(logged(QStringLiteral("sudo reboot -f")), 1);
    QCOMPARE(power.size(), 2);
    QCOMPARE(power.at(0).first().toInt(), 1);
    QCOMPARE(power.at(1).first().toInt(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")).size(), 1, 10000);
}

void tst_PowerSchedule::powerMoveWinsOverADueCycle()
{
    startAt(kFriday, "08:00|20:00|0");
    m_engine->relanceUpdate();
    Clock::setNow(QDateTime(kFriday.date(), QTime(20, 0, 1)));
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 525);
    QVERIFY(m_engine->updateRequested());
    ticks(19);
    QCOMPARE(m_engine->guideStep(), 91);
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 600);
    QVERIFY(!m_engine->updateRequested());
}

// A box whose reboot does nothing (a platform without a route on its product type) and that
// never reached the clock server.
void tst_PowerSchedule::noConnectionRebootFiresOncePerDeadline()
{
    useRoot(QStringLiteral("debian"));
    classVersion::setSystem(QStringLiteral("android"));
    startAt(QDateTime(QDate(2024, 5, 17), QTime(12, 0)), QByteArray());
    QCOMPARE(m_engine->rebootDeadline(), QDateTime(QDate(2024, 5, 18), QTime(3, 0)));

    Clock::setNow(QDateTime(QDate(2024, 5, 18), QTime(4, 0)));
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 528);
    QVERIFY(m_root->read(QStringLiteral("DATA/LOG/Events.lupub"))
                .contains("REDEMARRAGE 24H CAR PAS DE CONNEXION"));
    runToIdle();
    QCOMPARE(m_engine->rebootDeadline(), QDateTime(QDate(2024, 5, 19), QTime(3, 0)));
    // The next due check cycle runs, and nothing fires again before the next deadline.
    m_engine->setTimerMajCheck(151);
    tick(m_engine.get());
    QVERIFY(m_engine->guideStep() == 600 || m_engine->guideStep() == 10);
    m_engine->setGuideStep(91);
    m_engine->setTimerMajCheck(0);
    Clock::setNow(QDateTime(QDate(2024, 5, 18), QTime(23, 0)));
    ticks(3);
    QCOMPARE(m_engine->guideStep(), 91);
    Clock::setNow(QDateTime(QDate(2024, 5, 19), QTime(3, 30)));
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 528);
}

void tst_PowerSchedule::nightlyRestartFiresOncePerNight()
{
    useRoot(QStringLiteral("debian"));
    classVersion::setSystem(QStringLiteral("android"));
    // The clock server answered, so only the night's rule applies.
    FakeMakerServer server;
    QVERIFY(server.listen());
    server.setClockOffset(0);
    classVersion::setNomDeDomaineDateTime(server.baseUrl());
    startAt(QDateTime(QDate(2024, 5, 17), QTime(12, 0)), QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->clockState(), 2, 10000);

    Clock::setNow(QDateTime(QDate(2024, 5, 18), QTime(3, 0, 10)));
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 528);
    runToIdle();
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 91);
    Clock::setNow(QDateTime(QDate(2024, 5, 18), QTime(3, 0, 50)));
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 91);
    Clock::setNow(QDateTime(QDate(2024, 5, 19), QTime(3, 0, 10)));
    tick(m_engine.get());
    QCOMPARE(m_engine->guideStep(), 528);
}

void tst_PowerSchedule::dayOfABox_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("productType");
    QTest::newRow("ubuntu") << "ubuntu"
                            << "ubuntu";
    QTest::newRow("raspberry5") << "raspberry5"
                                << "debian";
}

// The clock fake ten minutes ahead sets the clock once at start; the schedule puts the display
// to standby at 20:00:01 and wakes the box, which reboots, at 08:00 the next day.
void tst_PowerSchedule::dayOfABox()
{
    QFETCH(QString, system);
    QFETCH(QString, productType);
    useRoot(productType);
    classVersion::setSystem(system);
    FakeMakerServer server;
    QVERIFY(server.listen());
    server.setClockOffset(600);
    classVersion::setNomDeDomaineDateTime(server.baseUrl());

    startAt(QDateTime(kFriday.date(), QTime(19, 59, 50)), "08:00|20:00|0");
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->clockState(), 2, 10000);
    const QList<QStringList> clockCalls { { "date", "-s", "2024/05/17" }, { "date", "-s", "20:09:50" } };
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")), clockCalls, 10000);

    Clock::setNow(QDateTime(kFriday.date(), QTime(20, 0, 1)));
    ticks(19);
    QCOMPARE(m_engine->screenPowerState(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("xrandr")).size(), 3, 10000);
    for (const QStringList &call : m_stubs->calls(QStringLiteral("xrandr")))
        QCOMPARE(call.last(), QStringLiteral("--off"));
    tick(m_engine.get());

    Clock::setNow(QDateTime(kFriday.date().addDays(1), QTime(8, 0)));
    ticks(3);
    QCOMPARE(m_engine->screenPowerState(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("xrandr")).size(), 6, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")).size(), 3, 10000);
    QCOMPARE(m_stubs->calls(QStringLiteral("sudo")).mid(0, 2), clockCalls);
    QCOMPARE(m_stubs->calls(QStringLiteral("sudo")).last(), QStringList({ "reboot", "-f" }));
    QCOMPARE(server.requestsTo(FakeMakerServer::kClockPath).size(), 1);
}

QTEST_MAIN(tst_PowerSchedule)
#include "tst_PowerSchedule.moc"
