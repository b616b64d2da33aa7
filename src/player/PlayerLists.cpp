#include "PlayerLists.h"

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
    for (const SlideField &field : slideFields())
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
    if (player < 0 || player >= count())
        return entries;
    const QStringList &screens = numeroEcranLIST.value(player);
    const QStringList &types = typeLIST.value(player);
    const QStringList &delays = delayLIST.value(player);
    const QStringList &names = nomAfficheLIST.value(player);
    const QStringList &images = imageLIST.value(player);
    const QStringList &videos = videoLIST.value(player);
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i) != QLatin1String("1"))
            continue;
        if (types.size() <= i || delays.size() <= i || names.size() <= i || images.size() <= i
            || videos.size() <= i)
            continue;
        QString entry = types.at(i) + QLatin1Char('-') + delays.at(i) + QLatin1Char('-') + names.at(i)
            + QLatin1Char('-');
        if (!images.at(i).isEmpty())
            entry += images.at(i);
        else if (!videos.at(i).isEmpty())
            entry += videos.at(i);
        entries.append(entry);
    }
    return entries;
}
