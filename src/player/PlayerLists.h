// What the playlist engine knows of its loaded players: one list per player-file field, each
// with exactly one entry per player in load order (player 0 the main player). A per-slide entry
// holds the player's surviving slides for that key; a field entry holds a key split on "|";
// a player entry holds one value. Values stay exactly as read, "NULL" included.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class PlayerLists
{
public:
    using SlideList = QList<QStringList>;

    // A per-slide key of the player file and the list that keeps it.
    struct SlideField
    {
        const char *key;
        SlideList PlayerLists::*list;
    };
    // Every per-slide key, in the order in which a player's entries are appended.
    static const std::vector<SlideField> &slideFields();

    void clear();
    // The number of loaded players.
    int count() const { return enableLIST.size(); }

    // The display entries of a player's zone-1 slides: "type-delay-name-" followed by the
    // picture name, else the video name, else nothing.
    QStringList displayEntries(int player) const;

    // Per slide.
    SlideList enableLIST, typeLIST, delayLIST, opacityLIST;
    SlideList dateDebutLIST, heureDebutLIST, dateFinLIST, heureFinLIST;
    SlideList dateDebut1LIST, dateFin1LIST, heureDebut1LIST, heureFin1LIST;
    SlideList joursSemaineLIST, joursSemaine1LIST, numeroEcranLIST;
    SlideList rssAdresseLIST, rssDelayLIST;
    SlideList meteoCityLIST, meteoLangueLIST, meteoZipLIST;
    SlideList imageLIST, videoLIST, txtLIST;
    SlideList textDefilLIST, textColorLIST, textBackgroundColorLIST;
    SlideList urlFlashcodeLIST, webAvalanchesLIST, urlTransportsLIST, idAffluenceLIST;
    SlideList webAdresseLIST, webRefreshLIST;
    SlideList nomAfficheLIST;

    // Fields: split on "|", never filtered.
    SlideList configEcranLIST;
    SlideList powerTimeLIST, powerTime1LIST;

    // Per player.
    QStringList rssRefreshLIST, rssMaxItemLIST;
    QStringList rotationLIST, ecranLargeurLIST, ecranHauteurLIST;
    QStringList PrioriteLIST, nomPlaylistLIST;
    QStringList frequenceLIST, nbreAfficheHauteLIST;

    // Built from the slide lists.
    SlideList listAffiches;
};
