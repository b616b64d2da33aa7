// The Windows registry through QSettings' 64-bit view.
#include "RegistryReader.h"

#include <QSettings>

QString RegistryReader::systemValue(const QString &key, const QString &name)
{
    QSettings settings(key, QSettings::Registry64Format);
    return settings.value(name).toString();
}

QStringList RegistryReader::systemValuePaths(const QString &key)
{
    QSettings settings(key, QSettings::Registry64Format);
    return settings.allKeys();
}
