#include "StatusRules.h"

namespace StatusRules {

QString resolution(int width, int height, double pixelRatio)
{
    return QString::number(width * pixelRatio, 'g', 6) + QLatin1Char('x')
        + QString::number(height * pixelRatio, 'g', 6);
}

QString connectionSpeed(int bytesPerSecond)
{
    return QString::number(bytesPerSecond / 1000);
}

} // namespace StatusRules
