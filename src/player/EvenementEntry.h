// One player that the event, NFC, camera and ticket triggers may choose: its display name,
// its PRIORITE (searched for "Evenement", "NFC", "Homme", "Femme") and its player index.
#pragma once

#include <QString>

struct EvenementEntry
{
    QString listeNomEvenement;
    QString listeIndiceEvenement;
    int indice = -1;

    bool operator==(const EvenementEntry &other) const
    {
        return listeNomEvenement == other.listeNomEvenement
            && listeIndiceEvenement == other.listeIndiceEvenement && indice == other.indice;
    }
};
