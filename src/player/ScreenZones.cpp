/*
 * Owns the data models of the four zones and routes playlists into them through ScreenFeeder. A
 * whole playlist comes in through feed and showMedia, while the show_ methods take separate lists.
 * Apart from show_fluxRss, those pack their lists into a temporary CurrentPlaylist, so both ways
 * share the same routing rules. Media and RSS lists are not part of feed and need their own calls.
 */
#include "ScreenZones.h"

#include "MeteoManager.h"
#include "RssManager.h"
#include "ScreenTimeManager.h"
#include "ScrollingTextManager.h"
#include "WebPageManager.h"

// buildScript is taken by value and moved into the member, where it serves every later page feed.
// It may be empty; pages then get no script.
ScreenZones::ScreenZones(ScreenFeeder::ScriptBuilder buildScript, QObject *parent)
    : QObject(parent)
    , m_buildScript(std::move(buildScript))
{
    // Passing this as parent makes Qt delete the managers together with this object.
    m_screenTimeManager = new ScreenTimeManager(this);
    m_meteoManager = new MeteoManager(this);
    m_rssManager = new RssManager(this);
    m_webPageManager = new WebPageManager(this);
    m_scrollingTextManager = new ScrollingTextManager(this);
}

void ScreenZones::feed(const CurrentPlaylist &playlist, bool webPageZones)
{
    // The feeds are independent of each other: each reads its own playlist fields and writes to
    // its own manager.
    ScreenFeeder::meteo(m_meteoManager, playlist);
    ScreenFeeder::dateTime(m_screenTimeManager, playlist);
    ScreenFeeder::textDefilement(m_scrollingTextManager, playlist);
    // When webPageZones is false, the page lists are not cleared: they keep what the last page
    // feed stored.
    if (webPageZones)
        ScreenFeeder::pageWeb(m_webPageManager, playlist, m_buildScript);
}

void ScreenZones::showMedia(const CurrentPlaylist &playlist)
{
    // The position in this array decides the zone: entry 0 receives the slides with screen number
    // "1". Reordering it would move slides to another screen.
    MediaScreenData *const screens[4] = { &m_screen1Data, &m_screen2Data, &m_screen3Data, &m_screen4Data };
    ScreenFeeder::media(screens, playlist);
    // Comes after all four zones are filled, and also when no zone received a slide, unlike the
    // per-zone dataUpdated.
    emit mediaDataReady();
}

void ScreenZones::show_media4(const QStringList &enableSlide, const QStringList &mediaType,
    const QStringList &DelayTime, const QStringList &mediaVideoList, const QStringList &mediaImageList,
    const QStringList &mediaOpacity, const QStringList &mediaTxt, const QStringList &NumeroEcran,
    const QStringList &ListeNomAffiche)
{
    // Fields not set here stay empty, which is harmless because the media feeder reads only the
    // lists assigned below.
    CurrentPlaylist playlist;
    playlist.enable = enableSlide;
    playlist.type = mediaType;
    playlist.delay = DelayTime;
    playlist.video = mediaVideoList;
    playlist.image = mediaImageList;
    playlist.opacity = mediaOpacity;
    playlist.txt = mediaTxt;
    playlist.numeroEcran = NumeroEcran;
    playlist.nomAffiche = ListeNomAffiche;
    showMedia(playlist);
}

// The arguments alternate date and hour, start before end, for the first window and then the
// second. All are text lists, so a call in the wrong order still compiles.
void ScreenZones::show_dateTime(const QStringList &dateDebut, const QStringList &heureDebut,
    const QStringList &dateFin, const QStringList &heureFin, const QStringList &dateDebut1,
    const QStringList &heureDebut1, const QStringList &dateFin1, const QStringList &heureFin1,
    const QStringList &joursSemaine, const QStringList &joursSemaine1, const QStringList &numeroEcran)
{
    CurrentPlaylist playlist;
    playlist.dateDebut = dateDebut;
    playlist.heureDebut = heureDebut;
    playlist.dateFin = dateFin;
    playlist.heureFin = heureFin;
    playlist.dateDebut1 = dateDebut1;
    playlist.heureDebut1 = heureDebut1;
    playlist.dateFin1 = dateFin1;
    playlist.heureFin1 = heureFin1;
    playlist.joursSemaine = joursSemaine;
    playlist.joursSemaine1 = joursSemaine1;
    playlist.numeroEcran = numeroEcran;
    ScreenFeeder::dateTime(m_screenTimeManager, playlist);
}

void ScreenZones::show_meteo(const QStringList &types, const QStringList &numeroEcran,
    const QStringList &delays, const QStringList &cities, const QStringList &langues, const QStringList &zips)
{
    // The number of types decides how many slides are routed; a shorter city, language or zip list
    // leaves empty texts for the rest.
    CurrentPlaylist playlist;
    playlist.type = types;
    playlist.numeroEcran = numeroEcran;
    playlist.delay = delays;
    playlist.meteoCity = cities;
    playlist.meteoLangue = langues;
    playlist.meteoZip = zips;
    ScreenFeeder::meteo(m_meteoManager, playlist);
}

void ScreenZones::show_textDefilement(const QStringList &types, const QStringList &numeroEcran,
    const QStringList &delays, const QStringList &texts, const QStringList &textColors,
    const QStringList &backgroundColors)
{
    // Only this zone text model is updated; delays given here do not reach the media lists.
    CurrentPlaylist playlist;
    playlist.type = types;
    playlist.numeroEcran = numeroEcran;
    playlist.delay = delays;
    playlist.textDefil = texts;
    playlist.textColor = textColors;
    playlist.textBackgroundColor = backgroundColors;
    ScreenFeeder::textDefilement(m_scrollingTextManager, playlist);
}

void ScreenZones::show_pageWeb(const QStringList &types, const QStringList &numeroEcran,
    const QStringList &addresses, const QStringList &refreshes, const QStringList &backgrounds1,
    const QStringList &backgrounds2)
{
    CurrentPlaylist playlist;
    playlist.type = types;
    playlist.numeroEcran = numeroEcran;
    playlist.webAdresse = addresses;
    playlist.webRefresh = refreshes;
    // The backgrounds travel in the picture and text fields because pageWeb reads them there. Both
    // lists must reach as far as the page's index, or its address and script are stored empty.
    playlist.image = backgrounds1;
    playlist.txt = backgrounds2;
    ScreenFeeder::pageWeb(m_webPageManager, playlist, m_buildScript);
}

void ScreenZones::show_fluxRss(const QStringList &types, const QStringList &numeroEcran,
    const QStringList &addresses, const QStringList &delays)
{
    // The feeder takes these lists directly, so no temporary playlist is needed.
    ScreenFeeder::fluxRss(m_rssManager, types, numeroEcran, addresses, delays);
}
