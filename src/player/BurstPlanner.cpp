#include "BurstPlanner.h"

#include "PlayerLog.h"

#include <QDebug>

int BurstPlanner::burstSize(const QString &nbreAfficheHaute, int slideCount)
{
    bool ok = false;
    int n = nbreAfficheHaute.toInt(&ok);
    if (!ok)
        n = 0;
    if (nbreAfficheHaute == QLatin1String("OFF"))
        n = slideCount;
    if (n < 0)
        n = 0;
    if (n == 0 || n > slideCount)
        n = slideCount;
    return n;
}

BurstPlanner::HauteWindow BurstPlanner::hauteWindow(int cursor, int burst, int slideCount)
{
    HauteWindow window;
    window.start = qMax(cursor, 0);
    window.size = qMax(burst, 0);
    window.nextCursor = window.start + window.size;
    if (window.nextCursor >= slideCount)
        window.nextCursor = 0;
    return window;
}

int BurstPlanner::applyHauteWindow(CurrentPlaylist &playlist, int cursor, int burst)
{
    const HauteWindow window = hauteWindow(cursor, burst, playlist.slideCount());
    qCDebug(lcPlayer) << "Priorite Haute";
    qCDebug(lcPlayer) << "m_nbreAffichePlaylistHaute=" << burst;
    qCDebug(lcPlayer) << "m_controlPlaylistHaute=" << cursor;
    for (QStringList CurrentPlaylist::*field : CurrentPlaylist::slideFields()) {
        QStringList &list = playlist.*field;
        list = window.start < list.size() ? list.mid(window.start, window.size) : QStringList();
    }
    return window.nextCursor;
}

bool BurstPlanner::mosaicApplies(
    const QString &priorite, int current, int indiceMosaique, int playerCount, int nbAffiches, int frequence)
{
    const bool ordinary = priorite.isEmpty() || priorite == QLatin1String("Normale");
    return ordinary && indiceMosaique >= 0 && indiceMosaique != current && indiceMosaique < playerCount
        && nbAffiches > 0 && frequence > 0;
}

BurstPlanner::Plan BurstPlanner::planMosaic(
    int mainCount, int mosaicCount, int nbAffiches, int frequence, int cursor)
{
    Plan plan;
    if (mainCount <= 0 || mosaicCount <= 0 || nbAffiches <= 0 || frequence <= 0) {
        plan.cursor = cursor;
        return plan;
    }
    int k = (cursor < 0 || cursor >= mosaicCount) ? 0 : cursor;
    int j = 0;
    while (j < mainCount) {
        for (int step = 0; step < frequence && j < mainCount; ++step)
            plan.entries.append({ false, j++ });
        for (int step = 0; step < nbAffiches; ++step) {
            plan.entries.append({ true, k });
            k = (k + 1) % mosaicCount;
        }
    }
    plan.cursor = k;
    return plan;
}

QStringList BurstPlanner::applyMosaicPlan(
    const MosaicPlan &plan, const QStringList &list, const QStringList &mosaicList)
{
    QStringList result;
    result.reserve(plan.size());
    for (const MosaicPlanEntry &entry : plan)
        result.append((entry.fromMosaic ? mosaicList : list).value(entry.index));
    return result;
}

CurrentPlaylist BurstPlanner::prepareMosaicLists(
    CurrentPlaylist mosaic, const SlideRewriter::Settings &settings)
{
    mosaic.image = SlideRewriter::prefixMedia(mosaic.image);
    mosaic.video = SlideRewriter::prefixMedia(mosaic.video);
    mosaic.txt = SlideRewriter::prefixMedia(mosaic.txt);
    SlideRewriter::applyStreamingLinks(mosaic.webAdresse, mosaic.type, mosaic.video, settings, false);
    mosaic.numeroEcran = SlideRewriter::screenNumbers(mosaic.numeroEcran, mosaic.type.size());
    return mosaic;
}

int BurstPlanner::mergeMosaic(
    CurrentPlaylist &current, const CurrentPlaylist &mosaic, int nbAffiches, int frequence, int cursor)
{
    const int mainCount = current.type.size();
    const int mosaCount = mosaic.type.size();
    if (mainCount == 0 || mosaCount == 0)
        return cursor;
    const Plan plan = planMosaic(mainCount, mosaCount, nbAffiches, frequence, cursor);
    for (QStringList CurrentPlaylist::*field : CurrentPlaylist::slideFields())
        current.*field = applyMosaicPlan(plan.entries, current.*field, mosaic.*field);
    qCDebug(lcPlayer).noquote() << "🧩 Mosaïque appliquée -> mainCount=" + QString::number(mainCount)
            + " mosaCount=" + QString::number(mosaCount) + " N=" + QString::number(nbAffiches)
            + " M=" + QString::number(frequence) + " total après=" + QString::number(current.type.size())
            + " cursor=" + QString::number(plan.cursor);
    return plan.cursor;
}
