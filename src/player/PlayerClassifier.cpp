#include "PlayerClassifier.h"

#include "PlayerLog.h"

#include <QDebug>

int PlayerClassifier::frequenceSeconds(const QString &frequence)
{
    const int hours = frequence.mid(0, 2).toInt();
    const int minutes = frequence.mid(3, 2).toInt();
    if (frequence.size() == 5)
        return (hours * 60 + minutes) * 60;
    if (frequence.size() == 8)
        return (hours * 60 + minutes) * 60 + frequence.mid(6, 2).toInt();
    return 0;
}

int PlayerClassifier::frequenceMs(const QString &frequence)
{
    return qMax(frequenceSeconds(frequence) * 1000, 10000);
}

PlayerClassifier::Result PlayerClassifier::classify(const PlayerLists &lists, bool modeTicket)
{
    Result result;
    for (int i = 0; i < lists.PrioriteLIST.size(); ++i) {
        const QString &priorite = lists.PrioriteLIST.at(i);
        qCDebug(lcPlayer).noquote() << "PrioriteLIST.at(" + QString::number(i) + " -->" + priorite;
        if (priorite == QLatin1String("Haute")) {
            result.indiceBoucleHaute = i;
            if (!modeTicket)
                result.freq = frequenceMs(lists.frequenceLIST.value(i));
        } else if (priorite == QLatin1String("Ticket") && modeTicket) {
            result.indiceTicket = i;
        } else if (priorite.isEmpty() || priorite == QLatin1String("NULL")) {
            // A player without a role is simply not a trigger target; it must not silence the
            // "Haute" player, or bursts would depend on the order of the folder names.
        } else {
            result.evenements.append(EvenementEntry { lists.nomPlaylistLIST.value(i), priorite, i });
        }
    }
    return result;
}
