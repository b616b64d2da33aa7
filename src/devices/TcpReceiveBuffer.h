// What one connection has received of the control protocol, turned into frames as soon as they
// are whole. Lines come in order, each ended by a line feed, except a line feed among the data
// bytes that a frame's LEN announces (before its ETX), which is data. Bytes without a line end are scanned
// for whole frames at once and only an unfinished frame is kept (at most 4 KiB), so a frame split across
// segments counts once. A frame error or an overflow drops what follows up to the line's end, however the
// bytes were split. "BOX" alone on a line (or alone in hand) asks for the identity.
#pragma once

#include "TcpFrame.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class TcpReceiveBuffer
{
public:
    static constexpr qsizetype MaxKept = 4096;

    struct Event
    {
        enum class Kind {
            Frame, // payload: the letter and the data of an accepted frame
            FrameError, // check: the error; frames: every frame of that line or of the bytes in hand
            Identity, // the line "BOX"
            Purged, // purged: the bytes of an unfinished frame that outgrew MaxKept
        };
        Kind kind = Kind::Frame;
        QByteArray payload;
        TcpFrame::Check check;
        QList<QByteArray> frames;
        qsizetype purged = 0;
    };

    // Takes the bytes that arrived; returns what they complete, in order.
    QList<Event> append(QByteArrayView bytes);
    // The bytes kept for an unfinished frame.
    qsizetype kept() const { return m_kept.size(); }
    // Drops them (the connection closed); returns how many there were.
    qsizetype clear();

    // Finds line ends one byte at a time; knows where the data of the frame being read lies.
    struct LineEnds
    {
        int stage = 0; // after an STX: 1 the letter is next, 2 the first LEN digit, 3 the second
        int firstDigit = 0;
        int dataLeft = 0;
        bool endsLine(char c);
    };

private:
    enum class Frames { None, Taken, Error };
    void takeLine(QByteArrayView line, QList<Event> &events);
    // The frames of a line, or of the bytes in hand, from `from` on; stops at the first error.
    Frames takeFrames(QByteArrayView unit, qsizetype &from, QList<Event> &events);
    // rest holds no line end; ends is the scanner's state at its end.
    void keepRemainder(QByteArrayView rest, const LineEnds &ends, QList<Event> &events);

    QByteArray m_kept; // empty, or an unfinished frame from its STX
    bool m_skipToLineEnd = false;
    LineEnds m_skipped; // where the skipped bytes left off
};
