// The framed protocol of the people-counting camera: STX, a command letter, the data length in
// two hexadecimal digits, the data, a two-digit checksum and ETX. Building a frame, pulling the
// frame bodies out of a receive buffer and checking a body are plain functions.
#pragma once

#include <QByteArray>
#include <QList>

namespace KoCam {
constexpr char stx = 0x02;
constexpr char etx = 0x03;
constexpr char nak = 0x15;
// The receive buffer never holds more than this.
constexpr int maxBufferBytes = 64 * 1024;

// The whole frame; empty when the data is longer than 255 bytes.
QByteArray buildFrame(char letter, const QByteArray &data);

// Takes the complete frame bodies (the bytes between STX and ETX) out of the buffer, in order.
// Bytes before the first STX are dropped on each pass, so a stray ETX cannot block what follows;
// more than 200 pending frame ends, or a buffer above maxBufferBytes, empty it.
QList<QByteArray> extractBodies(QByteArray &buffer);

enum class BodyCheck { Good, Rejected, BadLength, BadChecksum };
BodyCheck checkBody(const QByteArray &body);

// The data of a checked body.
QByteArray bodyData(const QByteArray &body);
} // namespace KoCam
