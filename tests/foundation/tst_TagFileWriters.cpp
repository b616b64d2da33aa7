/*
 * Exercises the writers of KEY="value" tag files, both plain and enciphered, against real files in
 * a temporary data root. Each test puts down a starting file, calls a writer, then compares the
 * bytes left on disk, so a refused or failed write shows up as unchanged content. The two
 * enciphered writers go through one helper, which lets the same expectations run against both.
 * Expected results come from stored fixtures or from deciphering the file and recomputing the
 * SHA-1 footprint. Log messages announced with ignoreMessage are part of the check, because QtTest
 * fails a test whose announced message never arrives.
 */
#include "LogCapture.h"
#include "TagFileFixtures.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "classParam.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// Decoding takes two steps because the deciphered text is itself hexadecimal: decryptKey turns the
// file's digits into another string of digits, and fromHex turns that into the plain bytes.
QByteArray deciphered(const QByteArray &hex)
{
    return QByteArray::fromHex(
        classParam::decryptKey(classParam::dataFileKey(), QString::fromLatin1(hex)).toLatin1());
}

// Collects every log line so a test can check what never reaches the log.
enum Writer { ObjectWriter, FileWriter };

// Sends one write to the chosen enciphered writer. The object variant builds a new classParam for
// each call, so no table loaded earlier can influence the result.
bool writeEnciphered(Writer writer, const QString &path, const QString &key, const QString &value)
{
    if (writer == ObjectWriter) {
        classParam param;
        return param.setParamCrypt(path, key, value);
    }
    return setParamCryptFile(path, key, value);
}

// A name one character short of the file-name limit: the file itself can be read, but no
// temporary file can be made beside it, so every atomic write of it fails (even as root).
QString unwritableName()
{
    return QStringLiteral("DATA/") + QString(250, QLatin1Char('F'));
}
} // namespace

class tst_TagFileWriters : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void setParamBuildsGoldenPlainFile();
    void setParamRewritesLinesInPlace();
    void setParamDropsOnlyFootprintLines();
    void setParamLeavesEncipheredFileUntouched();
    void setParamNeedsParentOfMissingFolder();
    void setParamTellsEncipheredFromPlain_data();
    void setParamTellsEncipheredFromPlain();
    void setParamKeepsBytesOfUntouchedLines();
    void encipheredWritersRefuseUnreadableFile_data();
    void encipheredWritersRefuseUnreadableFile();
    void encipheredWritersReadMarkedFileAsEnciphered();
    void encipheredWritersBuildGoldenFile_data();
    void encipheredWritersBuildGoldenFile();
    void encipheredWritersNeverCreateAFile_data();
    void encipheredWritersNeverCreateAFile();
    void encipheredWritersOnFileWithoutFootprint_data();
    void encipheredWritersOnFileWithoutFootprint();
    void encipheredWriterTurnsPlainFileEnciphered();
    void encipheredWritersMatchWholeKeysOnly_data();
    void encipheredWritersMatchWholeKeysOnly();
    void encipheredWriterKeepsEntriesAfterLeadingFootprint();
    void writeParamsCryptWritesTableWithoutFootprint();
    void writersRefuseLineBreaksAndFootprintKey_data();
    void writersRefuseLineBreaksAndFootprintKey();
    void failedWriteKeepsOldFileAndTable();
    void setParamCryptLogsValueLengthOnly();

private:
    TempDataRoot *m_root = nullptr;
};

void tst_TagFileWriters::init()
{
    // QtTest runs init before each test function and each data row, so every row starts from a new
    // root and no file carries over.
    m_root = new TempDataRoot;
    QVERIFY(m_root->isValid());
}

void tst_TagFileWriters::cleanup()
{
    // Runs after a failed test too, so the root is released even when a QVERIFY returned early.
    delete m_root;
    m_root = nullptr;
}

void tst_TagFileWriters::setParamBuildsGoldenPlainFile()
{
    const QString path = QStringLiteral("DATA/SCREEN.txt");
    // The folder must be absent here, otherwise the next write would not prove that setParam
    // creates both DATA and the file in it.
    QVERIFY(!m_root->exists(QStringLiteral("DATA")));
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("Create file Success!-->") + m_root->path(path)));
    QVERIFY(setParam(QStringLiteral("MARQUE"), QStringLiteral("NORVA"), path));
    // A plain file ends with an empty footprint entry: no quotes, no hash and no line break after
    // it.
    QCOMPARE(m_root->read(path), QByteArray("MARQUE=\"NORVA\"\r\nEMPREINTE="));

    // The value holds its own equals signs and quotes. They are stored unescaped, and the getParam
    // call at the end must still return the whole value rather than stop at the first inner quote.
    QVERIFY(setParam(QStringLiteral("URL"), QStringLiteral("http://h/p?a=b&c=\"d\""), path));
    QVERIFY(setParam(QStringLiteral("VILLE"), QStringLiteral("Orl\u00e9ans"), path));
    QVERIFY(setParam(QStringLiteral("MARQUE"), QStringLiteral("KORVA"), path));
    QCOMPARE(m_root->read(path), fixture("plain_footprint.txt"));

    // The same write again changes nothing.
    QVERIFY(setParam(QStringLiteral("MARQUE"), QStringLiteral("KORVA"), path));
    QCOMPARE(m_root->read(path), fixture("plain_footprint.txt"));
    QCOMPARE(getParam(QStringLiteral("URL"), path), QStringLiteral("http://h/p?a=b&c=\"d\""));
}

void tst_TagFileWriters::setParamRewritesLinesInPlace()
{
    const QString path = QStringLiteral("DATA/NETWORK.txt");
    // The input mixes LF and CRLF and holds a blank line, a line without an equals sign and two A
    // entries. Rewriting A drops the two lines that are no entries, ends the remaining entries
    // with CRLF and gives both A lines the value 9, although they started as 1 and x.
    QVERIFY(m_root->write(path,
        "A=\"1\"\n\ncommentaire\r\nNOMDEDOMAINEDATETIME=\"d\"\r\nA=\"x\"\r\n"
        "B=\"2\"\r\nEMPREINTE="));
    // One message is due for each dropped line: the blank one shows nothing after the equals sign,
    // the other shows its text. They must be announced before the call that logs them.
    QTest::ignoreMessage(QtDebugMsg, "Ligne Corrompue= position=-1");
    QTest::ignoreMessage(QtDebugMsg, "Ligne Corrompue=commentaire position=-1");
    QVERIFY(setParam(QStringLiteral("A"), QStringLiteral("9"), path));
    QCOMPARE(m_root->read(path),
        QByteArray("A=\"9\"\r\nNOMDEDOMAINEDATETIME=\"d\"\r\nA=\"9\"\r\nB=\"2\"\r\nEMPREINTE="));

    // A key that is a prefix of another key is added, and the longer one stays.
    QVERIFY(setParam(QStringLiteral("NOMDEDOMAINE"), QStringLiteral("n"), path));
    QCOMPARE(m_root->read(path),
        QByteArray("A=\"9\"\r\nNOMDEDOMAINEDATETIME=\"d\"\r\nA=\"9\"\r\nB=\"2\"\r\n"
                   "NOMDEDOMAINE=\"n\"\r\nEMPREINTE="));
    QCOMPARE(getParam(QStringLiteral("NOMDEDOMAINEDATETIME"), path), QStringLiteral("d"));
}

void tst_TagFileWriters::setParamDropsOnlyFootprintLines()
{
    const QString path = QStringLiteral("DATA/KOSERVICE.txt");
    // Two lines are real footprints, one filled and in the middle, one empty at the end. Both go
    // and a single empty one is written last. The same text inside the NOTE value, or inside the
    // value being written, must survive, so a search for it anywhere in the line would lose data.
    QVERIFY(m_root->write(path, "NOTE=\"voir EMPREINTE=\"\r\nEMPREINTE=\"ABC\"\r\nB=\"2\"\r\nEMPREINTE="));
    QVERIFY(setParam(QStringLiteral("#200#"), QStringLiteral("REBOOT EMPREINTE="), path));
    QCOMPARE(m_root->read(path),
        QByteArray("NOTE=\"voir EMPREINTE=\"\r\nB=\"2\"\r\n"
                   "#200#=\"REBOOT EMPREINTE=\"\r\nEMPREINTE="));
    QCOMPARE(getParam(QStringLiteral("NOTE"), path), QStringLiteral("voir EMPREINTE="));
}

void tst_TagFileWriters::setParamLeavesEncipheredFileUntouched()
{
    const QString path = QStringLiteral("DATA/BOX.lupub");
    const QByteArray golden = fixture("enciphered_footprint.lupub");
    QVERIFY(m_root->write(path, golden));
    QTest::ignoreMessage(QtDebugMsg,
        qPrintable(QStringLiteral("setParam: fichier chiffré laissé intact-->") + m_root->path(path)));
    // Adding a plain line to enciphered digits would spoil the whole file, so setParam must answer
    // false and leave the bytes as they were.
    QVERIFY(!setParam(QStringLiteral("MARQUE"), QStringLiteral("X"), path));
    QCOMPARE(m_root->read(path), golden);
}

void tst_TagFileWriters::setParamNeedsParentOfMissingFolder()
{
    // Two folder levels are missing here. Only the last folder of a path is created, so
    // DATA/SCREEN.txt works in an empty root while A/B/C.txt fails, and A must not be left behind.
    const QString path = QStringLiteral("A/B/C.txt");
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("Create file Failed!!!!-->") + m_root->path(path)));
    // The second message quotes the path as the caller gave it, whereas the first one quotes the
    // full path.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("qERROR: ") + path + " write\n"));
    QVERIFY(!setParam(QStringLiteral("K"), QStringLiteral("v"), path));
    QVERIFY(!m_root->exists(QStringLiteral("A")));
}

void tst_TagFileWriters::setParamTellsEncipheredFromPlain_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("enciphered");
    const QByteArray hex = enciphered("A=\"1\"\r\n");
    QTest::newRow("enciphered") << hex << true;
    // Lower-case digits and a line break after the sixth digit must not hide that the file is
    // enciphered.
    QTest::newRow("enciphered, lower case and wrapped") << hex.toLower().insert(6, "\r\n") << true;
    QTest::newRow("enciphered after a byte-order mark") << "\xEF\xBB\xBF" + hex << true;
    QTest::newRow("enciphered, trailing NUL and ^Z") << hex + '\0' + "\x1A" << true;
    // Hexadecimal digits are not enough: one other character makes the file plain.
    QTest::newRow("hex digits, one other at the end") << hex + 'G' << false;
    QTest::newRow("hex digits, one other at the start") << '#' + hex << false;
    QTest::newRow("entries of hex letters") << QByteArray("CAFE=\"BEEF\"\r\nEMPREINTE=") << false;
    // A file of nothing but white space holds no digits, so it counts as plain and may be written.
    QTest::newRow("blank") << QByteArray(" \r\n") << false;
}

void tst_TagFileWriters::setParamTellsEncipheredFromPlain()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, enciphered);
    const QString path = QStringLiteral("DATA/F.txt");
    QVERIFY(m_root->write(path, content));
    // The write must succeed exactly when the content is plain, hence the negated flag. The
    // fetched flag hides the fixture function of the same name inside this test.
    QCOMPARE(setParam(QStringLiteral("K"), QStringLiteral("v"), path), !enciphered);
    if (enciphered)
        QCOMPARE(m_root->read(path), content);
    else
        QVERIFY(m_root->read(path).endsWith("K=\"v\"\r\nEMPREINTE="));
}

void tst_TagFileWriters::setParamKeepsBytesOfUntouchedLines()
{
    // One Latin-1 line among UTF-8 ones: the writer changes its key's line and no other byte.
    const QString path = QStringLiteral("DATA/F.txt");
    const QByteArray stray = fixture("plain_stray_byte.txt");
    QVERIFY(m_root->write(path, stray));
    QVERIFY(setParam(QStringLiteral("VILLE"), QStringLiteral("Nantes"), path));
    QByteArray expected = stray;
    // The literal is split after the last escape because the next letter, a, is also a hexadecimal
    // digit and would otherwise be read as part of that escape.
    expected.replace("VILLE=\"Orl\xc3\xa9"
                     "ans\"",
        "VILLE=\"Nantes\"");
    QCOMPARE(m_root->read(path), expected);
    QVERIFY(setParam(QStringLiteral("PAYS"), QStringLiteral("France"), path));
    // A new entry goes directly in front of the footprint, which stays the last line.
    expected.replace("EMPREINTE=", "PAYS=\"France\"\r\nEMPREINTE=");
    QCOMPARE(m_root->read(path), expected);
    // Reading must give the right accents for both lines, whichever of the two encodings each is
    // stored in.
    QCOMPARE(getParam(QStringLiteral("RUE"), path), QStringLiteral("All\u00e9e des \u00c9rables"));
    QCOMPARE(getParam(QStringLiteral("NOTE"), path), QStringLiteral("caf\u00e9 cr\u00e8me"));
}

void tst_TagFileWriters::encipheredWritersRefuseUnreadableFile_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray hex = fixture("enciphered_footprint.lupub");
    QByteArray damaged = hex;
    // One digit in the middle is replaced, so the file is neither clean hexadecimal nor text with
    // entries.
    damaged[damaged.size() / 2] = '#';
    QTest::newRow("stray byte inside the hexadecimal") << damaged;
    QTest::newRow("UTF-16 mark before the hexadecimal") << "\xFF\xFE" + hex;
    // Plain text is refused here only because it holds no entry; a plain file with entries is
    // accepted and becomes enciphered, as a later test shows.
    QTest::newRow("text without entries") << QByteArray("bonjour\r\n");
}

void tst_TagFileWriters::encipheredWritersRefuseUnreadableFile()
{
    QFETCH(QByteArray, content);
    const QString path = QStringLiteral("DATA/BOX.lupub");
    QVERIFY(m_root->write(path, content));
    for (const Writer writer : { ObjectWriter, FileWriter }) {
        // Announced inside the loop because each announcement is used up by one message, and each
        // writer logs its own. The pattern leaves the text around the fixed words open.
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(QStringLiteral("fichier illisible laissé intact-->")));
        QVERIFY(!writeEnciphered(writer, path, QStringLiteral("MARQUE"), QStringLiteral("X")));
        QCOMPARE(m_root->read(path), content);
    }
}

void tst_TagFileWriters::encipheredWritersReadMarkedFileAsEnciphered()
{
    // Every old entry survives the rewrite of a file with a mark and a trailing ^Z.
    const QString path = QStringLiteral("DATA/BOX.lupub");
    QVERIFY(m_root->write(path, fixture("enciphered_bom.lupub")));
    QVERIFY(setParamCryptFile(path, QStringLiteral("MARQUE"), QStringLiteral("X")));
    QCOMPARE(getParamCrypt(QStringLiteral("MARQUE"), path), QStringLiteral("X"));
    QCOMPARE(getParamCrypt(QStringLiteral("NUMEROSERIE"), path), QStringLiteral("SN-0042"));
    // The byte-order mark is accepted on reading but not written back.
    QVERIFY(!m_root->read(path).startsWith("\xEF\xBB\xBF"));
}

void tst_TagFileWriters::encipheredWritersBuildGoldenFile_data()
{
    // The writer travels as an int, so the enum needs no metatype declaration; the tests cast it
    // back.
    QTest::addColumn<int>("writer");
    QTest::newRow("setParamCrypt") << int(ObjectWriter);
    QTest::newRow("setParamCryptFile") << int(FileWriter);
}

void tst_TagFileWriters::encipheredWritersBuildGoldenFile()
{
    QFETCH(int, writer);
    const auto w = Writer(writer);
    const QString path = QStringLiteral("DATA/BOX.lupub");
    // The file is created empty first, because these writers refuse a missing file but accept an
    // empty one.
    QVERIFY(m_root->write(path, QByteArray()));

    QVERIFY(writeEnciphered(w, path, QStringLiteral("MARQUE"), QStringLiteral("NORVA")));
    // The footprint is the SHA-1 of the text up to and including EMPREINTE= but without the quoted
    // hash. For one entry, the hashed text is MARQUE="NORVA", CRLF, EMPREINTE=.
    QCOMPARE(deciphered(m_root->read(path)),
        QByteArray("MARQUE=\"NORVA\"\r\nEMPREINTE=\"")
            + sha1Hex(QStringLiteral("MARQUE=\"NORVA\"\r\nEMPREINTE=")).toLatin1() + "\"");
    QVERIFY(writeEnciphered(w, path, QStringLiteral("NUMEROSERIE"), QStringLiteral("SN-0042")));
    QVERIFY(writeEnciphered(w, path, QStringLiteral("VILLE"), QStringLiteral("Orl\u00e9ans")));
    QVERIFY(writeEnciphered(w, path, QStringLiteral("MARQUE"), QStringLiteral("KORVA")));
    QCOMPARE(m_root->read(path), fixture("enciphered_footprint.lupub"));

    // Writing the value already present must give the same bytes again, so the footprint is
    // computed afresh and not piled on top of the old one.
    QVERIFY(writeEnciphered(w, path, QStringLiteral("MARQUE"), QStringLiteral("KORVA")));
    QCOMPARE(m_root->read(path), fixture("enciphered_footprint.lupub"));
}

void tst_TagFileWriters::encipheredWritersNeverCreateAFile_data()
{
    encipheredWritersBuildGoldenFile_data();
}

void tst_TagFileWriters::encipheredWritersNeverCreateAFile()
{
    QFETCH(int, writer);
    const QString path = QStringLiteral("DATA/BOX.lupub");
    // The failure is reported as a read error: the old content is loaded before anything is
    // written.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("qERROR: ") + m_root->path(path) + " read\n"));
    QVERIFY(!writeEnciphered(Writer(writer), path, QStringLiteral("MARQUE"), QStringLiteral("NORVA")));
    // Unlike setParam, these writers must not create the folder either.
    QVERIFY(!m_root->exists(QStringLiteral("DATA")));
}

void tst_TagFileWriters::encipheredWritersOnFileWithoutFootprint_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<QString>("golden");
    // Changing a key: the object's writer puts an LF before the new footprint, the file writer
    // does not.
    QTest::newRow("setParamCrypt") << int(ObjectWriter) << "nofootprint_then_setParamCrypt.lupub";
    QTest::newRow("setParamCryptFile") << int(FileWriter) << "nofootprint_then_setParamCryptFile.lupub";
}

void tst_TagFileWriters::encipheredWritersOnFileWithoutFootprint()
{
    QFETCH(int, writer);
    QFETCH(QString, golden);
    const QString path = QStringLiteral("LUPLAYER/DATA/PLAYER.lupub");
    // The folders are made by hand because writeParamsCrypt creates none.
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("LUPLAYER/DATA"))));
    // The table is two parallel lists, keys then values: PLAYLISTNAME goes with Accueil and
    // NOMPLAYER with Hall. No footprint is added, which gives the starting state this test needs.
    QVERIFY(writeParamsCrypt({ { "PLAYLISTNAME", "NOMPLAYER" }, { "Accueil", "Hall" } }, path));
    QCOMPARE(m_root->read(path), fixture("enciphered_nofootprint.lupub"));

    QVERIFY(writeEnciphered(Writer(writer), path, QStringLiteral("PLAYLISTNAME"), QStringLiteral("Soir")));
    QCOMPARE(m_root->read(path), fixture(golden));

    // A new key in a file without footprint gets no blank line from either writer.
    QVERIFY(writeParamsCrypt({ { "PLAYLISTNAME" }, { "Accueil" } }, path));
    QVERIFY(writeEnciphered(Writer(writer), path, QStringLiteral("NOMPLAYER"), QStringLiteral("Hall")));
    const QByteArray text("PLAYLISTNAME=\"Accueil\"\r\nNOMPLAYER=\"Hall\"\r\nEMPREINTE=");
    QCOMPARE(
        deciphered(m_root->read(path)), text + "\"" + sha1Hex(QString::fromLatin1(text)).toLatin1() + "\"");
}

void tst_TagFileWriters::encipheredWriterTurnsPlainFileEnciphered()
{
    // The file has the extension of an enciphered file but plain content. The content decides how
    // it is read, and one write enciphers all of it, old entries included.
    const QString path = QStringLiteral("MAKER.lupub");
    QVERIFY(m_root->write(path, fixture("plain_footprint.txt")));
    QVERIFY(setParamCryptFile(path, QStringLiteral("NUMEROSERIE"), QStringLiteral("SN-0042")));
    QCOMPARE(m_root->read(path), fixture("plain_then_setParamCryptFile.lupub"));
    QCOMPARE(getParamCrypt(QStringLiteral("VILLE"), path), QStringLiteral("Orl\u00e9ans"));
}

void tst_TagFileWriters::encipheredWritersMatchWholeKeysOnly_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("prefix of a longer key is added")
        << QByteArray("NOMDEDOMAINEDATETIME=\"d\"\r\n") << "NOMDEDOMAINE"
        << QByteArray("NOMDEDOMAINEDATETIME=\"d\"\r\nNOMDEDOMAINE=\"v\"\r\n");
    // SERIAL also ends the key TYPESERIAL, so a match that did not start at the line's beginning
    // would change the wrong entry.
    QTest::newRow("tail of an earlier key is added") << QByteArray("TYPESERIAL=\"1\"\r\n") << "SERIAL"
                                                     << QByteArray("TYPESERIAL=\"1\"\r\nSERIAL=\"v\"\r\n");
    // Here A="old" appears first inside the NOTE value and then as an entry of its own; only the
    // second may change.
    QTest::newRow("key text inside a value stays") << QByteArray("NOTE=\"A=\"old\"\r\nA=\"old\"\r\n") << "A"
                                                   << QByteArray("NOTE=\"A=\"old\"\r\nA=\"v\"\r\n");
    // The enciphered writer replaces the entries that hold the key's first value, so A="older"
    // stays. The plain writer differs: it changes all lines of the key, whatever their values.
    QTest::newRow("every entry with the old value changes")
        << QByteArray("A=\"old\"\r\nB=\"2\"\r\nA=\"old\"\r\nA=\"older\"\r\n") << "A"
        << QByteArray("A=\"v\"\r\nB=\"2\"\r\nA=\"v\"\r\nA=\"older\"\r\n");
}

void tst_TagFileWriters::encipheredWritersMatchWholeKeysOnly()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);

    const QString path = QStringLiteral("CHEKSUM.lupub");
    // The starting footprint of four zeros does not match the text. The write goes ahead and
    // replaces it with a correct one.
    QVERIFY(m_root->write(path, enciphered(before + "EMPREINTE=\"0000\"")));
    QVERIFY(setParamCryptFile(path, key, QStringLiteral("v")));
    QCOMPARE(deciphered(m_root->read(path)),
        after + "EMPREINTE=\"" + sha1Hex(QString::fromLatin1(after + "EMPREINTE=")).toLatin1() + "\"");
}

void tst_TagFileWriters::encipheredWriterKeepsEntriesAfterLeadingFootprint()
{
    const QString path = QStringLiteral("P.lupub");
    // The old footprint stands before the entry. The rewrite must move it to the end without
    // cutting off what followed it.
    QVERIFY(m_root->write(path, enciphered("EMPREINTE=\"0000\"\r\nA=\"1\"\r\n")));
    QVERIFY(setParamCryptFile(path, QStringLiteral("B"), QStringLiteral("2")));
    const QByteArray text("A=\"1\"\r\nB=\"2\"\r\nEMPREINTE=");
    QCOMPARE(
        deciphered(m_root->read(path)), text + "\"" + sha1Hex(QString::fromLatin1(text)).toLatin1() + "\"");
}

void tst_TagFileWriters::writeParamsCryptWritesTableWithoutFootprint()
{
    // An empty table is valid and gives an empty file, not a failure.
    QVERIFY(writeParamsCrypt({ {}, {} }, QStringLiteral("EMPTY.lupub")));
    QVERIFY(m_root->exists(QStringLiteral("EMPTY.lupub")));
    QCOMPARE(m_root->read(QStringLiteral("EMPTY.lupub")), QByteArray());

    const QString missingFolder = m_root->path(QStringLiteral("NONE/P.lupub"));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("qERROR: ") + missingFolder + " write\n"));
    QVERIFY(!writeParamsCrypt({ { "A" }, { "1" } }, QStringLiteral("NONE/P.lupub")));
    QVERIFY(!m_root->exists(QStringLiteral("NONE")));

    // Two identical texts give identical files.
    QVERIFY(writeParamsCrypt({ { "A" }, { "1" } }, QStringLiteral("ONE.lupub")));
    QVERIFY(writeParamsCrypt({ { "A" }, { "1" } }, QStringLiteral("TWO.lupub")));
    const QByteArray one = m_root->read(QStringLiteral("ONE.lupub"));
    QCOMPARE(one, m_root->read(QStringLiteral("TWO.lupub")));
    // Each byte of text becomes two digits with no padding: A="1" and CRLF make 7 bytes, hence 14
    // digits. The subtraction removes the terminating NUL that sizeof counts.
    QCOMPARE(one.size(), 2 * qsizetype(sizeof("A=\"1\"\r\n") - 1));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(QString::fromLatin1(one)).hasMatch());
}

void tst_TagFileWriters::writersRefuseLineBreaksAndFootprintKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Written as it stands, this value would close its own line and start a second entry,
    // ADMIN="1".
    QTest::newRow("LF in value") << "A"
                                 << "1\"\r\nADMIN=\"1";
    QTest::newRow("CR in value") << "A"
                                 << "1\r";
    QTest::newRow("LF in key") << "X\nA"
                               << "1";
    // The footprint belongs to the writers, so a caller may not set it like an ordinary key.
    QTest::newRow("footprint key") << "EMPREINTE"
                                   << "forged";
    // Keys that read back as another key.
    QTest::newRow("equals and quotes in key") << "MARQUE=\"EVIL\" X"
                                              << "v";
    QTest::newRow("equals in key") << "A=B"
                                   << "v";
    QTest::newRow("quote in key") << "A\"B"
                                  << "v";
    // Joined from pieces because a C string converted to QString would end at the NUL and leave
    // only A.
    QTest::newRow("NUL in key") << QStringLiteral("A") + QChar(0) + QStringLiteral("B") << "v";
}

void tst_TagFileWriters::writersRefuseLineBreaksAndFootprintKey()
{
    QFETCH(QString, key);
    QFETCH(QString, value);

    const QByteArray plain("A=\"0\"\r\nEMPREINTE=");
    const QByteArray cipher = fixture("enciphered_footprint.lupub");
    QVERIFY(m_root->write(QStringLiteral("P.txt"), plain));
    QVERIFY(m_root->write(QStringLiteral("E.lupub"), cipher));

    QVERIFY(!setParam(key, value, QStringLiteral("P.txt")));
    classParam param;
    QVERIFY(!param.setParamCrypt(QStringLiteral("E.lupub"), key, value));
    QVERIFY(!setParamCryptFile(QStringLiteral("E.lupub"), key, value));
    // The footprint key is left out for writeParamsCrypt, which writes a table without adding any
    // footprint of its own.
    if (key != QLatin1String("EMPREINTE"))
        QVERIFY(!writeParamsCrypt({ { key }, { value } }, QStringLiteral("E.lupub")));
    // Compared once after all the calls, so a change made by any one of the refused writes is
    // caught.
    QCOMPARE(m_root->read(QStringLiteral("P.txt")), plain);
    QCOMPARE(m_root->read(QStringLiteral("E.lupub")), cipher);
}

void tst_TagFileWriters::failedWriteKeepsOldFileAndTable()
{
    const QString path = unwritableName();
    const QByteArray golden = fixture("enciphered_footprint.lupub");
    QVERIFY(m_root->write(path, golden));

    classParam param;
    // The table is loaded before the failing write, so that the old value can be checked
    // afterwards.
    QVERIFY(param.loadParams(path, { QStringLiteral("ALL") }));
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("qERROR: ") + m_root->path(path) + " write\n"));
    QVERIFY(!param.setParamCrypt(path, QStringLiteral("MARQUE"), QStringLiteral("X")));
    // The table may change only after the file has been written; otherwise the object would answer
    // X while the disk still holds KORVA.
    QCOMPARE(param.getValue(QStringLiteral("MARQUE")), QStringLiteral("KORVA"));
    QVERIFY(!setParamCryptFile(path, QStringLiteral("MARQUE"), QStringLiteral("X")));
    QCOMPARE(m_root->read(path), golden);

    // Swapping the last letter keeps the name at the same length, so the plain file meets the same
    // limit without overwriting the enciphered one.
    const QString plainPath = path.left(path.size() - 1) + QLatin1Char('P');
    QVERIFY(m_root->write(plainPath, fixture("plain_footprint.txt")));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("qERROR: ") + plainPath + " write\n"));
    QVERIFY(!setParam(QStringLiteral("MARQUE"), QStringLiteral("X"), plainPath));
    QCOMPARE(m_root->read(plainPath), fixture("plain_footprint.txt"));

    // After a good write the object answers the new value without reloading; unknown keys
    // are not added to its table.
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"), golden));
    // The same object is loaded again with a single key, which replaces the full table from the
    // first load.
    QVERIFY(param.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("MARQUE") }));
    QVERIFY(
        param.setParamCrypt(QStringLiteral("DATA/BOX.lupub"), QStringLiteral("MARQUE"), QStringLiteral("X")));
    QVERIFY(
        param.setParamCrypt(QStringLiteral("DATA/BOX.lupub"), QStringLiteral("NEW"), QStringLiteral("1")));
    // NEW has reached the file, as the next check proves, but the table still holds only the key
    // that was asked for.
    QCOMPARE(param.m_table, (QList<QStringList> { { "MARQUE" }, { "X" } }));
    QCOMPARE(getParamCrypt(QStringLiteral("NEW"), QStringLiteral("DATA/BOX.lupub")), QStringLiteral("1"));
}

void tst_TagFileWriters::setParamCryptLogsValueLengthOnly()
{
    const QString path = QStringLiteral("DATA/BOX.lupub");
    QVERIFY(m_root->write(path, fixture("enciphered_footprint.lupub")));
    // The capture must exist before the write, since it has to see the lines logged during that
    // call.
    LogCapture log;
    classParam param;
    QVERIFY(param.setParamCrypt(path, QStringLiteral("NUMEROSERIE"), QStringLiteral("SECRET-77")));

    // SECRET-77 has 9 characters, and that count is all the log may tell about the value.
    QVERIFY(LogCapture::lines().contains(
        QStringLiteral("setParamCrypt: BALISE:NUMEROSERIE TEXT:(9 caractères)")));
    QVERIFY(LogCapture::lines().contains(QStringLiteral("PATH FILE:") + m_root->path(path)));
    // On failure the offending log line is printed as the message.
    QVERIFY2(LogCapture::lineContaining(QStringLiteral("SECRET")).isEmpty(),
        qPrintable(LogCapture::lineContaining(QStringLiteral("SECRET"))));
}

QTEST_GUILESS_MAIN(tst_TagFileWriters)
#include "tst_TagFileWriters.moc"
