#include "RemoteSelection.h"

#include "ChildObjects.h"
#include "PlayerLog.h"
#include "PlaylistCommand.h"
#include "PlaylistScheduler.h"
#include "PriorityTriggers.h"

#include <QTimer>

RemoteSelection::RemoteSelection(
    const PlaylistScheduler &scheduler, std::function<bool()> reloading, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_reloading(std::move(reloading))
{
    m_timerSetPlaylistSlide
        = ChildObjects::makeTimer(this, 300, ChildObjects::Shot::Repeating, "timerSetPlaylistSlide");
    connect(m_timerSetPlaylistSlide, &QTimer::timeout, this, &RemoteSelection::slotSetPlaylistSlide);
    m_timerNfc = ChildObjects::makeTimer(this, 0, ChildObjects::Shot::Single, "timerNfc");
    connect(m_timerNfc, &QTimer::timeout, this, [this] { slotPlaylistSlide(1, 0, 0); });
}

void RemoteSelection::setPlaylistSlideDelay(int milliseconds)
{
    m_timerSetPlaylistSlide->setInterval(milliseconds);
}

void RemoteSelection::noteSlideOnScreen(int playlist, int slide)
{
    mem_indexPlaylist = playlist;
    mem_indexSlide = slide;
}

void RemoteSelection::slotNumeroNfc(const QString &nfc, int tpsAquisition)
{
    const PriorityTriggers::NfcChoice choice = PriorityTriggers::nfcChoice(m_scheduler.listeEvenements(),
        m_scheduler.lists().nomAfficheLIST, nfc, tpsAquisition, mem_indexPlaylist, mem_indexSlide);
    if (choice.player == -1)
        return;
    if (choice.timerMs > 0)
        m_timerNfc->start(choice.timerMs);
    if (choice.play)
        slotPlaylistSlide(0, choice.player, choice.slide);
}

void RemoteSelection::slotPlaylistSlide(int cmd, int indexPlaylist, int indexSlide)
{
    const int count = m_scheduler.lists().PrioriteLIST.size();
    if (indexPlaylist < 0 || indexPlaylist >= count) {
        qCDebug(lcPlayer) << "indexPlaylist=" << indexPlaylist << "PrioriteLIST.count()=" << count;
        return;
    }
    m_piloteSetPlayList = indexPlaylist != mem_indexPlaylist || indexSlide != mem_indexSlide;
    mem_indexPlaylist = indexPlaylist;
    mem_indexSlide = indexSlide;
    indiceSetPlaylistSlide = 0;
    emit commandGiven(cmd);
    if ((cmd & PlaylistCommand::SlidesPlay) == 0) {
        qCDebug(lcPlayer) << "AFFICHE=PAUSE";
        m_piloteSetPlayList = true;
    } else {
        qCDebug(lcPlayer) << "AFFICHE=PLAY";
    }
    qCDebug(lcPlayer) << ((cmd & PlaylistCommand::VideoPlays) ? "VIDEO=PLAY" : "VIDEO=PAUSE");
    if (!m_uneFoisAuDemarrage) {
        qCDebug(lcPlayer) << "uneFoisAuDemarrage=false et passe à true!!!";
        m_uneFoisAuDemarrage = true;
        return;
    }
    if (!m_piloteSetPlayList) {
        qCDebug(lcPlayer) << "Ne lance pas timerSetPlaylistSlide->start()!!!";
        emit statusChanged();
        return;
    }
    m_timerSetPlaylistSlide->start();
}

void RemoteSelection::slotSetPlaylistSlide()
{
    switch (indiceSetPlaylistSlide) {
    case 0:
        if (mem_indexPlaylist < 0 || mem_indexPlaylist >= m_scheduler.lists().count()) {
            m_timerSetPlaylistSlide->stop();
            return;
        }
        emit rebuildRequested(mem_indexPlaylist);
        indiceSetPlaylistSlide = 1;
        break;
    case 1:
        if (m_reloading())
            break;
        emit slideRequested(mem_indexSlide);
        indiceSetPlaylistSlide = 2;
        break;
    case 2:
        emit commandConfirmed();
        m_piloteSetPlayList = false;
        indiceSetPlaylistSlide = 3;
        break;
    default:
        m_timerSetPlaylistSlide->stop();
        indiceSetPlaylistSlide = 0;
        break;
    }
}
