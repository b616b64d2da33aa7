#include "ExternalPlayerPlatform.h"

#include "PlatformTable.h"

namespace ExternalPlayerPlatform {

namespace {
bool has(const QString &platform, PlatformFact fact)
{
    return PlatformTable::forName(platform).has(fact);
}
} // namespace

bool isOmxplayerPlatform(const QString &platform)
{
    return has(platform, PlatformFact::OmxplayerVideo);
}

bool isMpvProcessPlatform(const QString &platform)
{
    return has(platform, PlatformFact::MpvProcessVideo);
}

Mode modeFor(const QString &platform, bool activeSinglePlayeur)
{
    if (isOmxplayerPlatform(platform)) {
        const bool twoPlayers = has(platform, PlatformFact::DoubleOmxplayer) && !activeSinglePlayeur;
        return twoPlayers ? Mode::DoubleOmx : Mode::SingleOmx;
    }
    if (isMpvProcessPlatform(platform))
        return Mode::MpvProcess;
    return Mode::None;
}

bool rotatesFromScreenSetting(const QString &platform)
{
    return has(platform, PlatformFact::PlayerRotatesFromScreenSetting);
}

bool needsSoftwareMpv(const QString &platform)
{
    return has(platform, PlatformFact::SoftwareMpv);
}

bool isWindows(const QString &platform)
{
    return has(platform, PlatformFact::WindowsToolsAndPaths);
}

bool preloadsOmxplayer(const QString &platform)
{
    return has(platform, PlatformFact::DoubleOmxplayer);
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
