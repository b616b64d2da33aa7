// The screen resolution check of a Pi 3 or 4, on its own one-second timer from the start-up on:
// xrandr lists the outputs and modes, and the check sets the configured resolution on the output
// that carries the screen (switching the other one off), adds a missing 1920x1080 mode, spans
// two screens, or reboots a box that came up in 640x480. Without the wanted mode it tries again a
// period later. It also ends the external video program by the PID it leaves.
#pragma once

#include "ConnectionRules.h"
#include "SyncProcedure.h"

#include <QString>

class ResolutionCheck : public SyncProcedure
{
    Q_OBJECT
public:
    ResolutionCheck(LUSYNC &engine, SyncContext &context);

    // One step per tick of the verification timer.
    void slotVerificationResolution();
    // The relaunch timer's end: the check runs again from its start.
    void slotRelanceResolution();
    void stopVideoProcess();

    QString wantedResolution() const { return m_nouvelleResolution; }
    int relaunchCount() const { return m_relaunchCount; }
    int step() const { return indice_verificationResolution; }

private:
    enum Step {
        ListModes = 0,
        ReadModes = 1,
        LogModes = 2,
        ChooseRoute = 3,
        Relaunch = 10,
        CheckHdmi1 = 20,
        FindHdmi1Mode = 21,
        Hdmi2Off = 22,
        SetHdmi1 = 23,
        WaitHdmi1 = 24,
        CheckHdmi2 = 30,
        FindHdmi2Mode = 31,
        Hdmi1Off = 32,
        SetHdmi2 = 33,
        StartHdmi2Wait = 34,
        WaitHdmi2 = 35,
        DualScreen = 40,
        SmallModeWait = 50,
        SmallModeReboot = 51,
        AddFullHdMode = 60,
        Stop = 110,
    };

    void runStep(int step);
    void listModes();
    void readModes();
    void logModes() const;
    void chooseRoute();
    void relaunch();
    void checkOutput(const QStringList &modes, int current, Step next);
    void findHdmi1Mode();
    void reprogrammingDone();
    void stop();

    int indice_verificationResolution = ListModes;
    ConnectionRules::XrandrScreens m_screens;
    QString m_nouvelleResolution;
    int m_relaunchCount = 0;
};
