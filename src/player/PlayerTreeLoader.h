// Turns the player tree under LUPLAYER/DATA/ into the PlayerLists: the reload entry point, the
// walk in its fixed order (main player, then the "PLAYLIST" players), the reading of each
// player file through the slide filter, the classification by priority, and the one-time
// ticket-mode set-up. Plain C++: the engine that holds it serves the calls of PlayerServices.
#pragma once

#include "EvenementEntry.h"
#include "PlayerFile.h"
#include "PlayerLists.h"
#include "PlayerLoadContext.h"

#include <QList>
#include <QString>
#include <QStringList>

class PlayerServices;

class PlayerTreeLoader
{
public:
    PlayerTreeLoader(PlayerServices &services, PlayerLoadContext context);

    // The reload: forgets every player, resets the scheduler state and loads the tree again.
    void updateLuPlayer();
    // The walk and the classification; always true.
    bool loadPlayerTree();
    // Loads one player file (path relative to the data root) into the lists.
    void loadPlayerFile(const QString &path);
    // Reads the ticket-path file once and sets ticket mode from it.
    void initTicketMode();

    const PlayerLoadContext &context() const { return m_context; }

    // What a reload writes; the engine's other rules read and change it between reloads.
    PlayerLists lists;
    QList<EvenementEntry> m_listeEvenements;
    int indicePlayer = 0;
    int m_indiceBoucleHaute = -1;
    int m_indiceTicket = -1;
    int m_Freq = 10000; // until a "Haute" player sets it
    bool m_timerAffichActif = false;
    int m_indiceMosaique = -1;
    int m_mosaiqueNbAffiches = 0;
    int m_mosaiqueFrequence = 0;
    int m_mosaiqueCurseur = 0;
    int m_indicePlayerSauve = -1;
    int m_memIndicePlayerUpdate = -1;
    int m_controlPlaylistHaute = 0;
    int m_playlistCommand = 3;
    bool m_modeTicket = false;
    bool m_started = false;
    QString m_marque;
    QString m_interaction;

private:
    // One player file as read and filtered, waiting to be added to the lists.
    struct PlayerRead
    {
        QString path;
        QString priorite;
        bool valid = false;
        QList<QStringList> slides; // in the order of PlayerLists::slideFields()
        QStringList powerTime, powerTime1, configEcran;
        QString rssRefresh, rssMaxItem, rotation, ecranLargeur, ecranHauteur;
        QString displayName, frequence, nbreAfficheHaute, mosaiqueNbAffiches, mosaiqueFrequence;
        QString interaction;
    };

    QString timeStamp() const;
    PlayerRead readPlayerFile(const QString &path);
    void addPlayer(PlayerRead &&player);
    void appendPlayer(PlayerRead &&player, bool asFusion);
    void appendToMainPlayer(PlayerRead &&player);
    void classify();
    static int mosaicCount(const QString &value);

    PlayerServices &m_services;
    PlayerLoadContext m_context;
    PlayerFile m_paramPlayer;
};
