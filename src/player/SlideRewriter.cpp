#include "SlideRewriter.h"

#include "BuildSettings.h"
#include "PlayerLog.h"
#include "PlayerText.h"

#include <QDebug>

namespace {
const QString mediaPrefix = QStringLiteral("LUPLAYER/");
} // namespace

SlideRewriter::Settings SlideRewriter::Settings::defaults()
{
    const QString host = QString::fromUtf8(BuildSettings::makerHost);
    return { QStringLiteral("https://") + host + QStringLiteral("/WebManager/?page=streaming&link="),
        QStringLiteral("https://") + host + QStringLiteral("/live/stream.m3u8") };
}

QStringList SlideRewriter::prefixMedia(const QStringList &names)
{
    QStringList result;
    result.reserve(names.size());
    for (const QString &name : names)
        result.append(mediaPrefix + name);
    return result;
}

void SlideRewriter::applyStreamingLinks(
    const QStringList &webAdresse, QStringList &type, QStringList &video, const Settings &settings, bool log)
{
    for (int i = 0; i < webAdresse.size(); ++i) {
        const QString &address = webAdresse.at(i);
        QString stream;
        if (!settings.streamingPagePrefix.isEmpty() && address.contains(settings.streamingPagePrefix)) {
            if (log)
                qCDebug(lcPlayer) << "Correction pour Lien Streaming!!!!!!";
            stream = address;
            stream.remove(settings.streamingPagePrefix);
        } else if (!settings.liveStreamAddress.isEmpty() && address == settings.liveStreamAddress) {
            if (log)
                qCDebug(lcPlayer) << "Correction pour NRJ!!!!!!";
            stream = address;
        } else {
            continue;
        }
        if (i < type.size())
            type[i].clear();
        if (i < video.size())
            video[i] = stream;
    }
}

SlideRewriter::ScreenGeometry SlideRewriter::screenGeometry(
    const QString &rotation, QString largeur, QString hauteur, int pageLargeur, int pageHauteur)
{
    ScreenGeometry geometry;
    QString r = rotation;
    if (PlayerText::isUnset(largeur))
        largeur = QStringLiteral("-1");
    if (PlayerText::isUnset(hauteur))
        hauteur = QStringLiteral("-1");
    geometry.ecranLED = QStringLiteral("NON");
    if (largeur == QLatin1String("-1") || hauteur == QLatin1String("-1")) {
        largeur = QString::number(pageLargeur);
        hauteur = QString::number(pageHauteur);
    } else {
        // An LED wall gives its own size and is never turned.
        geometry.ecranLED = QStringLiteral("OUI");
        r = QStringLiteral("0");
    }
    qCDebug(lcPlayer).noquote() << "RotationDegre: " + r;
    if (PlayerText::isUnset(r))
        r = QStringLiteral("0");

    if (r == QLatin1String("90"))
        geometry.tvRotation = 90;
    else if (r == QLatin1String("-90"))
        geometry.tvRotation = 270;
    geometry.mediaDegre = r;
    geometry.ecranLargeur = largeur;
    geometry.ecranHauteur = hauteur;
    return geometry;
}

QStringList SlideRewriter::zoneGeometries(const QStringList &configEcran)
{
    if (!configEcran.isEmpty() && configEcran.first() == QLatin1String("NULL"))
        return { QStringLiteral("0-0-100-100") };
    return configEcran;
}

QStringList SlideRewriter::screenNumbers(const QStringList &numeroEcran, int slideCount)
{
    QStringList result;
    result.reserve(slideCount);
    for (int i = 0; i < slideCount; ++i) {
        const QString zone = numeroEcran.value(i);
        const bool valid = zone == QLatin1String("1") || zone == QLatin1String("2")
            || zone == QLatin1String("3") || zone == QLatin1String("4");
        result.append(valid ? zone : QStringLiteral("1"));
    }
    return result;
}

QStringList SlideRewriter::enableRule(const QStringList &enable, int slideCount)
{
    if (!enable.isEmpty() && enable.first() == QLatin1String("NULL"))
        return QStringList(slideCount, QString());
    return enable;
}

SlideRewriter::ScreenGeometry SlideRewriter::apply(CurrentPlaylist &playlist, const PlayerLists &lists,
    int index, int pageLargeur, int pageHauteur, const Settings &settings)
{
    playlist.image = prefixMedia(lists.imageLIST.value(index));
    playlist.video = prefixMedia(lists.videoLIST.value(index));
    playlist.txt = prefixMedia(lists.txtLIST.value(index));

    applyStreamingLinks(playlist.webAdresse, playlist.type, playlist.video, settings);

    const ScreenGeometry geometry = screenGeometry(lists.rotationLIST.value(index),
        lists.ecranLargeurLIST.value(index), lists.ecranHauteurLIST.value(index), pageLargeur, pageHauteur);
    playlist.mediaDegre = geometry.mediaDegre;
    playlist.ecranLargeur = geometry.ecranLargeur;
    playlist.ecranHauteur = geometry.ecranHauteur;
    playlist.ecranLED = geometry.ecranLED;

    const QStringList rawTxt = lists.txtLIST.value(index);
    if (!rawTxt.isEmpty())
        qCDebug(lcPlayer).noquote() << "Chemin Fichier: " + rawTxt.first();

    playlist.configEcran = zoneGeometries(lists.configEcranLIST.value(index));
    playlist.numeroEcran = screenNumbers(lists.numeroEcranLIST.value(index), playlist.slideCount());
    playlist.enable = enableRule(playlist.enable, playlist.slideCount());
    return geometry;
}
