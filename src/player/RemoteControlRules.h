// Rules of the remote controls that reach the player: what a remote request to open or close
// the touch web site shows.
#pragma once

#include <QString>

namespace RemoteControlRules {

struct LaunchUrl
{
    bool act = false; // false: the request changes nothing
    QString address;
    QString timeout; // milliseconds, as text
};

// tps 0 or less closes the touch web site (the exit page, "5000"); more opens url for tps
// seconds. Only a non-empty http address that is not "NULL" acts.
LaunchUrl launchUrl(const QString &url, int tps, const QString &exitPageUrl);

} // namespace RemoteControlRules
