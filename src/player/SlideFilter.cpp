#include "SlideFilter.h"

#include "PlayerLog.h"
#include "PlayerText.h"

#include <QDebug>

namespace {
// A range that is set but does not parse counts as containing today.
bool rangeContains(const QDate &today, QStringView debut, QStringView fin)
{
    const QDate d = SlideFilter::parseDate(debut);
    const QDate f = SlideFilter::parseDate(fin);
    if (!d.isValid() || !f.isValid())
        return true;
    if (f < d) // a range that wraps: every day from the start on, and every day up to the end
        return today >= d || today <= f;
    return d <= today && today <= f;
}

int twoDigits(QStringView text, int at)
{
    return (text.at(at).unicode() - '0') * 10 + (text.at(at + 1).unicode() - '0');
}
} // namespace

QDate SlideFilter::parseDate(QStringView text)
{
    // Player files hold thousands of dates: the usual exact form is read directly, anything
    // else goes through the general parser.
    if (text.size() == 10 && text.at(2) == QLatin1Char('/') && text.at(5) == QLatin1Char('/')) {
        bool digits = true;
        for (int i : { 0, 1, 3, 4, 6, 7, 8, 9 })
            digits = digits && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9';
        if (digits) {
            const int year = twoDigits(text, 6) * 100 + twoDigits(text, 8);
            return QDate(year, twoDigits(text, 3), twoDigits(text, 0));
        }
    }
    if (text.isEmpty())
        return QDate();
    return QDate::fromString(text.toString(), QStringLiteral("dd/MM/yyyy"));
}

bool SlideFilter::isSlideActiveForDate(const QDate &today, QStringView todayDow, QStringView dateDebut,
    QStringView dateFin, QStringView dateDebut2, QStringView dateFin2, QStringView joursSemaine,
    QStringView joursSemaine2)
{
    const bool has1 = !PlayerText::isUnset(dateDebut);
    const bool ok1 = !has1 || rangeContains(today, dateDebut, dateFin);
    const bool has2 = !PlayerText::isUnset(dateDebut2);
    const bool ok2 = !has2 || rangeContains(today, dateDebut2, dateFin2);
    const bool hasDow1 = !PlayerText::isUnset(joursSemaine);
    const bool okDow1 = !hasDow1 || joursSemaine.contains(todayDow);
    const bool hasDow2 = !PlayerText::isUnset(joursSemaine2);
    const bool okDow2 = !hasDow2 || joursSemaine2.contains(todayDow);

    // The two ranges and the two weekday lists combine independently of each other.
    const bool dateOk = (has1 && ok1) || (has2 && ok2) || (!has1 && !has2);
    const bool dowOk = (hasDow1 && okDow1) || (hasDow2 && okDow2) || (!hasDow1 && !hasDow2);
    const bool active = dateOk && dowOk;

    qCDebug(lcPlayer).noquote() << "    isSlideActiveForDate today="
            + today.toString(QStringLiteral("dd/MM/yyyy")) + "(dow=" + todayDow.toString() + ")"
            + " | plage1[" + dateDebut.toString() + "->" + dateFin.toString()
            + "] has=" + PlayerText::boolText(has1) + " ok=" + PlayerText::boolText(ok1) + " | plage2["
            + dateDebut2.toString() + "->" + dateFin2.toString() + "] has=" + PlayerText::boolText(has2)
            + " ok=" + PlayerText::boolText(ok2) + " | dow1=" + joursSemaine.toString()
            + " has=" + PlayerText::boolText(hasDow1) + " ok=" + PlayerText::boolText(okDow1)
            + " | dow2=" + joursSemaine2.toString() + " has=" + PlayerText::boolText(hasDow2)
            + " ok=" + PlayerText::boolText(okDow2);
    qCDebug(lcPlayer).noquote() << "    -> dateOk=" + PlayerText::boolText(dateOk)
            + " dowOk=" + PlayerText::boolText(dowOk) + " active=" + PlayerText::boolText(active);
    return active;
}

namespace {
template <typename List>
std::vector<bool> mask(const List &listOFF, const List &listDateDebut, const List &listDateFin,
    const List &listDateDebut2, const List &listDateFin2, const List &listJoursSemaine,
    const List &listJoursSemaine2, const QDate &today)
{
    const QString todayDow = SlideFilter::weekdayDigit(today);
    qCDebug(lcPlayer).noquote() << "removeSlideOFF (enrichi) - listOFF.size=" << listOFF.size()
                                << " listDateDebut.size=" << listDateDebut.size()
                                << " listDateFin.size=" << listDateFin.size()
                                << " listDateDebut2.size=" << listDateDebut2.size()
                                << " listDateFin2.size=" << listDateFin2.size()
                                << " listJoursSemaine.size=" << listJoursSemaine.size()
                                << " listJoursSemaine2.size=" << listJoursSemaine2.size();
    std::vector<bool> keep;
    keep.reserve(std::size_t(listOFF.size()));
    for (int i = 0; i < listOFF.size(); ++i) {
        const QStringView enable = listOFF.at(i);
        if (enable == QLatin1String("OFF")) {
            qCDebug(lcPlayer).noquote() << "  Slide[" + QString::number(i) + "] déjà OFF (SLIDEENABLE=OFF)";
            keep.push_back(false);
            continue;
        }
        qCDebug(lcPlayer).noquote() << "  Slide[" + QString::number(i) + "] SLIDEENABLE=" + enable.toString()
                + " - évaluation date/jour:";
        // A list shorter than SLIDEENABLE reads as empty texts for the slides it lacks.
        keep.push_back(SlideFilter::isSlideActiveForDate(today, todayDow, listDateDebut.value(i),
            listDateFin.value(i), listDateDebut2.value(i), listDateFin2.value(i), listJoursSemaine.value(i),
            listJoursSemaine2.value(i)));
    }
    return keep;
}

QString filterText(const QStringView enable, bool keep)
{
    return keep ? enable.toString() : QStringLiteral("OFF");
}
} // namespace

std::vector<bool> SlideFilter::keepMask(const Parts &listOFF, const Parts &listDateDebut,
    const Parts &listDateFin, const Parts &listDateDebut2, const Parts &listDateFin2,
    const Parts &listJoursSemaine, const Parts &listJoursSemaine2, const QDate &today)
{
    const std::vector<bool> keep = mask(listOFF, listDateDebut, listDateFin, listDateDebut2, listDateFin2,
        listJoursSemaine, listJoursSemaine2, today);
    if (lcPlayer().isDebugEnabled()) {
        QStringList filter;
        for (int i = 0; i < listOFF.size(); ++i)
            filter.append(filterText(listOFF.at(i), keep[std::size_t(i)]));
        qCDebug(lcPlayer).noquote() << "removeSlideOFF (enrichi) - enrichedFilter=" << filter;
    }
    return keep;
}

QStringList SlideFilter::removeSlideOFF(const QStringList &listOFF, const QStringList &listDateDebut,
    const QStringList &listDateFin, const QStringList &listDateDebut2, const QStringList &listDateFin2,
    const QStringList &listJoursSemaine, const QStringList &listJoursSemaine2, const QDate &today)
{
    const std::vector<bool> keep = mask(listOFF, listDateDebut, listDateFin, listDateDebut2, listDateFin2,
        listJoursSemaine, listJoursSemaine2, today);
    QStringList filter;
    filter.reserve(listOFF.size());
    for (int i = 0; i < listOFF.size(); ++i)
        filter.append(keep[std::size_t(i)] ? listOFF.at(i) : QStringLiteral("OFF"));
    qCDebug(lcPlayer).noquote() << "removeSlideOFF (enrichi) - enrichedFilter=" << filter;
    return filter;
}

QStringList SlideFilter::removeSlideOFF(const QStringList &listSlide, const QStringList &listOFF)
{
    QStringList kept;
    kept.reserve(listSlide.size());
    for (int i = 0; i < listSlide.size(); ++i) {
        if (i >= listOFF.size() || listOFF.at(i) != QLatin1String("OFF"))
            kept.append(listSlide.at(i));
    }
    return kept;
}
