// A scripted stand-in for the external video players, installed in a StubKit: one "stdbuf"
// stub that acts as the omxplayer or mpv it names (never starting it), and "mpv.exe". Each
// start records its arguments (StubKit), its pid and every byte written to its standard input.
// As omxplayer it prints "V:PortSettingsChanged:", then "M: <µs> V: ..." every 100 ms, stays
// silent while paused by "p" and exits 0 on "q"; with "-i" it prints a "Duration: " line and
// exits. As mpv (0.35 in a pipe) it prints "\r\e[KV: 00:00:ss / 00:00:03 (33%)" 25 times a
// second and ignores its keys, so only a kill ends it.
#pragma once

#include "StubKit.h"

#include <QList>
#include <QString>

class VideoPlayerStub
{
public:
    static void install(StubKit &kit);
    // mpv.exe in the kit's folder, which then serves as the program folder.
    static void installMpvExe(StubKit &kit);

    // How the players started on a source whose last path piece is sourceName behave:
    // "refused" (prints "Connection refused", exits 1), "exit N" (exits N at once), "silent"
    // (prints nothing), "refusedwhenpaused" (omxplayer: the first "p" makes it print "Connection
    // refused" and exit 1), "nosound" (mpv's audio failure, exits 2), "audio" (mpv prints "AV: "),
    // "echo" (first prints "Playing: " and its source, as mpv does). An empty knob restores the normal
    // behaviour.
    static void setKnob(const StubKit &kit, const QString &sourceName, const QString &knob);

    struct Key
    {
        qint64 pid = 0;
        QString source; // last path piece of the player's source
        QByteArray bytes; // one byte
    };
    static QList<Key> keys(const StubKit &kit);
    // The keys as "source:key" words ("a.mp4:p b.mp4:q"); ESC prints as "\e".
    static QString keyText(const StubKit &kit);
    static void clearKeys(const StubKit &kit);

    // Every pid that the starts on a source logged (the player, then its output loop), in
    // start order; all starts' pids when no source is named.
    static QList<qint64> pids(const StubKit &kit, const QString &sourceName = QString());
    // How many of them are still running (zombies count as ended).
    static int aliveCount(const StubKit &kit);
    static bool isAlive(qint64 pid);
};
