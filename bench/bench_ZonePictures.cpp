// One zone alternating two pictures every 2 s with a 1500 ms crossfade, first two 8000 x 6000
// JPEGs, then 1920 x 1080 copies, 60 s each (LUBOX_BENCH_SECONDS shortens it): the frame
// intervals and the memory of the large pictures should stay within 1.5 times the small ones'.
#include "MediaTypes.h"
#include "PlatformTable.h"
#include "StartupEnvironment.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// The key must carry its colon. For "VmRSS:   123456 kB" the rest is trimmed, its first word taken
// and the kB turned into 126418944 bytes. A file that cannot be opened, or a key without a line,
// gives 0.
qint64 statusValue(const char *key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Runs once per picture before the first phase, so neither drawing nor JPEG encoding falls into a
// measurement. False means the file was not saved.
bool drawPicture(const QString &path, int width, int height, const QColor &from, const QColor &to)
{
    // The pixels start uninitialised; the gradient below covers the whole rectangle. At 8000 x
    // 6000 and 4 bytes a pixel this takes 192,000,000 bytes until the function returns.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.end();
    return image.save(path, "JPG", 85);
}

// What one call of run() measured. p95 is in milliseconds, and frames counts the intervals between
// swaps, one fewer than the swaps seen.
struct Phase
{
    double p95 = 0;
    double growth = 0; // bytes above the phase's starting RSS, at its highest
    int frames = 0;
};

// Shows the two pictures in a window of its own and blocks in a local event loop for the given
// seconds, while timers and the swap signal collect the figures. The window goes when the function
// returns, so each phase starts with a new one on the shared engine.
Phase run(QQmlEngine &engine, const QString &first, const QString &second, int seconds)
{
    // Both addresses go into a single arg() call: a percent sequence such as %20 in the first is
    // then not taken for a place marker.
    const QString qml
        = QStringLiteral(
            "import QtQuick\nimport QtQuick.Window\n"
            "Window { visible: true; width: 1920; height: 1080; property alias zone: z\n"
            "  EcranSimple { id: z; anchors.fill: parent; opacity: 1; "
            "durationOpacity: 1500\n"
            "    mediaEcranPresent: true; playlistEnable: ['ON','ON']; playlistType: ['IMAGE','IMAGE']\n"
            "    playlistDelay: ['2','2']; playlistVideo: ['','']; playlistImage: ['%1','%2']\n"
            "    playlistOpacity: ['100','100']; playlistTxt: ['','']; playlistNomAffiche: ['A','B']\n"
            "    playlistDateDebut: ['NULL','NULL']; playlistTimeDebut: ['NULL','NULL'] } }")
              .arg(QUrl::fromLocalFile(first).toString(), QUrl::fromLocalFile(second).toString());
    QQmlComponent component(&engine);
    // The address serves as the base for name lookup: EcranSimple is found through the implicit
    // import of the qrc:/qml6/ folder.
    component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/qml6/BenchZone.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        QTextStream(stderr) << component.errorString() << '\n';
        return {};
    }
    QList<double> intervals;
    QElapsedTimer clock;
    clock.start();
    qint64 last = -1;
    // With the window as context the lambda runs in the window's thread, even when a render thread
    // emits the signal, so the list needs no lock. The first swap finds last at -1 and only sets
    // the mark.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            intervals << (now - last) / 1e6;
        last = now;
    });
    // Read once the window exists, so that what its creation allocated does not count as growth.
    // As highest starts from the same value, the growth cannot be negative.
    const qint64 startRss = statusValue("VmRSS:");
    qint64 highest = startRss;
    QTimer sampler;
    // Resident memory is sampled ten times a second; a peak that comes and goes between two
    // samples is missed.
    QObject::connect(&sampler, &QTimer::timeout, [&] { highest = std::max(highest, statusValue("VmRSS:")); });
    sampler.start(100);
    QMetaObject::invokeMethod(qvariant_cast<QObject *>(root->property("zone")), "goToNextMedia");
    // Frames come only when something changes; keep the window drawing as a box's screen does.
    QTimer redraw;
    QObject::connect(&redraw, &QTimer::timeout, window, &QQuickWindow::update);
    redraw.start(16);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    Phase phase;
    phase.frames = int(intervals.size());
    std::sort(intervals.begin(), intervals.end());
    // Needs the sorted list. With 3600 intervals it takes index 3420; the factor below 1 keeps the
    // index inside the list.
    phase.p95 = intervals.isEmpty() ? 0 : intervals.at(int(intervals.size() * 0.95));
    phase.growth = double(highest - startRss);
    return phase;
}

} // namespace

// Exits with 0 when both targets are met, and with 1 when one is missed or a picture cannot be
// saved.
int main(int argc, char *argv[])
{
    StartupEnvironment::beforeApplication();
    QApplication app(argc, argv);
    StartupEnvironment::afterApplication();
    const int seconds = qEnvironmentVariableIsSet("LUBOX_BENCH_SECONDS")
        ? qEnvironmentVariableIntValue("LUBOX_BENCH_SECONDS")
        : 60;
    QTextStream out(stdout);

    // Removes the pictures when main ends; declared ahead of the engine, it outlives it.
    QTemporaryDir dir;
    const QString bigA = dir.filePath(QStringLiteral("big-a.jpg"));
    const QString bigB = dir.filePath(QStringLiteral("big-b.jpg"));
    const QString smallA = dir.filePath(QStringLiteral("small-a.jpg"));
    const QString smallB = dir.filePath(QStringLiteral("small-b.jpg"));
    if (!drawPicture(bigA, 8000, 6000, QColor("#0b3d91"), QColor("#1e88e5"))
        || !drawPicture(bigB, 8000, 6000, QColor("#1b5e20"), QColor("#66bb6a"))
        || !drawPicture(smallA, 1920, 1080, QColor("#0b3d91"), QColor("#1e88e5"))
        || !drawPicture(smallB, 1920, 1080, QColor("#1b5e20"), QColor("#66bb6a"))) {
        out << "cannot draw the pictures\n";
        return 1;
    }

    MediaTypes::registerQmlTypes();
    QQmlEngine engine;
    QQmlComponent shell(&engine);
    shell.setData("import QtQuick\nQtObject { property var platformFacts: ({})\n"
                  " property QtObject outsideText: null\n property QtObject playerInstance: QtObject {"
                  " property bool afficheEvenementActive: false; property bool evenementLoop: true;"
                  " function slotAffichePlaylistEvent(a, n, l) {} } }",
        QUrl());
    std::unique_ptr<QObject> fakeShell(shell.create());
    // The zone plays as on a Debian desktop: pictures and libmpv in process.
    fakeShell->setProperty(
        "platformFacts", PlatformTable::screenFacts(PlatformTable::forName(QStringLiteral("debian"))));
    // Set before the first run(), since the components created there without a context of their
    // own look names up in this root context.
    engine.rootContext()->setContextProperty(QStringLiteral("luBoxBackend"), fakeShell.get());

    // A first pass of each pays the one-off costs (compiling the screens, the scene graph, the
    // players, the allocator's arenas of the decoding threads), so the phases compare pictures only.
    run(engine, smallA, smallB, std::min(seconds, 6));
    // At 2 s a picture, six seconds leave time for both pictures and the crossfades between them.
    run(engine, bigA, bigB, std::min(seconds, 6));
    const Phase big = run(engine, bigA, bigB, seconds);
    const Phase small = run(engine, smallA, smallB, seconds);
    out << QStringLiteral("8000x6000: %1 frames, p95 frame interval %2 ms, memory growth %3 MB\n")
               .arg(big.frames)
               .arg(big.p95, 0, 'f', 1)
               .arg(big.growth / 1048576.0, 0, 'f', 1);
    out << QStringLiteral("1920x1080: %1 frames, p95 frame interval %2 ms, memory growth %3 MB\n")
               .arg(small.frames)
               .arg(small.p95, 0, 'f', 1)
               .arg(small.growth / 1048576.0, 0, 'f', 1);
    // The kernel's high-water mark covers the whole process, warm-up passes included; it is
    // printed but plays no part in the verdict.
    out << QStringLiteral("peak RSS %1 MB\n").arg(statusValue("VmHWM:") / 1048576.0, 0, 'f', 1);
    // Growth below 16 MB is noise on this scale.
    const double floor = 16.0 * 1048576.0;
    const bool frames = big.p95 <= 1.5 * small.p95;
    // The floor applies to both sides. With 4 MB for the small pictures the limit is 1.5 x 16 = 24
    // MB, so 20 MB for the large ones passes and 30 MB does not.
    const bool memory = std::max(big.growth, floor) <= 1.5 * std::max(small.growth, floor);
    out << "target: large pictures' p95 interval and memory growth within 1.5x of the small ones': "
        << (frames && memory ? "met" : "MISSED") << '\n';
    return frames && memory ? 0 : 1;
}
