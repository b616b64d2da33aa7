#include "WebPageManager.h"

WebPageManager::WebPageManager(QObject *parent)
    : QObject(parent)
{
    for (auto &data : m_ecran)
        data = new WebPageData(this);
}

WebPageManager::~WebPageManager() = default;
