// Decides which player runs when the screens end their loop: the pinned event player, else the
// player that an interruption saved (with its playing positions), else the next ordinary player
// of the rotation. Players already tried in the same request are passed over, so a request that
// meets only refused or empty players ends instead of looping.
//
// PlaylistScheduler asks it at every loop end, inside the request's LoopRequestGuard::Scope,
// and acts on the decision: restore, provisional index, tried player, then the gate or a push.
#pragma once

#include "LoopRequestGuard.h"

#include <QString>
#include <QStringList>

namespace NextPlayerSelector {

struct State
{
    QStringList priorites; // PrioriteLIST; its length is the number of players
    int indicePlayer = 0;
    int pinEvenement = 0;
    int pinnedPlayer = -1;
    int indicePlayerSauve = -1;
};

enum class Action {
    Gate, // hand player to ValidationDeHeure(player, false)
    PushWithoutGate, // updateLuPlayerIndice(player): nothing else is left to try
    Stop, // every player tried: the screens keep what they show
};

struct Decision
{
    Action action = Action::Stop;
    int player = -1;
    int indicePlayer = 0;
    // The advanced index shown before the search, -1 when there was no advance.
    int provisional = -1;
    // The saved interruption is consumed: put its screen status back first.
    bool restore = false;
    bool pinned = false;
};

Decision select(const State &state, const LoopRequestGuard &guard);

// A player the rotation plays: none of the priorities that another mechanism plays. While
// an event is on, only the exact "Evenement" players.
bool isRotationCandidate(const QString &priorite, bool eventActive);

} // namespace NextPlayerSelector
