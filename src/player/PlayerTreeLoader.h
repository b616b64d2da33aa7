// Turns the player tree under LUPLAYER/DATA/ into the PlayerLists: the walk in its fixed order
// (main player, then the "PLAYLIST" players), the reading of each player file through the slide
// filter, and the one-time reading of the ticket-path file. Plain C++: it answers with what it
// read and calls nothing of the engine; the scheduler owns what it loaded.
#pragma once

#include "EvenementEntry.h"
#include "PlayerFile.h"
#include "PlayerLists.h"
#include "PlayerLoadContext.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The loaded players and what the loading found out about them.
struct PlayerTree
{
    PlayerLists lists;
    int indiceMosaique = -1;
    int mosaiqueNbAffiches = 0;
    int mosaiqueFrequence = 0;
    // The next mosaic slide; 0 when a mosaic player is found, kept across reloads otherwise.
    int mosaiqueCurseur = 0;
    // A text or music player (or the VANTO brand) asks for the screens' single-player mode.
    bool singlePlayeur = false;
    QString marque;
    QString interaction;

    // Forgets every player and the mosaic player; the mosaic cursor stays.
    void clear();
};

class PlayerTreeLoader
{
public:
    // The most mosaic slides inserted at a time; a larger MOSAIQUE_NB_AFFICHES is cut to it.
    static constexpr int maxMosaiqueNbAffiches = 200;

    // Told after every player added, with the lists as they now stand.
    using PlayerAdded = std::function<void(const PlayerLists &)>;

    explicit PlayerTreeLoader(PlayerLoadContext context);

    // The walk: loads the tree into tree, which the caller has cleared.
    void loadPlayerTree(PlayerTree &tree, const PlayerAdded &playerAdded = {});
    // Loads one player file (path relative to the data root) into tree.
    void loadPlayerFile(PlayerTree &tree, const QString &path, const PlayerAdded &playerAdded = {});

    // The ticket-path file, read once: ticket mode and the path handed to the screens.
    struct TicketMode
    {
        bool modeTicket = false;
        QString jsonPath;
        // Only in ticket mode: the ticket mode handed to the screens.
        QString ticketMode;
    };
    TicketMode initTicketMode() const;

    const PlayerLoadContext &context() const { return m_context; }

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
    static QStringList playerFolders();
    // A key's values of the previous player read, kept to share with the next.
    struct SlideValues
    {
        QString text;
        std::vector<bool> keep;
        QStringList values;
    };
    PlayerRead readPlayerFile(const QString &path);
    QStringList slideValues(const QString &key, const std::vector<bool> &keep, SlideValues &last);
    void addPlayer(PlayerTree &tree, PlayerRead &&player, const PlayerAdded &playerAdded);
    void appendPlayer(PlayerTree &tree, PlayerRead &&player, bool asFusion, const PlayerAdded &playerAdded);
    void appendToMainPlayer(PlayerLists &lists, PlayerRead &&player);
    static int mosaicCount(const QString &value);

    PlayerLoadContext m_context;
    PlayerFile m_paramPlayer;
    std::vector<SlideValues> m_lastSlides; // one per per-slide key, within one tree walk
};
