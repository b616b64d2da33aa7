/*
 * Drives whole RSS download cycles against a local HTTP server and checks the files left in the
 * data root, the addresses given to the zones and the timers. The server must listen before any
 * address is built, since the feeds it serves carry its port. The engine is created on first use
 * with short limits; a cycle then starts from a list of slides or from a refresh, and is over when
 * its step timer stops at step 0. Failures are staged through the server's replies: errors, cut,
 * endless or stalled bodies.
 */
#include "Clock.h"
#include "FakeMakerServer.h"
#include "LuPlayer.h"
#include "PacLookup.h"
#include "RssManager.h"
#include "RssReader.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// The reader inside its engine, so that the zones' lists and the power period are the real ones.
class tst_RssReader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void twoFeedsAndTheirPicturesLandAndReachTheZones();
    void failingFeedKeepsItsPreviousFile_data();
    void failingFeedKeepsItsPreviousFile();
    void picturesComeOnlyFromTheWebWithinBounds();
    void stallEndsTheCycleAndALaterCycleIsExact();
    void playerDestroyedDuringATransfer();
    void playerSettingsGiveIntervalAndMaximum_data();
    void playerSettingsGiveIntervalAndMaximum();
    void playerWithoutFeedsKeepsThePreviousOnes();
    void proxyIsChosenForEachHost();

private:
    LuPlayer &player();
    RssReader &reader() { return *player().rssReader(); }
    QTimer *timer(const char *name) { return player().findChild<QTimer *>(QLatin1String(name)); }
    // The host can be replaced so that one server is reached under two names, which the proxy test
    // needs.
    QString url(const QString &path, const QString &host = QStringLiteral("127.0.0.1")) const;
    QByteArray feed(const QString &title, const QString &picture) const;
    // Starts the reader on these slides and waits for the end of its cycle.
    void runCycle(const QStringList &types, const QStringList &addresses);
    void waitForCycleEnd();

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_server;
    std::unique_ptr<LuPlayer> m_player;
};

void tst_RssReader::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setSystem(QStringLiteral("debian"));
    // QStringLiteral needs a literal at compile time, so LUBOX_PAC_HELPER must expand to a quoted
    // string.
    PacLookup::setHelperPath(QStringLiteral(LUBOX_PAC_HELPER));
    m_root = std::make_unique<TempDataRoot>();
    m_server = std::make_unique<FakeMakerServer>();
    // The port is known only from here on, and url() and feed() both write it into their text.
    QVERIFY(m_server->listen());
}

void tst_RssReader::cleanup()
{
    // The engine goes before the server and the data root, so a transfer still open ends while
    // both exist.
    m_player.reset();
    m_server.reset();
    m_root.reset();
}

LuPlayer &tst_RssReader::player()
{
    if (!m_player) {
        m_player = std::make_unique<LuPlayer>();
        // Works on a copy of the current settings and hands it back, so the fields not set here
        // keep their defaults.
        RssReader::Settings settings = m_player->rssReader()->settings();
        // Ends a silent transfer after 400 ms. It is well below the deadline, so a stalled reply
        // meets the watchdog first, while a body that keeps coming meets the byte limit or the
        // deadline.
        settings.watchdogMs = 400;
        // Small bounds keep the hostile rows short; the defaults (4 MiB, 60 s) work the same way.
        settings.byteLimit = 256 * 1024;
        settings.deadlineMs = 2500;
        m_player->rssReader()->setSettings(settings);
        // The machine's steps, not its pace, are under test.
        m_player->findChild<QTimer *>(QStringLiteral("timerRssLocal"))->setInterval(5);
    }
    return *m_player;
}

QString tst_RssReader::url(const QString &path, const QString &host) const
{
    return QStringLiteral("http://%1:%2%3").arg(host).arg(m_server->port()).arg(path);
}

QByteArray tst_RssReader::feed(const QString &title, const QString &picture) const
{
    // One item has a picture and one has none, so both cases go through each parse. The channel
    // logo is always on the test server, which is why the tests that let a feed complete also
    // serve /logo/x/c.png.
    return "<rss version=\"2.0\" xmlns:media=\"m\"><channel><image><url>" + url("/logo/x/c.png").toUtf8()
        + "</url></image><item><title>" + title.toUtf8()
        + "</title><pubDate>Mon, 16 Dec 2024 10:00:00 +0100</pubDate><media:content url=\"" + picture.toUtf8()
        + "\"/></item><item><title>no picture</title></item></channel></rss>";
}

void tst_RssReader::waitForCycleEnd()
{
    // Longer than the default five seconds of QTRY_VERIFY, because a single transfer may last
    // until its 2500 ms deadline and a cycle can hold several.
    QTRY_VERIFY_WITH_TIMEOUT(!timer("timerRssLocal")->isActive(), 10000);
    // A stopped timer is not enough: the machine must also be back at its first step, ready for
    // another cycle.
    QCOMPARE(reader().step(), 0);
}

void tst_RssReader::runCycle(const QStringList &types, const QStringList &addresses)
{
    QStringList screens, delays;
    for (int i = 0; i < types.size(); ++i) {
        // Spreads the slides over zones 1 to 4 in turn: slide 0 goes to zone 1, slide 3 to zone 4,
        // and a fifth would return to zone 1.
        screens << QString::number(i % 4 + 1);
        delays << QStringLiteral("5000");
    }
    // The lists are parallel, one entry per slide. The tests rely on the last two values: a period
    // of twenty minutes and a maximum of 7 items.
    reader().initRssFeeds(types, screens, addresses, delays, QStringLiteral("00:20:00"), QStringLiteral("7"));
    // Proves that the cycle started; on an idle machine the wait below would succeed at once and
    // check nothing.
    QVERIFY(timer("timerRssLocal")->isActive());
    waitForCycleEnd();
}

void tst_RssReader::twoFeedsAndTheirPicturesLandAndReachTheZones()
{
    const QString picture1 = url("/img/a/p1.jpg");
    m_server->setFile("/f1.xml", feed("Un", picture1));
    m_server->setFile("/f2.xml", feed("Deux", url("/img/b/p2.jpg")));
    m_server->setFile("/img/a/p1.jpg", "picture one");
    m_server->setFile("/img/b/p2.jpg", "picture two");
    m_server->setFile("/logo/x/c.png", "logo");

    const QString f1 = url("/f1.xml");
    const QString f2 = url("/f2.xml");
    // Zones 1 and 4 share a feed, zone 3 has its own and zone 2 shows a picture with no address,
    // which covers a repeated feed and a gap in the list.
    runCycle({ "WIDGETRSS", "IMAGE", "WIDGETRSS", "WIDGETRSS" }, { f1, "", f2, f1 });

    const QString name1 = RssReader::rssUrlToFileName(f1);
    const QString name2 = RssReader::rssUrlToFileName(f2);
    const QString xml1 = QUrl::fromLocalFile(m_root->path("RSS/" + name1 + ".xml")).toString();
    const QString xml2 = QUrl::fromLocalFile(m_root->path("RSS/" + name2 + ".xml")).toString();
    // The result keeps one entry per slide, in slide order, with an empty string for the picture
    // slide. The zones are then filled by position.
    QCOMPARE(reader().zoneAddresses(), QStringList({ xml1, "", xml2, xml1 }));
    // Each zone holds the addresses of its own slides.
    QCOMPARE(player().rssManager()->ecran1()->adress(), QStringList { xml1 });
    QCOMPARE(player().rssManager()->ecran2()->adress(), QStringList { QString() });
    QCOMPARE(player().rssManager()->ecran3()->adress(), QStringList { xml2 });
    QCOMPARE(player().rssManager()->ecran4()->adress(), QStringList { xml1 });
    QCOMPARE(player().rssManager()->ecran1()->delay(), QStringList { "5000" });
    QCOMPARE(m_server->requestsTo("/f1.xml").size(), 2); // once per slide naming it
    // The feed is downloaded twice but its picture once, as the second pass finds the file already
    // there.
    QCOMPARE(m_server->requestsTo("/img/a/p1.jpg").size(), 1);
    QCOMPARE(m_server->requestsTo("/logo/x/c.png").size(), 1);
    // The local name is the address path without its slashes: /img/a/p1.jpg becomes imgap1.jpg.
    QCOMPARE(m_root->read("RSS/imgap1.jpg"), QByteArray("picture one"));
    QCOMPARE(m_root->read("RSS/imgbp2.jpg"), QByteArray("picture two"));
    QCOMPARE(m_root->read("RSS/logoxc.png"), QByteArray("logo"));
    // The .original file keeps the downloaded bytes unchanged, while the .xml file read by the
    // zones is rewritten with local picture addresses.
    QCOMPARE(m_root->read("RSS/" + name2 + ".original"), feed("Deux", url("/img/b/p2.jpg")));
    QVERIFY(QDir(m_root->path("RSS")).entryList({ "*.tmp" }, QDir::Files).isEmpty());

    const QByteArray written = m_root->read("RSS/" + name1 + ".xml");
    QVERIFY(written.contains("<title>Un</title>"));
    QVERIFY(written.contains("<enclosure url=\""
        + QUrl::fromLocalFile(m_root->path("RSS/imgap1.jpg")).toString().toUtf8() + "\"/>"));
    QVERIFY(written.contains(
        "<enclosure url=\"" + QUrl::fromLocalFile(m_root->path("RSS/")).toString().toUtf8()));
    QVERIFY(
        written.contains("<url>" + QUrl::fromLocalFile(m_root->path("RSS/logoxc.png")).toString().toUtf8()));
    // A successful feed makes the refresh wait the player's period.
    QCOMPARE(timer("timerRefreshRss")->interval(), 20 * 60 * 1000);
    QVERIFY(timer("timerRefreshRss")->isActive());

    // The refresh downloads the feeds again, the pictures present are not fetched again.
    reader().slotRefreshRss();
    waitForCycleEnd();
    // Two slides name this feed, so each cycle asks for it twice: two requests before the refresh
    // and two in it.
    QCOMPARE(m_server->requestsTo("/f1.xml").size(), 4);
    QCOMPARE(m_server->requestsTo("/img/a/p1.jpg").size(), 1);
    QCOMPARE(m_server->requestsTo("/logo/x/c.png").size(), 1);
}

void tst_RssReader::failingFeedKeepsItsPreviousFile_data()
{
    QTest::addColumn<FakeMakerServer::Reply>("reply");
    QTest::newRow("not found") << FakeMakerServer::text("gone", 404);
    // Well under the 256 KiB limit, so it is the broken connection and not the size that makes
    // this row fail.
    FakeMakerServer::Reply closed = FakeMakerServer::generated(100000);
    closed.closeAfter = 5000;
    QTest::newRow("closed mid-body") << closed;
    // Each keeps the stall watchdog re-armed: only the byte cap or the deadline ends it.
    QTest::newRow("endless") << FakeMakerServer::endlessBody();
    // The body is 1 MiB, already four times the limit, and the declared length is larger still.
    FakeMakerServer::Reply declared = FakeMakerServer::generated(1024 * 1024);
    declared.declaredLength = qint64(200) * 1024 * 1024;
    QTest::newRow("200 MB declared") << declared;
    QTest::newRow("endless and slow") << FakeMakerServer::endlessBody(20000);
}

void tst_RssReader::failingFeedKeepsItsPreviousFile()
{
    QFETCH(FakeMakerServer::Reply, reply);
    // The bad feed comes first in the cycle, so the good one also shows that a failure does not
    // stop the feeds after it.
    m_server->setReply("GET", "/bad.xml", reply);
    // The good feed comes in many small writes.
    FakeMakerServer::Reply split = FakeMakerServer::text(feed("Bon", QString()));
    // Pieces of 7 bytes split tags and words, so the file is right only if the reader joins all
    // the pieces in order.
    split.chunkSize = 7;
    split.chunkIntervalMs = 1;
    m_server->setReply("GET", "/good.xml", split);
    m_server->setFile("/logo/x/c.png", "logo");
    const QString bad = url("/bad.xml");
    const QString good = url("/good.xml");
    const QString badName = RssReader::rssUrlToFileName(bad);
    // Stands for the news of an earlier cycle, which a failed download must not replace or empty.
    QVERIFY(m_root->write("RSS/" + badName + ".xml", "previous news"));

    runCycle({ "WIDGETRSS", "WIDGETRSS" }, { bad, good });

    QCOMPARE(m_root->read("RSS/" + badName + ".xml"), QByteArray("previous news"));
    QVERIFY(!m_root->exists("RSS/" + badName + ".tmp"));
    QCOMPARE(m_root->read("RSS/" + RssReader::rssUrlToFileName(good) + ".original"), feed("Bon", QString()));
    // The zone still gets the address of the old file. This differs from a stall, where the cycle
    // is abandoned and the zones get nothing.
    QCOMPARE(reader().zoneAddresses().at(0),
        QUrl::fromLocalFile(m_root->path("RSS/" + badName + ".xml")).toString());
}

// A feed names its pictures: only web addresses are fetched, and each within the same bounds.
void tst_RssReader::picturesComeOnlyFromTheWebWithinBounds()
{
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString secret = outside.filePath(QStringLiteral("secret.jpg"));
    {
        // The inner scope closes the file, so its content is on disk before the reader could look
        // at it.
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not for the ticker");
    }
    // The feed names a local file by a file: address, which must be neither copied nor passed on.
    m_server->setFile("/local.xml", feed("Local", QUrl::fromLocalFile(secret).toString()));
    m_server->setFile("/endless.xml", feed("Sans fin", url("/img/e/endless.jpg")));
    // The picture never ends, so it is the reader's own limits that must stop it and let the cycle
    // finish.
    m_server->setReply("GET", "/img/e/endless.jpg", FakeMakerServer::endlessBody());
    m_server->setFile("/logo/x/c.png", "logo");

    runCycle({ "WIDGETRSS", "WIDGETRSS" }, { url("/local.xml"), url("/endless.xml") });

    const QStringList files = QDir(m_root->path("RSS")).entryList(QDir::Files);
    QVERIFY2(!files.contains(QStringLiteral("secret.jpg")), qPrintable(files.join(' ')));
    QVERIFY2(!files.contains(QStringLiteral("imgeendless.jpg")), qPrintable(files.join(' ')));
    QVERIFY(QDir(m_root->path("RSS")).entryList({ "*.tmp" }, QDir::Files).isEmpty());
    const QByteArray written = m_root->read("RSS/" + RssReader::rssUrlToFileName(url("/local.xml")) + ".xml");
    // Refusing the picture does not cost the item its text: the feed is still written, without the
    // refused address.
    QVERIFY(written.contains("<title>Local</title>"));
    QVERIFY(!written.contains("secret"));
}

void tst_RssReader::stallEndsTheCycleAndALaterCycleIsExact()
{
    const QByteArray body = feed("Lent", QString());
    FakeMakerServer::Reply stalled = FakeMakerServer::text(body);
    // The server sends the beginning and then stays silent with the connection open, so just the
    // 400 ms watchdog can end the wait.
    stalled.stallAfter = 20;
    m_server->setReply("GET", "/slow.xml", stalled);
    m_server->setFile("/logo/x/c.png", "logo");
    const QString slow = url("/slow.xml");
    const QString name = RssReader::rssUrlToFileName(slow);

    runCycle({ "WIDGETRSS" }, { slow });
    // Abandoned: the zones get nothing, the partial file is gone, the refresh is planned.
    QVERIFY(reader().zoneAddresses().isEmpty());
    QVERIFY(!m_root->exists("RSS/" + name + ".tmp"));
    QVERIFY(!m_root->exists("RSS/" + name + ".xml"));
    QVERIFY(timer("timerRefreshRss")->isActive());

    // The next cycle gets a whole answer; nothing of the stalled one reaches its files.
    m_server->setFile("/slow.xml", body);
    // The refresh uses the slides given to the first cycle, so the feeds need not be passed again.
    reader().slotRefreshRss();
    waitForCycleEnd();
    QCOMPARE(m_root->read("RSS/" + name + ".original"), body);
    QCOMPARE(reader().zoneAddresses(),
        QStringList { QUrl::fromLocalFile(m_root->path("RSS/" + name + ".xml")).toString() });
}

void tst_RssReader::playerDestroyedDuringATransfer()
{
    FakeMakerServer::Reply stalled = FakeMakerServer::text(feed("Lent", QString()));
    stalled.stallAfter = 20;
    m_server->setReply("GET", "/slow.xml", stalled);
    const QString slow = url("/slow.xml");
    // Called directly because runCycle() would wait for the end, and the engine has to go while
    // the transfer is open.
    reader().initRssFeeds({ "WIDGETRSS" }, { "1" }, { slow }, { "1" }, "NULL", "NULL");
    // The server must have received the request and the machine must have reached its waiting
    // step; otherwise the engine would be destroyed with no transfer under way.
    QTRY_COMPARE(m_server->requestsTo("/slow.xml").size(), 1);
    QTRY_COMPARE(reader().step(), 14);
    m_player.reset();
    // Delivers what the destruction left in the event queue, so a late callback into the destroyed
    // engine would show up here.
    QCoreApplication::processEvents();
    QVERIFY(!m_root->exists("RSS/" + RssReader::rssUrlToFileName(slow) + ".tmp"));
}

// A missing, zero or unreadable period falls back to 600000 ms, ten minutes. For the maximum, an
// empty text and "NULL" give 7, while "0" and "-2" are kept as they are and "many" gives 0. Each
// row pairs one case of each setting.
void tst_RssReader::playerSettingsGiveIntervalAndMaximum_data()
{
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("kept");
    QTest::newRow("ten minutes") << "00:10:00"
                                 << "5" << 600000 << 5;
    QTest::newRow("one hour") << "01:00:00"
                              << "" << 3600000 << 7;
    QTest::newRow("empty") << ""
                           << "NULL" << 600000 << 7;
    QTest::newRow("NULL") << "NULL"
                          << "0" << 600000 << 0;
    QTest::newRow("zero") << "00:00:00"
                          << "-2" << 600000 << -2;
    QTest::newRow("not a time") << "10 min"
                                << "many" << 600000 << 0;
}

void tst_RssReader::playerSettingsGiveIntervalAndMaximum()
{
    QFETCH(QString, refresh);
    QFETCH(QString, maximum);
    QCOMPARE(reader().refreshInterval(), 600000); // before any player names a feed
    // Taken before the reader gets its settings, to be compared with the value afterwards.
    const int powerInterval = player().intervalTimeRefresh();
    // The server has no /none.xml, so the settings are taken over but no feed succeeds.
    reader().initRssFeeds({ "WIDGETRSS" }, { "1" }, { url("/none.xml") }, { "1" }, refresh, maximum);
    QTEST(reader().refreshInterval(), "interval");
    QTEST(reader().maxItem(), "kept");
    // The power status period is not the reader's.
    QCOMPARE(player().intervalTimeRefresh(), powerInterval);
    waitForCycleEnd();
    // No feed has come in yet: the refresh keeps its start-up period.
    QCOMPARE(timer("timerRefreshRss")->interval(), 14400000);
}

void tst_RssReader::playerWithoutFeedsKeepsThePreviousOnes()
{
    m_server->setFile("/f.xml", feed("F", QString()));
    m_server->setFile("/logo/x/c.png", "logo");
    const QString f = url("/f.xml");
    runCycle({ "WIDGETRSS" }, { f });
    // No slide here is a WIDGETRSS, so no cycle starts, and the one hour and the maximum of 3
    // given with them are ignored: the values of runCycle() stay.
    reader().initRssFeeds({ "IMAGE", "IMAGE" }, { "1", "2" }, { "", "" }, { "", "" }, "01:00:00", "3");
    QVERIFY(!timer("timerRssLocal")->isActive());
    QCOMPARE(reader().refreshInterval(), 20 * 60 * 1000);
    QCOMPARE(reader().maxItem(), 7);
    // The next refresh downloads the old feed again, and the zones of this player get nothing.
    reader().slotRefreshRss();
    waitForCycleEnd();
    QCOMPARE(m_server->requestsTo("/f.xml").size(), 2);
    // One empty entry per slide of the new player: the old feed is refreshed on disk but shown
    // nowhere.
    QCOMPARE(reader().zoneAddresses(), QStringList({ "", "" }));
}

void tst_RssReader::proxyIsChosenForEachHost()
{
    // The fake server is also the proxy that the PAC file names for "localhost".
    QVERIFY(m_root->write("DATA/proxy-vmt.pac",
        "function FindProxyForURL(url, host) {\n"
        "  if (host == \"localhost\") return \"PROXY 127.0.0.1:"
            + QByteArray::number(m_server->port())
            + "\";\n"
              "  return \"DIRECT\";\n}\n"));
    m_server->setFile("/a.xml", feed("A", QString()));
    m_server->setFile("/b.xml", feed("B", QString()));
    m_server->setFile("/logo/x/c.png", "logo");
    // This first call of player() creates the engine, when the PAC file is already in place.
    QNetworkAccessManager *manager
        = player().findChild<QNetworkAccessManager *>(QStringLiteral("rssNetwork"));
    QVERIFY(manager);
    const QNetworkProxy initial = manager->proxy();
    QMap<QByteArray, QNetworkProxy> seen;
    // The proxy is read at the moment each request arrives, because the manager's proxy changes
    // from host to host; after the cycle just the last one could be seen.
    connect(m_server.get(), &FakeMakerServer::requestReceived, this,
        [&](int index) { seen.insert(m_server->requests().at(index).path, manager->proxy()); });

    // Both names lead to the same server, but the PAC script compares the host text, so just
    // "localhost" goes through the proxy.
    const QString viaProxy = url("/a.xml", QStringLiteral("localhost"));
    runCycle({ "WIDGETRSS", "WIDGETRSS" }, { viaProxy, url("/b.xml") });

    QVERIFY(seen.contains("/a.xml") && seen.contains("/b.xml"));
    QCOMPARE(seen.value("/a.xml").type(), QNetworkProxy::HttpProxy);
    QCOMPARE(seen.value("/a.xml").hostName(), QStringLiteral("127.0.0.1"));
    QCOMPARE(seen.value("/a.xml").port(), m_server->port());
    // A client sends the full address to an HTTP proxy and just the path to a direct server. The
    // two targets thus prove the route taken, not only the proxy set.
    QCOMPARE(m_server->requestsTo("/a.xml").value(0).target, viaProxy.toUtf8());
    // The direct host gets the manager's own proxy back, not the previous host's.
    QCOMPARE(seen.value("/b.xml"), initial);
    QCOMPARE(m_server->requestsTo("/b.xml").value(0).target, QByteArray("/b.xml"));
    QCOMPARE(reader().zoneAddresses().size(), 2);
    QVERIFY(!reader().zoneAddresses().contains(QString()));
}

// No window is needed, so a plain QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(tst_RssReader)
#include "tst_RssReader.moc"
