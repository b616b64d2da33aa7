#include "RemoteControlRules.h"

namespace RemoteControlRules {

LaunchUrl launchUrl(const QString &url, int tps, const QString &exitPageUrl)
{
    LaunchUrl result;
    result.address = exitPageUrl;
    result.timeout = QStringLiteral("5000");
    if (tps > 0) {
        result.address = url;
        // In 64 bits: a large tps never wraps to a negative timeout.
        result.timeout = QString::number(qint64(tps) * 1000);
    }
    result.act = !url.isEmpty() && url != QLatin1String("NULL") && url.contains(QLatin1String("http"));
    return result;
}

} // namespace RemoteControlRules
