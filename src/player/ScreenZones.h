// The data models of the player page's four zones (media lists, clocks, weather, feeds, web
// pages, scrolling texts) and their feeding, from a current playlist or from the per-slide lists
// that a caller hands over. The engine shows them to the page and keeps their names.
#pragma once

#include "CurrentPlaylist.h"
#include "MediaScreenData.h"
#include "ScreenFeeder.h"

#include <QObject>
#include <QStringList>

class MeteoManager;
class RssManager;
class ScreenTimeManager;
class ScrollingTextManager;
class WebPageManager;

class ScreenZones : public QObject
{
    Q_OBJECT
public:
    // buildScript: a web page's script from its address and backgrounds.
    ScreenZones(ScreenFeeder::ScriptBuilder buildScript, QObject *parent = nullptr);

    MediaScreenData *screen1Data() { return &m_screen1Data; }
    MediaScreenData *screen2Data() { return &m_screen2Data; }
    MediaScreenData *screen3Data() { return &m_screen3Data; }
    MediaScreenData *screen4Data() { return &m_screen4Data; }
    ScreenTimeManager *screenTimeManager() const { return m_screenTimeManager; }
    MeteoManager *meteoManager() const { return m_meteoManager; }
    RssManager *rssManager() const { return m_rssManager; }
    WebPageManager *webPageManager() const { return m_webPageManager; }
    ScrollingTextManager *scrollingTextManager() const { return m_scrollingTextManager; }

    // A rebuilt playlist's weather, clocks and scrolling texts, and its web pages where the
    // platform shows them in zones.
    void feed(const CurrentPlaylist &playlist, bool webPageZones);
    // The four zones' media lists, then mediaDataReady.
    void showMedia(const CurrentPlaylist &playlist);

    void show_media4(const QStringList &enableSlide, const QStringList &mediaType,
        const QStringList &DelayTime, const QStringList &mediaVideoList, const QStringList &mediaImageList,
        const QStringList &mediaOpacity, const QStringList &mediaTxt, const QStringList &NumeroEcran,
        const QStringList &ListeNomAffiche);
    void show_dateTime(const QStringList &dateDebut, const QStringList &heureDebut,
        const QStringList &dateFin, const QStringList &heureFin, const QStringList &dateDebut1,
        const QStringList &heureDebut1, const QStringList &dateFin1, const QStringList &heureFin1,
        const QStringList &joursSemaine, const QStringList &joursSemaine1, const QStringList &numeroEcran);
    void show_meteo(const QStringList &types, const QStringList &numeroEcran, const QStringList &delays,
        const QStringList &cities, const QStringList &langues, const QStringList &zips);
    void show_textDefilement(const QStringList &types, const QStringList &numeroEcran,
        const QStringList &delays, const QStringList &texts, const QStringList &textColors,
        const QStringList &backgroundColors);
    void show_pageWeb(const QStringList &types, const QStringList &numeroEcran, const QStringList &addresses,
        const QStringList &refreshes, const QStringList &backgrounds1, const QStringList &backgrounds2);
    void show_fluxRss(const QStringList &types, const QStringList &numeroEcran, const QStringList &addresses,
        const QStringList &delays);

signals:
    void mediaDataReady();

private:
    const ScreenFeeder::ScriptBuilder m_buildScript;
    MediaScreenData m_screen1Data;
    MediaScreenData m_screen2Data;
    MediaScreenData m_screen3Data;
    MediaScreenData m_screen4Data;
    ScreenTimeManager *m_screenTimeManager = nullptr;
    MeteoManager *m_meteoManager = nullptr;
    RssManager *m_rssManager = nullptr;
    WebPageManager *m_webPageManager = nullptr;
    ScrollingTextManager *m_scrollingTextManager = nullptr;
};
