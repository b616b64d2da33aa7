/*
 * Compares MakerPreset::forBrand() with a written-out table, for a set of brand words on two
 * product types. The _data function turns a Row into a flat list of values, and fields() flattens
 * the preset in the same order, so one comparison covers a whole edition. Separate tests cover
 * DORVANE's server list, which is read from the data root, and the recognition of the maker's own
 * domains. A TempDataRoot must be alive before DORVANE is looked up, because the result depends on
 * whether the list file exists there.
 */
#include "BuildSettings.h"
#include "MakerPreset.h"
#include "TempDataRoot.h"

#include <QtTest>

namespace {
// The final slash belongs to the expected value, since servers are compared as whole strings.
QString https(const char *host)
{
    return QLatin1String("https://") + QLatin1String(host) + QLatin1Char('/');
}

QString http(const char *host)
{
    return QLatin1String("http://") + QLatin1String(host) + QLatin1Char('/');
}

// The preset's values in one list, so a _data row can hold a whole edition.
QStringList fields(const MakerPreset &p)
{
    return { p.marque, p.model, p.versionName, p.nomCompteAssociation, p.nomDeDomaine, p.nomDeDomaineDateTime,
        p.nomDeDomaineProduction, p.background, p.logo, p.systemTrayTime, p.moveX, p.moveY, p.screenW,
        p.screenH, p.telecommande, p.typeSerial, p.webSocket };
}

// One brand of the table, filled by position in the order of the fields below. Values shared by
// the whole table, such as "0" for SYSTEMTRAYTIME, are added in presetTable_data() instead.
struct Row
{
    // The word passed to forBrand(). It can differ from the marque that comes back: DORVANE gives
    // NORVA.
    const char *word;
    const char *marque;
    const char *model;
    const char *versionName;
    const char *compte;
    // Main, date and time, and production server, in that order.
    QStringList servers;
    const char *background;
    const char *logo;
    bool platformRule; // otherwise TELECOMMANDE "0", TYPESERIAL "1"
    // True expects the maker's address; false expects an empty value.
    bool makerWebSocket;
};
} // namespace

class tst_MakerPreset : public QObject
{
    Q_OBJECT
private slots:
    void presetTable_data();
    void presetTable();
    void dorvaneServersFromList_data();
    void dorvaneServersFromList();
    void makerServerNeedsOneOfTheDomains();
};

// Builds 22 rows from 11 brand words and two product types. The words "kpx" and "" expect the same
// values as NORVA: matching is case-sensitive, and an unknown or empty word falls back to the
// default edition.
void tst_MakerPreset::presetTable_data()
{
    QTest::addColumn<QString>("brandWord");
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QStringList>("expected");

    const QStringList maker { https(BuildSettings::makerHost), http(BuildSettings::makerHost),
        http(BuildSettings::makerHost) };
    // KORVELINE has its own host for the first two servers but the maker's for production.
    // CALDERIE below is the other way round: the maker's host serves only the date and time.
    const QStringList korveline { https(BuildSettings::korvelineHost), http(BuildSettings::korvelineHost),
        http(BuildSettings::makerHost) };
    const QString dorvane = https(BuildSettings::dorvaneHost);
    const QStringList calderie { https(BuildSettings::calderieHost), http(BuildSettings::makerHost),
        https(BuildSettings::calderieHost) };
    const char *newBackground = ":/images/NewBackground.jpg";
    const char *norvaLogo = ":/images/logo_norva_quadri_blanc.png";

    const QList<Row> rows {
        { "KORVELINE", "KORVELINE", "koScreen-Box", "KORVELINE", "", korveline,
            ":/images/Distributeur/KORVELINE-Background.jpg",
            ":/images/Distributeur/LogoKORVELINE-petitFormat.png", true, false },
        { "DORVANE", "NORVA", "KoBox", "DORVANE", "92130_VELMONT", { dorvane, dorvane, dorvane },
            newBackground, norvaLogo, false, false },
        { "PANOVERA", "PANOVERA", "KoBox", "PANOVERA", "", maker, newBackground,
            ":/images/Distributeur/LogoVide-petitFormat.png", true, true },
        { "RENTAVIA", "NORVA", "KoBox", "RENTAVIA", "78960_RENTAVIA", maker, newBackground, norvaLogo, true,
            true },
        { "VDR", "NORVA", "KoBox", "VDR", "72000_VDR", maker, newBackground, norvaLogo, true, true },
        { "GRAINVALE", "NORVA", "KoBox", "GRAINVALE", "", maker,
            ":/images/Distributeur/Grainvale-background.jpg", ":/images/Distributeur/Logo-without-tag.png",
            true, true },
        { "CALDERIE", "NORVA", "KoBox", "NORVA", "", calderie, newBackground, norvaLogo, true, false },
        { "KPX", "NORVA", "KoBox", "KPX", "31100_KPX", maker, newBackground, norvaLogo, true, true },
        { "NORVA", "NORVA", "KoBox", "NORVA", "", maker, newBackground, norvaLogo, true, true },
        { "kpx", "NORVA", "KoBox", "NORVA", "", maker, newBackground, norvaLogo, true, true },
        { "", "NORVA", "KoBox", "NORVA", "", maker, newBackground, norvaLogo, true, true },
    };

    // The rule reads the raw product type: a Pi 5 says "debian" and is not Raspberry Pi OS.
    for (const char *type : { "raspbian", "debian" }) {
        // Both are plain C strings, so == would compare addresses and not text.
        const bool raspbian = qstrcmp(type, "raspbian") == 0;
        for (const Row &r : rows) {
            QStringList expected { r.marque, r.model, r.versionName, r.compte };
            // The first "0" is SYSTEMTRAYTIME; the four "-1" are MOVEX, MOVEY, SCREENW and
            // SCREENH.
            expected << r.servers << r.background << r.logo << "0"
                     << "-1"
                     << "-1"
                     << "-1"
                     << "-1";
            // On debian both branches give "0" and "1". Only the raspbian rows, where the rule
            // gives "1" and "0", tell DORVANE's fixed values from the rule.
            if (r.platformRule)
                expected << (raspbian ? "1" : "0") << (raspbian ? "0" : "1");
            else
                expected << "0"
                         << "1";
            expected << (r.makerWebSocket
                    ? QLatin1String("wss://") + QLatin1String(BuildSettings::makerWebSocketHost)
                    : QString());
            // Test output needs a visible row name, so the empty word is shown as "(empty)" while
            // the row still passes the empty string.
            QTest::addRow("%s on %s", *r.word ? r.word : "(empty)", type) << r.word << type << expected;
        }
    }
}

// The root is left empty, so the DORVANE rows find no list and must get the built-in host three
// times.
void tst_MakerPreset::presetTable()
{
    QFETCH(QString, brandWord);
    QFETCH(QString, productType);
    QFETCH(QStringList, expected);
    TempDataRoot root; // DORVANE looks for its server list here
    QCOMPARE(fields(MakerPreset::forBrand(brandWord, productType)), expected);
}

// Once the list file exists it replaces the built-in host completely. A missing number gives an
// empty server, and even an empty file gives three empty ones; there is no fallback for single
// entries.
void tst_MakerPreset::dorvaneServersFromList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("three entries") << QByteArray(
        "#000#=\"https://a.example.org/\"\r\n#001#=\"http://b.example.org/\"\r\n"
        "#002#=\"http://c.example.org/\"\r\nEMPREINTE=")
                                   << QStringList { "https://a.example.org/", "http://b.example.org/",
                                          "http://c.example.org/" };
    QTest::newRow("missing entry gives empty base")
        << QByteArray("#000#=\"https://a.example.org/\"\r\n#002#=\"http://c.example.org/\"\r\nEMPREINTE=")
        << QStringList { "https://a.example.org/", "", "http://c.example.org/" };
    QTest::newRow("empty file") << QByteArray() << QStringList { "", "", "" };
}

void tst_MakerPreset::dorvaneServersFromList()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, expected);
    TempDataRoot root;
    QVERIFY(root.write(QStringLiteral("DATA/LISTSERVEUR.txt"), list));
    const MakerPreset p = MakerPreset::forBrand(QStringLiteral("DORVANE"), QStringLiteral("raspbian"));
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QStringList { p.nomDeDomaine, p.nomDeDomaineDateTime, p.nomDeDomaineProduction }), expected);
    // The list only concerns DORVANE.
    QCOMPARE(MakerPreset::forBrand(QStringLiteral("VDR"), QStringLiteral("raspbian")).nomDeDomaine,
        https(BuildSettings::makerHost));
}

void tst_MakerPreset::makerServerNeedsOneOfTheDomains()
{
    const QStringList domains = MakerPreset::makerDomains();
    // Without this check an empty list would pass, since the loop would compare nothing.
    QVERIFY(!domains.isEmpty());
    for (const QString &domain : domains) {
        QVERIFY(!domain.isEmpty());
        QVERIFY(MakerPreset::isMakerServer(QLatin1String("https://") + domain + QLatin1Char('/')));
    }
    // Neither a foreign server nor an empty address may count as the maker's, as that answer
    // decides whether a start completes WEBSOCKET in MAKER.lupub.
    QVERIFY(!MakerPreset::isMakerServer(QStringLiteral("https://own-server.example.org/")));
    QVERIFY(!MakerPreset::isMakerServer(QString()));
}

// Creates a QCoreApplication without a GUI; the image paths in the table are compared as text and
// not loaded.
QTEST_GUILESS_MAIN(tst_MakerPreset)
#include "tst_MakerPreset.moc"
