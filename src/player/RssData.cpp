#include "RssData.h"

RssData::RssData(QObject *parent)
    : QObject(parent)
{ }

RssData::~RssData() = default;

void RssData::setType(const QStringList &value)
{
    if (m_type == value)
        return;
    m_type = value;
    emit typeChanged();
}

void RssData::setAdress(const QStringList &value)
{
    if (m_adress == value)
        return;
    m_adress = value;
    emit adressChanged();
}

void RssData::setDelay(const QStringList &value)
{
    if (m_delay == value)
        return;
    m_delay = value;
    emit delayChanged();
}
