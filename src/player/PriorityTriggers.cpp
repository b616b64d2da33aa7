#include "PriorityTriggers.h"

#include "PlayerLog.h"

#include <QDebug>
#include <QRegularExpression>

namespace {
bool isEventRecord(const EvenementEntry &record)
{
    return record.listeIndiceEvenement.contains(QLatin1String("Evenement"));
}
} // namespace

int PriorityTriggers::hauteTarget(int indiceBoucleHaute, int indiceTicket)
{
    if (indiceBoucleHaute != -1)
        return indiceBoucleHaute;
    return indiceTicket;
}

EvenementEntry PriorityTriggers::cameraTarget(
    const QList<EvenementEntry> &records, const QString &ret, int indicePlayerSauve)
{
    qCDebug(lcPlayer) << "Detection Camera:" << ret;
    EvenementEntry chosen;
    if (indicePlayerSauve != -1)
        return chosen;
    const bool homme = ret.contains(QLatin1String("Homme"));
    const bool femme = ret.contains(QLatin1String("Femme"));
    for (const EvenementEntry &record : records) {
        qCDebug(lcPlayer) << "listeIndiceEvenement:" << record.listeIndiceEvenement;
        if ((homme && record.listeIndiceEvenement.contains(QLatin1String("Homme")))
            || (femme && record.listeIndiceEvenement.contains(QLatin1String("Femme"))))
            chosen = record;
    }
    if (chosen.indice != -1) {
        qCDebug(lcPlayer).noquote() << "Nous jouons une playlist evenement avec la description:"
                                    << chosen.listeIndiceEvenement + " à l'indice:" << chosen.indice;
    }
    return chosen;
}

PriorityTriggers::EventStart PriorityTriggers::eventStart(const QList<EvenementEntry> &records,
    const QString &playlistName, const EventPin &pin, bool timerAffichActif)
{
    EventStart start;
    start.pin = pin;
    start.pinChanged = pin.pinEvenement != 1;
    start.pin.pinEvenement = 1;
    if (timerAffichActif) {
        start.pin.hauteSuspended = true;
        start.stopTimerAffich = true;
        qCDebug(lcPlayer) << " ⚠️ Le temps de la playlist prioritaire est STOP";
    }

    const EvenementEntry *chosen = nullptr;
    for (const EvenementEntry &record : records) {
        qCDebug(lcPlayer) << "     listeNomEvenement:" << record.listeNomEvenement
                          << "  listeIndiceEvenement:" << record.listeIndiceEvenement
                          << "playlistName recherché:" << playlistName;
        if (isEventRecord(record) && (playlistName.isEmpty() || record.listeNomEvenement == playlistName)) {
            chosen = &record;
            break;
        }
    }
    start.player = chosen ? chosen->indice : -1;
    start.description = chosen ? chosen->listeIndiceEvenement : QString();
    qCDebug(lcPlayer) << " choixDeLaDescription:" << start.description
                      << "choixDeIndicePlaylist:" << start.player;

    if (!playlistName.isEmpty() && chosen) {
        start.pin.player = chosen->indice;
        start.pin.name = playlistName;
        qCDebug(lcPlayer) << "📌 Pin Evenement sur indice" << chosen->indice << "playlist=" << playlistName;
    } else {
        start.pin.player = -1;
        start.pin.name.clear();
    }
    return start;
}

PriorityTriggers::EventEnd PriorityTriggers::eventEnd(const QStringList &priorites,
    const QList<QStringList> &enables, const EventPin &pin, int indiceBoucleHaute, bool modeTicket,
    bool ticketShown, int indicePlayerSauve)
{
    EventEnd end;
    end.pinChanged = pin.pinEvenement != 0;
    end.best = meilleurePlaylist(priorites, enables);
    qCDebug(lcPlayer) << "⭐ Ma meilleure Playlist=" << end.best;
    // A dropped interruption leaves what its own end would have tidied: the "Haute" period and
    // the ticket on screen.
    const bool dropsInterruption = indicePlayerSauve != -1;
    const bool haute = indiceBoucleHaute != -1 && !modeTicket;
    end.restartTimerAffich = pin.hauteSuspended || (dropsInterruption && haute);
    end.hideTicket = dropsInterruption && ticketShown;
    if (pin.hauteSuspended)
        qCDebug(lcPlayer) << " ⏱️ Le temps de la playlist prioritaire est START";
    return end; // end.pin is the default: no event, nothing pinned, nothing suspended
}

int PriorityTriggers::meilleurePlaylist(const QStringList &priorites, const QList<QStringList> &enables)
{
    if (enables.isEmpty())
        return 0;
    const int count = qMin(priorites.size(), enables.size());
    for (int i = 0; i < count; ++i) {
        const QString &priorite = priorites.at(i);
        if ((priorite.isEmpty() || priorite == QLatin1String("Normale"))
            && enables.at(i).contains(QStringLiteral("ON")))
            return i;
    }
    return 0;
}

PriorityTriggers::Reload PriorityTriggers::afterReload(
    const QList<EvenementEntry> &records, const EventPin &pin, bool timerArmedByLoad)
{
    Reload reload;
    reload.pin = pin;
    if (pin.pinEvenement != 1)
        return reload;
    reload.stopTimerAffich = timerArmedByLoad;
    reload.pin.hauteSuspended = timerArmedByLoad;
    reload.pin.player = -1;
    if (!pin.name.isEmpty()) {
        for (const EvenementEntry &record : records) {
            if (isEventRecord(record) && record.listeNomEvenement == pin.name) {
                reload.pin.player = record.indice;
                break;
            }
        }
    }
    qCDebug(lcPlayer) << "📌 Pin Evenement après rechargement:" << pin.name << "indice" << reload.pin.player;
    return reload;
}

bool PriorityTriggers::slideMatchesNfc(const QString &name, const QString &nfc)
{
    if (name.contains(nfc, Qt::CaseInsensitive))
        return true;
    static const QRegularExpression tag(QStringLiteral("([0-9A-Fa-f]{2}:){6}[0-9A-Fa-f]{2}"));
    const QRegularExpressionMatch match = tag.match(name);
    if (!match.hasMatch())
        return false;
    const QString code = match.captured(0).remove(QLatin1Char(':'));
    return code.compare(nfc, Qt::CaseInsensitive) == 0 || nfc.contains(code, Qt::CaseInsensitive);
}

PriorityTriggers::NfcChoice PriorityTriggers::nfcChoice(const QList<EvenementEntry> &records,
    const QList<QStringList> &nomAfficheLIST, const QString &nfc, int tpsAquisition, int memIndexPlaylist,
    int memIndexSlide)
{
    qCDebug(lcPlayer) << "slotNumeroNfc=" << nfc;
    NfcChoice choice;
    const EvenementEntry *player = nullptr;
    for (const EvenementEntry &record : records) {
        qCDebug(lcPlayer) << "listeIndiceEvenement:" << record.listeIndiceEvenement;
        if (record.listeIndiceEvenement.contains(QLatin1String("NFC"))) {
            player = &record;
            break;
        }
    }
    if (!player)
        return choice;
    choice.player = player->indice;
    choice.description = player->listeIndiceEvenement;
    qCDebug(lcPlayer) << " choixDeLaDescription:" << choice.description
                      << "choixDeIndicePlaylist:" << choice.player;

    if (choice.player >= 0 && choice.player < nomAfficheLIST.size()) {
        const QStringList &names = nomAfficheLIST.at(choice.player);
        for (int j = 0; j < names.size(); ++j) {
            if (slideMatchesNfc(names.at(j), nfc)) {
                choice.slide = j;
                break;
            }
        }
    }
    qCDebug(lcPlayer) << " choixDeIndiceAfficheNfc:" << choice.slide << " mem_indexSlide:" << memIndexSlide
                      << " mem_indexPlaylist:" << memIndexPlaylist;

    // An empty code replaces any acquisition time with 2 s; a negative time starts no timer.
    if (tpsAquisition > 0)
        choice.timerMs = tpsAquisition;
    if (nfc.isEmpty())
        choice.timerMs = 2000;

    const bool alreadyShown = choice.slide == memIndexSlide && choice.player == memIndexPlaylist;
    choice.play = choice.slide != -1 && !alreadyShown;
    if (choice.play) {
        qCDebug(lcPlayer).noquote() << "Nous jouons une playlist NFC avec la description:"
                                    << choice.description + " à l'indice Playlist:" << choice.player
                                    << " et à l'indice Affiche:" << choice.slide;
    }
    return choice;
}
