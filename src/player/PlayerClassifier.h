// Sorts the loaded players by PRIORITE after a reload: which one bursts as the "Haute" player
// and how often, which one answers ticket requests, and which ones the event, NFC and camera
// triggers may choose. A pure rule on the lists; the engine arms its timer from the result.
#pragma once

#include "EvenementEntry.h"
#include "PlayerLists.h"

#include <QList>
#include <QString>

namespace PlayerClassifier {

struct Result
{
    int indiceBoucleHaute = -1;
    int indiceTicket = -1;
    // Period of the "Haute" timer in milliseconds; 0 when it is not to be armed.
    int freq = 0;
    QList<EvenementEntry> evenements;
};

Result classify(const PlayerLists &lists, bool modeTicket);

// "hh:mm" or "hh:mm:ss" in seconds; 0 for any other length.
int frequenceSeconds(const QString &frequence);
// The "Haute" period: never below 10 s.
int frequenceMs(const QString &frequence);

} // namespace PlayerClassifier
