// What the main server knows of the box: the player-information guide, run once per start-up
// on its own timer (it follows a change of account, clears the account of a serial the server no
// longer knows, and hands the location to the player), and the short-code guide, which the
// start-up calls while the box has no account, until the server names one for its serial. Both
// share the answer and the engine's first wait.
#pragma once

#include "SyncProcedure.h"

#include <QString>

class PlayerInfo : public SyncProcedure
{
    Q_OBJECT
public:
    // The values of indice_infoPlayer.
    enum InfoStep : int {
        InfoAsk = 0,
        InfoWaitAnswer = 1,
        InfoJudge = 2,
        InfoCompareAccount = 3,
        InfoUnknownPause = 10,
        InfoUnknownWait = 11,
        InfoHandBack = 100,
        InfoError = 110,
    };
    // The values of indice_shortCode.
    enum ShortCodeStep : int {
        CodeAsk = 0,
        CodeWaitAnswer = 1,
        CodeJudge = 2,
        CodeCompareAccount = 3,
        CodeHandBack = 100,
        CodePause = 101,
        CodeWaitPause = 102,
        CodeError = 110,
    };

    PlayerInfo(LUSYNC &engine, SyncContext &context);

    // One tick of the player-information timer.
    void GuideInfoPlayer();
    // One call of start-up state 85.
    void GuideInfoPlayerShortCode();
    // The worker's player-information answer.
    void slotInfoPlayerRetourPost(const QString &error, const QString &Compte, const QString &CodePostale,
        const QString &Ville, const QString &NomPlayer, const QString &Groupe, const QString &Latitude,
        const QString &Longitude);

    int shortCodeStep() const { return indice_shortCode; }
    int unknownAccountCount() const { return m_nbreCompteInconnu; }

private:
    void ask();
    void writeAccount(const QString &account);
    void restartAtIdentity();
    void infoHandBack();
    void infoUnknownWait();
    void shortCodeCompare();
    void shortCodeHandBack();
    void emitLocation();

    int indice_shortCode = CodeAsk;
    int m_nbreCompteInconnu = 0; // "inconnu" answers handled since construction
    QString m_erreurInfoPlayer;
    QString m_compteInfoPlayer;
    QString m_codePostale;
    QString m_ville;
    QString m_latitude;
    QString m_longitude;
};
