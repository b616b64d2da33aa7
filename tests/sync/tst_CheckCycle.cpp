#include "SyncFixture.h"

#include "CheckCycle.h"
#include "DataRootCopy.h"
#include "FakeMakerServer.h"
#include "FileOperations.h"
#include "LuBox.h"
#include "LuPlayer.h"
#include "MakerScenario.h"
#include "PlayerLists.h"
#include "PlayerTreeLoader.h"
#include "ServerRequests.h"
#include "SettingsSandbox.h"
#include "StubKit.h"
#include "SwapPlan.h"
#include "TagFileStore.h"
#include "classDenonAmplifier.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace SyncFixture;

// Check cycles end to end, in process with the shell: the fake server publishes the box's
// player, its playlists and their media; the box checks, downloads, verifies and installs
// them, and the player loads them. Then changes, faults and an unchanged cycle.
class tst_CheckCycle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { classDenonAmplifier::setDefaultHost(QStringLiteral("127.0.0.5")); }
    void init();
    void cleanup();
    void publicationIsInstalledExactly();
    void singlePlayer();
    void faults_data();
    void faults();
    void md5WaitRunsOut();
    void rememberedSumsFollowTheFiles();
    void refusedSwapEndsAtTheNextCycle_data();
    void refusedSwapEndsAtTheNextCycle();

private:
    void startBox();
    bool waitForCycleEnd(int timeoutMs = 60000);
    QMap<QString, QByteArray> installedTree() const;
    void compareWithPublication();
    void nextCycle();

    std::unique_ptr<QTemporaryDir> m_etc;
    std::unique_ptr<SettingsSandbox> m_sandbox;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_fake;
    std::unique_ptr<MakerScenario> m_scenario;
    std::unique_ptr<LuBox> m_shell;
    std::unique_ptr<QSignalSpy> m_status;
    int m_cycles = 0;
};

namespace {
const QString kAccount = QStringLiteral("75001_DEMO");
const QString kSerial = QStringLiteral("00001");

QByteArray bigVideo()
{
    QByteArray bytes(6 * 1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 4096) & 0xff);
    return bytes;
}
} // namespace

void tst_CheckCycle::init()
{
    quietTimers();
    SyncSettings::setPeriod(SyncSettings::GeneralTick, 20);
    SyncSettings::setPeriod(SyncSettings::FastTick, 5);
    SyncSettings::setPeriod(SyncSettings::SlowTick, 40);
    SyncSettings::setPeriod(SyncSettings::ConfigUploadTick, 5);
    SyncSettings::setPeriod(SyncSettings::PlayerInfoTick, 20);
    SyncSettings::setPeriod(SyncSettings::FirstPagePause, 20);
    SyncSettings::setDeletePaceMs(20);
    SyncSettings::setMoveSettleMs(50);
    SyncSettings::setMd5AnswerWaitMs(3000);
    m_sandbox = std::make_unique<SettingsSandbox>();
    m_etc = std::make_unique<QTemporaryDir>();
    SyncSettings::setWpaSupplicantPath(m_etc->path() + QStringLiteral("/wpa_supplicant.conf"));
    SyncSettings::setDhcpcdPath(m_etc->path() + QStringLiteral("/dhcpcd.conf"));
    SyncSettings::setKoServicePath(m_etc->path() + QStringLiteral("/KO-SERVICE"));
    SyncFixture::useOneWifiInterface();
    m_stubs = std::make_unique<StubKit>();
    m_stubs->add(QStringLiteral("sudo"));
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(DataRootCopy::copy(QStringLiteral(LUBOX_TEST_SOURCE_DIR "/../../demo/root"), m_root->root()));
    classVersion::setSystemTrayTime(QStringLiteral("0"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    classVersion::setNomCompteAssociation(QString());
    classVersion::setSystem(QStringLiteral("raspberry5"));
    classVersion::setTelecommande(QStringLiteral("0"));
    m_fake = std::make_unique<FakeMakerServer>();
    QVERIFY(m_fake->listen());
    m_fake->installMakerRoutes();
    classVersion::setNomDeDomaine(m_fake->baseUrl());
    m_scenario = std::make_unique<MakerScenario>(*m_fake, kAccount, kSerial, SyncSettings::md5CheckDigit());
    m_cycles = 0;
}

void tst_CheckCycle::cleanup()
{
    m_status.reset();
    m_shell.reset();
    m_scenario.reset();
    m_fake.reset();
    m_root.reset();
    m_stubs.reset();
    m_etc.reset();
    m_sandbox.reset();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

void tst_CheckCycle::startBox()
{
    m_shell = std::make_unique<LuBox>();
    m_status = std::make_unique<QSignalSpy>(m_shell->syncEngine(), &LUSYNC::signalStatus);
}

// A cycle has ended once the machine has been in a check state and come back to idle.
bool tst_CheckCycle::waitForCycleEnd(int timeoutMs)
{
    LUSYNC *engine = m_shell->syncEngine();
    bool left = false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QTest::qWait(10);
        const int step = engine->guideStep();
        if ((step >= 10 && step <= 50) || (step >= 600 && step <= 604) || step == 300)
            left = true;
        else if (left && step == 91)
            return true;
    }
    return false;
}

void tst_CheckCycle::nextCycle()
{
    m_status->clear();
    m_shell->syncEngine()->slotForcePlayerToUpdate();
}

QMap<QString, QByteArray> tst_CheckCycle::installedTree() const
{
    QMap<QString, QByteArray> tree;
    const QString base = m_root->path(QStringLiteral("LUPLAYER/"));
    QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(base).relativeFilePath(it.next());
        if (relative == QLatin1String("DATA/PLAYER.lupub")
            || relative == QLatin1String("DATA/PLAYLIST.lupub"))
            continue;
        tree.insert(relative, m_root->read(QStringLiteral("LUPLAYER/") + relative));
    }
    return tree;
}

void tst_CheckCycle::compareWithPublication()
{
    QMap<QString, QByteArray> expected = m_scenario->expectedTree();
    QMap<QString, QByteArray> got = installedTree();
    QCOMPARE(got.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(got.value(it.key()) == it.value(), qPrintable(it.key()));
}

void tst_CheckCycle::publicationIsInstalledExactly()
{
    m_scenario->setPlaylists({ QStringLiteral("P1_PLAYLIST"), QStringLiteral("P2_PLAYLIST") });
    m_scenario->setMedium(QStringLiteral("IMAGE/a.jpg"), "image a");
    m_scenario->setMedium(QStringLiteral("IMAGE/b.jpg"), "image b");
    m_scenario->setMedium(QStringLiteral("VIDEO/big.mp4"), bigVideo());
    m_scenario->setMedium(QStringLiteral("TEXT/t.txt"), "a text");
    m_scenario->setMedium(QStringLiteral("DATA/logo.png"), "a logo");
    m_scenario->setPlayer(kSerial, { QStringLiteral("IMAGE/a.jpg"), QStringLiteral("DATA/logo.png") });
    m_scenario->setPlayer(
        QStringLiteral("P1_PLAYLIST"), { QStringLiteral("VIDEO/big.mp4"), QStringLiteral("TEXT/t.txt") });
    m_scenario->setPlayer(QStringLiteral("P2_PLAYLIST"), { QStringLiteral("IMAGE/b.jpg") });
    m_scenario->setEnciphered(true);
    QVERIFY(m_root->isValid());
    m_scenario->publish();
    startBox();
    LUSYNC *engine = m_shell->syncEngine();

    QVERIFY(waitForCycleEnd());
    QVERIFY2(m_status->size() >= 3, "status 1, 2, 100");
    QCOMPARE(m_status->at(0).first().toInt(), 1);
    QCOMPARE(m_status->at(1).first().toInt(), 2);
    QCOMPARE(m_status->at(2).first().toInt(), 100);
    compareWithPublication();
    QVERIFY(!SwapPlan::exists());
    QCOMPARE(getParamCrypt(QStringLiteral("PLAYLISTNAME"), QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")),
        kSerial + QStringLiteral("|P1_PLAYLIST|P2_PLAYLIST"));
    QCOMPARE(getParamCrypt(QStringLiteral("SLIDENAMEIMAGE"), QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")),
        QStringLiteral("IMAGE/a.jpg|DATA/logo.png||IMAGE/b.jpg"));
    QTRY_COMPARE_WITH_TIMEOUT(m_shell->player()->scheduler().tree().lists.PrioriteLIST.size(), 3, 10000);

    // A medium changed, one removed, a playlist dropped.
    m_scenario->setMedium(QStringLiteral("IMAGE/a.jpg"), "image a, second version");
    m_scenario->setPlayer(QStringLiteral("P1_PLAYLIST"), { QStringLiteral("VIDEO/big.mp4") });
    m_scenario->setPlaylists({ QStringLiteral("P1_PLAYLIST") });
    m_scenario->removePlayer(QStringLiteral("P2_PLAYLIST"));
    m_scenario->publish();
    m_fake->clearRequests();
    nextCycle();
    QVERIFY(waitForCycleEnd());
    compareWithPublication();
    QVERIFY(m_status->contains(QVariantList { 100 }));
    // Only the changed medium travelled.
    QCOMPARE(m_fake->requestsTo("/lubox/lu_75001_DEMO/IMAGE/a.jpg").size(), 1);
    QCOMPARE(m_fake->requestsTo("/lubox/lu_75001_DEMO/VIDEO/big.mp4").size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_shell->player()->scheduler().tree().lists.PrioriteLIST.size(), 2, 10000);

    // Unchanged: nothing fetched, nothing hashed, no reload.
    const int hashed = engine->checkCycle().hashedFiles();
    m_fake->clearRequests();
    nextCycle();
    QVERIFY(waitForCycleEnd());
    for (const auto &request : m_fake->requests())
        QVERIFY2(!request.path.contains("/IMAGE/") && !request.path.contains("/VIDEO/")
                && !request.path.endsWith("PLAYER.lupub"),
            request.path.constData());
    QCOMPARE(engine->checkCycle().hashedFiles(), hashed);
    QVERIFY(!m_status->contains(QVariantList { 100 }));
}

void tst_CheckCycle::singlePlayer()
{
    m_scenario->setMedium(QStringLiteral("IMAGE/a.jpg"), "image a");
    m_scenario->setPlayer(kSerial, { QStringLiteral("IMAGE/a.jpg") });
    m_scenario->publish();
    startBox();
    QVERIFY(waitForCycleEnd());
    QVERIFY(m_status->contains(QVariantList { 100 }));
    QCOMPARE(m_root->read(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")), m_scenario->playerBytes(kSerial));
    QCOMPARE(m_root->read(QStringLiteral("LUPLAYER/IMAGE/a.jpg")), QByteArray("image a"));
}

void tst_CheckCycle::faults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("body cut") << "cut";
    QTest::newRow("short body") << "short";
    QTest::newRow("wrong sum") << "sum";
    QTest::newRow("server down after the players") << "down";
}

void tst_CheckCycle::faults()
{
    QFETCH(QString, fault);
    const QString victim = QStringLiteral("VIDEO/big.mp4");
    m_scenario->setPlaylists({ QStringLiteral("P1_PLAYLIST") });
    m_scenario->setMedium(QStringLiteral("IMAGE/a.jpg"), "image a");
    m_scenario->setMedium(victim, bigVideo());
    m_scenario->setPlayer(kSerial, { QStringLiteral("IMAGE/a.jpg") });
    m_scenario->setPlayer(QStringLiteral("P1_PLAYLIST"), { victim });
    if (fault == QLatin1String("cut"))
        m_scenario->setCutAfter(victim, 1000);
    else if (fault == QLatin1String("short"))
        m_scenario->setShortBody(victim, 1000);
    else if (fault == QLatin1String("sum"))
        m_scenario->setWrongSum(victim, true);
    m_scenario->publish();
    if (fault == QLatin1String("down")) {
        // The playlist list, two md5 answers and two player files get through.
        m_scenario->refuseFrom(6);
    }
    const QMap<QString, QByteArray> before = installedTree();
    startBox();
    QVERIFY(waitForCycleEnd());

    // Never a partial file: each is published or as it was.
    const QMap<QString, QByteArray> published = m_scenario->expectedTree();
    const QMap<QString, QByteArray> got = installedTree();
    for (auto it = got.cbegin(); it != got.cend(); ++it) {
        QVERIFY2(published.value(it.key()) == it.value() || before.value(it.key()) == it.value(),
            qPrintable(it.key()));
    }
    QVERIFY(!got.contains(victim));
    if (fault == QLatin1String("sum")) {
        QCOMPARE(m_fake->requestsTo("/lubox/lu_75001_DEMO/VIDEO/big.mp4").size(), 3);
        QVERIFY(got.contains(QStringLiteral("IMAGE/a.jpg")));
        QTRY_VERIFY(!m_fake->requestsTo("/lubox/upload.php").isEmpty());
    }

    // Once the fault clears, a later cycle installs the publication.
    m_scenario->clearFaults();
    m_scenario->publish();
    nextCycle();
    QVERIFY(waitForCycleEnd());
    compareWithPublication();
}

void tst_CheckCycle::md5WaitRunsOut()
{
    m_scenario->setPlayer(kSerial, {});
    m_scenario->setMd5Stall(true);
    m_scenario->publish();
    startBox();
    LUSYNC *engine = m_shell->syncEngine();
    QVERIFY(waitForCycleEnd());
    QVERIFY(!engine->serverRequests().md5RequestRunning());
    QVERIFY(engine->checkCycle().checksumPlayer().isEmpty());
    QVERIFY(!m_status->contains(QVariantList { 100 }));
}

// A medium is hashed again only when its size or time changed, fetched again only when its sum
// did; a restart hashes nothing unchanged, and the stored sums are those of the kept media.
void tst_CheckCycle::rememberedSumsFollowTheFiles()
{
    const QString a = QStringLiteral("IMAGE/a.jpg");
    const QString b = QStringLiteral("IMAGE/b.jpg");
    const QString c = QStringLiteral("IMAGE/c.jpg");
    m_scenario->setMedium(a, "image a");
    m_scenario->setMedium(b, "image b");
    m_scenario->setMedium(c, "image c");
    m_scenario->setPlayer(kSerial, { a, b });
    m_scenario->publish();
    startBox();
    QVERIFY(waitForCycleEnd());
    compareWithPublication();
    LUSYNC *engine = m_shell->syncEngine();
    const QString aUrl = QStringLiteral("/lubox/lu_75001_DEMO/IMAGE/a.jpg");
    const QString bUrl = QStringLiteral("/lubox/lu_75001_DEMO/IMAGE/b.jpg");

    // a's size changes on disk; a new player makes the cycle compare the media.
    QVERIFY(m_root->write(QStringLiteral("LUPLAYER/") + a, "image a, damaged"));
    m_scenario->setPlayer(kSerial, { a, b, c });
    m_scenario->publish();
    int hashed = engine->checkCycle().hashedFiles();
    nextCycle();
    QVERIFY(waitForCycleEnd());
    compareWithPublication();
    QCOMPARE(m_fake->requestsTo(aUrl.toUtf8()).size(), 2);
    QCOMPARE(engine->checkCycle().hashedFiles(), hashed + 1);

    // Only b's time changes: hashed again, and its sum still matches.
    QFile file(m_root->path(QStringLiteral("LUPLAYER/") + b));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    m_scenario->setPlayer(kSerial, { a, b });
    m_scenario->publish();
    hashed = engine->checkCycle().hashedFiles();
    nextCycle();
    QVERIFY(waitForCycleEnd());
    compareWithPublication();
    QCOMPARE(engine->checkCycle().hashedFiles(), hashed + 1);
    QCOMPARE(m_fake->requestsTo(bUrl.toUtf8()).size(), 1);

    // A restart: the construction's cycle compares the media and hashes none of them.
    m_status.reset();
    m_shell.reset();
    startBox();
    QVERIFY(waitForCycleEnd());
    compareWithPublication();
    QCOMPARE(m_shell->syncEngine()->checkCycle().hashedFiles(), 0);
    QStringList stored;
    for (const QByteArray &line : m_root->read(QStringLiteral("LUSYNC/MEDIASUMS.lupub")).split('\n')) {
        if (!line.isEmpty())
            stored << QString::fromUtf8(line.split('\t').value(0));
    }
    QVERIFY2(stored.contains(a) && stored.contains(b) && !stored.contains(c), qPrintable(stored.join(' ')));
}

namespace {
// Refuses to remove any file whose path holds a given text.
class RefusingRemovals : public FileOperations
{
public:
    QString refused;
    bool removeFile(const QString &path) override
    {
        return (refused.isEmpty() || !path.contains(refused)) && FileOperations::removeFile(path);
    }
};
} // namespace

void tst_CheckCycle::refusedSwapEndsAtTheNextCycle_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<bool>("restart"); // a new engine (a power cut) carries on from the plan
    QTest::newRow("a deletion") << "LUPLAYER/IMAGE/b.jpg" << false;
    QTest::newRow("a deletion, then a restart") << "LUPLAYER/IMAGE/b.jpg" << true;
    // The first of two folders: the second's purge succeeding must not close the plan.
    QTest::newRow("the first folder's purge") << "LUPLAYER/DATA/P1_PLAYLIST/" << false;
}

// A swap the disk refuses part-way stops with its plan open; the next cycle of the same engine
// finishes it, and the player reloads the new content.
void tst_CheckCycle::refusedSwapEndsAtTheNextCycle()
{
    QFETCH(QString, refused);
    QFETCH(bool, restart);
    m_scenario->setPlaylists({ QStringLiteral("P1_PLAYLIST"), QStringLiteral("P2_PLAYLIST") });
    m_scenario->setMedium(QStringLiteral("IMAGE/a.jpg"), "image a");
    m_scenario->setMedium(QStringLiteral("IMAGE/b.jpg"), "image b");
    m_scenario->setPlayer(kSerial, { QStringLiteral("IMAGE/a.jpg") });
    m_scenario->setPlayer(QStringLiteral("P1_PLAYLIST"), { QStringLiteral("IMAGE/a.jpg") });
    m_scenario->setPlayer(QStringLiteral("P2_PLAYLIST"), { QStringLiteral("IMAGE/b.jpg") });
    m_scenario->publish();
    startBox();
    QVERIFY(waitForCycleEnd());
    compareWithPublication();

    RefusingRemovals disk;
    FileOperations::install(&disk);
    disk.refused = refused;
    m_scenario->setPlayer(QStringLiteral("P2_PLAYLIST"), { QStringLiteral("IMAGE/a.jpg") });
    m_scenario->publish();
    nextCycle();
    const bool ended = waitForCycleEnd();
    const bool open = SwapPlan::exists();
    const bool reloaded = m_status->contains(QVariantList { 100 });
    disk.refused.clear();
    FileOperations::install(nullptr);
    QVERIFY(ended);
    QVERIFY(open);
    QVERIFY(!reloaded);

    if (restart) {
        m_status.reset();
        m_shell.reset();
        startBox();
        // The engine's own plan, resumed before anything reads the content.
        QVERIFY(!SwapPlan::exists());
        compareWithPublication();
        QVERIFY(waitForCycleEnd());
    } else {
        nextCycle();
        QVERIFY(waitForCycleEnd());
        QVERIFY(m_status->contains(QVariantList { 100 }));
    }
    QVERIFY(!SwapPlan::exists());
    compareWithPublication();
}

QTEST_MAIN(tst_CheckCycle)
#include "tst_CheckCycle.moc"
