/*
 * Runs initMaker() against real files in a temporary data root, then compares the values published
 * through classVersion, the bytes left in MAKER.lupub and the copy kept in MAKER.txt. init() gives
 * a test its root and platform; a test that needs others calls startOn() before it writes a file,
 * since that call replaces the root. Some tests run initMaker() twice, because the start that
 * creates or rewrites MAKER.lupub leaves MAKER.txt alone and the next start reads what was stored.
 * Product type and platform are separate inputs: TELECOMMANDE follows the first, the file's place
 * the second.
 */
#include "BuildSettings.h"
#include "MakerFiles.h"
#include "MakerPreset.h"
#ifdef Q_OS_LINUX
#include "NameEvents.h"
#endif
#include "PlatformInfo.h"
#include "StartupValues.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "classParam.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {
// Names relative to the data root. MAKER.lupub is accepted plain or enciphered and is read back
// with getParamCrypt(); MAKER.txt is plain text and is read with getParam().
const QString kMaker = QStringLiteral("MAKER.lupub");
const QString kMakerTxt = QStringLiteral("MAKER.txt");

// Has no final slash, unlike makerServer(). Both are compared as whole strings, so the difference
// matters.
QString makerWebSocket()
{
    return QLatin1String("wss://") + QLatin1String(BuildSettings::makerWebSocketHost);
}

QString makerServer()
{
    return QLatin1String("https://") + QLatin1String(BuildSettings::makerHost) + QLatin1Char('/');
}

// Produces the stored form of a tag file from its plain text. Latin-1 maps one byte to one
// character in both directions, so the conversions around cryptKey() lose nothing.
QByteArray enciphered(const QByteArray &text)
{
    return classParam::cryptKey(classParam::dataFileKey(), QString::fromLatin1(text)).toLatin1();
}

// Keys of a tag file in file order, whatever its form.
QStringList keysOf(const QString &relativeName)
{
    classParam store;
    store.loadParams(relativeName, { QStringLiteral("ALL") });
    return store.m_table.value(0);
}

// Picks a value by product type: rule("raspbian", "1", "0") gives "1", and any other type, such as
// "debian", gives "0". The match is exact and does not look at the platform given to classVersion.
QString rule(const QString &productType, const char *onRaspbian, const char *elsewhere)
{
    return QLatin1String(productType == QLatin1String("raspbian") ? onRaspbian : elsewhere);
}
} // namespace

// Q_OBJECT inside a .cpp file needs the .moc include at the end, or the class has no meta-object
// and the slots cannot be found. Qt Test takes a slot ending in _data as the row source of the
// slot with the same stem.
class tst_MakerFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void makerFilePlace_data();
    void makerFilePlace();
    void missingFileIsCreatedFromPreset_data();
    void missingFileIsCreatedFromPreset();
    void brandWordFromFileChoosesPreset_data();
    void brandWordFromFileChoosesPreset();
    void fileValuesOverridePreset();
    void emptyFileValuesKeepPreset_data();
    void emptyFileValuesKeepPreset();
    void typeSerialFlag_data();
    void typeSerialFlag();
    void webSocketCompletion_data();
    void webSocketCompletion();
    void calderieFileIsRewrittenFromPreset();
    void makerTxtKeepsOtherKeys();
    void makerTxtThatCannotBeCreatedIsSkipped();
    void firstStartPutsEachFileInPlaceOnce();
    void dorvaneTakesServerList();
    void unreadableFileLeavesPreset();

private:
    // Held by pointer so that startOn() can replace the root in the middle of a test.
    std::unique_ptr<TempDataRoot> m_root;
    void startOn(const QString &productType, const QString &platform);
};

// Runs before the first _data function, so the Android path computed in makerFilePlace_data()
// already points to the test location and not to the user's own folder.
void tst_MakerFiles::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_MakerFiles::init()
{
    startOn(QStringLiteral("debian"), QStringLiteral("raspberry5"));
}

// The platform is global state in classVersion and would carry over into the next test if it were
// not cleared.
void tst_MakerFiles::cleanup()
{
    m_root.reset();
    classVersion::setSystem(QString());
}

void tst_MakerFiles::startOn(const QString &productType, const QString &platform)
{
    // Assigning the new root directly would build it while the old one still exists. The reset
    // first means that two roots are not alive together.
    m_root.reset();
    m_root = std::make_unique<TempDataRoot>(productType);
    QVERIFY(m_root->isValid());
    classVersion::setSystem(platform);
}

void tst_MakerFiles::makerFilePlace_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("expected");
    QTest::newRow("windows") << "windows" << QCoreApplication::applicationDirPath() + "/MAKER.lupub";
    QTest::newRow("android") << "android"
                             << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            + "/NORVA/KoBox/MAKER.lupub";
    // An empty expectation stands for the data root. Qt Test calls the _data function before
    // init(), so the root of the coming test does not exist yet and its path cannot be put in the
    // row.
    QTest::newRow("linux") << "raspberry4" << QString();
}

void tst_MakerFiles::makerFilePlace()
{
    QFETCH(QString, platform);
    QFETCH(QString, expected);
    classVersion::setSystem(platform);
    QCOMPARE(makerLupubPath(), expected.isEmpty() ? m_root->path(kMaker) : expected);
}

void tst_MakerFiles::missingFileIsCreatedFromPreset_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("platform");
    QTest::newRow("raspbian") << "raspbian"
                              << "raspberry4";
    QTest::newRow("debian") << "debian"
                            << "raspberry5";
}

// A start without MAKER.lupub must write the preset of the built-in brand word, enciphered and
// with its keys in a fixed order. The two rows differ in product type, which swaps the flags:
// raspbian gives TELECOMMANDE "1" and TYPESERIAL "0", debian gives "0" and "1".
void tst_MakerFiles::missingFileIsCreatedFromPreset()
{
    QFETCH(QString, productType);
    QFETCH(QString, platform);
    startOn(productType, platform);
    // Must come before initMaker(). Qt Test then swallows this exact message once, and fails the
    // test if it does not appear.
    QTest::ignoreMessage(QtDebugMsg,
        qPrintable(QStringLiteral("qERROR: Le fichier MAKER n'existe pas:") + m_root->path(kMaker)
            + QStringLiteral(" read\n")));
    initMaker();

    // The expectation comes from the same preset table that tst_MakerPreset checks value by value,
    // so this test depends on the brand of the build without naming it.
    const MakerPreset preset = MakerPreset::forBrand(QLatin1String(BuildSettings::brandWord), productType);
    QCOMPARE(classVersion::Marque(), preset.marque);
    QCOMPARE(classVersion::Telecommande(), rule(productType, "1", "0"));
    QCOMPARE(classVersion::TypeSerial(), rule(productType, "0", "1"));
    QCOMPARE(classVersion::WebSocket(), preset.webSocket);

    // Enciphered: only hexadecimal digits, no readable marker.
    const QByteArray raw = m_root->read(kMaker);
    QVERIFY(!raw.isEmpty());
    QVERIFY(!raw.contains("EMPREINTE"));
    // fromHex() skips characters that are not hexadecimal digits, so the round trip gives back the
    // same bytes only if the file holds nothing but upper-case digits, in an even number.
    QCOMPARE(QByteArray::fromHex(raw).toHex().toUpper(), raw);

    // The keys in file order. TYPESERIAL is not among them: the flag was published above but is
    // not stored. EMPREINTE closes the file.
    const QStringList order { "MARQUE", "MODEL", "VERSIONNAME", "NOMCOMPTEASSOCIATION", "NOMDEDOMAINE",
        "NOMDEDOMAINEDATETIME", "NOMDEDOMAINEPRODUCTION", "BACKGROUND", "LOGO", "SYSTEMTRAYTIME", "MOVEX",
        "MOVEY", "SCREENW", "SCREENH", "TELECOMMANDE", "WEBSOCKET" };
    QCOMPARE(keysOf(kMaker), order + QStringList { "EMPREINTE" });
    // Matched to the key list by index: position 9 is SYSTEMTRAYTIME "0", positions 10 to 13 are
    // the four "-1" of place and size, 14 is TELECOMMANDE and 15 WEBSOCKET. A key added to one
    // list needs its value at the same index here.
    const QStringList expected { preset.marque, preset.model, preset.versionName, preset.nomCompteAssociation,
        preset.nomDeDomaine, preset.nomDeDomaineDateTime, preset.nomDeDomaineProduction, preset.background,
        preset.logo, "0", "-1", "-1", "-1", "-1", rule(productType, "1", "0"), preset.webSocket };
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(getParamCrypt(order.at(i), kMaker), expected.at(i));
    // The start that creates MAKER.lupub does not write MAKER.txt; the second start below does.
    QVERIFY(!m_root->exists(kMakerTxt));

    // The next start reads the file it created and repairs nothing.
    const QByteArray created = m_root->read(kMaker);
    initMaker();
    QCOMPARE(classVersion::NomDeDomaine(), preset.nomDeDomaine);
    QCOMPARE(m_root->read(kMaker), created);
    QVERIFY(m_root->exists(kMakerTxt));
}

void tst_MakerFiles::brandWordFromFileChoosesPreset_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<bool>("encipheredFixture");
    QTest::newRow("raspbian, plain file") << "raspbian" << false;
    QTest::newRow("debian, enciphered file") << "debian" << true;
}

// With only a brand word in the file, the remaining values must come from that brand's preset. One
// row uses a plain file and the other an enciphered one, so both forms have to be recognised on
// reading.
void tst_MakerFiles::brandWordFromFileChoosesPreset()
{
    QFETCH(QString, productType);
    QFETCH(bool, encipheredFixture);
    startOn(productType, productType == QLatin1String("raspbian") ? "raspberry4" : "raspberry5");
    const QByteArray text("MARQUE=\"KPX\"\r\nEMPREINTE=");
    QVERIFY(m_root->write(kMaker, encipheredFixture ? enciphered(text) : text));
    initMaker();

    // The KPX preset itself carries the marque NORVA. The word in the file wins over it, while
    // VERSIONNAME, absent from the file, comes from the preset.
    QCOMPARE(classVersion::Marque(), QStringLiteral("KPX"));
    QCOMPARE(classVersion::Model(), QStringLiteral("KoBox"));
    QCOMPARE(classVersion::VersionName(), QStringLiteral("KPX"));
    QCOMPARE(classVersion::NomCompteAssociation(), QStringLiteral("31100_KPX"));
    QCOMPARE(classVersion::NomDeDomaine(), makerServer());
    QCOMPARE(classVersion::SystemTrayTime(), QStringLiteral("0"));
    QCOMPARE(classVersion::MoveX(), QStringLiteral("-1"));
    QCOMPARE(classVersion::ScreenH(), QStringLiteral("-1"));
    const QString telecommande = rule(productType, "1", "0");
    QCOMPARE(classVersion::Telecommande(), telecommande);
    QCOMPARE(classVersion::WebSocket(), makerWebSocket());

    // The maker's address is stored back; nothing else is added.
    QCOMPARE(getParamCrypt(QStringLiteral("WEBSOCKET"), kMaker), makerWebSocket());
    // WEBSOCKET was added in front of EMPREINTE, which stays last. Other preset values, such as
    // MODEL, are published but not stored. The extra parentheses keep the commas of the list
    // inside one macro argument.
    QCOMPARE(keysOf(kMaker), (QStringList { "MARQUE", "WEBSOCKET", "EMPREINTE" }));

    // Compared as raw bytes, which also proves that MAKER.txt is not enciphered, that its lines
    // end in CR LF and that nothing follows the closing EMPREINTE=.
    QCOMPARE(m_root->read(kMakerTxt),
        QByteArray("MARQUE=\"KPX\"\r\nMODEL=\"KoBox\"\r\nSYSTEMTRAYTIME=\"0\"\r\n"
                   "TELECOMMANDE=\"")
            + telecommande.toLatin1() + "\"\r\nEMPREINTE=");
}

// The values are chosen to differ from the presets, so one taken from the wrong source shows up.
// TELECOMMANDE "7", for example, can come neither from the platform rule nor from a fixed preset.
void tst_MakerFiles::fileValuesOverridePreset()
{
    QVERIFY(m_root->write(kMaker,
        enciphered("MARQUE=\"ACME\"\r\nMODEL=\"Tower\"\r\nVERSIONNAME=\"VDR\"\r\n"
                   "NOMCOMPTEASSOCIATION=\"75001_ACME\"\r\n"
                   "NOMDEDOMAINE=\"https://main.example.org/\"\r\n"
                   "NOMDEDOMAINEDATETIME=\"http://time.example.org/\"\r\n"
                   "NOMDEDOMAINEPRODUCTION=\"http://prod.example.org/\"\r\n"
                   "LOGO=\":/images/acme.png\"\r\nSYSTEMTRAYTIME=\"30\"\r\n"
                   "MOVEX=\"10\"\r\nMOVEY=\"20\"\r\nSCREENW=\"1280\"\r\n"
                   "SCREENH=\"720\"\r\nTELECOMMANDE=\"7\"\r\n"
                   "WEBSOCKET=\"wss://rc.example.org\"\r\nEMPREINTE=")));
    // Taken before the start. A file that already has a WEBSOCKET value needs no completion and
    // must keep its bytes.
    const QByteArray before = m_root->read(kMaker);
    initMaker();

    const QStringList actual { classVersion::Marque(), classVersion::Model(), classVersion::VersionName(),
        classVersion::NomCompteAssociation(), classVersion::NomDeDomaine(),
        classVersion::NomDeDomaineDateTime(), classVersion::NomDeDomaineProduction(), classVersion::Logo(),
        classVersion::SystemTrayTime(), classVersion::MoveX(), classVersion::MoveY(), classVersion::ScreenW(),
        classVersion::ScreenH(), classVersion::Telecommande(), classVersion::WebSocket() };
    const QStringList expected { "ACME", "Tower", "VDR", "75001_ACME", "https://main.example.org/",
        "http://time.example.org/", "http://prod.example.org/", ":/images/acme.png", "30", "10", "20", "1280",
        "720", "7", "wss://rc.example.org" };
    QCOMPARE(actual, expected);
    QCOMPARE(m_root->read(kMaker), before);
    QCOMPARE(getParam(QStringLiteral("MARQUE"), kMakerTxt), QStringLiteral("ACME"));
    QCOMPARE(getParam(QStringLiteral("MODEL"), kMakerTxt), QStringLiteral("Tower"));
    QCOMPARE(getParam(QStringLiteral("SYSTEMTRAYTIME"), kMakerTxt), QStringLiteral("30"));
    QCOMPARE(getParam(QStringLiteral("TELECOMMANDE"), kMakerTxt), QStringLiteral("7"));
}

void tst_MakerFiles::emptyFileValuesKeepPreset_data()
{
    QTest::addColumn<QString>("productType");
    QTest::newRow("raspbian") << "raspbian";
    QTest::newRow("debian") << "debian";
}

// A key that is present but empty counts as having no value. The platform stays raspberry4 in both
// rows, so the different TELECOMMANDE results can only come from the product type.
void tst_MakerFiles::emptyFileValuesKeepPreset()
{
    QFETCH(QString, productType);
    startOn(productType, QStringLiteral("raspberry4"));
    // DORVANE's fixed TELECOMMANDE "0" gives way to the platform rule when the file has none.
    QVERIFY(m_root->write(kMaker,
        "MARQUE=\"DORVANE\"\r\nMODEL=\"\"\r\nLOGO=\"\"\r\nSYSTEMTRAYTIME=\"\"\r\n"
        "MOVEX=\"\"\r\nTELECOMMANDE=\"\"\r\nEMPREINTE="));
    initMaker();
    QCOMPARE(classVersion::Marque(), QStringLiteral("DORVANE"));
    QCOMPARE(classVersion::Model(), QStringLiteral("KoBox"));
    QCOMPARE(classVersion::Logo(), QStringLiteral(":/images/logo_norva_quadri_blanc.png"));
    QCOMPARE(classVersion::SystemTrayTime(), QStringLiteral("0"));
    QCOMPARE(classVersion::MoveX(), QStringLiteral("-1"));
    QCOMPARE(classVersion::Telecommande(), rule(productType, "1", "0"));
    // Unlike TELECOMMANDE, the fixed TYPESERIAL "1" of DORVANE survives: on raspbian the platform
    // rule would have given "0".
    QCOMPARE(classVersion::TypeSerial(), QStringLiteral("1"));
}

void tst_MakerFiles::typeSerialFlag_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected");
    // TYPESERIAL in the file is a word, not a flag: OEMSERIAL becomes "1" and other text becomes
    // "0", even the text "1". Without the key the product type decides.
    QTest::newRow("OEMSERIAL on raspbian") << "raspbian" << QByteArray("TYPESERIAL=\"OEMSERIAL\"\r\n") << "1";
    QTest::newRow("other text on raspbian") << "raspbian" << QByteArray("TYPESERIAL=\"1\"\r\n") << "0";
    QTest::newRow("absent on raspbian") << "raspbian" << QByteArray() << "0";
    QTest::newRow("absent on debian") << "debian" << QByteArray() << "1";
}

// VDR is used because its preset follows the platform rule; DORVANE, with its fixed value, would
// hide the difference between the last two rows.
void tst_MakerFiles::typeSerialFlag()
{
    QFETCH(QString, productType);
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    startOn(productType, QStringLiteral("raspberry4"));
    QVERIFY(m_root->write(kMaker, "MARQUE=\"VDR\"\r\n" + line + "EMPREINTE="));
    initMaker();
    QCOMPARE(classVersion::TypeSerial(), expected);
}

// WEBSOCKET is completed on two grounds. A key that is present but empty takes the preset's value,
// whatever the server. A key that is absent is written only when NOMDEDOMAINE is one of the
// maker's servers.
void tst_MakerFiles::webSocketCompletion_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expectedValue");
    QTest::addColumn<QString>("expectedInFile"); // "NULL": not written
    QTest::addColumn<bool>("fileUnchanged");

    QTest::newRow("own server, key absent: nothing written")
        << QByteArray("MARQUE=\"KORVELINE\"\r\nEMPREINTE=") << QString() << "NULL" << true;
    // The value stays empty here, yet the file's bytes change, which shows that the preset was
    // written back.
    QTest::newRow("own server, key empty: empty preset written back")
        << QByteArray("MARQUE=\"KORVELINE\"\r\nWEBSOCKET=\"\"\r\nEMPREINTE=") << QString() << "" << false;
    QTest::newRow("own server, key empty: maker preset written back") << QByteArray(
        "MARQUE=\"PANOVERA\"\r\nNOMDEDOMAINE=\"https://own.example.org/\"\r\nWEBSOCKET=\"\"\r\n"
        "EMPREINTE=") << makerWebSocket() << makerWebSocket() << false;
    // KORVELINE has no web socket in its preset, so the address expected here can only come from
    // the check on the server.
    QTest::newRow("maker server, key absent: maker address written")
        << QByteArray("MARQUE=\"KORVELINE\"\r\nNOMDEDOMAINE=\"") + makerServer().toLatin1()
            + "\"\r\nEMPREINTE="
        << makerWebSocket() << makerWebSocket() << false;
    QTest::newRow("file value kept") << QByteArray(
        "MARQUE=\"VDR\"\r\nWEBSOCKET=\"wss://rc.example.org\"\r\nEMPREINTE=")
                                     << "wss://rc.example.org"
                                     << "wss://rc.example.org" << true;
}

void tst_MakerFiles::webSocketCompletion()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expectedValue);
    QFETCH(QString, expectedInFile);
    QFETCH(bool, fileUnchanged);
    // The first row needs KORVELINE's own host to lie outside the maker's domains. Otherwise the
    // absent key would be completed and the expectation would not hold.
    if (MakerPreset::isMakerServer(
            QLatin1String("https://") + QLatin1String(BuildSettings::korvelineHost) + QLatin1Char('/')))
        QSKIP("this build gives KORVELINE one of the maker's domains");
    QVERIFY(m_root->write(kMaker, text));
    initMaker();
    QCOMPARE(classVersion::WebSocket(), expectedValue);
    QCOMPARE(getParamCrypt(QStringLiteral("WEBSOCKET"), kMaker), expectedInFile);
    // The texts are plain, so a byte comparison with the input detects a rewrite even when the
    // value reads the same.
    QCOMPARE(m_root->read(kMaker) == text, fileUnchanged);
}

// A file with the word CALDERIE takes the same route as a missing one, message included, although
// it exists. Preset keys replace its own, so the own.example.org server and own.png are lost,
// while a key outside the preset such as LANGUAGE survives.
void tst_MakerFiles::calderieFileIsRewrittenFromPreset()
{
    QVERIFY(m_root->write(kMaker,
        "MARQUE=\"CALDERIE\"\r\nNOMDEDOMAINE=\"https://own.example.org/\"\r\n"
        "LOGO=\":/images/own.png\"\r\nLANGUAGE=\"GER\"\r\nEMPREINTE="));
    QVERIFY(m_root->write(kMakerTxt, "NOMGROUPE=\"Hall\"\r\nEMPREINTE="));
    const QByteArray makerTxt = m_root->read(kMakerTxt);
    QTest::ignoreMessage(QtDebugMsg,
        qPrintable(QStringLiteral("qERROR: Le fichier MAKER n'existe pas:") + m_root->path(kMaker)
            + QStringLiteral(" read\n")));
    initMaker();

    // "debian" repeats the product type that init() set; the two must agree for the presets to be
    // comparable.
    const MakerPreset calderie = MakerPreset::forBrand(QStringLiteral("CALDERIE"), QStringLiteral("debian"));
    QCOMPARE(classVersion::NomDeDomaine(), calderie.nomDeDomaine);
    QCOMPARE(classVersion::Logo(), calderie.logo);
    QCOMPARE(classVersion::WebSocket(), QString());
    // The preset's marque NORVA is stored in place of CALDERIE. The next start therefore no longer
    // recognises the brand and does not rewrite the file again.
    QCOMPARE(getParamCrypt(QStringLiteral("MARQUE"), kMaker), QStringLiteral("NORVA"));
    QCOMPARE(getParamCrypt(QStringLiteral("NOMDEDOMAINE"), kMaker), calderie.nomDeDomaine);
    QCOMPARE(getParamCrypt(QStringLiteral("WEBSOCKET"), kMaker), QString());
    QCOMPARE(getParamCrypt(QStringLiteral("LANGUAGE"), kMaker), QStringLiteral("GER"));
    // As with a newly created MAKER.lupub, this start leaves MAKER.txt untouched.
    QCOMPARE(m_root->read(kMakerTxt), makerTxt);

    // Next start: the default row, with the CALDERIE servers of the file and the maker's
    // address completing the empty WEBSOCKET.
    initMaker();
    QCOMPARE(classVersion::VersionName(), QStringLiteral("NORVA"));
    QCOMPARE(classVersion::NomDeDomaine(), calderie.nomDeDomaine);
    QCOMPARE(classVersion::NomDeDomaineProduction(), calderie.nomDeDomaineProduction);
    QCOMPARE(classVersion::WebSocket(), makerWebSocket());
    QCOMPARE(getParamCrypt(QStringLiteral("WEBSOCKET"), kMaker), makerWebSocket());
}

void tst_MakerFiles::makerTxtKeepsOtherKeys()
{
    QVERIFY(m_root->write(kMaker, "MARQUE=\"VDR\"\r\nTELECOMMANDE=\"4\"\r\nEMPREINTE="));
    QVERIFY(
        m_root->write(kMakerTxt, "NOMGROUPE=\"Hall\"\r\nMARQUE=\"OLD\"\r\nNOMPLAYER=\"P1\"\r\nEMPREINTE="));
    initMaker();
    // MARQUE is replaced in its old position, the missing keys are added after the foreign ones,
    // and EMPREINTE stays last. The marque written is the word of the file, VDR, not the preset's
    // NORVA.
    QCOMPARE(m_root->read(kMakerTxt),
        QByteArray("NOMGROUPE=\"Hall\"\r\nMARQUE=\"VDR\"\r\nNOMPLAYER=\"P1\"\r\nMODEL=\"KoBox\"\r\n"
                   "SYSTEMTRAYTIME=\"0\"\r\nTELECOMMANDE=\"4\"\r\nEMPREINTE="));
}

void tst_MakerFiles::makerTxtThatCannotBeCreatedIsSkipped()
{
    QVERIFY(m_root->write(kMaker, "MARQUE=\"VDR\"\r\nEMPREINTE="));
    // A link into a missing folder cannot be created, even by root.
    QVERIFY(QFile::link(m_root->path(QStringLiteral("missing/MAKER.txt")), m_root->path(kMakerTxt)));
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("Erreur création du fichier ") + m_root->path(kMakerTxt)));
    initMaker();
    // Shows that the start went on after the failed write and still published its values.
    QCOMPARE(classVersion::VersionName(), QStringLiteral("VDR"));
    QVERIFY(!m_root->exists(QStringLiteral("missing")));
}

void tst_MakerFiles::firstStartPutsEachFileInPlaceOnce()
{
#ifndef Q_OS_LINUX
    // NameEvents is included on Linux only, so the body must not be compiled elsewhere.
    QSKIP("counts file events through inotify");
#else
    // A file created empty and then completed key by key is left empty or partial by a power
    // cut, and the next start would take it as existing.
    NameEvents events(m_root->path(QString()));
    QVERIFY(events.isValid());
    initMaker();
    QCOMPARE(keysOf(kMaker), makerKeys() << QStringLiteral("EMPREINTE"));
    // One event for sixteen keys means that the name appeared with its content complete. Writing
    // key by key would raise the count.
    QCOMPARE(events.count(kMaker.toLatin1()), 1);

    // The next start finds the file and writes MAKER.txt, also whole at once.
    initMaker();
    QCOMPARE(getParam(QStringLiteral("TELECOMMANDE"), kMakerTxt), classVersion::Telecommande());
    QCOMPARE(getParam(QStringLiteral("MARQUE"), kMakerTxt), classVersion::Marque());
    QCOMPARE(events.count(kMakerTxt.toLatin1()), 1);

    // A plain file that setParam creates.
    QVERIFY(setParam(QStringLiteral("NOMGROUPE"), QStringLiteral("Accueil"), QStringLiteral("NEW.txt")));
    QCOMPARE(events.count("NEW.txt"), 1);
    QCOMPARE(m_root->read(QStringLiteral("NEW.txt")), QByteArray("NOMGROUPE=\"Accueil\"\r\nEMPREINTE="));
#endif
}

// The entries fill the three servers by number: #000# the main one, #001# the date and time one,
// #002# the production one. With #002# left out, production is empty and does not fall back to the
// built-in host.
void tst_MakerFiles::dorvaneTakesServerList()
{
    QVERIFY(m_root->write(QStringLiteral("DATA/LISTSERVEUR.txt"),
        "#000#=\"https://a.example.org/\"\r\n#001#=\"http://b.example.org/\"\r\nEMPREINTE="));
    QVERIFY(m_root->write(kMaker, "MARQUE=\"DORVANE\"\r\nEMPREINTE="));
    initMaker();
    QCOMPARE(classVersion::NomDeDomaine(), QStringLiteral("https://a.example.org/"));
    QCOMPARE(classVersion::NomDeDomaineDateTime(), QStringLiteral("http://b.example.org/"));
    QCOMPARE(classVersion::NomDeDomaineProduction(), QString());
    QCOMPARE(classVersion::NomCompteAssociation(), QStringLiteral("92130_VELMONT"));
    QCOMPARE(classVersion::WebSocket(), QString());

    // Without the list the built-in host returns for the main and production servers. This also
    // shows that the first start did not store the list's addresses in MAKER.lupub, where they
    // would have overridden the preset.
    QFile::remove(m_root->path(QStringLiteral("DATA/LISTSERVEUR.txt")));
    initMaker();
    const QString dorvane = QLatin1String("https://") + QLatin1String(BuildSettings::dorvaneHost) + '/';
    QCOMPARE(classVersion::NomDeDomaine(), dorvane);
    QCOMPARE(classVersion::NomDeDomaineProduction(), dorvane);
}

// A folder under the file's name makes the path exist while reading fails. The start must then
// publish the preset, with the raspbian TELECOMMANDE "1".
void tst_MakerFiles::unreadableFileLeavesPreset()
{
    startOn(QStringLiteral("raspbian"), QStringLiteral("raspbian"));
    QVERIFY(QDir().mkpath(m_root->path(kMaker))); // exists, but no file can be read there
    initMaker();
    QCOMPARE(classVersion::Marque(), QStringLiteral("NORVA"));
    QCOMPARE(classVersion::NomDeDomaine(), makerServer());
    QCOMPARE(classVersion::SystemTrayTime(), QStringLiteral("0"));
    QCOMPARE(classVersion::Telecommande(), QStringLiteral("1"));
    QCOMPARE(classVersion::WebSocket(), makerWebSocket());
    // The folder must still be there: the failed read must not lead to its replacement by a new
    // file.
    QVERIFY(QFileInfo(m_root->path(kMaker)).isDir());
}

// No GUI is needed, but applicationDirPath() in makerFilePlace_data() requires the application
// object that this macro creates.
QTEST_GUILESS_MAIN(tst_MakerFiles)
#include "tst_MakerFiles.moc"
