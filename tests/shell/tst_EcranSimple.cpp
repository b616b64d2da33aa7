/*
 * Runs EcranSimple.qml alone, fed with playlists as initial properties, and checks how it moves
 * from slide to slide. zone() picks a platform and builds the object, a call to goToNextMedia
 * starts it, and endSlide() stands in for the slide timer running out. The platform decides which
 * player the tests look for: the two mpv instances on ubuntu, the external player on raspberry4
 * and the Qt player on debian. Much of the zone's work finishes only in the event loop, so results
 * are mostly awaited, and LogCapture shows the branch taken where properties do not.
 */
#include "ScreenFixture.h"
#include "ScreenTestMain.h"
#include "TempDataRoot.h"

#include <QImage>
#include <QUrl>

// One zone on its own: the step from slide to slide, the loop end, the gate, pictures, video per
// platform group and the widget slides. The slide timer is driven by the test.
class tst_EcranSimple : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingPlayableEndsTheLoopAtOnce_data();
    void nothingPlayableEndsTheLoopAtOnce();
    void picturesStepAndWrap_data();
    void picturesStepAndWrap();
    void twoPicturesDecodeEachOnce();
    void gateRejectingEverySlideStopsTheZone();
    void commandZeroHoldsTheSlide();
    void sameVideoTwiceLoopsNativelyWithoutBackLoad();
    void singleHttpStream_data();
    void singleHttpStream();
    void videoOfItsOwnLength();
    void shortSlidePreloadsAtOnce();
    void fallbackPlayerOnlyOnceAVideoPlays();
    void widgetTiming_data();
    void widgetTiming();
    void bannerTakesOnlyPicturesInsideTheirDates();

private:
    std::unique_ptr<QObject> zone(const QString &platform, const QVariantMap &lists);
    static void endSlide(QObject *zone);

    // Unlike the fixture, the folder lasts for the whole class, since the pictures in it are
    // written once and reused.
    TempDataRoot m_root;
    QString m_red, m_blue;
    std::unique_ptr<ScreenFixture> m_fixture;
};

void tst_EcranSimple::initTestCase()
{
    // Two pictures of one plain colour each; the tests tell them apart by address, not by pixels.
    for (auto [name, colour] : { std::pair { "red.png", Qt::red }, std::pair { "blue.png", Qt::blue } }) {
        QImage image(64, 36, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(m_root.path(QString::fromLatin1(name))));
    }
    // Kept as file URLs in text form, because the tests compare them with the "source" property
    // read back as a string.
    m_red = QUrl::fromLocalFile(m_root.path(QStringLiteral("red.png"))).toString();
    m_blue = QUrl::fromLocalFile(m_root.path(QStringLiteral("blue.png"))).toString();
}

void tst_EcranSimple::init()
{
    m_fixture = std::make_unique<ScreenFixture>();
}

void tst_EcranSimple::cleanup()
{
    // Each test holds its zone in a local pointer, so the zone is already destroyed here, and
    // warnings printed while it went away count too.
    const QStringList warnings = LogCapture::warnings(QStringLiteral("qrc:/qml6/"));
    m_fixture.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

std::unique_ptr<QObject> tst_EcranSimple::zone(const QString &platform, const QVariantMap &lists)
{
    // The platform is set before the object is created, so it already holds while the QML is first
    // evaluated.
    m_fixture->setPlatform(platform);
    QVariantMap properties = lists;
    // insert() replaces an existing key, so these three values win over the same keys in lists. A
    // test that wants another opacity must set it after creation.
    properties.insert(QStringLiteral("opacity"), 1);
    properties.insert(QStringLiteral("durationOpacity"), 0);
    properties.insert(QStringLiteral("mediaEcranPresent"), true);
    auto object = m_fixture->create(QStringLiteral("EcranSimple.qml"), properties);
    return object;
}

void tst_EcranSimple::endSlide(QObject *zone)
{
    QObject *timer = ScreenFixture::child(zone, "slideTimer");
    // Invoking the signal emits it, so the handlers run as if the time were up. The timer's
    // interval and running state are left alone, which lets tests read the interval without
    // waiting for it.
    QMetaObject::invokeMethod(timer, "triggered");
}

namespace {
QStringList repeat(const QString &value, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << value;
    return list;
}

// Builds the parallel lists that describe a playlist, one entry per slide. The length comes from
// images, so delays and enable must be just as long. There are four names to hand out: three
// pictures get A, B and C. "NULL" in a date or time list sets no limit.
QVariantMap pictures(const QStringList &images, const QStringList &delays, const QStringList &enable)
{
    const int n = images.size();
    return { { QStringLiteral("playlistEnable"), enable },
        { QStringLiteral("playlistType"), repeat("IMAGE", n) }, { QStringLiteral("playlistDelay"), delays },
        { QStringLiteral("playlistVideo"), repeat("", n) }, { QStringLiteral("playlistImage"), images },
        { QStringLiteral("playlistOpacity"), repeat("100", n) },
        { QStringLiteral("playlistTxt"), repeat("", n) },
        { QStringLiteral("playlistNomAffiche"), QStringList { "A", "B", "C", "D" }.mid(0, n) },
        { QStringLiteral("playlistDateDebut"), repeat("NULL", n) },
        { QStringLiteral("playlistDateFin"), repeat("NULL", n) },
        { QStringLiteral("playlistTimeDebut"), repeat("NULL", n) },
        { QStringLiteral("playlistTimeFin"), repeat("NULL", n) } };
}

QVariantMap videos(const QStringList &addresses, const QStringList &delays)
{
    // Starts from picture slides without an image, so the lists stay equally long, then replaces
    // the type and video lists.
    QVariantMap lists = pictures(repeat("", addresses.size()), delays, repeat("ON", addresses.size()));
    lists.insert(QStringLiteral("playlistType"), repeat("", addresses.size()));
    lists.insert(QStringLiteral("playlistVideo"), addresses);
    return lists;
}
} // namespace

void tst_EcranSimple::nothingPlayableEndsTheLoopAtOnce_data()
{
    QTest::addColumn<QStringList>("enable");
    QTest::addColumn<double>("opacity");
    // Two different reasons for having nothing to play: slides switched off in a visible zone, and
    // playable slides in a hidden one. Both must report the end of the loop, or a page waiting for
    // this zone would never move on.
    QTest::newRow("every slide OFF") << QStringList { "OFF", "OFF" } << 1.0;
    QTest::newRow("zone hidden by the layout") << QStringList { "ON", "ON" } << 0.0;
}

void tst_EcranSimple::nothingPlayableEndsTheLoopAtOnce()
{
    QFETCH(QStringList, enable);
    QFETCH(double, opacity);
    auto z = zone(QStringLiteral("debian"), pictures({ m_red, m_blue }, { "5", "5" }, enable));
    QVERIFY(z);
    // Has to come after zone(), which forces the opacity to 1.
    z->setProperty("opacity", opacity);
    QMetaObject::invokeMethod(z.get(), "goToNextMedia");
    QTRY_VERIFY(z->property("boucleTerminee").toBool());
    QVERIFY(LogCapture::contains(QStringLiteral("playenable!=true-->boucleTerminee")));
    // An empty source shows that no slide was loaded on the way to the loop end.
    QCOMPARE(ScreenFixture::child(z.get(), "firstPicture")->property("source").toUrl(), QUrl());
}

void tst_EcranSimple::picturesStepAndWrap_data()
{
    QTest::addColumn<bool>("singleLoop");
    QTest::newRow("normal") << false;
    QTest::newRow("single loop") << true;
}

void tst_EcranSimple::picturesStepAndWrap()
{
    QFETCH(bool, singleLoop);
    auto z = zone(QStringLiteral("debian"), pictures({ m_red, m_blue }, { "5", "2.5" }, { "ON", "ON" }));
    QVERIFY(z);
    z->setProperty("pasNessaireDeTerminerLaBoucle", singleLoop);
    QObject *first = ScreenFixture::child(z.get(), "firstPicture");
    // The test picture is 64 wide, so this value is the decoding size the zone asks for, not the
    // file's own.
    QCOMPARE(first->property("sourceSize").toSize().width(), 1920);

    QMetaObject::invokeMethod(z.get(), "goToNextMedia");
    QTRY_COMPARE(first->property("source").toString(), m_red);
    QCOMPARE(z->property("nomAfficheEnCours").toString(), QStringLiteral("A"));
    QTRY_COMPARE(first->property("opacity").toDouble(), 1.0);
    // A picture's time is its delay as written, plus the start compensation.
    QObject *timer = ScreenFixture::child(z.get(), "slideTimer");
    // The delay is written in seconds and may have a fraction; 800 ms are added. "5" gives 5000 +
    // 800 = 5800, and "2.5" gives 2500 + 800 = 3300 for the next slide.
    QTRY_COMPARE(timer->property("interval").toInt(), 5800);

    endSlide(z.get());
    QTRY_COMPARE(first->property("source").toString(), m_blue);
    QTRY_COMPARE(timer->property("interval").toInt(), 3300);
    // The last slide is up but not over, so the loop must not be reported finished yet.
    QVERIFY(!z->property("boucleTerminee").toBool());

    endSlide(z.get());
    // Going past the last slide returns to index 0 and shows red again in both rows. The rows
    // differ only in the report: a normal loop sets boucleTerminee, a single loop keeps it false
    // and plays on.
    QTRY_COMPARE(first->property("source").toString(), m_red);
    QCOMPARE(z->property("index").toInt(), 0);
    QCOMPARE(z->property("boucleTerminee").toBool(), !singleLoop);
}

// In a loop of two pictures, the one that goes is the next one: the preload keeps it decoded
// from the change on, rather than decoding it again later.
void tst_EcranSimple::twoPicturesDecodeEachOnce()
{
    auto z = zone(QStringLiteral("debian"), pictures({ m_red, m_blue }, { "5", "5" }, { "ON", "ON" }));
    QVERIFY(z);
    QObject *first = ScreenFixture::child(z.get(), "firstPicture");
    QObject *second = ScreenFixture::child(z.get(), "secondPicture");
    auto *preload = z->property("picturePreload").value<QObject *>();
    QVERIFY(preload);
    QMetaObject::invokeMethod(z.get(), "goToNextMedia");
    // Once the change is complete, the second picture carries the slide as well, so waiting for it
    // means waiting for the end of the change.
    QTRY_COMPARE(second->property("source").toString(), m_red);

    endSlide(z.get());
    QTRY_COMPARE(second->property("source").toString(), m_blue); // blue is up
    // Both visible pictures now hold blue, so nothing but the preload keeps red loaded for the
    // slide that follows.
    QCOMPARE(first->property("source").toString(), m_blue);
    QCOMPARE(preload->property("source").toString(), m_red);
    QCOMPARE(preload->property("status").toInt(), 1); // Image.Ready: shared, not decoded again
}

void tst_EcranSimple::gateRejectingEverySlideStopsTheZone()
{
    QVariantMap lists = pictures({ m_red, m_blue }, { "5", "5" }, { "ON", "ON" });
    // The slides are ON and the zone is visible, so only the dates can reject them: the range,
    // written year, month, day, covers January 2001 and is long past. The second range is given as
    // "NULL" because pictures() does not fill those lists.
    lists.insert(QStringLiteral("playlistDateDebut"), QStringList { "2001,01,01", "2001,01,01" });
    lists.insert(QStringLiteral("playlistDateFin"), QStringList { "2001,01,31", "2001,01,31" });
    lists.insert(QStringLiteral("playlistDateDebut2"), QStringList { "NULL", "NULL" });
    lists.insert(QStringLiteral("playlistDateFin2"), QStringList { "NULL", "NULL" });
    auto z = zone(QStringLiteral("debian"), lists);
    QVERIFY(z);
    QMetaObject::invokeMethod(z.get(), "goToNextMedia");
    QTRY_VERIFY(LogCapture::contains(QStringLiteral("mediaJoue==false-->boucleTerminee")));
    // With each slide rejected the zone must stop and report the end, instead of stepping through
    // the list for ever.
    QVERIFY(z->property("boucleTerminee").toBool());
    QVERIFY(LogCapture::contains(QStringLiteral("****InitStop()****")));
    QCOMPARE(ScreenFixture::child(z.get(), "firstPicture")->property("source").toUrl(), QUrl());
}

void tst_EcranSimple::commandZeroHoldsTheSlide()
{
    auto z = zone(QStringLiteral("debian"), pictures({ m_red, m_blue }, { "5", "5" }, { "ON", "ON" }));
    QVERIFY(z);
    // With a commanded index of 0 the first slide is shown but its timer never starts, so nothing
    // moves the zone on by itself.
    z->setProperty("indexCommand", 0);
    QMetaObject::invokeMethod(z.get(), "goToNextMedia");
    QTRY_VERIFY(LogCapture::contains(QStringLiteral(">>Playing Image in progress...")));
    QVERIFY(!LogCapture::contains(QStringLiteral("-->startTimer")));
    QCOMPARE(ScreenFixture::child(z.get(), "firstPicture")->property("source").toString(), m_red);
}

void tst_EcranSimple::sameVideoTwiceLoopsNativelyWithoutBackLoad()
{
    // The clip need not exist; the checks concern the addresses and flags the zone gives its two
    // players.
    const QString clip = QStringLiteral("file:///clip.mp4");
    auto z = zone(QStringLiteral("ubuntu"), videos({ clip, clip }, { "4", "4" }));
    QVERIFY(z);
    QObject *front = ScreenFixture::child(z.get(), "mpvFront");
    QObject *back = ScreenFixture::child(z.get(), "mpvBack");
    QVERIFY(front && back);
    QMetaObject::invokeMethod(z.get(), "goToNextMedia");
    QTRY_COMPARE(front->property("source").toString(), clip);
    QTRY_VERIFY(front->property("playing").toBool());
    // The wait covers that second, as QTRY_VERIFY keeps trying for 5 s by default.
    QTRY_VERIFY(front->property("loop").toBool()); // the preload, 1 s into a 4 s slide
    // The next slide is the clip already playing, so the second player has nothing to prepare and
    // must stay without a source.
    QCOMPARE(back->property("source").toString(), QString());
    QVERIFY(LogCapture::contains(QStringLiteral("loop natif mpv, preload desactive")));
}

void tst_EcranSimple::singleHttpStream_data()
{
    QTest::addColumn<bool>("evenementLoop");
    QTest::newRow("loop") << true;
    QTest::newRow("no loop") << false;
}

void tst_EcranSimple::singleHttpStream()
{
    QFETCH(bool, evenementLoop);
    QObject *engine = m_fixture->fakeEngine();
    // Set before the zone is built, so the zone finds the value from the start.
    engine->setProperty("evenementLoop", evenementLoop);
    auto z = zone(QStringLiteral("ubuntu"), videos({ QStringLiteral("http://127.0.0.1:9/live") }, { "5" }));
    QVERIFY(z);
    QMetaObject::invokeMethod(z.get(), "goToNextMedia");
    QTRY_VERIFY(LogCapture::contains(QStringLiteral(">>Playing VIDEO: http://127.0.0.1:9/live")));
    endSlide(z.get());
    // A playlist of one slide wraps onto itself, so the index is 0 in both rows and cannot tell
    // them apart; the calls and the log do.
    QCOMPARE(z->property("index").toInt(), 0);
    const QVariantList calls = engine->property("leaveCalls").value<QJSValue>().toVariant().toList();
    // The fake engine records the calls in a JavaScript array. A looping stream simply plays on,
    // without a call; otherwise the end of the slide makes exactly one.
    QCOMPARE(calls.size(), evenementLoop ? 0 : 1);
    QCOMPARE(LogCapture::contains(QStringLiteral("pas de relance, lecture continue")), evenementLoop);
}

void tst_EcranSimple::videoOfItsOwnLength()
{
    // libmpv: the playing instance's end ends the slide; no timer, no native loop.
    const QString a = QStringLiteral("file:///a.mp4");
    const QString b = QStringLiteral("file:///b.mp4");
    {
        // A delay of "0" means the video's own length. The first two slides share a clip, which
        // with fixed delays would turn on the native loop. Here it must stay off: a looping player
        // never reaches the end that finishes the slide.
        auto z = zone(QStringLiteral("ubuntu"), videos({ a, a, b }, { "0", "0", "5" }));
        QVERIFY(z);
        QObject *front = ScreenFixture::child(z.get(), "mpvFront");
        QMetaObject::invokeMethod(z.get(), "goToNextMedia");
        QTRY_VERIFY(front->property("playing").toBool());
        // Gives a timer started by mistake the time to show up in the log.
        QTest::qWait(100);
        QVERIFY(!LogCapture::contains(QStringLiteral("-->startTimer")));
        QVERIFY(!front->property("loop").toBool());
        // Emits the player's end signal by hand, so no real video has to run to its end.
        QMetaObject::invokeMethod(front, "finished");
        QTRY_COMPARE(z->property("index").toInt(), 1);
    }
    // External player: its length, once known, times the slide.
    {
        // The first zone left with its block, but its log lines did not; they are cleared so that
        // the checks below see this zone only.
        LogCapture::clear();
        auto z = zone(QStringLiteral("raspberry4"), videos({ a, b }, { "0", "5" }));
        QVERIFY(z);
        QObject *omx = ScreenFixture::child(z.get(), "externalPlayer");
        QObject *timer = ScreenFixture::child(z.get(), "slideTimer");
        QMetaObject::invokeMethod(z.get(), "goToNextMedia");
        QTRY_VERIFY(LogCapture::contains(QStringLiteral(">>Playing VIDEO: file:///a.mp4")));
        QVERIFY(!LogCapture::contains(QStringLiteral("-->startTimer")));
        // Until the length is known there is nothing to time, so no timer may have started.
        // Setting 7000 supplies it, and the interval becomes 7100, the length plus 100 ms.
        omx->setProperty("omx_duration", 7000);
        QTRY_VERIFY(LogCapture::contains(QStringLiteral("-->startTimer")));
        QCOMPARE(timer->property("interval").toInt(), 7100);
    }
}

void tst_EcranSimple::shortSlidePreloadsAtOnce()
{
    const QString clip = QStringLiteral("file:///next.mp4");
    QVariantMap lists = pictures({ m_red, QString() }, { "2", "5" }, { "ON", "ON" });
    // Both slides keep the type IMAGE from pictures(); the video address makes the second one a
    // video.
    lists.insert(QStringLiteral("playlistVideo"), QStringList { QString(), clip });
    auto z = zone(QStringLiteral("ubuntu"), lists);
    QVERIFY(z);
    QObject *front = ScreenFixture::child(z.get(), "mpvFront");
    QMetaObject::invokeMethod(z.get(), "goToNextMedia");
    // The limit of 1500 ms is below the picture's 2 s delay, and the test never ends the slide, so
    // the video has to be loaded while the picture is still up.
    QTRY_COMPARE_WITH_TIMEOUT(front->property("source").toString(), clip, 1500);
}

void tst_EcranSimple::fallbackPlayerOnlyOnceAVideoPlays()
{
    // The file is never created: what counts is that the player appears and which address it gets.
    const QString clip = QUrl::fromLocalFile(m_root.path(QStringLiteral("missing.mp4"))).toString();
    QVariantMap lists = pictures({ m_red, QString() }, { "5", "5" }, { "ON", "ON" });
    lists.insert(QStringLiteral("playlistVideo"), QStringList { QString(), clip });
    auto z = zone(QStringLiteral("debian"), lists);
    QVERIFY(z);
    QMetaObject::invokeMethod(z.get(), "goToNextMedia");
    QTRY_VERIFY(LogCapture::contains(QStringLiteral(">>Playing Image in progress...")));
    // The player is created on demand, so the lookup must return null while only a picture has
    // played, even though a video comes next.
    QVERIFY(!ScreenFixture::child(z.get(), "qtPlayer"));
    endSlide(z.get());
    QTRY_VERIFY(ScreenFixture::child(z.get(), "qtPlayer"));
    QCOMPARE(ScreenFixture::child(z.get(), "qtPlayer")->property("source").toString(), clip);
}

void tst_EcranSimple::widgetTiming_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("shown");
    // The slide lasts 10 s, of which settempsEcoule marks 3000 ms as already gone: 10000 - 3000 =
    // 7000. Scrolling text ignores the elapsed part and keeps 10000. The 800 ms added for pictures
    // do not appear in either.
    QTest::newRow("clock") << "WIDGETHEURE" << 7000 << "clock";
    QTest::newRow("countdown") << "WIDGETCOUNT" << 7000 << "countdown";
    QTest::newRow("weather") << "WIDGETMETEO" << 7000 << "weather";
    QTest::newRow("attendance") << "WIDGETAFFLUENCE" << 7000 << "affluence";
    QTest::newRow("scrolling text keeps its full delay") << "WIDGETTEXT" << 10000 << "textDefilement";
}

void tst_EcranSimple::widgetTiming()
{
    QFETCH(QString, type);
    QFETCH(int, interval);
    QFETCH(QString, shown);
    QVariantMap lists = pictures({ QString() }, { "10" }, { "ON" });
    lists.insert(QStringLiteral("playlistType"), QStringList { type });
    lists.insert(QStringLiteral("playlistText"), QStringList { "Soldes" });
    lists.insert(QStringLiteral("settempsEcoule"), 3000);
    auto z = zone(QStringLiteral("debian"), lists);
    QVERIFY(z);
    QMetaObject::invokeMethod(z.get(), "goToNextMedia");
    QTRY_VERIFY(LogCapture::contains(QStringLiteral("-->startTimer")));
    QCOMPARE(ScreenFixture::child(z.get(), "slideTimer")->property("interval").toInt(), interval);
    QCOMPARE(
        ScreenFixture::child(z.get(), shown.toLatin1().constData())->property("opacity").toDouble(), 1.0);
    QCOMPARE(z->property("tempsEcoule").toInt(), 3000);
}

void tst_EcranSimple::bannerTakesOnlyPicturesInsideTheirDates()
{
    // The second delay is left blank on purpose, and the third slide gets dates in January 2001,
    // so it is ON but out of its period.
    QVariantMap lists = pictures({ m_red, m_blue, m_red }, { "3", "", "4" }, { "ON", "ON", "ON" });
    lists.insert(QStringLiteral("playlistDateDebut"), QStringList { "NULL", "NULL", "2001,01,01" });
    lists.insert(QStringLiteral("playlistDateFin"), QStringList { "NULL", "NULL", "2001,01,31" });
    lists.insert(QStringLiteral("playlistDateDebut2"), QStringList { "NULL", "NULL", "NULL" });
    lists.insert(QStringLiteral("playlistDateFin2"), QStringList { "NULL", "NULL", "NULL" });
    lists.insert(QStringLiteral("activeBacheImage"), true);
    auto z = zone(QStringLiteral("debian"), lists);
    QVERIFY(z);
    QObject *banner = ScreenFixture::child(z.get(), "banner");
    QMetaObject::invokeMethod(z.get(), "goToNextMedia");
    QTRY_COMPARE(banner->property("opacity").toDouble(), 1.0);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE(ScreenFixture::strings(banner->property("playlistImage")), (QStringList { m_red, m_blue }));
    // Pictures and delays must be filtered together: the rejected third slide takes its "4" with
    // it, "3" stays with red, and the blank delay of blue becomes "5".
    QCOMPARE(ScreenFixture::strings(banner->property("playlistDelay")), (QStringList { "3", "5" }));
    QVERIFY(LogCapture::contains(QStringLiteral("myBacheImage->filtrées=2/3")));
}

LUBOX_SCREEN_TEST_MAIN(tst_EcranSimple)
#include "tst_EcranSimple.moc"
