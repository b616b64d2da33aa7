#include "SyncFixture.h"

#include "DisplayPower.h"
#include "FakeTvServer.h"
#include "LogCapture.h"
#include "ScratchFolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

using namespace SyncFixture;

// Display power by platform: the commands and processes each tool gets, the overlay and its
// signal, the event lines; the CEC process's waiting command and whole outputs; the display's
// REST requests and its key.
class tst_DisplayPower : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tools_data();
    void tools();
    void overlayAlreadyShown();
    void eventLines_data();
    void eventLines();
    void cecCommandWaitsForTheRunningOne();
    void wholeOutputOfARun_data();
    void wholeOutputOfARun();
    void hangingToolIsEnded();
    void tvRequests();
    void tvRefused();

private:
    QString released() const { return m_stubs->binDir() + QStringLiteral("/release"); }
    void release() const
    {
        QFile file(released());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QString cecInput() const
    {
        QFile file(m_stubs->binDir() + QStringLiteral("/cec-client.input"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    // Prints before, waits for the release file, prints after: the two chunks of one run. The CEC
    // tool first records what bash piped into it.
    static QByteArray chunkedTool(bool cec, const QByteArray &before, const QByteArray &after)
    {
        return (cec ? QByteArray("cat >> \"$STUB_DIR/cec-client.input\"\n") : QByteArray()) + "printf '"
            + before + "'\nwhile [ ! -f \"$STUB_DIR/release\" ]; do sleep 0.02; done\nprintf '" + after + "'";
    }
    QList<QStringList> sortedCalls(const QString &tool) const
    {
        QList<QStringList> calls = m_stubs->calls(tool);
        std::sort(calls.begin(), calls.end());
        return calls;
    }

    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<ScratchFolder> m_scratch;
    std::unique_ptr<LogCapture> m_log;
};

namespace {
const QStringList kTools { "sudo", "xrandr", "vcgencmd", "tvservice", "cec-client", "date", "hwclock",
    "timedatectl", "wlr-randr", "reboot" };
const QString kKey = QStringLiteral("k3y0fTh3D1spl4y");

// What the engine handed to SendSystemCommand, in order.
QStringList sentCommands()
{
    QStringList commands;
    const QString mark = QStringLiteral("SendSystemCommand: ");
    for (const QString &line : LogCapture::lines()) {
        if (line.contains(mark))
            commands << line.mid(line.indexOf(mark) + mark.size()).trimmed();
    }
    return commands;
}
} // namespace

void tst_DisplayPower::init()
{
    quietTimers();
    m_stubs = std::make_unique<StubKit>();
    // The CEC tool records what bash pipes into it.
    m_stubs->addScript(QStringLiteral("cec-client"), "cat >> \"$STUB_DIR/cec-client.input\"");
    const QString notFirst = stubsFirst(*m_stubs, kTools);
    QVERIFY2(notFirst.isEmpty(), qPrintable(notFirst));
    SyncSettings::setTvservicePath(m_stubs->binDir() + QStringLiteral("/tvservice"));
    m_scratch = std::make_unique<ScratchFolder>();
    SyncSettings::setKoServicePath(m_scratch->path() + QStringLiteral("/KO-SERVICE"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.sync") });
}

void tst_DisplayPower::cleanup()
{
    // No stub is left waiting.
    release();
    for (const char *tool : { "wlr-randr", "hwclock", "timedatectl" })
        QVERIFY2(m_stubs->calls(QLatin1String(tool)).isEmpty(), tool);
    m_log.reset();
    m_root.reset();
    m_stubs.reset();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
    classVersion::setMarque(QString());
    classVersion::setModel(QString());
}

void tst_DisplayPower::tools_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("service");
    QTest::addColumn<QStringList>("commands"); // through SendSystemCommand, in order
    QTest::addColumn<QStringList>("tvservice");
    QTest::addColumn<QString>("cec"); // what cec-client read

    const QStringList off { "xrandr --output DP-1 --off", "xrandr --output HDMI-1 --off",
        "xrandr --output HDMI-2 --off" };
    const QStringList on { "xrandr --output DP-1 --auto", "xrandr --output HDMI-1 --auto",
        "xrandr --output HDMI-2 --auto" };
    const QStringList mirrored { "xrandr --output DP-1 --auto", "xrandr --output HDMI-1 --auto --reflect x",
        "xrandr --output HDMI-2 --auto" };
    const QStringList none;
    QTest::newRow("raspbian off") << "raspbian"
                                  << "raspbian"
                                  << "NORVA"
                                  << "KoBox" << false << false << none << QStringList { "-o" } << "";
    QTest::newRow("raspbian on") << "raspbian"
                                 << "raspbian"
                                 << "NORVA"
                                 << "KoBox" << true << false << none << QStringList { "-p" } << "";
    QTest::newRow("ubuntu off") << "ubuntu"
                                << "ubuntu"
                                << "NORVA"
                                << "KoBox" << false << false << off << none << "";
    QTest::newRow("raspberry5 on") << "raspberry5"
                                   << "debian"
                                   << "NORVA"
                                   << "Prismatek" << true << false << on << none << "";
    QTest::newRow("raspberry5 mirrored, with the service")
        << "raspberry5"
        << "debian"
        << "VANTO"
        << "Prismatek" << true << true << mirrored << none << "";
    QTest::newRow("raspberry5 VANTO of another model") << "raspberry5"
                                                       << "debian"
                                                       << "VANTO"
                                                       << "KoBox" << true << false << on << none << "";
    QTest::newRow("raspberry4 off") << "raspberry4"
                                    << "raspbian"
                                    << "NORVA"
                                    << "KoBox" << false << true << QStringList { "vcgencmd display_power 0" }
                                    << none << "standby 0.0.0.0\n";
    QTest::newRow("raspberry3 on") << "raspberry3"
                                   << "raspbian"
                                   << "NORVA"
                                   << "KoBox" << true << false << QStringList { "vcgencmd display_power 1" }
                                   << none << "on 0.0.0.0\n";
    for (const char *system : { "windows", "android", "macos" }) {
        QTest::newRow(qPrintable(QStringLiteral("%1 off").arg(QLatin1String(system))))
            << system << "debian"
            << "NORVA"
            << "KoBox" << false << false << none << none << "";
        QTest::newRow(qPrintable(QStringLiteral("%1 on").arg(QLatin1String(system))))
            << system << "debian"
            << "NORVA"
            << "KoBox" << true << false << none << none << "";
    }
}

void tst_DisplayPower::tools()
{
    QFETCH(QString, system);
    QFETCH(QString, productType);
    QFETCH(QString, brand);
    QFETCH(QString, model);
    QFETCH(bool, on);
    QFETCH(bool, service);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, tvservice);
    QFETCH(QString, cec);

    m_root = std::make_unique<TempDataRoot>(productType);
    classVersion::setSystem(system);
    classVersion::setMarque(brand);
    classVersion::setModel(model);
    if (service)
        QVERIFY(QDir().mkpath(SyncSettings::koServicePath()));
    LUSYNC engine;
    engine.setEcranNoirVisible(on);
    QSignalSpy overlay(&engine, &LUSYNC::signalEcranNoir);
    QSignalSpy notifier(&engine, &LUSYNC::ecranNoirVisibleChanged);

    QVERIFY(on ? engine.StartHdmi() : engine.StopHdmi());
    QCOMPARE(sentCommands(), commands);
    QCOMPARE(engine.ecranNoirVisible(), !on);
    QCOMPARE(overlay.size(), 1);
    QCOMPARE(overlay.first().first().toBool(), !on);
    QCOMPARE(notifier.size(), 1);

    // Each command reached its stub (detached: in any order), and nothing else ran.
    QMap<QString, QList<QStringList>> expected;
    for (const QString &command : std::as_const(commands)) {
        QStringList words = command.split(QLatin1Char(' '));
        expected[words.takeFirst()].append(words);
    }
    if (!tvservice.isEmpty())
        expected[QStringLiteral("tvservice")].append(tvservice);
    if (!cec.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(cecInput(), cec, 10000);
        expected[QStringLiteral("cec-client")].append({ QStringLiteral("-s") });
        QTRY_VERIFY_WITH_TIMEOUT(engine.displayPower().cecFinished(), 10000);
    }
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        std::sort(it.value().begin(), it.value().end());
        QTRY_COMPARE_WITH_TIMEOUT(sortedCalls(it.key()), it.value(), 10000);
    }
    m_stubs->add(QStringLiteral("sentinel"));
    QVERIFY(ProcessRunner::startDetached(QStringLiteral("sentinel"), {}));
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sentinel")).size(), 1, 10000);
    for (const QString &tool : kTools) {
        if (!expected.contains(tool))
            QVERIFY2(m_stubs->calls(tool).isEmpty(), qPrintable(tool));
    }
}

void tst_DisplayPower::overlayAlreadyShown()
{
    m_root = std::make_unique<TempDataRoot>();
    classVersion::setSystem(QStringLiteral("macos"));
    LUSYNC engine;
    engine.setEcranNoirVisible(true);
    QSignalSpy overlay(&engine, &LUSYNC::signalEcranNoir);
    QSignalSpy notifier(&engine, &LUSYNC::ecranNoirVisibleChanged);
    engine.StopHdmi();
    QCOMPARE(overlay.size(), 1);
    QCOMPARE(overlay.first().first().toBool(), true);
    QCOMPARE(notifier.size(), 0);
}

void tst_DisplayPower::eventLines_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QByteArray>("marker"); // in the dated event log
    QTest::addColumn<QByteArray>("event"); // in DATA/LOG/Events.lupub
    QTest::newRow("off, connected") << false << true << QByteArray("[STOP HDMI]") << QByteArray();
    QTest::newRow("off") << false << false << QByteArray() << QByteArray("Déclenchement STOPHDMI");
    QTest::newRow("on, connected") << true << true << QByteArray("[START HDMI]") << QByteArray();
    QTest::newRow("on") << true << false << QByteArray() << QByteArray();
}

void tst_DisplayPower::eventLines()
{
    QFETCH(bool, on);
    QFETCH(bool, connected);
    QFETCH(QByteArray, marker);
    QFETCH(QByteArray, event);

    m_root = std::make_unique<TempDataRoot>();
    classVersion::setSystem(QStringLiteral("windows"));
    LUSYNC engine;
    engine.setWebSocketState(connected ? 1 : 0);
    on ? engine.StartHdmi() : engine.StopHdmi();
    const QString dated = QStringLiteral("QEvents-") + Clock::today().toString(QStringLiteral("yy-MM-dd"))
        + QStringLiteral(".txt");
    QCOMPARE(m_root->read(dated).trimmed().endsWith(marker), true);
    QCOMPARE(m_root->exists(dated), !marker.isEmpty());
    QCOMPARE(m_root->exists(QStringLiteral("DATA/LOG/Events.lupub")), !event.isEmpty());
    QVERIFY(m_root->read(QStringLiteral("DATA/LOG/Events.lupub")).contains(event));
}

// A command that finds the CEC process busy waits for it; a newer waiting one replaces it.
void tst_DisplayPower::cecCommandWaitsForTheRunningOne()
{
    m_stubs->addScript(QStringLiteral("cec-client"), chunkedTool(true, "", ""));
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("raspbian"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    LUSYNC engine;
    DisplayPower &display = engine.displayPower();

    engine.StopHdmi();
    QTRY_COMPARE_WITH_TIMEOUT(cecInput(), QStringLiteral("standby 0.0.0.0\n"), 10000);
    engine.StartHdmi();
    QVERIFY(!display.cecFinished());
    release();
    QTRY_COMPARE_WITH_TIMEOUT(cecInput(), QStringLiteral("standby 0.0.0.0\non 0.0.0.0\n"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(display.cecFinished(), 10000);

    QFile::remove(released());
    engine.StopHdmi();
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("cec-client")).size(), 3, 10000);
    engine.StartHdmi();
    engine.StopHdmi();
    release();
    QTRY_VERIFY_WITH_TIMEOUT(display.cecFinished(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(
        cecInput(), QStringLiteral("standby 0.0.0.0\non 0.0.0.0\nstandby 0.0.0.0\nstandby 0.0.0.0\n"), 10000);
    QCOMPARE(m_stubs->calls(QStringLiteral("cec-client")).size(), 4);
}

void tst_DisplayPower::wholeOutputOfARun_data()
{
    QTest::addColumn<bool>("cec");
    QTest::newRow("CEC") << true;
    QTest::newRow("xrandr") << false;
}

void tst_DisplayPower::wholeOutputOfARun()
{
    QFETCH(bool, cec);
    m_stubs->addScript(cec ? QStringLiteral("cec-client") : QStringLiteral("xrandr"),
        chunkedTool(cec, "HDMI-1 connected\\n", "DP-1 disconnected\\n"));
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("raspbian"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    LUSYNC engine;
    DisplayPower &display = engine.displayPower();
    auto output = [&] { return cec ? display.cecOutput() : display.xrandrOutput(); };
    auto finished = [&] { return cec ? display.cecFinished() : display.xrandrFinished(); };

    for (int run = 0; run < 2; ++run) {
        QFile::remove(released());
        if (cec)
            display.runCec(QStringLiteral("echo 'scan' | cec-client -s -d 1"));
        else
            display.runXrandr({});
        QTRY_COMPARE_WITH_TIMEOUT(output(), QStringLiteral("HDMI-1 connected\n"), 10000);
        QVERIFY(!finished());
        release();
        QTRY_VERIFY_WITH_TIMEOUT(finished(), 10000);
        // Each run starts from an empty text.
        QCOMPARE(output(), QStringLiteral("HDMI-1 connected\nDP-1 disconnected\n"));
    }
}

void tst_DisplayPower::hangingToolIsEnded()
{
    m_stubs->addScript(QStringLiteral("xrandr"), chunkedTool(false, "", ""));
    SyncSettings::setDisplayToolRunLimitMs(300);
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("raspbian"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    LUSYNC engine;
    DisplayPower &display = engine.displayPower();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Xrandr: trop long")));
    display.runXrandr({});
    display.runXrandr({ QStringLiteral("--query") });
    // The waiting query still runs once the hanging one is ended.
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("xrandr")).size(), 2, 10000);
    QCOMPARE(m_stubs->calls(QStringLiteral("xrandr")).last(), QStringList { QStringLiteral("--query") });
    release();
    QTRY_VERIFY_WITH_TIMEOUT(display.xrandrFinished(), 10000);
}

void tst_DisplayPower::tvRequests()
{
    m_root = std::make_unique<TempDataRoot>();
    classVersion::setSystem(QStringLiteral("android"));
    FakeTvServer tv;
    LUSYNC engine;
    engine.setTvAddress(tv.address());
    engine.setTvPreSharedKey(kKey);
    engine.sendSonyReboot();
    engine.sendSonySetPlayContent(true);
    engine.sendSonySetPlayContent(false);
    QTRY_COMPARE_WITH_TIMEOUT(tv.requests.size(), 3, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(LogCapture::count(QStringLiteral("Réponse:")), 3, 10000);

    const QList<QJsonObject> params { {}, { { "mode", "off" } }, { { "mode", "pictureOff" } } };
    const QStringList methods { "requestReboot", "setPowerSavingMode", "setPowerSavingMode" };
    const QList<int> ids { 10, 52, 52 };
    QSet<int> seen;
    for (const FakeTvServer::Request &request : std::as_const(tv.requests)) {
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/sony/system"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(request.headers.value("x-auth-psk"), kKey.toUtf8());
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        QCOMPARE(body.value("version").toString(), QStringLiteral("1.0"));
        const QJsonObject param = body.value("params").toArray().first().toObject();
        int match = -1;
        for (int i = 0; i < 3; ++i) {
            if (!seen.contains(i) && body.value("method").toString() == methods.at(i)
                && body.value("id").toInt() == ids.at(i) && param == params.at(i))
                match = i;
        }
        QVERIFY2(match >= 0, request.body.constData());
        seen.insert(match);
    }

    tv.status = 403;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Erreur:")));
    engine.sendSonyReboot();
    QTRY_COMPARE_WITH_TIMEOUT(LogCapture::warnings(QStringLiteral("Erreur:")).size(), 1, 10000);
    QVERIFY2(LogCapture::lineContaining(kKey).isEmpty(), qPrintable(LogCapture::lineContaining(kKey)));
}

void tst_DisplayPower::tvRefused()
{
    m_root = std::make_unique<TempDataRoot>();
    classVersion::setSystem(QStringLiteral("android"));
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    LUSYNC engine;
    engine.setTvAddress(QStringLiteral("127.0.0.1:%1").arg(port));
    engine.setTvPreSharedKey(kKey);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Erreur:")));
    engine.sendSonySetPlayContent(true);
    QTRY_COMPARE_WITH_TIMEOUT(LogCapture::warnings(QStringLiteral("Erreur:")).size(), 1, 10000);
    QVERIFY2(LogCapture::lineContaining(kKey).isEmpty(), qPrintable(LogCapture::lineContaining(kKey)));
}

QTEST_MAIN(tst_DisplayPower)
#include "tst_DisplayPower.moc"
