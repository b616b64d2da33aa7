// The remote slide selection: a playlist and slide chosen by a remote control, another box, an
// event or an NFC code is recorded at once and applied by a short step machine, so that a burst
// of selections ends in one rebuild; the first selection after a (re)load is only recorded; an
// NFC code's player may hold for a while before the main player comes back. It asks the engine
// for the rebuild and the settings writes, and reads the loaded players.
#pragma once

#include <QObject>

#include <functional>

class PlaylistScheduler;
class QTimer;

class RemoteSelection : public QObject
{
    Q_OBJECT
public:
    // scheduler: the loaded players and the play command; reloading: whether the engine is
    // rebuilding the screens at this moment.
    RemoteSelection(
        const PlaylistScheduler &scheduler, std::function<bool()> reloading, QObject *parent = nullptr);

    // The step machine's pace.
    void setPlaylistSlideDelay(int milliseconds);

    int memIndexPlaylist() const { return mem_indexPlaylist; }
    int memIndexSlide() const { return mem_indexSlide; }
    bool piloteSetPlayList() const { return m_piloteSetPlayList; }
    bool uneFoisAuDemarrage() const { return m_uneFoisAuDemarrage; }
    void setUneFoisAuDemarrage(bool consumed) { m_uneFoisAuDemarrage = consumed; }
    // Zone 1 shows this slide of this player: selecting it again is no change.
    void noteSlideOnScreen(int playlist, int slide);
    // An event ends: its selection no longer counts.
    void forgetPlaylist() { mem_indexPlaylist = -1; }

signals:
    // The selection's play command: the engine keeps it and tells the zones.
    void commandGiven(int cmd);
    // A selection that changes nothing only reports the status.
    void statusChanged();
    // The machine's steps: rebuild this player, then take this slide, then confirm the command.
    void rebuildRequested(int playlist);
    void slideRequested(int slide);
    void commandConfirmed();

public slots:
    void slotPlaylistSlide(int cmd, int indexPlaylist, int indexSlide);
    void slotSetPlaylistSlide();
    // A code read by the NFC reader or given by the server: the player whose slide carries it.
    void slotNumeroNfc(const QString &nfc, int tpsAquisition);

private:
    const PlaylistScheduler &m_scheduler;
    const std::function<bool()> m_reloading;
    QTimer *m_timerSetPlaylistSlide = nullptr;
    QTimer *m_timerNfc = nullptr;
    int mem_indexPlaylist = -1;
    int mem_indexSlide = 0;
    bool m_piloteSetPlayList = false;
    bool m_uneFoisAuDemarrage = false;
    int indiceSetPlaylistSlide = 0;
};
