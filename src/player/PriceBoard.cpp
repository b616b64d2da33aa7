#include "PriceBoard.h"

#include "PathResolver.h"
#include "PlatformTable.h"
#include "PlayerLists.h"
#include "PlayerLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace PriceBoard {

bool burnsVideos(const QString &platform)
{
    return PlatformTable::forName(platform).has(PlayerService::BurnsPriceImages);
}

QString zoneGeometry(const QStringList &configEcran, const QString &numeroEcran)
{
    bool ok = false;
    const int zone = numeroEcran.toInt(&ok);
    if (!ok || zone <= 0 || zone > configEcran.size())
        return QStringLiteral("0-0-100-100");
    return configEcran.at(zone - 1);
}

QString zoneSize(const QString &geometry, const QString &key, int screenWidth, int screenHeight)
{
    const QStringList parts = geometry.split(QLatin1Char('-'));
    if (parts.size() < 4)
        return QString();
    if (key == QLatin1String("Largeur"))
        return QString::number(parts.at(2).toInt() * screenWidth / 100);
    if (key == QLatin1String("Hauteur"))
        return QString::number(parts.at(3).toInt() * screenHeight / 100);
    return QString();
}

QList<BurnEntry> burnList(const PlayerLists &lists, QStringList *skipped)
{
    QList<BurnEntry> burns;
    for (int player = 0; player < lists.count(); ++player) {
        const QStringList images = lists.txtLIST.value(player);
        const QStringList videos = lists.videoLIST.value(player);
        for (int slide = 0; slide < images.size(); ++slide) {
            const QString image = images.at(slide);
            if (image.isEmpty() || slide >= videos.size())
                continue;
            const QString video = videos.at(slide);
            if (video.isEmpty() || !isSafeRelativeName(video) || !isSafeRelativeName(image)) {
                if (skipped)
                    skipped->append(video + QLatin1Char('|') + image);
                continue;
            }
            burns.append({ video, image });
        }
    }
    return burns;
}

QString outputName(const QString &video)
{
    QString name = video;
    return name.remove(QStringLiteral("VIDEO/"));
}

QStringList ffmpegArguments(const QString &input, const QString &image, const QString &output)
{
    return { QStringLiteral("-i"), input, QStringLiteral("-i"), image, QStringLiteral("-filter_complex"),
        QStringLiteral("[0:v][1:v] overlay=0:0"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
        QStringLiteral("-c:a"), QStringLiteral("copy"), output };
}

QString fileStamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QString();
    return QString::number(info.size()) + QLatin1Char('|')
        + QString::number(info.lastModified().toMSecsSinceEpoch());
}

bool copyFileOver(const QString &source, const QString &destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QDir().mkpath(QFileInfo(destination).absolutePath());
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[1 << 16];
    for (qint64 n; (n = in.read(buffer, sizeof buffer)) > 0;) {
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

bool moveFileTo(const QString &source, const QString &folder)
{
    const QString destination = QDir(folder).filePath(QFileInfo(source).fileName());
    if (!QFileInfo::exists(source)) {
        qCDebug(lcPlayer) << "Erreur: Le fichier source n'existe pas";
        return false;
    }
    const QFileInfo target(destination);
    if (target.exists() && !target.isFile()) {
        qCDebug(lcPlayer) << "Erreur: Impossible de supprimer le fichier de destination";
        return false;
    }
    // rename() replaces the destination in one step; across file systems the copy is made
    // whole beside it first.
    bool moved
        = std::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) == 0;
    if (!moved && copyFileOver(source, destination)) {
        QFile::remove(source);
        moved = true;
    }
    if (!moved) {
        qCDebug(lcPlayer) << "Erreur: Impossible de déplacer le fichier";
        return false;
    }
    qCDebug(lcPlayer).noquote() << "Le fichier a été déplacé avec succès vers" << folder;
    return true;
}

} // namespace PriceBoard
