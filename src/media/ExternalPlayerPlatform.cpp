#include "ExternalPlayerPlatform.h"

namespace ExternalPlayerPlatform {

bool isOmxplayerPlatform(const QString &platform)
{
    return platform == QLatin1String("raspbian") || platform == QLatin1String("raspberry3")
        || platform == QLatin1String("raspberry4");
}

bool isMpvProcessPlatform(const QString &platform)
{
    return platform == QLatin1String("ubuntu-20.04") || platform == QLatin1String("ubuntu")
        || platform == QLatin1String("raspberry5") || platform == QLatin1String("veduzirer-stft-hawk")
        || platform == QLatin1String("windows");
}

Mode modeFor(const QString &platform, bool activeSinglePlayeur)
{
    if (platform == QLatin1String("raspbian") || platform == QLatin1String("raspberry3"))
        return Mode::SingleOmx;
    if (platform == QLatin1String("raspberry4"))
        return activeSinglePlayeur ? Mode::SingleOmx : Mode::DoubleOmx;
    if (isMpvProcessPlatform(platform))
        return Mode::MpvProcess;
    return Mode::None;
}

bool rotatesFromScreenSetting(const QString &platform)
{
    return platform == QLatin1String("raspberry4") || platform == QLatin1String("raspberry3");
}

bool needsSoftwareMpv(const QString &platform)
{
    return platform == QLatin1String("veduzirer-stft-hawk") || platform == QLatin1String("raspberry5");
}

bool isWindows(const QString &platform)
{
    return platform == QLatin1String("windows");
}

bool preloadsOmxplayer(const QString &platform)
{
    return platform == QLatin1String("raspberry4");
}

QString fileUrlPrefix(const QString &platform)
{
    if (isWindows(platform))
        return QStringLiteral("file:///");
    if (isOmxplayerPlatform(platform) || isMpvProcessPlatform(platform))
        return QStringLiteral("file:/");
    return QString();
}

} // namespace ExternalPlayerPlatform
