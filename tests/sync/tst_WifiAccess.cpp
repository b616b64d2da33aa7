#include "SyncFixture.h"

#include "LogCapture.h"
#include "TagFileStore.h"
#include "WifiAccess.h"

#include <QSignalSpy>
#include <QtTest>

using namespace SyncFixture;

// The Wi-Fi scan through "sudo iwlist ... | grep ESSID" (sudo stubbed, grep real): the list
// sent, a listing in two chunks, a refusal retried once per run, a hang ended; the access point
// asked of the sibling service over time by brand and address, and given up by slotNewMessage.
class tst_WifiAccess : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scan_data();
    void scan();
    void refusalRetriedOncePerRun();
    void accessPoint_data();
    void accessPoint();
    void newMessageLeavesItOpen();
    void diffuserProcessIsWatched();

private:
    // Calls the scan until it finishes; the lists it sent.
    QList<QStringList> runScan(LUSYNC &engine, int *calls = nullptr)
    {
        QSignalSpy lists(&engine, &LUSYNC::signalListSsid);
        int count = 0;
        bool done = false;
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 20000) {
            done = engine.verificationListSSID();
            ++count;
            if (!done)
                QTest::qWait(10);
        }
        if (calls)
            *calls = count;
        QList<QStringList> sent;
        for (const QList<QVariant> &signal : std::as_const(lists))
            sent << signal.at(0).toStringList();
        return sent;
    }
    void release() const
    {
        QFile file(m_stubs->binDir() + QStringLiteral("/release"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LogCapture> m_log;
};

namespace {
const QByteArray kSpaces(20, ' ');
QByteArray essid(const QByteArray &name)
{
    return kSpaces + "ESSID:\"" + name + "\"\\n";
}
const QByteArray kCell
    = "          Cell 01 - Address: 00:11:22:33:44:55\\n                    Quality=70/70\\n";
} // namespace

void tst_WifiAccess::init()
{
    quietTimers();
    m_stubs = std::make_unique<StubKit>();
    const QString notFirst = stubsFirst(*m_stubs, { "sudo" });
    QVERIFY2(notFirst.isEmpty(), qPrintable(notFirst));
    SyncSettings::setKoServicePath(m_stubs->binDir() + QStringLiteral("/no-KO-SERVICE"));
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("raspbian"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.sync") });
}

void tst_WifiAccess::cleanup()
{
    release();
    m_log.reset();
    m_root.reset();
    m_stubs.reset();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
    classVersion::setMarque(QString());
}

void tst_WifiAccess::scan_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QByteArray>("sudo"); // the stub's body
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<QList<QStringList>>("sent");

    const QByteArray waitRelease = "while [ ! -f \"$STUB_DIR/release\" ]; do sleep 0.02; done\n";
    QTest::newRow("at once, one name twice")
        << "raspberry4"
        << "printf '" + kCell + essid("Boutique") + kCell + essid("Reserve") + essid("Boutique") + "'"
        << 20000 << QList<QStringList> { { "Boutique", "Reserve" } };
    // grep passes its first block on before the second part exists, a name cut across the two.
    QByteArray first;
    QStringList many;
    for (int i = 1; i <= 120; ++i) {
        const QByteArray name = "Reseau-" + QByteArray::number(i).rightJustified(3, '0');
        first += essid(name);
        many << QString::fromLatin1(name);
    }
    QTest::newRow("two chunks") << "raspberry5"
                                << "printf '" + first
            + "'\nwhile [ ! -f \"$STUB_DIR/go\" ]; do sleep 0.02; done\nprintf '" + essid("Second") + "'"
                                << 20000 << QList<QStringList> { many + QStringList { "Second" } };
    QTest::newRow("hang") << "raspberry3" << waitRelease << 300 << QList<QStringList>();
    QTest::newRow("ubuntu") << "ubuntu" << QByteArray() << 20000 << QList<QStringList>();
}

void tst_WifiAccess::scan()
{
    QFETCH(QString, system);
    QFETCH(QByteArray, sudo);
    QFETCH(int, limitMs);
    QFETCH(QList<QStringList>, sent);

    classVersion::setSystem(system);
    m_stubs->addScript(QStringLiteral("sudo"), sudo);
    SyncSettings::setPeriod(SyncSettings::WifiScanLimit, limitMs);
    LUSYNC engine;
    if (QByteArray(QTest::currentDataTag()) == "two chunks") {
        QElapsedTimer clock;
        clock.start();
        while (!engine.wifiAccess().scanText().contains(QLatin1String("Reseau-001"))
            && clock.elapsed() < 10000) {
            QVERIFY(!engine.verificationListSSID());
            QTest::qWait(5);
        }
        QVERIFY(engine.wifiAccess().scanText().contains(QLatin1String("Reseau-001")));
        QFile go(m_stubs->binDir() + QStringLiteral("/go"));
        QVERIFY(go.open(QIODevice::WriteOnly));
    }
    QCOMPARE(runScan(engine), sent);
    if (system == QLatin1String("ubuntu")) {
        QVERIFY(m_stubs->calls(QStringLiteral("sudo")).isEmpty());
        QVERIFY(LogCapture::lineContaining(QStringLiteral("STOP")).size() > 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")).size(), 1, 10000);
        QCOMPARE(m_stubs->calls(QStringLiteral("sudo")).first(), (QStringList { "iwlist", "wlan0", "scan" }));
    }
    if (limitMs == 300)
        QVERIFY(!LogCapture::lineContaining(QStringLiteral("verificationListSSID-->TIMEOUT!!!")).isEmpty());
}

void tst_WifiAccess::refusalRetriedOncePerRun()
{
    m_stubs->addScript(QStringLiteral("sudo"), "echo \"wlan0     Interface doesn't support scanning.\" >&2");
    LUSYNC engine;
    // The first refusal scans again at once; the second ends the scan.
    QCOMPARE(runScan(engine), QList<QStringList>());
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")).size(), 2, 10000);
    QVERIFY(!LogCapture::lineContaining(QStringLiteral("verificationListSSID-->RETRY!!!")).isEmpty());
    // A later check of the same run is not retried.
    QCOMPARE(runScan(engine), QList<QStringList>());
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")).size(), 3, 10000);
    QTest::qWait(200);
    QCOMPARE(m_stubs->calls(QStringLiteral("sudo")).size(), 3);
}

void tst_WifiAccess::accessPoint_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QStringList>("requests"); // the mailbox's "#200#" over time

    const QStringList openClose { "START ACCESSPOINT", "STOP ACCESSPOINT" };
    QTest::newRow("no address") << "raspberry4"
                                << "NORVA"
                                << "NULL" << openClose;
    QTest::newRow("empty address, Pi 5") << "raspberry5"
                                         << "NORVA"
                                         << "" << openClose;
    QTest::newRow("own access point's address") << "raspberry3"
                                                << "NORVA"
                                                << "192.168.4.1" << openClose;
    QTest::newRow("VANTO: left open") << "raspberry4"
                                      << "VANTO"
                                      << "NULL" << QStringList { "START ACCESSPOINT" };
    QTest::newRow("with a network") << "raspberry4"
                                    << "NORVA"
                                    << "10.0.0.5" << QStringList();
    QTest::newRow("ubuntu") << "ubuntu"
                            << "NORVA"
                            << "NULL" << QStringList();
}

void tst_WifiAccess::accessPoint()
{
    QFETCH(QString, system);
    QFETCH(QString, brand);
    QFETCH(QString, ip);
    QFETCH(QStringList, requests);

    classVersion::setSystem(system);
    classVersion::setMarque(brand);
    SyncSettings::setPeriod(SyncSettings::AccessPointOpenVanto, 50);
    SyncSettings::setPeriod(SyncSettings::AccessPointOpen, 100);
    SyncSettings::setPeriod(SyncSettings::AccessPointClose, 150);
    LUSYNC engine;
    engine.setIpAddress(ip);
    QStringList seen;
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    while (!done && clock.elapsed() < 10000) {
        done = engine.accessPoint();
        const QString request = getParam(QStringLiteral("#200#"), QStringLiteral("DATA/KOSERVICE.txt"));
        if (!request.isEmpty() && (seen.isEmpty() || seen.last() != request))
            seen << request;
        if (!done)
            QTest::qWait(10);
    }
    QVERIFY(done);
    QCOMPARE(seen, requests);
    // Each wait was waited for: the closing one ended the procedure, not a call count.
    if (requests.size() == 2)
        QVERIFY(clock.elapsed() >= 100 + 100 + 150);
    // It starts again from the beginning.
    if (!requests.isEmpty())
        QVERIFY(!engine.accessPoint());
}

void tst_WifiAccess::newMessageLeavesItOpen()
{
    SyncSettings::setPeriod(SyncSettings::AccessPointOpen, 100000);
    LUSYNC engine;
    engine.setIpAddress(QStringLiteral("NULL"));
    QVERIFY(!engine.accessPoint());
    QVERIFY(!engine.accessPoint());
    QMetaObject::invokeMethod(&engine, "slotNewMessage", Qt::DirectConnection);
    QVERIFY(engine.accessPoint());
    QCOMPARE(getParam(QStringLiteral("#200#"), QStringLiteral("DATA/KOSERVICE.txt")),
        QStringLiteral("START ACCESSPOINT"));
}

void tst_WifiAccess::diffuserProcessIsWatched()
{
    m_stubs->add(QStringLiteral("aromad"), "diffuseur pret\n", 3);
    SyncSettings::setAromadPath(m_stubs->binDir() + QStringLiteral("/aromad"));
    classVersion::setMarque(QStringLiteral("VANTO"));
    LUSYNC engine;
    engine.setGuideStep(SyncStep::StartDiffuser);
    tick(&engine);
    QTRY_VERIFY_WITH_TIMEOUT(engine.aromadFinished(), 10000);
    QCOMPARE(engine.aromadOutput(), QStringLiteral("diffuseur pret\n"));
    QCOMPARE(m_stubs->calls(QStringLiteral("aromad")).first(), QStringList { QStringLiteral("5345") });
    QVERIFY(!LogCapture::lineContaining(QStringLiteral("CmdLine->finishedAROMAD:  3")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_WifiAccess)
#include "tst_WifiAccess.moc"
