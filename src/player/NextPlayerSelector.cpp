#include "NextPlayerSelector.h"

#include "PlayerLog.h"

#include <QDebug>

bool NextPlayerSelector::isRotationCandidate(const QString &priorite, bool eventActive)
{
    if (eventActive)
        return priorite == QLatin1String("Evenement");
    static const QStringList playedElsewhere = { QStringLiteral("Haute"), QStringLiteral("Ticket"),
        QStringLiteral("Texte"), QStringLiteral("Musique"), QStringLiteral("NFC"), QStringLiteral("Fusion"),
        QStringLiteral("Evenement"), QStringLiteral("Mosaique") };
    return !playedElsewhere.contains(priorite);
}

NextPlayerSelector::Decision NextPlayerSelector::select(const State &state, const LoopRequestGuard &guard)
{
    const int count = state.priorites.size();
    Decision decision;
    decision.indicePlayer = state.indicePlayer;

    const int pinned = state.pinnedPlayer;
    if (state.pinEvenement == 1 && state.indicePlayerSauve == -1 && pinned >= 0 && pinned < count
        && !guard.isTried(pinned)) {
        qCDebug(lcPlayer).noquote() << "📌 Pin Evenement actif -> indicePlayer=" + QString::number(pinned);
        decision.action = Action::Gate;
        decision.player = pinned;
        decision.indicePlayer = pinned;
        decision.pinned = true;
        return decision;
    }

    int from = state.indicePlayer;
    if (state.indicePlayerSauve != -1) {
        decision.restore = true;
        decision.indicePlayer = state.indicePlayerSauve;
        if (!guard.isTried(state.indicePlayerSauve)) {
            decision.action = Action::Gate;
            decision.player = state.indicePlayerSauve;
            return decision;
        }
        // Already tried in this request: the save is consumed all the same, and the rotation
        // moves on from the restored player.
        from = state.indicePlayerSauve;
    }

    const int provisional = from < count - 1 ? from + 1 : 0;
    decision.provisional = provisional;
    const bool eventActive = state.pinEvenement == 1;
    auto candidate
        = [&](int i) { return !guard.isTried(i) && isRotationCandidate(state.priorites.at(i), eventActive); };
    int found = -1;
    for (int i = provisional; i < count && found < 0; ++i) {
        if (candidate(i))
            found = i;
    }
    for (int i = 0; i < count && found < 0; ++i) {
        if (candidate(i))
            found = i;
    }

    if (found >= 0) {
        decision.action = Action::Gate;
        decision.player = found;
        decision.indicePlayer = found;
    } else if (!guard.isTried(0)) {
        decision.action = Action::PushWithoutGate;
        decision.player = 0;
        decision.indicePlayer = 0;
    } else {
        decision.action = Action::Stop;
        decision.player = -1;
        decision.indicePlayer = 0;
        qCDebug(lcPlayer) << "Aucun player restant pour cette fin de boucle";
    }
    return decision;
}
