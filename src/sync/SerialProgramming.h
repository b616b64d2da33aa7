// Serial programming of a box that starts without a serial number: the number comes from the
// production server (or, for one edition, from a counter file kept there), the new identity is
// written and reported, the Linux host is named after it, a default player is installed and the
// start-up starts over. It runs on its own 10-ms timer while the general timer is stopped; any
// failure stops it for good, and the box stays on the synchronisation page.
#pragma once

#include "SyncProcedure.h"

#include <QString>

class TimerProcess;

class SerialProgramming : public SyncProcedure
{
    Q_OBJECT
public:
    // The values of indice_prog, as its log line shows them.
    enum Step : int {
        ChooseNumbering = 0,
        Stop = 110,
        // Counter numbering.
        CounterAddress = 500,
        CounterDownload = 501,
        CounterWaitDownload = 502,
        CounterDownloaded = 503,
        CounterRead = 510,
        CounterIdentity = 511,
        CounterReport = 512,
        CounterWaitReport = 513,
        CounterNext = 514,
        CounterPause = 515,
        CounterUpload = 516,
        CounterWaitUpload = 517,
        CounterHostname = 518,
        CounterTick = 519,
        CounterDefaultPlayer = 520,
        CounterHandBack = 521,
        // Server numbering.
        ServerAsk = 800,
        ServerWaitSerial = 801,
        ServerIdentity = 802,
        ServerReport = 803,
        ServerWaitReport = 804,
        ServerHostname = 805,
        ServerDefaultPlayer = 806,
        ServerHandBack = 807,
    };

    SerialProgramming(LUSYNC &engine, SyncContext &context);

    // The engine's second wait, which this procedure alone uses.
    void setWait(TimerProcess *wait) { m_attenteSerial = wait; }

    // One tick of the serial-programming timer.
    void GuideProgSerialNumber();
    // The worker's serial-number answer.
    void slotInfoNewSerial(const QString &error, const QString &Serial, const QString &shortCode);

private:
    void runStep();
    bool oem() const;
    QString counterName() const;
    void serverWaitSerial();
    void writeIdentity(bool withShortCode);
    void uploadReport();
    void waitUpload(int next);
    void readCounter();
    void nextCounter();
    void nameHost();
    void writeDefaultPlayer();
    void handBack();
    void stop();

    QString m_nouveauSerial;
    QString m_ShortCode;
    QString m_counterUrl;
    TimerProcess *m_attenteSerial = nullptr;
};
