/*
 * Answers loop ends, timers, tickets, cameras and events with ordered lists of steps, updating the
 * scheduling state while it decides. The choices come from PlayerClassifier, NextPlayerSelector,
 * PowerTimeGate, PriorityTriggers and BurstPlanner; the code here feeds them the members and
 * writes back what they answer. An interruption keeps the interrupted index in
 * m_indicePlayerSauve, where -1 means that nothing is pending. The steps are performed after the
 * decision returns, so the members run ahead of the screens. Indices point into the current tree,
 * so a reload goes through resetForReload(), setPlayers(), firstPlayer() and classify() in that
 * order.
 */
#include "PlaylistScheduler.h"

#include "BurstPlanner.h"
#include "InterruptionCleanup.h"
#include "NextPlayerSelector.h"
#include "PlayerClassifier.h"
#include "PlayerLog.h"
#include "PowerTimeGate.h"

#include <QDebug>

namespace {
using Kind = PlaylistScheduler::Step::Kind;

void logBanner(const QDateTime &now, const QStringList &lines)
{
    qCDebug(lcPlayer).noquote() << now.toString(QStringLiteral("hh:mm:ss"));
    qCDebug(lcPlayer).noquote() << "╔════════════════════════════════════════╗";
    for (const QString &line : lines)
        qCDebug(lcPlayer).noquote() << "║ " + line;
    qCDebug(lcPlayer).noquote() << "╚════════════════════════════════════════╝";
}
} // namespace

PlayerTree PlaylistScheduler::takePlayers()
{
    PlayerTree tree = std::move(m_tree);
    // A moved-from tree has no promised content, so a fresh one replaces it: until setPlayers()
    // the lists are empty and indiceMosaique is -1. The cursor is copied back so that the mosaic
    // does not lose its place.
    m_tree = PlayerTree();
    m_tree.mosaiqueCurseur = tree.mosaiqueCurseur;
    return tree;
}

void PlaylistScheduler::setPlayers(PlayerTree &&tree)
{
    m_tree = std::move(tree);
}

// Returns no steps: clearing m_timerAffichActif changes the flag alone, and the caller must stop
// the real timer itself.
void PlaylistScheduler::resetForReload()
{
    m_indicePlayerSauve = -1;
    m_memIndicePlayerUpdate = -1;
    m_controlPlaylistHaute = 0;
    m_ticketAffiche = false;
    m_timerAffichActif = false;
    // The old index may name another player once the tree is read again; until the event
    // player is found by name, a loop end during the load rotates among the event players.
    m_eventPin.player = -1;
}

PlaylistScheduler::Steps PlaylistScheduler::firstPlayer()
{
    if (m_tree.lists.PrioriteLIST.isEmpty())
        return {};
    m_indicePlayer = 0;
    return { { Kind::Push, 0 } };
}

PlaylistScheduler::Steps PlaylistScheduler::classify()
{
    // Whatever the first push did, no interruption is pending after a load.
    m_indicePlayerSauve = -1;
    Steps steps;
    const PlayerClassifier::Result result = PlayerClassifier::classify(m_tree.lists, m_modeTicket);
    m_listeEvenements = result.evenements;
    m_indiceBoucleHaute = result.indiceBoucleHaute;
    m_indiceTicket = result.indiceTicket;
    // A period of 0 or less arms nothing and leaves m_Freq at its last value, 10000 if none was
    // ever set.
    const bool armed = result.freq > 0;
    if (armed) {
        m_Freq = result.freq;
        qCDebug(lcPlayer) << "timerAFFICH->start"
                          << "m_Freq=" + QString::number(m_Freq);
        armTimerAffich(steps);
    }

    // An event outlives a reload: its player is found again by name, and the "Haute" timer the
    // load armed waits for the event's end.
    const PriorityTriggers::Reload reload
        = PriorityTriggers::afterReload(m_listeEvenements, m_eventPin, armed);
    // The pin is stored after the arming because afterReload() needs to know whether this load
    // armed the timer. When an event holds it back, the steps read ArmTimerAffich then
    // StopTimerAffich, and performed in order they leave the timer stopped.
    m_eventPin = reload.pin;
    if (reload.stopTimerAffich)
        stopTimerAffich(steps);
    return steps;
}

// The flag follows the decision, not the timer: it is true before the step is performed, so later
// decisions in the same call already see it.
void PlaylistScheduler::armTimerAffich(Steps &steps)
{
    steps.append({ Kind::ArmTimerAffich, m_Freq });
    m_timerAffichActif = true;
}

void PlaylistScheduler::stopTimerAffich(Steps &steps)
{
    steps.append({ Kind::StopTimerAffich });
    m_timerAffichActif = false;
}

void PlaylistScheduler::hideTicket(Steps &steps)
{
    steps.append({ Kind::HideTicket });
    m_ticketAffiche = false;
}

// Shared by the two ways an interruption ends: the return to the saved player in selectNext() and
// the refusal in gate(). While an event is pinned, compute() can ask for the "Haute" timer to be
// suspended; that is remembered in the pin, which eventEnd() hands on.
void PlaylistScheduler::cleanupInterruption(Steps &steps)
{
    const InterruptionCleanup cleanup = InterruptionCleanup::compute(
        m_indiceBoucleHaute, m_modeTicket, m_ticketAffiche, m_eventPin.pinEvenement == 1);
    if (cleanup.armTimerAffich) {
        qCDebug(lcPlayer) << "timerAFFICH->start";
        armTimerAffich(steps);
    }
    if (cleanup.suspendTimerAffich)
        m_eventPin.hauteSuspended = true;
    if (cleanup.hideTicket)
        hideTicket(steps);
}

bool PlaylistScheduler::noteLoopEnd()
{
    if (!m_loopGuard.active())
        return false;
    // A flag, not a counter: several loop ends noted before run() looks again lead to one further
    // selection.
    m_loopEndNoted = true;
    return true;
}

PlaylistScheduler::Steps PlaylistScheduler::loopEnd(const QDateTime &now)
{
    Steps steps;
    selectNext(now, steps);
    return steps;
}

// Each pass asks the selector for a candidate and ends on a push or a stop. A candidate outside
// its hours leads to another pass, which starts from the m_indicePlayer and the tried marks left
// by this one.
void PlaylistScheduler::selectNext(const QDateTime &now, Steps &steps)
{
    for (;;) {
        const NextPlayerSelector::Decision decision
            = NextPlayerSelector::select({ m_tree.lists.PrioriteLIST, m_indicePlayer, m_eventPin.pinEvenement,
                                             m_eventPin.player, m_indicePlayerSauve },
                m_loopGuard);

        if (decision.restore) {
            steps.append({ Kind::RestoreStatus });
            // The saved index is read before it is cleared: with 3 saved, m_indicePlayer becomes 3
            // for the banner, then m_indicePlayerSauve becomes -1.
            m_indicePlayer = m_indicePlayerSauve;
            logBanner(now,
                { QStringLiteral("▶️ LECTURE PLAYER"), "📊 Indice:" + QString::number(m_indicePlayer),
                    QStringLiteral("⚙️ Priorité: Normal"),
                    QStringLiteral("🔄 Rétablissement des paramètres") });
            m_indicePlayerSauve = -1;
            cleanupInterruption(steps);
        }
        if (decision.provisional != -1)
            steps.append({ Kind::ShowProvisional, decision.provisional });
        // Overwrites the index restored above with the one the selector worked out. Both this and
        // the tried mark are set before the gate, which reads m_indicePlayer and may send the loop
        // round again.
        m_indicePlayer = decision.indicePlayer;
        if (decision.player >= 0)
            m_loopGuard.markTried(decision.player);

        switch (decision.action) {
        case NextPlayerSelector::Action::Gate:
            if (gate(decision.player, false, now, steps) == Gate::NextPlayer) {
                qCDebug(lcPlayer).noquote() << now.toString(QStringLiteral("hh:mm:ss-->"))
                                            << "*** Nous passons au player suivant ***";
                continue;
            }
            return;
        case NextPlayerSelector::Action::PushWithoutGate:
            steps.append({ Kind::Push, decision.player });
            return;
        case NextPlayerSelector::Action::Stop:
            return;
        }
        return;
    }
}

// Turns the time check into a step. initBoucle is true when an interruption is starting and false
// for a candidate of selectNext(), so a refusal in the ordinary rotation does not touch the saved
// index.
PlaylistScheduler::Gate PlaylistScheduler::gate(
    int indice, bool initBoucle, const QDateTime &now, Steps &steps)
{
    const PowerTimeGate::Decision decision
        = PowerTimeGate::validationDeHeure(indice, initBoucle, m_tree.lists, m_indicePlayer, now);
    if (decision.interruptionRefused) {
        // The interruption never started: nothing to return to, and what its end would have
        // tidied (the "Haute" period, the ticket) is tidied now.
        m_indicePlayerSauve = -1;
        cleanupInterruption(steps);
    }
    switch (decision.outcome) {
    case PowerTimeGate::Outcome::Push:
        steps.append({ Kind::Push, indice });
        return Gate::Pushed;
    case PowerTimeGate::Outcome::NextPlayer:
        return Gate::NextPlayer;
    case PowerTimeGate::Outcome::OutOfList:
        return Gate::Nothing;
    }
    return Gate::Nothing;
}

// Leaves m_indicePlayer on the interrupted player; the target goes into the Push step alone. Index
// and status are saved before the gate runs, because a refusal there clears the index again.
bool PlaylistScheduler::interrupt(
    int target, const ScreenStatus &screenStatus, const QDateTime &now, Steps &steps)
{
    qCDebug(lcPlayer) << "gotToPlayListEvenement indicePlaylist=" << target;
    m_indicePlayerSauve = m_indicePlayer;
    m_savedStatus = screenStatus;
    steps.append({ Kind::InterruptScreens });
    switch (gate(target, true, now, steps)) {
    case Gate::Pushed:
        return true;
    case Gate::NextPlayer:
        // The gate has already set m_indicePlayerSauve back to -1, so this selection runs as an
        // ordinary loop end. It may push some other player, yet the answer is false because the
        // target itself did not start.
        selectNext(now, steps);
        return false;
    case Gate::Nothing:
        return false;
    }
    return false;
}

bool PlaylistScheduler::hauteInterruption(
    const ScreenStatus &screenStatus, const QDateTime &now, Steps &steps)
{
    QStringList banner { QStringLiteral("▶️ LECTURE PLAYER"), QStringLiteral("⚙️ Priorité: HAUTE") };
    if (m_modeTicket)
        banner << QStringLiteral("🎫 Ticket Talveride");
    else
        banner << "⏱️ Fréquence:" + QString::number(m_Freq) + " ms";
    logBanner(now, banner);
    qCDebug(lcPlayer) << "m_indiceBoucleHaute" << m_indiceBoucleHaute;

    // A target of -1 ends here before anything is saved or any step is added, so the running
    // player is undisturbed.
    const int target = PriorityTriggers::hauteTarget(m_indiceBoucleHaute, m_indiceTicket);
    if (target == -1) {
        qCDebug(lcPlayer).noquote() << now.toString(QStringLiteral("hh:mm:ss-->"))
                + "################ L'indice de la playlist Haute ou Ticket n'est pas correct ############";
        return false;
    }
    return interrupt(target, screenStatus, now, steps);
}

PlaylistScheduler::Steps PlaylistScheduler::hauteTimer(const ScreenStatus &screenStatus, const QDateTime &now)
{
    Steps steps;
    hauteInterruption(screenStatus, now, steps);
    return steps;
}

PlaylistScheduler::Steps PlaylistScheduler::ticketRequest(
    const ScreenStatus &screenStatus, const QDateTime &now)
{
    Steps steps;
    if (!PriorityTriggers::acceptsTicket(m_ticketAffiche))
        return steps;
    steps.append({ Kind::ShowTicket });
    // Set before the interruption, so that a cleanup inside the gate already knows the ticket is
    // on screen.
    m_ticketAffiche = true;
    // A ticket whose player did not start must not block every later ticket.
    if (!PriorityTriggers::keepsTicket(hauteInterruption(screenStatus, now, steps)))
        hideTicket(steps);
    return steps;
}

PlaylistScheduler::Steps PlaylistScheduler::camera(
    const QString &ret, const ScreenStatus &screenStatus, const QDateTime &now)
{
    Steps steps;
    const EvenementEntry target = PriorityTriggers::cameraTarget(m_listeEvenements, ret, m_indicePlayerSauve);
    if (target.indice == -1)
        return steps;
    // Forgets the last pushed index, so acceptPush() lets the target through even if it is the
    // player already on screen.
    m_memIndicePlayerUpdate = -1;
    interrupt(target.indice, screenStatus, now, steps);
    return steps;
}

PlaylistScheduler::Steps PlaylistScheduler::eventStart(const QString &playlistName)
{
    Steps steps;
    const PriorityTriggers::EventStart start
        = PriorityTriggers::eventStart(m_listeEvenements, playlistName, m_eventPin, m_timerAffichActif);
    m_eventPin = start.pin;
    if (start.pinChanged)
        steps.append({ Kind::PinChanged });
    if (start.stopTimerAffich)
        stopTimerAffich(steps);
    if (start.player != -1)
        steps.append({ Kind::PlaylistSlide, start.player });
    return steps;
}

PlaylistScheduler::Steps PlaylistScheduler::eventEnd()
{
    // The decision reads the saved index and the ticket flag, so both are changed after it. The
    // saved index is then dropped: the player to return to is end.best, not the one saved by an
    // interruption.
    Steps steps;
    const PriorityTriggers::EventEnd end
        = PriorityTriggers::eventEnd(m_tree.lists.PrioriteLIST, m_tree.lists.enableLIST, m_eventPin,
            m_indiceBoucleHaute, m_modeTicket, m_ticketAffiche, m_indicePlayerSauve);
    m_eventPin = end.pin;
    if (end.pinChanged)
        steps.append({ Kind::PinChanged });
    m_indicePlayerSauve = -1;
    if (end.hideTicket)
        hideTicket(steps);
    if (end.restartTimerAffich) {
        qCDebug(lcPlayer) << "timerAFFICH->start";
        armTimerAffich(steps);
    }
    m_indicePlayer = end.best;
    steps.append({ Kind::PlaylistSlide, end.best });
    return steps;
}

PlaylistScheduler::Steps PlaylistScheduler::quit()
{
    Steps steps;
    m_memIndicePlayerUpdate = -1;
    stopTimerAffich(steps);
    return steps;
}

int PlaylistScheduler::pushIndex(int indice) const
{
    // With 3 players, 2 stays 2, while -1 and 3 become 0. An empty list also gives 0, which is
    // then not a valid index.
    return indice >= 0 && indice < m_tree.lists.count() ? indice : 0;
}

bool PlaylistScheduler::acceptPush(int index, bool stopToPlay)
{
    // A push refused by stopToPlay does not record its index, so the same player can still be
    // accepted once playback resumes.
    if (index == m_memIndicePlayerUpdate || stopToPlay)
        return false;
    m_memIndicePlayerUpdate = index;
    return true;
}

// index must lie inside the lists, since PrioriteLIST is read with at(). The burst window is cut
// before the mosaic is merged, so mosaic slides do not count towards the burst size.
bool PlaylistScheduler::applyBurstsAndMosaic(CurrentPlaylist &playlist, int index,
    const std::function<CurrentPlaylist(CurrentPlaylist)> &prepareMosaic)
{
    const PlayerLists &lists = m_tree.lists;
    const QString priorite = lists.PrioriteLIST.at(index);

    m_nbreAffichePlaylistHaute
        = BurstPlanner::burstSize(lists.nbreAfficheHauteLIST.value(index), playlist.slideCount());
    bool bacheImage = false;
    if (BurstPlanner::isHaute(priorite)) {
        // The cursor comes back from one burst and goes into the next; pushes of other priorities
        // leave it alone.
        m_controlPlaylistHaute
            = BurstPlanner::applyHauteWindow(playlist, m_controlPlaylistHaute, m_nbreAffichePlaylistHaute);
    } else if (BurstPlanner::isDeroulante(priorite)) {
        bacheImage = true;
    }

    const int mosaic = m_tree.indiceMosaique;
    if (!BurstPlanner::mosaicApplies(
            priorite, index, mosaic, lists.count(), m_tree.mosaiqueNbAffiches, m_tree.mosaiqueFrequence))
        return bacheImage;
    // prepareMosaic runs only once the mosaic is known to apply, on lists built from the mosaic
    // player rather than on playlist.
    const CurrentPlaylist mosaicLists = prepareMosaic(CurrentPlaylist::fromLists(lists, mosaic));
    // Kept in the tree, so the next merge goes on from here and takePlayers() carries it through a
    // reload.
    m_tree.mosaiqueCurseur = BurstPlanner::mergeMosaic(
        playlist, mosaicLists, m_tree.mosaiqueNbAffiches, m_tree.mosaiqueFrequence, m_tree.mosaiqueCurseur);
    return bacheImage;
}

// An empty playlist gives false. The comparison is exact, so an empty value or "off" counts as a
// slide to show.
bool PlaylistScheduler::hasSlideToShow(const CurrentPlaylist &playlist)
{
    for (const QString &enable : playlist.enable) {
        if (enable != QLatin1String("OFF"))
            return true;
    }
    return false;
}

DailyReloadPlanner::Action PlaylistScheduler::dailyReloadTick(
    const QDateTime &now, int powerState, bool webAppActive)
{
    DailyReloadPlanner::Situation situation;
    situation.now = now;
    situation.started = m_started;
    situation.powerState = powerState;
    // Any saved index, 0 included, means an interruption is running.
    situation.interruptionSaved = m_indicePlayerSauve != -1;
    situation.ticketShown = m_ticketAffiche;
    situation.webAppActive = webAppActive;
    return m_dailyReload.tick(situation);
}
