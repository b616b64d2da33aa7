/*
 * Checks the readers of KEY="value" files in plain and enciphered form. getParam reads plain lines
 * and gives an empty text for an absent key; getParamCrypt and the classParam loaders also
 * decipher, and report an absent key as "NULL". A file that cannot be opened gives "PB_OPEN" from
 * getParamCrypt and false from loadParams, which then keeps its earlier table. The file tests
 * write their input below a temporary root that init creates, and read it back by a name relative
 * to that root. Two small helpers, the SHA-1 text and the file base name, are checked at the end.
 */
#include "TagFileFixtures.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "classParam.h"

#include <QtTest>

class tst_TagFileReaders : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readsGoldenFiles_data();
    void readsGoldenFiles();
    void getParamReadsPlainLines_data();
    void getParamReadsPlainLines();
    void getParamCryptFindsWholeKeysOnly_data();
    void getParamCryptFindsWholeKeysOnly();
    void getParamCryptFormsAndFailures_data();
    void getParamCryptFormsAndFailures();
    void loaderAllReadsEntriesLineByLine();
    void loaderAllOnEncipheredFileHasFootprintEntry();
    void loaderWithKeyListReadsRequestedKeys();
    void loaderOnMissingFileKeepsPreviousTable();
    void loaderWithFullPathAndEmptyKeyList();
    void sha1HexOfLatin1Bytes();
    void fileBaseNameOfPathsAndUrls_data();
    void fileBaseNameOfPathsAndUrls();

private:
    // Created by init and deleted by cleanup around every test function and data row, so no file
    // written by one row is seen by another.
    TempDataRoot *m_root = nullptr;
};

void tst_TagFileReaders::init()
{
    m_root = new TempDataRoot;
    // If this check fails, QtTest skips the test function, so no test runs without a usable root.
    QVERIFY(m_root->isValid());
}

void tst_TagFileReaders::cleanup()
{
    delete m_root;
    m_root = nullptr;
}

void tst_TagFileReaders::readsGoldenFiles_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The footprint is the SHA-1 of the text up to and including "EMPREINTE=". The digest that
    // follows the marker cannot be part of its own input.
    const QString digest = sha1Hex(QStringLiteral(
        "MARQUE=\"KORVA\"\r\nNUMEROSERIE=\"SN-0042\"\r\nVILLE=\"Orl\u00e9ans\"\r\nEMPREINTE="));
    QTest::newRow("plain key") << "plain_footprint.txt"
                               << "MARQUE"
                               << "KORVA";
    // The value itself holds = and quotes. The first = ends the key, and just the outer pair of
    // quotes is removed.
    QTest::newRow("plain value with = and quotes") << "plain_footprint.txt"
                                                   << "URL"
                                                   << "http://h/p?a=b&c=\"d\"";
    QTest::newRow("plain UTF-8") << "plain_footprint.txt"
                                 << "VILLE"
                                 << "Orl\u00e9ans";
    // A key that is present with nothing in it gives an empty text, whereas the absent key in the
    // next row gives "NULL". Callers can tell the two apart.
    QTest::newRow("plain empty footprint") << "plain_footprint.txt"
                                           << "EMPREINTE"
                                           << "";
    QTest::newRow("plain absent") << "plain_footprint.txt"
                                  << "NUMEROSERIE"
                                  << "NULL";
    QTest::newRow("enciphered key") << "enciphered_footprint.lupub"
                                    << "NUMEROSERIE"
                                    << "SN-0042";
    QTest::newRow("enciphered Latin-1 reads back") << "enciphered_footprint.lupub"
                                                   << "VILLE"
                                                   << "Orl\u00e9ans";
    QTest::newRow("enciphered digest") << "enciphered_footprint.lupub"
                                       << "EMPREINTE" << digest;
    QTest::newRow("enciphered absent") << "enciphered_footprint.lupub"
                                       << "URL"
                                       << "NULL";
    // What editors and copies add around an enciphered text: a byte-order mark, a line end,
    // a NUL and a ^Z at the end.
    QTest::newRow("enciphered with mark and trailing bytes") << "enciphered_bom.lupub"
                                                             << "NUMEROSERIE"
                                                             << "SN-0042";
    // One line that is not UTF-8 falls back to Latin-1 alone; the others stay UTF-8.
    QTest::newRow("stray byte, UTF-8 line before") << "plain_stray_byte.txt"
                                                   << "VILLE"
                                                   << "Orl\u00e9ans";
    // The accented letters on this line are single Latin-1 bytes. The decoding is chosen line by
    // line, so this line does not spoil the UTF-8 lines around it.
    QTest::newRow("stray byte, its own line") << "plain_stray_byte.txt"
                                              << "NOTE"
                                              << "caf\u00e9 cr\u00e8me";
    QTest::newRow("stray byte, UTF-8 line after") << "plain_stray_byte.txt"
                                                  << "RUE"
                                                  << "All\u00e9e des \u00c9rables";
    QTest::newRow("no footprint first") << "enciphered_nofootprint.lupub"
                                        << "PLAYLISTNAME"
                                        << "Accueil";
    QTest::newRow("no footprint last") << "enciphered_nofootprint.lupub"
                                       << "NOMPLAYER"
                                       << "Hall";
    QTest::newRow("no footprint, no digest") << "enciphered_nofootprint.lupub"
                                             << "EMPREINTE"
                                             << "NULL";
}

void tst_TagFileReaders::readsGoldenFiles()
{
    QFETCH(QString, fixtureName);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    // Each fixture is stored under the same name, so the reader has to tell plain from enciphered
    // by the content and not by the file name.
    QVERIFY(m_root->write(QStringLiteral("DATA/F.lupub"), fixture(fixtureName)));
    QCOMPARE(getParamCrypt(key, QStringLiteral("DATA/F.lupub")), expected);

    classParam param;
    // Loading succeeds even in the rows whose key is absent. Success means that the file was read;
    // the missing key shows up as "NULL" from getValue.
    QVERIFY(param.loadParams(QStringLiteral("DATA/F.lupub"), { key }));
    QCOMPARE(param.getValue(key), expected);
}

void tst_TagFileReaders::getParamReadsPlainLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("CR LF") << QByteArray("A=\"1\"\r\nB=\"2\"\r\nEMPREINTE=") << "B"
                           << "2";
    QTest::newRow("LF alone") << QByteArray("A=\"1\"\nB=\"2\"\n") << "B"
                              << "2";
    // The first line has no =, so the whole line counts as the key, with an empty value. It comes
    // before A="1" and therefore wins.
    QTest::newRow("line without = matches whole") << QByteArray("A\r\nA=\"1\"\r\n") << "A"
                                                  << "";
    QTest::newRow("value keeps =") << QByteArray("URL=\"a=b=c\"\r\n") << "URL"
                                   << "a=b=c";
    // Just the outer quotes go: "say "hi"" becomes say "hi", with the inner pair kept.
    QTest::newRow("one enclosing pair removed") << QByteArray("T=\"say \"hi\"\"\r\n") << "T"
                                                << "say \"hi\"";
    QTest::newRow("unquoted value") << QByteArray("T=abc\r\n") << "T"
                                    << "abc";
    QTest::newRow("first line wins") << QByteArray("A=\"1\"\r\nA=\"2\"\r\n") << "A"
                                     << "1";
    // The longer key comes first and begins with the wanted one. Comparing only the start of the
    // line would return x; the whole key has to match.
    QTest::newRow("key not prefix of longer key")
        << QByteArray("NOMDEDOMAINEDATETIME=\"x\"\r\nNOMDEDOMAINE=\"y\"\r\n") << "NOMDEDOMAINE"
        << "y";
    // getParam gives an empty text for an absent key, so its result does not distinguish that case
    // from an empty value.
    QTest::newRow("longer key absent") << QByteArray("NOMDEDOMAINE=\"y\"\r\n") << "NOMDEDOMAINEDATETIME"
                                       << "";
    QTest::newRow("case-sensitive") << QByteArray("MARQUE=\"x\"\r\n") << "marque"
                                    << "";
    QTest::newRow("tag key") << QByteArray("#200#=\"REBOOT\"\r\nEMPREINTE=") << "#200#"
                             << "REBOOT";
    // The literal is split after the byte-order mark because A is a hexadecimal digit: written in
    // one piece, the escape \xBF would run on into it.
    QTest::newRow("UTF-8 BOM skipped") << QByteArray("\xEF\xBB\xBF"
                                                     "A=\"1\"\r\n")
                                       << "A"
                                       << "1";
    // Split for the same reason: the a of "ans" would be read as part of the \xE9 escape. The byte
    // E9 followed by "a" is not valid UTF-8, so the line is read as Latin-1.
    QTest::newRow("Latin-1 fallback") << QByteArray("V=\"Orl\xE9"
                                                    "ans\"\r\n")
                                      << "V"
                                      << "Orl\u00e9ans";
    // The length is given because the text is full of NUL bytes, and without it the array would
    // end at the first one. The 12 bytes are the two of the mark and five characters of two bytes
    // each. The literal is split before the 1 so that \0 and 1 do not merge into one octal escape.
    QTest::newRow("UTF-16 mark") << QByteArray("\xFF\xFE"
                                               "A\0=\0\"\0"
                                               "1\0\"\0",
        12) << "A"
                                 << "1";
    QTest::newRow("empty file") << QByteArray() << "A"
                                << "";
    // getParam does not decipher. It sees just hexadecimal digits, finds no such key and gives the
    // empty text.
    QTest::newRow("enciphered file not deciphered") << fixture("enciphered_footprint.lupub") << "MARQUE"
                                                    << "";
}

void tst_TagFileReaders::getParamReadsPlainLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    QVERIFY(m_root->write(QStringLiteral("DATA/NETWORK.txt"), content));
    QCOMPARE(getParam(key, QStringLiteral("DATA/NETWORK.txt")), expected);
}

void tst_TagFileReaders::getParamCryptFindsWholeKeysOnly_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // "SERIAL=" also occurs inside the first line, four characters in. A match has to begin at the
    // start of a line, or the result would be 1.
    QTest::newRow("key is tail of earlier key")
        << QByteArray("TYPESERIAL=\"1\"\r\nSERIAL=\"2\"\r\n") << "SERIAL"
        << "2";
    QTest::newRow("only a longer key") << QByteArray("TYPESERIAL=\"1\"\r\n") << "SERIAL"
                                       << "NULL";
    QTest::newRow("prefix of longer key")
        << QByteArray("NOMDEDOMAINEDATETIME=\"x\"\r\nNOMDEDOMAINE=\"y\"\r\n") << "NOMDEDOMAINE"
        << "y";
    // The value of NOTE contains MARQUE=" followed by a quote. A plain text search would stop
    // there and return an empty value instead of N.
    QTest::newRow("key text inside a value")
        << QByteArray("NOTE=\"MARQUE=\"\"\r\nMARQUE=\"N\"\r\n") << "MARQUE"
        << "N";
    QTest::newRow("first key of the text") << QByteArray("MARQUE=\"N\"\r\n") << "MARQUE"
                                           << "N";
    QTest::newRow("first occurrence wins") << QByteArray("A=\"1\"\r\nA=\"2\"\r\n") << "A"
                                           << "1";
    QTest::newRow("empty value") << QByteArray("A=\"\"\r\n") << "A"
                                 << "";
    // The value runs to the last quote of the line and not to the next one, so A="x="y" gives
    // x="y.
    QTest::newRow("value holding =\"") << QByteArray("A=\"x=\"y\"\r\n") << "A"
                                       << "x=\"y";
    // This differs from getParam, which accepts T=abc. Here an entry needs =" after the key.
    QTest::newRow("value without quotes is no entry") << QByteArray("A=1\r\n") << "A"
                                                      << "NULL";
}

void tst_TagFileReaders::getParamCryptFindsWholeKeysOnly()
{
    QFETCH(QByteArray, plain);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    // The same text, plain with its footprint and enciphered, reads the same.
    QVERIFY(m_root->write(QStringLiteral("P.lupub"), plain + "EMPREINTE="));
    QVERIFY(m_root->write(QStringLiteral("E.lupub"), enciphered(plain)));
    QCOMPARE(getParamCrypt(key, QStringLiteral("P.lupub")), expected);
    QCOMPARE(getParamCrypt(key, QStringLiteral("E.lupub")), expected);
}

void tst_TagFileReaders::getParamCryptFormsAndFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QByteArray wrapped = enciphered("A=\"1\"\r\nB=\"2\"\r\n");
    // The later position is filled first, so the insertion at 8 still refers to the original text.
    // Both positions are even and fall between digit pairs, after ten and after four of them.
    wrapped.insert(20, "\r\n").insert(8, "  ").append("\n");
    QTest::newRow("hex with line ends and spaces") << wrapped << "B"
                                                   << "2";
    QTest::newRow("lower-case hex") << enciphered("A=\"1\"\r\n").toLower() << "A"
                                    << "1";
    // No footprint marks this text as plain, but = and the quotes are not hexadecimal digits, so
    // it cannot be taken for enciphered text. The last line also lacks a line end and is still
    // read.
    QTest::newRow("plain without footprint stays plain") << QByteArray("A=\"1\"\r\nB=\"2\"") << "B"
                                                         << "2";
    QTest::newRow("plain keeps line ends out of value") << QByteArray("A=\"1\"\r\nEMPREINTE=") << "A"
                                                        << "1";
    // An empty or blank file can be opened and simply has no entries, hence "NULL" and not
    // "PB_OPEN".
    QTest::newRow("empty file") << QByteArray() << "A"
                                << "NULL";
    QTest::newRow("blank file") << QByteArray("\r\n\r\n") << "A"
                                << "NULL";
    QTest::newRow("enciphered after a byte-order mark") << "\xEF\xBB\xBF" + enciphered("A=\"1\"\r\n") << "A"
                                                        << "1";
    // The two NUL bytes are built as an array, because a string literal would end at the first of
    // them.
    QTest::newRow("enciphered, trailing NUL") << enciphered("A=\"1\"\r\n") + QByteArray(2, '\0') << "A"
                                              << "1";
    QTest::newRow("enciphered, trailing ^Z and spaces") << enciphered("A=\"1\"\r\n") + "\x1A \t\r\n"
                                                        << "A"
                                                        << "1";
    // RC4 carries no check of its own: a wrong key yields other bytes and no error. The key is
    // then not found, and the result is the same as for an absent key.
    QTest::newRow("other key reads as noise")
        << classParam::cryptKey(QStringLiteral("0102030405"), QStringLiteral("A=\"1\"\r\n")).toLatin1() << "A"
        << "NULL";
}

void tst_TagFileReaders::getParamCryptFormsAndFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    QVERIFY(m_root->write(QStringLiteral("DATA/F.lupub"), content));
    QCOMPARE(getParamCrypt(key, QStringLiteral("DATA/F.lupub")), expected);
}

void tst_TagFileReaders::loaderAllReadsEntriesLineByLine()
{
    // A comment and a blank line between entries, a value holding '="', and the plain footprint.
    QVERIFY(m_root->write(QStringLiteral("PLAYLIST.lupub"),
        "A=\"1\"\r\n# commentaire\r\n\r\nB=\"x=\"y\"\r\nC=\"3\"\r\nEMPREINTE="));
    classParam param;
    // The single key "ALL" asks for every entry of the file in file order, not for a key of that
    // name.
    QVERIFY(param.loadParams(QStringLiteral("PLAYLIST.lupub"), { QStringLiteral("ALL") }));
    // The table has two rows, names and values, matched by position. The comment line, the blank
    // line and the bare EMPREINTE= leave no column.
    const QList<QStringList> expected { { "A", "B", "C" }, { "1", "x=\"y", "3" } };
    QCOMPARE(param.m_table, expected);
    QCOMPARE(param.getValue(QStringLiteral("B")), QStringLiteral("x=\"y"));
    // Keys are compared with their case, so a does not find A.
    QCOMPARE(param.getValue(QStringLiteral("a")), QStringLiteral("NULL"));
}

void tst_TagFileReaders::loaderAllOnEncipheredFileHasFootprintEntry()
{
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), fixture("enciphered_footprint.lupub")));
    classParam param;
    const QList<QStringList> table
        = param.readParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
    // value() gives an empty list when the row is missing, so a failed load shows up as a failed
    // comparison and not as an index out of range.
    QCOMPARE(table.value(0), (QStringList { "MARQUE", "NUMEROSERIE", "VILLE", "EMPREINTE" }));
    QCOMPARE(table.value(1).value(2), QStringLiteral("Orl\u00e9ans"));
    // SHA-1 gives 20 bytes, written as 40 hexadecimal digits; the enclosing quotes are already
    // removed.
    QCOMPARE(table.value(1).value(3).size(), 40);
    // readParams returns the same table that it leaves in the object.
    QCOMPARE(table, param.m_table);
}

void tst_TagFileReaders::loaderWithKeyListReadsRequestedKeys()
{
    // TYPESERIAL ends in the requested SERIAL and must not answer for it; the second A must not
    // replace the first.
    QVERIFY(m_root->write(
        QStringLiteral("P.lupub"), enciphered("A=\"1\"\r\nTYPESERIAL=\"0\"\r\nA=\"2\"\r\nB=\"3\"\r\n")));
    classParam param;
    QVERIFY(param.loadParams(QStringLiteral("P.lupub"), { "B", "SERIAL", "A" }));
    // Columns follow the order of the request, not of the file. SERIAL is not found and gets no
    // column at all, so the names and values stay aligned.
    const QList<QStringList> expected { { "B", "A" }, { "3", "1" } };
    QCOMPARE(param.m_table, expected);
    QCOMPARE(param.getValue(QStringLiteral("SERIAL")), QStringLiteral("NULL"));
}

void tst_TagFileReaders::loaderOnMissingFileKeepsPreviousTable()
{
    QVERIFY(m_root->write(QStringLiteral("P.lupub"), "A=\"1\"\r\nEMPREINTE="));
    classParam param;
    // The table is filled first, so that the failed loads below have something to keep.
    QVERIFY(param.loadParams(QStringLiteral("P.lupub"), { QStringLiteral("ALL") }));

    const QString missing = m_root->path(QStringLiteral("NONE.lupub"));
    // One expected message covers one logged failure, so it is registered again before each read
    // that fails. The text names the full path, although the reader is given the relative one.
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("qERROR: ") + missing + QStringLiteral(" read\n")));
    // A failed open returns false and leaves the table alone. Callers that ignore the result go on
    // with the earlier values.
    QVERIFY(!param.loadParams(QStringLiteral("NONE.lupub"), { QStringLiteral("ALL") }));
    QCOMPARE(param.getValue(QStringLiteral("A")), QStringLiteral("1"));
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("qERROR: ") + missing + QStringLiteral(" read\n")));
    // readParams has no separate failure result: it hands back the earlier table. A caller that
    // must notice a missing file needs loadParams.
    QCOMPARE(
        param.readParams(QStringLiteral("NONE.lupub"), { "A" }), (QList<QStringList> { { "A" }, { "1" } }));

    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("qERROR: ") + missing + QStringLiteral(" read\n")));
    // The two readers report a missing file differently: "PB_OPEN" here, an empty text from
    // getParam below.
    QCOMPARE(getParamCrypt(QStringLiteral("A"), QStringLiteral("NONE.lupub")), QStringLiteral("PB_OPEN"));
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("qERROR: ") + missing + QStringLiteral(" read\n")));
    QCOMPARE(getParam(QStringLiteral("A"), QStringLiteral("NONE.lupub")), QString());
    // Missing command files are normal: no log line for them.
    QCOMPARE(getParam(QStringLiteral("A"), QStringLiteral("DATA/COMMAND.txt")), QString());
}

void tst_TagFileReaders::loaderWithFullPathAndEmptyKeyList()
{
    QVERIFY(m_root->write(QStringLiteral("X/P.lupub"), "A=\"1\"\r\nEMPREINTE="));
    classParam param;
    // loadParamsNoCheck is given the full path, while loadParams takes the name relative to the
    // data root.
    QVERIFY(param.loadParamsNoCheck(m_root->path(QStringLiteral("X/P.lupub")), { "A" }));
    QCOMPARE(param.getValue(QStringLiteral("A")), QStringLiteral("1"));
    // An empty key list is a successful load of nothing. It replaces the entry loaded above with
    // two empty rows.
    QVERIFY(param.loadParams(QStringLiteral("X/P.lupub"), {}));
    QCOMPARE(param.m_table, (QList<QStringList> { {}, {} }));
    // Fills the table again, so that the load of the empty file below can be seen to clear it.
    QVERIFY(param.loadParams(QStringLiteral("X/P.lupub"), { QStringLiteral("ALL") }));
    QVERIFY(m_root->write(QStringLiteral("X/E.lupub"), QByteArray()));
    // An empty file opens and counts as a success, so it clears the table, whereas a missing file
    // leaves the table as it was.
    QVERIFY(param.loadParams(QStringLiteral("X/E.lupub"), { QStringLiteral("ALL") }));
    QCOMPARE(param.m_table, (QList<QStringList> { {}, {} }));
}

void tst_TagFileReaders::sha1HexOfLatin1Bytes()
{
    QCOMPARE(sha1Hex(QStringLiteral("abc")), QStringLiteral("A9993E364706816ABA3E25717850C26C9CD0D89D"));
    QCOMPARE(sha1Hex(QString()), QStringLiteral("DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"));
    // Latin-1, not UTF-8: "é" is the single byte E9.
    QCOMPARE(sha1Hex(QStringLiteral("\u00e9")), QStringLiteral("1599E9FA41EC68C80230491902786BEE889F5BCB"));
    // This fixture is the deciphered text of a golden file, kept as bytes so that the digest can
    // be computed over exactly the same input.
    const QByteArray golden = fixture("enciphered_footprint.plain");
    // "EMPREINTE=" is 10 bytes long, so marker points just behind the = sign, where the quoted
    // digest starts.
    const qsizetype marker = golden.indexOf("EMPREINTE=") + 10;
    // The rest of the file has to be the quoted digest and nothing more, not even a line end.
    QCOMPARE(QByteArray("\"") + sha1Hex(QString::fromLatin1(golden.left(marker))).toLatin1() + "\"",
        golden.mid(marker));
}

void tst_TagFileReaders::fileBaseNameOfPathsAndUrls_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("unix path") << "/home/LUBOX/LUPLAYER/video.mp4"
                               << "video";
    // Backslashes separate folders as slashes do, whatever system the test runs on. The name is
    // cut at its first dot, so clip.final.mp4 gives clip and not clip.final.
    QTest::newRow("windows path") << "C:\\ProgramData\\NORVA\\clip.final.mp4"
                                  << "clip";
    // The last separator of either kind counts: what remains is c.d.e, and the first dot leaves c.
    QTest::newRow("mixed separators") << "C:/a\\b/c.d.e"
                                      << "c";
    QTest::newRow("file URL") << "file:///home/LUBOX/TEMP/Num.jpg"
                              << "Num";
    // In a file URL the escapes are decoded, so %20 becomes a space.
    QTest::newRow("file URL with escapes") << "file:///tmp/mon%20image.png"
                                           << "mon image";
    QTest::newRow("no extension") << "LUPLAYER/README"
                                  << "README";
    QTest::newRow("name only") << "a.b"
                               << "a";
}

void tst_TagFileReaders::fileBaseNameOfPathsAndUrls()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(fileBaseName(path), expected);
}

// The generated main creates a QCoreApplication and needs no display. The moc output is included
// here because the test class is declared in this source file.
QTEST_GUILESS_MAIN(tst_TagFileReaders)
#include "tst_TagFileReaders.moc"
