// The working copy of one player's lists that a rebuild hands to the screen zones: every
// per-slide field copied from the PlayerLists at the player's index, then rewritten, plus the
// per-player values the zone layout needs. Rebuilt on every push and thrown away after it.
#pragma once

#include "PlayerLists.h"

#include <QString>
#include <QStringList>

#include <vector>

struct CurrentPlaylist
{
    // Per slide.
    QStringList enable, type, delay, opacity;
    QStringList dateDebut, heureDebut, dateFin, heureFin;
    QStringList dateDebut1, heureDebut1, dateFin1, heureFin1;
    QStringList joursSemaine, joursSemaine1, numeroEcran;
    QStringList rssAdresse, rssDelay;
    QStringList meteoCity, meteoLangue, meteoZip;
    QStringList textDefil, textColor, textBackgroundColor;
    QStringList webAdresse, webRefresh;
    QStringList nomAffiche;
    QStringList image, video, txt;

    // Per player.
    QStringList configEcran;
    QString rssRefresh, rssMaxItem;
    QString mediaDegre, ecranLargeur, ecranHauteur, ecranLED;
    QString marque, managerPlaying, inTouchManagement;

    // The slide count of the player: the length of its delay list.
    int slideCount() const { return delay.size(); }

    // Every per-slide field, in the order in which burst windows and mosaic merges walk them.
    static const std::vector<QStringList CurrentPlaylist::*> &slideFields();

    // The raw copy of player index's lists; index must be a loaded player.
    static CurrentPlaylist fromLists(const PlayerLists &lists, int index);
};
