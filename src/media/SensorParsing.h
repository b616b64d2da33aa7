// Reading the outputs of the sensor tools (vcgencmd, df, free, lsusb, lsof) as plain functions,
// one chunk of output at a time. df and free are read by the whitespace-separated fields of
// whole lines, so neither column widths nor a chunk cut mid-line can shift a figure.
#pragma once

#include <QByteArray>
#include <QString>

namespace SensorParsing {
struct Readings
{
    QString temp; // empty: not found in this chunk
    QString disk;
    QString ram;
    bool huawei = false;
};

Readings parse(const QString &text);

// The pieces that splitting a chunk at every line feed gives, empty pieces included.
inline qint64 linePieces(const QByteArray &chunk)
{
    return chunk.count('\n') + 1;
}
} // namespace SensorParsing
