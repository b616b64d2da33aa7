// The choices behind the triggers that put a particular player on screen at once: the target of
// the "Haute" timer, the ticket request, the camera, the start and end of an event (with the best
// ordinary player to return to), the reload during an event, and the slide an NFC or bar code
// names. Pure functions on the event records and lists; the engine keeps the state and acts.
//
// PlaylistScheduler acts on each answer (the "Haute" timer, ticket, camera, event start and end,
// the reload during an event); RemoteSelection acts on nfcChoice() itself.
#pragma once

#include "EvenementEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

// The event state the engine keeps between an event's start and its end.
struct EventPin
{
    int pinEvenement = 0; // 1 while an event is on (the property afficheEvenementActive)
    int player = -1; // the pinned event player, -1 for none
    QString name; // its name, to find it again after a reload
    bool hauteSuspended = false; // timerAFFICH stopped by the event, to restart at its end
};

namespace PriorityTriggers {

// The "Haute" player, else the ticket player, else -1.
int hauteTarget(int indiceBoucleHaute, int indiceTicket);

inline bool acceptsTicket(bool ticketShown)
{
    return !ticketShown;
}
// The ticket stays shown (and later tickets wait for its end) only when its player is on.
inline bool keepsTicket(bool interruptionStarted)
{
    return interruptionStarted;
}

// The last record made for the detected person; -1 while an interruption runs.
EvenementEntry cameraTarget(const QList<EvenementEntry> &records, const QString &ret, int indicePlayerSauve);

struct EventStart
{
    EventPin pin;
    bool pinChanged = false; // afficheEvenementActiveChanged() to emit
    bool stopTimerAffich = false; // stop timerAFFICH, m_timerAffichActif := false
    int player = -1; // slotPlaylistSlide(1, player, 0) when not -1
    QString description;
};
EventStart eventStart(const QList<EvenementEntry> &records, const QString &playlistName, const EventPin &pin,
    bool timerAffichActif);

struct EventEnd
{
    EventPin pin;
    bool pinChanged = false;
    // slotPlaylistSlide(1, best, 0), and indicePlayer := best: the rotation goes on from the
    // player on screen, and an interruption saved before the next loop end returns to it
    // rather than to the event player of the event that has ended.
    int best = 0;
    // Always: m_indicePlayerSauve := -1 and mem_indexPlaylist := -1 (a saved interruption is
    // dropped). Restart timerAFFICH (m_Freq), m_timerAffichActif := true: the event had
    // suspended it, or the dropped interruption would have re-armed it.
    bool restartTimerAffich = false;
    // The dropped interruption was a ticket: setTicketVisible(false), clear the flag.
    bool hideTicket = false;
};
EventEnd eventEnd(const QStringList &priorites, const QList<QStringList> &enables, const EventPin &pin,
    int indiceBoucleHaute, bool modeTicket, bool ticketShown, int indicePlayerSauve);

// The first ordinary player ("Normale" or no priority) with a slide exactly "ON"; else 0.
int meilleurePlaylist(const QStringList &priorites, const QList<QStringList> &enables);

struct Reload
{
    EventPin pin;
    // The load armed timerAFFICH during the event: stop it, m_timerAffichActif := false.
    bool stopTimerAffich = false;
};
// After a reload the pinned event player is the record of the same name, not the old index.
Reload afterReload(const QList<EvenementEntry> &records, const EventPin &pin, bool timerArmedByLoad);

struct NfcChoice
{
    int player = -1;
    QString description;
    int slide = -1;
    int timerMs = 0; // start the NFC timer with it when above 0
    bool play = false; // slotPlaylistSlide(0, player, slide)
};
NfcChoice nfcChoice(const QList<EvenementEntry> &records, const QList<QStringList> &nomAfficheLIST,
    const QString &nfc, int tpsAquisition, int memIndexPlaylist, int memIndexSlide);
// A slide name carries the code: it contains it, or holds a seven-byte "xx:xx:..." tag that,
// without its colons, is the code or occurs in it (case ignored).
bool slideMatchesNfc(const QString &name, const QString &nfc);

} // namespace PriorityTriggers
