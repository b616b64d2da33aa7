/*
 * Creates the four zone objects as children, which Qt deletes.
 */
#include "ScreenTimeManager.h"

ScreenTimeManager::ScreenTimeManager(QObject *parent)
    : QObject(parent)
{
    for (auto &data : m_ecran)
        data = new ScreenData(this);
}

ScreenTimeManager::~ScreenTimeManager() = default;
