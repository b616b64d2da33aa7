#include "ProgramRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <functional>

// The demo box as a newcomer starts it: the built program, through the stub launcher, on a copy
// of the demo data root, on a real (virtual) display. What reaches the screen is grabbed and
// compared with the demo slides; the grabs stay beside the test log.
class tst_DemoCheck : public QObject
{
    Q_OBJECT
private slots:
    void demoShowsItsSlides();
};

namespace {

QImage grabScreen(const QString &path)
{
    QProcess import;
    import.start(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), path });
    if (!import.waitForFinished(20000) || import.exitCode() != 0)
        return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Mean absolute difference per channel (0 to 255) between the screen and a slide drawn to fit it.
double difference(const QImage &screen, const QImage &slide)
{
    if (screen.isNull() || slide.isNull())
        return 255;
    const QImage fitted = slide.scaled(screen.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    const int dx = (screen.width() - fitted.width()) / 2;
    const int dy = (screen.height() - fitted.height()) / 2;
    double sum = 0;
    qint64 samples = 0;
    for (int y = 0; y < fitted.height(); y += 4) {
        const QRgb *expected = reinterpret_cast<const QRgb *>(fitted.constScanLine(y));
        const QRgb *actual = reinterpret_cast<const QRgb *>(screen.constScanLine(y + dy));
        for (int x = 0; x < fitted.width(); x += 4) {
            const QRgb e = expected[x];
            const QRgb a = actual[x + dx];
            sum += std::abs(qRed(e) - qRed(a)) + std::abs(qGreen(e) - qGreen(a))
                + std::abs(qBlue(e) - qBlue(a));
            samples += 3;
        }
    }
    return samples ? sum / samples : 255;
}

// The demo clip's flat colour over the whole screen but its pattern corner (top-left quarter).
bool showsTheClip(const QImage &screen)
{
    if (screen.isNull())
        return false;
    const QColor teal(0, 137, 123);
    for (int gy = 1; gy < 8; ++gy) {
        for (int gx = 1; gx < 8; ++gx) {
            if (gx < 3 && gy < 3)
                continue;
            const QColor pixel = screen.pixelColor(screen.width() * gx / 8, screen.height() * gy / 8);
            if (std::abs(pixel.red() - teal.red()) > 28 || std::abs(pixel.green() - teal.green()) > 28
                || std::abs(pixel.blue() - teal.blue()) > 28)
                return false;
        }
    }
    return true;
}

QImage patternCorner(const QImage &screen)
{
    return screen.copy(0, 0, screen.width() / 4, screen.height() / 4);
}

// The line the player page logs as a slide starts, for a picture or the clip of the demo.
QRegularExpression slideStart(const QString &kind, const QString &file)
{
    return QRegularExpression(
        QStringLiteral("\\*\\*(\\d\\d:\\d\\d:\\d\\d)\\*\\* Debug: >>Playing %1: \\S*/DEMO/%2")
            .arg(kind, QRegularExpression::escape(file)));
}

// Where the first start of a slide is in the log, and its time stamp; -1 when it has not started.
qsizetype startIn(const QString &log, const QRegularExpression &slide, QTime *time = nullptr)
{
    const QRegularExpressionMatch match = slide.match(log);
    if (!match.hasMatch())
        return -1;
    if (time)
        *time = QTime::fromString(match.captured(1), QStringLiteral("HH:mm:ss"));
    return match.capturedStart();
}

// Seconds between two start stamps of the log (whole seconds: each may be up to 1 s late).
int secondsBetween(const QTime &from, const QTime &to)
{
    const int seconds = from.secsTo(to);
    return seconds < 0 ? seconds + 24 * 3600 : seconds; // past midnight
}

// Grabs the screen until it shows what is looked for. A slide is on screen for its own time,
// however slow the machine: once the slide after it has started, a slide never seen was not
// shown. boundMs only keeps a stuck program from holding the test.
bool seenBeforeNext(ProgramRun &run, const QString &grabPath,
    const std::function<bool(const QImage &)> &shows, const QRegularExpression &current,
    const QRegularExpression &next, int boundMs, QImage *screen)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < boundMs && run.isRunning()) {
        const QString log = run.log();
        const qsizetype at = startIn(log, current);
        const bool nextStarted = at >= 0 && startIn(log.mid(at), next) >= 0;
        *screen = grabScreen(grabPath);
        if (shows(*screen))
            return true;
        if (nextStarted)
            return false;
        QTest::qWait(250);
    }
    return false;
}

} // namespace

void tst_DemoCheck::demoShowsItsSlides()
{
    ProgramRun run;
    QVERIFY(run.isValid());
    QVERIFY(run.copyRoot(QStringLiteral(LUBOX_DEMO_ROOT)));
    const QImage first(run.path(QStringLiteral("LUPLAYER/DEMO/accueil-1.jpg")));
    const QImage second(run.path(QStringLiteral("LUPLAYER/DEMO/accueil-2.jpg")));
    QVERIFY(!first.isNull() && !second.isNull());
    // What the program printed and logged stays beside the grabs.
    const auto keep = qScopeGuard([&run] {
        QFile::remove(QStringLiteral("demo-check-output.txt"));
        QFile::copy(run.consolePath(), QStringLiteral("demo-check-output.txt"));
        QFile log(QStringLiteral("demo-check-log.txt"));
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            log.write(run.log().toUtf8());
    });

    run.setPlatform(QStringLiteral("xcb"));
    QVERIFY(run.startThrough(QStringLiteral(LUBOX_STUBBED), {}, QStringLiteral(LUBOX_PROGRAM)));
    // The synchronisation page goes through its start-up first, then hands over to the player.
    QVERIFY2(run.waitForLog(QStringLiteral("=== LuSync Loader onLoaded ==="), 120000),
        qPrintable(run.log().right(3000) + run.console()));
    QVERIFY2(run.waitForLog(QStringLiteral("Lancement Player"), 180000), qPrintable(run.log().right(3000)));

    const QRegularExpression slide1 = slideStart(QStringLiteral("IMAGE"), QStringLiteral("accueil-1.jpg"));
    const QRegularExpression slide2 = slideStart(QStringLiteral("IMAGE"), QStringLiteral("accueil-2.jpg"));
    const QRegularExpression slide3 = slideStart(QStringLiteral("IMAGE"), QStringLiteral("accueil-3.jpg"));
    const QRegularExpression clip = slideStart(QStringLiteral("VIDEO"), QStringLiteral("accueil-video.mp4"));
    const QRegularExpression anyPicture(QStringLiteral("Debug: >>Playing IMAGE: "));
    QVERIFY2(QTest::qWaitFor([&] { return startIn(run.log(), slide1) >= 0 || !run.isRunning(); }, 120000)
            && startIn(run.log(), slide1) >= 0,
        "the player page never started its first slide");

    QImage screen;
    double toFirst = 255;
    double toSecond = 0;
    const bool firstSeen = seenBeforeNext(
        run, QDir::currentPath() + QStringLiteral("/demo-check-1.png"),
        [&](const QImage &grab) {
            toFirst = difference(grab, first);
            toSecond = difference(grab, second);
            return toFirst < 12;
        },
        slide1, slide2, 60000, &screen);
    qInfo("first slide: %.1f from accueil-1, %.1f from accueil-2", toFirst, toSecond);
    QVERIFY2(firstSeen, "the first demo slide was not on screen during its time");
    QVERIFY(toSecond > 3 * toFirst + 20);

    const bool secondSeen = seenBeforeNext(
        run, QDir::currentPath() + QStringLiteral("/demo-check-2.png"),
        [&](const QImage &grab) {
            toFirst = difference(grab, first);
            toSecond = difference(grab, second);
            return toSecond < 12;
        },
        slide2, slide3, 60000, &screen);
    qInfo("second slide: %.1f from accueil-2, %.1f from accueil-1", toSecond, toFirst);
    QVERIFY2(secondSeen, "the second demo slide did not follow the first");
    QVERIFY(toFirst > 3 * toSecond + 20);

    // The third picture, then the video slide: the clip fills the zone and plays.
    const bool clipSeen = seenBeforeNext(run, QDir::currentPath() + QStringLiteral("/demo-check-video.png"),
        showsTheClip, clip, anyPicture, 90000, &screen);
    QVERIFY2(clipSeen, "the demo clip did not fill the screen after the pictures");
    const QImage corner = patternCorner(screen);
    bool moved = false;
    for (int attempt = 0; attempt < 6 && !moved; ++attempt) {
        QTest::qWait(200); // the grabs are 200 ms apart by definition
        const QImage later = grabScreen(QDir::currentPath() + QStringLiteral("/demo-check-video.png"));
        QVERIFY2(showsTheClip(later), "the demo clip left the screen before its pattern corner moved");
        moved = patternCorner(later) != corner;
    }
    QVERIFY2(moved, "the demo clip's pattern corner does not move");

    // Each slide kept the screen for its own time (8 s per picture), by the player's own log.
    QTime at1, at2, atClip;
    const QString log = run.log();
    QVERIFY(startIn(log, slide1, &at1) >= 0 && startIn(log, slide2, &at2) >= 0
        && startIn(log, clip, &atClip) >= 0);
    QVERIFY2(secondsBetween(at1, at2) >= 7, qPrintable(at1.toString() + QLatin1Char(' ') + at2.toString()));
    QVERIFY2(
        secondsBetween(at2, atClip) >= 15, qPrintable(at2.toString() + QLatin1Char(' ') + atClip.toString()));

    // The clip lasts its slide's time, then a picture follows.
    QStringList pictures;
    for (const QString &name :
        QDir(run.path(QStringLiteral("LUPLAYER/DEMO"))).entryList({ QStringLiteral("*.jpg") }, QDir::Files))
        pictures << run.path(QStringLiteral("LUPLAYER/DEMO/") + name);
    QVERIFY(!pictures.isEmpty());
    QString shown;
    const bool pictureSeen = seenBeforeNext(
        run, QDir::currentPath() + QStringLiteral("/demo-check-after-video.png"),
        [&](const QImage &grab) {
            if (showsTheClip(grab))
                return false;
            for (const QString &picture : std::as_const(pictures)) {
                if (difference(grab, QImage(picture)) < 12)
                    shown = QFileInfo(picture).fileName();
            }
            return !shown.isEmpty();
        },
        clip, QRegularExpression(QStringLiteral("(?!)")), 60000, &screen);
    qInfo("after the video: %s", qPrintable(shown));
    QVERIFY2(pictureSeen, "no demo picture followed the video slide");

    QStringList complaints;
    for (const QString &line : (run.log() + run.console()).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("qrc:/qml6/")))
            complaints << line;
    }
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_DemoCheck)
#include "tst_DemoCheck.moc"
