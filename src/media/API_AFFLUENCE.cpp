#include "API_AFFLUENCE.h"

API_AFFLUENCE::API_AFFLUENCE(QObject *parent)
    : QObject(parent)
{ }

API_AFFLUENCE::~API_AFFLUENCE() = default;

void API_AFFLUENCE::setIdGroup(const QString &value)
{
    m_idGroup = value;
    emit idGroupChanged();
}

void API_AFFLUENCE::setPourcentAffluence(const QString &value)
{
    m_pourcentAffluence = value;
    emit pourcentAffluenceChanged();
}

void API_AFFLUENCE::setColorAffluence(const QString &value)
{
    m_colorAffluence = value;
    emit colorAffluenceChanged();
}

void API_AFFLUENCE::setTextAffluence(const QString &value)
{
    m_textAffluence = value;
    emit textAffluenceChanged();
}

void API_AFFLUENCE::GuideRecupInfo() { }
void API_AFFLUENCE::infoAffluencePost(const QString &) { }
