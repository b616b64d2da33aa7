#include "IdentityFixture.h"

#include "IdentityRules.h"
#include "LogCapture.h"
#include "Pairing.h"
#include "SyncStep.h"
#include "TagFileStore.h"
#include "TransferStatus.h"

#include <QDir>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

using namespace IdentityFixture;
using SyncFixture::tagFile;

// Pairing with the edition's association account, against the maker's fake server.
class tst_Pairing : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registryCodes_data();
    void registryCodes();
    void deviceNames_data();
    void deviceNames();
    void pairingLogNames_data();
    void pairingLogNames();
    void registryReadOnlyOnWindows_data();
    void registryReadOnlyOnWindows();
    void associationForm();
    void refusalWaitsThenRetries();
    void stallFailsAtTheWorkersLimit();
    void successRecordsAndStartsOver();
    void emptyBoxProvisionsItselfToIdle();

private:
    // An engine that reached state 84 with the server reached: the pairing timer runs.
    void startPairing(LUSYNC &engine);
    // Pairing steps until the guide is at the step (answers arrive between them).
    bool pairTo(LUSYNC &engine, int step, int timeoutMs = 20000);

    std::unique_ptr<FakeMakerServer> m_fake;
    std::unique_ptr<QTemporaryDir> m_etc;
    std::unique_ptr<TempDataRoot> m_root;
    // The connection check's programs answer from stubs.
    std::unique_ptr<StubKit> m_stubs;
};

namespace {
const QByteArray kAssociation = "/WebManager/modeles/AssocierPlayerDepuisExterieur.php";
}

void tst_Pairing::init()
{
    m_fake = std::make_unique<FakeMakerServer>();
    QVERIFY(m_fake->listen());
    m_etc = std::make_unique<QTemporaryDir>();
    setUp(*m_fake, *m_etc);
    serveConnectionCheck(*m_fake);
    m_stubs = std::make_unique<StubKit>();
    m_stubs->addScript(QStringLiteral("cec-client"), "cat > /dev/null");
    const QString notFirst = SyncFixture::stubsFirst(*m_stubs, { "sudo", "cec-client" });
    QVERIFY2(notFirst.isEmpty(), qPrintable(notFirst));
    m_root = std::make_unique<TempDataRoot>();
    classVersion::setNomCompteAssociation(QStringLiteral("78960_RENTAVIA"));
    QVERIFY(m_root->write(
        QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", "" }, { "NUMEROSERIE", "00042" } })));
}

void tst_Pairing::cleanup()
{
    m_root.reset();
    m_fake.reset();
    m_etc.reset();
    m_stubs.reset();
    tearDown();
}

void tst_Pairing::startPairing(LUSYNC &engine)
{
    QVERIFY(runTo(&engine, 82));
    SyncFixture::tick(&engine); // 82 starts the player-information guide
    QVERIFY(infoGuideHandsBack(&engine));
    SyncFixture::tick(&engine); // 83
    QVERIFY(passConnectionCheck(&engine)); // 84
    QVERIFY(engine.pairingTimer()->isActive());
    QVERIFY(!engine.generalTimer()->isActive());
    QCOMPARE(engine.pairingStep(), int(Pairing::Send));
}

bool tst_Pairing::pairTo(LUSYNC &engine, int step, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (engine.pairingStep() != step && clock.elapsed() < timeoutMs) {
        call(&engine, "GuideAppairageV2");
        if (engine.pairingStep() != step)
            QTest::qWait(10);
    }
    return engine.pairingStep() == step;
}

void tst_Pairing::registryCodes_data()
{
    QTest::addColumn<QString>("dnName"); // the VELMONT rule, when not empty
    QTest::addColumn<QStringList>("paths"); // else the TALVERIDE rule: value paths...
    QTest::addColumn<QStringList>("values"); // ... and their texts
    QTest::addColumn<QString>("code");
    QTest::newRow("CN= then eight characters")
        << "OU=Ecrans,CN=AG1234XY,DC=velmont" << QStringList() << QStringList() << "AG1234";
    QTest::newRow("shorter than the position") << "CN=AG1" << QStringList() << QStringList() << "AG1";
    QTest::newRow("no CN=") << "XYAG9876ZZ" << QStringList() << QStringList() << "AG9876";
    QTest::newRow("two UPN keys: the last wins")
        << QString() << QStringList { "A1/UPN", "A2/Other", "B7/UPN" }
        << QStringList { "abcdef@talveride.example", "zzz@x", "klmnop@talveride.example" } << "klm";
    QTest::newRow("a value without @ keeps the code, cut")
        << QString() << QStringList { "A1/UPN", "B7/UPN" } << QStringList { "abcdef@x", "nothing" } << "abc";
    QTest::newRow("a first value without @ gives nothing")
        << QString() << QStringList { "A1/UPN" } << QStringList { "abcdef" } << "";
}

void tst_Pairing::registryCodes()
{
    QFETCH(QString, dnName);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, values);
    QFETCH(QString, code);
    if (!dnName.isEmpty()) {
        QCOMPARE(IdentityRules::agencyCodeFromDnName(dnName), code);
        return;
    }
    QList<IdentityRules::EnrollmentValue> entries;
    for (int i = 0; i < paths.size(); ++i)
        entries.append({ paths.at(i), values.at(i) });
    LogCapture log({ QStringLiteral("lubox.sync") });
    QCOMPARE(IdentityRules::agencyCodeFromEnrollments(entries), code);
    QCOMPARE(LogCapture::count(QStringLiteral("Valeur trouvée (i)=")), int(paths.filter("UPN").size()));
    QCOMPARE(LogCapture::count(QStringLiteral("Valeur non trouvée (i)=")),
        int(paths.size() - paths.filter("UPN").size()));
}

void tst_Pairing::deviceNames_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<QString>("name");
    QTest::newRow("RENTAVIA on android") << "78960_RENTAVIA" << true << "Tablette-AG1";
    QTest::newRow("RENTAVIA elsewhere") << "78960_RENTAVIA" << false << "Ecran-AG1";
    QTest::newRow("TALVERIDE") << "34130_TALVERIDE" << true << "Ecran-00042";
    QTest::newRow("another account keeps its name") << "31100_KPX" << false << "Vitrine";
}

void tst_Pairing::deviceNames()
{
    QFETCH(QString, account);
    QFETCH(bool, tablet);
    QFETCH(QString, name);
    QCOMPARE(IdentityRules::deviceName(
                 account, QStringLiteral("AG1"), QStringLiteral("00042"), tablet, QStringLiteral("Vitrine")),
        name);
}

void tst_Pairing::pairingLogNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("name"); // empty: refused
    QTest::newRow("plain") << "AG1"
                           << "Ecran-AG1"
                           << "AG1-Ecran-AG1";
    QTest::newRow("unset code") << "NULL"
                                << ""
                                << "NULL-";
    QTest::newRow("a folder") << "AG1"
                              << "Ecran/x"
                              << "";
    QTest::newRow("climbing") << "NULL"
                              << "Ecran-../../x"
                              << "";
    QTest::newRow("a Windows folder") << "AG1"
                                      << "..\\x"
                                      << "";
}

void tst_Pairing::pairingLogNames()
{
    QFETCH(QString, code);
    QFETCH(QString, device);
    QFETCH(QString, name);
    QCOMPARE(IdentityRules::pairingLogName(code, device), name);
}

void tst_Pairing::registryReadOnlyOnWindows_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("group"); // sent as nomGroupe
    QTest::addColumn<QString>("name");
    QTest::newRow("VELMONT on Windows") << "windows"
                                        << "92130_VELMONT"
                                        << "AG1234"
                                        << "";
    QTest::newRow("TALVERIDE on Windows") << "windows"
                                          << "34130_TALVERIDE"
                                          << "klm"
                                          << "Ecran-00042";
    QTest::newRow("VELMONT on Linux: no registry") << "raspberry5"
                                                   << "92130_VELMONT"
                                                   << "NULL"
                                                   << "";
    QTest::newRow("RENTAVIA on android") << "android"
                                         << "78960_RENTAVIA"
                                         << "NULL"
                                         << "Tablette-NULL";
}

void tst_Pairing::registryReadOnlyOnWindows()
{
    QFETCH(QString, system);
    QFETCH(QString, account);
    QFETCH(QString, group);
    QFETCH(QString, name);
    classVersion::setNomCompteAssociation(account);
    LUSYNC engine;
    int reads = 0;
    engine.pairing().setRegistry({ [&reads](const QString &key, const QString &value) {
                                      ++reads;
                                      return key.endsWith(QLatin1String("Machine\\0")) && value == "DNName"
                                          ? QStringLiteral("CN=AG1234XY")
                                          : QString();
                                  },
        [&reads](const QString &) {
            ++reads;
            return QList<IdentityRules::EnrollmentValue> { { "A1/UPN", "klmnop@x" } };
        } });
    startPairing(engine);
    // The platform decides at the attempt; the start-up ran as a Pi 5.
    classVersion::setSystem(system);
    call(&engine, "GuideAppairageV2");
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->requestsTo(kAssociation).size(), 1, 20000);
    const FakeMakerServer::Request request = m_fake->requestsTo(kAssociation).first();
    QCOMPARE(request.formValue(QStringLiteral("nomGroupe")), group);
    QCOMPARE(request.formValue(QStringLiteral("name")), name);
    QCOMPARE(reads > 0, system == QLatin1String("windows"));
    QCOMPARE(classVersion::NomGroupe(), group);
    QCOMPARE(classVersion::NomPlayer(), name);
    QCOMPARE(getParam(QStringLiteral("NOMGROUPE"), QStringLiteral("MAKER.txt")), group);
    QCOMPARE(getParam(QStringLiteral("NOMPLAYER"), QStringLiteral("MAKER.txt")), name);
    classVersion::setSystem(QStringLiteral("raspberry5"));
}

void tst_Pairing::associationForm()
{
    LUSYNC engine;
    startPairing(engine);
    call(&engine, "GuideAppairageV2");
    QCOMPARE(engine.pairingStep(), int(Pairing::WaitAnswer));
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->requestsTo(kAssociation).size(), 1, 20000);
    const FakeMakerServer::Request request = m_fake->requestsTo(kAssociation).first();
    QStringList names;
    for (const auto &field : request.form)
        names.append(field.first);
    QCOMPARE(names, (QStringList { "clefExterieure", "nomCompte", "numSerie", "code", "nomGroupe", "name" }));
    QCOMPARE(request.formValue(QStringLiteral("nomCompte")), QStringLiteral("78960_RENTAVIA"));
    QCOMPARE(request.formValue(QStringLiteral("numSerie")), QStringLiteral("00042"));
    QCOMPARE(request.formValue(QStringLiteral("code")), classVersion::Code());
    QCOMPARE(request.formValue(QStringLiteral("nomGroupe")), QStringLiteral("NULL"));
    QCOMPARE(request.formValue(QStringLiteral("name")), QStringLiteral("Ecran-NULL"));
}

void tst_Pairing::refusalWaitsThenRetries()
{
    m_fake->setReply("POST", kAssociation,
        FakeMakerServer::json({ { "associationOK", false }, { "erreur", "x/Compte inconnu" } }));
    SyncSettings::setPeriod(SyncSettings::PairingRetryPause, 400);
    LUSYNC engine;
    startPairing(engine);
    QVERIFY(pairTo(engine, Pairing::Retry));
    QVERIFY(!engine.pairing().associationSucceeded());
    // The pause holds the next attempt back, however many ticks run.
    for (int i = 0; i < 5; ++i)
        call(&engine, "GuideAppairageV2");
    QCOMPARE(m_fake->requestsTo(kAssociation).size(), 1);
    QVERIFY(pairTo(engine, Pairing::WaitAnswer));
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->requestsTo(kAssociation).size(), 2, 20000);
    QVERIFY(engine.pairingTimer()->isActive());
    QVERIFY(!engine.generalTimer()->isActive());
    QCOMPARE(readBox(QStringLiteral("CODE AGENCE")), QStringLiteral("NULL"));
}

void tst_Pairing::stallFailsAtTheWorkersLimit()
{
    FakeMakerServer::Reply stall;
    stall.stallBeforeHeaders = true;
    m_fake->setReply("POST", kAssociation, stall);
    TransferSettings::setRequestTimeoutMs(300);
    LUSYNC engine;
    startPairing(engine);
    QVERIFY(pairTo(engine, Pairing::Retry));
    QVERIFY(!engine.pairing().associationSucceeded());
    QVERIFY(engine.pairing().associationMessage() != QLatin1String("ASSOCIATION EN COURS"));
}

void tst_Pairing::successRecordsAndStartsOver()
{
    LUSYNC engine;
    startPairing(engine);
    QElapsedTimer clock;
    clock.start();
    while (engine.pairingTimer()->isActive() && clock.elapsed() < 20000) {
        call(&engine, "GuideAppairageV2");
        QTest::qWait(10);
    }
    QVERIFY(!engine.pairingTimer()->isActive());
    QCOMPARE(engine.pairingStep(), int(Pairing::Send));
    QCOMPARE(engine.guideStep(), 80);
    QVERIFY(engine.generalTimer()->isActive());
    QVERIFY(!engine.pollerTimer()->isActive());
    QCOMPARE(readBox(QStringLiteral("CODE AGENCE")), QStringLiteral("NULL"));
    QCOMPARE(readBox(QStringLiteral("TYPE APPAREIL")), QStringLiteral("Ecran-NULL"));

    const QStringList logs = QDir(m_root->root()).entryList({ QStringLiteral("NULL-Ecran-NULL-*.txt") });
    QCOMPARE(logs.size(), 1);
    const QString log = QString::fromUtf8(m_root->read(logs.first()));
    const QStringList expected { "Compte: 78960_RENTAVIA", "Code Agence: NULL",
        "Nom de l'appareil: Ecran-NULL", "Alias: NULL-Ecran-NULL" };
    qsizetype at = 0;
    for (const QString &line : expected) {
        at = log.indexOf(line, at);
        QVERIFY2(at >= 0, qPrintable(line + QStringLiteral(" in ") + log));
    }
    QCOMPARE(log.count(QLatin1Char('\n')), 4);

    // The agency code stays "NULL", yet state 84 goes on to the short code without pairing again.
    QVERIFY(runTo(&engine, 82));
    SyncFixture::tick(&engine);
    QVERIFY(infoGuideHandsBack(&engine));
    SyncFixture::tick(&engine); // 83
    QVERIFY(passConnectionCheck(&engine)); // 84
    QCOMPARE(engine.guideStep(), 85);
    QVERIFY(!engine.pairingTimer()->isActive());
    QCOMPARE(m_fake->requestsTo(kAssociation).size(), 1);
    engine.generalTimer()->stop();
    engine.pollerTimer()->stop();
}

void tst_Pairing::emptyBoxProvisionsItselfToIdle()
{
    QVERIFY(QFile::remove(m_root->path(QStringLiteral("DATA/BOX.lupub"))));
    SyncSettings::setPeriod(SyncSettings::PlayerInfoWait, 300);
    SyncSettings::setPeriod(SyncSettings::FirstPagePause, 1);
    // The server names the box's account once the box has asked to join it.
    // Shared: a late request may reach the fake after this function.
    const auto claimed = std::make_shared<bool>(false);
    m_fake->setHandler("POST", kAssociation, [claimed](const FakeMakerServer::Request &) {
        *claimed = true;
        return FakeMakerServer::json({ { "associationOK", true }, { "erreur", "" } });
    });
    m_fake->setHandler(
        "POST", "/WebManager/modeles/GetDataPlayer.php", [claimed](const FakeMakerServer::Request &request) {
            const QJsonObject player { { "nomCompte", *claimed ? "78960_RENTAVIA" : "" },
                { "nom", "Vitrine" }, { "groupName", "Accueil" } };
            return FakeMakerServer::json(
                { { "erreur", "" }, { request.formValue(QStringLiteral("numSerie")), player } });
        });

    LUSYNC engine;
    bool shortCodeShown = false;
    connect(&engine, &LUSYNC::shortCodeViewVisibleChanged, &engine,
        [&] { shortCodeShown = shortCodeShown || engine.shortCodeViewVisible(); });
    QElapsedTimer clock;
    clock.start();
    // Whichever procedure's timer runs takes the tick, as the timers would; else the step machine
    // (before the configuration upload starts the general timer, too).
    while (engine.guideStep() != SyncStep::Idle && clock.elapsed() < 120000) {
        if (engine.serialTimer()->isActive())
            call(&engine, "GuideProgSerialNumber");
        else if (engine.playerInfoTimer()->isActive())
            call(&engine, "GuideInfoPlayer");
        else if (engine.pairingTimer()->isActive())
            call(&engine, "GuideAppairageV2");
        else
            SyncFixture::tick(&engine);
        QTest::qWait(2);
    }
    QCOMPARE(engine.guideStep(), int(SyncStep::Idle));
    QCOMPARE(readBox(QStringLiteral("NUMEROSERIE")), QStringLiteral("NV0001234"));
    QCOMPARE(readBox(QStringLiteral("ACCOUNT")), QStringLiteral("78960_RENTAVIA"));
    QCOMPARE(engine.account(), QStringLiteral("78960_RENTAVIA"));
    QVERIFY(shortCodeShown);
    int serialRequests = 0;
    for (const FakeMakerServer::Request &request : m_fake->requestsTo("/WebManager/"))
        serialRequests += request.queryValue(QStringLiteral("page")) == QLatin1String("getSerialNumber");
    QCOMPARE(serialRequests, 1);
    QCOMPARE(m_fake->requestsTo(kAssociation).size(), 1);
    engine.generalTimer()->stop();
    engine.pollerTimer()->stop();
}

QTEST_MAIN(tst_Pairing)
#include "tst_Pairing.moc"
