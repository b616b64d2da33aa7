// The scheduling rules wired together the way the engine wires them: its slots (loop end, the
// "Haute" timer, ticket, camera, event) hold the state, ask the rule pieces and act on their
// answers. Timers are flags fired by the test; the clock is a settable moment. Every push that
// rebuilds the screens is recorded as "player:slide types".
#pragma once

#include "BurstPlanner.h"
#include "CurrentPlaylist.h"
#include "InterruptionCleanup.h"
#include "LoopRequestGuard.h"
#include "NextPlayerSelector.h"
#include "PlayerClassifier.h"
#include "PlayerController.h"
#include "PlayerLists.h"
#include "PowerTimeGate.h"
#include "PriorityTriggers.h"

#include <QDateTime>
#include <QStringList>

// Control runs in a circle: a loop end selects a player, the time gate accepts it or passes on,
// and a push with nothing to show comes back to the loop end. Ticket, camera and the "Haute" timer
// enter through gotToPlayListEvenement, which saves the interrupted state for a later loop end to
// restore. Events push through slotPlaylistSlide instead, with no time gate.
class SchedulerModel
{
public:
    // A short description of one playlist, which load() spreads over the parallel lists.
    struct Player
    {
        QString priorite;
        QString slides; // one letter per slide type
        // May hold several entries separated by '|'; load() splits them.
        QString powerTime = QStringLiteral("NULL");
        QString name;
        QString enable; // empty: every slide "ON"
        QString nbreAfficheHaute = QStringLiteral("NULL");
    };

    // Parallel lists: one index means the same player in each of them.
    PlayerLists lists;
    QList<EvenementEntry> records;
    QDateTime now { QDate(2024, 6, 12), QTime(12, 0) };
    bool modeTicket = false;

    int indicePlayer = 0;
    // The player that was interrupted, or -1 when there is none to return to.
    int indicePlayerSauve = -1;
    // The last index requested. Asking for it again does nothing, so it is set to -1 where a
    // rebuild must happen.
    int memIndicePlayerUpdate = -1;
    int memIndexPlaylist = -1;
    int indiceBoucleHaute = -1;
    int indiceTicket = -1;
    int freq = 0;
    bool timerArmed = false; // timerAFFICH running
    bool timerAffichActif = false;
    EventPin pin;
    bool ticketShown = false;
    bool ticketVisible = false;
    // Carried from one "Haute" push to the next, so that each burst goes on from where the last
    // one left off.
    int controlPlaylistHaute = 0;
    int indiceMosaique = -1, mosaicN = 0, mosaicM = 0, mosaicCursor = 0;
    // Three values for each of four screens: 0-3 hold the slide index, 4-7 the video position,
    // 8-11 the elapsed time.
    QList<int> savedStatus = QList<int>(12, 0);
    PlayerController controller;
    LoopRequestGuard guard;

    QStringList pushes; // rebuilds: "player:types"
    int pushRequests = 0; // every updateLuPlayerIndice call
    int initEcranCalls = 0;

    void load(const QList<Player> &players)
    {
        lists.clear();
        for (const Player &p : players) {
            QStringList types;
            for (QChar c : p.slides)
                types.append(QString(c));
            // Slides "ab" without an enable text give two "ON" entries. A given text is not
            // padded, so it needs one state per slide, as in "ON|OFF".
            QStringList enable = p.enable.isEmpty() ? QStringList(types.size(), QStringLiteral("ON"))
                                                    : p.enable.split(QLatin1Char('|'));
            lists.enableLIST.append(enable);
            lists.typeLIST.append(types);
            lists.delayLIST.append(QStringList(types.size(), QStringLiteral("5")));
            // Pointers to members let one loop fill both lists with a "1" per slide.
            for (PlayerLists::SlideList PlayerLists::*field :
                { &PlayerLists::numeroEcranLIST, &PlayerLists::nomAfficheLIST }) {
                (lists.*field).append(QStringList(types.size(), QStringLiteral("1")));
            }
            lists.powerTimeLIST.append(p.powerTime.split(QLatin1Char('|')));
            lists.powerTime1LIST.append(QStringList { QStringLiteral("NULL") });
            lists.PrioriteLIST.append(p.priorite);
            lists.nomPlaylistLIST.append(
                p.name.isEmpty() ? QStringLiteral("P%1").arg(lists.count() - 1) : p.name);
            lists.frequenceLIST.append(QStringLiteral("00:05"));
            lists.nbreAfficheHauteLIST.append(p.nbreAfficheHaute);
            if (p.priorite == QLatin1String("Mosaique")) {
                indiceMosaique = lists.count() - 1;
                mosaicN = 1;
                mosaicM = 2;
                mosaicCursor = 0;
            }
        }
        // The reload resets, pushes player 0 and classifies, as the tree loader does.
        indicePlayerSauve = -1;
        // Must be cleared before the push below, or a reload while player 0 is current would be
        // dropped as a repeat.
        memIndicePlayerUpdate = -1;
        controlPlaylistHaute = 0;
        ticketShown = false;
        timerArmed = false;
        timerAffichActif = false;
        indicePlayer = 0;
        updateLuPlayerIndice(0);
        indicePlayerSauve = -1;
        const PlayerClassifier::Result result = PlayerClassifier::classify(lists, modeTicket);
        records = result.evenements;
        indiceBoucleHaute = result.indiceBoucleHaute;
        indiceTicket = result.indiceTicket;
        // freq is replaced only by a positive value; without one the timer stays disarmed.
        const bool armed = result.freq > 0;
        if (armed) {
            freq = result.freq;
            armTimer();
        }
        // The pin is handed in and replaced, not reset, so an event can carry over a reload.
        const PriorityTriggers::Reload reload = PriorityTriggers::afterReload(records, pin, armed);
        pin = reload.pin;
        if (reload.stopTimerAffich) {
            timerArmed = false;
            timerAffichActif = false;
        }
    }

    // The two flags part when the timer fires: only timerArmed drops, while timerAffichActif stays
    // true until something stops the timer.
    void armTimer()
    {
        timerArmed = true;
        timerAffichActif = true;
    }

    void apply(const InterruptionCleanup &cleanup)
    {
        if (cleanup.armTimerAffich)
            armTimer();
        // Suspending only marks the pin; the timer flags are left as they are.
        if (cleanup.suspendTimerAffich)
            pin.hauteSuspended = true;
        if (cleanup.hideTicket) {
            ticketVisible = false;
            ticketShown = false;
        }
    }

    InterruptionCleanup cleanup() const
    {
        return InterruptionCleanup::compute(
            indiceBoucleHaute, modeTicket, ticketShown, pin.pinEvenement == 1);
    }

    // The screens' loop end.
    void slotTempsBoucle()
    {
        // Held to the end of the slot, so calls that come back here through the gate or a push run
        // while this scope is still open.
        LoopRequestGuard::Scope scope(guard);
        const NextPlayerSelector::Decision decision = NextPlayerSelector::select(
            { lists.PrioriteLIST, indicePlayer, pin.pinEvenement, pin.player, indicePlayerSauve }, guard);
        // Puts back the twelve values in the layout gotToPlayListEvenement saved them. Clearing
        // indicePlayerSauve then makes the restore happen once per interruption.
        if (decision.restore) {
            for (int k = 0; k < 4; ++k)
                controller.setIndexEcran(k, savedStatus.at(k));
            for (int k = 0; k < 4; ++k)
                controller.setPositionVideo(k, savedStatus.at(4 + k));
            for (int k = 0; k < 4; ++k)
                controller.setTempsEcoule(k, savedStatus.at(8 + k));
            indicePlayerSauve = -1;
            apply(cleanup());
        }
        // Updated before the gate is asked, because validationDeHeure passes indicePlayer on to
        // it.
        indicePlayer = decision.indicePlayer;
        // Marked before the switch: a refusal calls this slot again, and the next selection has to
        // know that this player was tried.
        if (decision.player >= 0)
            guard.markTried(decision.player);
        switch (decision.action) {
        case NextPlayerSelector::Action::Gate:
            validationDeHeure(decision.player, false);
            break;
        case NextPlayerSelector::Action::PushWithoutGate:
            updateLuPlayerIndice(decision.player);
            break;
        case NextPlayerSelector::Action::Stop:
            break;
        }
    }

    // True when the player was pushed.
    bool validationDeHeure(int indice, bool initBoucle)
    {
        const PowerTimeGate::Decision decision
            = PowerTimeGate::validationDeHeure(indice, initBoucle, lists, indicePlayer, now);
        // The interruption is forgotten before the outcome is handled, so a move to the next
        // player selects without one pending.
        if (decision.interruptionRefused) {
            indicePlayerSauve = -1;
            apply(cleanup());
        }
        switch (decision.outcome) {
        case PowerTimeGate::Outcome::Push:
            updateLuPlayerIndice(indice);
            return true;
        case PowerTimeGate::Outcome::NextPlayer:
            // False even if this call ends up pushing another player: the result speaks only of
            // the requested one.
            slotTempsBoucle();
            return false;
        case PowerTimeGate::Outcome::OutOfList:
            return false;
        }
        return false;
    }

    void updateLuPlayerIndice(int indice)
    {
        // Counted before the early returns, so it can exceed the number of entries in pushes.
        ++pushRequests;
        const int count = lists.count();
        // An index out of range falls back to player 0: with three players, 7 becomes 0. With no
        // players the count check below returns.
        const int idx = indice >= 0 && indice < count ? indice : 0;
        if (idx == memIndicePlayerUpdate)
            return;
        memIndicePlayerUpdate = idx;
        if (count <= idx)
            return;
        CurrentPlaylist playlist = CurrentPlaylist::fromLists(lists, idx);
        const QString priorite = lists.PrioriteLIST.at(idx);
        const int burst = BurstPlanner::burstSize(lists.nbreAfficheHauteLIST.at(idx), playlist.slideCount());
        // The burst window comes before the mosaic merge, which therefore works on the playlist as
        // the window left it.
        if (BurstPlanner::isHaute(priorite))
            controlPlaylistHaute = BurstPlanner::applyHauteWindow(playlist, controlPlaylistHaute, burst);
        if (BurstPlanner::mosaicApplies(priorite, idx, indiceMosaique, count, mosaicN, mosaicM)) {
            const CurrentPlaylist mosaic = BurstPlanner::prepareMosaicLists(
                CurrentPlaylist::fromLists(lists, indiceMosaique), SlideRewriter::Settings());
            mosaicCursor = BurstPlanner::mergeMosaic(playlist, mosaic, mosaicN, mosaicM, mosaicCursor);
        }
        // One state other than "OFF" is enough: "OFF|ON" is pushed, while "OFF|OFF" or an empty
        // list moves on to the next player.
        bool showable = false;
        for (const QString &e : playlist.enable)
            showable = showable || e != QLatin1String("OFF");
        if (!showable) {
            slotTempsBoucle();
            return;
        }
        pushes.append(QString::number(idx) + QLatin1Char(':') + playlist.type.join(QString()));
    }

    // The "Haute" timer's timeout; a stopped timer does not fire.
    void fireTimerAffich()
    {
        if (!timerArmed)
            return;
        // Single shot. Cleared before acting, so that a cleanup which arms the timer during the
        // push is not undone.
        timerArmed = false;
        gotToPlaylistHaute();
    }

    bool gotToPlaylistHaute()
    {
        // With no target (-1) nothing is saved or reset, and the answer is false.
        const int target = PriorityTriggers::hauteTarget(indiceBoucleHaute, indiceTicket);
        return target != -1 && gotToPlayListEvenement(target);
    }

    bool gotToPlayListEvenement(int target)
    {
        // Saved before resetAllScreens and before the gate, since both the screens and the current
        // player may change from there on.
        indicePlayerSauve = indicePlayer;
        for (int k = 0; k < 4; ++k) {
            savedStatus[k] = controller.getIndexEcran(k);
            savedStatus[4 + k] = controller.getPositionVideo(k);
            savedStatus[8 + k] = controller.getTempsEcoule(k);
        }
        ++initEcranCalls;
        controller.resetAllScreens();
        return validationDeHeure(target, true);
    }

    void slotTicketTalveride()
    {
        if (!PriorityTriggers::acceptsTicket(ticketShown))
            return;
        // Set before the push because cleanup() reads ticketShown if the gate refuses; taken back
        // below when the ticket is not kept.
        ticketVisible = true;
        ticketShown = true;
        if (!PriorityTriggers::keepsTicket(gotToPlaylistHaute())) {
            ticketVisible = false;
            ticketShown = false;
        }
    }

    void slotDetectionCamera(const QString &ret)
    {
        const EvenementEntry target = PriorityTriggers::cameraTarget(records, ret, indicePlayerSauve);
        if (target.indice == -1)
            return;
        // Lets the camera rebuild a player that is already the last one requested; otherwise the
        // push would be dropped as a repeat.
        memIndicePlayerUpdate = -1;
        gotToPlayListEvenement(target.indice);
    }

    void slotAffichePlaylistEvent(int active, const QString &name)
    {
        // 1 starts the named event; any other value ends the current one, and the name is then
        // unused.
        if (active == 1) {
            const PriorityTriggers::EventStart start
                = PriorityTriggers::eventStart(records, name, pin, timerAffichActif);
            pin = start.pin;
            if (start.stopTimerAffich) {
                timerArmed = false;
                timerAffichActif = false;
            }
            if (start.player != -1)
                slotPlaylistSlide(start.player);
            return;
        }
        // Decided before the resets below, as it needs the ticket flag and the interrupted player
        // as they were.
        const PriorityTriggers::EventEnd end = PriorityTriggers::eventEnd(lists.PrioriteLIST,
            lists.enableLIST, pin, indiceBoucleHaute, modeTicket, ticketShown, indicePlayerSauve);
        pin = end.pin;
        memIndexPlaylist = -1;
        indicePlayerSauve = -1;
        if (end.hideTicket) {
            ticketVisible = false;
            ticketShown = false;
        }
        if (end.restartTimerAffich)
            armTimer();
        // Moves the loop to the chosen player too, so the next loop end continues from there.
        indicePlayer = end.best;
        slotPlaylistSlide(end.best);
    }

    // The remote selection's push (its 300 ms timer applied at once).
    void slotPlaylistSlide(int player)
    {
        // Only indexes that are too large are ignored; a negative one goes through and becomes
        // player 0 in updateLuPlayerIndice.
        if (player >= lists.count())
            return;
        memIndexPlaylist = player;
        updateLuPlayerIndice(player);
    }
};
