#include "DailyReloadPlanner.h"

#include "PlayerLog.h"
#include "PlayerText.h"

#include <QDebug>
#include <QRandomGenerator>

namespace {
const QTime windowStart(4, 0);
const QTime windowEnd(5, 0);
} // namespace

int DailyReloadPlanner::drawSeconds()
{
    return int(QRandomGenerator::system()->bounded(quint64(1800)));
}

void DailyReloadPlanner::plan(int seconds)
{
    m_heureRechargeQuotidien = windowStart.addSecs(qBound(0, seconds, 1799));
    qCDebug(lcPlayer) << "Rechargement quotidien des playlists planifie a"
                      << m_heureRechargeQuotidien.toString(QStringLiteral("hh:mm:ss"));
}

void DailyReloadPlanner::planAtStart(const QDateTime &now, int seconds)
{
    plan(seconds);
    if (now.time() >= windowStart && now.time() < windowEnd)
        m_dateRechargeQuotidien = now.date();
}

DailyReloadPlanner::Action DailyReloadPlanner::tick(const Situation &situation)
{
    const QDate today = situation.now.date();
    const QTime now = situation.now.time();
    if (m_dateRechargeQuotidien == today || now < m_heureRechargeQuotidien || now >= windowEnd
        || !situation.started)
        return Action::None;

    const QString stamp = now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("-->");
    if (situation.powerState == 1) {
        qCDebug(lcPlayer).noquote() << stamp + "Rechargement quotidien ignore : box en POWER_STATE_OFF";
        m_dateRechargeQuotidien = today;
        return Action::SkippedPowerOff;
    }
    // An armed "Haute" timer alone does not defer: between bursts nothing priority is on screen,
    // and a box with a "Haute" player must still drop its expired slides every day.
    if (situation.webAppActive || situation.ticketShown || situation.interruptionSaved) {
        qCDebug(lcPlayer).noquote() << stamp
                + "Rechargement quotidien differe : affichage prioritaire en cours"
                                    << "WebApp=" + PlayerText::boolText(situation.webAppActive)
                                    << "Ticket=" + PlayerText::boolText(situation.ticketShown)
                                    << "Interruption=" + PlayerText::boolText(situation.interruptionSaved);
        return Action::Deferred;
    }
    m_dateRechargeQuotidien = today;
    qCDebug(lcPlayer).noquote() << stamp + "*** Rechargement quotidien des playlists -> updateLuPlayer() ***";
    return Action::Reload;
}
