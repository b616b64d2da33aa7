#include "API_COUNTDOWN.h"

API_COUNTDOWN::API_COUNTDOWN(QObject *parent)
    : QObject(parent)
{ }

API_COUNTDOWN::~API_COUNTDOWN() = default;

void API_COUNTDOWN::setHeureDebut(const QString &value)
{
    m_heureDebut = value;
    emit heureDebutChanged();
}

void API_COUNTDOWN::setDateDebut(const QString &value)
{
    m_dateDebut = value;
    emit dateDebutChanged();
}

void API_COUNTDOWN::setHeureFin(const QString &value)
{
    m_heureFin = value;
    emit heureFinChanged();
}

void API_COUNTDOWN::setDateFin(const QString &value)
{
    m_dateFin = value;
    emit dateFinChanged();
}

void API_COUNTDOWN::setCountDown(const QString &value)
{
    m_countDown = value;
    emit countDownChanged();
}

void API_COUNTDOWN::start() { }
void API_COUNTDOWN::GuideStart() { }
