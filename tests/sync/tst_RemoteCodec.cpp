#include "FakeRemoteEndpoint.h"
#include "RemoteCodec.h"
#include "RemoteRules.h"
#include "SyncStep.h"

#include <QtTest>

// The channel's wire form against the endpoint's own OpenSSL code and two vectors made once by
// `openssl enc -aes-256-cbc`; the refusals of incoming frames; the rules of the commands.
class tst_RemoteCodec : public QObject
{
    Q_OBJECT
private slots:
    void encodeMatchesOpenSsl_data();
    void encodeMatchesOpenSsl();
    void fixedVectors_data();
    void fixedVectors();
    void decodeRefusals_data();
    void decodeRefusals();
    void decodesWhatTheEndpointSends();
    void escapesLineFeeds();
    void logDates_data();
    void logDates();
    void jumpStates_data();
    void jumpStates();
};

namespace {
const QByteArray kKey = "01234567890123456789012345678901";
const QByteArray kIv = "ABCDEFGHIJKLMNOP";

QByteArray jsonOfLength(int length)
{
    const QByteArray head = "{\"command\":\"CMD\",\"data\":{\"URL\":\"";
    const QByteArray tail = "\"}}";
    if (length < head.size() + tail.size())
        return QByteArray(length, 'x');
    return head + QByteArray(length - head.size() - tail.size(), 'u') + tail;
}
} // namespace

void tst_RemoteCodec::encodeMatchesOpenSsl_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("2 bytes") << QByteArray("{}");
    QTest::newRow("15 bytes") << jsonOfLength(15);
    QTest::newRow("16 bytes") << jsonOfLength(16);
    QTest::newRow("17 bytes") << jsonOfLength(17);
    QTest::newRow("1 MiB") << jsonOfLength(1024 * 1024);
    QTest::newRow("non-ASCII")
        << QStringLiteral("{\"command\":\"DEBUG\",\"data\":{\"MESSAGE\":\"Échec ✓ 日本\"}}").toUtf8();
}

void tst_RemoteCodec::encodeMatchesOpenSsl()
{
    QFETCH(QByteArray, json);
    FakeRemoteEndpoint endpoint(kKey, kIv);
    const QByteArray wire = RemoteCodec::encode(json, kKey, kIv);
    QCOMPARE(wire, endpoint.wireForm(json));
    // PKCS #7 always pads: a whole block is added to a multiple of 16.
    const QByteArray cipher = QByteArray::fromBase64(QByteArray::fromPercentEncoding(wire));
    QCOMPARE(cipher.size(), (json.size() / 16 + 1) * 16);
    QVERIFY(!wire.contains('+'));
    QVERIFY(!wire.contains('/'));
    QVERIFY(!wire.contains('='));
    QCOMPARE(endpoint.decrypt(cipher), json);
}

void tst_RemoteCodec::fixedVectors_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("base64");
    QTest::newRow("command") << QByteArray("{\"command\":\"CMD\",\"data\":{\"CMD\":2}}")
                             << QByteArray(
                                    "QsiOfhPN0ixniCq8IV/QAXKBhAA6eGPwDtNg1SZ5MoJUVEEJzlkKHTJ2A/RCcqwW");
    QTest::newRow("one block") << QByteArray("0123456789abcdef")
                               << QByteArray("290/w4toH5iFMpLXXV7llaPFoHYgRSuahy0vObarnFo=");
}

void tst_RemoteCodec::fixedVectors()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, base64);
    QCOMPARE(RemoteCodec::encode(plain, kKey, kIv), base64.toPercentEncoding());
    QCOMPARE(QByteArray::fromPercentEncoding(RemoteCodec::encode(plain, kKey, kIv)), base64);
}

void tst_RemoteCodec::decodeRefusals_data()
{
    FakeRemoteEndpoint endpoint(kKey, kIv);
    FakeRemoteEndpoint stranger("98765432109876543210987654321098", kIv);
    const auto text = [](const QByteArray &cipher) { return QString::fromLatin1(cipher.toBase64()); };
    const QByteArray good = endpoint.encrypt("{\"command\":\"CMD\",\"data\":{\"CMD\":2}}");
    const QByteArray block(15, 'a');

    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("refusal");
    using R = RemoteCodec::Refusal;
    QTest::newRow("good") << text(good) << int(R::None);
    QTest::newRow("malformed JSON") << text(endpoint.encrypt("{\"command\":")) << int(R::NotJson);
    QTest::newRow("array") << text(endpoint.encrypt("[1,2]")) << int(R::NotObject);
    QTest::newRow("no command") << text(endpoint.encrypt("{\"data\":{}}")) << int(R::NoCommand);
    QTest::newRow("number command") << text(endpoint.encrypt("{\"command\":3}")) << int(R::NoCommand);
    QTest::newRow("unknown command") << text(endpoint.encrypt("{\"command\":\"AUTH\",\"data\":{}}"))
                                     << int(R::UnknownCommand);
    QTest::newRow("invalid UTF-8") << text(endpoint.encrypt("{\"command\":\"CMD\xff\"}")) << int(R::NotJson);
    QTest::newRow("another key") << text(stranger.encrypt("{\"command\":\"CMD\",\"data\":{}}"))
                                 << int(R::BadPadding);
    QTest::newRow("pad 0") << text(endpoint.encryptRaw(block + '\0')) << int(R::BadPadding);
    QTest::newRow("pad 17") << text(endpoint.encryptRaw(block + '\x11')) << int(R::BadPadding);
    QTest::newRow("unequal pad") << text(endpoint.encryptRaw(QByteArray(13, 'a') + "\x01\x03\x03"))
                                 << int(R::BadPadding);
    QTest::newRow("15 bytes") << text(block) << int(R::NotBlocks);
    QTest::newRow("empty") << QString() << int(R::NotBlocks);
    QTest::newRow("cut mid-block") << text(good).left(30) << int(R::NotBlocks);
    QTest::newRow("percent-encoded") << QString::fromLatin1(good.toBase64().toPercentEncoding())
                                     << int(R::NotBlocks);
    QTest::newRow("over the limit") << QString(1024 * 1024 + 1, QLatin1Char('A')) << int(R::TooLong);
}

void tst_RemoteCodec::decodeRefusals()
{
    QFETCH(QString, frame);
    QFETCH(int, refusal);
    const RemoteCodec::Decoded decoded = RemoteCodec::decode(frame, kKey, kIv, 1024 * 1024);
    QCOMPARE(int(decoded.refusal), refusal);
    if (refusal != int(RemoteCodec::Refusal::None))
        QVERIFY(!RemoteCodec::refusalText(decoded.refusal).isEmpty());
}

void tst_RemoteCodec::decodesWhatTheEndpointSends()
{
    FakeRemoteEndpoint endpoint(kKey, kIv);
    const QByteArray json
        = QStringLiteral("{\"command\":\"SAV\",\"data\":{\"SAV\":4,\"DATE\":\"24-05-17\",\"URL\":\"é\"}}")
              .toUtf8();
    // Characters outside the Base64 alphabet (here line breaks) are skipped.
    QString frame = QString::fromLatin1(endpoint.encrypt(json).toBase64());
    frame.insert(8, QLatin1Char('\n'));
    const RemoteCodec::Decoded decoded = RemoteCodec::decode(frame, kKey, kIv, 1024 * 1024);
    QCOMPARE(int(decoded.refusal), int(RemoteCodec::Refusal::None));
    QCOMPARE(decoded.plain, json);
    QCOMPARE(decoded.message.command, QStringLiteral("SAV"));
    QCOMPARE(decoded.message.data.value(QStringLiteral("SAV")).toInt(), 4);
    QCOMPARE(decoded.message.data.value(QStringLiteral("URL")).toString(), QStringLiteral("é"));
}

void tst_RemoteCodec::escapesLineFeeds()
{
    QCOMPARE(RemoteCodec::escapeLineFeeds(QStringLiteral("\"a\nb\n"), true), QStringLiteral("a\\nb\\n"));
    QCOMPARE(RemoteCodec::escapeLineFeeds(QStringLiteral("\"a\nb"), false), QStringLiteral("\"a\\nb"));
}

void tst_RemoteCodec::logDates_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("day") << "24-05-17" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("up") << "../x" << false;
    QTest::newRow("day then up") << "24-05-17/../../y" << false;
    QTest::newRow("four-digit year") << "2024-05-17" << false;
    QTest::newRow("slashes") << "24/05/17" << false;
    QTest::newRow("letters") << "24-0a-17" << false;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("٢٤-05-17") << false;
}

void tst_RemoteCodec::logDates()
{
    QFETCH(QString, date);
    QFETCH(bool, accepted);
    QCOMPARE(RemoteRules::isLogDate(date), accepted);
}

void tst_RemoteCodec::jumpStates_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("enter idle") << int(SyncStep::EnterIdle) << true;
    QTest::newRow("idle") << int(SyncStep::Idle) << true;
    QTest::newRow("first power state") << int(SyncStep::StandbyDecided) << true;
    QTest::newRow("last power state") << int(SyncStep::RebootNow) << true;
    QTest::newRow("start-up") << int(SyncStep::WaitForAccount) << false;
    QTest::newRow("first page") << int(SyncStep::FirstPagePause) << false;
    QTest::newRow("move") << int(SyncStep::WaitMove) << false;
    QTest::newRow("after the cycle") << int(SyncStep::PauseAfterCycle) << false;
    QTest::newRow("system update") << int(SyncStep::CheckSystemUpdate) << false;
}

void tst_RemoteCodec::jumpStates()
{
    QFETCH(int, step);
    QFETCH(bool, atOnce);
    QCOMPARE(RemoteRules::jumpsAtOnce(step), atOnce);
}

QTEST_GUILESS_MAIN(tst_RemoteCodec)
#include "tst_RemoteCodec.moc"
