// The pure rules of start-up: the platform name, the choice of the target screen from the
// launch arguments or the stored screen index, the language, the fast start and the lines
// start-up logs about the screens. Kept free of the application object so that every row of
// their tables can be checked on its own; main() applies the answers.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The platform name from the operating system's product type and version and, on Raspberry
// Pi OS, the board model file.
QString detectPlatform();

// One screen as the application lists it.
struct StartupScreen
{
    QString name;
    QRect geometry;
};

// Where the root window goes and what start-up records about it.
struct ScreenChoice
{
    int screenIndex = 0; // position in the application's screen list
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int targetScreenNumber = 0;
    int targetScreenX = 0;
    QString logLine; // empty when nothing was chosen (Android)
};

// Whether the launch arguments decide the screen (at least seven elements, not Android).
bool screenFromArguments(const QString &platform, const QStringList &arguments);
// Whether the stored SCREENINDEX decides it (not Android, fewer than seven elements).
bool screenFromSetting(const QString &platform, const QStringList &arguments);

// screenIndexSetting is SCREENINDEX as the tag-file reader answers it; read only when
// screenFromSetting says so. With no screen at all the geometry stays 0 and the target
// screen number is 1.
ScreenChoice chooseTargetScreen(const QString &platform, const QStringList &arguments,
    const QList<StartupScreen> &screens, const QString &screenIndexSetting);

// The screen report: header, count, one line per screen, footer.
QStringList screenReportLines(const QList<StartupScreen> &screens);

// LANGUAGE as stored, or "FRA" when it is "NULL" or empty.
QString startupLanguage(const QString &languageSetting);
QString translationResource(const QString &language);

// Element 1 of the arguments is exactly "2".
bool fastStartRequested(const QStringList &arguments);

// The font ratio logged for the primary screen's logical dots per inch.
double fontRatio(double logicalDpi);
