#include "RssManager.h"

RssManager::RssManager(QObject *parent)
    : QObject(parent)
{
    for (auto &data : m_ecran)
        data = new RssData(this);
}

RssManager::~RssManager() = default;
