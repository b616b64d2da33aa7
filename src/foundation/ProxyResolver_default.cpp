// Only Windows has system proxy settings that the program reads.
#include "ProxyResolver.h"

QString systemProxy(const QString &url)
{
    Q_UNUSED(url)
    return QString();
}
