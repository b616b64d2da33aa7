// The zone window: seven comma-separated integers (zone x, y, width, height, orientation,
// screen width, screen height) that a zone screen hands to its external players, and its
// conversions into the players' window (omxplayer rectangle or mpv geometry) and rotation.
#pragma once

#include <QString>

#include <optional>

namespace ZoneWindow {

struct Fields
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int orientation = 0;
    int screenWidth = 0;
    int screenHeight = 0;
};

// Exactly seven pieces, or nothing; a piece that is no decimal integer reads as 0.
std::optional<Fields> parse(const QString &text);

// The orientation the window conversion uses: a portrait screen on the boards that rotate
// from the screen setting ("#300#": "1" turns by 90, "3" by -90) overrides an orientation of 0.
int effectiveOrientation(const Fields &fields, const QString &platform, const QString &screenSetting);

struct PlayerWindow
{
    QString text;
    int displaySelector = 0; // 2 once a zone lies on the second display; it never goes back
};

// The "--win" rectangle on the omxplayer platforms, the "--geometry=" value elsewhere.
PlayerWindow playerWindow(const QString &zoneWindow, const QString &platform, const QString &screenSetting,
    int decalageX, int displaySelector);

// "0", "90" or "270".
QString rotationText(const QString &zoneWindow, const QString &platform, const QString &screenSetting);

} // namespace ZoneWindow
