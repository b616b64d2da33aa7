// The engine's scheduler: owns the loaded players and the scheduling state, and decides which
// player comes next at a loop end, when a "Haute" burst, a ticket, a camera or an event
// interrupts and what is restored after, the burst and mosaic cursors and the daily reload.
// Plain C++: each decision is answered as the steps the engine performs, in order.
#pragma once

#include "CurrentPlaylist.h"
#include "DailyReloadPlanner.h"
#include "EvenementEntry.h"
#include "LoopRequestGuard.h"
#include "PlayerTreeLoader.h"
#include "PlaylistCommand.h"
#include "PriorityTriggers.h"
#include "ScreenStatus.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class PlaylistScheduler
{
public:
    struct Step
    {
        enum class Kind {
            ShowProvisional, // showCurrentIndicePlayer(value)
            RestoreStatus, // savedScreenStatus() back to the PlayerController
            InterruptScreens, // an interruption starts: capture the status, initEcran, reset the screens
            ArmTimerAffich, // start timerAFFICH with value milliseconds
            StopTimerAffich,
            ShowTicket, // setTicketVisible(true)
            HideTicket, // setTicketVisible(false)
            Push, // updateLuPlayerIndice(value)
            PlaylistSlide, // slotPlaylistSlide(1, value, 0)
            PinChanged, // afficheEvenementActiveChanged()
        };
        Kind kind;
        int value = 0;

        bool operator==(const Step &other) const { return kind == other.kind && value == other.value; }
    };
    using Steps = QList<Step>;

    // The players.
    const PlayerLists &lists() const { return m_tree.lists; }
    const PlayerTree &tree() const { return m_tree; }
    const QList<EvenementEntry> &listeEvenements() const { return m_listeEvenements; }
    // Hands the players to a loader and back (the mosaic cursor travels with them).
    PlayerTree takePlayers();
    void setPlayers(PlayerTree &&tree);

    // The reload. Before the walk: the interruption, the pushed player and the burst cursor are
    // forgotten, the ticket is not shown, timerAFFICH is stopped and the pinned event player is
    // cleared (found again by name after the walk).
    void resetForReload();
    // After the walk: player 0 is the current player; Push(0) when a player was loaded.
    Steps firstPlayer();
    // The classification: the "Haute" timer armed for its period (unless an event runs).
    Steps classify();
    void setStarted() { m_started = true; }

    // The screens' loop end (slotTempsBoucle). Inside a running request it continues it.
    Steps loopEnd(const QDateTime &now);
    // The "Haute" timer (gotToPlaylistHaute), a ticket request and a camera trigger;
    // screenStatus is the PlayerController's current status, saved for the return.
    Steps hauteTimer(const ScreenStatus &screenStatus, const QDateTime &now);
    Steps ticketRequest(const ScreenStatus &screenStatus, const QDateTime &now);
    Steps camera(const QString &ret, const ScreenStatus &screenStatus, const QDateTime &now);
    Steps eventStart(const QString &playlistName);
    Steps eventEnd();
    // slotQuitter: the next push rebuilds, timerAFFICH stops.
    Steps quit();
    // The next push rebuilds the screens even for the same player.
    void forceRebuild() { m_memIndicePlayerUpdate = -1; }

    // One request: the loop end that started it and every loop end its pushes ask for. A push
    // whose player has nothing to show asks for the next player through noteLoopEnd(); the
    // request takes it up after the push returns, so any number of unusable players ends with
    // a flat stack, and no player is tried twice within one request.
    bool requestRunning() const { return m_loopGuard.active(); }
    // True when a request runs and has taken the loop end up.
    bool noteLoopEnd();
    // Runs decide() inside a request and performs its steps and those of the loop ends noted
    // meanwhile, each after the previous steps are done.
    template <typename Decide, typename Perform>
    void run(Decide decide, Perform perform, const std::function<QDateTime()> &now)
    {
        LoopRequestGuard::Scope scope(m_loopGuard);
        for (const Step &step : decide())
            perform(step);
        while (m_loopEndNoted) {
            m_loopEndNoted = false;
            for (const Step &step : loopEnd(now()))
                perform(step);
        }
    }

    // The push of a rebuild: the index it rebuilds (outside the list: 0), and whether it
    // rebuilds at all (not the player last pushed, and playback not stopped).
    int pushIndex(int indice) const;
    bool acceptPush(int index, bool stopToPlay);
    // The bursts, the banner image and the mosaic; true when the banner image is to be shown.
    // prepareMosaic readies the mosaic player's lists (weather places, web addresses).
    bool applyBurstsAndMosaic(CurrentPlaylist &playlist, int index,
        const std::function<CurrentPlaylist(CurrentPlaylist)> &prepareMosaic);
    // Some slide of the playlist is not "OFF".
    static bool hasSlideToShow(const CurrentPlaylist &playlist);

    // The daily reload's tick, with the engine's power state and web application.
    DailyReloadPlanner::Action dailyReloadTick(const QDateTime &now, int powerState, bool webAppActive);
    DailyReloadPlanner &dailyReload() { return m_dailyReload; }
    const DailyReloadPlanner &dailyReload() const { return m_dailyReload; }

    // The scheduling state, under the names that the engine and its log lines use.
    int indicePlayer() const { return m_indicePlayer; }
    void setIndicePlayer(int index) { m_indicePlayer = index; }
    int indicePlayerSauve() const { return m_indicePlayerSauve; }
    void clearIndicePlayerSauve() { m_indicePlayerSauve = -1; }
    int memIndicePlayerUpdate() const { return m_memIndicePlayerUpdate; }
    int indiceBoucleHaute() const { return m_indiceBoucleHaute; }
    int indiceTicket() const { return m_indiceTicket; }
    int freq() const { return m_Freq; }
    bool timerAffichActif() const { return m_timerAffichActif; }
    int controlPlaylistHaute() const { return m_controlPlaylistHaute; }
    int nbreAffichePlaylistHaute() const { return m_nbreAffichePlaylistHaute; }
    int indiceMosaique() const { return m_tree.indiceMosaique; }
    int mosaiqueNbAffiches() const { return m_tree.mosaiqueNbAffiches; }
    int mosaiqueFrequence() const { return m_tree.mosaiqueFrequence; }
    int mosaiqueCurseur() const { return m_tree.mosaiqueCurseur; }
    bool modeTicket() const { return m_modeTicket; }
    void setModeTicket(bool on) { m_modeTicket = on; }
    int playlistCommand() const { return m_playlistCommand; }
    void setPlaylistCommand(int command) { m_playlistCommand = command; }
    bool started() const { return m_started; }
    QString marque() const { return m_tree.marque; }
    QString interaction() const { return m_tree.interaction; }
    const EventPin &eventPin() const { return m_eventPin; }
    bool ticketAffiche() const { return m_ticketAffiche; }
    const ScreenStatus &savedScreenStatus() const { return m_savedStatus; }
    const LoopRequestGuard &loopGuard() const { return m_loopGuard; }

private:
    enum class Gate { Pushed, NextPlayer, Nothing };
    Gate gate(int indice, bool initBoucle, const QDateTime &now, Steps &steps);
    // One loop end: the selection, and again while the gate sends the request on.
    void selectNext(const QDateTime &now, Steps &steps);
    // gotToPlayListEvenement: saves the current player and status, then the gate; true when
    // the interrupting player was pushed.
    bool interrupt(int target, const ScreenStatus &screenStatus, const QDateTime &now, Steps &steps);
    bool hauteInterruption(const ScreenStatus &screenStatus, const QDateTime &now, Steps &steps);
    void cleanupInterruption(Steps &steps);
    void armTimerAffich(Steps &steps);
    void stopTimerAffich(Steps &steps);
    void hideTicket(Steps &steps);

    PlayerTree m_tree;
    QList<EvenementEntry> m_listeEvenements;
    int m_indicePlayer = 0;
    int m_indicePlayerSauve = -1;
    int m_memIndicePlayerUpdate = -1;
    int m_indiceBoucleHaute = -1;
    int m_indiceTicket = -1;
    int m_Freq = 10000; // until a "Haute" player sets it
    bool m_timerAffichActif = false;
    int m_controlPlaylistHaute = 0;
    int m_nbreAffichePlaylistHaute = 0;
    bool m_modeTicket = false;
    int m_playlistCommand = PlaylistCommand::PlayAll;
    bool m_started = false;
    EventPin m_eventPin;
    bool m_ticketAffiche = false;
    ScreenStatus m_savedStatus;
    LoopRequestGuard m_loopGuard;
    bool m_loopEndNoted = false;
    DailyReloadPlanner m_dailyReload;
};
