/*
 * Checks the way of an RSS feed from the raw file to the normalised one: file names for feeds and
 * pictures, text cleaning, parsing, sorting by date, turning picture addresses into local ones,
 * and writing. An item is a list of five texts in the fixed order title, description, date,
 * picture address, length, which the tests read by index. The steps are called one by one on small
 * inputs, and those that touch files work in a TempDataRoot. Nothing is downloaded: fixImageUrls()
 * just fills a queue of addresses to fetch.
 */
#include "LogCapture.h"
#include "RssReader.h"
#include "RssRules.h"
#include "TempDataRoot.h"

#include <QFile>
#include <QtTest>

class tst_RssRules : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void feedFileName_data();
    void feedFileName();
    void pictureFileName_data();
    void pictureFileName();
    void cleanText_data();
    void cleanText();
    void parsingKeepsFieldsAndCutsLongDescriptions();
    void parsingOtherRootsGivesNoItems_data();
    void parsingOtherRootsGivesNoItems();
    void datesReadAsTheEnglishLocaleReadsThem_data();
    void datesReadAsTheEnglishLocaleReadsThem();
    void sortingKeepsTheNewest_data();
    void sortingKeepsTheNewest();
    void picturesPointAtLocalCopies();
    void writtenFileMatchesGoldenAndRotatesRawFiles();
};

namespace {
RssRules::Item item(const QString &title, const QString &date, const QString &picture = {})
{
    return { title, QStringLiteral("d"), date, picture, QString() };
}

QStringList titles(const RssRules::Items &items)
{
    QStringList result;
    for (const RssRules::Item &i : items)
        result << i.at(0);
    return result;
}
} // namespace

void tst_RssRules::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
}

void tst_RssRules::feedFileName_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("scheme, www and dots") << "http://www.example.com/feeds/news.xml"
                                          << "examplecom-feeds-newsxml";
    // The colon of the port becomes a hyphen like a slash, while the question mark, equals sign
    // and ampersand vanish.
    QTest::newRow("https, port, query") << "https://host:8080/rss?cat=1&x=2"
                                        << "host-8080-rsscat1x2";
    QTest::newRow("loopback") << "http://127.0.0.1:4321/a.xml"
                              << "127001-4321-axml";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_RssRules::feedFileName()
{
    QFETCH(QString, url);
    QTEST(RssReader::rssUrlToFileName(url), "name");
}

void tst_RssRules::pictureFileName_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("last three parts") << "http://host/a/b/c.jpg"
                                      << "abc.jpg";
    // The last three parts between slashes are joined. Split, this address gives the scheme, an
    // empty part, host and c.jpg, so the empty part is one of the three.
    QTest::newRow("host and file") << "http://host/c.jpg"
                                   << "hostc.jpg";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one part") << "c.jpg"
                              << "c.jpg";
    // With fewer than three parts just the last one is taken.
    QTest::newRow("two parts") << "a/c.jpg"
                               << "c.jpg";
    QTest::newRow("commas and colons") << "http://h:80/x,y.jpg"
                                       << "h80xy.jpg";
    // The backslashes go, leaving h....x.jpg: dots without a separator cannot climb to another
    // folder.
    QTest::newRow("backslashes") << "http://h/..\\..\\x.jpg"
                                 << "h....x.jpg";
    // Joined, the parts give a single dot here and two dots in the next row, which name the folder
    // itself and its parent, so the result is emptied.
    QTest::newRow("dot") << "//."
                         << "";
    QTest::newRow("dot dot") << "/./."
                             << "";
}

void tst_RssRules::pictureFileName()
{
    QFETCH(QString, url);
    QTEST(RssReader::rssImageFileName(url), "name");
}

void tst_RssRules::cleanText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clean");
    QTest::newRow("addresses in a sentence") << "see https://a.b/c and http://d.e"
                                             << "see a.b/c and d.e";
    QTest::newRow("entities") << "l&rsquo;&egrave;t&eacute; &ecirc;&nbsp;x"
                              << "l'èté ê  x";
    QTest::newRow("case-sensitive") << "HTTP://X &NBSP;"
                                    << "HTTP://X &NBSP;";
    // Taking out the https prefix joins ht and tp into a new http prefix, which the second
    // replacement then removes. In the reverse order that prefix would be left over.
    QTest::newRow("order: https first") << "hthttps://tp://x"
                                        << "x";
}

void tst_RssRules::cleanText()
{
    QFETCH(QString, text);
    QTEST(RssReader::cleanRssText(text), "clean");
}

void tst_RssRules::parsingKeepsFieldsAndCutsLongDescriptions()
{
    TempDataRoot root;
    // Exactly 400 characters, the longest description that stays whole and gets no dots.
    const QByteArray d400(400, 'a');
    // 399 + 7 = 406 characters, so the cut at 400 falls just behind the h of the address.
    const QByteArray d401 = QByteArray(399, 'b') + "http://";
    // Three items cover the picture sources: an enclosure, an enclosure followed by media:content,
    // and an image element. The second also repeats its title, and the third has a Title with a
    // capital, which is a different element in XML.
    const QByteArray feed = "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:media=\"m\"><channel>"
                            "<image><url>http://news/logo.png</url></image>"
                            "<item><title>T1 http://x.y</title><description>"
        + d400
        + "</description><pubDate>Mon, 16 Dec 2024 10:00:00 +0100</pubDate>"
          "<enclosure url=\"http://p/1.jpg\" length=\"12\"/></item>"
          "<item><title>T2</title><description>"
        + d401
        + "</description><enclosure url=\"http://p/e.jpg\" length=\"1\"/>"
          "<media:content url=\"http://p/m.jpg\" length=\"2\"/><title>T2b</title></item>"
          "<item><title><![CDATA[T3 &eacute;]]></title><image><url>http://p/i.jpg</url></image>"
          "<Title>ignored</Title></item>"
          "</channel></rss>";
    QVERIFY(root.write("RSS/f.tmp", feed));
    QString channel;
    const RssRules::Items items = RssRules::parseFile(root.path("RSS/f.tmp"), &channel);
    QCOMPARE(channel, QStringLiteral("http://news/logo.png"));
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0),
        QStringList({ "T1 x.y", QString(d400), "Mon, 16 Dec 2024 10:00:00 +0100", "http://p/1.jpg", "12" }));
    // Cut to 400 then cleaned: the trailing "h" of the address is the 400th character.
    QCOMPARE(items.at(1).at(1), QString(QByteArray(399, 'b') + "h..."));
    // Of two titles the later wins; in the same way media:content replaces both address and length
    // of the enclosure before it.
    QCOMPARE(items.at(1).at(0), QStringLiteral("T2b"));
    QCOMPARE(items.at(1).mid(3), QStringList({ "http://p/m.jpg", "2" }));
    // Missing parts stay as empty texts, so the item still has its five fields. Inside CDATA the
    // XML parser leaves the entity alone, and the text cleaning turns it into é.
    QCOMPARE(items.at(2), QStringList({ "T3 é", "", "", "http://p/i.jpg", "" }));
}

void tst_RssRules::parsingOtherRootsGivesNoItems_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QString>("reason"); // in the warning that says why the feed gives nothing
    QTest::newRow("feed root") << QByteArray("<feed><channel><item><title>x</title></item></channel></feed>")
                               << "l'élément racine est feed";
    // The title and item are still open when channel closes; the warning has to name the line.
    QTest::newRow("malformed") << QByteArray("<rss><channel><item><title>x</channel>") << "ligne 1";
    // The bytes e9 and e8 are Latin-1 letters, but invalid as UTF-8 in this position.
    QTest::newRow("Latin-1 declared UTF-8") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss><channel><item><title>caf\xe9 cr\xe8me</title>"
        "</item></channel></rss>") << "ligne";
    // The tree parser's time grows with the square of the depth: such a feed is refused unread.
    QTest::newRow("nested 2000 deep") << QByteArray("<rss><channel><item>") + QByteArray("<a>").repeated(2000)
            + QByteArray("</a>").repeated(2000) + QByteArray("</item></channel></rss>")
                                      << "niveaux";
}

void tst_RssRules::parsingOtherRootsGivesNoItems()
{
    QFETCH(QByteArray, feed);
    QFETCH(QString, reason);
    TempDataRoot root;
    QVERIFY(root.write("RSS/f.tmp", feed));
    QString channel;
    // Has to exist before the parsing whose warning it is to catch.
    LogCapture log;
    QVERIFY(RssRules::parseFile(root.path("RSS/f.tmp"), &channel).isEmpty());
    const QStringList dropped = LogCapture::warnings(QStringLiteral("Flux RSS ignoré, 0 article:"));
    QCOMPARE(dropped.size(), 1);
    QVERIFY2(dropped.first().contains(reason), qPrintable(dropped.first()));
    // A missing file also gives an empty list; it comes after the warnings were counted and does
    // not affect that check.
    QVERIFY(RssRules::parseFile(root.path("RSS/missing.tmp"), &channel).isEmpty());
}

void tst_RssRules::datesReadAsTheEnglishLocaleReadsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("usual form") << "Mon, 16 Dec 2024 10:00:07";
    QTest::newRow("wrong day name") << "Tue, 16 Dec 2024 10:00:00";
    QTest::newRow("no such day") << "Fri, 30 Feb 2024 10:00:00";
    QTest::newRow("no such hour") << "Mon, 16 Dec 2024 24:00:00";
    QTest::newRow("lower case") << "mon, 16 dec 2024 10:00:00";
    QTest::newRow("one-digit day") << "Fri, 6 Dec 2024 10:00:00";
    QTest::newRow("trailing zone") << "Mon, 16 Dec 2024 10:00:00 GMT";
}

void tst_RssRules::datesReadAsTheEnglishLocaleReadsThem()
{
    QFETCH(QString, text);
    // The expected value is computed by QLocale and not written in the table. For a text that
    // QLocale rejects, such as 30 February, both sides must be invalid dates.
    const QDateTime expected
        = QLocale(QLocale::English).toDateTime(text, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"));
    QCOMPARE(RssRules::itemDate(text), expected);
}

void tst_RssRules::sortingKeepsTheNewest_data()
{
    QTest::addColumn<RssRules::Items>("items");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("kept");
    const RssRules::Items three { item("b", "Mon, 16 Dec 2024 10:00:00 +0100"),
        item("a", "Mon, 16 Dec 2024 09:00:00 +0100"), item("c", "2024-12-16 12:30") };
    QTest::newRow("3 items, 7 kept, oldest first") << three << 7 << QStringList { "a", "b", "c" };
    // The oldest, a, is dropped, and the rest stays in rising order.
    QTest::newRow("2 newest") << three << 2 << QStringList { "b", "c" };
    QTest::newRow("maximum 0") << three << 0 << QStringList {};
    QTest::newRow("negative maximum") << three << -3 << QStringList {};
    // The +0200 and GMT dates read as invalid and sort before valid ones, so an item of 2000 at
    // +0100 is kept ahead of two from 2024.
    QTest::newRow("other zones are oldest")
        << RssRules::Items { item("z2", "Mon, 16 Dec 2024 23:00:00 +0200"),
               item("gmt", "Mon, 16 Dec 2024 22:00:00 GMT"), item("ok", "Sat, 16 Dec 2000 01:00:00 +0100") }
        << 1 << QStringList { "ok" };
    // x1 and x2 tie as invalid. The one place left beside v goes to x1, the first in the input.
    QTest::newRow("equal invalid dates: the first in input order") << RssRules::Items { item("x1", "soon"),
        item("x2", ""), item("v", "2024-01-01 00:00") } << 2 << QStringList { "x1", "v" };
    QTest::newRow("equal valid dates keep input order") << RssRules::Items { item("p", "2024-01-01 00:00"),
        item("q", "2024-01-01 00:00") } << 7 << QStringList { "p", "q" };
}

void tst_RssRules::sortingKeepsTheNewest()
{
    QFETCH(RssRules::Items, items);
    QFETCH(int, maximum);
    const RssRules::Items kept = RssReader::sortRssItems(items, maximum);
    QTEST(titles(kept), "kept");
    QVERIFY(!RssRules::itemDate(QStringLiteral("Mon, 16 Dec 2024 23:00:00 +0200")).isValid());
    // The +0100 is accepted but not converted: 23:00 stays 23:00 in local time.
    QCOMPARE(RssRules::itemDate(QStringLiteral("Mon, 16 Dec 2024 23:00:00 +0100")),
        QDateTime(QDate(2024, 12, 16), QTime(23, 0)));
    // The date texts travel unchanged.
    for (const RssRules::Item &i : kept)
        QVERIFY(std::any_of(items.begin(), items.end(), [&](const RssRules::Item &o) { return o == i; }));
}

void tst_RssRules::picturesPointAtLocalCopies()
{
    const QString folder = QStringLiteral("/data/RSS/");
    QString channel = QStringLiteral("http://old.news/img/logo.png");
    QStringList queue;
    // The last two arguments are a prefix and its replacement: the channel address begins with the
    // first and gets the second, while the picture on host h keeps its address. The queue starts
    // with the channel and then has one entry per item, where an empty one holds the place of an
    // item without a picture to fetch.
    const RssRules::Items fixed = RssRules::fixImageUrls(
        { item("a", "", "http://h/x/y/p.jpg"), item("b", ""),
            item("c", "", "file:///etc/ssl/private/key.pem"), item("d", "", "ftp://h/p.jpg") },
        &channel, &queue, folder, QStringLiteral("http://old."), QStringLiteral("https://pics."));
    // Only web addresses are fetched: any other reads as no picture.
    QCOMPARE(queue, QStringList({ "https://pics.news/img/logo.png", "http://h/x/y/p.jpg", "", "", "" }));
    // The local name is made from the changed address, its last three parts joined.
    QCOMPARE(channel, QStringLiteral("file:///data/RSS/pics.newsimglogo.png"));
    QCOMPARE(fixed.at(0).at(3), QStringLiteral("file:///data/RSS/xyp.jpg"));
    // Without a picture to fetch, the address is the folder alone.
    QCOMPARE(fixed.at(1).at(3), QStringLiteral("file:///data/RSS/"));
    QCOMPARE(fixed.at(2).at(3), QStringLiteral("file:///data/RSS/"));
    QCOMPARE(fixed.at(3).at(3), QStringLiteral("file:///data/RSS/"));
    // A local file as channel picture is refused: it is not queued and the text is emptied.
    channel = QStringLiteral("file:///home/LUBOX/DATA/BOX.lupub");
    queue.clear();
    RssRules::fixImageUrls({}, &channel, &queue, folder, QString(), QString());
    QVERIFY(queue.isEmpty() && channel.isEmpty());

    // No prefix configured: the channel address is fetched as given; no channel picture, no queue entry.
    channel = QStringLiteral("http://old.news/logo.png");
    queue.clear();
    RssRules::fixImageUrls({}, &channel, &queue, folder, QString(), QString());
    QCOMPARE(queue, QStringList { "http://old.news/logo.png" });
    channel.clear();
    queue.clear();
    RssRules::fixImageUrls({}, &channel, &queue, folder, QString(), QString());
    QVERIFY(queue.isEmpty() && channel.isEmpty());
}

void tst_RssRules::writtenFileMatchesGoldenAndRotatesRawFiles()
{
    TempDataRoot root;
    // Writing the feed also moves n.tmp to n.original, over the older copy, so one raw feed is
    // kept.
    QVERIFY(root.write("RSS/n.tmp", "raw feed"));
    QVERIFY(root.write("RSS/n.original", "older raw feed"));
    // The title and description hold characters that XML must escape; the second item fixes how
    // empty fields are written.
    const RssRules::Items items { { "Titre & co", "<b>gras</b>", "Mon, 16 Dec 2024 10:00:00 +0100",
                                      "file:///r/RSS/a.jpg", "99" },
        { "", "", "", "file:///r/RSS/", "" } };
    QVERIFY(RssRules::writeXml(root.path("RSS/"), "n", items, "file:///r/RSS/logo.png"));
    QFile golden(QStringLiteral(LUBOX_TEST_SOURCE_DIR "/data/normalised-feed.xml"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(root.read("RSS/n.xml"), golden.readAll());
    QCOMPARE(root.read("RSS/n.original"), QByteArray("raw feed"));
    QVERIFY(!root.exists("RSS/n.tmp"));

    // Without a channel picture its url element is empty.
    QVERIFY(RssRules::normalisedXml({}, QString()).contains("<url/>"));
}

QTEST_GUILESS_MAIN(tst_RssRules)
#include "tst_RssRules.moc"
