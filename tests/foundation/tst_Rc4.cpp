/*
 * Checks RC4 enciphering at two levels: the Rc4 functions, which work on bytes and a prepared key
 * state, and classParam, which takes keys as hexadecimal text and gives its results as upper-case
 * hexadecimal. Known vectors fix the cipher itself; the other tests cover how hexadecimal text is
 * read, with its white space, foreign characters and odd digits. QtTest runs a slot that has a
 * _data partner once per row of that table. The last test changes the static data-file key and has
 * to put it back.
 */
#include "Rc4.h"
#include "classParam.h"

#include <QtTest>

class tst_Rc4 : public QObject
{
    Q_OBJECT
private slots:
    void publishedVectors_data();
    void publishedVectors();
    void rfc6229KeystreamFortyBitKey();
    void decryptSkipsNonHexAndRoundTrips();
    void decipherHexTextMatchesTwoStepDecoding();
    void decipherHexTextRefusesOtherCharacters_data();
    void decipherHexTextRefusesOtherCharacters();
    void keyBytesFromHexText_data();
    void keyBytesFromHexText();
    void objectKeyDiffersFromDataFileKeyOnlyAfterSetKey();
};

void tst_Rc4::publishedVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("plaintext");
    QTest::addColumn<QString>("cipherHex");

    QTest::newRow("Key") << QByteArray("Key") << "Plaintext"
                         << "BBF316E8D940AF0AD3";
    QTest::newRow("Wiki") << QByteArray("Wiki") << "pedia"
                          << "1021BF0420";
    QTest::newRow("Secret") << QByteArray("Secret") << "Attack at dawn"
                            << "45A01F645FC35B383552544B9BF5";
}

void tst_Rc4::publishedVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, plaintext);
    QFETCH(QString, cipherHex);

    const QString hexKey = QString::fromLatin1(key.toHex());
    QCOMPARE(classParam::cryptKey(hexKey, plaintext), cipherHex);
    // Deciphering gives the plaintext bytes back, written as hexadecimal.
    QCOMPARE(classParam::decryptKey(hexKey, cipherHex),
        QString::fromLatin1(plaintext.toLatin1().toHex().toUpper()));
    // The keystream restarts for every call.
    QCOMPARE(classParam::cryptKey(hexKey, plaintext), cipherHex);
}

void tst_Rc4::rfc6229KeystreamFortyBitKey()
{
    // RC4 XORs its keystream onto the data, so enciphering zero bytes gives the bare keystream,
    // here its first 32 bytes.
    const QByteArray stream
        = Rc4::apply(Rc4::keySchedule(QByteArray::fromHex("0102030405")), QByteArray(32, '\0'));
    QCOMPARE(stream.left(16).toHex(), QByteArray("b2396305f03dc027ccc3524a0a1118a8"));
    QCOMPARE(stream.mid(16).toHex(), QByteArray("6982944f18fc82d589c403a47a0d0919"));
    // Same key through the hexadecimal key text the store uses.
    QCOMPARE(classParam::cryptKey(QStringLiteral("0102030405"), QString(16, QChar(0))),
        QStringLiteral("B2396305F03DC027CCC3524A0A1118A8"));
}

void tst_Rc4::decryptSkipsNonHexAndRoundTrips()
{
    classParam param;
    const QString cipher = param.crypt(QStringLiteral("MARQUE=\"NORVA\"\r\n"));
    QCOMPARE(cipher, classParam::cryptKey(classParam::dataFileKey(), QStringLiteral("MARQUE=\"NORVA\"\r\n")));

    QString spaced;
    // A separator follows each digit pair: CR LF where i is 0, 8, 16 or 24, a space elsewhere.
    for (int i = 0; i < cipher.size(); i += 2)
        spaced += cipher.mid(i, 2) + (i % 8 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" "));
    const QString plainHex = QString::fromLatin1(QByteArray("MARQUE=\"NORVA\"\r\n").toHex().toUpper());
    QCOMPARE(param.decrypt(spaced), plainHex);
    QCOMPARE(param.decrypt(cipher.toLower()), plainHex);
    // The usable digits are 4, 1, 4, 2 and 5. They pair as 41 and 42, and the 5 has no partner.
    QCOMPARE(Rc4::fromHexDigits("4g1 42z5"), QByteArray("AB")); // odd last digit dropped
    QCOMPARE(Rc4::fromHexDigits("414"), QByteArray("A"));
}

void tst_Rc4::decipherHexTextMatchesTwoStepDecoding()
{
    const Rc4::State keyed = Rc4::keySchedule(QByteArray::fromHex("7A0C3E9F51"));
    QByteArray plain;
    // 37 is odd, so the first 256 values of n give every byte value once; the last 44 repeat the
    // start.
    for (int n = 0; n < 300; ++n)
        plain.append(char((n * 37 + 11) & 0xFF));
    const QByteArray hex = Rc4::toHex(Rc4::apply(keyed, plain));
    // White space anywhere, also inside a digit pair and across the four-pair blocks.
    for (int gap = 0; gap < 24; ++gap) {
        QByteArray spaced = gap % 3 ? hex : hex.toLower();
        // The position counts the inserted characters too. Gap 1 starts at position 1, so its
        // first CR LF splits the first digit pair.
        for (int at = gap; at < spaced.size(); at += 17 + gap)
            spaced.insert(at, gap % 2 ? "\r\n" : " ");
        QByteArray out;
        QVERIFY(Rc4::decipherHexText(keyed, spaced, &out));
        QCOMPARE(out, plain);
        QCOMPARE(out, Rc4::apply(keyed, Rc4::fromHexDigits(spaced)));
    }
    QByteArray odd;
    QVERIFY(Rc4::decipherHexText(keyed, hex.left(9), &odd)); // odd last digit dropped
    QCOMPARE(odd, plain.left(4));
}

void tst_Rc4::decipherHexTextRefusesOtherCharacters_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray hex = Rc4::toHex(QByteArray(64, 'x'));
    QTest::newRow("plain tag text") << QByteArray("A=\"1\"\r\nEMPREINTE=");
    // The 64 pairs before the G are valid, so the refusal comes after much has been read, and the
    // output must still be unchanged.
    QTest::newRow("letter after many pairs") << hex + "G";
    // The = follows ten whole pairs and one digit, so it splits the eleventh pair.
    QTest::newRow("letter inside a block") << hex.left(21) + "=" + hex.mid(21);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("white space only") << QByteArray(" \r\n\t");
}

void tst_Rc4::decipherHexTextRefusesOtherCharacters()
{
    QFETCH(QByteArray, text);
    // A preset value shows that a refusal leaves the output as it was, neither cleared nor half
    // filled.
    QByteArray out("untouched");
    QVERIFY(!Rc4::decipherHexText(Rc4::keySchedule("k"), text, &out));
    QCOMPARE(out, QByteArray("untouched"));
}

void tst_Rc4::keyBytesFromHexText_data()
{
    QTest::addColumn<QString>("hexKey");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("data-file key") << "7A0C3E9F51" << QByteArray::fromHex("7A0C3E9F51");
    QTest::newRow("lower case") << "7a0c" << QByteArray::fromHex("7A0C");
    // The pieces are 7A and a lone 0, which becomes 00. Rc4::fromHexDigits drops such a digit
    // instead.
    QTest::newRow("odd length: last digit alone") << "7A0" << QByteArray::fromHex("7A00");
    QTest::newRow("unparsable pair gives 0") << "7AZZ51" << QByteArray::fromHex("7A0051");
    QTest::newRow("empty gives one zero byte") << "" << QByteArray(1, '\0');
}

void tst_Rc4::keyBytesFromHexText()
{
    QFETCH(QString, hexKey);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Rc4::keyBytesFromHex(hexKey), bytes);
}

void tst_Rc4::objectKeyDiffersFromDataFileKeyOnlyAfterSetKey()
{
    classParam param;
    // Entries are put in first so that their removal by setKey can be seen below.
    param.m_table = { { QStringLiteral("A") }, { QStringLiteral("1") } };
    QCOMPARE(classParam::dataFileKey(), QStringLiteral("7A0C3E9F51"));
    QCOMPARE(param.crypt(QStringLiteral("Plaintext")),
        classParam::cryptKey(QStringLiteral("7A0C3E9F51"), QStringLiteral("Plaintext")));

    param.setKey(QStringLiteral("4B6579")); // "Key"
    QCOMPARE(param.crypt(QStringLiteral("Plaintext")), QStringLiteral("BBF316E8D940AF0AD3"));
    QCOMPARE(param.m_table, (QList<QStringList> { {}, {} }));

    // The data-file key is a setting; new objects take the current value.
    classParam::setDataFileKey(QStringLiteral("4B6579"));
    QCOMPARE(classParam().crypt(QStringLiteral("Plaintext")), QStringLiteral("BBF316E8D940AF0AD3"));
    // The setting is static and outlives this test, so the value it had is put back for whatever
    // runs next.
    classParam::setDataFileKey(QStringLiteral("7A0C3E9F51"));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(tst_Rc4)
#include "tst_Rc4.moc"
