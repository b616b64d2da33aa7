// The rules that turn a player's raw texts into what the screen zones expect: media names under
// the data root, streaming links played as videos, the player's screen size, rotation and LED
// mode, its zone geometries, screen numbers limited to the four zones, and a missing SLIDEENABLE
// read as "every slide may play". Pure functions, so that one table tests them all.
#pragma once

#include "CurrentPlaylist.h"

#include <QString>
#include <QStringList>

namespace SlideRewriter {

// Where streaming links are recognised; both are settings.
struct Settings
{
    // A web address holding this text carries a stream link after it.
    QString streamingPagePrefix;
    // One stream address played as a video when a web slide names it exactly.
    QString liveStreamAddress;

    // The maker's web manager page and its live stream, on the build's maker host.
    static Settings defaults();
};

struct ScreenGeometry
{
    QString mediaDegre, ecranLargeur, ecranHauteur, ecranLED;
    // What the TV is asked to turn to: 90, 270 or 0.
    int tvRotation = 0;
};

// Every name gets the "LUPLAYER/" prefix, empty and "NULL" names included.
QStringList prefixMedia(const QStringList &names);
// A streaming-page address or the live-stream address turns its slide into a media slide
// playing that stream; webAdresse itself stays as it is.
void applyStreamingLinks(const QStringList &webAdresse, QStringList &type, QStringList &video,
    const Settings &settings, bool log = true);
// The player's own size (LED mode, never rotated) or the page size, and its rotation.
ScreenGeometry screenGeometry(
    const QString &rotation, QString largeur, QString hauteur, int pageLargeur, int pageHauteur);
// "NULL" (no CONFIGECRAN) is one zone over the whole screen.
QStringList zoneGeometries(const QStringList &configEcran);
// One zone per slide: "1" to "4" as written, "1" for anything else or a missing entry.
QStringList screenNumbers(const QStringList &numeroEcran, int slideCount);
// A missing SLIDEENABLE ("NULL") lets every slide play.
QStringList enableRule(const QStringList &enable, int slideCount);

// Rules 2 to 8 in their order on a playlist copied from the lists (rule 1, the weather places
// and web addresses, belongs to the engine that knows the box's location).
ScreenGeometry apply(CurrentPlaylist &playlist, const PlayerLists &lists, int index, int pageLargeur,
    int pageHauteur, const Settings &settings);

} // namespace SlideRewriter
