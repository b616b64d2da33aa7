/*
 * Checks the cipher class against fixed AES ciphertexts, then its padding, round trips and
 * handling of bad arguments. Qt Test runs a slot once for each row that its namesake ending in
 * _data has filled in, and QFETCH reads the row's columns by name. Encoding adds the padding
 * itself, but decoding hands it back still attached, so getting a message back takes decode and
 * then removePadding. The tests build their own cipher objects and share nothing but constants and
 * two helpers, so they can run in any order.
 */
#include "QAESEncryption.h"

#include <QtTest>

namespace {

// One 16-byte block, encrypted under three key lengths in the single-block test.
const QByteArray kFipsPlain = QByteArray::fromHex("00112233445566778899aabbccddeeff");

// The four plaintext blocks shared by every mode's published example.
const QByteArray kModesPlain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a"
                                                   "ae2d8a571e03ac9c9eb76fac45af8e51"
                                                   "30c81c46a35ce411e5fbc1191a0a52ef"
                                                   "f69f2445df4f9b17ad2b417be66c3710");
// One block long, as CBC, CFB and OFB demand. The ECB rows are given it too and ignore it.
const QByteArray kModesIv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
// The three keys are 16, 24 and 32 bytes long. A key whose length does not fit the level is
// refused, so key and level must change together.
const QByteArray kModesKey128 = QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c");
const QByteArray kModesKey192 = QByteArray::fromHex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b");
const QByteArray kModesKey256
    = QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

// Pairs a level with a key of the length it accepts. The default branch serves AES_128 and also
// unknown numbers, which the class treats as AES-128.
QByteArray keyForLevel(int level)
{
    switch (level) {
    case QAESEncryption::AES_192:
        return kModesKey192;
    case QAESEncryption::AES_256:
        return kModesKey256;
    default:
        return kModesKey128;
    }
}

// Bytes 1..n, so that no message ends in a zero byte or in anything that looks like a pad.
QByteArray message(int length)
{
    QByteArray data;
    // The values stay within 1 to 200, so zero is never produced: a length of 3 gives 1, 38, 75.
    // Zero padding depends on this, because its removal strips trailing zeros and could not tell a
    // message's own from the pad.
    for (int i = 0; i < length; ++i)
        data.append(char(1 + (i * 37) % 200));
    return data;
}

} // namespace

// Qt Test finds the private slots by name through the meta-object. A slot ending in _data is not a
// test but the table for the slot whose name precedes the suffix, so both must be renamed
// together.
class tst_QAESEncryption : public QObject
{
    Q_OBJECT
private slots:
    void singleBlockMatchesPublishedCipher_data();
    void singleBlockMatchesPublishedCipher();
    void modesMatchPublishedCiphertext_data();
    void modesMatchPublishedCiphertext();
    void pkcs7AlignedMessageGrowsOneBlockAndComesBack();
    void encodeAppendsThePadding_data();
    void encodeAppendsThePadding();
    void roundTripRestoresMessage_data();
    void roundTripRestoresMessage();
    void isoPaddingKeepsMessageThatEndsLikeAPad();
    void badArgumentsGiveEmptyResult_data();
    void badArgumentsGiveEmptyResult();
    void ecbIgnoresTheIv();
    void unknownLevelBehavesAsAes128();
    void removePaddingStripsOnlyItsOwnPad_data();
    void removePaddingStripsOnlyItsOwnPad();
};

void tst_QAESEncryption::singleBlockMatchesPublishedCipher_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("cipher");

    // The cast matters: a test table checks the type of each value against its column, and an enum
    // value is not an int to it.
    QTest::newRow("AES-128") << int(QAESEncryption::AES_128)
                             << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f")
                             << QByteArray::fromHex("69c4e0d86a7b0430d8cdb78070b4c55a");
    QTest::newRow("AES-192") << int(QAESEncryption::AES_192)
                             << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f1011121314151617")
                             << QByteArray::fromHex("dda97ca4864cdfe06eaf70a0ec0d7191");
    QTest::newRow("AES-256") << int(QAESEncryption::AES_256)
                             << QByteArray::fromHex(
                                    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f")
                             << QByteArray::fromHex("8ea2b7ca516745bfeafc49904b496089");
}

void tst_QAESEncryption::singleBlockMatchesPublishedCipher()
{
    QFETCH(int, level);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, cipher);

    // Zero padding leaves a full block alone, so encode returns the bare 16-byte cipher block. ECB
    // needs no IV, and none is passed.
    QAESEncryption aes(level, QAESEncryption::ECB, QAESEncryption::ZERO);
    QCOMPARE(aes.encode(kFipsPlain, key).toHex(), cipher.toHex());
    // Decoding starts from the table's ciphertext and not from encode's output, so an error made
    // the same way in both directions cannot cancel itself out.
    QCOMPARE(aes.decode(cipher, key).toHex(), kFipsPlain.toHex());
}

void tst_QAESEncryption::modesMatchPublishedCiphertext_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("cipher");

    // The int parameters convert the enum values, so these rows need no casts of their own.
    const auto row = [](const char *name, int level, int mode, const char *hex) {
        QTest::newRow(name) << level << mode << QByteArray::fromHex(hex);
    };
    using A = QAESEncryption;
    row("ECB-AES128", A::AES_128, A::ECB,
        "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
        "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4");
    row("ECB-AES192", A::AES_192, A::ECB,
        "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
        "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e");
    row("ECB-AES256", A::AES_256, A::ECB,
        "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
        "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7");
    // The key and plaintext are those of the ECB-AES128 row, yet the first block already differs,
    // because CBC mixes the IV into it before encrypting.
    row("CBC-AES128", A::AES_128, A::CBC,
        "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
        "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    row("CBC-AES192", A::AES_192, A::CBC,
        "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
        "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd");
    row("CBC-AES256", A::AES_256, A::CBC,
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    // The feedback unit is the whole 16-byte block. Feeding back 8 bits at a time is a different
    // mode and would not give these values.
    row("CFB128-AES128", A::AES_128, A::CFB,
        "3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b"
        "26751f67a3cbb140b1808cf187a4f4dfc04b05357c5d1c0eeac4c66f9ff7f2e6");
    row("CFB128-AES192", A::AES_192, A::CFB,
        "cdc80d6fddf18cab34c25909c99a417467ce7f7f81173621961a2b70171d3d7a"
        "2e1e8a1dd59b88b1c8e60fed1efac4c9c05f9f9ca9834fa042ae8fba584b09ff");
    row("CFB128-AES256", A::AES_256, A::CFB,
        "dc7e84bfda79164b7ecd8486985d386039ffed143b28b1c832113c6331e5407b"
        "df10132415e54b92a13ed0a8267ae2f975a385741ab9cef82031623d55b1e471");
    // The first 16 bytes equal those of CFB128-AES128, since both modes start by XORing the
    // plaintext with the encrypted IV. They part at the second block (c8a6... against 7789...),
    // where CFB encrypts the previous ciphertext and OFB the previous keystream.
    row("OFB-AES128", A::AES_128, A::OFB,
        "3b3fd92eb72dad20333449f8e83cfb4a7789508d16918f03f53c52dac54ed825"
        "9740051e9c5fecf64344f7a82260edcc304c6528f659c77866a510d9c1d6ae5e");
    row("OFB-AES192", A::AES_192, A::OFB,
        "cdc80d6fddf18cab34c25909c99a4174fcc28b8d4c63837c09e81700c1100401"
        "8d9a9aeac0f6596f559c6d4daf59a5f26d9f200857ca6c3e9cac524bd9acc92a");
    row("OFB-AES256", A::AES_256, A::OFB,
        "dc7e84bfda79164b7ecd8486985d38604febdc6740d20b3ac88f6ad82a4fb08d"
        "71ab47a086e86eedf39d1c5bba97c4080126141d67f37be8538f5a8be740e484");
}

void tst_QAESEncryption::modesMatchPublishedCiphertext()
{
    QFETCH(int, level);
    QFETCH(int, mode);
    QFETCH(QByteArray, cipher);

    // Zero padding adds nothing to whole blocks, so the output is the bare mode output.
    QAESEncryption aes(level, mode, QAESEncryption::ZERO);
    const QByteArray key = keyForLevel(level);
    QCOMPARE(aes.encode(kModesPlain, key, kModesIv).toHex(), cipher.toHex());
    QCOMPARE(aes.decode(cipher, key, kModesIv).toHex(), kModesPlain.toHex());
}

// A PKCS #7 pad must exist even when the message already fills its blocks, or removal could
// mistake message bytes for a pad. Here 16 bytes become 32.
void tst_QAESEncryption::pkcs7AlignedMessageGrowsOneBlockAndComesBack()
{
    QAESEncryption aes(QAESEncryption::AES_256, QAESEncryption::CBC, QAESEncryption::PKCS7);
    const QByteArray plain = kModesPlain.left(16);

    const QByteArray cipher = aes.encode(plain, kModesKey256, kModesIv);
    QCOMPARE(cipher.size(), 32);
    // This is the first block of the CBC-AES256 row. The pad follows the message, so it cannot
    // alter the blocks before it.
    QCOMPARE(cipher.left(16).toHex(), QByteArray("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));

    const QByteArray deciphered = aes.decode(cipher, kModesKey256, kModesIv);
    // The pad is still there after decoding: sixteen bytes of value 16, written as count first and
    // fill value second.
    QCOMPARE(deciphered.toHex(), (plain + QByteArray(16, char(16))).toHex());
    QCOMPARE(aes.removePadding(deciphered).toHex(), plain.toHex());

    // The form the remote-control channel carries: base64 of the ciphertext.
    const QByteArray overTheWire = cipher.toBase64();
    QCOMPARE(
        aes.removePadding(aes.decode(QByteArray::fromBase64(overTheWire), kModesKey256, kModesIv)), plain);
}

// The tail column holds the exact bytes that encode must add, so length plus tail is a multiple of
// 16 in each row.
void tst_QAESEncryption::encodeAppendsThePadding_data()
{
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("tail");

    using A = QAESEncryption;
    QTest::newRow("zero: empty stays empty") << int(A::ZERO) << 0 << QByteArray();
    QTest::newRow("zero: 5 bytes get 11 zeros") << int(A::ZERO) << 5 << QByteArray(11, '\0');
    QTest::newRow("zero: aligned gets nothing") << int(A::ZERO) << 32 << QByteArray();
    // 7 names no padding scheme. Encoding then falls back to zeros, 3 + 13 = 16, although
    // removePadding does not strip them for an unknown scheme.
    QTest::newRow("unknown padding pads with zeros") << 7 << 3 << QByteArray(13, '\0');
    QTest::newRow("pkcs7: empty gets a whole block") << int(A::PKCS7) << 0 << QByteArray(16, char(16));
    QTest::newRow("pkcs7: 15 bytes get one 0x01") << int(A::PKCS7) << 15 << QByteArray(1, char(1));
    // 17 bytes need 15 more to reach 32, and each pad byte holds that count, 0x0f.
    QTest::newRow("pkcs7: 17 bytes get 15 x 0x0f") << int(A::PKCS7) << 17 << QByteArray(15, char(15));
    QTest::newRow("pkcs7: aligned gets a whole block") << int(A::PKCS7) << 32 << QByteArray(16, char(16));
    QTest::newRow("iso: 15 bytes get 0x80 alone") << int(A::ISO) << 15 << QByteArray(1, char(0x80));
    QTest::newRow("iso: 5 bytes get 0x80 and 10 zeros")
        << int(A::ISO) << 5 << QByteArray(1, char(0x80)) + QByteArray(10, '\0');
    QTest::newRow("iso: aligned gets a whole block")
        << int(A::ISO) << 32 << QByteArray(1, char(0x80)) + QByteArray(15, '\0');
    QTest::newRow("iso: empty gets a whole block")
        << int(A::ISO) << 0 << QByteArray(1, char(0x80)) + QByteArray(15, '\0');
}

void tst_QAESEncryption::encodeAppendsThePadding()
{
    QFETCH(int, padding);
    QFETCH(int, length);
    QFETCH(QByteArray, tail);

    // ECB keeps the IV out of the test, leaving the padding as the one thing that varies.
    QAESEncryption aes(QAESEncryption::AES_128, QAESEncryption::ECB, padding);
    const QByteArray plain = message(length);
    const QByteArray cipher = aes.encode(plain, kModesKey128);
    QCOMPARE(cipher.size(), plain.size() + tail.size());
    // The pad is visible here because decode does not strip it. A decode that did would fail each
    // row whose tail is not empty.
    QCOMPARE(aes.decode(cipher, kModesKey128).toHex(), (plain + tail).toHex());
}

// Builds 3 levels x 4 modes x 3 paddings x 7 lengths = 252 rows. The loop numbers go straight to
// the constructor.
void tst_QAESEncryption::roundTripRestoresMessage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("length");

    // These names label rows and nothing else. They are indexed by the numbers the constructor
    // receives, so their order has to follow the enum values.
    const char *levels[] = { "AES-128", "AES-192", "AES-256" };
    const char *modes[] = { "ECB", "CBC", "CFB", "OFB" };
    const char *paddings[] = { "zero", "pkcs7", "iso" };
    for (int level = 0; level < 3; ++level) {
        for (int mode = 0; mode < 4; ++mode) {
            for (int padding = 0; padding < 3; ++padding) {
                // The lengths sit around block edges: empty, one byte, one either side of 16, one
                // short of three blocks, and 100, which is six blocks and 4 bytes.
                for (int length : { 0, 1, 15, 16, 17, 47, 100 }) {
                    QTest::addRow("%s %s %s %d bytes", levels[level], modes[mode], paddings[padding], length)
                        << level << mode << padding << length;
                }
            }
        }
    }
}

void tst_QAESEncryption::roundTripRestoresMessage()
{
    QFETCH(int, level);
    QFETCH(int, mode);
    QFETCH(int, padding);
    QFETCH(int, length);

    QAESEncryption aes(level, mode, padding);
    const QByteArray key = keyForLevel(level);
    const QByteArray plain = message(length);

    const QByteArray cipher = aes.encode(plain, key, kModesIv);
    // Holds for CFB and OFB as well: the class pads in all four modes, so 17 bytes give 32 and not
    // 17.
    QCOMPARE(cipher.size() % 16, 0);
    QVERIFY(cipher.size() >= plain.size());
    // An empty message is left out because every array starts with an empty one, which would make
    // the check fail. For messages under 16 bytes, left(16) is the whole message.
    if (length > 0)
        QVERIFY(!cipher.startsWith(plain.left(16)));

    const QByteArray deciphered = aes.decode(cipher, key, kModesIv);
    QCOMPARE(deciphered.size(), cipher.size());
    QCOMPARE(aes.removePadding(deciphered).toHex(), plain.toHex());
}

void tst_QAESEncryption::isoPaddingKeepsMessageThatEndsLikeAPad()
{
    // Aligned input still gets a whole pad block, so its own 0x80 0x00... tail survives removal.
    QAESEncryption aes(QAESEncryption::AES_256, QAESEncryption::CBC, QAESEncryption::ISO);
    // 29 + 3 = 32 bytes, so the message ends on a block edge with bytes that form a valid ISO pad.
    const QByteArray plain = message(29) + QByteArray::fromHex("800000");
    QCOMPARE(plain.size(), 32);

    const QByteArray cipher = aes.encode(plain, kModesKey256, kModesIv);
    QCOMPARE(cipher.size(), 48);
    // The decoded 48 bytes end in 80 00 00, then 0x80 and 15 zeros. Removal must stop after the
    // last marker; a second pass would eat the message's own three bytes.
    QCOMPARE(aes.removePadding(aes.decode(cipher, kModesKey256, kModesIv)).toHex(), plain.toHex());
}

// Each row names the arguments by length and gives the warning expected. Apart from the row that
// tests which error wins, one argument is wrong at a time, so the warning shows which check
// refused the call.
void tst_QAESEncryption::badArgumentsGiveEmptyResult_data()
{
    QTest::addColumn<bool>("decoding");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<int>("ivLength");
    QTest::addColumn<int>("dataLength");
    QTest::addColumn<QString>("warning");

    using A = QAESEncryption;
    // These texts must equal the class's warnings letter for letter, accents included. Each arg()
    // fills the lowest marker left, so arg(15).arg(16) gives the actual length first and the
    // expected one second. The text serves keys that are too long as well.
    const QString shortKey = QStringLiteral("AES : clé de %1 octets, %2 attendus");
    const QString badIv = QStringLiteral("AES : vecteur d'initialisation de %1 octets, 16 attendus");
    for (bool decoding : { false, true }) {
        const char *op = decoding ? "decode" : "encode";
        QTest::addRow("%s: AES-128 key one byte short", op)
            << decoding << int(A::AES_128) << int(A::CBC) << 15 << 16 << 32 << shortKey.arg(15).arg(16);
        // An IV of length 0 is no error in ECB, so the key is what gets reported.
        QTest::addRow("%s: AES-128 key one byte long", op)
            << decoding << int(A::AES_128) << int(A::ECB) << 17 << 0 << 32 << shortKey.arg(17).arg(16);
        QTest::addRow("%s: AES-192 key one byte short", op)
            << decoding << int(A::AES_192) << int(A::CFB) << 23 << 16 << 32 << shortKey.arg(23).arg(24);
        QTest::addRow("%s: AES-192 given an AES-256 key", op)
            << decoding << int(A::AES_192) << int(A::OFB) << 32 << 16 << 32 << shortKey.arg(32).arg(24);
        QTest::addRow("%s: AES-256 key one byte long", op)
            << decoding << int(A::AES_256) << int(A::CBC) << 33 << 16 << 32 << shortKey.arg(33).arg(32);
        QTest::addRow("%s: AES-256 empty key", op)
            << decoding << int(A::AES_256) << int(A::CBC) << 0 << 16 << 32 << shortKey.arg(0).arg(32);
        QTest::addRow("%s: CBC IV of 15 bytes", op)
            << decoding << int(A::AES_256) << int(A::CBC) << 32 << 15 << 32 << badIv.arg(15);
        QTest::addRow("%s: CFB IV of 17 bytes", op)
            << decoding << int(A::AES_128) << int(A::CFB) << 16 << 17 << 32 << badIv.arg(17);
        QTest::addRow("%s: OFB without IV", op)
            << decoding << int(A::AES_192) << int(A::OFB) << 24 << 0 << 32 << badIv.arg(0);
        // The IV is checked before the key.
        QTest::addRow("%s: bad IV and bad key report the IV", op)
            << decoding << int(A::AES_128) << int(A::CBC) << 3 << 3 << 32 << badIv.arg(3);
        // The modes used elsewhere are 0 to 3, so 4 is the first number past them. Key, IV and
        // data all have valid lengths here.
        QTest::addRow("%s: unknown mode", op) << decoding << int(A::AES_128) << 4 << 16 << 16 << 32
                                              << QStringLiteral("AES : mode de chiffrement inconnu (4)");
    }
    // These rows exist for decoding alone, since encode pads data of any length up to whole
    // blocks.
    const QString unaligned = QStringLiteral("AES : %1 octets à déchiffrer, pas un multiple de 16");
    QTest::newRow("decode: 17 bytes")
        << true << int(A::AES_128) << int(A::CBC) << 16 << 16 << 17 << unaligned.arg(17);
    QTest::newRow("decode: 15 bytes in ECB")
        << true << int(A::AES_256) << int(A::ECB) << 32 << 0 << 15 << unaligned.arg(15);
}

void tst_QAESEncryption::badArgumentsGiveEmptyResult()
{
    QFETCH(bool, decoding);
    QFETCH(int, level);
    QFETCH(int, mode);
    QFETCH(int, keyLength);
    QFETCH(int, ivLength);
    QFETCH(int, dataLength);
    QFETCH(QString, warning);

    // With PKCS #7 a successful encode is never empty, so an empty result can be read as a
    // refusal.
    QAESEncryption aes(level, mode, QAESEncryption::PKCS7);
    // The warning is matched whole, so it carries the key's length and never the key.
    const QByteArray key(keyLength, 'K');
    const QByteArray iv(ivLength, '\x01');
    const QByteArray data(dataLength, 'd');

    // The expectation has to be set before the call. It also acts as a check, because Qt Test
    // fails the test if the announced warning does not arrive.
    QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
    const QByteArray result = decoding ? aes.decode(data, key, iv) : aes.encode(data, key, iv);
    QVERIFY(result.isEmpty());
}

// Passes no IV, then one of 15 bytes and one of 40. Either of those lengths would be refused in
// the other modes, while ECB must give the same block each time.
void tst_QAESEncryption::ecbIgnoresTheIv()
{
    QAESEncryption aes(QAESEncryption::AES_128, QAESEncryption::ECB, QAESEncryption::ZERO);
    const QByteArray expected = QByteArray::fromHex("3ad77bb40d7a3660a89ecaf32466ef97");
    const QByteArray block = kModesPlain.left(16);

    QCOMPARE(aes.encode(block, kModesKey128).toHex(), expected.toHex());
    QCOMPARE(aes.encode(block, kModesKey128, QByteArray(15, 'x')).toHex(), expected.toHex());
    QCOMPARE(aes.decode(expected, kModesKey128, QByteArray(40, 'y')).toHex(), block.toHex());
}

void tst_QAESEncryption::unknownLevelBehavesAsAes128()
{
    // 9 is no known level. The expected bytes are those of the CBC-AES128 row, which shows that
    // the fallback really is AES-128.
    QAESEncryption unknown(9, QAESEncryption::CBC, QAESEncryption::ZERO);
    QCOMPARE(unknown.encode(kModesPlain, kModesKey128, kModesIv).toHex(),
        QByteArray("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                   "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"));

    // The key's length does not choose the level: a 32-byte key is refused here and not taken as a
    // sign of AES-256.
    QTest::ignoreMessage(QtWarningMsg, "AES : clé de 32 octets, 16 attendus");
    QVERIFY(unknown.encode(kModesPlain, kModesKey256, kModesIv).isEmpty());
}

// The inputs go straight to removePadding without being encrypted, so they need not be whole
// blocks. For PKCS #7 and ISO, an ending that is not a well-formed pad must come back unchanged,
// not shortened or emptied.
void tst_QAESEncryption::removePaddingStripsOnlyItsOwnPad_data()
{
    QTest::addColumn<int>("padding");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    using A = QAESEncryption;
    const auto row = [](const char *name, int padding, const char *inputHex, const char *expectedHex) {
        QTest::newRow(name) << padding << QByteArray::fromHex(inputHex) << QByteArray::fromHex(expectedHex);
    };
    row("zero: trailing zeros go", int(A::ZERO), "41420000", "4142");
    row("zero: inner zeros stay", int(A::ZERO), "41004200", "410042");
    row("zero: all zeros become empty", int(A::ZERO), "00000000", "");
    row("zero: nothing to strip", int(A::ZERO), "414243", "414243");

    row("pkcs7: one byte pad", int(A::PKCS7), "41424301", "414243");
    // The last byte says 3 and the last three bytes all hold 3, so they go and 41 remains.
    row("pkcs7: three byte pad", int(A::PKCS7), "41030303", "41");
    row("pkcs7: whole block pad", int(A::PKCS7), "10101010101010101010101010101010", "");
    // 0x90 is 144, more than a block. Read as a signed char it would be -112 and slip under an
    // upper limit of 16.
    row("pkcs7: last byte 0x90 stays", int(A::PKCS7), "41424390", "41424390");
    row("pkcs7: last byte zero stays", int(A::PKCS7), "41424300", "41424300");
    // The last byte claims three pad bytes, but those are 42 01 03, so nothing is removed.
    row("pkcs7: pad bytes disagree stay", int(A::PKCS7), "41420103", "41420103");
    // The claimed length 5 exceeds the 2 bytes present. It has to be compared with the size before
    // looking back, or the read would start ahead of the data.
    row("pkcs7: pad longer than data stays", int(A::PKCS7), "0505", "0505");
    // Seventeen bytes of 17 agree with each other, so only the limit of one block rejects them.
    row("pkcs7: 17 is more than a block", int(A::PKCS7), "1111111111111111111111111111111111",
        "1111111111111111111111111111111111");

    row("iso: 0x80 and zeros go", int(A::ISO), "4142800000", "4142");
    row("iso: lone 0x80 goes", int(A::ISO), "414280", "4142");
    // Going back over the zeros leads to 0x42 and not to a marker, so the zeros belong to the data
    // and stay.
    row("iso: last non-zero byte not 0x80 stays", int(A::ISO), "41420000", "41420000");
    row("iso: all zeros stay", int(A::ISO), "000000", "000000");
    // Searching from the end finds the second 0x80. The first one is message data.
    row("iso: only the last marker goes", int(A::ISO), "80418000", "8041");

    row("unknown padding leaves data", 5, "41420000", "41420000");
}

void tst_QAESEncryption::removePaddingStripsOnlyItsOwnPad()
{
    QFETCH(int, padding);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    // Padding is the setting under test. removePadding takes no key or IV, and level and mode stay
    // fixed across the rows.
    QAESEncryption aes(QAESEncryption::AES_128, QAESEncryption::CBC, padding);
    QCOMPARE(aes.removePadding(input).toHex(), expected.toHex());
    // Repeated for each row's padding, as there is no last byte to inspect in empty input.
    QVERIFY(aes.removePadding(QByteArray()).isEmpty());
}

// Supplies a main() that runs without a display. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_QAESEncryption)
#include "tst_QAESEncryption.moc"
