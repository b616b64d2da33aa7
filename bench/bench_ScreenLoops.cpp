// The built program on data roots of its own, under the display, as a viewer sees it.
// - handover: pictures red and blue (2 s), videos green and yellow (3 s), full screen; the screen's
//   centre sampled 20 times a second (target: no sample showing the background, only the slides'
//   colours and blends of two of them); mpv's own playlist of the same four files beside it.
// - pictures: two full-screen pictures of 3 s with fades off, then of 1 s with the default fades,
//   then a four-zone player (pictures, a ticker, a clock): the program's CPU time in % of one core,
//   the frames rendered per slide change, resident memory and its growth from the second minute to
//   the last (targets: at most 2% of one core and 4 MiB of growth for the pictures with fades off);
//   feh's CPU on the same two pictures beside it.
// Minutes per run: --minutes N (handover 10, pictures 5 by default); --only handover|pictures;
// --case 1|2|3 one picture case alone; --program another program to start (a profiler's wrapper).
// mpv and feh are run as comparisons only, when installed. Runs under a display (scripts/bench).
#include "ColourBlend.h"
#include "ProgramRun.h"
#include "VideoClip.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <unistd.h>

namespace {

using ColourBlend::onBlend;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

void print(const QString &line)
{
    out() << line << '\n';
    out().flush();
}

struct Slide
{
    enum Kind { Picture, Video, Clock, Ticker } kind;
    QColor colour;
    QString delay;
    int zone = 1;
    double seconds = 0; // video length
};

// The slide's picture or clip in the folder; its file name, empty for a widget.
QString makeMedium(const QString &folder, int index, const Slide &s)
{
    const QString base = QStringLiteral("%1-%2").arg(index + 1).arg(s.colour.name().mid(1));
    if (s.kind == Slide::Picture) {
        QImage fill(1920, 1080, QImage::Format_RGB32);
        fill.fill(s.colour);
        return fill.save(folder + QLatin1Char('/') + base + QStringLiteral(".png"))
            ? base + QStringLiteral(".png")
            : QString();
    }
    if (s.kind == Slide::Video) {
        const QString colour = QStringLiteral("0x") + s.colour.name().mid(1);
        return VideoClip::make(
                   folder + QLatin1Char('/') + base + QStringLiteral(".mp4"), s.seconds, colour, 1280, 720)
            ? base + QStringLiteral(".mp4")
            : QString();
    }
    return QStringLiteral("-");
}

// The same media in a folder of their own, for the comparison programs.
QStringList makeMedia(const QString &folder, const QList<Slide> &slides)
{
    QStringList files;
    for (int i = 0; i < slides.size(); ++i)
        files << folder + QLatin1Char('/') + makeMedium(folder, i, slides.at(i));
    return files;
}

// The demo root without its players, and one player of the given slides and zones.
bool writeRoot(ProgramRun &run, const QList<Slide> &slides, const QString &zones, const QString &transition)
{
    if (!run.copyRoot(QStringLiteral(LUBOX_DEMO_ROOT)))
        return false;
    QDir(run.path(QStringLiteral("LUPLAYER/DATA/02_PLAYLIST_OFFRES"))).removeRecursively();
    QDir().mkpath(run.path(QStringLiteral("LUPLAYER/LOOP")));
    QStringList enable, type, delay, opacity, screen, name, image, video, text, colour, background, empty;
    for (int i = 0; i < slides.size(); ++i) {
        const Slide &s = slides.at(i);
        const QString file = makeMedium(run.path(QStringLiteral("LUPLAYER/LOOP")), i, s);
        if (file.isEmpty())
            return false;
        const bool ticker = s.kind == Slide::Ticker;
        enable << QStringLiteral("ON");
        type << (s.kind == Slide::Clock  ? QStringLiteral("WIDGETHEURE")
                : ticker                 ? QStringLiteral("WIDGETTEXT")
                : s.kind == Slide::Video ? QStringLiteral("VIDEO")
                                         : QStringLiteral("IMAGE"));
        delay << s.delay;
        opacity << QStringLiteral("100");
        screen << QString::number(s.zone);
        name << QStringLiteral("S%1").arg(i + 1);
        image << (s.kind == Slide::Picture ? QStringLiteral("LOOP/") + file : QString());
        video << (s.kind == Slide::Video ? QStringLiteral("LOOP/") + file : QString());
        text << (ticker ? QStringLiteral("Une ligne de texte qui defile") : QString());
        colour << (ticker ? QStringLiteral("#FFFFFF") : QString());
        background << (ticker ? QStringLiteral("#000080") : QString());
        empty << QString();
    }
    const auto line = [](const char *key, const QStringList &values) {
        return QByteArray(key) + "=\"" + values.join(QLatin1Char('|')).toUtf8() + "\"\r\n";
    };
    QByteArray player
        = "PRIORITE=\"Normale\"\r\nDISPLAYNAME=\"Boucle\"\r\nCONFIGECRAN=\"" + zones.toUtf8() + "\"\r\n";
    player += line("SLIDEENABLE", enable) + line("SLIDETYPE", type) + line("SLIDEDELAY", delay)
        + line("SLIDEOPACITY", opacity) + line("NUMEROECRAN", screen) + line("NOMAFFICHE", name)
        + line("SLIDENAMEIMAGE", image) + line("SLIDENAMEVIDEO", video) + line("WIDGETTEXTDEFIL", text)
        + line("WIDGETTEXTCOLOR", colour) + line("WIDGETTEXTBACKGROUNDCOLOR", background)
        + line("DATEDEBUT", empty) + line("DATEFIN", empty) + line("JOURSSEMAINE", empty)
        + "EMPREINTE=\"\"\r\n";
    QByteArray main
        = "PLAYLISTNAME=\"Boucle\"\r\nWEBAPPURL=\"\"\r\nWEBAPPTIMEOUT=\"\"\r\nLOGOMARQUE=\"\"\r\n";
    if (!transition.isEmpty())
        main += "TEMPSTRANSITION=\"" + transition.toUtf8() + "\"\r\n";
    main += "EMPREINTE=\"\"\r\n";
    QFile playerFile(run.path(QStringLiteral("LUPLAYER/DATA/01_ACCUEIL/PLAYER.lupub")));
    QFile mainFile(run.path(QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")));
    return playerFile.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && playerFile.write(player) == player.size()
        && mainFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && mainFile.write(main) == main.size();
}

bool startProgram(ProgramRun &run, const QString &program)
{
    run.setPlatform(QStringLiteral("xcb"));
    // Every frame the scene graph renders is one line of the program's log.
    run.setEnvironment(QStringLiteral("QSG_RENDER_TIMING"), QStringLiteral("1"));
    // The bench reads the program's own log lines, which scripts/bench's quiet rules would hide.
    run.setEnvironment(QStringLiteral("QT_LOGGING_RULES"), QString());
    if (!run.start(program))
        return false;
    if (!run.waitForLog(QStringLiteral(">>Playing "), 300000)) {
        print(QStringLiteral("the program never played a slide   MISSED"));
        return false;
    }
    return true;
}

struct Usage
{
    double cpuSeconds = 0;
    qint64 rssKiB = 0;
};

Usage usageOf(qint64 pid)
{
    Usage usage;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 13)
            usage.cpuSeconds = (fields.at(11).toDouble() + fields.at(12).toDouble()) / ::sysconf(_SC_CLK_TCK);
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                usage.rssKiB = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return usage;
}

int countIn(const QString &text, const QString &what)
{
    return text.count(what, Qt::CaseInsensitive);
}

// The render loop's line for each frame it renders ("frame rendered in", under QSG_RENDER_TIMING).
const QString kFrameLine = QStringLiteral("frame rendered in");

// The lowest resident size seen over the wait, sampled every 5 s: decoded pictures come and go
// between two samples, what stays is the floor.
qint64 residentFloorKiB(qint64 pid, int ms, qint64 *peakKiB)
{
    qint64 floor = std::numeric_limits<qint64>::max();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        const qint64 rss = usageOf(pid).rssKiB;
        floor = qMin(floor, rss);
        *peakKiB = qMax(*peakKiB, rss);
        QTest::qWait(int(qMin<qint64>(5000, qMax<qint64>(1, ms - clock.elapsed()))));
    }
    return floor == std::numeric_limits<qint64>::max() ? 0 : floor;
}

// CPU and frames from the end of the first minute (the start-up's) to the last; the floor of
// resident memory over the second minute and over the last.
bool measureProgram(ProgramRun &run, const QString &label, int minutes, double cpuTarget, bool memoryTarget)
{
    const qint64 pid = run.processId();
    QTest::qWait(60000);
    const QString logBefore = run.log();
    const int framesBefore = countIn(logBefore, kFrameLine);
    const int slidesBefore = logBefore.count(QStringLiteral(">>Playing IMAGE: "));
    const Usage start = usageOf(pid);
    QElapsedTimer clock;
    clock.start();
    qint64 peak = 0;
    const qint64 second = residentFloorKiB(pid, 60000, &peak);
    if (minutes > 3)
        QTest::qWait((minutes - 3) * 60000);
    const qint64 last = residentFloorKiB(pid, 60000, &peak);
    const Usage end = usageOf(pid);
    const double wall = clock.elapsed() / 1000.0;
    const QString logAfter = run.log();
    const int frames = countIn(logAfter, kFrameLine) - framesBefore;
    const int changes = logAfter.count(QStringLiteral(">>Playing IMAGE: ")) - slidesBefore;
    const double cpu = 100.0 * (end.cpuSeconds - start.cpuSeconds) / wall;
    const double growth = (last - second) / 1024.0;
    const bool cpuOk = cpu <= cpuTarget;
    const bool memoryOk = growth <= 4;
    print(
        QStringLiteral(
            "%1: CPU %2% of one core over %3 min%4; %5 frames for %6 picture changes, %7 per change")
            .arg(label)
            .arg(cpu, 0, 'f', 2)
            .arg(wall / 60, 0, 'f', 1)
            .arg(cpuTarget > 0
                    ? QStringLiteral(" (target: at most %1%) %2").arg(cpuTarget).arg(cpuOk ? "ok" : "MISSED")
                    : QString())
            .arg(frames)
            .arg(changes)
            .arg(changes > 0 ? double(frames) / changes : 0.0, 0, 'f', 1));
    print(
        QStringLiteral(
            "%1: resident floor %2 MiB in minute 2, %3 MiB in minute %4 (peak %7 MiB): growth %5 MiB%6")
            .arg(label)
            .arg(second / 1024.0, 0, 'f', 1)
            .arg(last / 1024.0, 0, 'f', 1)
            .arg(minutes)
            .arg(growth, 0, 'f', 1)
            .arg(memoryTarget ? QStringLiteral(" (target: at most 4 MiB) %1").arg(memoryOk ? "ok" : "MISSED")
                              : QString())
            .arg(peak / 1024.0, 0, 'f', 1));
    return (cpuTarget <= 0 || cpuOk) && (!memoryTarget || memoryOk);
}

void measureOther(const QString &label, const QString &program, const QStringList &arguments, int minutes)
{
    QProcess other;
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.setStandardOutputFile(QProcess::nullDevice());
    other.start(program, arguments);
    if (!other.waitForStarted(10000))
        return;
    QTest::qWait(10000);
    const Usage start = usageOf(other.processId());
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(minutes * 60000);
    const Usage end = usageOf(other.processId());
    print(QStringLiteral("%1 (comparison): CPU %2% of one core over %3 min, resident %4 MiB")
              .arg(label)
              .arg(100.0 * (end.cpuSeconds - start.cpuSeconds) / (clock.elapsed() / 1000.0), 0, 'f', 2)
              .arg(clock.elapsed() / 60000.0, 0, 'f', 1)
              .arg(end.rssKiB / 1024.0, 0, 'f', 1));
    other.kill();
    other.waitForFinished(10000);
}

struct Sampling
{
    int samples = 0;
    int dark = 0;
    QStringList where; // "after <colour>" of each dark run
    int longestRun = 0;
};

// Samples the centre of the screen 20 times a second for the given time.
Sampling sampleCentre(const QList<QColor> &colours, int seconds, const std::function<bool()> &alive)
{
    Sampling result;
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPoint centre = screen->geometry().center();
    int last = -1;
    int run = 0;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer tick;
    tick.start();
    while (clock.elapsed() < qint64(seconds) * 1000 && alive()) {
        const QColor c = screen->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixelColor(0, 0);
        ++result.samples;
        int match = -1;
        for (int i = 0; i < colours.size() && match < 0; ++i)
            if (onBlend(c, colours.at(i), colours.at(i), 40))
                match = i;
        bool blend = false;
        for (int i = 0; i < colours.size() && match < 0 && !blend; ++i)
            for (int j = 0; j < colours.size() && !blend; ++j)
                blend = i != j && onBlend(c, colours.at(i), colours.at(j), 40);
        if (match < 0 && !blend) {
            ++result.dark;
            if (run++ == 0)
                result.where << QStringLiteral("%1 (%2) after %3")
                                    .arg(c.name(), QString::number(clock.elapsed() / 1000.0, 'f', 2),
                                        last >= 0 ? colours.at(last).name() : QStringLiteral("start"));
            result.longestRun = qMax(result.longestRun, run);
        } else {
            run = 0;
            if (match >= 0)
                last = match;
        }
        const qint64 wait = 50 - tick.elapsed() % 50;
        QTest::qWait(int(wait));
    }
    return result;
}

void printSampling(const QString &label, const Sampling &s, int handOvers)
{
    print(QStringLiteral(
        "%1: %2 centre samples, %3 dark over about %4 hand-overs, longest dark run %5 sample(s)%6")
              .arg(label)
              .arg(s.samples)
              .arg(s.dark)
              .arg(handOvers)
              .arg(s.longestRun)
              .arg(s.where.isEmpty() ? QString()
                                     : QStringLiteral(": ") + s.where.mid(0, 12).join(QStringLiteral(", "))));
}

const QList<QColor> kLoopColours { QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 200, 0),
    QColor(255, 255, 0) };

QList<Slide> fourSlides()
{
    return { { Slide::Picture, kLoopColours[0], QStringLiteral("2") },
        { Slide::Picture, kLoopColours[1], QStringLiteral("2") },
        { Slide::Video, kLoopColours[2], QStringLiteral("3"), 1, 3 },
        { Slide::Video, kLoopColours[3], QStringLiteral("3"), 1, 3 } };
}

bool handOver(const QString &program, int minutes)
{
    bool ok = false;
    {
        ProgramRun run;
        if (!writeRoot(run, fourSlides(), QStringLiteral("0-0-100-100"), QString())
            || !startProgram(run, program))
            return false;
        // The first pass is the start-up's.
        QTest::qWait(15000);
        const Sampling s = sampleCentre(kLoopColours, minutes * 60, [&run] { return run.isRunning(); });
        ok = s.dark == 0 && run.isRunning();
        printSampling(QStringLiteral("four-slide loop, %1 min (target: no dark sample) %2")
                          .arg(minutes)
                          .arg(ok ? "ok" : "MISSED"),
            s, minutes * 6 * 4);
    }
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    QTemporaryDir media;
    if (!mpv.isEmpty()) {
        const QStringList files = makeMedia(media.path(), fourSlides());
        QProcess player;
        player.setProcessChannelMode(QProcess::MergedChannels);
        player.setStandardOutputFile(QProcess::nullDevice());
        player.start(mpv,
            QStringList { QStringLiteral("--vo=gpu"), QStringLiteral("--gpu-context=x11egl"),
                QStringLiteral("--fs"), QStringLiteral("--really-quiet"), QStringLiteral("--no-audio"),
                QStringLiteral("--image-display-duration=2"), QStringLiteral("--loop-playlist=inf") }
                + files);
        if (player.waitForStarted(10000)) {
            QTest::qWait(8000);
            const int seconds = qMin(minutes, 2) * 60;
            const Sampling s = sampleCentre(
                kLoopColours, seconds, [&player] { return player.state() == QProcess::Running; });
            printSampling(
                QStringLiteral("mpv's own playlist of the four files, %1 min (comparison)").arg(seconds / 60),
                s, seconds / 10 * 4);
            player.kill();
            player.waitForFinished(10000);
        }
    }
    return ok;
}

bool pictures(const QString &program, int minutes, int onlyCase)
{
    const QColor a(200, 40, 40);
    const QColor b(40, 40, 200);
    const QList<Slide> slow { { Slide::Picture, a, QStringLiteral("3") },
        { Slide::Picture, b, QStringLiteral("3") } };
    const QList<Slide> fast { { Slide::Picture, a, QStringLiteral("1") },
        { Slide::Picture, b, QStringLiteral("1") } };
    const QList<Slide> zones { { Slide::Picture, a, QStringLiteral("3"), 1 },
        { Slide::Picture, b, QStringLiteral("3"), 1 }, { Slide::Picture, b, QStringLiteral("3"), 2 },
        { Slide::Picture, a, QStringLiteral("3"), 2 }, { Slide::Ticker, a, QStringLiteral("30"), 3 },
        { Slide::Clock, a, QStringLiteral("30"), 4 } };
    struct Case
    {
        QString label;
        QList<Slide> slides;
        QString layout;
        QString transition;
        double cpuTarget;
        bool memoryTarget;
    };
    const Case cases[] = {
        { QStringLiteral("two pictures of 3 s, fades off"), slow, QStringLiteral("0-0-100-100"),
            QStringLiteral("0"), 2, true },
        { QStringLiteral("two pictures of 1 s, default fades"), fast, QStringLiteral("0-0-100-100"),
            QString(), 0, true },
        { QStringLiteral("four zones: pictures, pictures, a ticker, a clock"), zones,
            QStringLiteral("0-0-50-50|50-0-50-50|0-50-50-50|50-50-50-50"), QString(), 0, false },
    };
    bool ok = true;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        if (onlyCase > 0 && onlyCase != i + 1)
            continue;
        ProgramRun run;
        if (!writeRoot(run, c.slides, c.layout, c.transition) || !startProgram(run, program))
            return false;
        ok = measureProgram(run, c.label, minutes, c.cpuTarget, c.memoryTarget) && ok;
    }
    const QString feh = QStandardPaths::findExecutable(QStringLiteral("feh"));
    QTemporaryDir media;
    if (!feh.isEmpty() && onlyCase <= 0)
        measureOther(QStringLiteral("feh --slideshow-delay 1 --fullscreen, the same two pictures"), feh,
            QStringList {
                QStringLiteral("--slideshow-delay"), QStringLiteral("1"), QStringLiteral("--fullscreen") }
                + makeMedia(media.path(), fast),
            qMin(minutes, 2));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    int minutes = 0;
    QString only;
    int onlyCase = 0;
    QString program = QStringLiteral(LUBOX_PROGRAM);
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--minutes"))
            minutes = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--only"))
            only = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--case"))
            onlyCase = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--program"))
            program = args.at(i + 1);
    }
    bool ok = true;
    if (only.isEmpty() || only == QLatin1String("handover"))
        ok = handOver(program, minutes > 0 ? minutes : 10) && ok;
    if (only.isEmpty() || only == QLatin1String("pictures"))
        ok = pictures(program, minutes >= 3 ? minutes : 5, onlyCase) && ok;
    return ok ? 0 : 1;
}
