// The pure rules of the connection and resolution checks, the Wi-Fi scan and the downloads of
// the proxy file and the scripts: how an outside tool's listing is read, which resolution is
// wanted and what the check does about it, and which texts from outside are taken at all.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace ConnectionRules {

// The networks of an "iwlist ... | grep ESSID" listing: prefix and quotes gone, empty lines
// dropped, each name once (where it first appears).
QStringList ssidList(const QString &listing);

// An xrandr listing read by output: the mode lines under each connected HDMI output (each cut
// to 16 characters without spaces), the index of the current one (-1: none), whether a
// display shows 640x480 on another output.
struct XrandrScreens
{
    QStringList hdmi1;
    QStringList hdmi2;
    int current1 = -1;
    int current2 = -1;
    bool hdmi1Connected = false;
    bool smallModeElsewhere = false;
};
XrandrScreens parseXrandr(const QString &listing);

// The larger number, "x", the smaller, from the screen file's width and height; a value that
// is not a positive number stands for 1920 (width) or 1080 (height).
QString wantedResolution(const QString &width, const QString &height);

// What the check does after reading the listing.
enum class Route { Relaunch = 10, Hdmi1 = 20, Hdmi2 = 30, DualScreen = 40 };
Route chooseRoute(int hdmi1Modes, int hdmi2Modes, bool relaunched);

// Whether the output's current mode must change: false without a current mode, or when it
// already shows the wanted resolution.
bool needsReprogramming(const QStringList &modes, int current, const QString &wanted);
bool offersMode(const QStringList &modes, const QString &wanted);

// A PID the kill may be given: digits alone, above 1.
bool isKillablePid(const QString &text);

// The PAC text with its proxy variable declared when it is not.
QString declaredProxy(const QString &pac);

// A script's name on the server as a file name may use it: 1 to 64 letters, digits or "-".
bool isScriptUuid(const QString &uuid);
// A script's answer: the hexadecimal of its enciphered bytes, deciphered with the key; nothing
// when the answer is not hexadecimal of even length.
std::optional<QByteArray> decodeScript(const QString &answer, const QString &hexKey);

} // namespace ConnectionRules
