// Hands a current playlist's per-slide lists to the data models of the four screen zones: each
// slide goes to the zone its screen number names ("1" to "4"; any other value skips it), in
// slide order, and every zone's lists are stored at once so that only real changes notify.
#pragma once

#include "CurrentPlaylist.h"

#include <QStringList>

#include <functional>

class MediaScreenData;
class MeteoManager;
class RssManager;
class ScreenTimeManager;
class ScrollingTextManager;
class WebPageManager;

namespace ScreenFeeder {

// The zone of a screen-number text, or 0 when it names none of the four.
int zoneOf(const QString &numeroEcran);

// Replaces the four media models' lists (a zone without slides gets empty ones), emits
// dataUpdated for each zone that received a slide; file names become local-file addresses
// under the data root, stream addresses stay.
void media(MediaScreenData *const screens[4], const CurrentPlaylist &playlist);

// Dates "dd/MM/yyyy" become "yyyy,MM,dd" and hours "hh:mm" "hh,mm"; unset limits "NULL".
void dateTime(ScreenTimeManager *manager, const CurrentPlaylist &playlist);

void meteo(MeteoManager *manager, const CurrentPlaylist &playlist);

void textDefilement(ScrollingTextManager *manager, const CurrentPlaylist &playlist);

// A page's script from its address and its two backgrounds (picture and text entries).
using ScriptBuilder
    = std::function<QString(const QString &address, const QString &background1, const QString &background2)>;

// A page needs its picture and text entries (its backgrounds) to be shown; the builder runs
// once for each routed page that has them and an address.
void pageWeb(WebPageManager *manager, const CurrentPlaylist &playlist, const ScriptBuilder &buildScript);

// The feed files of the RSS slides (local-file addresses, or empty texts).
void fluxRss(RssManager *manager, const QStringList &types, const QStringList &numeroEcran,
    const QStringList &addresses, const QStringList &delays);

QString convertDate(const QString &date);
QString convertTime(const QString &time);

} // namespace ScreenFeeder
