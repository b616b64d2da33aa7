#include "IdentityFixture.h"

#include "PlayerInfo.h"
#include "StubKit.h"
#include "TagFileStore.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

using namespace IdentityFixture;
using SyncFixture::tagFile;

// The player-information and short-code guides against the maker's fake server.
class tst_PlayerInfo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void playerInformation_data();
    void playerInformation();
    void shortCodeWithoutAnswerEmptiesTheAccount();
    void shortCodePollsAfterThePause();
    void shortCodeStoresTheClaimedAccount();
    void shortCodeStopsTheVideoOnVanto_data();
    void shortCodeStopsTheVideoOnVanto();

private:
    // An engine that ran start-up state 82 on the identity: the player-information timer runs.
    void startGuide(LUSYNC &engine);
    // Calls the guide until its timer stops.
    bool runInfoGuide(LUSYNC &engine);
    // Calls the short-code guide until the predicate holds.
    bool runShortCode(LUSYNC &engine, const std::function<bool()> &done);

    std::unique_ptr<FakeMakerServer> m_fake;
    std::unique_ptr<QTemporaryDir> m_etc;
    std::unique_ptr<TempDataRoot> m_root;
    // The start-up and the short code may stop the video program: sudo is a stub.
    std::unique_ptr<StubKit> m_stubs;
};

namespace {
const QByteArray kDataPlayer = "/WebManager/modeles/GetDataPlayer.php";

FakeMakerServer::Reply playerAnswer(const QString &serialKey, const QString &account, const QString &error)
{
    const QJsonObject player { { "nomCompte", account }, { "nom", "Vitrine" }, { "codePostal", "75001" },
        { "ville", "Paris" }, { "groupName", "Accueil" }, { "latitude", "48.86" }, { "longitude", "2.34" } };
    QJsonObject answer { { "erreur", error } };
    if (!serialKey.isEmpty())
        answer.insert(serialKey, player);
    return FakeMakerServer::json(answer);
}
} // namespace

void tst_PlayerInfo::init()
{
    m_fake = std::make_unique<FakeMakerServer>();
    QVERIFY(m_fake->listen());
    m_stubs = std::make_unique<StubKit>();
    const QString notFirst = m_stubs->unstubbed({ QStringLiteral("sudo") });
    QVERIFY2(notFirst.isEmpty(), qPrintable(notFirst));
    m_etc = std::make_unique<QTemporaryDir>();
    setUp(*m_fake, *m_etc);
    SyncSettings::setPeriod(SyncSettings::PlayerInfoWait, 300);
    m_root = std::make_unique<TempDataRoot>();
    classVersion::setNomPlayer(QStringLiteral("Avant"));
    classVersion::setNomGroupe(QStringLiteral("Groupe avant"));
}

void tst_PlayerInfo::cleanup()
{
    m_root.reset();
    m_fake.reset();
    m_etc.reset();
    m_stubs.reset();
    tearDown();
}

void tst_PlayerInfo::startGuide(LUSYNC &engine)
{
    QVERIFY(runTo(&engine, 82));
    SyncFixture::tick(&engine);
    QVERIFY(engine.playerInfoTimer()->isActive());
    QVERIFY(!engine.generalTimer()->isActive());
}

bool tst_PlayerInfo::runInfoGuide(LUSYNC &engine)
{
    QElapsedTimer clock;
    clock.start();
    while (engine.playerInfoTimer()->isActive() && clock.elapsed() < 20000) {
        call(&engine, "GuideInfoPlayer");
        QTest::qWait(5);
    }
    return !engine.playerInfoTimer()->isActive();
}

bool tst_PlayerInfo::runShortCode(LUSYNC &engine, const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 20000) {
        call(&engine, "GuideInfoPlayerShortCode");
        QTest::qWait(5);
    }
    return done();
}

void tst_PlayerInfo::playerInformation_data()
{
    QTest::addColumn<QByteArray>("local"); // ACCOUNT of the identity file
    QTest::addColumn<QString>("answered"); // the answer's account ("-": no answer at all)
    QTest::addColumn<QString>("serialKey"); // the answer's key ("" : the box's serial)
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("rounds"); // guide runs in the same engine
    QTest::addColumn<QString>("account"); // ACCOUNT afterwards
    QTest::addColumn<int>("state"); // the state it hands back to
    QTest::addColumn<QStringList>("location"); // signalInfoPlayer, empty: not emitted
    QTest::addColumn<QString>("player"); // the player name afterwards ("Avant": kept)

    const QStringList full { "75001", "Paris", "48.86", "2.34" };
    QTest::newRow("same account") << QByteArray("75001_CLIENT") << "75001_CLIENT"
                                  << ""
                                  << "" << 1 << "75001_CLIENT" << 83 << full << "Vitrine";
    QTest::newRow("another account") << QByteArray("75002_OLD") << "75001_CLIENT"
                                     << ""
                                     << "" << 1 << "75001_CLIENT" << 83 << full << "Vitrine";
    QTest::newRow("no local account") << QByteArray("") << "75001_CLIENT"
                                      << ""
                                      << "" << 1 << "" << 83 << full << "Vitrine";
    QTest::newRow("another serial's key")
        << QByteArray("75002_OLD") << "75001_CLIENT"
        << "99999"
        << "" << 1 << "75002_OLD" << 83 << QStringList { "", "", "", "" } << "";
    QTest::newRow("error") << QByteArray("75002_OLD") << ""
                           << "99999"
                           << "x/Serveur en panne" << 1 << "75002_OLD" << 83 << QStringList { "", "", "", "" }
                           << "Avant";
    QTest::newRow("account with error")
        << QByteArray("75002_OLD") << "75001_CLIENT"
        << ""
        << "x/partiel" << 1 << "75002_OLD" << 83 << QStringList { "", "Paris", "48.86", "2.34" } << "Avant";
    QTest::newRow("time-out") << QByteArray("75002_OLD") << "-"
                              << ""
                              << "" << 1 << "75002_OLD" << 83 << QStringList { "", "", "", "" } << "Avant";
    QTest::newRow("account refused: a path") << QByteArray("75002_OLD") << "../x"
                                             << ""
                                             << "" << 1 << "75002_OLD" << 83 << full << "Vitrine";
    QTest::newRow("account refused: a query") << QByteArray("75002_OLD") << "a?b=1"
                                              << ""
                                              << "" << 1 << "75002_OLD" << 83 << full << "Vitrine";
    QTest::newRow("inconnu, first") << QByteArray("75002_OLD") << ""
                                    << "99999"
                                    << "x/Player inconnu" << 1 << "75002_OLD" << 80 << QStringList()
                                    << "Avant";
    QTest::newRow("inconnu, second") << QByteArray("75002_OLD") << ""
                                     << "99999"
                                     << "x/Player inconnu" << 2 << "" << 80 << QStringList() << "Avant";
    QTest::newRow("inconnu, third") << QByteArray("75002_OLD") << ""
                                    << "99999"
                                    << "x/Player inconnu" << 3 << "" << 83 << QStringList { "", "", "", "" }
                                    << "Avant";
}

void tst_PlayerInfo::playerInformation()
{
    QFETCH(QByteArray, local);
    QFETCH(QString, answered);
    QFETCH(QString, serialKey);
    QFETCH(QString, error);
    QFETCH(int, rounds);
    QFETCH(QString, account);
    QFETCH(int, state);
    QFETCH(QStringList, location);
    QFETCH(QString, player);

    QVERIFY(m_root->write(
        QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", local }, { "NUMEROSERIE", "00042" } })));
    if (answered == QLatin1String("-")) {
        FakeMakerServer::Reply stall;
        stall.stallBeforeHeaders = true;
        m_fake->setReply("POST", kDataPlayer, stall);
    } else {
        m_fake->setReply("POST", kDataPlayer,
            playerAnswer(serialKey.isEmpty() ? QStringLiteral("00042") : serialKey, answered, error));
    }

    LUSYNC engine;
    QSignalSpy located(&engine, &LUSYNC::signalInfoPlayer);
    for (int round = 0; round < rounds; ++round) {
        if (round > 0)
            engine.setGuideStep(80);
        startGuide(engine);
        QVERIFY(runInfoGuide(engine));
    }
    QCOMPARE(engine.guideStep(), state);
    QCOMPARE(engine.playerInfoStep(), int(PlayerInfo::InfoAsk));
    QVERIFY(engine.generalTimer()->isActive());
    QVERIFY(engine.pollerTimer()->isActive());
    QCOMPARE(readBox(QStringLiteral("ACCOUNT")), account);
    QCOMPARE(m_fake->requestsTo(kDataPlayer).size(), rounds);
    if (location.isEmpty()) {
        QCOMPARE(located.size(), 0);
    } else {
        QCOMPARE(located.size(), 1);
        QStringList seen;
        for (const QVariant &value : located.first())
            seen.append(value.toString());
        QCOMPARE(seen, location);
    }
    // A failed request (or none) leaves the names as they were.
    const bool kept = player == QLatin1String("Avant");
    QCOMPARE(classVersion::NomPlayer(), player);
    QCOMPARE(classVersion::NomGroupe(),
        kept                   ? QStringLiteral("Groupe avant")
            : player.isEmpty() ? QString()
                               : QStringLiteral("Accueil"));
    QCOMPARE(getParam(QStringLiteral("NOMPLAYER"), QStringLiteral("MAKER.txt")), kept ? QString() : player);
    engine.generalTimer()->stop();
    engine.pollerTimer()->stop();
}

void tst_PlayerInfo::shortCodeWithoutAnswerEmptiesTheAccount()
{
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), tagFile({ { "NUMEROSERIE", "00042" } })));
    FakeMakerServer::Reply stall;
    stall.stallBeforeHeaders = true;
    m_fake->setReply("POST", kDataPlayer, stall);
    LUSYNC engine;
    QSignalSpy located(&engine, &LUSYNC::signalInfoPlayer);
    startGuide(engine);
    engine.playerInfoTimer()->stop();
    engine.setGuideStep(85);
    QVERIFY(runShortCode(engine, [&] { return engine.guideStep() == 80; }));
    QCOMPARE(readBox(QStringLiteral("ACCOUNT")), QString());
    QCOMPARE(located.size(), 1);
    QCOMPARE(engine.playerInfo().shortCodeStep(), int(PlayerInfo::CodeAsk));
    QVERIFY(engine.generalTimer()->isActive());
    QVERIFY(engine.pollerTimer()->isActive());
    engine.generalTimer()->stop();
    engine.pollerTimer()->stop();
}

void tst_PlayerInfo::shortCodePollsAfterThePause()
{
    QVERIFY(m_root->write(
        QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", "" }, { "NUMEROSERIE", "00042" } })));
    m_fake->setReply("POST", kDataPlayer, playerAnswer(QStringLiteral("00042"), QString(), QString()));
    SyncSettings::setPeriod(SyncSettings::PlayerInfoWait, 600);
    LUSYNC engine;
    startGuide(engine);
    engine.playerInfoTimer()->stop();
    engine.setGuideStep(85);
    QVERIFY(runShortCode(
        engine, [&] { return engine.playerInfo().shortCodeStep() == PlayerInfo::CodeWaitPause; }));
    QCOMPARE(m_fake->requestsTo(kDataPlayer).size(), 1);
    for (int i = 0; i < 5; ++i)
        call(&engine, "GuideInfoPlayerShortCode");
    QCOMPARE(m_fake->requestsTo(kDataPlayer).size(), 1);
    QVERIFY(runShortCode(engine, [&] { return m_fake->requestsTo(kDataPlayer).size() == 2; }));
    QCOMPARE(engine.guideStep(), 85);
    QCOMPARE(readBox(QStringLiteral("ACCOUNT")), QString());
}

void tst_PlayerInfo::shortCodeStoresTheClaimedAccount()
{
    QVERIFY(m_root->write(
        QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", "" }, { "NUMEROSERIE", "00042" } })));
    LUSYNC engine;
    startGuide(engine);
    engine.playerInfoTimer()->stop();
    engine.setGuideStep(85);
    QVERIFY(runShortCode(engine, [&] { return engine.guideStep() == 80; }));
    QCOMPARE(readBox(QStringLiteral("ACCOUNT")), QStringLiteral("75001_CLIENT"));
    SyncFixture::tick(&engine); // 80 reads it
    QCOMPARE(engine.account(), QStringLiteral("75001_CLIENT"));
    engine.generalTimer()->stop();
    engine.pollerTimer()->stop();
}

void tst_PlayerInfo::shortCodeStopsTheVideoOnVanto_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QList<QStringList>>("killed");
    QTest::newRow("VANTO") << "VANTO" << QList<QStringList> { { "kill", "4321" } };
    QTest::newRow("another brand") << "NORVA" << QList<QStringList>();
}

void tst_PlayerInfo::shortCodeStopsTheVideoOnVanto()
{
    QFETCH(QString, brand);
    QFETCH(QList<QStringList>, killed);
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), tagFile({ { "NUMEROSERIE", "00042" } })));
    LUSYNC engine;
    startGuide(engine);
    engine.playerInfoTimer()->stop();
    engine.setGuideStep(85);
    // Written now: the start-up itself stops the video program of other brands.
    QFile pid(SyncSettings::videoPidPath());
    QVERIFY(pid.open(QIODevice::WriteOnly));
    pid.write("4321\n");
    pid.close();
    m_stubs->clearCalls(QStringLiteral("sudo"));
    classVersion::setMarque(brand);
    call(&engine, "GuideInfoPlayerShortCode");
    QCOMPARE(engine.playerInfo().shortCodeStep(), int(PlayerInfo::CodeWaitAnswer));
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->requestsTo(kDataPlayer).size(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("sudo")), killed, 10000);
}

QTEST_MAIN(tst_PlayerInfo)
#include "tst_PlayerInfo.moc"
