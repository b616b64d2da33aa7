#include "RemoteFixture.h"

#include "LogCapture.h"
#include "ShellCodes.h"

#include <QJsonArray>

using RemoteFixture::Box;

// The server's CMD and SAV codes over a live connection: each code's debug and event lines, the
// signals and arguments, the flags and the step it reaches, and the jumps held while the step
// machine is busy.
class tst_RemoteCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void codes_data();
    void codes();
    void oneWakeForRepeatedCommands();
    void startupRunsToThePlayerPageFirst();
    void jumpsWaitForTheIdleState_data();
    void jumpsWaitForTheIdleState();

private:
    bool send(const QString &command, const QJsonObject &data);
    Box m_box;
    std::unique_ptr<LogCapture> m_log;
};

void tst_RemoteCommands::init()
{
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.sync") });
    QVERIFY(m_box.prepare());
    m_box.start();
    QVERIFY(m_box.connect());
}

void tst_RemoteCommands::cleanup()
{
    m_box.finish();
    m_log.reset();
}

// Sends one message and waits until the box has handled it.
bool tst_RemoteCommands::send(const QString &command, const QJsonObject &data)
{
    const int handled = LogCapture::count(QStringLiteral("WebSocket->command: "));
    return m_box.command(command, data)
        && QTest::qWaitFor(
            [&] { return LogCapture::count(QStringLiteral("WebSocket->command: ")) > handled; }, 20000);
}

void tst_RemoteCommands::codes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<QByteArray>("signal"); // its signature, empty: none besides the SAV relay
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("reply"); // the message it causes, empty: none

    const QString cmd = QStringLiteral("CMD");
    const QString sav = QStringLiteral("SAV");
    const int idle = SyncStep::Idle;
    const auto c = [](const QJsonValue &code) { return QJsonObject { { QStringLiteral("CMD"), code } }; };
    const auto s = [](int code) {
        return QJsonObject { { QStringLiteral("SAV"), code },
            { QStringLiteral("URL"), QStringLiteral("https://x/") } };
    };
    QTest::newRow("CMD without code") << cmd << QJsonObject {} << QByteArray("[WEBSOCKET CMD] data=0")
                                      << QByteArray() << QVariantList {} << idle << QString();
    QTest::newRow("CMD as a string") << cmd << c(QStringLiteral("1")) << QByteArray("[WEBSOCKET CMD] data=0")
                                     << QByteArray() << QVariantList {} << idle << QString();
    QTest::newRow("CMD 2") << cmd << c(2) << QByteArray("[WEBSOCKET CMD] System informations(2)")
                           << QByteArray() << QVariantList {} << idle << "SYSTEM";
    QTest::newRow("CMD 3") << cmd << c(3) << QByteArray("[WEBSOCKET CMD] Hardware informations(3)")
                           << QByteArray() << QVariantList {} << idle << "HARDWARE";
    QTest::newRow("CMD 4") << cmd << c(4) << QByteArray("[WEBSOCKET CMD] Screen SwitchOFF(4)") << QByteArray()
                           << QVariantList {} << int(SyncStep::StandbyDisplayOff) << QString();
    QTest::newRow("CMD 5 without standby") << cmd << c(5) << QByteArray("[WEBSOCKET CMD] Screen SwitchON(5)")
                                           << QByteArray() << QVariantList {} << idle << QString();
    QTest::newRow("CMD 6") << cmd
                           << QJsonObject { { "CMD", 6 }, { "URL", "https://shop.example/promo" },
                                  { "TPS", 12 } }
                           << QByteArray("[WEBSOCKET CMD] Launch (6) URL=https://shop.example/promo TPS=12")
                           << QByteArray("signalLaunchUrl(QString,int)")
                           << QVariantList { QStringLiteral("https://shop.example/promo"), 12 } << idle
                           << QString();
    QTest::newRow("CMD 7 without LOOP")
        << cmd << QJsonObject { { "CMD", 7 }, { "PLAYLIST", "Soldes" } }
        << QByteArray("[WEBSOCKET CMD] data=7") << QByteArray("signalAffichePlaylistEvent(int,QString,bool)")
        << QVariantList { 1, QStringLiteral("Soldes"), false } << idle << QString();
    QTest::newRow("CMD 7 looping") << cmd
                                   << QJsonObject { { "CMD", 7 }, { "PLAYLIST", "Soldes" }, { "LOOP", true } }
                                   << QByteArray("[WEBSOCKET CMD] data=7")
                                   << QByteArray("signalAffichePlaylistEvent(int,QString,bool)")
                                   << QVariantList { 1, QStringLiteral("Soldes"), true } << idle << QString();
    QTest::newRow("CMD 8") << cmd << c(8) << QByteArray("[WEBSOCKET CMD] data=8")
                           << QByteArray("signalAffichePlaylistEvent(int,QString,bool)")
                           << QVariantList { 0, QString(), false } << idle << QString();
    QTest::newRow("CMD 9") << cmd << QJsonObject { { "CMD", 9 }, { "SLIDE", "S12" } }
                           << QByteArray("[WEBSOCKET CMD] data=9")
                           << QByteArray("signalAfficheParCode(QString,int)")
                           << QVariantList { QStringLiteral("S12"), 0 } << idle << QString();
    QTest::newRow("CMD 42") << cmd << c(42) << QByteArray("[WEBSOCKET CMD] data=42") << QByteArray()
                            << QVariantList {} << idle << QString();

    QTest::newRow("SAV 0") << sav << s(0) << QByteArray("[WEBSOCKET SAV] Start Error (0)") << QByteArray()
                           << QVariantList {} << idle << QString();
    QTest::newRow("SAV 1") << sav << s(1) << QByteArray("[WEBSOCKET SAV] Stop Error (1)") << QByteArray()
                           << QVariantList {} << idle << QString();
    QTest::newRow("SAV 3") << sav << s(3) << QByteArray("[WEBSOCKET SAV] Start Debug (3)")
                           << QByteArray("signalActiveDebug()") << QVariantList {} << idle << QString();
    QTest::newRow("SAV 4") << sav << s(4) << QByteArray("[WEBSOCKET SAV] Recept Debug File (4)")
                           << QByteArray() << QVariantList {} << idle << "DEBUG";
    const char *const quiet[]
        = { "Update System (5)", "Start VPN (6)", "Start TeamViewer (7)", "Stop TeamViewer (8)" };
    for (int code = 5; code <= 8; ++code)
        QTest::newRow(qPrintable(QStringLiteral("SAV %1").arg(code)))
            << sav << s(code) << QByteArray("[WEBSOCKET SAV] ") + quiet[code - 5] << QByteArray()
            << QVariantList {} << idle << QString();
    QTest::newRow("SAV 9") << sav << s(9) << QByteArray("[WEBSOCKET SAV] Reboot (9)") << QByteArray()
                           << QVariantList {} << int(SyncStep::Reboot) << QString();
    QTest::newRow("SAV 10") << sav << s(10) << QByteArray("[WEBSOCKET SAV] Start Debug Live (10)")
                            << QByteArray("signalActiveDebugLive()") << QVariantList {} << idle << QString();
    QTest::newRow("SAV 11") << sav << s(11) << QByteArray("[WEBSOCKET SAV] Stop Debug Live (11)")
                            << QByteArray("signaldesActiveDebugLive()") << QVariantList {} << idle
                            << QString();
    QTest::newRow("SAV 12") << sav << s(12) << QByteArray("[WEBSOCKET SAV] Recept Event File (12)")
                            << QByteArray() << QVariantList {} << idle << "DEBUG";
    QTest::newRow("SAV 42") << sav << s(42) << QByteArray("[WEBSOCKET SAV] data=42") << QByteArray()
                            << QVariantList {} << idle << QString();
}

void tst_RemoteCommands::codes()
{
    QFETCH(QString, command);
    QFETCH(QJsonObject, data);
    QFETCH(QByteArray, event);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, arguments);
    QFETCH(int, step);
    QFETCH(QString, reply);
    LUSYNC *engine = m_box.engine.get();
    engine->setUpdateRequested(false);
    QSignalSpy relay(engine, &LUSYNC::signalSavToTcpSocket);
    std::unique_ptr<QSignalSpy> spy;
    if (!signal.isEmpty())
        spy = std::make_unique<QSignalSpy>(engine, QByteArray("2" + signal).constData());
    QSignalSpy launch(engine, &LUSYNC::signalLaunchUrl);
    QSignalSpy playlist(engine, &LUSYNC::signalAffichePlaylistEvent);
    const int sav = data.value(QStringLiteral("SAV")).toInt();

    QVERIFY(send(command, data));
    QVERIFY2(m_box.events().contains(event + '\n'), m_box.events().constData());
    if (spy) {
        QCOMPARE(spy->size(), 1);
        QCOMPARE(spy->first(), arguments);
    }
    QCOMPARE(launch.size(), signal.startsWith("signalLaunchUrl") ? 1 : 0);
    QCOMPARE(playlist.size(), signal.startsWith("signalAffichePlaylistEvent") ? 1 : 0);
    QCOMPARE(engine->guideStep(), step);
    QCOMPARE(engine->webSocketStandby(), step == SyncStep::StandbyDisplayOff ? 1 : 0);
    QCOMPARE(engine->errorReporting(), command == QLatin1String("SAV") && sav == 1 ? 0 : 1);
    QCOMPARE(engine->liveDebugTimer()->isActive(), command == QLatin1String("SAV") && sav == 10);
    QVERIFY(!engine->updateRequested());
    if (command == QLatin1String("SAV")) {
        QCOMPARE(relay.size(), 1);
        QCOMPARE(relay.first(), QVariantList({ sav, QStringLiteral("https://x/") }));
    } else {
        QCOMPARE(relay.size(), 0);
    }
    if (!reply.isEmpty())
        QVERIFY(m_box.waitFrame(reply));
    QTest::qWait(50);
    QCOMPARE(m_box.endpoint->frames().size(), reply.isEmpty() ? 0 : 1);

    // CMD 1 asks for a check cycle.
    QVERIFY(send(QStringLiteral("CMD"), { { QStringLiteral("CMD"), 1 } }));
    QVERIFY(engine->updateRequested());
    QVERIFY(m_box.events().contains("[WEBSOCKET CMD] Update Player (1)\n"));
}

void tst_RemoteCommands::oneWakeForRepeatedCommands()
{
    LUSYNC *engine = m_box.engine.get();
    QSignalSpy pages(engine, &LUSYNC::signalButton);
    const auto cmd = [this](int code) {
        return send(QStringLiteral("CMD"), { { QStringLiteral("CMD"), code } });
    };
    const auto toIdle = [engine] {
        for (int i = 0; i < 40 && engine->guideStep() != SyncStep::Idle; ++i)
            SyncFixture::tick(engine);
        return engine->guideStep() == SyncStep::Idle;
    };
    QVERIFY(cmd(4));
    QVERIFY(cmd(4));
    QCOMPARE(engine->guideStep(), int(SyncStep::StandbyDisplayOff));
    QVERIFY(cmd(5));
    QVERIFY(cmd(5));
    QCOMPARE(engine->guideStep(), int(SyncStep::WakeDisplayOn));
    QVERIFY(toIdle());
    QCOMPARE(pages.count(QVariantList { int(ShellButton::PlayerPage) }), 1);
    QCOMPARE(engine->webSocketStandby(), 0);
    // The wake asked over the channel reboots nothing.
    QVERIFY(m_box.stubs->calls(QStringLiteral("reboot")).isEmpty());
    QVERIFY(m_box.stubs->calls(QStringLiteral("sudo")).isEmpty());

    // The flag is cleared: a further CMD 5 does nothing.
    QVERIFY(cmd(5));
    QCOMPARE(engine->guideStep(), int(SyncStep::Idle));
    QVERIFY(toIdle());
    QCOMPARE(pages.count(QVariantList { int(ShellButton::PlayerPage) }), 1);
}

void tst_RemoteCommands::jumpsWaitForTheIdleState_data()
{
    QTest::addColumn<int>("busy");
    QTest::newRow("first page") << int(SyncStep::FirstPagePause);
    QTest::newRow("moving the tree") << int(SyncStep::WaitMove);
}

void tst_RemoteCommands::jumpsWaitForTheIdleState()
{
    QFETCH(int, busy);
    LUSYNC *engine = m_box.engine.get();
    engine->setGuideStep(busy);
    QVERIFY(send(QStringLiteral("CMD"), { { QStringLiteral("CMD"), 4 } }));
    QVERIFY(send(QStringLiteral("SAV"), { { QStringLiteral("SAV"), 9 } }));
    // The flag changes on receipt; the machine stays where it was.
    QCOMPARE(engine->webSocketStandby(), 1);
    QCOMPARE(engine->guideStep(), busy);
    QCOMPARE(engine->heldJumps(), QList<int>({ SyncStep::StandbyDisplayOff, SyncStep::Reboot }));

    // The busy steps end; the idle state applies one held jump per tick, in order.
    engine->setGuideStep(SyncStep::Idle);
    SyncFixture::tick(engine);
    QCOMPARE(engine->guideStep(), int(SyncStep::StandbyDisplayOff));
    for (int i = 0; i < 40 && engine->guideStep() != SyncStep::Idle; ++i)
        SyncFixture::tick(engine);
    QCOMPARE(engine->guideStep(), int(SyncStep::Idle));
    QCOMPARE(engine->screenPowerState(), 1);
    SyncFixture::tick(engine);
    QCOMPARE(engine->guideStep(), int(SyncStep::Reboot));
    QVERIFY(engine->heldJumps().isEmpty());
}

void tst_RemoteCommands::startupRunsToThePlayerPageFirst()
{
    LUSYNC *engine = m_box.engine.get();
    SyncSettings::setPeriod(SyncSettings::FirstPagePause, 10);
    engine->setGuideStep(SyncStep::WaitForAccount);
    QVERIFY(send(QStringLiteral("CMD"), { { QStringLiteral("CMD"), 4 } }));
    QCOMPARE(engine->guideStep(), int(SyncStep::WaitForAccount));
    // The player page, the update time and the usual period come first.
    QList<int> heldAtPlayerPage;
    connect(engine, &LUSYNC::signalButton, this, [&](int page) {
        if (page == ShellButton::PlayerPage)
            heldAtPlayerPage = engine->heldJumps();
    });
    QList<int> seen;
    for (int i = 0; i < 200 && engine->guideStep() != SyncStep::StandbyDisplayOff; ++i) {
        if (seen.isEmpty() || seen.last() != engine->guideStep())
            seen << engine->guideStep();
        SyncFixture::tick(engine);
        if (engine->guideStep() == SyncStep::FirstPagePause)
            QTest::qWait(20);
    }
    QCOMPARE(engine->guideStep(), int(SyncStep::StandbyDisplayOff));
    QCOMPARE(heldAtPlayerPage, QList<int>({ SyncStep::StandbyDisplayOff }));
    QCOMPARE(seen,
        QList<int>({ SyncStep::WaitForAccount, SyncStep::StartDiffuser, SyncStep::PlanSystemUpdate,
            SyncStep::BeforeFirstPage, SyncStep::RequestFirstPage, SyncStep::FirstPagePause,
            SyncStep::EnterIdle, SyncStep::Idle }));
    QCOMPARE(engine->generalTimer()->interval(), SyncSettings::period(SyncSettings::GeneralTick));
}

QTEST_MAIN(tst_RemoteCommands)
#include "tst_RemoteCommands.moc"
