#include "ScrollingTextManager.h"

ScrollingTextManager::ScrollingTextManager(QObject *parent)
    : QObject(parent)
{
    for (auto &data : m_ecran)
        data = new ScrollingTextData(this);
}

ScrollingTextManager::~ScrollingTextManager() = default;
