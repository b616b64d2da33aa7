// The rule that decides whether a slide plays on a given day (switched on, inside one of its
// two date ranges, on one of its two weekday lists), and the two list operations built on it:
// turning SLIDEENABLE into a filter list, and applying such a filter list to any per-slide list.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace SlideFilter {

// todayDow: the weekday of today as one digit, "1" Monday to "7" Sunday.
bool isSlideActiveForDate(const QDate &today, QStringView todayDow, QStringView dateDebut,
    QStringView dateFin, QStringView dateDebut2, QStringView dateFin2, QStringView joursSemaine,
    QStringView joursSemaine2);

// One entry per listOFF entry: the entry itself when the slide plays today, else "OFF".
QStringList removeSlideOFF(const QStringList &listOFF, const QStringList &listDateDebut,
    const QStringList &listDateFin, const QStringList &listDateDebut2, const QStringList &listDateFin2,
    const QStringList &listJoursSemaine, const QStringList &listJoursSemaine2, const QDate &today);

// The entries of listSlide whose filter entry is not "OFF"; entries beyond the filter stay.
QStringList removeSlideOFF(const QStringList &listSlide, const QStringList &listOFF);

// The same filter as a mask, true where the slide stays, computed on views of the file's
// texts so that a reload builds no text per slide.
using Parts = QList<QStringView>;
std::vector<bool> keepMask(const Parts &listOFF, const Parts &listDateDebut, const Parts &listDateFin,
    const Parts &listDateDebut2, const Parts &listDateFin2, const Parts &listJoursSemaine,
    const Parts &listJoursSemaine2, const QDate &today);

inline QString weekdayDigit(const QDate &date)
{
    return QString::number(date.dayOfWeek());
}
// "dd/MM/yyyy"; an invalid date for anything else.
QDate parseDate(QStringView text);

} // namespace SlideFilter
