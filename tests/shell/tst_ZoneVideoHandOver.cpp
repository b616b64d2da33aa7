#include "ColourBlend.h"
#include "MediaTypes.h"
#include "ScreenFixture.h"
#include "ScreenTestMain.h"
#include "TempDataRoot.h"
#include "VideoClip.h"

#include <QImage>
#include <QQuickWindow>
#include <QScreen>
#include <QUrl>

#include <cmath>

// One zone in a shown window, with the real libmpv component, going from slide to slide: what
// the window shows at its centre is grabbed from the display at every frame it swaps. A frame
// shows one slide's colour or a blend of the two around a hand-over, never the zone's black.
class tst_ZoneVideoHandOver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void neverShowsTheBackground_data();
    void neverShowsTheBackground();

private:
    TempDataRoot m_root;
    std::unique_ptr<ScreenFixture> m_fixture;
};

namespace {
using ColourBlend::onBlend;

constexpr int kWait = 60000;

struct Colour
{
    const char *ffmpeg;
    QColor rgb;
};
const Colour kGreen { "0x00c800", QColor(0, 200, 0) };
const Colour kYellow { "0xffff00", QColor(255, 255, 0) };
const Colour kBlue { "0x0000ff", QColor(0, 0, 255) };
const QColor kRed(255, 0, 0);
} // namespace

void tst_ZoneVideoHandOver::initTestCase()
{
    MediaTypes::registerQmlTypes();
    // The clips' centres are their flat colour; the moving pattern keeps to the top-left corner.
    QVERIFY(VideoClip::make(m_root.path(QStringLiteral("green.mp4")), 2, QString::fromLatin1(kGreen.ffmpeg)));
    QVERIFY(
        VideoClip::make(m_root.path(QStringLiteral("yellow.mp4")), 2, QString::fromLatin1(kYellow.ffmpeg)));
    QVERIFY(VideoClip::make(m_root.path(QStringLiteral("short.mp4")), 1, QString::fromLatin1(kGreen.ffmpeg)));
    QVERIFY(VideoClip::make(m_root.path(QStringLiteral("long.mp4")), 4, QString::fromLatin1(kGreen.ffmpeg)));
    QImage blue(320, 180, QImage::Format_RGB32);
    blue.fill(kBlue.rgb);
    QVERIFY(blue.save(m_root.path(QStringLiteral("blue.png"))));
    QImage red(1920, 1080, QImage::Format_RGB32);
    red.fill(kRed);
    QVERIFY(red.save(m_root.path(QStringLiteral("red.png"))));
}

void tst_ZoneVideoHandOver::init()
{
    m_fixture = std::make_unique<ScreenFixture>(QStringList { QStringLiteral("MpvPlayer.qml") });
    m_fixture->setPlatform(QStringLiteral("raspberry5"));
}

void tst_ZoneVideoHandOver::cleanup()
{
    const QStringList warnings = LogCapture::warnings(QStringLiteral("qrc:/qml6/"));
    m_fixture.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void tst_ZoneVideoHandOver::neverShowsTheBackground_data()
{
    // Slides: a file name (.mp4 a video, .png a picture) and the colour its centre shows.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<QColor>>("colours");
    QTest::addColumn<int>("changes"); // colour changes to see before the row ends
    QTest::addColumn<int>("fade"); // the zone's fade between pictures, ms
    // Each file ends about 100 ms before its slide: its last picture stays until the next one.
    QTest::newRow("video to video") << QStringList { "green.mp4", "yellow.mp4" }
                                    << QList<QColor> { kGreen.rgb, kYellow.rgb } << 4 << 0;
    // The same file twice loops in its instance; nothing changes on screen for three slides.
    QTest::newRow("video to the same video")
        << QStringList { "green.mp4", "green.mp4" } << QList<QColor> { kGreen.rgb, kGreen.rgb } << 0 << 0;
    // A video longer than its slide is still playing when the picture replaces it.
    QTest::newRow("picture to video")
        << QStringList { "blue.png", "long.mp4" } << QList<QColor> { kBlue.rgb, kGreen.rgb } << 3 << 0;
    // Two pictures with no fade: the next one decodes while the one before stays up.
    QTest::newRow("picture to picture")
        << QStringList { "blue.png", "red.png" } << QList<QColor> { kBlue.rgb, kRed } << 3 << 0;
    // With a fade the two pictures blend, the one before fading out over the one that came.
    QTest::newRow("picture to picture, faded")
        << QStringList { "blue.png", "red.png" } << QList<QColor> { kBlue.rgb, kRed } << 3 << 600;
    // A video shorter than its slide keeps its last picture up until the picture is decoded.
    QTest::newRow("video to picture")
        << QStringList { "short.mp4", "blue.png" } << QList<QColor> { kGreen.rgb, kBlue.rgb } << 3 << 0;
}

void tst_ZoneVideoHandOver::neverShowsTheBackground()
{
    QFETCH(QStringList, files);
    QFETCH(QList<QColor>, colours);
    QFETCH(int, changes);
    QFETCH(int, fade);
    const int n = files.size();
    QStringList enable, type, delay, video, image, opacity, text, names, null;
    for (const QString &file : std::as_const(files)) {
        const QString url = QUrl::fromLocalFile(m_root.path(file)).toString();
        const bool isVideo = file.endsWith(QLatin1String(".mp4"));
        enable << QStringLiteral("ON");
        type << QString();
        delay << QStringLiteral("2");
        video << (isVideo ? url : QString());
        image << (isVideo ? QString() : url);
        opacity << QStringLiteral("100");
        text << QString();
        names << file;
        null << QStringLiteral("NULL");
    }
    const QVariantMap lists { { QStringLiteral("playlistEnable"), enable },
        { QStringLiteral("playlistType"), type }, { QStringLiteral("playlistDelay"), delay },
        { QStringLiteral("playlistVideo"), video }, { QStringLiteral("playlistImage"), image },
        { QStringLiteral("playlistOpacity"), opacity }, { QStringLiteral("playlistTxt"), text },
        { QStringLiteral("playlistNomAffiche"), names }, { QStringLiteral("playlistDateDebut"), null },
        { QStringLiteral("playlistDateFin"), null }, { QStringLiteral("playlistTimeDebut"), null },
        { QStringLiteral("playlistTimeFin"), null }, { QStringLiteral("opacity"), 1 },
        { QStringLiteral("durationOpacity"), fade }, { QStringLiteral("mediaEcranPresent"), true },
        { QStringLiteral("width"), 640 }, { QStringLiteral("height"), 360 } };

    QQuickWindow window;
    window.resize(640, 360);
    window.setColor(QColor(255, 0, 255));
    auto zone = m_fixture->create(QStringLiteral("EcranSimple.qml"), lists);
    QVERIFY(zone);
    qobject_cast<QQuickItem *>(zone.get())->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The display's own picture of the window's centre at each frame it swaps.
    QList<QColor> seen;
    QStringList dark;
    bool started = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        const QImage grab = window.screen()->grabWindow(window.winId(), 320, 180, 1, 1).toImage();
        if (grab.isNull())
            return;
        const QColor c = grab.pixelColor(0, 0);
        bool slide = false;
        for (int i = 0; i < n && !slide; ++i)
            slide = onBlend(c, colours.at(i), colours.at(i));
        if (!slide && !started)
            return; // before the first slide's first picture
        started = true;
        bool blend = false;
        for (int i = 0; i < n && !slide && !blend; ++i)
            blend = onBlend(c, colours.at(i), colours.at((i + 1) % n));
        if (!slide && !blend)
            dark << QStringLiteral("%1 after %2 frames").arg(c.name()).arg(seen.size());
        if (slide && (seen.isEmpty() || seen.last() != c))
            seen << c;
    });
    const auto changesSeen = [&] {
        int count = 0;
        QColor previous;
        for (const QColor &c : std::as_const(seen)) {
            int which = -1;
            for (int i = 0; i < n && which < 0; ++i)
                which = onBlend(c, colours.at(i), colours.at(i)) ? i : -1;
            if (which >= 0 && previous.isValid() && colours.at(which) != previous)
                ++count;
            if (which >= 0)
                previous = colours.at(which);
        }
        return count;
    };
    QMetaObject::invokeMethod(zone.get(), "goToNextMedia");
    // Four slides for a row without a colour change.
    QTRY_VERIFY_WITH_TIMEOUT(
        changes > 0 ? changesSeen() >= changes : LogCapture::count(QStringLiteral(">>Playing VIDEO: ")) >= 4,
        kWait);
    QVERIFY2(started, "the first slide never reached the screen");
    QVERIFY2(dark.isEmpty(), qPrintable(dark.join(QStringLiteral("; "))));
    if (changes == 0)
        QCOMPARE(ScreenFixture::child(zone.get(), "mpvBack")->property("source").toString(), QString());
}

LUBOX_SCREEN_TEST_MAIN(tst_ZoneVideoHandOver)
#include "tst_ZoneVideoHandOver.moc"
