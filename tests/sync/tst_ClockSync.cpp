#include "SyncFixture.h"

#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "TagFileStore.h"

#include <QDir>
#include <QTcpServer>
#include <QtTest>

using namespace SyncFixture;

// The clock: the server's answer and what it sets (or not), the no-connection deadline, the date
// file carried across a reboot, and the random draw.
class tst_ClockSync : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answer_data();
    void answer();
    void deadline_data();
    void deadline();
    void restoreDateTime_data();
    void restoreDateTime();
    void randInt_data();
    void randInt();

private:
    // Waits until whatever the engine started before has run (its stubs record in start order).
    void settle()
    {
        m_stubs->add(QStringLiteral("sentinel"));
        QVERIFY(ProcessRunner::startDetached(QStringLiteral("sentinel"), {}));
        QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sentinel")).size(), 1, 10000);
    }

    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<ScratchFolder> m_scratch;
    std::unique_ptr<LogCapture> m_log;
};

namespace {
const QStringList kTools { "sudo", "date", "hwclock", "timedatectl", "wlr-randr", "reboot", "xrandr" };
const QDateTime kNoon(QDate(2024, 5, 17), QTime(12, 0));
const QString kMailbox = QStringLiteral("DATA/KOSERVICE.txt");
} // namespace

void tst_ClockSync::init()
{
    quietTimers();
    m_stubs = std::make_unique<StubKit>();
    const QString notFirst = stubsFirst(*m_stubs, kTools);
    QVERIFY2(notFirst.isEmpty(), qPrintable(notFirst));
    m_scratch = std::make_unique<ScratchFolder>();
    SyncSettings::setKoServicePath(m_scratch->path() + QStringLiteral("/KO-SERVICE"));
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("raspbian"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.sync") });
}

void tst_ClockSync::cleanup()
{
    for (const char *tool : { "hwclock", "timedatectl", "wlr-randr", "date" })
        QVERIFY2(m_stubs->calls(QLatin1String(tool)).isEmpty(), tool);
    m_log.reset();
    m_root.reset();
    m_stubs.reset();
    Clock::reset();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
    classVersion::setNomDeDomaineDateTime(QString());
}

void tst_ClockSync::answer_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("kind"); // "offset", "body", "refused"
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("delayMs"); // the answer comes this late...
    QTest::addColumn<int>("waitMs"); // ...to an engine that waits this long
    QTest::addColumn<bool>("service");
    QTest::addColumn<int>("clockState");
    QTest::addColumn<QString>("pair"); // the "sudo date -s" pair sent; empty: none

    const QString r4 = QStringLiteral("raspberry4");
    auto row = [](const char *name, QString system, QString kind, qint64 offset, QByteArray body, int status,
                   int delay, int wait, bool service, int state, QString pair) {
        QTest::newRow(name) << system << kind << offset << body << status << delay << wait << service << state
                            << pair;
    };
    row("same time", r4, "offset", 0, {}, 200, 0, 60000, false, 2, "");
    row("+299 s", r4, "offset", 299, {}, 200, 0, 60000, false, 2, "");
    row("+301 s", r4, "offset", 301, {}, 200, 0, 60000, false, 2,
        "sudo date -s 2024/05/17;sudo date -s 12:05:01");
    row("-301 s", r4, "offset", -301, {}, 200, 0, 60000, false, 2,
        "sudo date -s 2024/05/17;sudo date -s 11:54:59");
    row("next day, same time", r4, "offset", 86400, {}, 200, 0, 60000, false, 2,
        "sudo date -s 2024/05/18;sudo date -s 12:00:00");
    row("+301 s, with the service", r4, "offset", 301, {}, 200, 0, 60000, true, 2,
        "sudo date -s 2024/05/17;sudo date -s 12:05:01");
    row("late, within the wait", r4, "offset", 301, {}, 200, 1500, 60000, false, 2,
        "sudo date -s 2024/05/17;sudo date -s 12:05:01");
    row("later than the wait", r4, "offset", 301, {}, 200, 5000, 500, false, 0, "");
    row("short body", r4, "body", 0, "\"2024-05-17\"", 200, 0, 60000, false, 2, "");
    row("command in the time", r4, "body", 0, "\"2024-05-17 12:3;reboot\"", 200, 0, 60000, false, 2, "");
    row("500", r4, "body", 0, "\"2024-05-17 18:00:00\"", 500, 0, 60000, false, 0, "");
    row("refused", r4, "refused", 0, {}, 0, 0, 60000, false, 0, "");
    row("not a clock platform", QStringLiteral("windows"), "offset", 301, {}, 200, 0, 60000, false, 2, "");
    row("ubuntu", QStringLiteral("ubuntu"), "offset", 301, {}, 200, 0, 60000, false, 2,
        "sudo date -s 2024/05/17;sudo date -s 12:05:01");
}

void tst_ClockSync::answer()
{
    QFETCH(QString, system);
    QFETCH(QString, kind);
    QFETCH(qint64, offset);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(int, delayMs);
    QFETCH(int, waitMs);
    QFETCH(bool, service);
    QFETCH(int, clockState);
    QFETCH(QString, pair);

    if (system == QLatin1String("ubuntu")) {
        m_root.reset();
        m_root = std::make_unique<TempDataRoot>(QStringLiteral("ubuntu"));
    }
    classVersion::setSystem(system);
    SyncSettings::setClockAnswerWaitMs(waitMs);
    if (service)
        QVERIFY(QDir().mkpath(SyncSettings::koServicePath()));
    FakeMakerServer server;
    QVERIFY(server.listen());
    if (kind == QLatin1String("offset"))
        server.setClockOffset(offset, delayMs);
    else
        server.setReply("GET", FakeMakerServer::kClockPath, FakeMakerServer::text(body, status));
    if (kind == QLatin1String("refused")) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        classVersion::setNomDeDomaineDateTime(
            QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
    } else {
        classVersion::setNomDeDomaineDateTime(server.baseUrl());
    }
    if (kind == QLatin1String("body") && status == 200)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("date ou heure illisible")));
    Clock::setNow(kNoon);

    LUSYNC engine;
    QCOMPARE(engine.clockState(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("requestDateTime")), 20000);
    QCOMPARE(engine.clockState(), clockState);
    if (kind != QLatin1String("refused"))
        QCOMPARE(server.requestsTo(FakeMakerServer::kClockPath).size(), 1);
    settle();
    QList<QStringList> expected;
    if (!pair.isEmpty() && !service) {
        const QStringList commands = pair.split(QLatin1Char(';'));
        for (const QString &command : commands)
            expected << command.split(QLatin1Char(' ')).mid(1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")), expected, 10000);
    QCOMPARE(getParam(QStringLiteral("#200#"), kMailbox), service ? pair : QString());
}

void tst_ClockSync::deadline_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("deadline");
    QTest::newRow("23:58 on the 1st")
        << QDateTime(QDate(2024, 5, 1), QTime(23, 58)) << QDateTime(QDate(2024, 5, 2), QTime(3, 0));
    QTest::newRow("00:05 on the 2nd")
        << QDateTime(QDate(2024, 5, 2), QTime(0, 5)) << QDateTime(QDate(2024, 5, 3), QTime(3, 0));
}

void tst_ClockSync::deadline()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, deadline);
    Clock::setNow(start);
    LUSYNC engine;
    QCOMPARE(engine.rebootDeadline(), deadline);
}

void tst_ClockSync::restoreDateTime_data()
{
    QTest::addColumn<QByteArray>("file"); // "saved": written by the engine; "-": none
    QTest::addColumn<QString>("pair");
    QTest::newRow("saved") << QByteArray("saved") << "sudo date -s 2024/05/17;sudo date -s 09:41:07";
    QTest::newRow("cut") << QByteArray("2024/05/17 09:4") << "";
    QTest::newRow("garbled") << QByteArray("2024/05/17 09:41:07;reboot") << "";
    QTest::newRow("empty") << QByteArray("") << "";
    QTest::newRow("missing") << QByteArray("-") << "";
}

void tst_ClockSync::restoreDateTime()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, pair);
    Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(9, 41, 7)));
    LUSYNC engine;
    if (file == "saved")
        engine.saveDateTime();
    else if (file != "-")
        QVERIFY(m_root->write(QStringLiteral("DateTime.txt"), file));
    if (!pair.isEmpty())
        QCOMPARE(m_root->read(QStringLiteral("DateTime.txt")), QByteArray("2024/05/17 09:41:07"));
    if (file != "saved" && file != "-" && !file.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DateTime.txt illisible")));

    Clock::setNow(QDateTime(QDate(2024, 5, 18), QTime(8, 0)));
    engine.restoreDateTime();
    QCOMPARE(LogCapture::count(QStringLiteral("SendSystemCommand: ")), pair.isEmpty() ? 0 : 1);
    settle();
    QList<QStringList> expected;
    if (!pair.isEmpty()) {
        for (const QString &command : pair.split(QLatin1Char(';')))
            expected << command.split(QLatin1Char(' ')).mid(1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")), expected, 10000);
}

void tst_ClockSync::randInt_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("result");
    QTest::newRow("5, 5") << 5 << 5 << 5;
    QTest::newRow("1, 6") << 1 << 6 << 2;
    QTest::newRow("5, 4: the low end") << 5 << 4 << 5;
}

void tst_ClockSync::randInt()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, result);
    SyncSettings::setRandomSource([] { return 13; });
    LUSYNC engine;
    QCOMPARE(engine.randInt(low, high), result);
}

QTEST_MAIN(tst_ClockSync)
#include "tst_ClockSync.moc"
