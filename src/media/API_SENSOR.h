// The box's sensor readings (processor temperature, disk and memory use, USB modem, open
// files) for the status record and the remote-control messages. Until the measuring side is
// built, every reading stays empty, as it does on a platform without the sensor tools.
#pragma once

#include <QObject>
#include <QString>

class API_SENSOR : public QObject
{
    Q_OBJECT
public:
    explicit API_SENSOR(QObject *parent = nullptr);

    QString temp() const { return m_temp; }
    QString disk() const { return m_disk; }
    QString usb() const { return m_usb; }
    QString ram() const { return m_ram; }
    QString lsof() const { return m_lsof; }

private:
    QString m_temp;
    QString m_disk;
    QString m_usb;
    QString m_ram;
    QString m_lsof;
};
