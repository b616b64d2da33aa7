#include "MpvRules.h"

#include "UrlMask.h"

#include <QUrl>

#include <cmath>

#include <mpv/client.h>

namespace MpvRules {

bool positionChangeMatters(double stored, double reported)
{
    return std::abs(reported - stored) > 0.1;
}

QString endFileReasonText(int reason)
{
    switch (reason) {
    case MPV_END_FILE_REASON_EOF:
        return QStringLiteral("EOF (fin normale)");
    case MPV_END_FILE_REASON_STOP:
        return QStringLiteral("STOP");
    case MPV_END_FILE_REASON_QUIT:
        return QStringLiteral("QUIT");
    case MPV_END_FILE_REASON_ERROR:
        return QStringLiteral("ERROR ⚠️");
    case MPV_END_FILE_REASON_REDIRECT:
        return QStringLiteral("REDIRECT");
    default:
        return QStringLiteral("INCONNU");
    }
}

bool needsRtspRelay(const QString &path)
{
    static const QString prefix = QStringLiteral("rtsp://");
    if (!path.startsWith(prefix))
        return false;
    const QString rest = path.mid(prefix.size());
    const int slash = rest.indexOf(QLatin1Char('/'));
    return (slash < 0 ? rest : rest.left(slash)).contains(QLatin1Char('@'));
}

int relayPort(const QString &instanceName)
{
    return instanceName == QLatin1String("2") ? 9002 : 9001;
}

QString relayUdpAddress(int port)
{
    return QStringLiteral("udp://@127.0.0.1:%1").arg(port);
}

QStringList vlcRelayArguments(const QString &rtspUrl, int port)
{
    return { QStringLiteral("-I"), QStringLiteral("dummy"), QStringLiteral("--no-osd"),
        QStringLiteral("--no-video-title-show"), QStringLiteral("--rtsp-tcp"),
        QStringLiteral("--network-caching=300"), rtspUrl,
        QStringLiteral("--sout=#std{access=udp,mux=ts,dst=127.0.0.1:%1}").arg(port),
        QStringLiteral("--sout-keep") };
}

QString loadPath(const QString &source)
{
    if (source.startsWith(QLatin1String("file://")))
        return QUrl(source).toLocalFile();
    return source;
}

QString redactCredentials(const QString &text)
{
    return maskUrlUserInfo(text, UserInfoMask::UserAndPassword);
}

} // namespace MpvRules
