/*
 * Decides whether a player may be shown at a given moment, from up to two daily time windows.
 * validationDeHeure() has evaluerPlageHoraire() judge each window as usable or not and as inside
 * or outside, then combines the two. A window that cannot be read restricts nothing; a refusal
 * takes at least one usable window and none that contains the moment.
 */
#include "PowerTimeGate.h"

#include "PlayerLog.h"
#include "PlayerText.h"

#include <QDebug>

namespace {
const QString timeFormat = QStringLiteral("hh:mm");
} // namespace

PowerTimeGate::Window PowerTimeGate::evaluerPlageHoraire(
    const QStringList &fields, const QString &name, const QTime &now, const QString &today)
{
    Window window;
    if (fields.size() < 2 || fields.at(0).isEmpty() || fields.at(1).isEmpty()) {
        qCDebug(lcPlayer).noquote() << "  " + name << "inexploitable:" << fields;
        return window;
    }
    const QTime start = QTime::fromString(fields.at(0), timeFormat);
    const QTime end = QTime::fromString(fields.at(1), timeFormat);
    // Equal hours count as unusable, not as a whole day. "24:00" is not a valid QTime, so it makes
    // the window unusable too.
    if (!start.isValid() || !end.isValid() || start == end) {
        qCDebug(lcPlayer).noquote() << "  " + name << "heures invalides:" << fields.at(0) << fields.at(1);
        return window;
    }
    bool dayOk = true;
    // Field 2 holds day digits, 1 for Monday to 7 for Sunday: "12345" refuses a Saturday, "6". A
    // missing or empty field allows all days.
    if (fields.size() > 2 && !fields.at(2).isEmpty())
        dayOk = fields.at(2).contains(today);
    // A start later than the end crosses midnight: 22:00 to 06:00 holds 23:30 and 05:00 but not
    // 12:00. The end is included to the exact instant, so 18:00:00 is inside 08:00 to 18:00 and
    // 18:00:30 is not.
    const bool inHours = start < end ? (start <= now && now <= end) : (now >= start || now <= end);
    window.usable = true;
    window.inside = inHours && dayOk;
    qCDebug(lcPlayer).noquote() << "  " + name << start.toString(timeFormat) + "->" + end.toString(timeFormat)
                                << "jours=" + (fields.size() > 2 ? fields.at(2) : QStringLiteral("tous"))
                                << "now=" + now.toString(timeFormat)
                                << "jourOK=" + PlayerText::boolText(dayOk)
                                << "valide=" + PlayerText::boolText(window.inside);
    return window;
}

PowerTimeGate::Decision PowerTimeGate::validationDeHeure(
    int indice, bool initBoucle, const PlayerLists &lists, int indicePlayer, const QDateTime &now)
{
    qCDebug(lcPlayer).noquote() << "ValidationDeHeure indice=" + QString::number(indice)
            + " initBoucle=" + PlayerText::boolText(initBoucle);
    Decision decision;
    // Player 0 is not checked against its hours, nor is an index beyond either list; both get the
    // default decision.
    if (indice < 1 || indice >= lists.powerTimeLIST.size() || indice >= lists.powerTime1LIST.size())
        return decision;

    const QStringList &pt = lists.powerTimeLIST.at(indice);
    const QStringList &pt1 = lists.powerTime1LIST.at(indice);
    qCDebug(lcPlayer) << "  POWERTIME =" << pt;
    qCDebug(lcPlayer) << "  POWERTIME1=" << pt1;
    // Without a first window the second is not looked at, even if it is filled in.
    if (pt.isEmpty() || pt.at(0).isEmpty() || pt.at(0) == QLatin1String("NULL"))
        return decision;

    const QTime time = now.time();
    const QString today = QString::number(now.date().dayOfWeek());
    const Window first = evaluerPlageHoraire(pt, QStringLiteral("POWERTIME"), time, today);
    const Window second = evaluerPlageHoraire(pt1, QStringLiteral("POWERTIME1"), time, today);
    // One usable window is enough to restrict: if POWERTIME is unreadable and POWERTIME1 is 08:00
    // to 12:00, 15:00 is refused.
    if (!first.usable && !second.usable) {
        qCDebug(lcPlayer)
            << "ValidationDeHeure: aucune plage exploitable -> lecture sans restriction horaire";
        return decision;
    }
    if (first.inside || second.inside) {
        qCDebug(lcPlayer) << "UpdateLuPlayerIndice=" << indice;
        return decision;
    }

    qCDebug(lcPlayer) << "ValidationDeHeure: hors plage horaire -> playlist suivante";
    // Set for both outcomes below, so gate() clears the saved index even when no other player
    // follows.
    decision.interruptionRefused = initBoucle;
    const int count = lists.PrioriteLIST.size();
    // Tests the current player's index, not indice: it tells whether the rotation still has a
    // valid place to go on from.
    if (indicePlayer < count) {
        decision.outcome = Outcome::NextPlayer;
    } else {
        qCDebug(lcPlayer).noquote() << "ValidationDeHeure: indicePlayer hors liste ("
                + QString::number(indicePlayer) + "/" + QString::number(count) + "), aucune action";
        decision.outcome = Outcome::OutOfList;
    }
    return decision;
}
