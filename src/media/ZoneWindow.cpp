#include "ZoneWindow.h"

#include "ExternalPlayerPlatform.h"
#include "MediaLog.h"

#include <QDebug>
#include <QStringList>

namespace ZoneWindow {

namespace {
constexpr int kSecondDisplayX = 1920;

QString rectangle(int x1, int y1, int x2, int y2)
{
    return QString::number(x1) + QLatin1Char(',') + QString::number(y1) + QLatin1Char(',')
        + QString::number(x2) + QLatin1Char(',') + QString::number(y2);
}

QString geometry(int width, int height, int x, int y)
{
    return QString::number(width) + QLatin1Char('x') + QString::number(height) + QLatin1Char('+')
        + QString::number(x) + QLatin1Char('+') + QString::number(y);
}

bool isPortrait(const Fields &f)
{
    return f.screenWidth < f.screenHeight;
}
} // namespace

std::optional<Fields> parse(const QString &text)
{
    const QStringList pieces = text.split(QLatin1Char(','));
    if (pieces.size() != 7)
        return std::nullopt;
    int values[7];
    for (int i = 0; i < 7; ++i)
        values[i] = pieces.at(i).toInt(); // 0 when it is not a decimal integer
    return Fields { values[0], values[1], values[2], values[3], values[4], values[5], values[6] };
}

int effectiveOrientation(const Fields &fields, const QString &platform, const QString &screenSetting)
{
    int o = fields.orientation;
    if (isPortrait(fields) && o == 0 && ExternalPlayerPlatform::rotatesFromScreenSetting(platform)) {
        if (screenSetting == QLatin1String("1"))
            o = 90;
        else if (screenSetting == QLatin1String("3"))
            o = -90;
    }
    return o;
}

PlayerWindow playerWindow(const QString &zoneWindow, const QString &platform, const QString &screenSetting,
    int decalageX, int displaySelector)
{
    const bool omx = ExternalPlayerPlatform::isOmxplayerPlatform(platform);
    PlayerWindow result;
    result.displaySelector = displaySelector;
    const std::optional<Fields> parsed = parse(zoneWindow);
    if (!parsed) {
        result.text = omx ? QStringLiteral("0,0,1920,1080") : QStringLiteral("1920x1080+0+0");
        return result;
    }
    const Fields &f = *parsed;
    const int o = effectiveOrientation(f, platform, screenSetting);
    if (omx) {
        if (o == 90) {
            result.text
                = rectangle(f.screenHeight - f.height - f.y, f.x, f.screenHeight - f.y, f.x + f.width);
        } else if (o == -90) {
            result.text = rectangle(f.y, f.x, f.y + f.height, f.x + f.width);
        } else if (f.x == kSecondDisplayX) {
            result.displaySelector = 2;
            const int x = f.x - kSecondDisplayX;
            result.text = rectangle(x, f.y, x + f.width, f.y + f.height);
        } else {
            result.text = rectangle(f.x, f.y, f.x + f.width, f.y + f.height);
        }
        return result;
    }
    if (decalageX != 0)
        qCDebug(lcMedia).noquote() << "<--API_OMXPLAYER-->Ecran->decalageX=" << decalageX;
    if (o == 90)
        result.text = geometry(f.height, f.width, f.screenHeight - f.height - f.y, f.x);
    else if (o == -90)
        result.text = geometry(f.height, f.width, f.y, f.x);
    else
        result.text = geometry(f.width, f.height, decalageX + f.x, f.y);
    return result;
}

QString rotationText(const QString &zoneWindow, const QString &platform, const QString &screenSetting)
{
    const std::optional<Fields> parsed = parse(zoneWindow);
    if (!parsed)
        return QStringLiteral("0");
    if (parsed->orientation == 90)
        return QStringLiteral("90");
    if (parsed->orientation == -90)
        return QStringLiteral("270");
    if (isPortrait(*parsed) && ExternalPlayerPlatform::rotatesFromScreenSetting(platform)) {
        if (screenSetting == QLatin1String("1"))
            return QStringLiteral("90");
        if (screenSetting == QLatin1String("3"))
            return QStringLiteral("270");
    }
    return QStringLiteral("0");
}

} // namespace ZoneWindow
