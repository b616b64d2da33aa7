#include "PlayerController.h"

#include "PlayerLog.h"

#include <QDebug>

namespace {
constexpr int screenCount = 4;
}

PlayerController::PlayerController(QObject *parent)
    : QObject(parent)
    , m_indexEcrans(screenCount, 0)
    , m_positionsVideo(screenCount, 0)
    , m_tempsEcoules(screenCount, 0)
{ }

bool PlayerController::checkIndex(int screenIndex)
{
    if (screenIndex >= 0 && screenIndex < screenCount)
        return true;
    qCWarning(lcPlayer) << "Index écran invalide:" << screenIndex;
    return false;
}

void PlayerController::emitAllLists()
{
    emit indexEcransChanged();
    emit positionsVideoChanged();
    emit tempsEcoulesChanged();
}

int PlayerController::getIndexEcran(int screenIndex)
{
    return checkIndex(screenIndex) ? m_indexEcrans.at(screenIndex) : 0;
}

void PlayerController::setIndexEcran(int screenIndex, int value)
{
    if (!checkIndex(screenIndex) || m_indexEcrans.at(screenIndex) == value)
        return;
    m_indexEcrans[screenIndex] = value;
    qCDebug(lcPlayer) << " setIndexEcran" << screenIndex + 1 << ":"
                      << "Index=" << value;
    emit indexEcransChanged();
    emit screenDataChanged(screenIndex);
}

int PlayerController::getPositionVideo(int screenIndex)
{
    return checkIndex(screenIndex) ? m_positionsVideo.at(screenIndex) : 0;
}

void PlayerController::setPositionVideo(int screenIndex, int value)
{
    if (!checkIndex(screenIndex) || m_positionsVideo.at(screenIndex) == value)
        return;
    m_positionsVideo[screenIndex] = value;
    emit positionsVideoChanged();
    emit screenDataChanged(screenIndex);
}

int PlayerController::getTempsEcoule(int screenIndex)
{
    return checkIndex(screenIndex) ? m_tempsEcoules.at(screenIndex) : 0;
}

void PlayerController::setTempsEcoule(int screenIndex, int value)
{
    if (!checkIndex(screenIndex) || m_tempsEcoules.at(screenIndex) == value)
        return;
    m_tempsEcoules[screenIndex] = value;
    emit tempsEcoulesChanged();
    emit screenDataChanged(screenIndex);
}

ScreenStatus PlayerController::status() const
{
    ScreenStatus status;
    for (int k = 0; k < ScreenStatus::zoneCount; ++k) {
        status.slideIndex[k] = m_indexEcrans.at(k);
        status.videoPosition[k] = m_positionsVideo.at(k);
        status.elapsedTime[k] = m_tempsEcoules.at(k);
    }
    return status;
}

void PlayerController::restoreStatus(const ScreenStatus &status)
{
    for (int k = 0; k < ScreenStatus::zoneCount; ++k)
        setIndexEcran(k, status.slideIndex[k]);
    for (int k = 0; k < ScreenStatus::zoneCount; ++k)
        setPositionVideo(k, status.videoPosition[k]);
    for (int k = 0; k < ScreenStatus::zoneCount; ++k)
        setTempsEcoule(k, status.elapsedTime[k]);
}

void PlayerController::resetAllScreens()
{
    m_indexEcrans.fill(0);
    m_positionsVideo.fill(0);
    m_tempsEcoules.fill(0);
    emitAllLists();
}

void PlayerController::resetScreen(int screenIndex)
{
    updateScreen(screenIndex, 0, 0, 0);
}

void PlayerController::captureCurrentStatus()
{
    qCDebug(lcPlayer) << "=== Status des écrans ===";
    for (int i = 0; i < screenCount; ++i) {
        qCDebug(lcPlayer) << "Écran" << i + 1 << ":"
                          << "Index=" << m_indexEcrans.at(i) << "Position=" << m_positionsVideo.at(i)
                          << "Temps=" << m_tempsEcoules.at(i);
    }
}

void PlayerController::updateScreen(int screenIndex, int index, int position, int temps)
{
    if (!checkIndex(screenIndex))
        return;
    m_indexEcrans[screenIndex] = index;
    m_positionsVideo[screenIndex] = position;
    m_tempsEcoules[screenIndex] = temps;
    emitAllLists();
    emit screenDataChanged(screenIndex);
}
