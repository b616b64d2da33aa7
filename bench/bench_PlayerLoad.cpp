// Times a full reload of player trees of 20 and of 200 enciphered players with 100 slides each,
// against merely reading and deciphering the same files. Targets: the 200-player reload costs
// 8x to 12x the 20-player one, and a reload costs at most 3x the bare reading.
#include "PlayerFileWriter.h"
#include "PlayerTreeLoader.h"
#include "PlaylistScheduler.h"
#include "TempDataRoot.h"
#include "classParam.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int slideCount = 100;
constexpr int rounds = 15;

QString joined(const std::function<QString(int)> &value)
{
    QStringList parts;
    for (int i = 0; i < slideCount; ++i)
        parts.append(value(i));
    return parts.join(QLatin1Char('|'));
}

PlayerFileWriter::Entries playerEntries(int player, const QString &priorite)
{
    const auto n = [](int i) { return QString::number(i); };
    return {
        { "PRIORITE", priorite },
        { "DISPLAYNAME", QStringLiteral("Player %1").arg(player) },
        { "FREQUENCE", "00:05" },
        { "CONFIGECRAN", "0-0-50-100|50-0-50-100" },
        { "POWERTIME", "07:00|22:00|1234567" },
        { "ROTATION2", "0" },
        { "SLIDEENABLE",
            joined([](int i) { return i % 10 == 9 ? QStringLiteral("OFF") : QStringLiteral("ON"); }) },
        { "SLIDETYPE",
            joined([](int i) { return i % 5 == 0 ? QStringLiteral("VIDEO") : QStringLiteral("IMAGE"); }) },
        { "SLIDEDELAY", joined([](int) { return QStringLiteral("10"); }) },
        { "SLIDEOPACITY", joined([](int) { return QStringLiteral("100"); }) },
        { "DATEDEBUT", joined([](int i) { return i % 2 ? QStringLiteral("01/01/2024") : QString(); }) },
        { "DATEFIN", joined([](int i) { return i % 2 ? QStringLiteral("31/12/2030") : QString(); }) },
        { "DATEDEBUT1", joined([](int i) { return i % 4 == 1 ? QStringLiteral("01/06/2024") : QString(); }) },
        { "DATEFIN1", joined([](int i) { return i % 4 == 1 ? QStringLiteral("30/06/2024") : QString(); }) },
        { "HEUREDEBUT", joined([](int) { return QStringLiteral("08:00"); }) },
        { "HEUREFIN", joined([](int) { return QStringLiteral("20:00"); }) },
        { "HEUREDEBUT1", joined([](int) { return QStringLiteral("NULL"); }) },
        { "HEUREFIN1", joined([](int) { return QStringLiteral("NULL"); }) },
        { "JOURSSEMAINE",
            joined([](int i) { return i % 3 ? QStringLiteral("1234567") : QStringLiteral("NULL"); }) },
        { "JOURSSEMAINE1", joined([](int) { return QString(); }) },
        { "NUMEROECRAN", joined([](int i) { return QString::number(i % 2 + 1); }) },
        { "NOMAFFICHE", joined([n](int i) { return "Affiche " + n(i); }) },
        { "SLIDENAMEIMAGE",
            joined([n, player](int i) { return "MEDIA/p" + n(player) + "_" + n(i) + ".png"; }) },
        { "SLIDENAMEVIDEO", joined([n, player](int i) {
             return i % 5 ? QString() : "MEDIA/v" + n(player) + n(i) + ".mp4";
         }) },
        { "SLIDENAMETXT", joined([](int) { return QString(); }) },
        { "SLIDERSSADRESSE", joined([](int) { return QString(); }) },
        { "SLIDERSSDELAY", joined([](int) { return QStringLiteral("5"); }) },
        { "WIDGETMETEOCITY", joined([](int) { return QString(); }) },
        { "WIDGETMETEOLANGUE", joined([](int) { return QStringLiteral("fr"); }) },
        { "WIDGETMETEOZIP", joined([](int) { return QString(); }) },
        { "WIDGETTEXTDEFIL", joined([](int) { return QStringLiteral("Bienvenue"); }) },
        { "WIDGETTEXTCOLOR", joined([](int) { return QStringLiteral("#FFFFFF"); }) },
        { "WIDGETTEXTBACKGROUNDCOLOR", joined([](int) { return QStringLiteral("#000000"); }) },
        { "WIDGETURLFLASHCODE", joined([](int) { return QString(); }) },
        { "SLIDERWEBAVALANCHES", joined([](int) { return QString(); }) },
        { "SLIDERURLTRANSPORTS", joined([](int) { return QString(); }) },
        { "SLIDERIDAFFLUENCE", joined([](int) { return QString(); }) },
        { "SLIDERWEBADRESSE", joined([](int) { return QStringLiteral("https://example.net/page"); }) },
        { "SLIDERWEBREFRESH", joined([](int) { return QString(); }) },
    };
}

// One main player and players-1 "PLAYLIST" players, every file enciphered.
QStringList buildTree(const TempDataRoot &root, int players)
{
    QStringList paths;
    for (int p = 0; p < players; ++p) {
        const QString folder
            = p == 0 ? QStringLiteral("MAIN") : QStringLiteral("PLAYLIST_%1").arg(p, 3, 10, QLatin1Char('0'));
        const QString priorite = p == 0 ? QStringLiteral("Normale")
            : p % 7 == 0                ? QStringLiteral("Texte")
            : p == 1                    ? QStringLiteral("Haute")
                                        : QStringLiteral("Evenement %1").arg(p);
        const QString path = PlayerFileWriter::playerPath(folder);
        if (!PlayerFileWriter::writePlayer(root, folder, playerEntries(p, priorite), true))
            qFatal("cannot write %s", qPrintable(path));
        paths.append(path);
    }
    return paths;
}

double bestOf(const std::function<void()> &run)
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.front();
}

struct Measure
{
    double reload = 0;
    double reading = 0;
    int loaded = 0;
};

Measure measure(int players)
{
    TempDataRoot root;
    const QStringList paths = buildTree(root, players);
    Measure m;
    m.reading = bestOf([&] {
        classParam param;
        for (const QString &path : paths)
            param.loadParams(path, QStringList { QStringLiteral("ALL") });
    });
    PlayerLoadContext context;
    context.system = QStringLiteral("debian");
    context.now = [] { return QDateTime(QDate(2025, 3, 10), QTime(10, 0)); };
    PlayerTreeLoader loader(context);
    PlaylistScheduler scheduler;
    // The reload's own work: the old players released, the tree read, the players classified.
    m.reload = bestOf([&] {
        PlayerTree tree = scheduler.takePlayers();
        tree.clear();
        scheduler.resetForReload();
        loader.loadPlayerTree(tree);
        scheduler.setPlayers(std::move(tree));
        scheduler.classify();
    });
    m.loaded = scheduler.lists().count();
    return m;
}

// Both targets for one logging set-up; true when both are met.
bool report(QTextStream &out, const char *title)
{
    const Measure small = measure(20);
    const Measure large = measure(200);
    const double growth = large.reload / small.reload;
    const double overSmall = small.reload / small.reading;
    const double overLarge = large.reload / large.reading;
    const bool linear = growth >= 8.0 && growth <= 12.0;
    const bool cheap = overSmall <= 3.0 && overLarge <= 3.0;

    out << title << "\n";
    out << "players  loaded  reload_ms  read+decipher_ms  reload/read\n";
    out << QString::asprintf(
        "%7d  %6d  %9.2f  %16.2f  %11.2f\n", 20, small.loaded, small.reload, small.reading, overSmall);
    out << QString::asprintf(
        "%7d  %6d  %9.2f  %16.2f  %11.2f\n", 200, large.loaded, large.reload, large.reading, overLarge);
    out << QString::asprintf("growth 200/20: %.2f (target 8..12) %s\n", growth, linear ? "OK" : "MISSED");
    out << QString::asprintf("reload over reading: %.2f / %.2f (target <= 3) %s\n\n", overSmall, overLarge,
        cheap ? "OK" : "MISSED");
    out.flush();
    return linear && cheap;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Lines reach the handler and are dropped there, as when neither file logging nor live
    // debugging is on: what is timed is the engine, not a terminal or a disk.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QTextStream out(stdout);

    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    const bool quiet = report(out, "engine debug lines off (lubox.player.debug=false)");
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=true"));
    report(out, "engine debug lines built and dropped by the handler");
    return quiet ? 0 : 1;
}
