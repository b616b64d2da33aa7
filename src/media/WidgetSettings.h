// The outside addresses, keys, paths and time limits of the widgets, the screenshot object and
// the sensor readings. Process-wide values set once at start-up (or by tests), each with its
// built-in default; the weather key has none, so no request is authorised until it is set.
#pragma once

#include <QString>

class WidgetSettings
{
public:
    // Weather service base (scheme and host, no trailing "/").
    static QString weatherBase();
    static void setWeatherBase(const QString &value);
    // Weather service access key (32 lower-case hexadecimal digits); never logged.
    static QString weatherKey();
    static void setWeatherKey(const QString &value);
    // Crowd-level service base (scheme and host, no trailing "/").
    static QString affluenceBase();
    static void setAffluenceBase(const QString &value);
    // Whole-request limit of the weather and crowd-level requests.
    static int requestTimeoutMs();
    static void setRequestTimeoutMs(int value);
    // A screen picture that another component may leave; handed back instead of our own.
    static QString sdcardScreenPath();
    static void setSdcardScreenPath(const QString &value);
    // The open-file lister.
    static QString lsofPath();
    static void setLsofPath(const QString &value);

    static void resetToDefaults();
};
