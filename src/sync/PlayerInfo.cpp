#include "PlayerInfo.h"

#include "Controller.h"
#include "IdentityRules.h"
#include "LUSYNC.h"
#include "OutsideText.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TimerProcess.h"
#include "classVersion.h"

#include <QDebug>
#include <QTimer>

namespace {
const QString kMakerFile = QStringLiteral("MAKER.txt");
}

PlayerInfo::PlayerInfo(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

void PlayerInfo::slotInfoPlayerRetourPost(const QString &error, const QString &Compte,
    const QString &CodePostale, const QString &Ville, const QString &NomPlayer, const QString &Groupe,
    const QString &Latitude, const QString &Longitude)
{
    m_erreurInfoPlayer = error;
    // The account goes into server paths and addresses: one that could not is no account.
    if (Compte.isEmpty() || IdentityRules::isAcceptableAccount(Compte)) {
        m_compteInfoPlayer = Compte;
    } else {
        qCDebug(lcSync).noquote() << "ERREUR compte refusé: " << OutsideText::forLog(Compte);
        m_compteInfoPlayer.clear();
    }
    m_codePostale = CodePostale;
    m_ville = Ville;
    m_latitude = Latitude;
    m_longitude = Longitude;
    // A failed request names no player: the names it would blank stay.
    if (!error.isEmpty())
        return;
    if (getParam(QStringLiteral("NOMPLAYER"), kMakerFile) != NomPlayer)
        setParam(QStringLiteral("NOMPLAYER"), NomPlayer, kMakerFile);
    classVersion::setNomPlayer(NomPlayer);
    classVersion::setNomGroupe(Groupe);
}

void PlayerInfo::ask()
{
    emit m_ctx.m_controller->signalInfoPlayerHttp(m_ctx.m_Serial);
    m_compteInfoPlayer.clear();
    m_codePostale.clear();
    m_erreurInfoPlayer.clear();
}

void PlayerInfo::writeAccount(const QString &account)
{
    m_ctx.m_box.setParamCrypt(kBoxFile, QStringLiteral("ACCOUNT"), account);
}

void PlayerInfo::emitLocation()
{
    emit m_engine.signalInfoPlayer(m_codePostale, m_ville, m_latitude, m_longitude);
}

// ---------------------------------------------------------------------------------------------
// The player-information guide

void PlayerInfo::GuideInfoPlayer()
{
    switch (m_ctx.indice_infoPlayer) {
    case InfoAsk:
        ask();
        m_latitude.clear();
        m_longitude.clear();
        m_ctx.m_wait->start(SyncSettings::period(SyncSettings::PlayerInfoWait));
        m_ctx.indice_infoPlayer = InfoWaitAnswer;
        break;
    case InfoWaitAnswer:
        if (!m_compteInfoPlayer.isEmpty())
            m_ctx.indice_infoPlayer = InfoJudge;
        else if (m_erreurInfoPlayer.contains(QLatin1String("inconnu")))
            m_ctx.indice_infoPlayer = InfoUnknownPause;
        else if (m_ctx.m_wait->isFinished() == 1)
            m_ctx.indice_infoPlayer = InfoHandBack;
        break;
    case InfoJudge:
        m_ctx.indice_infoPlayer = m_erreurInfoPlayer.isEmpty() ? InfoCompareAccount : InfoError;
        break;
    case InfoCompareAccount:
        // Only a change from one real account to another is followed.
        if (m_compteInfoPlayer != m_ctx.m_Account && !SyncContext::isUnset(m_ctx.m_Account)) {
            qCDebug(lcSync).noquote() << "Changement de compte!!!";
            writeAccount(m_compteInfoPlayer);
        }
        m_ctx.indice_infoPlayer = InfoHandBack;
        break;
    case InfoUnknownPause:
        m_ctx.m_wait->start(SyncSettings::period(SyncSettings::PlayerInfoWait));
        m_ctx.indice_infoPlayer = InfoUnknownWait;
        break;
    case InfoUnknownWait:
        infoUnknownWait();
        break;
    case InfoHandBack:
        infoHandBack();
        break;
    case InfoError:
        m_codePostale.clear();
        qCDebug(lcSync).noquote() << "ERREUR information player: " << OutsideText::forLog(m_erreurInfoPlayer);
        m_ctx.indice_infoPlayer = InfoHandBack;
        break;
    default:
        break;
    }
}

void PlayerInfo::infoUnknownWait()
{
    if (m_ctx.m_wait->isFinished() != 1)
        return;
    // The first "inconnu" only starts over; the second also clears the account; from the third
    // on the box goes on without one.
    const int seen = m_nbreCompteInconnu++;
    if (seen >= 1) {
        qCDebug(lcSync).noquote() << "Suppression du compte!!!";
        writeAccount(QString());
    }
    if (seen >= 2)
        m_ctx.indice_infoPlayer = InfoHandBack;
    else
        restartAtIdentity();
}

void PlayerInfo::restartAtIdentity()
{
    m_ctx.m_playerInfoTimer->stop();
    m_ctx.Indice_guide = SyncStep::ReadIdentity;
    m_ctx.indice_infoPlayer = InfoAsk;
    m_ctx.m_generalTimer->start(SyncSettings::period(SyncSettings::GeneralTick));
    m_ctx.m_pollerTimer->start();
}

void PlayerInfo::infoHandBack()
{
    emitLocation();
    m_ctx.indice_infoPlayer = InfoAsk;
    m_ctx.m_playerInfoTimer->stop();
    m_ctx.Indice_guide = SyncStep::StartConnectionCheck;
    m_ctx.m_generalTimer->start(SyncSettings::period(SyncSettings::GeneralTick));
    m_ctx.m_pollerTimer->start();
}

// ---------------------------------------------------------------------------------------------
// The short-code guide

void PlayerInfo::GuideInfoPlayerShortCode()
{
    switch (indice_shortCode) {
    case CodeAsk:
        if (classVersion::Marque() == QLatin1String("VANTO"))
            m_engine.stopVideoProcess();
        ask();
        indice_shortCode = CodeWaitAnswer;
        m_ctx.m_wait->start(SyncSettings::period(SyncSettings::PlayerInfoWait));
        break;
    case CodeWaitAnswer:
        if (!m_compteInfoPlayer.isEmpty() || m_ctx.m_wait->isFinished() == 1)
            indice_shortCode = CodeJudge;
        break;
    case CodeJudge:
        indice_shortCode = m_erreurInfoPlayer.isEmpty() ? CodeCompareAccount : CodeError;
        break;
    case CodeCompareAccount:
        shortCodeCompare();
        break;
    case CodeHandBack:
        shortCodeHandBack();
        break;
    case CodePause:
        m_ctx.m_wait->start(SyncSettings::period(SyncSettings::PlayerInfoWait));
        indice_shortCode = CodeWaitPause;
        break;
    case CodeWaitPause:
        if (m_ctx.m_wait->isFinished() == 1)
            indice_shortCode = CodeAsk;
        break;
    case CodeError:
        m_codePostale.clear();
        qCDebug(lcSync).noquote() << "ERREUR information player: " << OutsideText::forLog(m_erreurInfoPlayer);
        indice_shortCode = CodePause;
        break;
    default:
        break;
    }
}

void PlayerInfo::shortCodeCompare()
{
    // A box without an account ("NULL") gets an empty one on the first poll that names none.
    if (m_compteInfoPlayer != m_ctx.m_Account) {
        qCDebug(lcSync).noquote() << "Changement de compte!!!";
        writeAccount(m_compteInfoPlayer);
        indice_shortCode = CodeHandBack;
    } else {
        indice_shortCode = CodePause;
    }
}

void PlayerInfo::shortCodeHandBack()
{
    emitLocation();
    indice_shortCode = CodeAsk;
    m_ctx.m_playerInfoTimer->stop();
    m_ctx.Indice_guide = SyncStep::ReadIdentity;
    m_ctx.m_generalTimer->start(SyncSettings::period(SyncSettings::GeneralTick));
    m_ctx.m_pollerTimer->start();
}
