/*
 * Stores the lists of one zone's time windows and announces their changes. The setters share one
 * pattern: an equal list returns early, otherwise the list is stored and its own signal emitted.
 * Equality covers the texts and their order, so feeding the same playlist again stays silent. No
 * setter looks at another list, so lengths and texts are taken as given.
 */
#include "ScreenData.h"

ScreenData::ScreenData(QObject *parent)
    : QObject(parent)
{ }

ScreenData::~ScreenData() = default;

void ScreenData::setDateDebut(const QStringList &value)
{
    if (m_dateDebut == value)
        return;
    // Stored before the signal, because a directly connected handler reads the list back through
    // the getter and must find the new one.
    m_dateDebut = value;
    emit dateDebutChanged();
}

void ScreenData::setDateFin(const QStringList &value)
{
    if (m_dateFin == value)
        return;
    m_dateFin = value;
    emit dateFinChanged();
}

void ScreenData::setTimeDebut(const QStringList &value)
{
    if (m_timeDebut == value)
        return;
    m_timeDebut = value;
    emit timeDebutChanged();
}

void ScreenData::setTimeFin(const QStringList &value)
{
    if (m_timeFin == value)
        return;
    m_timeFin = value;
    emit timeFinChanged();
}

void ScreenData::setDateDebut2(const QStringList &value)
{
    if (m_dateDebut2 == value)
        return;
    m_dateDebut2 = value;
    emit dateDebut2Changed();
}

void ScreenData::setDateFin2(const QStringList &value)
{
    if (m_dateFin2 == value)
        return;
    m_dateFin2 = value;
    emit dateFin2Changed();
}

void ScreenData::setTimeDebut2(const QStringList &value)
{
    if (m_timeDebut2 == value)
        return;
    m_timeDebut2 = value;
    emit timeDebut2Changed();
}

void ScreenData::setTimeFin2(const QStringList &value)
{
    if (m_timeFin2 == value)
        return;
    m_timeFin2 = value;
    emit timeFin2Changed();
}

void ScreenData::setDayOfWeek(const QStringList &value)
{
    if (m_dayOfWeek == value)
        return;
    m_dayOfWeek = value;
    emit dayOfWeekChanged();
}

void ScreenData::setDayOfWeek2(const QStringList &value)
{
    if (m_dayOfWeek2 == value)
        return;
    m_dayOfWeek2 = value;
    emit dayOfWeek2Changed();
}
