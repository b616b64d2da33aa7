// The Wi-Fi scan and the access point of a box without network: the networks in reach, listed
// for the control server, and the sibling service asked to open an access point for a while.
// The connection check runs both one step per tick.
#pragma once

#include "SyncProcedure.h"

#include <QProcess>
#include <QString>

class WifiAccess : public SyncProcedure
{
    Q_OBJECT
public:
    WifiAccess(LUSYNC &engine, SyncContext &context);
    ~WifiAccess() override;

    // False while the scan runs; true once it has finished (list sent, time-out, refusal, or a
    // platform without Wi-Fi).
    bool verificationListSSID();
    // False while the access point is asked for; true once the procedure has finished.
    bool accessPoint();
    // The next step of the access point finishes it, without closing it.
    void slotNewMessage();

    void readResultCommandListSSID();
    void finishedListSSID(int exitCode, QProcess::ExitStatus exitStatus);

    QString scanText() const { return m_messageListSSID; }

private:
    enum ScanStep { StartScan = 0, WaitScan = 1, ScanSent = 2 };
    enum AccessPointStep {
        AskOpen = 0,
        WaitOpen = 1,
        KeepOpen = 2,
        WaitOpenLonger = 3,
        AskClose = 100,
        WaitClose = 101,
        Abandoned = 10, // what slotNewMessage sets
    };

    bool startScan();
    bool scanEnded();

    int indice_listSSID = StartScan;
    int indice_TentativesSSID = 0; // never reset: one retry per program run
    QProcess *m_processSSID = nullptr;
    QString m_messageListSSID;
    bool m_scanFinished = false;
};
