#include "RequestSetup.h"

#include "PlatformTable.h"
#include "ProxyResolver.h"
#include "TransferRules.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace RequestSetup {

void apply(QNetworkRequest &request, QNetworkAccessManager &manager, const Options &options)
{
    const QUrl url = request.url();
    const QString answer
        = options.lookup == ProxyLookup::ByAddress ? proxyForUrl(url.toString()) : pacProxy(url.host());
    if (const auto proxy = TransferRules::proxyFromAnswer(answer)) {
        if (options.log)
            qCDebug(options.log).noquote()
                << QStringLiteral("Host=%1 Port=%2").arg(proxy->hostName()).arg(proxy->port());
        manager.setProxy(*proxy);
    } else if (options.withoutProxy) {
        manager.setProxy(*options.withoutProxy);
    }
#if QT_CONFIG(ssl)
    if (options.platformTls && PlatformTable::current().has(PlatformFact::NeedsTls12)) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        request.setSslConfiguration(tls);
    }
#endif
}

} // namespace RequestSetup
