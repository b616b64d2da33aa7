// The remote-control channel's wire form, as plain functions. Out: the JSON enciphered with
// AES-256-CBC and PKCS #7, in standard Base64, then percent-encoded (all but the unreserved
// characters), sent as one binary frame or as the connection token. In: a text frame of plain
// Base64 (characters outside its alphabet skipped), deciphered with the same key and IV. A frame
// that does not decode to a known command is refused with its reason, never half-read.
#pragma once

#include "RemoteMessage.h"

#include <QByteArray>
#include <QString>

namespace RemoteCodec {

enum class Refusal {
    None,
    TooLong,
    NotBlocks, // empty, or not a multiple of 16 bytes once Base64-decoded
    BadPadding,
    NotJson,
    NotObject,
    NoCommand,
    UnknownCommand,
};

struct Decoded
{
    Refusal refusal = Refusal::None;
    QByteArray plain; // the deciphered JSON, when it deciphered
    RemoteMessage message;
};

// Empty when the key is not 32 bytes or the IV not 16.
QByteArray encode(const QByteArray &json, const QByteArray &key, const QByteArray &iv);
// maxLength bounds the frame's text before anything is decoded.
Decoded decode(const QString &frame, const QByteArray &key, const QByteArray &iv, qsizetype maxLength);
// The reason as the refusal's log line names it.
QString refusalText(Refusal refusal);

// The key or IV setting as its bytes (the local 8-bit encoding).
QByteArray keyBytes(const QString &setting);

// Every line feed replaced by a backslash and "n", and, when dropQuotes, every double quote
// removed: the form log texts take in a DEBUG message. One pass over the text.
QString escapeLineFeeds(const QString &text, bool dropQuotes = false);

} // namespace RemoteCodec
