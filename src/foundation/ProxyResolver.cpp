#include "ProxyResolver.h"

#include "BuildSettings.h"
#include "PacLookup.h"
#include "PathResolver.h"
#include "classVersion.h"

#include <QDebug>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <winhttp.h>
#ifdef _MSC_VER
#pragma comment(lib, "winhttp.lib")
#endif
#endif

namespace {

#ifdef Q_OS_WIN
QString takeWinHttpString(LPWSTR text)
{
    if (!text)
        return QString();
    const QString copy = QString::fromWCharArray(text);
    GlobalFree(text);
    return copy;
}

QString readWindowsProxy(const QString &url)
{
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config = {};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&config))
        return QString();
    const QString fixedProxy = takeWinHttpString(config.lpszProxy);
    takeWinHttpString(config.lpszProxyBypass);
    const std::wstring configUrl = takeWinHttpString(config.lpszAutoConfigUrl).toStdWString();
    if (!fixedProxy.isEmpty())
        return fixedProxy;
    if (!config.fAutoDetect && configUrl.empty())
        return QString();

    HINTERNET session = WinHttpOpen(
        L"LuBox/1.0", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session)
        return QString();
    WINHTTP_AUTOPROXY_OPTIONS options = {};
    if (config.fAutoDetect) {
        options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    if (!configUrl.empty()) {
        options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
        options.lpszAutoConfigUrl = configUrl.c_str();
    }
    options.fAutoLogonIfChallenged = TRUE;
    const std::wstring target = url.toStdWString();
    WINHTTP_PROXY_INFO info = {};
    QString answer;
    if (WinHttpGetProxyForUrl(session, target.c_str(), &options, &info)) {
        answer = takeWinHttpString(info.lpszProxy);
        takeWinHttpString(info.lpszProxyBypass);
    }
    WinHttpCloseHandle(session);
    return answer;
}
#endif

} // namespace

QString cleanSystemProxyAnswer(const QString &answer)
{
    QString proxy = answer;
    if (proxy.contains(QLatin1Char('='))) {
        const QStringList entries = proxy.split(QLatin1Char(';'));
        for (const QString &entry : entries) {
            const QString trimmed = entry.trimmed();
            if (trimmed.startsWith(QLatin1String("http="), Qt::CaseInsensitive)) {
                proxy = trimmed.mid(5);
                break;
            }
        }
    }
    proxy.remove(QLatin1String("http://"), Qt::CaseInsensitive);
    proxy.remove(QLatin1String("https://"), Qt::CaseInsensitive);
    if (proxy.endsWith(QLatin1Char('/')))
        proxy.chop(1);
    return proxy;
}

QString proxyFromPacAnswer(const QString &answer)
{
    const QStringList items = answer.split(QLatin1Char(';'));
    for (const QString &item : items) {
        const QString entry = item.simplified();
        if (entry.compare(QLatin1String("DIRECT"), Qt::CaseInsensitive) == 0)
            return QString();
        // Only an HTTP proxy can serve the callers; other kinds give way to the next item.
        if (entry.startsWith(QLatin1String("PROXY "), Qt::CaseInsensitive))
            return entry.mid(6);
    }
    return QString();
}

QString systemProxy(const QString &url)
{
#ifdef Q_OS_WIN
    const QString answer = cleanSystemProxyAnswer(readWindowsProxy(url));
    qDebug().noquote() << QStringLiteral("SystemProxy(") + url + QStringLiteral(") =") << answer;
    return answer;
#else
    Q_UNUSED(url)
    return QString();
#endif
}

QString pacProxy(const QString &host)
{
    const QString pacPath = resolvePath(QStringLiteral("DATA/proxy-vmt.pac"));
    if (!QFileInfo(pacPath).isFile()) {
        if (classVersion::NomCompteAssociation() == QLatin1String("92130_VELMONT")
            && classVersion::System() == QLatin1String("raspberry4")) {
            return host.contains(QLatin1String(BuildSettings::velmontIntranetDomain))
                ? QString::fromUtf8(BuildSettings::velmontIntranetProxy)
                : QString::fromUtf8(BuildSettings::velmontOuterProxy);
        }
        qDebug().noquote() << QStringLiteral("Pas de fichier .PAC à regarder");
        return QString();
    }
    qDebug().noquote() << QStringLiteral("pathpac:") << pacPath;
    // An unusable file answers as no file would: no proxy.
    QString answer;
    PacLookup::lookup(pacPath, host, &answer);
    qInfo().noquote() << QStringLiteral("PROXY-->") + answer;
    return proxyFromPacAnswer(answer);
}

QString proxyForUrl(const QString &url)
{
    const QString system = systemProxy(url);
    if (!system.isEmpty())
        return system;
    return pacProxy(QUrl(url).host(QUrl::FullyDecoded));
}
