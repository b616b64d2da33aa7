// Times one player change's screen feeding: four-zone players of 100 and of 1000 slides
// (pictures, videos, web slides with their background scripts, RSS and text slides) through all
// seven feeders, with a listener that copies a zone's lists out of the six models at each
// dataUpdated, as the main screen does. Targets: the 1000-slide feed costs 8x to 12x the
// 100-slide one and stays under 16 ms (it runs on the thread that renders video: one frame at
// 60 Hz).
#include "LuPlayer.h"
#include "MeteoManager.h"
#include "RssManager.h"
#include "ScreenTimeManager.h"
#include "ScrollingTextManager.h"
#include "TempDataRoot.h"
#include "WebPageManager.h"
#include "classVersion.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {
constexpr int rounds = 21;

// The lists of one player; variant 0 and 1 differ in every list, so each feed stores.
struct Player
{
    QStringList type, zone, delay, video, image, opacity, txt, nom, enable;
    QStringList web, webRefresh, rss, rssDelay;
    QStringList city, langue, zip, text, textColor, backColor;
    QStringList dates, hours, nulls, days;
};

Player makePlayer(int slides, int variant)
{
    Player p;
    const QString v = QString::number(variant);
    for (int i = 0; i < slides; ++i) {
        const QString n = QString::number(i);
        const int kind = i % 5;
        p.type << (kind == 0 ? "VIDEO" : kind == 1 ? "WIDGETSITEWEB" : kind == 2 ? "WIDGETRSS" : "IMAGE");
        p.zone << QString::number(i % 4 + 1);
        p.delay << QString::number(10 + variant);
        p.video << (kind == 0 ? "LUPLAYER/VIDEO/v" + n + "_" + v + ".mp4" : QStringLiteral("LUPLAYER/"));
        p.image << "LUPLAYER/IMAGE/p" + n + "_" + v + ".png";
        p.opacity << QStringLiteral("100");
        p.txt << (kind == 1 ? "LUPLAYER/TEXT/t" + n + ".png" : QStringLiteral("LUPLAYER/"));
        p.nom << "Affiche " + n + "_" + v;
        p.enable << QStringLiteral("ON");
        p.web << (kind == 1 ? "https://www.shop" + n + ".test/page?v=" + v : QString());
        p.webRefresh << (kind == 1 ? QStringLiteral("60") : QString());
        p.rss << (kind == 2 ? "file:///data/RSS/feed" + n + "_" + v + ".xml" : QString());
        p.rssDelay << QStringLiteral("8");
        p.city << QString();
        p.langue << QStringLiteral("fr");
        p.zip << QString();
        p.text << "Bienvenue " + v;
        p.textColor << QStringLiteral("#FFFFFF");
        p.backColor << QStringLiteral("#000000");
        p.dates << (i % 2 ? QStringLiteral("01/01/2024") : QStringLiteral("NULL"));
        p.hours << QStringLiteral("08:00");
        p.nulls << QStringLiteral("NULL");
        p.days << QStringLiteral("1234567");
    }
    return p;
}

void feed(LuPlayer &engine, const Player &p)
{
    engine.show_sizeEcran(QStringLiteral("0"), QStringLiteral("1920"), QStringLiteral("1080"),
        { "0-0-50-50", "50-0-50-50", "0-50-50-50", "50-50-50-50" }, QStringLiteral("NORVA"),
        QStringLiteral("PLAYER"), QStringLiteral("NON"), QStringLiteral("NON"));
    engine.show_meteo(p.type, p.zone, p.delay, engine.fillMeteoCity(p.city, p.type), p.langue,
        engine.fillMeteoZip(p.zip, p.type));
    engine.show_dateTime(
        p.dates, p.hours, p.dates, p.hours, p.nulls, p.nulls, p.nulls, p.nulls, p.days, p.nulls, p.zone);
    engine.show_textDefilement(p.type, p.zone, p.delay, p.text, p.textColor, p.backColor);
    engine.show_pageWeb(p.type, p.zone, p.web, p.webRefresh, p.image, p.txt);
    engine.show_fluxRss(p.type, p.zone, p.rss, p.rssDelay);
    engine.show_media4(p.enable, p.type, p.delay, p.video, p.image, p.opacity, p.txt, p.zone, p.nom);
}

// What the main screen reads of zone z at its dataUpdated, through the property system.
struct Listener
{
    LuPlayer *engine = nullptr;
    qsizetype copied = 0;

    void copy(QObject *data, const std::initializer_list<const char *> &names)
    {
        for (const char *name : names)
            copied += data->property(name).toStringList().size();
    }
    void zone(int z)
    {
        copy(engine->screenTimeManager()->zone(z),
            { "dateDebut", "dateFin", "timeDebut", "timeFin", "dateDebut2", "dateFin2", "timeDebut2",
                "timeFin2", "dayOfWeek", "dayOfWeek2" });
        copy(engine->meteoManager()->zone(z), { "city", "langue", "zip" });
        copy(engine->rssManager()->zone(z), { "adress", "delay" });
        copy(engine->webPageManager()->zone(z), { "adress", "refresh", "jsScript" });
        copy(engine->scrollingTextManager()->zone(z), { "text", "textColor", "backgroundColor" });
        MediaScreenData *const screens[4]
            = { engine->screen1Data(), engine->screen2Data(), engine->screen3Data(), engine->screen4Data() };
        copy(screens[z - 1],
            { "enableList", "typeList", "delayList", "videoList", "imageList", "opacityList", "txtList",
                "nomList" });
    }
};

struct Measure
{
    double ms = 0;
    qsizetype copied = 0;
};

Measure measure(int slides)
{
    TempDataRoot root;
    QTemporaryDir program;
    LuPlayer engine;
    engine.webSlides().setProgramFolder(program.path());
    engine.webSlides().setAccount(QStringLiteral("acc-7"));
    Listener listener { &engine };
    MediaScreenData *const screens[4]
        = { engine.screen1Data(), engine.screen2Data(), engine.screen3Data(), engine.screen4Data() };
    for (int z = 0; z < 4; ++z)
        QObject::connect(screens[z], &MediaScreenData::dataUpdated, [&listener, z] { listener.zone(z + 1); });

    const Player players[2] = { makePlayer(slides, 0), makePlayer(slides, 1) };
    feed(engine, players[1]);
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        listener.copied = 0;
        QElapsedTimer timer;
        timer.start();
        feed(engine, players[r % 2]);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return { times.at(times.size() / 2), listener.copied };
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.*.debug=false"));
    classVersion::setSystem(QStringLiteral("debian"));
    QTextStream out(stdout);

    const Measure small = measure(100);
    const Measure large = measure(1000);
    const double growth = large.ms / small.ms;
    const bool linear = growth >= 8.0 && growth <= 12.0;
    const bool frame = large.ms < 16.0;

    out << "slides  feed_ms (median of " << rounds << ")  entries copied by the listener\n";
    out << QString::asprintf("%6d  %22.3f  %d\n", 100, small.ms, int(small.copied));
    out << QString::asprintf("%6d  %22.3f  %d\n", 1000, large.ms, int(large.copied));
    out << QString::asprintf("growth 1000/100: %.2f (target 8..12) %s\n", growth, linear ? "OK" : "MISSED");
    out << QString::asprintf(
        "1000-slide feed: %.3f ms (target < 16) %s\n", large.ms, frame ? "OK" : "MISSED");
    out.flush();
    return linear && frame ? 0 : 1;
}
