// The proxy for an outgoing HTTP request: the user's system settings (Windows), else the proxy
// auto-configuration file of the data root (run in the PAC helper, see PacLookup), else one
// customer's fixed proxies. An answer is "host:port", or empty for no proxy; these functions
// log what they find and never fail.
#pragma once

#include <QString>

QString proxyForUrl(const QString &url);
// Empty on every platform but Windows.
QString systemProxy(const QString &url);
// Some callers ask with their service's host directly.
QString pacProxy(const QString &host);

// The system answer made host:port: the "http=" entry of a per-scheme list (the whole list
// when there is none), without any scheme prefix or one final "/".
QString cleanSystemProxyAnswer(const QString &answer);
// The first PROXY item of a PAC answer list; empty when a DIRECT item comes first or none is
// a PROXY item.
QString proxyFromPacAnswer(const QString &answer);
