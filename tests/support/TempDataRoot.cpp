/*
 * Points the process-wide PlatformInfo and StartupValues at a temporary folder and resets them at
 * the end, so two instances cannot usefully overlap. The file helpers go through path(), which
 * relies on root() ending with a slash.
 */
#include "TempDataRoot.h"

#include "PlatformInfo.h"
#include "StartupValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempDataRoot::TempDataRoot(const QString &productType)
{
    PlatformInfo::reset();
    PlatformInfo::setProductType(productType);
    PlatformInfo::setLinuxDataRootBase(m_dir.path() + QStringLiteral("/LUBOX"));
    StartupValues::setTargetScreenNumber(0);
    QDir().mkpath(root());
}

TempDataRoot::~TempDataRoot()
{
    // Goes back to the defaults, not to whatever was set before the constructor ran.
    PlatformInfo::reset();
    StartupValues::setTargetScreenNumber(0);
}

QString TempDataRoot::root() const
{
    return m_dir.path() + QStringLiteral("/LUBOX/");
}

bool TempDataRoot::write(const QString &relativeName, const QByteArray &bytes) const
{
    const QString full = path(relativeName);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure; empty bytes succeed, since 0 equals 0.
    return file.write(bytes) == bytes.size();
}

QByteArray TempDataRoot::read(const QString &relativeName) const
{
    QFile file(path(relativeName));
    // A missing file and an empty one read alike; exists() tells them apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TempDataRoot::exists(const QString &relativeName) const
{
    return QFileInfo::exists(path(relativeName));
}
