#include "SyncFixture.h"

#include "ConnectionCheck.h"
#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "TransferSettings.h"
#include "TransferStatus.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

using namespace SyncFixture;

// The connection check, call by call against a fake server: the steps it runs, the page's
// diagnostic texts, the connection indicator; the start-up run again without an address; the
// speed test's failure, stall and small image; the CEC scan through its stub (a TV, none, a
// hang ended); the Windows geometry check that ends the program.
class tst_ConnectionCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void steps_data();
    void steps();
    void speedTestStallsPastItsTicks();
    void noAddress_data();
    void noAddress();
    void hangingCecScanIsEnded();
    void windowsGeometry_data();
    void windowsGeometry();

private:
    // The steps the check ran (from its log lines), each once, in order, until it finished.
    QList<int> runCheck(LUSYNC &engine)
    {
        bool done = false;
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 30000) {
            done = engine.verificationConnexion();
            if (!done)
                QTest::qWait(5);
        }
        if (!done)
            return { -1 };
        return stepsLogged();
    }
    static QList<int> stepsLogged()
    {
        QList<int> steps;
        const QString mark = QStringLiteral("indice_verifConnexion: ");
        for (const QString &line : LogCapture::lines()) {
            const qsizetype at = line.indexOf(mark);
            if (at < 0)
                continue;
            const int step = line.mid(at + mark.size()).trimmed().toInt();
            if (steps.isEmpty() || steps.last() != step)
                steps << step;
        }
        return steps;
    }
    void release() const
    {
        QFile file(m_stubs->binDir() + QStringLiteral("/release"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_server;
    std::unique_ptr<LogCapture> m_log;
};

namespace {
// The server address ends in "/" and the image's path begins with one: the worker's request
// merges the two.
const QByteArray kImage = "/lubox/TESTVITESSE/NORVAPaysage-TestVitesse.png";
const QByteArray kTvFound = "opening a connection to the CEC adapter...\\n"
                            "device #0: TV\\naddress:       0.0.0.0\\nactive source: no\\n";
const QByteArray kNoTv = "opening a connection to the CEC adapter...\\nno devices found\\n";
} // namespace

void tst_ConnectionCheck::init()
{
    quietTimers();
    m_stubs = std::make_unique<StubKit>();
    m_stubs->add(QStringLiteral("taskkill"));
    m_stubs->add(QStringLiteral("vcgencmd"));
    m_stubs->addScript(QStringLiteral("cec-client"), "cat > /dev/null");
    const QString notFirst = stubsFirst(*m_stubs, { "sudo", "cec-client", "taskkill", "vcgencmd" });
    QVERIFY2(notFirst.isEmpty(), qPrintable(notFirst));
    SyncSettings::setKoServicePath(m_stubs->binDir() + QStringLiteral("/no-KO-SERVICE"));
    SyncSettings::setPeriod(SyncSettings::SpeedTestTicks, 100000);
    // The machine's free space is not this test's subject.
    TransferSettings::setFreeSpaceReserveBytes(0);
    SyncSettings::setPeriod(SyncSettings::CecScanLimit, 20000);
    m_server = std::make_unique<FakeMakerServer>();
    QVERIFY(m_server->listen());
    m_server->setFile(kImage, QByteArray(600000, 'p'));
    classVersion::setNomDeDomaine(m_server->baseUrl());
    classVersion::setMarque(QStringLiteral("NORVA"));
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.sync") });
}

void tst_ConnectionCheck::cleanup()
{
    release();
    m_log.reset();
    m_server.reset();
    m_root.reset();
    m_stubs.reset();
    SyncSettings::resetToDefaults();
    TransferSettings::resetToDefaults();
    for (auto setter : { &classVersion::setSystem, &classVersion::setMarque, &classVersion::setNomDeDomaine,
             &classVersion::setMoveX, &classVersion::setMoveY, &classVersion::setScreenW,
             &classVersion::setScreenH })
        setter(QString());
}

void tst_ConnectionCheck::steps_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("knob"); // the speed-test image: "ok", "404", "small"
    QTest::addColumn<int>("camera"); // 0: no DATA/KOCAM.txt, 1: the file, 2: the file and a camera
    QTest::addColumn<QByteArray>("cec"); // what the cec-client stub prints
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<bool>("speedShown");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<QString>("cameraText");
    QTest::addColumn<QString>("cecText");
    QTest::addColumn<int>("indicator");

    const QList<int> whole { 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12 };
    const QList<int> withCamera { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    const int ok = TransferStatus::ConnectionOk;
    QTest::newRow("Pi 4, a TV") << "raspberry4"
                                << "raspbian"
                                << "ok" << 0 << kTvFound << whole << true << false << "OFF"
                                << "ON" << ok;
    QTest::newRow("ubuntu, no TV") << "ubuntu"
                                   << "ubuntu"
                                   << "ok" << 0 << kNoTv << whole << true << false << "OFF"
                                   << "OFF" << ok;
    QTest::newRow("camera file, camera never connected")
        << "raspberry5"
        << "debian"
        << "ok" << 1 << kTvFound << withCamera << true << false << "avant"
        << "ON" << ok;
    QTest::newRow("camera connected") << "raspbian"
                                      << "raspbian"
                                      << "ok" << 2 << kNoTv << withCamera << true << false << "ON"
                                      << "OFF" << ok;
    QTest::newRow("android: no CEC scan") << "android"
                                          << "debian"
                                          << "ok" << 0 << kTvFound << whole << true << false << "OFF"
                                          << "avant" << ok;
    QTest::newRow("image missing") << "raspberry4"
                                   << "raspbian"
                                   << "404" << 0 << kTvFound << QList<int> { 0, 1, 2, 3, 4, 5, 110 } << false
                                   << true << "avant"
                                   << "avant" << int(TransferStatus::ConnectionFailed);
    // Too small for the worker to measure: the check goes on, the text as it was.
    QTest::newRow("small image") << "raspberry4"
                                 << "raspbian"
                                 << "small" << 0 << kTvFound << whole << false << false << "OFF"
                                 << "ON" << ok;
}

void tst_ConnectionCheck::steps()
{
    QFETCH(QString, system);
    QFETCH(QString, productType);
    QFETCH(QString, knob);
    QFETCH(int, camera);
    QFETCH(QByteArray, cec);

    m_root = std::make_unique<TempDataRoot>(productType);
    setPlatform(system, productType);
    m_stubs->addScript(QStringLiteral("cec-client"), "cat > /dev/null\nprintf '" + cec + "'");
    if (knob == QLatin1String("404"))
        m_server->setReply("GET", kImage, FakeMakerServer::text("absent", 404));
    else if (knob == QLatin1String("small"))
        m_server->setFile(kImage, QByteArray(400000, 'p'));
    if (camera > 0)
        QVERIFY(m_root->write(QStringLiteral("DATA/KOCAM.txt"), "192.168.1.50\r\n"));

    LUSYNC engine;
    engine.setIpAddress(QStringLiteral("10.0.0.5"));
    engine.setCameraButtonText(QStringLiteral("avant"));
    engine.setCecButtonText(QStringLiteral("avant"));
    if (camera == 2)
        engine.slotCameraConnexionOK();
    QSignalSpy messages(&engine, &LUSYNC::signalMessageBluetooth);

    QTEST(runCheck(engine), "steps");
    QCOMPARE(engine.ipButtonText(), QStringLiteral("10.0.0.5"));
    QCOMPARE(engine.webButtonText(), m_server->baseUrl());
    QFETCH(bool, speedShown);
    QCOMPARE(engine.speedButtonText().endsWith(QLatin1String(" ko/s")), speedShown);
    QTEST(engine.animSpeedText(), "animated");
    QTEST(engine.cameraButtonText(), "cameraText");
    QTEST(engine.cecButtonText(), "cecText");
    QCOMPARE(engine.connectionCheck().ipRetries(), 0);
    QTEST(engine.connectionIndicator(), "indicator");
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().first().toStringList(), QStringList());
    QCOMPARE(m_server->requestsTo(kImage).size(), 1);
    // The scan is one run of cec-client, fed "scan".
    const bool scans = !system.startsWith(QLatin1String("android")) && knob != QLatin1String("404");
    QCOMPARE(m_stubs->calls(QStringLiteral("cec-client")).size(), scans ? 1 : 0);
    if (scans)
        QCOMPARE(m_stubs->calls(QStringLiteral("cec-client")).first(), (QStringList { "-s", "-d", "1" }));
    // The write test leaves nothing behind; the failure path sets the clock from the date file.
    QVERIFY(!m_root->exists(QStringLiteral("Test")));
    QVERIFY(!m_root->exists(QStringLiteral("LUSYNC/NORVAPaysage-TestVitesse.png"))
        || knob != QLatin1String("404"));
}

void tst_ConnectionCheck::speedTestStallsPastItsTicks()
{
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("raspbian"));
    setPlatform(QStringLiteral("raspberry4"), QStringLiteral("raspbian"));
    FakeMakerServer::Reply stall;
    stall.stallBeforeHeaders = true;
    m_server->setReply("GET", kImage, stall);
    SyncSettings::setPeriod(SyncSettings::SpeedTestTicks, 5);
    LUSYNC engine;
    engine.setIpAddress(QStringLiteral("10.0.0.5"));
    // Up to the speed test's first waiting tick (the Wi-Fi scan takes a few).
    QElapsedTimer clock;
    clock.start();
    while (stepsLogged().value(stepsLogged().size() - 1) != 4 && clock.elapsed() < 10000) {
        QVERIFY(!engine.verificationConnexion());
        QTest::qWait(5);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestsTo(kImage).size(), 1, 10000);
    // Five waiting ticks; the sixth gives up.
    for (int tick = 1; tick <= 5; ++tick) {
        QVERIFY(!engine.verificationConnexion());
        QCOMPARE(stepsLogged().last(), 5);
    }
    QVERIFY(!engine.verificationConnexion());
    QVERIFY(engine.verificationConnexion()); // 110: the address is there, no access point
    QCOMPARE(stepsLogged().mid(stepsLogged().size() - 2), (QList<int> { 5, 110 }));
    QCOMPARE(engine.connectionIndicator(), int(TransferStatus::ConnectionFailed));
}

void tst_ConnectionCheck::noAddress_data()
{
    QTest::addColumn<QString>("brand");
    QTest::newRow("NORVA, 10 s pauses") << "NORVA";
    QTest::newRow("VANTO, 2 s pauses") << "VANTO";
}

void tst_ConnectionCheck::noAddress()
{
    QFETCH(QString, brand);
    classVersion::setMarque(brand);
    const bool vanto = brand == QLatin1String("VANTO");
    // Only the brand's own pause is short: the other would hold the test.
    SyncSettings::setPeriod(SyncSettings::NoAddressPause, vanto ? 100000000 : 50);
    SyncSettings::setPeriod(SyncSettings::NoAddressPauseVanto, vanto ? 50 : 100000000);
    SyncSettings::setPeriod(SyncSettings::AccessPointOpen, 30);
    SyncSettings::setPeriod(SyncSettings::AccessPointOpenVanto, 30);
    SyncSettings::setPeriod(SyncSettings::AccessPointClose, 30);
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("raspbian"));
    setPlatform(QStringLiteral("raspberry4"), QStringLiteral("raspbian"));
    m_stubs->addScript(QStringLiteral("sudo"), "echo 'ESSID:\"Voisin\"'");
    LUSYNC engine;
    engine.setIpAddress(QStringLiteral("NULL"));

    // Each pass through the start-up states runs the check from its start.
    int restarts = 0;
    bool finished = false;
    QElapsedTimer clock;
    clock.start();
    engine.setGuideStep(SyncStep::StartConnectionCheck);
    while (!finished && clock.elapsed() < 30000) {
        tick(&engine);
        if (engine.guideStep() == SyncStep::ReadIdentity) {
            ++restarts;
            engine.setGuideStep(SyncStep::StartConnectionCheck);
        } else if (engine.guideStep() != SyncStep::CheckConnection) {
            finished = true;
        }
        QTest::qWait(5);
    }
    QVERIFY(finished);
    QCOMPARE(restarts, 2);
    QCOMPARE(engine.connectionCheck().ipRetries(), 2);
    QCOMPARE(engine.connectionIndicator(), int(TransferStatus::ConnectionFailed));
    QCOMPARE(stepsLogged().mid(stepsLogged().size() - 4), (QList<int> { 1, 200, 201, 110 }));
    // No write test, no speed test; the access point was asked for.
    QCOMPARE(m_server->requestCount(), 0);
    QVERIFY(!LogCapture::lineContaining(QStringLiteral("indice_accesspoint: 1")).isEmpty());
    QVERIFY(m_root->read(QStringLiteral("DATA/KOSERVICE.txt")).contains("ACCESSPOINT"));
}

void tst_ConnectionCheck::hangingCecScanIsEnded()
{
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("raspbian"));
    setPlatform(QStringLiteral("raspberry4"), QStringLiteral("raspbian"));
    SyncSettings::setPeriod(SyncSettings::CecScanLimit, 300);
    m_stubs->addScript(QStringLiteral("cec-client"),
        "echo $$ >> \"$STUB_DIR/cec.pids\"\nwhile [ ! -f \"$STUB_DIR/release\" ]; do sleep 0.02; done");
    LUSYNC engine;
    engine.setIpAddress(QStringLiteral("10.0.0.5"));
    QCOMPARE(runCheck(engine).last(), 12);
    QCOMPARE(engine.cecButtonText(), QStringLiteral("OFF"));

    // The hung cec-client is gone, not only the shell that piped into it.
    const QString pids = m_stubs->binDir() + QStringLiteral("/cec.pids");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pids), 10000);
    QFile file(pids);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(file.readLine().trimmed().toInt());
    QVERIFY(pid > 1);
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0, 10000);
    // The next CEC command finds the process free.
    engine.StartHdmi();
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("cec-client")).size(), 2, 10000);
}

void tst_ConnectionCheck::windowsGeometry_data()
{
    QTest::addColumn<QString>("moveX");
    QTest::addColumn<QString>("screenH");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<bool>("quits");
    QTest::newRow("height as the page's") << "0"
                                          << "1080" << 1080 << false;
    QTest::newRow("height unlike the page's") << "0"
                                              << "1080" << 1000 << true;
    QTest::newRow("MOVEX unset: no check") << "-1"
                                           << "1080" << 1000 << false;
}

void tst_ConnectionCheck::windowsGeometry()
{
    QFETCH(QString, moveX);
    QFETCH(QString, screenH);
    QFETCH(int, pageHeight);
    QFETCH(bool, quits);
    // The Windows data root lies in the current folder.
    ScratchFolder scratch;
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("windows"));
    setPlatform(QStringLiteral("windows"), QStringLiteral("windows"));
    classVersion::setMoveX(moveX);
    classVersion::setMoveY(QStringLiteral("0"));
    classVersion::setScreenW(QStringLiteral("1920"));
    classVersion::setScreenH(screenH);
    SyncSettings::setPeriod(SyncSettings::QuitPause, 200);
    LUSYNC engine;
    int quitCalls = 0;
    engine.setQuitAction([&quitCalls] { ++quitCalls; });
    engine.setIpAddress(QStringLiteral("10.0.0.5"));
    engine.setHauteurPage(pageHeight);
    const QList<int> steps = runCheck(engine);
    QCOMPARE(steps.contains(300), quits);
    QCOMPARE(quitCalls, quits ? 1 : 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("taskkill")).size(), quits ? 1 : 0, 10000);
    if (quits) {
        QCOMPARE(steps.mid(steps.size() - 4), (QList<int> { 11, 300, 301, 302 }));
        QCOMPARE(m_stubs->calls(QStringLiteral("taskkill")).first(),
            (QStringList { "/f", "/im", "KO-SERVICE.exe" }));
    } else {
        QCOMPARE(steps.last(), 12);
    }
    QVERIFY(m_stubs->calls(QStringLiteral("cec-client")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_ConnectionCheck)
#include "tst_ConnectionCheck.moc"
