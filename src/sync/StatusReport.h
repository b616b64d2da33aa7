// The status report: the engine's state, the playlist, the screen power state, the sensor
// readings, the resolution, the platform and versions and the network identity, written as
// DATA/LOG/ftp-status.lupub and uploaded as STATUS.lupub into the box's server folder. A box
// with too many open files restarts itself on the way.
#pragma once

#include "SyncProcedure.h"

#include <QString>
#include <QStringList>

#include <functional>

class StatusReport : public SyncProcedure
{
    Q_OBJECT
public:
    // What the sensor object last measured; empty texts where it measures nothing.
    struct SensorTexts
    {
        QString temp;
        QString disk;
        QString usb;
        QString ram;
        QString lsof; // the count of open files
    };
    using SensorSource = std::function<SensorTexts()>;

    StatusReport(LUSYNC &engine, SyncContext &context);

    // The engine gives its sensor object's readings; tests give their own.
    void setSensorSource(SensorSource source) { m_sensors = std::move(source); }

    void sendStatus();
    // The fifteen values after CONNECT, in the record's order (STATE to MAC).
    QStringList statusItems(const SensorTexts &sensors) const;

signals:
    // The open files passed their bound: the program restarts itself.
    void restartDue();

private:
    SensorSource m_sensors;
};
