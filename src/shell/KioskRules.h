// The rules of the kiosk controller that need no process, timer or socket: the two forms of a
// player's web-application setting, what each platform's kiosk mode does, the browser command
// lines and which pages of a browser may send requests to the box.
#pragma once

#include "PlatformTable.h"

#include <QSize>
#include <QString>

namespace KioskRules {

using Mode = PlatformRow::KioskMode;

// "#EXECUTE#" followed by a command line: the text up to and including its last "#" is exactly
// that marker. Anything else is an address.
bool isApplicationForm(const QString &setting);
// The command line of the application form: the setting without any "#EXECUTE#".
QString applicationCommand(const QString &setting);
// The address form without its "|" separators, markers kept.
QString applicationAddress(const QString &setting);
// A mandatory site: its browser is launched again when it ends.
bool isMandatorySite(const QString &address);

// The platform runs web-application settings at all.
bool handlesSettings(Mode mode);
// Every browser is ended before a launch and when the web application ends.
bool killsBrowsers(Mode mode);
// The application is started as a command line of its own rather than through bash.
bool launchesWithoutShell(Mode mode);
// The process is a browser: its end follows the mandatory-site rule.
bool isBrowserPlatform(Mode mode, bool browserPresent);

// The command that ends every browser.
QString killBrowsersCommand();
// The browser switch that opens the debugging port, as the launch line holds it.
QString debuggingSwitch();

// The line that opens address in the platform's kiosk browser, page wide and high (1920 by 1080
// for a size that is not above 0); empty when the platform has none or the address is a radio.
// The address, without its "#SITEWEBAPP#" marker, is the last argument, after "--", so that no
// address is read as a browser switch.
QString browserLine(Mode mode, const QString &address, QSize page, bool browserPresent);

// text as one bash word (single quotes; a quote inside as '\'').
QString shellWord(const QString &text);

// Whether a page of a browser launched from launchAddress may ask for an exit or a print: its
// host is the launch address's or the maker's (compared without letter case).
bool pageMaySendRequests(const QString &pageUrl, const QString &launchAddress, const QString &makerHost);

} // namespace KioskRules
