/*
 * Runs EcranPrincipal.qml against a real LuPlayer whose data lives in a temporary folder, and
 * checks what the page makes of the player's calls. The fixture creates the page, createPage()
 * hands it the player, and layOut() sends a zone layout through the player as the engine would.
 * Results are read back as QML properties, or as log lines through LogCapture where a step leaves
 * no property to read. Root, fixture, player and page are rebuilt around each test, and cleanup()
 * fails a test whose QML printed warnings.
 */
#include "LuPlayer.h"
#include "ScreenFixture.h"
#include "ScreenTestMain.h"
#include "SystemSettings.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJSValue>
#include <QLoggingCategory>

// The player page over the real engine of an empty data root: layout, loop end, taps, the touch
// site's notification, the status icon and single-loop mode.
class tst_EcranPrincipal : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Slots ending in _data fill a table, and Qt Test runs the slot of the same name once per row.
    // init() and cleanup() run around each row, so no page or player state passes from one row to
    // the next.
    void layout_data();
    void layout();
    void noDisplayOnlyWhereSeen_data();
    void noDisplayOnlyWhereSeen();
    void rssOrientation_data();
    void rssOrientation();
    void loopEndWaitsForEveryZoneInPlay();
    void taps();
    void touchSiteWithoutTimeoutOpensAtOnce_data();
    void touchSiteWithoutTimeoutOpensAtOnce();
    void statusIcon();
    void singleLoopSurvivesTheInitOfItsUpdate();
    void pageLoadedAfterTheFeedCatchesUp();
    void mediaStartsFeedTheLivePlayingLog();

private:
    void createPage();
    // Zones are numbered from 1 here, as in the page's own log lines, while the page's array
    // starts at 0.
    QObject *zone(int n) const;
    QObject *item(const char *alias) const { return ScreenFixture::child(m_page.get(), alias); }
    void layOut(const QString &rotation, int width, int height, const QStringList &zones);

    // The test object owns these four. The page only gets a plain pointer to the player, so
    // cleanup() empties them by hand, page first, rather than leaving it to the destructor.
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<ScreenFixture> m_fixture;
    std::unique_ptr<LuPlayer> m_player;
    std::unique_ptr<QObject> m_page;
};

void tst_EcranPrincipal::init()
{
    // Mutes only the debug level of the categories under "lubox."; their warnings still come
    // through.
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.*.debug=false"));
    classVersion::setSystem(QStringLiteral("debian"));
    // The folder tree is in place before LuPlayer is constructed, so the player starts on this
    // root and finds its DATA directory.
    m_root = std::make_unique<TempDataRoot>();
    QDir().mkpath(m_root->path(QStringLiteral("LUPLAYER/DATA")));
    m_fixture = std::make_unique<ScreenFixture>();
    m_player = std::make_unique<LuPlayer>();
}

void tst_EcranPrincipal::cleanup()
{
    // The warnings are copied before the teardown, so only those printed while the page was alive
    // count.
    const QStringList warnings = LogCapture::warnings(QStringLiteral("qrc:/qml6/"));
    // The page goes before the player it points to, and the data root goes last because the player
    // works on it.
    m_page.reset();
    m_fixture.reset();
    m_player.reset();
    m_root.reset();
    // QVERIFY2 returns from the function when it fails, so it stands last: a test with warnings
    // still releases everything for the next one.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void tst_EcranPrincipal::createPage()
{
    m_page = m_fixture->create(QStringLiteral("EcranPrincipal.qml"));
    QVERIFY(m_page);
    // The page is built without a player and receives it here, so it has to pick up the player's
    // state when the property changes. The explicit QObject * makes the variant hold the base type
    // rather than LuPlayer *.
    m_page->setProperty("playerBackend", QVariant::fromValue<QObject *>(m_player.get()));
}

QObject *tst_EcranPrincipal::zone(int n) const
{
    // The page's "zones" property is a JavaScript array, so it arrives as a QJSValue and is
    // indexed from 0: zone(1) reads element 0. toQObject() gives null when the element is not an
    // object of that kind.
    return m_page->property("zones").value<QJSValue>().property(n - 1).toQObject();
}

void tst_EcranPrincipal::layOut(const QString &rotation, int width, int height, const QStringList &zones)
{
    // The player takes sizes as text, and each zone as "x-y-width-height" in percent of the area.
    // "20-80-40-20" on 1920 by 1080 gives x 384, y 864, width 768 and height 216.
    m_player->show_sizeEcran(rotation, QString::number(width), QString::number(height), zones,
        QStringLiteral("NORVA"), QStringLiteral("PLAYER"), QStringLiteral("NULL"), QStringLiteral("NON"));
}

void tst_EcranPrincipal::layout_data()
{
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QStringList>("zones");
    // The list needs four entries in each row, since layout() reads positions 0 to 3 without
    // checking the length.
    QTest::addColumn<QList<QRect>>("expected"); // zones 1 to 4, empty when hidden
    QTest::addColumn<QRect>("clock"); // empty when hidden
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("areaRotation");

    QTest::newRow("one zone") << "0" << QSize(1920, 1080) << QStringList { "0-0-100-100" }
                              << QList<QRect> { QRect(0, 0, 1920, 1080), {}, {}, {} } << QRect()
                              << QSize(1920, 1080) << 0;
    QTest::newRow("four zones") << "0" << QSize(1920, 1080)
                                << QStringList { "0-0-50-50", "50-0-50-50", "0-50-50-50", "50-50-50-50" }
                                << QList<QRect> { QRect(0, 0, 960, 540), QRect(960, 0, 960, 540),
                                       QRect(0, 540, 960, 540), QRect(960, 540, 960, 540) }
                                << QRect() << QSize(1920, 1080) << 0;
    // The fourth zone, "0-80-20-20", is the place the clock takes: 80 % of 1080 is 864 and 20 % of
    // 1920 is 384. The zone itself is therefore expected hidden, and the clock gets its rectangle.
    QTest::newRow("the clock's corner")
        << "0" << QSize(1920, 1080)
        << QStringList { "0-0-100-80", "20-80-40-20", "60-80-40-20", "0-80-20-20" }
        << QList<QRect> { QRect(0, 0, 1920, 864), QRect(384, 864, 768, 216), QRect(1152, 864, 768, 216), {} }
        << QRect(0, 864, 384, 216) << QSize(1920, 1080) << 0;
    // The page is already upright, so turning it again would lay it on its side: the area keeps
    // the page's size and a rotation of 0.
    QTest::newRow("90 degrees on a tall page is cancelled")
        << "90" << QSize(1080, 1920) << QStringList { "0-0-100-100" }
        << QList<QRect> { QRect(0, 0, 1080, 1920), {}, {}, {} } << QRect() << QSize(1080, 1920) << 0;
    // Here the area swaps its sides to 1080 by 1920 and turns by 90. The percentages apply to the
    // swapped size, so half the height is 960, not 540.
    QTest::newRow("90 degrees on a wide page turns the area")
        << "90" << QSize(1920, 1080) << QStringList { "0-0-100-50", "0-50-100-50" }
        << QList<QRect> { QRect(0, 0, 1080, 960), QRect(0, 960, 1080, 960), {}, {} } << QRect()
        << QSize(1080, 1920) << 90;
}

void tst_EcranPrincipal::layout()
{
    QFETCH(QString, rotation);
    QFETCH(QSize, page);
    QFETCH(QStringList, zones);
    QFETCH(QList<QRect>, expected);
    QFETCH(QRect, clock);
    QFETCH(QSize, area);
    QFETCH(int, areaRotation);
    createPage();
    layOut(rotation, page.width(), page.height(), zones);

    QObject *mainArea = item("mainArea");
    QCOMPARE(QSize(mainArea->property("width").toInt(), mainArea->property("height").toInt()), area);
    QCOMPARE(mainArea->property("rotation").toInt(), areaRotation);
    for (int n = 1; n <= 4; ++n) {
        QObject *z = zone(n);
        const QRect r = expected.at(n - 1);
        // A default QRect is null and stands for a hidden zone. Hidden means opacity 0, and the
        // zone's leftover geometry is not looked at.
        QCOMPARE(z->property("opacity").toDouble(), r.isNull() ? 0.0 : 1.0);
        if (r.isNull())
            continue;
        QCOMPARE(QRect(z->property("x").toInt(), z->property("y").toInt(), z->property("width").toInt(),
                     z->property("height").toInt()),
            r);
        // A zone learns the rotation only when the area really turns. On the tall page 90 is
        // requested, yet its zones must say "0".
        QCOMPARE(z->property("orientation").toString(), areaRotation ? rotation : QStringLiteral("0"));
        // The width handed to the zones is the area's, not the page's: "1080" for the wide page
        // turned by 90 degrees.
        QCOMPARE(z->property("largeurEcran").toString(), QString::number(area.width()));
    }
    QObject *numerical = item("numericalClock");
    QCOMPARE(numerical->property("opacity").toDouble(), clock.isNull() ? 0.0 : 1.0);
    if (!clock.isNull())
        QCOMPARE(QRect(numerical->property("x").toInt(), numerical->property("y").toInt(),
                     numerical->property("width").toInt(), numerical->property("height").toInt()),
            clock);
}

void tst_EcranPrincipal::noDisplayOnlyWhereSeen_data()
{
    QTest::addColumn<QStringList>("zones");
    QTest::addColumn<bool>("seen");
    QTest::newRow("one zone over the whole area") << QStringList { "0-0-100-100" } << false;
    QTest::newRow("a zone over half of it") << QStringList { "0-0-50-100" } << true;
}

// The no-display picture lies under the zones: where one zone covers it whole, it is neither
// decoded nor drawn, and neither is the area's own colour.
void tst_EcranPrincipal::noDisplayOnlyWhereSeen()
{
    QFETCH(QStringList, zones);
    QFETCH(bool, seen);
    createPage();
    // Before a layout arrives no zone covers the page, so the picture has to be both visible and
    // loaded. This is the starting point from which the layout may take it away.
    QMetaObject::invokeMethod(m_page.get(), "init");
    QObject *picture = item("noDisplayPicture");
    QVERIFY(picture->property("visible").toBool());
    QVERIFY(!picture->property("source").toString().isEmpty());

    layOut(QStringLiteral("0"), 1920, 1080, zones);
    QCOMPARE(zone(1)->property("opacity").toDouble(), 1.0);
    QCOMPARE(picture->property("visible").toBool(), seen);
    // Hiding alone would leave the decoded picture in memory, so the source must be emptied as
    // well.
    QCOMPARE(picture->property("source").toString().isEmpty(), !seen);
    QCOMPARE(item("mainArea")->property("color").value<QColor>().alpha(), seen ? 255 : 0);

    // The zone goes and comes back in one go, as at a loop's end: nothing is decoded. When it
    // stays away, the picture is back.
    QSignalSpy sources(picture, SIGNAL(sourceChanged(QUrl)));
    // The three changes happen without a return to the event loop. In the covered row, a page
    // reacting to each one would load, clear and load again, three source changes, where one is
    // expected. In the half-covered row the source was never cleared, so none is.
    zone(1)->setProperty("opacity", 0.0);
    zone(1)->setProperty("opacity", 1.0);
    zone(1)->setProperty("opacity", 0.0);
    // The picture comes back only once the event loop runs, hence the waiting form.
    QTRY_VERIFY(picture->property("visible").toBool());
    QVERIFY(!picture->property("source").toString().isEmpty());
    QCOMPARE(sources.size(), seen ? 0 : 1);
}

void tst_EcranPrincipal::rssOrientation_data()
{
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("level: only a wide lower strip") << "0" << QList<int> { 0, 0, 1 };
    QTest::newRow("turned: every zone") << "180" << QList<int> { 1, 1, 1 };
}

void tst_EcranPrincipal::rssOrientation()
{
    QFETCH(QString, rotation);
    QFETCH(QList<int>, expected);
    createPage();
    // The third zone is the strip: 1920 by 108, starting at y 972. The first two are just as wide
    // but 972 high, so width alone must not give them orientation 1.
    layOut(rotation, 1920, 1080, { "0-0-100-90", "0-0-100-90", "0-90-100-10" });
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(zone(n)->property("playlistRssOrientation").toInt(), expected.at(n - 1));
}

void tst_EcranPrincipal::loopEndWaitsForEveryZoneInPlay()
{
    createPage();
    layOut(QStringLiteral("0"), 1920, 1080, { "0-0-50-100", "50-0-50-100" });
    // A zone counts as in play only with media present. Zones 3 and 4 have none, which is why
    // their flags already read true in the line expected below.
    for (int n = 1; n <= 2; ++n)
        zone(n)->setProperty("mediaEcranPresent", true);

    zone(1)->setProperty("boucleTerminee", true);
    QVERIFY(LogCapture::contains(
        QStringLiteral("FlagEcran1=true FlagEcran2=false FlagEcran3=true FlagEcran4=true")));
    QVERIFY(!LogCapture::contains(QStringLiteral("-------------->qmlSignalTimeBoucle")));

    // A ready receipt holds the loop end; its return to not ready ends the loop itself.
    QObject *receipt = item("receipt");
    receipt->setProperty("ready", true);
    zone(2)->setProperty("boucleTerminee", true);
    QVERIFY(!LogCapture::contains(QStringLiteral("-------------->qmlSignalTimeBoucle")));
    // Zone 2 finished while the receipt was ready, so both zones are now done and the loop end is
    // pending. Leaving the ready state must release it exactly once.
    receipt->setProperty("ready", false);
    receipt->setProperty("readyJson", 1);
    QCOMPARE(LogCapture::count(QStringLiteral("-------------->qmlSignalTimeBoucle-myTalveride")), 1);
    // The end of the loop also puts the zones back to not finished; without that, the next round
    // would count as over from its start.
    QVERIFY(!zone(1)->property("boucleTerminee").toBool());

    // Clearing the log makes the last count cover the second round only.
    LogCapture::clear();
    zone(1)->setProperty("boucleTerminee", true);
    zone(2)->setProperty("mediaEcranPresent", false); // no data: never waited for
    // The flag goes down and up again so that the page sees a fresh change and looks at its zones
    // once more. The total of one shows that the whole sequence since the clear ends the loop a
    // single time.
    zone(1)->setProperty("boucleTerminee", false);
    zone(1)->setProperty("boucleTerminee", true);
    QCOMPARE(LogCapture::count(QStringLiteral("-------------->qmlSignalTimeBoucle")), 1);
}

void tst_EcranPrincipal::taps()
{
    createPage();
    layOut(QStringLiteral("0"), 1920, 1080, { "0-0-100-100" });
    QObject *validation = item("tapValidation");
    // Without a touch site taps open nothing.
    m_player->slotMouseClick();
    QVERIFY(LogCapture::contains(QStringLiteral("urlSiteWeb est vide!!!")));
    QVERIFY(!validation->property("running").toBool());

    m_page->setProperty("urlSiteWeb", QStringLiteral("http://127.0.0.1:9/site"));
    // A known starting value for the tap counter, whatever the tap without a site left in it.
    m_page->setProperty("nbreTouch", 0);
    m_player->slotMouseClick();
    // A tap does not open the site directly: it starts the validation timer, and the site opens
    // and playback stops when that runs out.
    QVERIFY(validation->property("running").toBool());
    QTRY_VERIFY(LogCapture::contains(QStringLiteral("WebSiteWebView.qml:***INIT WEBSITEWEBVIEW")));
    QVERIFY(LogCapture::contains(QStringLiteral("-------------->playStop")));

    // The site has already been opened once, so its log line must go before its absence can be
    // checked.
    LogCapture::clear();
    // The taps follow each other without the event loop running, so the validation timer cannot
    // fire in between. Such a burst has to cancel the opening, and the counter is back at 0 after
    // the last tap.
    for (int i = 0; i < 101; ++i)
        m_player->slotMouseClick();
    QVERIFY(LogCapture::contains(QStringLiteral("****timeValidationTouch.stop()****")));
    QVERIFY(!validation->property("running").toBool());
    QCOMPARE(m_page->property("nbreTouch").toInt(), 0);
    // That something does not happen can only be shown by letting time pass: a timer still armed
    // would get its chance here.
    QTest::qWait(700);
    QVERIFY(!LogCapture::contains(QStringLiteral("WebSiteWebView.qml:***INIT WEBSITEWEBVIEW")));
}

void tst_EcranPrincipal::touchSiteWithoutTimeoutOpensAtOnce_data()
{
    QTest::addColumn<QString>("timeout");
    QTest::addColumn<bool>("opensAtOnce");
    QTest::newRow("OFF") << "OFF" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("30 s") << "30000" << false;
}

void tst_EcranPrincipal::touchSiteWithoutTimeoutOpensAtOnce()
{
    QFETCH(QString, timeout);
    QFETCH(bool, opensAtOnce);
    createPage();
    layOut(QStringLiteral("0"), 1920, 1080, { "0-0-100-100" });
    QObject *site = item("touchSite");
    const QString address = QStringLiteral("http://127.0.0.1:9/site");
    m_player->systemSettings()->setSiteWebTactileUrlWithTimeout(address, timeout);
    // The address reaches the page and the site whatever the timeout; the timeout only decides
    // whether the site opens now. When it does, zone 1 gives way with opacity 0.
    QCOMPARE(m_page->property("urlSiteWeb").toString(), address);
    QCOMPARE(site->property("webSiteTactileUrl").toString(), address);
    QCOMPARE(LogCapture::contains(QStringLiteral("WebSiteWebView.qml:***INIT WEBSITEWEBVIEW")), opensAtOnce);
    QCOMPARE(zone(1)->property("opacity").toDouble(), opensAtOnce ? 0.0 : 1.0);
    // An empty timeout never arms the inactivity timer.
    QCOMPARE(item("touchSite")->property("inactivityTimer").value<QObject *>()->property("running").toBool(),
        false);

    // The maker's exit page closes the site.
    m_player->systemSettings()->setSiteWebTactileUrlWithTimeout(m_player->exitPageUrl(), QStringLiteral("0"));
    QVERIFY(LogCapture::contains(QStringLiteral("stopWebTactile->Exit Tablette")));
    QVERIFY(!site->property("shown").toBool());
}

void tst_EcranPrincipal::statusIcon()
{
    createPage();
    QObject *icon = item("statusIcon");
    // Each value is read right after the setter returns, so the icon must change at once, without
    // an animation. The status is text, and one the page has no icon for, such as "5", hides it.
    m_player->systemSettings()->setCurrentStatus(QStringLiteral("1"));
    QCOMPARE(icon->property("source").toUrl(), QUrl(QStringLiteral("qrc:/img/Update.png")));
    QCOMPARE(icon->property("opacity").toDouble(), 0.8);
    m_player->systemSettings()->setCurrentStatus(QStringLiteral("2"));
    QCOMPARE(icon->property("source").toUrl(), QUrl(QStringLiteral("qrc:/img/Finish.png")));
    QCOMPARE(icon->property("opacity").toDouble(), 1.0);
    m_player->systemSettings()->setCurrentStatus(QStringLiteral("0"));
    QCOMPARE(icon->property("opacity").toDouble(), 0.99);
    m_player->systemSettings()->setCurrentStatus(QStringLiteral("5"));
    QCOMPARE(icon->property("opacity").toDouble(), 0.0);
}

void tst_EcranPrincipal::singleLoopSurvivesTheInitOfItsUpdate()
{
    createPage();
    // The engine asks for single-loop mode, then lays the zones out in the same update.
    m_player->systemSettings()->triggerBoucleUnique();
    layOut(QStringLiteral("0"), 1920, 1080, { "0-0-100-100" });
    QVERIFY(zone(1)->property("pasNessaireDeTerminerLaBoucle").toBool());
    // Zone 3 is hidden in this layout and must still get the mode: it applies to the page's zones,
    // not just to those on show.
    QVERIFY(zone(3)->property("pasNessaireDeTerminerLaBoucle").toBool());
    // The next update without a request ends it.
    layOut(QStringLiteral("0"), 1920, 1080, { "0-0-100-100" });
    QVERIFY(!zone(1)->property("pasNessaireDeTerminerLaBoucle").toBool());
}

void tst_EcranPrincipal::pageLoadedAfterTheFeedCatchesUp()
{
    QDir().mkpath(m_root->path(QStringLiteral("LUPLAYER/DEMO")));
    // Real picture files, so that the zone can load its slides and start playing without QML
    // warnings.
    for (const char *name : { "a.jpg", "b.jpg" }) {
        QImage picture(32, 18, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(m_root->path(QStringLiteral("LUPLAYER/DEMO/") + QLatin1String(name))));
    }
    // The layout and the playlist are sent while no page exists, so the signals they raise reach
    // nobody. The player has to keep both, and the page must fetch them when it gets the player in
    // createPage().
    layOut(QStringLiteral("0"), 1920, 1080, { "0-0-100-100" });
    // The arguments are parallel lists with one entry per slide; the last holds the names, of
    // which "A" is expected below.
    m_player->show_media4({ "ON", "ON" }, { "IMAGE", "IMAGE" }, { "8", "8" }, { "", "" },
        { "LUPLAYER/DEMO/a.jpg", "LUPLAYER/DEMO/b.jpg" }, { "100", "100" }, { "", "" }, { "1", "1" },
        { "A", "B" });
    createPage();
    QObject *z = zone(1);
    QCOMPARE(z->property("opacity").toDouble(), 1.0);
    const QStringList images = ScreenFixture::strings(z->property("playlistImage"));
    QCOMPARE(images.size(), 2);
    // The playlist was given a path relative to the data root, so only the end of the resolved
    // address can be compared.
    QVERIFY(images.at(0).endsWith(QLatin1String("LUPLAYER/DEMO/a.jpg")));
    QVERIFY(z->property("mediaEcranPresent").toBool());
    QTRY_COMPARE(z->property("nomAfficheEnCours").toString(), QStringLiteral("A"));
}

void tst_EcranPrincipal::mediaStartsFeedTheLivePlayingLog()
{
    QDir().mkpath(m_root->path(QStringLiteral("DATA/LOG")));
    createPage();
    layOut(QStringLiteral("0"), 1920, 1080, { "0-0-50-100", "50-0-50-100" });
    zone(1)->setProperty("nomAfficheEnCours", QStringLiteral("Accueil"));
    zone(2)->setProperty("nomAfficheEnCours", QStringLiteral("Offres"));
    zone(2)->setProperty("nomAfficheEnCours", QString()); // no slide: nothing to log

    // The file is read right after the last change, with no event loop in between, so each start
    // must be written at once. Both names have to be there: zone 2's entry must not replace zone
    // 1's, and the empty name must not wipe either.
    QFile log(m_root->path(QStringLiteral("DATA/LOG/PlayingLive.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY2(text.contains(QStringLiteral("Accueil")) && text.contains(QStringLiteral("Offres")),
        qPrintable(text));
}

// The class with Q_OBJECT is defined in a .cpp, so its generated .moc has to be included after the
// class, in this same unit.
LUBOX_SCREEN_TEST_MAIN(tst_EcranPrincipal)
#include "tst_EcranPrincipal.moc"
