#include "PlayerCommandLine.h"

#include "ExternalPlayerPlatform.h"
#include "MediaLog.h"
#include "UrlMask.h"

#include <QDebug>
#include <QFileInfo>
#include <QUrl>

namespace PlayerCommandLine {

namespace {
const QStringList &stdbufArguments()
{
    static const QStringList args { QStringLiteral("-o"), QStringLiteral("0"), QStringLiteral("-i"),
        QStringLiteral("0") };
    return args;
}

bool isStream(const QString &source)
{
    return source.contains(QLatin1String("http")) || source.contains(QLatin1String("rtsp"));
}

// Text pictures arrive as file URLs: the file to look for is the URL's local path.
QString localFile(const QString &entry)
{
    if (entry.startsWith(QLatin1String("file:")))
        return QUrl(entry).toLocalFile();
    return entry;
}

QString ipcServer(const Settings &settings, int player)
{
    const QString name
        = player == 2 ? QStringLiteral("TEMP/mpvsocket2-screen") : QStringLiteral("TEMP/mpvsocket-screen");
    return QStringLiteral("--input-ipc-server=") + settings.dataRoot + name
        + QString::number(settings.screen);
}
} // namespace

QString program(const Settings &settings)
{
    if (ExternalPlayerPlatform::isWindows(settings.platform))
        return settings.programFolder + QStringLiteral("/mpv.exe");
    return QStringLiteral("stdbuf");
}

QStringList volumeArgument(const Settings &settings, const QString &source)
{
    if (ExternalPlayerPlatform::isOmxplayerPlatform(settings.platform)) {
        if (settings.activeRadio)
            return {};
        return { QStringLiteral("--vol=") + QString::number((settings.commandVolume - 100) * 40) };
    }
    if (!settings.activeRadio)
        return {};
    return { isStream(source) ? QStringLiteral("--mute=no") : QStringLiteral("--mute=yes") };
}

QStringList omxplayerPrefix(const Settings &settings)
{
    QStringList args = stdbufArguments();
    args << QStringLiteral("/usr/bin/omxplayer") << QStringLiteral("--win") << settings.playerWindow;
    if (settings.displaySelector == 2)
        args << QStringLiteral("--display=7");
    args << QStringLiteral("--orientation") << settings.rotation << QStringLiteral("--alpha")
         << QStringLiteral("255") << QStringLiteral("--pos") << settings.seekText << QStringLiteral("-o");
    if (settings.brand == QLatin1String("VANTO"))
        args << QStringLiteral("alsa");
    else if (settings.soundOutput == 1)
        args << QStringLiteral("local");
    else
        args << QStringLiteral("hdmi");
    args << QStringLiteral("--aspect-mode");
    if (settings.aspectMode == 1)
        args << QStringLiteral("fill");
    else if (settings.aspectMode == 3)
        args << QStringLiteral("stretch");
    else
        args << QStringLiteral("Letterbox");
    if (settings.loop)
        args << QStringLiteral("--loop");
    args << QStringLiteral("--no-osd");
    return args;
}

QStringList mpvPrefix(const Settings &settings)
{
    QStringList args;
    if (!ExternalPlayerPlatform::isWindows(settings.platform))
        args << stdbufArguments() << QStringLiteral("/usr/bin/mpv");
    args << QStringLiteral("--geometry=") + settings.playerWindow
         << QStringLiteral("--video-rotate=") + settings.rotation << QStringLiteral("--no-border");
    if (!settings.seekText.isEmpty())
        args << QStringLiteral("--start=") + settings.seekText;
    args << QStringLiteral("--ontop") << QStringLiteral("--no-window-dragging")
         << QStringLiteral("--no-input-cursor");
    if (settings.loop)
        args << QStringLiteral("--loop-file");
    args << QStringLiteral("--no-osc");
    if (ExternalPlayerPlatform::needsSoftwareMpv(settings.platform))
        args << QStringLiteral("--vo=x11") << QStringLiteral("--profile=sw-fast");
    return args;
}

QStringList omxplayerFreshTail(const Settings &settings, int layer, const QString &source)
{
    QStringList args { QStringLiteral("--layer"), QString::number(layer) };
    args << volumeArgument(settings, source) << source;
    return args;
}

QStringList mpvFreshTail(const Settings &settings, const QString &source, int indice)
{
    QStringList args { ipcServer(settings, 1) };
    args << volumeArgument(settings, source) << source << overlay(settings.playlistText, indice);
    return args;
}

Preload preloadTail(const Settings &settings, int player, const QString &source, int layer, int nextIndex)
{
    Preload preload;
    preload.tail = volumeArgument(settings, source);
    if (ExternalPlayerPlatform::preloadsOmxplayer(settings.platform)) {
        preload.starts = true;
        preload.usesLayer = true;
        preload.tail << QStringLiteral("--layer") << QString::number(layer) << source;
    } else if (ExternalPlayerPlatform::isMpvProcessPlatform(settings.platform)) {
        preload.starts = true;
        preload.tail << ipcServer(settings, player) << source << overlay(settings.playlistText, nextIndex)
                     << QStringLiteral("--hr-seek=yes") << QStringLiteral("--cache=yes")
                     << QStringLiteral("--cache-pause-wait=3");
    }
    return preload;
}

QStringList infoRunArguments(const QString &source)
{
    QStringList args = stdbufArguments();
    args << QStringLiteral("/usr/bin/omxplayer") << QStringLiteral("-i") << source;
    return args;
}

QStringList overlay(const QStringList &playlistText, int index)
{
    if (index < 0 || index >= playlistText.size() || playlistText.at(index).isEmpty())
        return {};
    const QString &entry = playlistText.at(index);
    if (!QFileInfo::exists(localFile(entry))) {
        qCDebug(lcMedia).noquote() << "Le fichier texte" << maskedForLog(entry) << "n'existe pas!!!!";
        return {};
    }
    return { QStringLiteral("--lavfi-complex=[vid1][vid2]overlay@myoverlay[vo]"),
        QStringLiteral("--external-file=") + entry };
}

QString maskedForLog(const QString &text)
{
    return maskUrlUserInfo(text, UserInfoMask::Whole);
}

QString maskedForLog(const QStringList &arguments)
{
    return maskedForLog(arguments.join(QLatin1Char(' ')));
}

} // namespace PlayerCommandLine
