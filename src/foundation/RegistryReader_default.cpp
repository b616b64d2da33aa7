// Only Windows has a registry.
#include "RegistryReader.h"

QString RegistryReader::systemValue(const QString &key, const QString &name)
{
    Q_UNUSED(key)
    Q_UNUSED(name)
    return QString();
}

QStringList RegistryReader::systemValuePaths(const QString &key)
{
    Q_UNUSED(key)
    return QStringList();
}
