#include "DeviceActions.h"

#include "PlatformTable.h"

namespace DeviceActions {

bool drivesDevices(const QString &platform)
{
    return PlatformTable::forName(platform).has(PlayerService::DrivesDevices);
}

bool isVanto(const QString &marque)
{
    return marque == QLatin1String("VANTO");
}

int clampPercent(int value)
{
    return qBound(0, value, 100);
}

qint64 clampPosition(qint64 seconds)
{
    return qMax<qint64>(0, seconds);
}

QString ratioText(int percent)
{
    return QString::number(clampPercent(percent) / 100.0, 'f', 2);
}

int alphaFor(int percent)
{
    return clampPercent(percent) * 255 / 100;
}

QByteArray brightnessLine(double ratio)
{
    return QByteArray::number(qBound(0.0, ratio, 1.0), 'g', 6) + '\n';
}

int diffuserIntensity(int level)
{
    return level / 2;
}

Command volume(const Settings &settings, int percent)
{
    return { settings.dbusControl, { QStringLiteral("volume"), ratioText(percent) } };
}

Command displayPower(bool on)
{
    return { QStringLiteral("vcgencmd"),
        { QStringLiteral("display_power"), on ? QStringLiteral("1") : QStringLiteral("0") } };
}

Command overlayAlpha(const Settings &settings, int alpha)
{
    return { settings.dbusControl, { QStringLiteral("setalpha"), QString::number(qBound(0, alpha, 255)) } };
}

Command systemVolume(int percent)
{
    return { QStringLiteral("amixer"),
        { QStringLiteral("set"), QStringLiteral("Master"), QString::number(clampPercent(percent)) + '%' } };
}

Command stopScripts()
{
    return { QStringLiteral("sudo"), { QStringLiteral("killall"), QStringLiteral("python3") } };
}

Command standbyScript(const Settings &settings)
{
    return { QStringLiteral("sudo"), { QStringLiteral("python3"), settings.shutOffScript } };
}

Command musicVolume(const Settings &settings, int percent)
{
    return { settings.dbusControlMusic, { QStringLiteral("volume"), ratioText(percent) } };
}

Command musicPosition(const Settings &settings, qint64 seconds)
{
    return { settings.dbusControlMusic,
        { QStringLiteral("setposition"), QString::number(clampPosition(seconds) * 1000000) } };
}

Command runScript(const QString &scriptPath, int brightness)
{
    return { QStringLiteral("sudo"),
        { QStringLiteral("python3"), scriptPath, QStringLiteral("--brightness"), ratioText(brightness) } };
}

} // namespace DeviceActions
