/*
 * Keeps the loaded players as parallel lists, so that one player index picks the same player in
 * each. The table of keys and member pointers drives both the reading of a player file and the
 * appending to the lists, so a per-slide key is handled by adding its row there. displayEntries
 * derives its text from several of those lists and must therefore run once a player's slides are
 * in place.
 */
#include "PlayerLists.h"

// Built once, on the first call. The loader stores a player's values and its memo of the last
// values by position in this table, so every walk must follow the same order: SLIDEENABLE is
// first, hence slides[0] goes to enableLIST.
const std::vector<PlayerLists::SlideField> &PlayerLists::slideFields()
{
    static const std::vector<SlideField> fields = {
        { "SLIDEENABLE", &PlayerLists::enableLIST },
        { "SLIDETYPE", &PlayerLists::typeLIST },
        { "SLIDEDELAY", &PlayerLists::delayLIST },
        { "SLIDEOPACITY", &PlayerLists::opacityLIST },
        { "DATEDEBUT", &PlayerLists::dateDebutLIST },
        { "HEUREDEBUT", &PlayerLists::heureDebutLIST },
        { "DATEFIN", &PlayerLists::dateFinLIST },
        { "HEUREFIN", &PlayerLists::heureFinLIST },
        { "DATEDEBUT1", &PlayerLists::dateDebut1LIST },
        { "DATEFIN1", &PlayerLists::dateFin1LIST },
        { "HEUREDEBUT1", &PlayerLists::heureDebut1LIST },
        { "HEUREFIN1", &PlayerLists::heureFin1LIST },
        { "JOURSSEMAINE", &PlayerLists::joursSemaineLIST },
        { "JOURSSEMAINE1", &PlayerLists::joursSemaine1LIST },
        { "NUMEROECRAN", &PlayerLists::numeroEcranLIST },
        { "SLIDERSSADRESSE", &PlayerLists::rssAdresseLIST },
        { "SLIDERSSDELAY", &PlayerLists::rssDelayLIST },
        { "WIDGETMETEOCITY", &PlayerLists::meteoCityLIST },
        { "WIDGETMETEOLANGUE", &PlayerLists::meteoLangueLIST },
        { "WIDGETMETEOZIP", &PlayerLists::meteoZipLIST },
        { "SLIDENAMEIMAGE", &PlayerLists::imageLIST },
        { "SLIDENAMEVIDEO", &PlayerLists::videoLIST },
        { "SLIDENAMETXT", &PlayerLists::txtLIST },
        { "WIDGETTEXTDEFIL", &PlayerLists::textDefilLIST },
        { "WIDGETTEXTCOLOR", &PlayerLists::textColorLIST },
        { "WIDGETTEXTBACKGROUNDCOLOR", &PlayerLists::textBackgroundColorLIST },
        { "WIDGETURLFLASHCODE", &PlayerLists::urlFlashcodeLIST },
        { "SLIDERWEBAVALANCHES", &PlayerLists::webAvalanchesLIST },
        { "SLIDERURLTRANSPORTS", &PlayerLists::urlTransportsLIST },
        { "SLIDERIDAFFLUENCE", &PlayerLists::idAffluenceLIST },
        { "SLIDERWEBADRESSE", &PlayerLists::webAdresseLIST },
        { "SLIDERWEBREFRESH", &PlayerLists::webRefreshLIST },
        { "NOMAFFICHE", &PlayerLists::nomAfficheLIST },
    };
    return fields;
}

void PlayerLists::clear()
{
    // Released player by player, in the order in which a load allocated them: going one key at
    // a time across all the players would roam over the whole of a large tree once per key.
    // A list shared with a copy is left whole to that copy.
    const std::vector<SlideField> &fields = slideFields();
    // There is no fixed bound: the loop ends at the first index where no unshared list has an
    // entry. With lists of 2 and 3 players, index 2 still releases the longer one and index 3
    // stops.
    for (qsizetype player = 0;; ++player) {
        bool more = false;
        for (const SlideField &field : fields) {
            SlideList &list = this->*field.list;
            // isDetached is tested before the write because a non-const [] on a shared list would
            // first copy it, only to empty the copy.
            if (player < list.size() && list.isDetached()) {
                list[player] = QStringList();
                more = true;
            }
        }
        if (!more)
            break;
    }
    // The unshared lists hold nothing but empty entries by now; a shared one merely drops its
    // reference here.
    for (const SlideField &field : fields)
        (this->*field.list).clear();
    configEcranLIST.clear();
    powerTimeLIST.clear();
    powerTime1LIST.clear();
    rssRefreshLIST.clear();
    rssMaxItemLIST.clear();
    rotationLIST.clear();
    ecranLargeurLIST.clear();
    ecranHauteurLIST.clear();
    PrioriteLIST.clear();
    nomPlaylistLIST.clear();
    frequenceLIST.clear();
    nbreAfficheHauteLIST.clear();
    listAffiches.clear();
}

QStringList PlayerLists::displayEntries(int player) const
{
    QStringList entries;
    // A negative or too large index gives an empty list, not an error.
    if (player < 0 || player >= count())
        return entries;
    const QStringList &screens = numeroEcranLIST.value(player);
    entries.reserve(screens.size());
    const QStringList &types = typeLIST.value(player);
    const QStringList &delays = delayLIST.value(player);
    const QStringList &names = nomAfficheLIST.value(player);
    const QStringList &images = imageLIST.value(player);
    const QStringList &videos = videoLIST.value(player);
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i) != QLatin1String("1"))
            continue;
        // A key with fewer parts than NUMEROECRAN leaves the later slides without an entry: an
        // absent NOMAFFICHE reads as the single part "NULL", so at most slide 0 can get one.
        if (types.size() <= i || delays.size() <= i || names.size() <= i || images.size() <= i
            || videos.size() <= i)
            continue;
        const QString &media = !images.at(i).isEmpty() ? images.at(i) : videos.at(i);
        // Built in one allocation: a reload makes one entry per zone-1 slide of every player.
        QString entry;
        // The 3 is for the dashes: "A", "10", "Promo" and "p.jpg" need 1 + 2 + 5 + 5 + 3 = 16
        // characters for "A-10-Promo-p.jpg".
        entry.reserve(types.at(i).size() + delays.at(i).size() + names.at(i).size() + media.size() + 3);
        entry += types.at(i);
        entry += QLatin1Char('-');
        entry += delays.at(i);
        entry += QLatin1Char('-');
        entry += names.at(i);
        entry += QLatin1Char('-');
        entry += media;
        entries.append(std::move(entry));
    }
    return entries;
}
