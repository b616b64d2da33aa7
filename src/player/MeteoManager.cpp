#include "MeteoManager.h"

MeteoManager::MeteoManager(QObject *parent)
    : QObject(parent)
{
    for (auto &data : m_ecran)
        data = new MeteoData(this);
}

MeteoManager::~MeteoManager() = default;
