#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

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

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString datedLogs(const QString &root)
{
    QString text;
    for (const QString &name : QDir(root).entryList({ QStringLiteral("Qdebug-*.txt") }, QDir::Files))
        text += readAll(root + QLatin1Char('/') + name);
    return text;
}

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

} // namespace

void tst_DemoCheck::demoShowsItsSlides()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/LUBOX");
    QVERIFY(copyTree(QStringLiteral(LUBOX_DEMO_ROOT), root));
    const QImage first(root + QStringLiteral("/LUPLAYER/DEMO/accueil-1.jpg"));
    const QImage second(root + QStringLiteral("/LUPLAYER/DEMO/accueil-2.jpg"));
    QVERIFY(!first.isNull() && !second.isNull());

    const QString output = QDir::currentPath() + QStringLiteral("/demo-check-output.txt");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUBOX_DATA_ROOT"), root);
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardOutputFile(output);
    program.start(QStringLiteral(LUBOX_STUBBED), { QStringLiteral(LUBOX_PROGRAM) });
    QVERIFY(program.waitForStarted(10000));
    const auto stop = qScopeGuard([&program] {
        program.terminate();
        if (!program.waitForFinished(15000)) {
            program.kill();
            program.waitForFinished(5000);
        }
    });

    // The synchronisation page goes through its start-up first; the clock starts at the hand-over.
    QTRY_VERIFY_WITH_TIMEOUT(
        datedLogs(root).contains(QStringLiteral("=== LuSync Loader onLoaded ===")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(datedLogs(root).contains(QStringLiteral("Lancement Player")), 90000);
    QElapsedTimer sincePlayer;
    sincePlayer.start();

    const QString grab1 = QDir::currentPath() + QStringLiteral("/demo-check-1.png");
    double toFirst = 255;
    double toSecond = 0;
    while (sincePlayer.elapsed() < 5000) {
        const QImage screen = grabScreen(grab1);
        toFirst = difference(screen, first);
        toSecond = difference(screen, second);
        if (toFirst < 12)
            break;
        QTest::qWait(250);
    }
    qInfo("first slide: %.1f from accueil-1, %.1f from accueil-2, after %lld ms", toFirst, toSecond,
        sincePlayer.elapsed());
    QVERIFY2(toFirst < 12, "the first demo slide is not on screen within 5 s of the player page");
    QVERIFY(toSecond > 3 * toFirst + 20);

    // The slide lasts 8 s, then crossfades to the second one.
    const QString grab2 = QDir::currentPath() + QStringLiteral("/demo-check-2.png");
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    while (sinceFirst.elapsed() < 20000) {
        const QImage screen = grabScreen(grab2);
        toFirst = difference(screen, first);
        toSecond = difference(screen, second);
        if (toSecond < 12)
            break;
        QTest::qWait(500);
    }
    qInfo("second slide: %.1f from accueil-2, %.1f from accueil-1, after %lld ms", toSecond, toFirst,
        sinceFirst.elapsed());
    QVERIFY2(toSecond < 12, "the second demo slide did not follow the first");
    QVERIFY(sinceFirst.elapsed() > 5000); // not before the first one's time was up
    QVERIFY(toFirst > 3 * toSecond + 20);

    // The third picture, then the video slide: the clip fills the zone and plays.
    const QString grab3 = QDir::currentPath() + QStringLiteral("/demo-check-video.png");
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    QImage screen;
    while (sinceSecond.elapsed() < 30000) {
        screen = grabScreen(grab3);
        if (showsTheClip(screen))
            break;
        QTest::qWait(250);
    }
    qInfo("video slide after %lld ms", sinceSecond.elapsed());
    QVERIFY2(showsTheClip(screen), "the demo clip did not fill the screen after the pictures");
    QVERIFY(sinceSecond.elapsed() > 10000); // after the second and third pictures' time
    const QImage corner = patternCorner(screen);
    bool moved = false;
    for (int attempt = 0; attempt < 6 && !moved; ++attempt) {
        QTest::qWait(200); // the grabs are 200 ms apart by definition
        const QImage later = grabScreen(grab3);
        QVERIFY(showsTheClip(later));
        moved = patternCorner(later) != corner;
    }
    QVERIFY2(moved, "the demo clip's pattern corner does not move");

    // The clip lasts its slide's time, then the next picture follows.
    QStringList pictures;
    for (const QString &name :
        QDir(root + QStringLiteral("/LUPLAYER/DEMO")).entryList({ QStringLiteral("*.jpg") }, QDir::Files))
        pictures << root + QStringLiteral("/LUPLAYER/DEMO/") + name;
    QVERIFY(!pictures.isEmpty());
    const QString grab4 = QDir::currentPath() + QStringLiteral("/demo-check-after-video.png");
    QElapsedTimer sinceVideo;
    sinceVideo.start();
    QString shown;
    while (sinceVideo.elapsed() < 20000 && shown.isEmpty()) {
        screen = grabScreen(grab4);
        if (!showsTheClip(screen)) {
            for (const QString &picture : qAsConst(pictures))
                if (difference(screen, QImage(picture)) < 12)
                    shown = QFileInfo(picture).fileName();
        }
        if (shown.isEmpty())
            QTest::qWait(250);
    }
    qInfo("after the video: %s, after %lld ms", qPrintable(shown), sinceVideo.elapsed());
    QVERIFY2(!shown.isEmpty(), "no demo picture followed the video slide");

    const QString log = datedLogs(root) + readAll(output);
    QStringList complaints;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("qrc:/qml6/")))
            complaints << line;
    }
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_DemoCheck)
#include "tst_DemoCheck.moc"
