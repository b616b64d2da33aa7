// The visual synchronisation of a group of boxes: where the group's file names a period of 1 to
// 59 minutes, a check each second asks, once in each minute that is a multiple of the period, for
// the player and slide on screen to be pushed again, so that the group's boxes show them together.
#pragma once

#include <QObject>

class QTimer;

class VisualSynchronisation : public QObject
{
    Q_OBJECT
public:
    explicit VisualSynchronisation(QObject *parent = nullptr);

    // Starts the checks when the group's file exists, and reads its period.
    void start();
    int frequence() const { return m_frequence; }

signals:
    void due();

public slots:
    void check();

private:
    QTimer *m_timerSynchro = nullptr;
    int m_frequence = 0;
    int m_lastMinute = -1;
};
