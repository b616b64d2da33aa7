// What is left to tidy when an interruption ("Haute" burst, ticket, camera) ends: the "Haute"
// timer runs again for its next period and a ticket on screen is hidden. The same cleanup
// serves the return to the interrupted player, an interrupting player that its hours refuse,
// and the end of an event that drops a saved interruption; without it a refused "Haute" player
// would never burst again and a refused ticket would block every later ticket.
//
// The engine computes it with its current state and acts on it: armTimerAffich starts
// timerAFFICH with m_Freq and sets m_timerAffichActif; suspendTimerAffich sets the
// "Haute"-suspended flag instead (an event is on, and its end restarts the timer); hideTicket
// calls setTicketVisible(false) and clears the ticket-shown flag.
#pragma once

struct InterruptionCleanup
{
    bool armTimerAffich = false;
    bool suspendTimerAffich = false;
    bool hideTicket = false;

    static InterruptionCleanup compute(
        int indiceBoucleHaute, bool modeTicket, bool ticketShown, bool eventActive)
    {
        InterruptionCleanup cleanup;
        const bool haute = indiceBoucleHaute != -1 && !modeTicket;
        cleanup.armTimerAffich = haute && !eventActive;
        cleanup.suspendTimerAffich = haute && eventActive;
        cleanup.hideTicket = ticketShown;
        return cleanup;
    }
};
