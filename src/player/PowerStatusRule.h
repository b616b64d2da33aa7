// What the screen's power state, as the power schedule reports it, changes in the engine: while
// the screen is off nothing is pushed and refreshes slow down to once a day; when it comes back
// on the players are reloaded. Also why a playback pause may not end while the screen is off.
//
// slotPowerStatus(status) stores status as the power state and applies forStatus(status):
// rssInterval -> the RSS refresh timer's interval (-1: the configured RSS interval), the
// intervalTimeRefresh property, initEcran(), stopToPlay := true, updateLuPlayer(); a field left
// unset means "leave as it is". slotStopToPlay asks stopToPlayResumes(power state) first: only a
// true answer clears stopToPlay, sets m_memIndicePlayerUpdate to -1 and calls slotTempsBoucle.
#pragma once

namespace PowerStatusRule {

inline constexpr int dayMs = 86400000;
inline constexpr int awakeRefreshMs = 18000000;
inline constexpr int configuredRssInterval = -1;

struct Action
{
    bool changesRefresh = false;
    int rssInterval = 0; // configuredRssInterval: back to the configured interval
    int intervalTimeRefresh = 0;
    bool initEcran = false;
    bool stopToPlay = false;
    bool reload = false;
};

inline Action forStatus(int status)
{
    Action action;
    if (status == 1) {
        action.changesRefresh = true;
        action.rssInterval = dayMs;
        action.intervalTimeRefresh = dayMs;
        action.initEcran = true;
        action.stopToPlay = true;
    } else if (status == 0) {
        action.changesRefresh = true;
        action.rssInterval = configuredRssInterval;
        action.intervalTimeRefresh = awakeRefreshMs;
        action.reload = true;
    }
    return action;
}

// The end of a playback pause must not start the screens while they are powered off.
inline bool stopToPlayResumes(int powerState)
{
    return powerState != 1;
}

} // namespace PowerStatusRule
