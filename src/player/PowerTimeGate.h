// The daily playing windows of a player (POWERTIME and POWERTIME1: start, end and optional
// weekdays): a chosen player inside one of them, or without a usable one, is pushed; outside
// every usable window the scheduler moves on. The main player (index 0) always passes.
//
// PlaylistScheduler's gate asks validationDeHeure() with the clock's date and time: Push pushes
// the player, NextPlayer goes on with the next one, OutOfList does nothing. A refused
// interrupting player (initBoucle true) also drops the save and runs the InterruptionCleanup,
// so that the "Haute" timer tries again at its next period and a ticket request is not blocked.
#pragma once

#include "PlayerLists.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

namespace PowerTimeGate {

struct Window
{
    bool usable = false;
    bool inside = false;
};
// fields: one window split on "|"; today: the weekday digit, "1" Monday to "7" Sunday.
Window evaluerPlageHoraire(
    const QStringList &fields, const QString &name, const QTime &now, const QString &today);

enum class Outcome { Push, NextPlayer, OutOfList };
struct Decision
{
    Outcome outcome = Outcome::Push;
    // An interrupting player was refused: its save is forgotten and the cleanup runs.
    bool interruptionRefused = false;
};
Decision validationDeHeure(
    int indice, bool initBoucle, const PlayerLists &lists, int indicePlayer, const QDateTime &now);

} // namespace PowerTimeGate
