// QAESEncryption against the hand-written oracle (AesReference), against `openssl enc` for the
// remote-control channel's own case, from several threads at once, and when an OpenSSL step fails.
#include "AesReference.h"
#include "QAESEncryption.h"

#include <QRandomGenerator>
#include <QtTest>

#include <openssl/err.h>
#include <openssl/evp.h>

#include <thread>

namespace {

const char *const kLevelNames[] = { "AES-128", "AES-192", "AES-256" };
const char *const kModeNames[] = { "ECB", "CBC", "CFB", "OFB" };
const char *const kPaddingNames[] = { "zero", "pkcs7", "iso" };

const QByteArray kIv = QByteArray::fromHex("f0e1d2c3b4a5968778695a4b3c2d1e0f");

// An unknown level is AES-128, so it takes a 16-byte key.
QByteArray keyForLevel(int level)
{
    switch (level) {
    case QAESEncryption::AES_192:
        return QByteArray::fromHex("c4a1f7390e5b28d66a13e9f04b7d2c8851e6039fa7b4d21e");
    case QAESEncryption::AES_256:
        return QByteArray::fromHex("9d3b7f1ea0c45628e7b19a0d3f6c825e14a97bd0c3e8526f0b1d94a7e36c5f28");
    default:
        return QByteArray::fromHex("5e2a91c7d04b38f6a1e7c9035b8d6f24");
    }
}

// Never ends in a zero byte, so that zero padding too gives the whole message back.
QByteArray message(int length)
{
    QByteArray data;
    for (int i = 0; i < length; ++i)
        data.append(char(1 + (i * 37) % 200));
    return data;
}

QByteArray randomMessage(QRandomGenerator &random, int length)
{
    QByteArray data(length, Qt::Uninitialized);
    for (char &byte : data)
        byte = char(random.bounded(256));
    if (length > 0)
        data.back() = char(1 + random.bounded(255));
    return data;
}

// What the two implementations answered differently for one message, or an empty text.
QString disagreement(QAESEncryption &aes, const AesReference &reference, const QByteArray &plain,
    const QByteArray &key, const QByteArray &iv)
{
    const QByteArray expected = reference.encode(plain, key, iv);
    if (aes.encode(plain, key, iv) != expected)
        return QStringLiteral("encode differs");
    const QByteArray deciphered = aes.decode(expected, key, iv);
    if (deciphered != reference.decode(expected, key, iv))
        return QStringLiteral("decode differs");
    if (aes.removePadding(deciphered) != plain)
        return QStringLiteral("removePadding(decode) does not give the message back");
    return QString();
}

// Makes every implicit fetch of the default library context fail while it lives, so that the
// cipher's initialisation fails the way a libcrypto without AES would.
class NoCipherProvider
{
public:
    NoCipherProvider() { m_set = EVP_set_default_properties(nullptr, "provider=lubox-none") == 1; }
    ~NoCipherProvider() { EVP_set_default_properties(nullptr, nullptr); }
    bool isSet() const { return m_set; }

private:
    bool m_set = false;
};

} // namespace

class tst_QAESEncryptionReference : public QObject
{
    Q_OBJECT
private slots:
    void everyLevelModeAndPaddingMatchesTheReference_data();
    void everyLevelModeAndPaddingMatchesTheReference();
    void randomMessagesMatchTheReference();
    void channelCaseMatchesOpensslEnc_data();
    void channelCaseMatchesOpensslEnc();
    void objectsInFourThreadsMatchTheReference();
    void failedOpensslStepGivesEmptyResultAndOneWarning_data();
    void failedOpensslStepGivesEmptyResultAndOneWarning();
};

void tst_QAESEncryptionReference::everyLevelModeAndPaddingMatchesTheReference_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("length");

    for (int level = 0; level < 3; ++level) {
        for (int mode = 0; mode < 4; ++mode) {
            for (int padding = 0; padding < 3; ++padding) {
                for (int length : { 0, 1, 15, 16, 17, 31, 32, 33, 4097 }) {
                    QTest::addRow("%s %s %s %d bytes", kLevelNames[level], kModeNames[mode],
                        kPaddingNames[padding], length)
                        << level << mode << padding << length;
                }
            }
        }
    }
}

void tst_QAESEncryptionReference::everyLevelModeAndPaddingMatchesTheReference()
{
    QFETCH(int, level);
    QFETCH(int, mode);
    QFETCH(int, padding);
    QFETCH(int, length);

    QAESEncryption aes(level, mode, padding);
    const AesReference reference(level, mode, padding);
    const QByteArray key = keyForLevel(level);
    const QByteArray plain = message(length);

    const QByteArray expected = reference.encode(plain, key, kIv);
    QCOMPARE(aes.encode(plain, key, kIv).toHex(), expected.toHex());
    const QByteArray deciphered = aes.decode(expected, key, kIv);
    QCOMPARE(deciphered.toHex(), reference.decode(expected, key, kIv).toHex());
    QCOMPARE(aes.removePadding(deciphered).toHex(), plain.toHex());
}

void tst_QAESEncryptionReference::randomMessagesMatchTheReference()
{
    // Fixed seed: a failure names the message, and the same run shows it again.
    QRandomGenerator random(0x5eed1111);
    const int levels[] = { QAESEncryption::AES_128, QAESEncryption::AES_192, QAESEncryption::AES_256, 9 };
    for (int i = 0; i < 200; ++i) {
        const int level = levels[random.bounded(4)];
        const int mode = random.bounded(4);
        const int padding = random.bounded(3);
        const QByteArray plain = randomMessage(random, random.bounded(5000));
        const QByteArray key = keyForLevel(level);
        QByteArray iv(16, Qt::Uninitialized);
        for (char &byte : iv)
            byte = char(random.bounded(256));

        QAESEncryption aes(level, mode, padding);
        const QString problem = disagreement(aes, AesReference(level, mode, padding), plain, key, iv);
        QVERIFY2(problem.isEmpty(),
            qPrintable(QStringLiteral("message %1 (level %2, %3, %4, %5 bytes): %6")
                           .arg(i)
                           .arg(level)
                           .arg(kModeNames[mode], kPaddingNames[padding])
                           .arg(plain.size())
                           .arg(problem)));
    }
}

void tst_QAESEncryptionReference::channelCaseMatchesOpensslEnc_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");

    // From `openssl enc -aes-256-cbc -K <hex of the key text> -iv <hex of the IV text>`, whose
    // own PKCS #7 padding is the channel's.
    QTest::newRow("2 bytes") << QByteArray("{}") << QByteArray::fromHex("e5b159f7541146eb8aac9a90d0a07c8d");
    QTest::newRow("16 bytes: a whole pad block")
        << QByteArray(R"({"command":"OK"})")
        << QByteArray::fromHex("167cab734b6149b6ff02e330cec07f8ac9236519cc4a21d492b20cc5253b3489");
    QTest::newRow("17 bytes") << QByteArray(R"({"command":"CMD"})")
                              << QByteArray::fromHex(
                                     "a8cd2c1e7c8ef3c4e2ac12f3ee3ba00f507aafbfa0a3583109f6f09a92409c1b");
}

void tst_QAESEncryptionReference::channelCaseMatchesOpensslEnc()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);

    // Shaped like the channel's settings: 32 decimal digits and 16 upper-case letters.
    const QByteArray key("48213957602184739561028374659102");
    const QByteArray iv("QZKRMTXBWEJHLPDA");
    QAESEncryption aes(QAESEncryption::AES_256, QAESEncryption::CBC, QAESEncryption::PKCS7);

    QCOMPARE(aes.encode(plain, key, iv).toHex(), cipher.toHex());
    QCOMPARE(aes.removePadding(aes.decode(cipher, key, iv)), plain);
    const AesReference reference(QAESEncryption::AES_256, QAESEncryption::CBC, QAESEncryption::PKCS7);
    QCOMPARE(reference.encode(plain, key, iv).toHex(), cipher.toHex());
}

void tst_QAESEncryptionReference::objectsInFourThreadsMatchTheReference()
{
    constexpr int kThreads = 4;
    constexpr int kMessages = 1000;
    QString problems[kThreads];
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &problems] {
            // Each thread its own object, and between them every level and mode.
            const int level = t % 3;
            const int mode = t;
            const int padding = QAESEncryption::PKCS7;
            QAESEncryption aes(level, mode, padding);
            const AesReference reference(level, mode, padding);
            const QByteArray key = keyForLevel(level);
            QRandomGenerator random(0x7417 + t);
            for (int i = 0; i < kMessages && problems[t].isEmpty(); ++i) {
                const QByteArray plain = randomMessage(random, random.bounded(600));
                const QString problem = disagreement(aes, reference, plain, key, kIv);
                if (!problem.isEmpty())
                    problems[t] = QStringLiteral("thread %1, message %2: %3").arg(t).arg(i).arg(problem);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &problem : problems)
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void tst_QAESEncryptionReference::failedOpensslStepGivesEmptyResultAndOneWarning_data()
{
    QTest::addColumn<bool>("decoding");
    QTest::addColumn<QString>("warning");

    QTest::newRow("encode") << false << QStringLiteral("AES : échec de EVP_EncryptInit_ex");
    QTest::newRow("decode") << true << QStringLiteral("AES : échec de EVP_DecryptInit_ex");
}

void tst_QAESEncryptionReference::failedOpensslStepGivesEmptyResultAndOneWarning()
{
    QFETCH(bool, decoding);
    QFETCH(QString, warning);

    QAESEncryption aes(QAESEncryption::AES_256, QAESEncryption::CBC, QAESEncryption::PKCS7);
    const QByteArray key = keyForLevel(QAESEncryption::AES_256);
    const QByteArray data = message(32);
    const auto run = [&] { return decoding ? aes.decode(data, key, kIv) : aes.encode(data, key, kIv); };
    {
        NoCipherProvider noCipher;
        QVERIFY(noCipher.isSet());
        // The warning is matched whole, so it names the step and carries nothing of the call.
        QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(run().isEmpty());
        // OpenSSL's error queue is left empty for the next user of libcrypto on this thread.
        QCOMPARE(ERR_peek_error(), 0ul);
    }
    // The failure leaves nothing behind: the same object works again.
    QCOMPARE(run().size(), decoding ? 32 : 48);
}

QTEST_GUILESS_MAIN(tst_QAESEncryptionReference)
#include "tst_QAESEncryptionReference.moc"
