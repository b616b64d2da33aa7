// Where playback stands on each of the four screen zones (slide index, video position, elapsed
// time), written by the player page while it plays, so that an interruption can save it and
// put it back afterwards. Screen indices run from 0 to 3; any other index is refused.
#pragma once

#include "ScreenStatus.h"

#include <QList>
#include <QObject>

class PlayerController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<int> indexEcrans READ indexEcrans NOTIFY indexEcransChanged)
    Q_PROPERTY(QList<int> positionsVideo READ positionsVideo NOTIFY positionsVideoChanged)
    Q_PROPERTY(QList<int> tempsEcoules READ tempsEcoules NOTIFY tempsEcoulesChanged)

public:
    explicit PlayerController(QObject *parent = nullptr);

    QList<int> indexEcrans() const { return m_indexEcrans; }
    QList<int> positionsVideo() const { return m_positionsVideo; }
    QList<int> tempsEcoules() const { return m_tempsEcoules; }
    // The four zones' status at once, and its return: slide indices, then video positions, then
    // elapsed times.
    ScreenStatus status() const;
    void restoreStatus(const ScreenStatus &status);

signals:
    void indexEcransChanged();
    void positionsVideoChanged();
    void tempsEcoulesChanged();
    void screenDataChanged(int screenIndex);

public slots:
    int getIndexEcran(int screenIndex);
    void setIndexEcran(int screenIndex, int value);
    int getPositionVideo(int screenIndex);
    void setPositionVideo(int screenIndex, int value);
    int getTempsEcoule(int screenIndex);
    void setTempsEcoule(int screenIndex, int value);
    void resetAllScreens();
    void resetScreen(int screenIndex);
    void captureCurrentStatus();
    void updateScreen(int screenIndex, int index, int position, int temps);

private:
    static bool checkIndex(int screenIndex);
    void emitAllLists();

    QList<int> m_indexEcrans;
    QList<int> m_positionsVideo;
    QList<int> m_tempsEcoules;
};
