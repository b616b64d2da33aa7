// The answers the player-tree loader needs from outside: the platform name and edition
// presets, the box serial, the program's folder (where Windows keeps the ticket-path file)
// and the clock. The engine fills it once; tests set whatever they need.
#pragma once

#include "Clock.h"

#include <QDateTime>
#include <QString>

#include <functional>

struct PlayerLoadContext
{
    QString system; // platform name
    QString marque; // brand preset
    QString version; // version preset, logged after each player file
    QString nomCompteAssociation; // account-code preset
    QString numeroSerie; // box serial, from DATA/BOX.lupub
    QString applicationDir;
    std::function<QDateTime()> now = [] { return Clock::now(); };

    // The presets as start-up settled them, the program's folder and the system clock.
    static PlayerLoadContext fromPresets(const QString &numeroSerie);
};
