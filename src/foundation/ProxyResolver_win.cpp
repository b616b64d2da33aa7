// The Windows system proxy: the current user's settings, through WinHTTP.
#include "ProxyResolver.h"

#include "FoundationLog.h"

#include <QDebug>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <winhttp.h>
#ifdef _MSC_VER
#pragma comment(lib, "winhttp.lib")
#endif

namespace {
// Takes over a string that WinHTTP allocated: copies it, then frees it with GlobalFree, so the
// pointer must not be used again. Null, which WinHTTP gives for an unset field, becomes an empty
// string.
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
    // All three strings are taken before the first return below, so that no exit leaks one; the
    // bypass list is taken only to free it.
    const QString fixedProxy = takeWinHttpString(config.lpszProxy);
    takeWinHttpString(config.lpszProxyBypass);
    const std::wstring configUrl = takeWinHttpString(config.lpszAutoConfigUrl).toStdWString();
    // A fixed proxy wins over automatic configuration and spares the lookup, which may go out on
    // the network.
    if (!fixedProxy.isEmpty())
        return fixedProxy;
    if (!config.fAutoDetect && configUrl.empty())
        return QString();

    HINTERNET session = WinHttpOpen(
        L"LuBox/1.0", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session)
        return QString();
    WINHTTP_AUTOPROXY_OPTIONS options = {};
    // Detection and a configured script address can both be set, so the flags are added together.
    if (config.fAutoDetect) {
        options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    if (!configUrl.empty()) {
        options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
        // Only the pointer is stored: configUrl has to stay alive and unchanged until
        // WinHttpGetProxyForUrl has returned.
        options.lpszAutoConfigUrl = configUrl.c_str();
    }
    options.fAutoLogonIfChallenged = TRUE;
    const std::wstring target = url.toStdWString();
    WINHTTP_PROXY_INFO info = {};
    QString answer;
    // A failed lookup leaves the answer empty and still reaches the close of the session.
    if (WinHttpGetProxyForUrl(session, target.c_str(), &options, &info)) {
        answer = takeWinHttpString(info.lpszProxy);
        takeWinHttpString(info.lpszProxyBypass);
    }
    WinHttpCloseHandle(session);
    return answer;
}
} // namespace

QString systemProxy(const QString &url)
{
    const QString answer = cleanSystemProxyAnswer(readWindowsProxy(url));
    qCDebug(lcFoundation).noquote() << QStringLiteral("SystemProxy(") + url + QStringLiteral(") =") << answer;
    return answer;
}
