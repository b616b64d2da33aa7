// Video clips for the video tests and benchmarks, made by ffmpeg in the test's own folder: video
// only, H.264, a flat colour with a moving test pattern in the top-left quarter-size corner.
#pragma once

#include <QString>

namespace VideoClip {

// colour as ffmpeg reads it ("0x20a040"); returns false (and warns) when ffmpeg fails.
bool make(const QString &path, double seconds, const QString &colour, int width = 320, int height = 240,
    int fps = 25);
// A copy of the first bytes of a clip, which no player can open.
bool truncate(const QString &source, const QString &target, qint64 bytes = 3000);

} // namespace VideoClip
