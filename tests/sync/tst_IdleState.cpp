#include "SyncFixture.h"

#include "FakeMakerServer.h"
#include "TagFileStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace SyncFixture;

// The idle state tick by tick: cycle start, counting, the remote channel, the command file.
class tst_IdleState : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstTickFetchesThePlaylistList();
    void countingStartsACycle();
    void connectedChannelStartsOnlyOnRequest();
    void commands_data();
    void commands();

private:
    std::unique_ptr<LUSYNC> restingEngine();

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<QTemporaryDir> m_etc;
    std::unique_ptr<FakeMakerServer> m_server;
};

void tst_IdleState::init()
{
    quietTimers();
    m_root = std::make_unique<TempDataRoot>();
    m_etc = std::make_unique<QTemporaryDir>();
    SyncSettings::setKoServicePath(m_etc->path() + QStringLiteral("/KO-SERVICE"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    m_server = std::make_unique<FakeMakerServer>();
    QVERIFY(m_server->listen());
    classVersion::setNomDeDomaine(m_server->baseUrl());
    QVERIFY(m_root->write(
        QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", "75001_A" }, { "NUMEROSERIE", "00042" } })));
}

void tst_IdleState::cleanup()
{
    m_server.reset();
    m_etc.reset();
    m_root.reset();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

// An engine in the idle state whose construction request has been used up.
std::unique_ptr<LUSYNC> tst_IdleState::restingEngine()
{
    auto engine = std::make_unique<LUSYNC>();
    engine->setGuideStep(91);
    tick(engine.get());
    engine->setGuideStep(91);
    engine->setTimerMajCheck(0);
    return engine;
}

void tst_IdleState::firstTickFetchesThePlaylistList()
{
    LUSYNC engine;
    QVERIFY(engine.updateRequested());
    engine.setGuideStep(91);
    tick(&engine);
    QCOMPARE(engine.guideStep(), 600);
    QCOMPARE(engine.playlistChecked(), 1);
    QCOMPARE(engine.checkThreshold(), 150);
    QCOMPARE(engine.statusThreshold(), 250);
    QVERIFY(!engine.updateRequested());
    QCOMPARE(engine.serverState(), 0);
}

void tst_IdleState::countingStartsACycle()
{
    auto engine = restingEngine();
    for (int i = 0; i < 151; ++i) {
        tick(engine.get());
        QCOMPARE(engine->guideStep(), 91);
    }
    tick(engine.get());
    // The second cycle skips the playlist list, and the alternation starts again.
    QCOMPARE(engine->guideStep(), 10);
    QCOMPARE(engine->playlistChecked(), 0);
}

void tst_IdleState::connectedChannelStartsOnlyOnRequest()
{
    auto engine = restingEngine();
    engine->setWebSocketState(1);
    engine->setTimerMajCheck(1000);
    for (int i = 0; i < 400; ++i)
        tick(engine.get());
    QCOMPARE(engine->guideStep(), 91);
    engine->relanceUpdate();
    tick(engine.get());
    QCOMPARE(engine->guideStep(), 600);
}

void tst_IdleState::commands_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("service");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("left"); // #200# after the tick
    QTest::addColumn<int>("upload");
    QTest::newRow("REBOOTxyz") << QByteArray("REBOOTxyz") << false << 535 << "0" << 0;
    QTest::newRow("RESET with a space") << QByteArray("RESET ") << false << 91 << "RESET " << 0;
    QTest::newRow("BACKUPSYST") << QByteArray("BACKUPSYST") << false << 70 << "0" << 0;
    QTest::newRow("CHECKPLAYLIST stays")
        << QByteArray("CHECKPLAYLIST") << false << 91 << "CHECKPLAYLIST" << 0;
    QTest::newRow("RESEARCHSYST") << QByteArray("RESEARCHSYST") << false << 310 << "0" << 0;
    QTest::newRow("RESEARCHSYST with the service")
        << QByteArray("RESEARCHSYST") << true << 91 << "RESEARCHSYST" << 0;
    QTest::newRow("UPLOADFILE") << QByteArray("UPLOADFILE") << false << 91 << "0" << 5;
    QTest::newRow("RESEARCH") << QByteArray("RESEARCH") << false << 10 << "0" << 0;
    QTest::newRow("UPDATE") << QByteArray("UPDATE") << false << 42 << "0" << 0;
    QTest::newRow("RESET") << QByteArray("RESET") << false << 535 << "0" << 0;
    QTest::newRow("unknown") << QByteArray("HELLO") << false << 91 << "HELLO" << 0;
}

void tst_IdleState::commands()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, service);
    QFETCH(int, step);
    QFETCH(QString, left);
    QFETCH(int, upload);
    if (service) {
        QFile marker(SyncSettings::koServicePath());
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    auto engine = restingEngine();
    QVERIFY(m_root->write(
        QStringLiteral("DATA/COMMAND.txt"), tagFile({ { "#200#", command }, { "#110#", "0" } })));
    tick(engine.get());
    QCOMPARE(engine->guideStep(), step);
    QCOMPARE(getParam(QStringLiteral("#200#"), QStringLiteral("DATA/COMMAND.txt")), left);
    QCOMPARE(getParam(QStringLiteral("#110#"), QStringLiteral("DATA/COMMAND.txt")), QStringLiteral("0"));
    QCOMPARE(engine->pendingUpload(), upload);
    QCOMPARE(engine->timerMajCheck(), 1);
    if (command == "CHECKPLAYLIST") {
        tick(engine.get());
        QCOMPARE(engine->playlistChecked(), 0);
    }
    if (command == "RESET") {
        QCOMPARE(getParamCrypt(QStringLiteral("ACCOUNT"), QStringLiteral("DATA/BOX.lupub")),
            QStringLiteral("NULL"));
        QCOMPARE(getParamCrypt(QStringLiteral("NUMEROSERIE"), QStringLiteral("DATA/BOX.lupub")),
            QStringLiteral("NULL"));
    }
}

QTEST_MAIN(tst_IdleState)
#include "tst_IdleState.moc"
