// The programs and argument lists of the external video players: the fresh start of the
// current video, the pre-load of the next one and omxplayer's information run, per platform.
// Every player is started by name (stdbuf on PATH, mpv.exe in the program folder), never
// through a shell; log lines show an address's user information as "***".
#pragma once

#include <QString>
#include <QStringList>

namespace PlayerCommandLine {

// What the item knows when it builds a start.
struct Settings
{
    QString platform;
    QString brand;
    QString dataRoot; // ends with "/"
    QString programFolder;
    QString playerWindow;
    QString rotation;
    QString seekText;
    bool loop = false;
    int soundOutput = 0;
    int aspectMode = 0; // 0 letterbox, 1 fill, 3 stretch
    int displaySelector = 0;
    int commandVolume = 100;
    bool activeRadio = false;
    int screen = 0;
    QStringList playlistText;
};

// "stdbuf", or the program folder followed by "/mpv.exe" on Windows.
QString program(const Settings &settings);

// No argument, or one: "--vol=..." on omxplayer, "--mute=..." for a radio on mpv.
QStringList volumeArgument(const Settings &settings, const QString &source);

// The prefix that the fresh start and every pre-load share: omxplayer's on the omxplayer
// platforms, mpv's elsewhere (with stdbuf's own arguments first, except on Windows).
QStringList omxplayerPrefix(const Settings &settings);
QStringList mpvPrefix(const Settings &settings);

// Appended to the prefix by a fresh start on player 1; omxplayer gets the layer given.
QStringList omxplayerFreshTail(const Settings &settings, int layer, const QString &source);
QStringList mpvFreshTail(const Settings &settings, const QString &source, int indice);

struct Preload
{
    bool starts = false; // false: this platform pre-loads nothing
    bool usesLayer = false; // the layer counter goes down by one
    QStringList tail;
};
// Appended to the prefix by a pre-load into player 1 or 2 of the entry at nextIndex.
Preload preloadTail(const Settings &settings, int player, const QString &source, int layer, int nextIndex);

// omxplayer in information mode, which prints the file's "Duration: ".
QStringList infoRunArguments(const QString &source);

// The overlay picture of a slide, when its entry names an existing file; logs a missing one.
QStringList overlay(const QStringList &playlistText, int index);

QString maskedForLog(const QString &text);
QString maskedForLog(const QStringList &arguments);

} // namespace PlayerCommandLine
