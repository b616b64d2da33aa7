// Hands a current playlist's per-slide lists to the data models of the four screen zones: each
// slide goes to the zone its screen number names ("1" to "4"; any other value skips it), in
// slide order, and every zone's lists are stored at once so that only real changes notify.
#pragma once

#include <QStringList>

class MediaScreenData;
class MeteoManager;
class ScreenTimeManager;
class ScrollingTextManager;
class WebPageManager;

class ScreenFeeder
{
public:
    // The zone of a screen-number text, or 0 when it names none of the four.
    static int zoneOf(const QString &numeroEcran);

    // Replaces the four media models' lists (a zone without slides gets empty ones), emits
    // dataUpdated for each zone that received a slide; file names become local-file addresses
    // under the data root, stream addresses stay.
    static void media(MediaScreenData *const screens[4], const QStringList &enableSlide,
        const QStringList &mediaType, const QStringList &delayTime, const QStringList &mediaVideoList,
        const QStringList &mediaImageList, const QStringList &mediaOpacity, const QStringList &mediaTxt,
        const QStringList &numeroEcran, const QStringList &listeNomAffiche);

    // Dates "dd/MM/yyyy" become "yyyy,MM,dd" and hours "hh:mm" "hh,mm"; unset limits "NULL".
    static void dateTime(ScreenTimeManager *manager, const QStringList &dateDebut,
        const QStringList &heureDebut, const QStringList &dateFin, const QStringList &heureFin,
        const QStringList &dateDebut1, const QStringList &heureDebut1, const QStringList &dateFin1,
        const QStringList &heureFin1, const QStringList &joursSemaine, const QStringList &joursSemaine1,
        const QStringList &numeroEcran);

    static void meteo(MeteoManager *manager, const QStringList &types, const QStringList &numeroEcran,
        const QStringList &delays, const QStringList &cities, const QStringList &langues,
        const QStringList &zips);

    static void textDefilement(ScrollingTextManager *manager, const QStringList &types,
        const QStringList &numeroEcran, const QStringList &delays, const QStringList &texts,
        const QStringList &textColors, const QStringList &backgroundColors);

    // The page scripts come with the web-slide script builder; until then they stay empty.
    static void pageWeb(WebPageManager *manager, const QStringList &types, const QStringList &numeroEcran,
        const QStringList &addresses, const QStringList &refreshes, const QStringList &backgrounds1,
        const QStringList &backgrounds2);

    static QString convertDate(const QString &date);
    static QString convertTime(const QString &time);
};
