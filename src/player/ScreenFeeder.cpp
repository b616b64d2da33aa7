/*
 * Turns per-slide playlist lists into per-zone lists and stores them in the zone models. Each
 * public function describes a slide as a row of values, splitByZone appends that row to the lists
 * of the slide's zone, and the setters then receive one whole list per column. Columns split in
 * the same call keep equal lengths within a zone, so index i means the same slide in each of them.
 * Zones count from 1 in the playlist and the managers, but from 0 in the arrays here.
 */
#include "ScreenFeeder.h"

#include "MediaScreenData.h"
#include "MeteoManager.h"
#include "PathResolver.h"
#include "PlayerText.h"
#include "RssManager.h"
#include "ScreenTimeManager.h"
#include "ScrollingTextManager.h"
#include "WebPageManager.h"

#include <QUrl>

#include <array>

namespace {
using ZoneLists = std::array<QStringList, 4>;
// One slide's values, a text per column. A value's position must match its setter's position in
// Setters; since every column is a text list, the compiler cannot catch a swap.
template <std::size_t N> using Row = std::array<QString, N>;
template <typename Data, std::size_t N> using Setters = std::array<void (Data::*)(const QStringList &), N>;

// Gives the address of a media file, or an empty text when there is none. With keepAddresses, a
// name containing "://" is returned untouched; otherwise it is resolved to a path and turned into
// a local-file address.
QString fileUrl(const QString &name, bool keepAddresses)
{
    // The shortened copy serves only the emptiness test, so "LUPLAYER/" and "LUPLAYER/NULL" both
    // count as no file. The full name, prefix included, goes to resolvePath.
    QString bare = name;
    bare.remove(QStringLiteral("LUPLAYER/"));
    // A file tag the player does not set reads "NULL": no file, not a file named NULL.
    if (bare.isEmpty() || bare == QLatin1String("NULL"))
        return QString();
    if (keepAddresses && name.contains(QLatin1String("://")))
        return name;
    return QUrl::fromLocalFile(resolvePath(name)).toString();
}

// Splits the first count slides' rows (one value per column) among the four zones, in slide order;
// a slide whose screen number names no zone is skipped.
template <std::size_t N, typename RowOf>
std::array<ZoneLists, N> splitByZone(int count, const QStringList &numeroEcran, RowOf rowOf)
{
    // Indexed by column first, then by zone. With screen numbers "2", "1", "2", zone 2 gets slides
    // 0 and 2 at its positions 0 and 1, and zone 1 gets slide 1 at position 0.
    std::array<ZoneLists, N> columns;
    for (int i = 0; i < count; ++i) {
        // A screen-number list shorter than count yields an empty text here, which names no zone,
        // so the slide is skipped.
        const int zone = ScreenFeeder::zoneOf(numeroEcran.value(i));
        if (zone == 0)
            continue;
        // Built only after the zone check, so rowOf never runs for a skipped slide. It may
        // therefore do costly work, such as building a page script.
        const Row<N> row = rowOf(i);
        for (std::size_t c = 0; c < N; ++c)
            columns[c][zone - 1].append(row[c]);
    }
    return columns;
}

// Stores every column of zone z through its setter, in column order, empty lists included.
template <typename Data, std::size_t N>
void storeZone(Data *data, const Setters<Data, N> &setters, const std::array<ZoneLists, N> &columns, int z)
{
    // z counts from 0, and data is dereferenced unchecked, so it must not be null.
    for (std::size_t c = 0; c < N; ++c)
        (data->*setters[c])(columns[c][z]);
}
} // namespace

int ScreenFeeder::zoneOf(const QString &numeroEcran)
{
    // toInt gives 0 for a text that is not a number, so "abc", "" and "5" all end as 0.
    const int zone = numeroEcran.toInt();
    return zone >= 1 && zone <= 4 ? zone : 0;
}

QString ScreenFeeder::convertDate(const QString &date)
{
    // Cuts by position without checking the separators: "25/12/2024" gives "2024,12,25". An empty
    // text would give ",,", which is why dateTime filters unset limits before converting.
    return date.mid(6, 4) + QLatin1Char(',') + date.mid(3, 2) + QLatin1Char(',') + date.mid(0, 2);
}

QString ScreenFeeder::convertTime(const QString &time)
{
    // Works on a copy because replace changes the text in place. Every colon is replaced, so
    // "08:30:00" becomes "08,30,00".
    QString converted = time;
    return converted.replace(QLatin1Char(':'), QLatin1Char(','));
}

void ScreenFeeder::media(MediaScreenData *const screens[4], const CurrentPlaylist &playlist)
{
    const QStringList &enableSlide = playlist.enable;
    const QStringList &mediaType = playlist.type;
    const QStringList &delayTime = playlist.delay;
    const QStringList &mediaVideoList = playlist.video;
    const QStringList &mediaImageList = playlist.image;
    const QStringList &mediaOpacity = playlist.opacity;
    const QStringList &mediaTxt = playlist.txt;
    const QStringList &numeroEcran = playlist.numeroEcran;
    const QStringList &listeNomAffiche = playlist.nomAffiche;
    // Every zone gets its new lists through the setters, empty ones included: a zone the new
    // player leaves empty must notify its lists too, or bindings keep the old slides.
    const auto columns = splitByZone<8>(mediaType.size(), numeroEcran, [&](int i) {
        // "ON" stands in only when the enable list is too short; an entry that exists is passed on
        // even if empty. Only the video column keeps stream addresses.
        return Row<8> { i < enableSlide.size() ? enableSlide.at(i) : QStringLiteral("ON"), mediaType.at(i),
            delayTime.value(i), fileUrl(mediaVideoList.value(i), true),
            fileUrl(mediaImageList.value(i), false), mediaOpacity.value(i), fileUrl(mediaTxt.value(i), false),
            listeNomAffiche.value(i) };
    });
    const Setters<MediaScreenData, 8> setters
        = { &MediaScreenData::setEnableList, &MediaScreenData::setTypeList, &MediaScreenData::setDelayList,
              &MediaScreenData::setVideoList, &MediaScreenData::setImageList,
              &MediaScreenData::setOpacityList, &MediaScreenData::setTxtList, &MediaScreenData::setNomList };
    // Any column would do for the test below, since each routed slide adds one entry to all of
    // them, even an empty one.
    const std::size_t delayColumn = 2;
    for (int z = 0; z < 4; ++z) {
        // All eight lists are stored before dataUpdated, so its receivers see one consistent set.
        // The signal depends on the zone having a slide, not on a list having changed.
        storeZone(screens[z], setters, columns, z);
        if (!columns[delayColumn][z].isEmpty())
            emit screens[z]->dataUpdated();
    }
}

void ScreenFeeder::dateTime(ScreenTimeManager *manager, const CurrentPlaylist &playlist)
{
    const QStringList &numeroEcran = playlist.numeroEcran;
    // Each limit on its own: an open end ("NULL" or empty) stays "NULL" rather than a mangled date.
    const auto orNull = [](const QString &limit, QString (*convert)(const QString &)) {
        return PlayerText::isUnset(limit) ? QStringLiteral("NULL") : convert(limit);
    };
    // A window's slides are those of its start list; a missing end counts as open.
    const auto window = [&numeroEcran, &orNull](const QStringList &start, const QStringList &end,
                            QString (*convert)(const QString &)) {
        // End entries beyond the start list are ignored. With two starts and one end, the second
        // slide gets "NULL" as its end.
        return splitByZone<2>(start.size(), numeroEcran, [&](int i) {
            return Row<2> { orNull(start.at(i), convert), orNull(end.value(i), convert) };
        });
    };
    // Weekday texts form a single column and pass through unconverted, hence the one-column split
    // and its first element.
    const auto days = [&numeroEcran](const QStringList &source) {
        return splitByZone<1>(source.size(), numeroEcran, [&](int i) {
            return Row<1> { PlayerText::isUnset(source.at(i)) ? QStringLiteral("NULL") : source.at(i) };
        })[0];
    };

    // Each call counts the slides of its own start list. A zone's date, hour and weekday lists
    // thus line up only when those source lists cover the same slides.
    const auto dates = window(playlist.dateDebut, playlist.dateFin, &ScreenFeeder::convertDate);
    const auto hours = window(playlist.heureDebut, playlist.heureFin, &ScreenFeeder::convertTime);
    const auto dates2 = window(playlist.dateDebut1, playlist.dateFin1, &ScreenFeeder::convertDate);
    const auto hours2 = window(playlist.heureDebut1, playlist.heureFin1, &ScreenFeeder::convertTime);
    const ZoneLists dow = days(playlist.joursSemaine);
    const ZoneLists dow2 = days(playlist.joursSemaine1);

    for (int z = 0; z < 4; ++z) {
        ScreenData *data = manager->zone(z + 1);
        // Column 0 holds the starts and column 1 the ends.
        data->setDateDebut(dates[0][z]);
        data->setDateFin(dates[1][z]);
        data->setTimeDebut(hours[0][z]);
        data->setTimeFin(hours[1][z]);
        // The playlist's second window has the suffix 1, the model's has the suffix 2.
        data->setDateDebut2(dates2[0][z]);
        data->setDateFin2(dates2[1][z]);
        data->setTimeDebut2(hours2[0][z]);
        data->setTimeFin2(hours2[1][z]);
        data->setDayOfWeek(dow[z]);
        data->setDayOfWeek2(dow2[z]);
    }
}

void ScreenFeeder::meteo(MeteoManager *manager, const CurrentPlaylist &playlist)
{
    const QStringList &types = playlist.type;
    // Every routed slide gets a row whatever its type, which keeps positions equal to the slide's
    // place in the zone. A detail list that is too short gives empty texts.
    const auto columns = splitByZone<5>(types.size(), playlist.numeroEcran, [&](int i) {
        return Row<5> { types.at(i), playlist.delay.value(i), playlist.meteoCity.value(i),
            playlist.meteoLangue.value(i), playlist.meteoZip.value(i) };
    });
    const Setters<MeteoData, 5> setters = { &MeteoData::setType, &MeteoData::setDelay, &MeteoData::setCity,
        &MeteoData::setLangue, &MeteoData::setZip };
    for (int z = 0; z < 4; ++z)
        storeZone(manager->zone(z + 1), setters, columns, z);
}

void ScreenFeeder::textDefilement(ScrollingTextManager *manager, const CurrentPlaylist &playlist)
{
    const QStringList &types = playlist.type;
    // The type list sets the number of slides here too, so surplus texts or colours are dropped.
    const auto columns = splitByZone<5>(types.size(), playlist.numeroEcran, [&](int i) {
        return Row<5> { types.at(i), playlist.delay.value(i), playlist.textDefil.value(i),
            playlist.textColor.value(i), playlist.textBackgroundColor.value(i) };
    });
    const Setters<ScrollingTextData, 5> setters
        = { &ScrollingTextData::setType, &ScrollingTextData::setDelay, &ScrollingTextData::setText,
              &ScrollingTextData::setTextColor, &ScrollingTextData::setBackgroundColor };
    for (int z = 0; z < 4; ++z)
        storeZone(manager->zone(z + 1), setters, columns, z);
}

void ScreenFeeder::pageWeb(
    WebPageManager *manager, const CurrentPlaylist &playlist, const ScriptBuilder &buildScript)
{
    const QStringList &types = playlist.type;
    const QStringList &addresses = playlist.webAdresse;
    const QStringList &refreshes = playlist.webRefresh;
    // The page's two background pictures are the slide's picture and text files.
    const QStringList &backgrounds1 = playlist.image;
    const QStringList &backgrounds2 = playlist.txt;
    const auto columns = splitByZone<4>(types.size(), playlist.numeroEcran, [&](int i) {
        // The background entries need only exist and may be empty, whereas the address must hold
        // text.
        const bool complete = i < addresses.size() && i < backgrounds1.size() && i < backgrounds2.size()
            && !addresses.at(i).isEmpty();
        // An incomplete page still takes a row, with empty address and script; dropping it would
        // shift the later slides of the zone.
        if (!complete)
            return Row<4> { types.at(i), QString(), refreshes.value(i), QString() };
        // Calling an empty std::function throws, so without a builder the script stays empty while
        // the address is kept.
        return Row<4> { types.at(i), addresses.at(i), refreshes.value(i),
            buildScript ? buildScript(addresses.at(i), backgrounds1.at(i), backgrounds2.at(i)) : QString() };
    });
    const Setters<WebPageData, 4> setters = { &WebPageData::setType, &WebPageData::setAdress,
        &WebPageData::setRefresh, &WebPageData::setJsScript };
    for (int z = 0; z < 4; ++z)
        storeZone(manager->zone(z + 1), setters, columns, z);
}

void ScreenFeeder::fluxRss(RssManager *manager, const QStringList &types, const QStringList &numeroEcran,
    const QStringList &addresses, const QStringList &delays)
{
    // Addresses are stored as received, without passing through fileUrl, so the caller must supply
    // them in their final form.
    const auto columns = splitByZone<3>(types.size(), numeroEcran, [&](int i) {
        return Row<3> { types.at(i), addresses.value(i), delays.value(i) };
    });
    const Setters<RssData, 3> setters = { &RssData::setType, &RssData::setAdress, &RssData::setDelay };
    for (int z = 0; z < 4; ++z)
        storeZone(manager->zone(z + 1), setters, columns, z);
}
