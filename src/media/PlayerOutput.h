// Reading the external players' output, one chunk at a time: the omxplayer "M:" position, the
// mpv "V: hh:mm:ss / hh:mm:ss" status line and omxplayer's "Duration: ". Each line is found
// anywhere in the chunk and only its first occurrence counts; the chunk is Latin-1 bytes,
// searched as they are so that a busy status stream costs a few searches and no conversion.
#pragma once

#include <QByteArray>

namespace PlayerOutput {

// The chunk up to its first NUL byte.
QByteArray upToNul(const QByteArray &raw);

struct Status
{
    bool omxPosition = false; // "M:" seen (omxplayer platforms)
    int omxPositionMs = 0;
    bool portSettingsChanged = false; // "V:PortSettingsChanged:" (omxplayer platforms)
    bool duration = false; // "Duration: " seen (omxplayer platforms)
    int durationMs = 0;
    bool mpvPosition = false; // "V: " seen (mpv platforms)
    int mpvPositionMs = 0;
    bool mpvDuration = false; // "/ " seen besides "V: "
    int mpvDurationMs = 0;
};

Status readStatus(const QByteArray &chunk, bool omxplayerPlatform);

// The play position in ms that a chunk reports, or -1.
int readPosition(const QByteArray &chunk, bool omxplayerPlatform);

enum class EndAction { None, PausePlayer1, PausePlayer2 };

// Near the end of a video that does not loop, the playing player is paused: omxplayer when
// the position is within 500 ms of the end and no pause is pending, mpv within the last second.
EndAction omxplayerEnd(int positionMs, int durationMs, bool loop, bool pausedFlag, int status1, int status2);
EndAction mpvEnd(int positionMs, int durationMs, bool loop, int status1, int status2);

} // namespace PlayerOutput
