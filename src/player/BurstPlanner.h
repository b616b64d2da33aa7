// The two rules that reshape the current playlist instead of showing a player whole: the
// "Haute" player plays a window of its slides per burst, the next window at its next turn; a
// mosaic player's slides are interleaved into every ordinary player, M normal slides then N
// mosaic slides, taken in turn across rebuilds. Pure functions on value types.
//
// The engine calls it at each rebuild, after the slide rewriting and before the check for a
// slide to show: burstSize() and setBacheImage(false), then for a "Haute" player
// applyHauteWindow() with the shared burst cursor (which it keeps and hands back the next
// time), setBacheImage(true) when isDeroulante(), then mergeMosaic() when mosaicApplies(),
// keeping the mosaic cursor it returns.
#pragma once

#include "CurrentPlaylist.h"
#include "SlideRewriter.h"

#include <QList>
#include <QString>
#include <QStringList>

// One step of a mosaic merge: the entry at index of the mosaic player's list, or of the
// current player's list.
struct MosaicPlanEntry
{
    bool fromMosaic = false;
    int index = 0;

    bool operator==(const MosaicPlanEntry &other) const
    {
        return fromMosaic == other.fromMosaic && index == other.index;
    }
};

namespace BurstPlanner {

using MosaicPlan = QList<MosaicPlanEntry>;

// Slides per "Haute" burst: NBREAFFICHEHAUTE when it is a number from 1 to the slide count,
// the whole playlist otherwise ("OFF", "NULL", 0, negative, too large, not a number).
int burstSize(const QString &nbreAfficheHaute, int slideCount);

struct HauteWindow
{
    int start = 0;
    int size = 0;
    // Where the next burst starts: back to 0 once the playlist has been gone through.
    int nextCursor = 0;
};
HauteWindow hauteWindow(int cursor, int burst, int slideCount);
// Cuts every per-slide field to the window (a field that ends earlier gives fewer entries);
// the per-player values stay whole. Returns the next cursor.
int applyHauteWindow(CurrentPlaylist &playlist, int cursor, int burst);

inline bool isHaute(const QString &priorite)
{
    return priorite == QLatin1String("Haute");
}
inline bool isDeroulante(const QString &priorite)
{
    return priorite == QLatin1String("Deroulante");
}

// Only an ordinary player ("Normale" or no priority) other than the mosaic player receives
// the mosaic, and only when a mosaic player with N and M of at least 1 is loaded.
bool mosaicApplies(
    const QString &priorite, int current, int indiceMosaique, int playerCount, int nbAffiches, int frequence);

struct Plan
{
    MosaicPlan entries;
    // The mosaic cursor after the plan: the next mosaic slide to insert.
    int cursor = 0;
};
// M (frequence) normal slides, then N (nbAffiches) mosaic slides from the cursor on, until
// the normal slides are used up; the plan always ends with a mosaic insertion.
Plan planMosaic(int mainCount, int mosaicCount, int nbAffiches, int frequence, int cursor);
// One entry per plan step, an empty text where the field has no such position.
QStringList applyMosaicPlan(const MosaicPlan &plan, const QStringList &list, const QStringList &mosaicList);

// The mosaic player's slides as the merge takes them, from a copy of its lists whose weather
// places and web addresses the engine has already completed: media names under the data
// root, streaming links played as videos, its own zone numbers.
CurrentPlaylist prepareMosaicLists(CurrentPlaylist mosaic, const SlideRewriter::Settings &settings);

// Merges the prepared mosaic slides into the current playlist; returns the new mosaic cursor,
// or the given one unchanged when either playlist has no slide type.
int mergeMosaic(
    CurrentPlaylist &current, const CurrentPlaylist &mosaic, int nbAffiches, int frequence, int cursor);

} // namespace BurstPlanner
