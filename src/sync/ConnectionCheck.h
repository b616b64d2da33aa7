// The connection check of each start-up pass: an IP address, a writable data root, the
// download speed from the server, the remote-control channel, the camera, a TV on HDMI-CEC, and
// on Windows a forced window geometry that must match the screen. It fills the page's diagnostic
// texts as it goes. Without a network it runs the start-up again twice, then asks for the access
// point, sets the clock from the stored date and reports the missing connection.
#pragma once

#include "SyncProcedure.h"

#include <QStringList>

class ConnectionCheck : public SyncProcedure
{
    Q_OBJECT
public:
    ConnectionCheck(LUSYNC &engine, SyncContext &context);

    // One step per call: false while the check runs, true once it has finished.
    bool verificationConnexion();

    int ipRetries() const { return m_ipRetries; }

private:
    enum Step {
        ClearMessages = 0,
        ScanWifi = 1,
        WriteTest = 2,
        ShowServer = 3,
        StartSpeedTest = 4,
        WaitSpeedTest = 5,
        ShowSpeed = 6,
        OpenChannel = 7,
        LookForCamera = 8,
        CameraState = 9,
        StartCecScan = 10,
        WaitCecScan = 11,
        Finished = 12,
        NoConnection = 110,
        NoAddress = 200,
        WaitNoAddress = 201,
        MismatchPause = 300,
        StopService = 301,
        QuitProgram = 302,
    };

    bool runStep(int &step);
    void writeTest();
    void waitSpeedTest(int &step);
    void showSpeed();
    void startCecScan();
    void waitCecScan(int &step);
    bool noConnection();
    void waitNoAddress(int &step);
    bool finish();

    int m_ipRetries = 0; // never reset: at most two restarts per program run
    int m_downloadTicks = 0;
    QStringList m_messages; // sent at the end; no step fills it
};
