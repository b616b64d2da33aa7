/*
 * Finds the proxy for a request by asking the system settings first and the PAC file only when
 * they give nothing. Both sources answer in their own list syntax, which two text functions reduce
 * to a single proxy. The PAC route works on the host alone, so proxyForUrl takes it out of the
 * URL, while the system route gets the whole URL.
 */
#include "ProxyResolver.h"

#include "BuildSettings.h"
#include "FoundationLog.h"
#include "PacLookup.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "classVersion.h"

#include <QDebug>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

QString cleanSystemProxyAnswer(const QString &answer)
{
    QString proxy = answer;
    // An "=" marks a per-scheme list: "ftp=a:21;http=b:8080" gives "b:8080". A plain "b:8080"
    // skips this step.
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
        // Collapsing the blanks leaves exactly one space after the keyword, which the
        // six-character cut below relies on: "SOCKS s:1080; PROXY  p:8080" gives "p:8080".
        const QString entry = item.simplified();
        if (entry.compare(QLatin1String("DIRECT"), Qt::CaseInsensitive) == 0)
            return QString();
        // Only an HTTP proxy can serve the callers; other kinds give way to the next item.
        if (entry.startsWith(QLatin1String("PROXY "), Qt::CaseInsensitive))
            return entry.mid(6);
    }
    return QString();
}

QString pacProxy(const QString &host)
{
    const QString pacPath = resolvePath(QStringLiteral("DATA/proxy-vmt.pac"));
    if (!QFileInfo(pacPath).isFile()) {
        // The fixed proxies stand in only for a missing file; a PAC file that is there decides
        // alone, even when it yields no proxy.
        if (classVersion::NomCompteAssociation() == QLatin1String("92130_VELMONT")
            && PlatformTable::current().has(PlatformFact::VelmontProxyFallback)) {
            return host.contains(QLatin1String(BuildSettings::velmontIntranetDomain))
                ? QString::fromUtf8(BuildSettings::velmontIntranetProxy)
                : QString::fromUtf8(BuildSettings::velmontOuterProxy);
        }
        qCDebug(lcFoundation).noquote() << QStringLiteral("Pas de fichier .PAC à regarder");
        return QString();
    }
    qCDebug(lcFoundation).noquote() << QStringLiteral("pathpac:") << pacPath;
    // An unusable file answers as no file would: no proxy.
    QString answer;
    // The outcome is read from the text alone: an answer left empty splits into one empty item,
    // which matches neither keyword and so means no proxy.
    PacLookup::lookup(pacPath, host, &answer);
    qCInfo(lcFoundation).noquote() << QStringLiteral("PROXY-->") + answer;
    return proxyFromPacAnswer(answer);
}

QString proxyForUrl(const QString &url)
{
    const QString system = systemProxy(url);
    if (!system.isEmpty())
        return system;
    return pacProxy(QUrl(url).host(QUrl::FullyDecoded));
}
