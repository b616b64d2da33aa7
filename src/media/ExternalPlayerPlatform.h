// Which platform names drive the external video player processes and how, as the platform table
// says. These sets are the external player item's own: the omxplayer boxes and the boxes that run
// mpv as a separate process, which are not the platforms that play video through the in-process
// libmpv item.
#pragma once

#include <QString>

namespace ExternalPlayerPlatform {

enum class Mode {
    None, // nothing is built or started
    SingleOmx, // omxplayer, player 1 restarted for each video
    DoubleOmx, // omxplayer, players 1 and 2 alternate
    MpvProcess, // mpv processes, players 1 and 2 alternate
};

bool isOmxplayerPlatform(const QString &platform);
bool isMpvProcessPlatform(const QString &platform);
Mode modeFor(const QString &platform, bool activeSinglePlayeur);

// A portrait screen on these boards takes its rotation from the screen setting.
bool rotatesFromScreenSetting(const QString &platform);
// Boards whose mpv needs the X11 output and the software profile.
bool needsSoftwareMpv(const QString &platform);
bool isWindows(const QString &platform);
// The one omxplayer board that pre-loads the next video into the second player.
bool preloadsOmxplayer(const QString &platform);
// The prefix that a local source loses before its file is looked for ("file:/" or "file:///");
// empty where sources are taken as they are.
QString fileUrlPrefix(const QString &platform);

} // namespace ExternalPlayerPlatform
