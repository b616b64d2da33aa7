#include "RemoteFixture.h"

#include "LogCapture.h"
#include "RemoteChannel.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QSysInfo>
#include <QWebSocket>

using RemoteFixture::Box;

// The channel against the TLS endpoint: the token and the connection's life, refused frames over
// a live connection, the senders, and the files and pictures the server asks for.
class tst_RemoteChannel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tokenCarriesTheIdentity();
    void noAttemptWithoutIdentity_data();
    void noAttemptWithoutIdentity();
    void reconnectsAfterEachClose();
    void untrustedEndpointIsRetried_data();
    void untrustedEndpointIsRetried();
    void refusedFrames_data();
    void refusedFrames();
    void stateOnChangeOnly();
    void sendersDropWhileDown();
    void errorsFollowTheSwitch();
    void systemInformation_data();
    void systemInformation();
    void logFiles_data();
    void logFiles();
    void staleCopyIsReplaced();
    void startDebugPurgesDebugFiles();
    void pictures_data();
    void pictures();
    void screenshotComesBack();

private:
    Box m_box;
    std::unique_ptr<LogCapture> m_log;
};

namespace {
const QString kDay = QStringLiteral("24-05-17");
}

void tst_RemoteChannel::init()
{
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.sync") });
}

void tst_RemoteChannel::cleanup()
{
    m_box.finish();
    m_log.reset();
}

void tst_RemoteChannel::tokenCarriesTheIdentity()
{
    QVERIFY(m_box.prepare());
    m_box.start();
    m_box.engine->slotResize(1280, 720, 0);
    QSignalSpy channel(m_box.engine.get(), &LUSYNC::signalWebSocket);
    QVERIFY(m_box.connect());

    QCOMPARE(m_box.endpoint->tokenTexts().size(), 1);
    const QByteArray text = m_box.endpoint->tokenTexts().first();
    const QJsonObject auth = m_box.endpoint->tokens().first();
    // Indented, keys in order, a line feed at the end.
    QCOMPARE(text, QJsonDocument(auth).toJson(QJsonDocument::Indented));
    QVERIFY(text.startsWith("{\n    \"command\": \"AUTH\",\n    \"data\": {\n        \"BOX\""));
    const QJsonObject data = auth.value(QStringLiteral("data")).toObject();
    QCOMPARE(data.value(QStringLiteral("NOMCOMPTE")).toString(), QStringLiteral("75001_A"));
    QCOMPARE(data.value(QStringLiteral("NUMEROSERIE")).toString(), QStringLiteral("00042"));
    QCOMPARE(data.value(QStringLiteral("SHORTLINK")).toString(), QStringLiteral("K7Q2"));
    QCOMPARE(data.value(QStringLiteral("TYPE")).toString(), QStringLiteral("ubuntu"));
    QCOMPARE(data.value(QStringLiteral("SYS")).toString(), QStringLiteral("ubuntu"));
    QVERIFY(data.value(QStringLiteral("STATE")).isDouble());
    QVERIFY(data.value(QStringLiteral("SCREEN")).isDouble());
    QVERIFY(text.contains("\"STATE\": " + QByteArray::number(m_box.engine->serverState()) + ",\n"));
    // The main sets a scale factor of 1.5.
    QCOMPARE(data.value(QStringLiteral("RES")).toString(), QStringLiteral("1920x1080"));
    QCOMPARE(data.value(QStringLiteral("VER")).toString(), QSysInfo::productVersion());
    QCOMPARE(data.size(), 19);

    QCOMPARE(channel.size(), 1);
    QCOMPARE(channel.first().first().toInt(), 1);
    QVERIFY(!m_box.engine->reconnectTimer()->isActive());
    QVERIFY(m_box.engine->pingTimer()->isActive());
    QVERIFY(m_box.events().contains("[WEBSOCKET AUTH]"));
    QVERIFY(m_box.events().contains("[WEBSOCKET CONNECTED]"));
    // The key never reaches a log.
    QVERIFY2(LogCapture::lineContaining(QString::fromLatin1(RemoteFixture::kKey)).isEmpty(),
        qPrintable(LogCapture::lineContaining(QString::fromLatin1(RemoteFixture::kKey))));

    // Connected: a further attempt opens no second socket.
    m_box.engine->connectWebSocket();
    QTest::qWait(200);
    QCOMPARE(m_box.endpoint->connectionCount(), 1);

    m_box.endpoint->closeConnection();
    QTRY_COMPARE_WITH_TIMEOUT(m_box.engine->webSocketState(), 0, 20000);
    QCOMPARE(channel.last().first().toInt(), 0);
    QVERIFY(m_box.engine->reconnectTimer()->isActive());
    QVERIFY(!m_box.engine->pingTimer()->isActive());
    QVERIFY(m_box.events().contains("[WEBSOCKET DISCONNECTED]"));
}

void tst_RemoteChannel::noAttemptWithoutIdentity_data()
{
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<bool>("endpoint");
    QTest::newRow("account NULL") << QByteArray("NULL") << QByteArray("00042") << true;
    QTest::newRow("account empty") << QByteArray("") << QByteArray("00042") << true;
    QTest::newRow("serial NULL") << QByteArray("75001_A") << QByteArray("NULL") << true;
    QTest::newRow("no endpoint") << QByteArray("75001_A") << QByteArray("00042") << false;
}

void tst_RemoteChannel::noAttemptWithoutIdentity()
{
    QFETCH(QByteArray, account);
    QFETCH(QByteArray, serial);
    QFETCH(bool, endpoint);
    QVERIFY(m_box.prepare(FakeRemoteEndpoint::Certificate::TestAuthority,
        { { "ACCOUNT", account }, { "NUMEROSERIE", serial } }));
    if (!endpoint)
        classVersion::setWebSocket(QString());
    m_box.start();
    m_box.engine->connectWebSocket();
    QCOMPARE(m_box.engine->remoteChannel().socket().state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!m_box.engine->reconnectTimer()->isActive());
    QTest::qWait(200);
    QCOMPARE(m_box.endpoint->connectionCount(), 0);
    QVERIFY(!m_box.events().contains("[WEBSOCKET AUTH]"));
}

void tst_RemoteChannel::reconnectsAfterEachClose()
{
    QVERIFY(m_box.prepare());
    SyncSettings::setPeriod(SyncSettings::ReconnectDelay, 300);
    m_box.endpoint->setCloseOnAccept(true);
    m_box.start();
    QVERIFY(m_box.engine->reconnectTimer()->isSingleShot());
    m_box.engine->connectWebSocket();
    QTRY_VERIFY_WITH_TIMEOUT(m_box.endpoint->connectionCount() >= 3, 30000);
    // Each token is built anew and each carries the identity.
    for (const QJsonObject &token : m_box.endpoint->tokens())
        QCOMPARE(token.value(QStringLiteral("command")).toString(), QStringLiteral("AUTH"));
    // One attempt per period: the timer is armed again only by the disconnection.
    QTRY_VERIFY_WITH_TIMEOUT(m_box.engine->webSocketState() == 0, 20000);
}

void tst_RemoteChannel::untrustedEndpointIsRetried_data()
{
    QTest::addColumn<int>("certificate");
    QTest::newRow("another authority") << int(FakeRemoteEndpoint::Certificate::OtherAuthority);
    QTest::newRow("another host") << int(FakeRemoteEndpoint::Certificate::OtherHost);
}

void tst_RemoteChannel::untrustedEndpointIsRetried()
{
    QFETCH(int, certificate);
    QVERIFY(m_box.prepare(FakeRemoteEndpoint::Certificate(certificate)));
    m_box.start();
    QSignalSpy channel(m_box.engine.get(), &LUSYNC::signalWebSocket);
    m_box.engine->connectWebSocket();
    QTRY_VERIFY_WITH_TIMEOUT(!LogCapture::warnings(QStringLiteral("SslErrors=")).isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(m_box.engine->reconnectTimer()->isActive(), 20000);
    QCOMPARE(m_box.engine->webSocketState(), 0);
    QCOMPARE(m_box.endpoint->connectionCount(), 0);
    for (const QList<QVariant> &emitted : channel)
        QCOMPARE(emitted.first().toInt(), 0);
    QVERIFY(!m_box.events().contains("[WEBSOCKET CONNECTED]"));
    QVERIFY(!m_box.events().contains("[WEBSOCKET DISCONNECTED]"));
}

void tst_RemoteChannel::refusedFrames_data()
{
    FakeRemoteEndpoint e(RemoteFixture::kKey, RemoteFixture::kIv);
    FakeRemoteEndpoint stranger("98765432109876543210987654321098", RemoteFixture::kIv);
    const auto text = [](const QByteArray &cipher) { return QString::fromLatin1(cipher.toBase64()); };
    const QByteArray good = e.encrypt("{\"command\":\"SAV\",\"data\":{\"SAV\":9}}");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QString>("reason");
    QTest::newRow("malformed JSON") << text(e.encrypt("{\"command\":\"CMD\",")) << false << "not UTF-8 JSON";
    QTest::newRow("array") << text(e.encrypt("[\"CMD\"]")) << false << "not a JSON object";
    QTest::newRow("no command") << text(e.encrypt("{\"data\":{\"CMD\":4}}")) << false << "no command";
    QTest::newRow("unknown command") << text(e.encrypt("{\"command\":\"REBOOT\",\"data\":{}}")) << false
                                     << "unknown command";
    QTest::newRow("another key") << text(stranger.encrypt("{\"command\":\"SAV\",\"data\":{\"SAV\":9}}"))
                                 << false << "bad padding";
    QTest::newRow("pad 0") << text(e.encryptRaw(QByteArray(15, 'a') + '\0')) << false << "bad padding";
    QTest::newRow("pad 17") << text(e.encryptRaw(QByteArray(15, 'a') + '\x11')) << false << "bad padding";
    QTest::newRow("unequal pad") << text(e.encryptRaw(QByteArray(13, 'a') + "\x02\x03\x03")) << false
                                 << "bad padding";
    QTest::newRow("15 bytes") << text(QByteArray(15, 'z')) << false << "not whole cipher blocks";
    QTest::newRow("empty") << QString() << false << "not whole cipher blocks";
    QTest::newRow("cut mid-block") << text(good).left(30) << false << "not whole cipher blocks";
    QTest::newRow("percent-encoded") << QString::fromLatin1(good.toBase64().toPercentEncoding()) << false
                                     << "frame refused";
    QTest::newRow("binary") << text(good) << true << "not a text frame";
    QTest::newRow("1 MiB + 1") << QString(1024 * 1024 + 1, QLatin1Char('A')) << false << "too long";
}

void tst_RemoteChannel::refusedFrames()
{
    QFETCH(QString, frame);
    QFETCH(bool, binary);
    QFETCH(QString, reason);
    QVERIFY(m_box.prepare());
    m_box.start();
    QVERIFY(m_box.connect());
    LUSYNC *engine = m_box.engine.get();
    QSignalSpy sav(engine, &LUSYNC::signalSavToTcpSocket);
    QSignalSpy launch(engine, &LUSYNC::signalLaunchUrl);
    QSignalSpy debug(engine, &LUSYNC::signalActiveDebug);
    const int step = engine->guideStep();
    const int standby = engine->webSocketStandby();

    if (binary)
        QVERIFY(m_box.endpoint->sendBinary(frame.toLatin1()));
    else
        QVERIFY(m_box.endpoint->sendText(frame));
    QTRY_VERIFY_WITH_TIMEOUT(!LogCapture::warnings(QStringLiteral("frame refused")).isEmpty(), 20000);
    const QString warning = LogCapture::warnings(QStringLiteral("frame refused")).first();
    QVERIFY2(warning.contains(reason), qPrintable(warning));
    QVERIFY2(warning.contains(QString::number(binary ? frame.toLatin1().size() : frame.size())),
        qPrintable(warning));
    QVERIFY(LogCapture::lineContaining(QStringLiteral("Message decrypt:")).isEmpty());

    // The connection still answers.
    QVERIFY(m_box.command(QStringLiteral("CMD"), { { QStringLiteral("CMD"), 2 } }));
    QVERIFY(m_box.waitFrame(QStringLiteral("SYSTEM")));
    QCOMPARE(engine->webSocketState(), 1);
    QCOMPARE(sav.size(), 0);
    QCOMPARE(launch.size(), 0);
    QCOMPARE(debug.size(), 0);
    QCOMPARE(engine->guideStep(), step);
    QCOMPARE(engine->webSocketStandby(), standby);
    QVERIFY(engine->heldJumps().isEmpty());
    QCOMPARE(LogCapture::warnings(QStringLiteral("frame refused")).size(), 1);
}

void tst_RemoteChannel::stateOnChangeOnly()
{
    QVERIFY(m_box.prepare());
    m_box.start();
    QVERIFY(m_box.connect());
    LUSYNC *engine = m_box.engine.get();
    engine->sendState();
    QVERIFY(m_box.waitFrame(QStringLiteral("STATE")));
    const QJsonObject first = m_box.endpoint->frames(QStringLiteral("STATE")).first().data();
    QCOMPARE(first.value(QStringLiteral("STATE")).toInt(), engine->serverState());
    QCOMPARE(first.value(QStringLiteral("SCREEN")).toInt(), engine->screenPowerState());
    QVERIFY(m_box.endpoint->frames().first().binary);

    // Unchanged: nothing sent, nothing logged.
    m_log->clear();
    engine->sendState();
    QTest::qWait(100);
    QCOMPARE(m_box.endpoint->frames(QStringLiteral("STATE")).size(), 1);
    QVERIFY(LogCapture::lineContaining(QStringLiteral("Websocket->STATE:")).isEmpty());

    // SCREEN alone changes: both go out.
    engine->setScreenPowerState(1);
    engine->sendState();
    QVERIFY(m_box.waitFrame(QStringLiteral("STATE"), 2));
    const QJsonObject second = m_box.endpoint->frames(QStringLiteral("STATE")).last().data();
    QCOMPARE(second.value(QStringLiteral("STATE")).toInt(), engine->serverState());
    QCOMPARE(second.value(QStringLiteral("SCREEN")).toInt(), 1);
    QVERIFY(m_box.events().contains(
        "[WEBSOCKET ETAT] State=" + QByteArray::number(engine->serverState()) + " Screen=1"));
}

void tst_RemoteChannel::sendersDropWhileDown()
{
    QVERIFY(m_box.prepare());
    m_box.start();
    QVERIFY(m_box.connect());
    m_box.endpoint->closeConnection();
    QTRY_COMPARE_WITH_TIMEOUT(m_box.engine->webSocketState(), 0, 20000);
    QVERIFY(m_box.root->write(QStringLiteral("Qdebug-") + kDay + QStringLiteral(".txt"), "line\n"));
    m_box.engine->sendState();
    m_box.engine->sendSystem();
    m_box.engine->sendHardware();
    m_box.engine->sendError(QStringLiteral("[ERROR CHECKSUM]Player.lupub"));
    m_box.engine->sendDebugLive(QStringLiteral("x\n"));
    m_box.engine->sendFile(1, m_box.root->path(QStringLiteral("Qdebug-") + kDay + QStringLiteral(".txt")));
    // The work is still done (the state is remembered), the messages dropped.
    QVERIFY(LogCapture::contains(QStringLiteral("Websocket->STATE:")));
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("sendFile: Suppression")), 20000);
    QTest::qWait(200);
    QVERIFY(m_box.endpoint->frames().isEmpty());
    QVERIFY(!m_box.events().contains("[WEBSOCKET SYSTEM]"));
}

void tst_RemoteChannel::errorsFollowTheSwitch()
{
    QVERIFY(m_box.prepare());
    m_box.start();
    QVERIFY(m_box.connect());
    const auto sav = [this](int code) {
        return m_box.command(QStringLiteral("SAV"), { { QStringLiteral("SAV"), code } })
            && QTest::qWaitFor(
                [&] { return LogCapture::contains(QStringLiteral("[data]=%1 [url]=").arg(code)); }, 20000);
    };
    QCOMPARE(m_box.engine->errorReporting(), 1);
    m_box.engine->sendError(QStringLiteral("first"));
    QVERIFY(m_box.waitFrame(QStringLiteral("ERROR")));
    const QJsonObject data = m_box.endpoint->frames(QStringLiteral("ERROR")).first().data();
    QCOMPARE(data.value(QStringLiteral("ERROR")).toInt(), 1);
    QCOMPARE(data.value(QStringLiteral("MESSAGE")).toString(), QStringLiteral("first"));

    QVERIFY(sav(1));
    m_box.engine->sendError(QStringLiteral("second"));
    QVERIFY(sav(0));
    m_box.engine->sendError(QStringLiteral("third"));
    QVERIFY(m_box.waitFrame(QStringLiteral("ERROR"), 2));
    QCOMPARE(m_box.endpoint->frames(QStringLiteral("ERROR"))
                 .last()
                 .data()
                 .value(QStringLiteral("MESSAGE"))
                 .toString(),
        QStringLiteral("third"));
    QCOMPARE(m_box.endpoint->frames(QStringLiteral("ERROR")).size(), 2);
}

void tst_RemoteChannel::systemInformation_data()
{
    QTest::addColumn<bool>("teamViewerFile");
    QTest::newRow("with IDTEAMVIEWER") << true;
    QTest::newRow("without") << false;
}

void tst_RemoteChannel::systemInformation()
{
    QFETCH(bool, teamViewerFile);
    QVERIFY(m_box.prepare());
    if (teamViewerFile)
        QVERIFY(m_box.root->write(QStringLiteral("DATA/IDTEAMVIEWER.lupub"), "1 234 567 890"));
    m_box.start();
    m_box.engine->slotResize(1280, 720, 0);
    QVERIFY(m_box.connect());
    QVERIFY(m_box.command(QStringLiteral("CMD"), { { QStringLiteral("CMD"), 2 } }));
    QVERIFY(m_box.waitFrame(QStringLiteral("SYSTEM")));
    const QJsonObject data = m_box.endpoint->frames(QStringLiteral("SYSTEM")).first().data();
    QCOMPARE(data.value(QStringLiteral("IDTEAMVIEWER")).toString(),
        teamViewerFile ? QStringLiteral("1 234 567 890") : QString());
    QVERIFY(data.value(QStringLiteral("IDTEAMVIEWER")).isString());
    // No pixel ratio here, unlike the token.
    QCOMPARE(data.value(QStringLiteral("RES")).toString(), QStringLiteral("1280x720"));
    QCOMPARE(data.value(QStringLiteral("SYS")).toString(), QStringLiteral("ubuntu"));
    QCOMPARE(data.value(QStringLiteral("VER")).toString(), QSysInfo::productVersion());
    QCOMPARE(data.value(QStringLiteral("BOX")).toString(), m_box.engine->version());
    QCOMPARE(data.keys(), QStringList({ "BOX", "IDTEAMVIEWER", "IP", "MAC", "RES", "SYS", "USB", "VER" }));
    QVERIFY(m_box.events().contains("[WEBSOCKET CMD] System informations(2)"));
    QVERIFY(m_box.events().contains("[WEBSOCKET SYSTEM]"));
}

void tst_RemoteChannel::logFiles_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected"); // %1: the data root
    QTest::newRow("debug log") << 4 << kDay << "a\\nb";
    QTest::newRow("event log") << 12 << kDay << "event\\n";
    QTest::newRow("missing day") << 4 << "24-05-18"
                                 << "ERROR READ FILE: %1Qdebug-24-05-18.txt";
    QTest::newRow("up") << 4 << "../x"
                        << "ERROR READ FILE: %1Qdebug-../x.txt";
    QTest::newRow("day then up") << 12 << "24-05-17/../../y"
                                 << "ERROR READ FILE: %1QEvents-24-05-17/../../y.txt";
    QTest::newRow("empty") << 4 << ""
                           << "ERROR READ FILE: %1Qdebug-.txt";
}

void tst_RemoteChannel::logFiles()
{
    QFETCH(int, code);
    QFETCH(QString, date);
    QFETCH(QString, expected);
    QVERIFY(m_box.prepare());
    QVERIFY(m_box.root->write(QStringLiteral("Qdebug-") + kDay + QStringLiteral(".txt"), "\"a\nb"));
    QVERIFY(m_box.root->write(QStringLiteral("QEvents-") + kDay + QStringLiteral(".txt"), "event\n"));
    // What a path climbing out of the data root would reach.
    QVERIFY(m_box.root->write(QStringLiteral("Qdebug-.txt"), "not a day"));
    m_box.start();
    QVERIFY(m_box.connect());
    const QStringList before = QDir(m_box.root->root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QSignalSpy sav(m_box.engine.get(), &LUSYNC::signalSavToTcpSocket);

    QVERIFY(m_box.command(QStringLiteral("SAV"),
        { { QStringLiteral("SAV"), code }, { QStringLiteral("DATE"), date },
            { QStringLiteral("URL"), "u" } }));
    QVERIFY(m_box.waitFrame(QStringLiteral("DEBUG")));
    const QJsonObject data = m_box.endpoint->frames(QStringLiteral("DEBUG")).first().data();
    QCOMPARE(data.value(QStringLiteral("DEBUG")).toInt(), code == 4 ? 1 : 2);
    if (expected.contains(QLatin1String("%1")))
        expected = expected.arg(m_box.root->root());
    QCOMPARE(data.value(QStringLiteral("MESSAGE")).toString(), expected);
    QCOMPARE(sav.size(), 1);
    QCOMPARE(sav.first().at(0).toInt(), code);
    QCOMPARE(sav.first().at(1).toString(), QStringLiteral("u"));
    // Nothing left behind, nothing removed (the event line goes to today's journal).
    QStringList after = QDir(m_box.root->root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    after.removeAll(QStringLiteral("QEvents-") + QDate::currentDate().toString(QStringLiteral("yy-MM-dd"))
        + QStringLiteral(".txt"));
    QStringList expectedNames = before;
    expectedNames.removeAll(QStringLiteral("QEvents-")
        + QDate::currentDate().toString(QStringLiteral("yy-MM-dd")) + QStringLiteral(".txt"));
    QCOMPARE(after, expectedNames);
    QVERIFY(m_box.events().contains(code == 4 ? "[WEBSOCKET DEBUG FILE]" : "[WEBSOCKET EVENT FILE]"));
}

void tst_RemoteChannel::staleCopyIsReplaced()
{
    QVERIFY(m_box.prepare());
    const QString name = QStringLiteral("Qdebug-") + kDay + QStringLiteral(".txt");
    QVERIFY(m_box.root->write(name, "fresh\n"));
    QVERIFY(m_box.root->write(name + QStringLiteral(".tmp"), "stale copy of a cut send\n"));
    m_box.start();
    QVERIFY(m_box.connect());
    m_box.engine->sendFile(1, m_box.root->path(name));
    QVERIFY(m_box.waitFrame(QStringLiteral("DEBUG")));
    QCOMPARE(m_box.endpoint->frames(QStringLiteral("DEBUG"))
                 .first()
                 .data()
                 .value(QStringLiteral("MESSAGE"))
                 .toString(),
        QStringLiteral("fresh\\n"));
    QVERIFY(!m_box.root->exists(name + QStringLiteral(".tmp")));
    QCOMPARE(m_box.root->read(name), QByteArray("fresh\n"));
}

void tst_RemoteChannel::startDebugPurgesDebugFiles()
{
    QVERIFY(m_box.prepare());
    const QString today = QStringLiteral("Qdebug-")
        + QDate::currentDate().toString(QStringLiteral("yy-MM-dd")) + QStringLiteral(".txt");
    QVERIFY(m_box.root->write(today, "today\n"));
    QVERIFY(m_box.root->write(QStringLiteral("Qdebug-24-05-17.txt"), "old\n"));
    QVERIFY(m_box.root->write(QStringLiteral("QdebugFolder/keep.txt"), "kept\n"));
    QVERIFY(m_box.root->write(QStringLiteral("DebugActif.txt"), "01/01/2020\n"));
    QVERIFY(m_box.root->write(QStringLiteral("QEvents-24-05-17.txt"), "kept\n"));
    m_box.start();
    QVERIFY(m_box.connect());
    QSignalSpy active(m_box.engine.get(), &LUSYNC::signalActiveDebug);
    QVERIFY(m_box.command(QStringLiteral("SAV"), { { QStringLiteral("SAV"), 3 } }));
    QTRY_COMPARE_WITH_TIMEOUT(active.size(), 1, 20000);
    QVERIFY(!m_box.root->exists(today));
    QVERIFY(!m_box.root->exists(QStringLiteral("Qdebug-24-05-17.txt")));
    QVERIFY(m_box.root->exists(QStringLiteral("QdebugFolder/keep.txt")));
    QVERIFY(m_box.root->exists(QStringLiteral("QEvents-24-05-17.txt")));
    QCOMPARE(m_box.root->read(QStringLiteral("DebugActif.txt")),
        Clock::today().toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + '\n');
    QVERIFY(LogCapture::contains(QStringLiteral("Fichier supprimé: Qdebug-24-05-17.txt")));
}

void tst_RemoteChannel::pictures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("kind");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QTest::newRow("PNG") << png << "jpeg";
    QTest::newRow("not an image") << QByteArray("plain bytes\x01\x02") << "raw";
    QTest::newRow("missing") << QByteArray() << "empty";
}

void tst_RemoteChannel::pictures()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, kind);
    QVERIFY(m_box.prepare());
    if (!file.isEmpty())
        QVERIFY(m_box.root->write(QStringLiteral("TEMP/shot.png"), file));
    m_box.start();
    QVERIFY(m_box.connect());
    m_box.engine->slotFileImage(m_box.root->path(QStringLiteral("TEMP/shot.png")));
    QVERIFY(m_box.waitFrame(QStringLiteral("DEBUG")));
    const QJsonObject data = m_box.endpoint->frames(QStringLiteral("DEBUG")).first().data();
    QCOMPARE(data.value(QStringLiteral("DEBUG")).toInt(), 3);
    const QByteArray bytes
        = QByteArray::fromBase64(data.value(QStringLiteral("MESSAGE")).toString().toLatin1());
    if (kind == QLatin1String("jpeg")) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(64, 48));
    } else {
        QCOMPARE(bytes, file);
    }
    QVERIFY(LogCapture::contains(QStringLiteral("[sendImageFile] encoded length=")));
}

void tst_RemoteChannel::screenshotComesBack()
{
    QVERIFY(m_box.prepare());
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QVERIFY(image.save(m_box.work->path() + QStringLiteral("/capture.png")));
    // The capture program writes the picture it is given the path of (its last argument).
    m_box.stubs->addScript(QStringLiteral("scrot"),
        "for last; do :; done\ncp '" + m_box.work->path().toUtf8() + "/capture.png' \"$last\"\n");
    m_box.start();
    m_box.engine->slotResize(1280, 720, 0);
    QVERIFY(m_box.connect());
    QVERIFY(m_box.command(QStringLiteral("SAV"), { { QStringLiteral("SAV"), 2 } }));
    QVERIFY(m_box.waitFrame(QStringLiteral("DEBUG"), 1, 60000));
    const QJsonObject data = m_box.endpoint->frames(QStringLiteral("DEBUG")).first().data();
    QCOMPARE(data.value(QStringLiteral("DEBUG")).toInt(), 3);
    QBuffer buffer;
    buffer.setData(QByteArray::fromBase64(data.value(QStringLiteral("MESSAGE")).toString().toLatin1()));
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QVERIFY(!reader.size().isEmpty());
    QCOMPARE(m_box.stubs->calls(QStringLiteral("scrot")).size(), 1);
}

int main(int argc, char *argv[])
{
    // The token's resolution is the page's times the screen's pixel ratio.
    qputenv("QT_SCALE_FACTOR", "1.5");
    QGuiApplication app(argc, argv);
    tst_RemoteChannel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_RemoteChannel.moc"
