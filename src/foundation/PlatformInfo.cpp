/*
 * Hands out facts about the operating system, letting a stored override win over the real value.
 * The getters and setters share one Overrides object, and reset swaps it for an empty one so that
 * the real answers show again.
 */
#include "PlatformInfo.h"

#include "BuildSettings.h"

#include <QSysInfo>
#include <QtGlobal>
#include <optional>

namespace {
struct Overrides
{
    // Unset is not the same as empty: setting an empty string is an override too and hides the
    // real value.
    std::optional<QString> productType;
    std::optional<QString> productVersion;
    std::optional<QString> modelFilePath;
    std::optional<QString> linuxDataRootBase;
};

Overrides &overrides()
{
    static Overrides o;
    return o;
}
} // namespace

QString PlatformInfo::productType()
{
    static const QString real = QSysInfo::productType();
    return overrides().productType.value_or(real);
}

QString PlatformInfo::productVersion()
{
    static const QString real = QSysInfo::productVersion();
    return overrides().productVersion.value_or(real);
}

QString PlatformInfo::modelFilePath()
{
    return overrides().modelFilePath.value_or(QStringLiteral("/sys/firmware/devicetree/base/model"));
}

QString PlatformInfo::linuxDataRootBase()
{
    // An override wins over the environment and is returned as given, with any final slash left
    // on.
    if (overrides().linuxDataRootBase)
        return *overrides().linuxDataRootBase;
    const QString env = qEnvironmentVariable("LUBOX_DATA_ROOT");
    // dataRoot appends the screen number directly to this base, so "/data/" is cut to "/data" and
    // screen 2 gives "/data2/", not "/data/2/". A lone "/" is kept.
    if (!env.isEmpty())
        return env.endsWith(QLatin1Char('/')) && env.size() > 1 ? env.chopped(1) : env;
    return QString::fromLatin1(BuildSettings::linuxDataRootBase);
}

void PlatformInfo::setProductType(const QString &type)
{
    overrides().productType = type;
}
void PlatformInfo::setProductVersion(const QString &version)
{
    overrides().productVersion = version;
}
void PlatformInfo::setModelFilePath(const QString &path)
{
    overrides().modelFilePath = path;
}
void PlatformInfo::setLinuxDataRootBase(const QString &base)
{
    overrides().linuxDataRootBase = base;
}
void PlatformInfo::reset()
{
    overrides() = Overrides {};
}
