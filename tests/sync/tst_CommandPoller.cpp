#include "SyncFixture.h"

#include "CommandPoller.h"
#include "FakeMakerServer.h"
#include "MakerScenario.h"
#include "PathResolver.h"
#include "StubKit.h"
#include "TagFileStore.h"
#include "TransferStatus.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace SyncFixture;

// The remote command poller tick by tick against the fake server: the fetch of COMMAND.lupub
// and what it hands on, the programs it starts, its timing, and the uploads of the command file.
class tst_CommandPoller : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandFile_data();
    void commandFile();
    void programsStartInTurn();
    void fetchOnTheThirtiethTickThenReport();
    void stalledFetchIsAbandoned();
    void connectedChannelOnlyUploads();
    void uploads_data();
    void uploads();
    void uploadFileCommandReachesTheServer();

private:
    void poll(int ticks = 1);
    int pollToRest();
    bool fetchAndRead();
    void serveCommandFile(const QList<QPair<QByteArray, QByteArray>> &pairs, bool enciphered);
    QString storedCommand() const
    {
        return getParam(QStringLiteral("#200#"), QStringLiteral("DATA/COMMAND.txt"));
    }

    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_fake;
    std::unique_ptr<MakerScenario> m_scenario;
    std::unique_ptr<LUSYNC> m_engine;
};

namespace {
const QByteArray kCommandPath = "/lubox/lu_75001_A/00042/COMMAND.lupub";
const QByteArray kUploadPath = "/lubox/upload.php";

QByteArray enciphered(const QList<QPair<QByteArray, QByteArray>> &pairs)
{
    QStringList keys, values;
    for (const auto &pair : pairs) {
        keys << QString::fromUtf8(pair.first);
        values << QString::fromUtf8(pair.second);
    }
    const QString scratch = QStringLiteral("TEMP/command-scratch.lupub");
    QDir().mkpath(resolvePath(QStringLiteral("TEMP/")));
    writeParamsCrypt({ keys, values }, scratch);
    QFile file(resolvePath(scratch));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.remove();
    return bytes;
}
} // namespace

void tst_CommandPoller::init()
{
    quietTimers();
    m_work = std::make_unique<QTemporaryDir>();
    SyncSettings::setKoServicePath(m_work->path() + QStringLiteral("/KO-SERVICE"));
    SyncSettings::setNetworkInterfaceSource([] { return QList<NetworkInterfaceInfo>(); });
    m_stubs = std::make_unique<StubKit>();
    m_root = std::make_unique<TempDataRoot>();
    classVersion::setSystem(QStringLiteral("ubuntu"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    m_fake = std::make_unique<FakeMakerServer>();
    QVERIFY(m_fake->listen());
    m_fake->installMakerRoutes();
    classVersion::setNomDeDomaine(m_fake->baseUrl());
    m_scenario = std::make_unique<MakerScenario>(
        *m_fake, QStringLiteral("75001_A"), QStringLiteral("00042"), SyncSettings::md5CheckDigit());
    m_scenario->publish();
    QVERIFY(m_root->write(
        QStringLiteral("DATA/BOX.lupub"), tagFile({ { "ACCOUNT", "75001_A" }, { "NUMEROSERIE", "00042" } })));
    QVERIFY(setParam(QStringLiteral("#200#"), QStringLiteral("0"), QStringLiteral("DATA/COMMAND.txt")));

    // An engine that has read its identity and rests in the idle state.
    m_engine = std::make_unique<LUSYNC>();
    m_engine->setQuitAction([] {});
    m_engine->setGuideStep(80);
    tick(m_engine.get());
    m_engine->setGuideStep(91);
}

void tst_CommandPoller::cleanup()
{
    m_engine.reset();
    m_scenario.reset();
    m_fake.reset();
    m_root.reset();
    m_stubs.reset();
    m_work.reset();
    Clock::reset();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

void tst_CommandPoller::poll(int ticks)
{
    for (int i = 0; i < ticks; ++i)
        m_engine->slotGetHttpCommandRemote();
}

// Polls until the poller rests again (at most 40 ticks); the ticks it took.
int tst_CommandPoller::pollToRest()
{
    int ticks = 0;
    while (m_engine->pollerStep() != CommandPoller::Rest && ticks < 40) {
        poll();
        ++ticks;
    }
    return ticks;
}

// Thirty ticks to the fetch, then the download waited for; true when the file came.
bool tst_CommandPoller::fetchAndRead()
{
    poll(29);
    if (m_engine->pollerStep() != CommandPoller::Rest)
        return false;
    poll();
    if (m_engine->pollerStep() != CommandPoller::WaitCommandFile)
        return false;
    if (!QTest::qWaitFor([this] { return m_engine->downloadState() != TransferStatus::Started; }, 30000))
        return false;
    poll();
    return m_engine->pollerStep() == CommandPoller::ReadCommandFile;
}

void tst_CommandPoller::serveCommandFile(const QList<QPair<QByteArray, QByteArray>> &pairs, bool encipher)
{
    m_fake->setFile(kCommandPath, encipher ? enciphered(pairs) : tagFile(pairs));
}

using Pairs = QList<QPair<QByteArray, QByteArray>>;
Q_DECLARE_METATYPE(Pairs)

void tst_CommandPoller::commandFile_data()
{
    QTest::addColumn<bool>("served");
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<bool>("encipher");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("deleted"); // the server's copy is deleted after the read

    QTest::newRow("a command word") << true << Pairs { { "COMMANDHTTP", "REBOOT" } } << false << "REBOOT"
                                    << "earlier" << true;
    QTest::newRow("a command and a path, enciphered")
        << true << Pairs { { "COMMANDHTTP", "UPLOADFILE|/var/log/box.log" } } << true << "UPLOADFILE"
        << "/var/log/box.log" << true;
    QTest::newRow("three fields: the second is the argument")
        << true << Pairs { { "COMMANDHTTP", "A|B|C" } } << false << "A"
        << "B" << true;
    QTest::newRow("no command: the programs are not read")
        << true << Pairs { { "COMMAND_PASS", "/bin/true" } } << false << "0"
        << "earlier" << true;
    QTest::newRow("not a tag file") << true << Pairs() << false << "0"
                                    << "earlier" << true;
    // A command behind a filler no command file needs: nothing of it is used.
    QTest::newRow("far too large") << true
                                   << Pairs { { "FILLER", QByteArray(100 * 1024, 'A') },
                                          { "COMMANDHTTP", "REBOOT" } }
                                   << false << "0"
                                   << "earlier" << false;
    QTest::newRow("none on the server") << false << Pairs() << false << "0"
                                        << "earlier" << false;
}

void tst_CommandPoller::commandFile()
{
    QFETCH(bool, served);
    QFETCH(Pairs, pairs);
    QFETCH(bool, encipher);
    QFETCH(QString, command);
    QFETCH(QString, argument);
    QFETCH(bool, deleted);
    if (served && pairs.isEmpty())
        m_fake->setFile(kCommandPath, "just some words\nand no tag\n");
    else if (served)
        serveCommandFile(pairs, encipher);
    m_engine->setUploadArgument(QStringLiteral("earlier"));

    const bool read = fetchAndRead();
    QCOMPARE(read, served);
    if (!read) {
        QCOMPARE(m_engine->pollerStep(), int(CommandPoller::CoolDown));
    } else if (!deleted) {
        poll();
        QCOMPARE(m_engine->pollerStep(), int(CommandPoller::CoolDown));
        QVERIFY(!m_root->exists(QStringLiteral("LUSYNC/DOWNLOAD/DATA/COMMAND.lupub")));
    } else {
        poll();
        QCOMPARE(m_engine->pollerStep(), int(CommandPoller::DeleteOnServer));
        QVERIFY(!m_root->exists(QStringLiteral("LUSYNC/DOWNLOAD/DATA/COMMAND.lupub")));
        QVERIFY(m_engine->commandPoller().programs().isEmpty());
        poll();
        QCOMPARE(m_engine->pollerStep(), int(CommandPoller::Pause));
        QTRY_COMPARE(m_fake->requestsTo("/lubox/json_Cmd.php").size(), 1);
        const FakeMakerServer::Request request = m_fake->requestsTo("/lubox/json_Cmd.php").first();
        QCOMPARE(request.queryValue(QStringLiteral("Cmd_Php")), QStringLiteral("DELETE_FILE"));
        QCOMPARE(
            request.queryValue(QStringLiteral("PathFile")), QStringLiteral("lu_75001_A/00042/COMMAND.lupub"));
        poll(11);
        QCOMPARE(m_engine->pollerStep(), int(CommandPoller::CoolDown));
    }
    QCOMPARE(storedCommand(), command);
    QCOMPARE(m_engine->uploadArgument(), argument);
    QVERIFY(pollToRest() <= 6);
    if (!deleted)
        QCOMPARE(m_fake->requestsTo("/lubox/json_Cmd.php").size(), 0);
}

void tst_CommandPoller::programsStartInTurn()
{
    const QString bin = m_stubs->binDir() + QLatin1Char('/');
    for (const char *name : { "p0", "p1", "p2", "p4" })
        m_stubs->add(QLatin1String(name));
    // COMMAND_PASS1 stands before COMMAND_PASS, and COMMAND_PASS3 is missing.
    serveCommandFile(
        { { "COMMANDHTTP", "CHECKPLAYLIST" }, { "COMMAND_PASS1", (bin + "p1").toUtf8() },
            { "COMMAND_PASS", (bin + "p0").toUtf8() }, { "COMMAND_PASS2", (bin + "p2").toUtf8() },
            { "COMMAND_PASS4", (bin + "p4").toUtf8() } },
        false);
    QVERIFY(fetchAndRead());
    poll(2);
    QCOMPARE(m_engine->commandPoller().programs(), (QStringList { bin + "p0", bin + "p1", bin + "p2" }));
    poll(10);
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::Pause));
    poll();
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::StartProgram));

    // One program every two ticks, each by its whole path and without arguments.
    for (const char *name : { "p0", "p1", "p2" }) {
        poll();
        QCOMPARE(m_engine->pollerStep(), int(CommandPoller::NextProgram));
        QTRY_COMPARE(m_stubs->calls(QLatin1String(name)), QList<QStringList> { QStringList() });
        poll();
    }
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::ProgramsStarted));
    poll(5);
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::Done));
    QVERIFY(m_stubs->calls(QStringLiteral("p4")).isEmpty());
    QCOMPARE(m_stubs->calls(QStringLiteral("p0")).size(), 1);
}

void tst_CommandPoller::fetchOnTheThirtiethTickThenReport()
{
    // Nothing on the server: the fetch fails and the poller cools down six ticks.
    poll(29);
    QCOMPARE(m_engine->commandPoller().statusCounter(), 29);
    QCOMPARE(m_engine->downloadState(), int(TransferStatus::NotStarted));
    poll();
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::WaitCommandFile));
    QTRY_COMPARE(m_engine->downloadState(), int(TransferStatus::Failed));
    QCOMPARE(m_fake->requestsTo(kCommandPath).size(), 1);
    poll();
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::CoolDown));
    poll(5);
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::CoolDown));
    poll();
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::Rest));
    QVERIFY(!m_root->exists(QStringLiteral("DATA/LOG/ftp-status.lupub")));

    // Back at rest, the counter is past the threshold: the report goes at once.
    poll();
    QCOMPARE(m_engine->commandPoller().statusCounter(), 0);
    QVERIFY(m_root->exists(QStringLiteral("DATA/LOG/ftp-status.lupub")));
    QTRY_COMPARE(m_fake->requestsTo(kUploadPath).size(), 1);
    QCOMPARE(m_fake->requestsTo(kUploadPath).first().parts.first().fileName, QByteArray("STATUS.lupub"));
}

void tst_CommandPoller::stalledFetchIsAbandoned()
{
    FakeMakerServer::Reply stall;
    stall.stallBeforeHeaders = true;
    m_fake->setReply("GET", kCommandPath, stall);
    poll(30);
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::WaitCommandFile));
    // No event is processed in between, so no progress can reach the engine.
    poll(300);
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::WaitCommandFile));
    poll();
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::CoolDown));
}

void tst_CommandPoller::connectedChannelOnlyUploads()
{
    m_engine->setWebSocketState(1);
    poll(40);
    QCOMPARE(m_engine->commandPoller().statusCounter(), 0);
    QCOMPARE(m_engine->pollerStep(), int(CommandPoller::Rest));
    QCOMPARE(m_engine->downloadState(), int(TransferStatus::NotStarted));
    QVERIFY(!m_root->exists(QStringLiteral("DATA/LOG/ftp-status.lupub")));

    const QString date = Clock::today().toString(QStringLiteral("yy-MM-dd"));
    QVERIFY(m_root->write(QStringLiteral("DATA/LOG/LuSync-") + date + QStringLiteral(".txt"), "engine log"));
    m_engine->setPendingUpload(3);
    poll();
    QTRY_COMPARE(m_fake->requestsTo(kUploadPath).size(), 1);
    QCOMPARE(m_fake->requestsTo(kUploadPath).first().parts.first().fileName,
        QStringLiteral("LuSync%1.txt").arg(date).toUtf8());
}

void tst_CommandPoller::uploads_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("local"); // data-relative; "@" starts an absolute path under a work folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("marked");

    QTest::newRow("1: event log") << 1 << "DATA/LOG/Events.lupub"
                                  << "EVENTS.lupub" << 5 << true;
    QTest::newRow("3: engine log") << 3 << "DATA/LOG/LuSync-24-03-05.txt"
                                   << "LuSync24-03-05.txt" << 0 << true;
    QTest::newRow("4: live playing log") << 4 << "DATA/LOG/PlayingLive.txt"
                                         << "LuplayingLive.txt" << 0 << true;
    QTest::newRow("5: a file named by the command") << 5 << "@reports/box report.log"
                                                    << "24-03-05box report.log" << 5 << false;
    QTest::newRow("7: debug log") << 7 << "Qdebug-24-03-05.txt"
                                  << "Qdebug-24-03-05.txt" << 0 << true;
}

void tst_CommandPoller::uploads()
{
    QFETCH(int, code);
    QFETCH(QString, local);
    QFETCH(QString, name);
    QFETCH(int, step);
    QFETCH(bool, marked);
    Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const QByteArray bytes = "contents of " + local.toUtf8();
    if (local.startsWith(QLatin1Char('@'))) {
        const QString path = m_work->path() + QLatin1Char('/') + local.mid(1);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        m_engine->setUploadArgument(path);
    } else {
        QVERIFY(m_root->write(local, bytes));
    }
    m_engine->setPendingUpload(code);
    poll();
    QCOMPARE(m_engine->pollerStep(), step);
    QCOMPARE(m_engine->pendingUpload(), 0);
    if (marked)
        QCOMPARE(m_engine->uploadState(), int(TransferStatus::Started));
    QTRY_COMPARE(m_fake->requestsTo(kUploadPath).size(), 1);
    const FakeMakerServer::Request request = m_fake->requestsTo(kUploadPath).first();
    QCOMPARE(request.queryValue(QStringLiteral("Upload_Path")), QStringLiteral("lu_75001_A/00042/"));
    QCOMPARE(request.parts.size(), 1);
    QCOMPARE(request.parts.first().fileName, name.toUtf8());
    QCOMPARE(request.parts.first().body, bytes);
}

void tst_CommandPoller::uploadFileCommandReachesTheServer()
{
    Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const QString path = m_work->path() + QStringLiteral("/screen.log");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("what the screen said");
    file.close();
    serveCommandFile({ { "COMMANDHTTP", "UPLOADFILE|" + path.toUtf8() } }, false);
    // The construction's cycle request used up, so the idle tick below runs the command.
    tick(m_engine.get());
    m_engine->setGuideStep(91);
    m_engine->setTimerMajCheck(0);

    QVERIFY(fetchAndRead());
    QVERIFY(pollToRest() <= 2 + 11 + 6);
    QCOMPARE(storedCommand(), QStringLiteral("UPLOADFILE"));
    tick(m_engine.get());
    QCOMPARE(m_engine->pendingUpload(), 5);
    QCOMPARE(storedCommand(), QStringLiteral("0"));
    poll();
    QTRY_COMPARE(m_fake->requestsTo(kUploadPath).size(), 1);
    const FakeMakerServer::Part part = m_fake->requestsTo(kUploadPath).first().parts.first();
    QCOMPARE(part.fileName, QByteArray("24-03-05screen.log"));
    QCOMPARE(part.body, QByteArray("what the screen said"));
}

QTEST_MAIN(tst_CommandPoller)
#include "tst_CommandPoller.moc"
