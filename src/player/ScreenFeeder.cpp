#include "ScreenFeeder.h"

#include "MediaScreenData.h"
#include "MeteoManager.h"
#include "PathResolver.h"
#include "ScreenTimeManager.h"
#include "ScrollingTextManager.h"
#include "WebPageManager.h"

#include <QUrl>

#include <array>

namespace {
using ZoneLists = std::array<QStringList, 4>;

bool isUnset(const QString &value)
{
    return value.isEmpty() || value == QLatin1String("NULL");
}

QString fileUrl(const QString &name, bool keepAddresses)
{
    QString bare = name;
    bare.remove(QStringLiteral("LUPLAYER/"));
    if (bare.isEmpty())
        return QString();
    if (keepAddresses && name.contains(QLatin1String("://")))
        return name;
    return QUrl::fromLocalFile(resolvePath(name)).toString();
}
} // namespace

int ScreenFeeder::zoneOf(const QString &numeroEcran)
{
    const int zone = numeroEcran.toInt();
    return zone >= 1 && zone <= 4 ? zone : 0;
}

QString ScreenFeeder::convertDate(const QString &date)
{
    return date.mid(6, 4) + QLatin1Char(',') + date.mid(3, 2) + QLatin1Char(',') + date.mid(0, 2);
}

QString ScreenFeeder::convertTime(const QString &time)
{
    QString converted = time;
    return converted.replace(QLatin1Char(':'), QLatin1Char(','));
}

void ScreenFeeder::media(MediaScreenData *const screens[4], const QStringList &enableSlide,
    const QStringList &mediaType, const QStringList &delayTime, const QStringList &mediaVideoList,
    const QStringList &mediaImageList, const QStringList &mediaOpacity, const QStringList &mediaTxt,
    const QStringList &numeroEcran, const QStringList &listeNomAffiche)
{
    // Every zone gets its new lists through the setters, empty ones included: a zone the new
    // player leaves empty must notify its lists too, or bindings keep the old slides.
    ZoneLists enable, type, delay, video, image, opacity, txt, nom;
    for (int i = 0; i < mediaType.size(); ++i) {
        const int zone = zoneOf(numeroEcran.value(i));
        if (zone == 0)
            continue;
        const int z = zone - 1;
        enable[z].append(i < enableSlide.size() ? enableSlide.at(i) : QStringLiteral("ON"));
        type[z].append(mediaType.at(i));
        delay[z].append(delayTime.value(i));
        opacity[z].append(mediaOpacity.value(i));
        nom[z].append(listeNomAffiche.value(i));
        video[z].append(fileUrl(mediaVideoList.value(i), true));
        image[z].append(fileUrl(mediaImageList.value(i), false));
        txt[z].append(fileUrl(mediaTxt.value(i), false));
    }

    for (int z = 0; z < 4; ++z) {
        MediaScreenData *screen = screens[z];
        screen->setEnableList(enable[z]);
        screen->setTypeList(type[z]);
        screen->setDelayList(delay[z]);
        screen->setVideoList(video[z]);
        screen->setImageList(image[z]);
        screen->setOpacityList(opacity[z]);
        screen->setTxtList(txt[z]);
        screen->setNomList(nom[z]);
        if (!delay[z].isEmpty())
            emit screen->dataUpdated();
    }
}

void ScreenFeeder::dateTime(ScreenTimeManager *manager, const QStringList &dateDebut,
    const QStringList &heureDebut, const QStringList &dateFin, const QStringList &heureFin,
    const QStringList &dateDebut1, const QStringList &heureDebut1, const QStringList &dateFin1,
    const QStringList &heureFin1, const QStringList &joursSemaine, const QStringList &joursSemaine1,
    const QStringList &numeroEcran)
{
    // Each limit on its own: an open end ("NULL" or empty) stays "NULL" rather than a mangled date.
    const auto convertOrNull = [](const QString &limit, QString (*convert)(const QString &)) {
        return isUnset(limit) ? QStringLiteral("NULL") : convert(limit);
    };
    const auto window = [&numeroEcran, &convertOrNull](const QStringList &start, const QStringList &end,
                            QString (*convert)(const QString &), ZoneLists &starts, ZoneLists &ends) {
        for (int i = 0; i < start.size(); ++i) {
            const int zone = zoneOf(numeroEcran.value(i));
            if (zone == 0)
                continue;
            starts[zone - 1].append(convertOrNull(start.at(i), convert));
            ends[zone - 1].append(convertOrNull(end.value(i), convert));
        }
    };
    const auto days = [&numeroEcran](const QStringList &source, ZoneLists &out) {
        for (int i = 0; i < source.size(); ++i) {
            const int zone = zoneOf(numeroEcran.value(i));
            if (zone != 0)
                out[zone - 1].append(isUnset(source.at(i)) ? QStringLiteral("NULL") : source.at(i));
        }
    };

    ZoneLists dDebut, dFin, tDebut, tFin, dDebut2, dFin2, tDebut2, tFin2, dow, dow2;
    window(dateDebut, dateFin, &ScreenFeeder::convertDate, dDebut, dFin);
    window(heureDebut, heureFin, &ScreenFeeder::convertTime, tDebut, tFin);
    window(dateDebut1, dateFin1, &ScreenFeeder::convertDate, dDebut2, dFin2);
    window(heureDebut1, heureFin1, &ScreenFeeder::convertTime, tDebut2, tFin2);
    days(joursSemaine, dow);
    days(joursSemaine1, dow2);

    for (int z = 0; z < 4; ++z) {
        ScreenData *data = manager->zone(z + 1);
        data->setDateDebut(dDebut[z]);
        data->setDateFin(dFin[z]);
        data->setTimeDebut(tDebut[z]);
        data->setTimeFin(tFin[z]);
        data->setDateDebut2(dDebut2[z]);
        data->setDateFin2(dFin2[z]);
        data->setTimeDebut2(tDebut2[z]);
        data->setTimeFin2(tFin2[z]);
        data->setDayOfWeek(dow[z]);
        data->setDayOfWeek2(dow2[z]);
    }
}

void ScreenFeeder::meteo(MeteoManager *manager, const QStringList &types, const QStringList &numeroEcran,
    const QStringList &delays, const QStringList &cities, const QStringList &langues, const QStringList &zips)
{
    ZoneLists type, delay, city, langue, zip;
    for (int i = 0; i < types.size(); ++i) {
        const int zone = zoneOf(numeroEcran.value(i));
        if (zone == 0)
            continue;
        const int z = zone - 1;
        type[z].append(types.at(i));
        delay[z].append(delays.value(i));
        city[z].append(cities.value(i));
        langue[z].append(langues.value(i));
        zip[z].append(zips.value(i));
    }
    for (int z = 0; z < 4; ++z) {
        MeteoData *data = manager->zone(z + 1);
        data->setType(type[z]);
        data->setDelay(delay[z]);
        data->setCity(city[z]);
        data->setLangue(langue[z]);
        data->setZip(zip[z]);
    }
}

void ScreenFeeder::textDefilement(ScrollingTextManager *manager, const QStringList &types,
    const QStringList &numeroEcran, const QStringList &delays, const QStringList &texts,
    const QStringList &textColors, const QStringList &backgroundColors)
{
    ZoneLists type, delay, text, color, background;
    for (int i = 0; i < types.size(); ++i) {
        const int zone = zoneOf(numeroEcran.value(i));
        if (zone == 0)
            continue;
        const int z = zone - 1;
        type[z].append(types.at(i));
        delay[z].append(delays.value(i));
        text[z].append(texts.value(i));
        color[z].append(textColors.value(i));
        background[z].append(backgroundColors.value(i));
    }
    for (int z = 0; z < 4; ++z) {
        ScrollingTextData *data = manager->zone(z + 1);
        data->setType(type[z]);
        data->setDelay(delay[z]);
        data->setText(text[z]);
        data->setTextColor(color[z]);
        data->setBackgroundColor(background[z]);
    }
}

void ScreenFeeder::pageWeb(WebPageManager *manager, const QStringList &types, const QStringList &numeroEcran,
    const QStringList &addresses, const QStringList &refreshes, const QStringList &backgrounds1,
    const QStringList &backgrounds2)
{
    ZoneLists type, address, refresh, script;
    for (int i = 0; i < types.size(); ++i) {
        const int zone = zoneOf(numeroEcran.value(i));
        if (zone == 0)
            continue;
        const int z = zone - 1;
        type[z].append(types.at(i));
        const bool complete = i < addresses.size() && i < backgrounds1.size() && i < backgrounds2.size()
            && !addresses.at(i).isEmpty();
        address[z].append(complete ? addresses.at(i) : QString());
        script[z].append(QString());
        refresh[z].append(refreshes.value(i));
    }
    for (int z = 0; z < 4; ++z) {
        WebPageData *data = manager->zone(z + 1);
        data->setType(type[z]);
        data->setAdress(address[z]);
        data->setRefresh(refresh[z]);
        data->setJsScript(script[z]);
    }
}
