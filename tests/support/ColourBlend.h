// Whether a sampled colour lies on the blend of two others, so that a screen test or bench can
// tell a slide, a crossfade between two slides, and anything else (the background, a dark frame).
#pragma once

#include <QColor>
#include <QtGlobal>

#include <cmath>

namespace ColourBlend {

// Within tolerance of a + t (b - a) for some t in [0, 1], channel by channel.
inline bool onBlend(const QColor &c, const QColor &a, const QColor &b, double tolerance = 40)
{
    const double d[3]
        = { double(b.red() - a.red()), double(b.green() - a.green()), double(b.blue() - a.blue()) };
    const double p[3]
        = { double(c.red() - a.red()), double(c.green() - a.green()), double(c.blue() - a.blue()) };
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double t = length > 0 ? qBound(0.0, (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length, 1.0) : 0.0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(p[i] - t * d[i]) > tolerance)
            return false;
    }
    return true;
}

} // namespace ColourBlend
