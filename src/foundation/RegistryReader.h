// Reads the Windows registry: one value by key and name, and every value path below a key, in
// the registry's order, through its 64-bit view. Other systems have no registry and read nothing;
// tests put a fake in its place.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class RegistryReader
{
public:
    // One value of the fake: its key ("HKEY_CURRENT_USER\\Software\\..."), name and text.
    struct Entry
    {
        QString key;
        QString name;
        QString value;
    };

    // The value's text; empty when the key or the value is missing.
    static QString value(const QString &key, const QString &name);
    // Every value below the key and its subkeys, as "subkey/name" relative to the key.
    static QStringList valuePaths(const QString &key);

    // Tests: these entries stand for the registry (nullopt: the system's again).
    static void setFake(std::optional<QList<Entry>> entries);

private:
    static QString systemValue(const QString &key, const QString &name);
    static QStringList systemValuePaths(const QString &key);
};
