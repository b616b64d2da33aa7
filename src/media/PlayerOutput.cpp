#include "PlayerOutput.h"

namespace PlayerOutput {

namespace {
constexpr int kPlaying = 3;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Two decimal digits at offset; anything else reads as 0.
int twoDigits(const QByteArray &text, qsizetype offset)
{
    if (offset < 0 || offset + 2 > text.size())
        return 0;
    const char a = text.at(offset);
    const char b = text.at(offset + 1);
    if (!isDigit(a) || !isDigit(b))
        return 0;
    return (a - '0') * 10 + (b - '0');
}

int hms(const QByteArray &text, qsizetype hours, qsizetype minutes, qsizetype seconds)
{
    return ((twoDigits(text, hours) * 60 + twoDigits(text, minutes)) * 60 + twoDigits(text, seconds)) * 1000;
}

// The microseconds between "M:" and " V:", in ms; 0 when that is no integer.
int omxPositionMs(const QByteArray &text, qsizetype m)
{
    const qsizetype start = m + 2;
    const qsizetype end = text.indexOf(" V:", start);
    if (end < 0)
        return 0;
    bool ok = false;
    const qint64 micro = text.mid(start, end - start).trimmed().toLongLong(&ok);
    return ok ? int(micro / 1000) : 0;
}

int mpvPositionAt(const QByteArray &text, qsizetype v)
{
    return hms(text, v + 3, v + 6, v + 9);
}
} // namespace

QByteArray upToNul(const QByteArray &raw)
{
    const qsizetype nul = raw.indexOf('\0');
    return nul < 0 ? raw : raw.left(nul);
}

Status readStatus(const QByteArray &chunk, bool omxplayerPlatform)
{
    Status s;
    if (omxplayerPlatform) {
        const qsizetype m = chunk.indexOf("M:");
        if (m >= 0) {
            s.omxPosition = true;
            s.omxPositionMs = omxPositionMs(chunk, m);
        }
        s.portSettingsChanged = chunk.contains("V:PortSettingsChanged:");
        const qsizetype d = chunk.indexOf("Duration: ");
        if (d >= 0) {
            s.duration = true;
            // The hundredths count ten ms each.
            s.durationMs = hms(chunk, d + 10, d + 13, d + 16) + twoDigits(chunk, d + 19) * 10;
        }
        return s;
    }
    const qsizetype v = chunk.indexOf("V: ");
    if (v >= 0) {
        s.mpvPosition = true;
        s.mpvPositionMs = mpvPositionAt(chunk, v);
        const qsizetype slash = chunk.indexOf("/ ");
        if (slash >= 0) {
            s.mpvDuration = true;
            s.mpvDurationMs = hms(chunk, slash + 2, slash + 5, slash + 8);
        }
    }
    return s;
}

int readPosition(const QByteArray &chunk, bool omxplayerPlatform)
{
    if (omxplayerPlatform) {
        const qsizetype m = chunk.indexOf("M:");
        return m < 0 ? -1 : omxPositionMs(chunk, m);
    }
    const qsizetype v = chunk.indexOf("V: ");
    return v < 0 ? -1 : mpvPositionAt(chunk, v);
}

EndAction omxplayerEnd(int positionMs, int durationMs, bool loop, bool pausedFlag, int status1, int status2)
{
    if (durationMs <= 0 || loop || pausedFlag || qint64(positionMs) + 500 <= durationMs)
        return EndAction::None;
    if (status1 == kPlaying)
        return EndAction::PausePlayer1;
    if (status2 == kPlaying)
        return EndAction::PausePlayer2;
    return EndAction::None;
}

EndAction mpvEnd(int positionMs, int durationMs, bool loop, int status1, int status2)
{
    if (durationMs <= 0 || loop || qint64(positionMs) + 1000 < durationMs)
        return EndAction::None;
    if (status1 == kPlaying)
        return EndAction::PausePlayer1;
    if (status2 == kPlaying)
        return EndAction::PausePlayer2;
    return EndAction::None;
}

} // namespace PlayerOutput
