// The status report's texts that need no engine: the resolution as the server reads it and the
// connection speed in kilobytes per second.
#pragma once

#include <QString>

namespace StatusRules {

// Width and height times the device pixel ratio, each in the shortest form of at most six
// significant digits, joined by "x" ("1920x1080", "1707.5x960").
QString resolution(int width, int height, double pixelRatio);

// Bytes per second divided by 1000, the fraction dropped.
QString connectionSpeed(int bytesPerSecond);

} // namespace StatusRules
