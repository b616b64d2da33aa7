// The power schedule: it reads the opening hours that the main player file publishes, decides at
// each idle tick whether the display goes to standby or the box wakes (and reboots), and runs the
// standby, wake and reboot states. Boxes without a schedule restart once a night, and a box that
// never reached the clock server reboots once its deadline has passed.
#pragma once

#include "SyncProcedure.h"

#include <QDate>
#include <QHash>

class PowerSchedule : public SyncProcedure
{
    Q_OBJECT
public:
    PowerSchedule(LUSYNC &engine, SyncContext &context);

    QList<int> steps() const override;
    void runStep(int step) override;

    // Loads m_PowerTimeOnOff and m_DayWeek from LUPLAYER/DATA/PLAYER.lupub.
    void readPowerTime();
    // True when it has moved the step machine to standby (525) or to the wake (528).
    bool PowerOnOffManagement();

private:
    using State = void (PowerSchedule::*)();
    static const QHash<int, State> &states();

    void standbyDecided();
    void standbyPause();
    void standbyDisplayOff();
    void wakeDisplayOn();
    void wakeReboot();
    void wakeRebootAgain();
    void rebootRequested();
    void rebootPause();
    void rebootNow();
    void setPower(int state);
    // Stays in the state until more than ticks ticks have passed since m_TimerGeneral was reset.
    bool waiting(int ticks) const;

    QDate m_nightlyRestartDate; // the night whose restart has fired
};
