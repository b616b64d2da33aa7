#include "CurrentPlaylist.h"

const std::vector<QStringList CurrentPlaylist::*> &CurrentPlaylist::slideFields()
{
    static const std::vector<QStringList CurrentPlaylist::*> fields
        = { &CurrentPlaylist::enable, &CurrentPlaylist::type, &CurrentPlaylist::delay,
              &CurrentPlaylist::opacity, &CurrentPlaylist::dateDebut, &CurrentPlaylist::heureDebut,
              &CurrentPlaylist::dateFin, &CurrentPlaylist::heureFin, &CurrentPlaylist::dateDebut1,
              &CurrentPlaylist::heureDebut1, &CurrentPlaylist::dateFin1, &CurrentPlaylist::heureFin1,
              &CurrentPlaylist::joursSemaine, &CurrentPlaylist::joursSemaine1, &CurrentPlaylist::numeroEcran,
              &CurrentPlaylist::rssAdresse, &CurrentPlaylist::rssDelay, &CurrentPlaylist::meteoCity,
              &CurrentPlaylist::meteoLangue, &CurrentPlaylist::meteoZip, &CurrentPlaylist::textDefil,
              &CurrentPlaylist::textColor, &CurrentPlaylist::textBackgroundColor,
              &CurrentPlaylist::webAdresse, &CurrentPlaylist::webRefresh, &CurrentPlaylist::nomAffiche,
              &CurrentPlaylist::image, &CurrentPlaylist::video, &CurrentPlaylist::txt };
    return fields;
}

CurrentPlaylist CurrentPlaylist::fromLists(const PlayerLists &lists, int index)
{
    CurrentPlaylist p;
    p.enable = lists.enableLIST.value(index);
    p.type = lists.typeLIST.value(index);
    p.delay = lists.delayLIST.value(index);
    p.opacity = lists.opacityLIST.value(index);
    p.dateDebut = lists.dateDebutLIST.value(index);
    p.heureDebut = lists.heureDebutLIST.value(index);
    p.dateFin = lists.dateFinLIST.value(index);
    p.heureFin = lists.heureFinLIST.value(index);
    p.dateDebut1 = lists.dateDebut1LIST.value(index);
    p.heureDebut1 = lists.heureDebut1LIST.value(index);
    p.dateFin1 = lists.dateFin1LIST.value(index);
    p.heureFin1 = lists.heureFin1LIST.value(index);
    p.joursSemaine = lists.joursSemaineLIST.value(index);
    p.joursSemaine1 = lists.joursSemaine1LIST.value(index);
    p.numeroEcran = lists.numeroEcranLIST.value(index);
    p.rssAdresse = lists.rssAdresseLIST.value(index);
    p.rssDelay = lists.rssDelayLIST.value(index);
    p.meteoCity = lists.meteoCityLIST.value(index);
    p.meteoLangue = lists.meteoLangueLIST.value(index);
    p.meteoZip = lists.meteoZipLIST.value(index);
    p.textDefil = lists.textDefilLIST.value(index);
    p.textColor = lists.textColorLIST.value(index);
    p.textBackgroundColor = lists.textBackgroundColorLIST.value(index);
    p.webAdresse = lists.webAdresseLIST.value(index);
    p.webRefresh = lists.webRefreshLIST.value(index);
    p.nomAffiche = lists.nomAfficheLIST.value(index);
    p.image = lists.imageLIST.value(index);
    p.video = lists.videoLIST.value(index);
    p.txt = lists.txtLIST.value(index);
    p.configEcran = lists.configEcranLIST.value(index);
    p.rssRefresh = lists.rssRefreshLIST.value(index);
    p.rssMaxItem = lists.rssMaxItemLIST.value(index);
    return p;
}
