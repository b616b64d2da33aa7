#include "KioskRules.h"

#include "ShellSettings.h"

#include <QRegularExpression>
#include <QUrl>

namespace KioskRules {

namespace {
const QString kExecuteMarker = QStringLiteral("#EXECUTE#");
const QString kSiteMarker = QStringLiteral("#SITEWEBAPP#");
const QString kRadioMarker = QStringLiteral("#RADIO#");

// Keeps a setting's path as it stands where bash reads it as one word anyway.
QString pathWord(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    return plain.match(path).hasMatch() ? path : shellWord(path);
}

QString pageWidth(QSize page)
{
    return QString::number(page.width() > 0 ? page.width() : 1920);
}

QString pageHeight(QSize page)
{
    return QString::number(page.height() > 0 ? page.height() : 1080);
}

QString hostOf(const QString &address)
{
    return QUrl(address).host().toLower();
}
} // namespace

bool isApplicationForm(const QString &setting)
{
    return setting.left(setting.lastIndexOf(QLatin1Char('#')) + 1) == kExecuteMarker;
}

QString applicationCommand(const QString &setting)
{
    return QString(setting).remove(kExecuteMarker);
}

QString applicationAddress(const QString &setting)
{
    return QString(setting).remove(QLatin1Char('|'));
}

bool isMandatorySite(const QString &address)
{
    return address.contains(kSiteMarker);
}

bool handlesSettings(Mode mode)
{
    return mode != Mode::None;
}

bool killsBrowsers(Mode mode)
{
    return mode == Mode::Desktop || mode == Mode::Raspberry;
}

bool launchesWithoutShell(Mode mode)
{
    return mode == Mode::Windows;
}

bool isBrowserPlatform(Mode mode, bool browserPresent)
{
    return mode == Mode::Desktop || mode == Mode::Raspberry || (mode == Mode::Windows && browserPresent);
}

QString killBrowsersCommand()
{
    return QStringLiteral("sudo killall -q chromium chromium-browser chrome");
}

QString debuggingSwitch()
{
    return QStringLiteral("--remote-debugging-port=") + QString::number(ShellSettings::debuggingPort());
}

QString browserLine(Mode mode, const QString &address, QSize page, bool browserPresent)
{
    if (address.contains(kRadioMarker))
        return QString();
    const QString site = QString(address).remove(kSiteMarker);
    const QString debugging = debuggingSwitch();
    switch (mode) {
    case Mode::Desktop:
        // The bracketed loop keeps the browser's window in front; a second copy waits for the
        // lock and gives up. The lock file is appended to, so opening it never empties it. bash
        // becomes the browser, so that ending the launched process ends the browser itself.
        return QStringLiteral("( flock -w 30 9 || exit 0; for i in $(seq 1 60); do wmctrl -lx 2>/dev/null | "
                              "grep -qi chromium.Chromium && break; sleep 1; done; while wmctrl -lx "
                              "2>/dev/null | grep -qi chromium.Chromium; do wmctrl -x -r chromium.Chromium "
                              "-b add,fullscreen; wmctrl -x -r chromium.Chromium -b add,above; wmctrl -x -a "
                              "chromium.Chromium; sleep 10; done ) 9>>")
            + pathWord(ShellSettings::browserLockFile())
            + QStringLiteral(" & exec chromium --kiosk --window-position=0,0 --window-size=")
            + pageWidth(page) + QLatin1Char(',') + pageHeight(page)
            + QStringLiteral(" --kiosk-printing --disable-pinch --overscroll-history-navigation=0 "
                             "--auto-open-devtools-for-tabs --enable-features=OverlayScrollbar "
                             "--autoplay-policy=no-user-gesture-required ")
            + debugging + QStringLiteral(" -- ") + shellWord(site);
    case Mode::Raspberry:
        return QStringLiteral(
                   "chromium --kiosk --kiosk-printing --incognito --disable-pinch "
                   "--overscroll-history-navigation=0 --auto-open-devtools-for-tabs "
                   "--enable-features=OverlayScrollbar --autoplay-policy=no-user-gesture-required ")
            + debugging + QStringLiteral(" -- ") + shellWord(site);
    case Mode::Windows:
        if (!browserPresent)
            return QString();
        return QLatin1Char('"') + ShellSettings::chromePath()
            + QStringLiteral("\" --kiosk --kiosk-printing --disable-pinch --overscroll-history-navigation=0 "
                             "--auto-open-devtools-for-tabs --enable-features=OverlayScrollbar ")
            + debugging + QStringLiteral(" -- \"")
            + QString(site).replace(QLatin1Char('"'), QLatin1String("%22")) + QLatin1Char('"');
    case Mode::None:
    case Mode::CommandOnly:
        break;
    }
    return QString();
}

QString shellWord(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("'\\''"))
        + QLatin1Char('\'');
}

bool pageMaySendRequests(const QString &pageUrl, const QString &launchAddress, const QString &makerHost)
{
    const QString host = hostOf(pageUrl);
    if (host.isEmpty())
        return false;
    return host == hostOf(launchAddress) || host == makerHost.toLower();
}

} // namespace KioskRules
