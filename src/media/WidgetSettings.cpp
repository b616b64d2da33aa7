#include "WidgetSettings.h"

namespace {
struct Values
{
    QString weatherBase = QStringLiteral("https://api.openweathermap.org");
    QString weatherKey;
    QString affluenceBase = QStringLiteral("https://affluence.example.net");
    int requestTimeoutMs = 30000;
    QString sdcardScreenPath = QStringLiteral("/sdcard/Pictures/screen.jpg");
    QString lsofPath = QStringLiteral("/usr/bin/lsof");
};

Values &values()
{
    static Values v;
    return v;
}
} // namespace

QString WidgetSettings::weatherBase()
{
    return values().weatherBase;
}
void WidgetSettings::setWeatherBase(const QString &value)
{
    values().weatherBase = value;
}
QString WidgetSettings::weatherKey()
{
    return values().weatherKey;
}
void WidgetSettings::setWeatherKey(const QString &value)
{
    values().weatherKey = value;
}
QString WidgetSettings::affluenceBase()
{
    return values().affluenceBase;
}
void WidgetSettings::setAffluenceBase(const QString &value)
{
    values().affluenceBase = value;
}
int WidgetSettings::requestTimeoutMs()
{
    return values().requestTimeoutMs;
}
void WidgetSettings::setRequestTimeoutMs(int value)
{
    values().requestTimeoutMs = value;
}
QString WidgetSettings::sdcardScreenPath()
{
    return values().sdcardScreenPath;
}
void WidgetSettings::setSdcardScreenPath(const QString &value)
{
    values().sdcardScreenPath = value;
}
QString WidgetSettings::lsofPath()
{
    return values().lsofPath;
}
void WidgetSettings::setLsofPath(const QString &value)
{
    values().lsofPath = value;
}

void WidgetSettings::resetToDefaults()
{
    values() = Values();
}
