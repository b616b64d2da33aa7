// The frame of the local control protocol, spoken by the control server and by the discovery
// client: STX, a command letter, LEN (two hexadecimal digits), up to 255 data bytes, CHK (two
// hexadecimal digits that bring the byte sum from STX to 0 modulo 256), ETX; each frame written is
// followed by one line feed. Building, splitting a line into frames and checking one frame; no
// check ever reads outside the bytes it was given.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class TcpFrame
{
public:
    static constexpr char Stx = '\x02';
    static constexpr char Etx = '\x03';
    static constexpr char Nak = '\x15';
    static constexpr char LineFeed = '\n';
    static constexpr int MaxData = 255;

    enum class Error {
        None,
        InvalidCommand, // ERREUR009: the letter is a NAK
        BadLength, // ERREUR010: LEN is not two hexadecimal digits, or not the data's size
        BadChecksum, // ERREUR011: CHK is not two hexadecimal digits, or not the checksum
    };

    // The two upper-case hexadecimal digits that bring the sum of the bytes to 0 modulo 256.
    static QByteArray checksum(QByteArrayView bytes);
    // STX, letter, LEN, data, CHK, ETX (no line feed); empty when the data is over 255 bytes.
    static QByteArray build(char letter, QByteArrayView data);

    struct Check
    {
        Error error = Error::None;
        QByteArray payload; // accepted: the letter followed by the data
        qsizetype receivedLength = 0; // BadLength: the frame's size minus 5 (may be negative)
        QByteArray declaredLength; // BadLength: LEN as it stands in the frame (0 to 2 bytes)
    };
    // Checks the bytes between one STX and its ETX.
    static Check check(QByteArrayView inner);

    // The next STX...ETX pair at or after from: true with the bytes between them in frame and from
    // just past the ETX; an ETX before any STX is passed over with the bytes before it. False when
    // no ETX is left; from is then just past the last ETX.
    static bool nextFrame(QByteArrayView bytes, qsizetype &from, QByteArrayView *frame);

    struct Split
    {
        QList<QByteArray> frames; // the bytes between each STX and its ETX, in order
        qsizetype end = 0; // just past the last ETX taken: what follows holds no ETX
        qsizetype incompleteStart = -1; // the first STX after end (an unfinished frame), or -1
    };
    // Pairs each STX with the first ETX after it, left to right; an ETX before any STX is dropped
    // with the bytes before it, and bytes outside a pair are ignored.
    static Split split(QByteArrayView bytes);

    // The log text of an error ("ERREUR009 ...") and the HTML text of its message.
    static QString errorText(Error error);
    static QString errorMessage(Error error);
    // The message of a reply whose data would need a third LEN digit.
    static QString oversizeMessage();
};
