// The sensor readings of a Raspberry Pi box: processor temperature, root file-system use, a
// Huawei USB modem, memory and the number of open files, one system tool per timer tick in a
// fixed cycle. On every other platform it runs nothing and every reading is an empty text.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <memory>

class API_SENSOR : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString temp READ temp NOTIFY tempChanged)
    Q_PROPERTY(QString disk READ disk NOTIFY diskChanged)
    Q_PROPERTY(QString usb READ usb NOTIFY usbChanged)
    Q_PROPERTY(QString ram READ ram NOTIFY ramChanged)
    Q_PROPERTY(QString lsof READ lsof NOTIFY lsofChanged)

public:
    // A step a minute, and a first cycle a second apart, unless a test shortens them.
    explicit API_SENSOR(QObject *parent = nullptr, int slowMs = 60000, int fastMs = 1000);
    ~API_SENSOR() override;

    QString temp() const { return m_temp; }
    QString disk() const { return m_disk; }
    QString usb() const { return m_usb; }
    QString ram() const { return m_ram; }
    QString lsof() const { return m_lsof; }
    bool isMeasuring() const { return m_slow != nullptr; }
    bool isFastTimerActive() const { return m_fast && m_fast->isActive(); }

    void parseSensorOutput(const QString &text);

signals:
    void tempChanged();
    void diskChanged();
    void usbChanged();
    void ramChanged();
    void lsofChanged();

public slots:
    void GuideRecupInfo();
    void readResultCommandOmx();
    void readResultCommandOmxDisk();
    void readResultCommandOmxUsb();
    void readResultCommandOmxRam();
    void readResultCommandOmxlsof();
    void finished(int exitCode, QProcess::ExitStatus exitStatus);
    void finishedDisk(int exitCode, QProcess::ExitStatus exitStatus);
    void finishedUsb(int exitCode, QProcess::ExitStatus exitStatus);
    void finishedRam(int exitCode, QProcess::ExitStatus exitStatus);
    void finishedlsof(int exitCode, QProcess::ExitStatus exitStatus);

private:
    QProcess *makeProcess(void (API_SENSOR::*reader)(), void (API_SENSOR::*end)(int, QProcess::ExitStatus));
    void readAndParse(QProcess *process, const char *label);
    void endTool(QProcess *process, const char *label, int exitCode);
    void setReading(QString &field, const QString &value, void (API_SENSOR::*notify)());

    QString m_temp;
    QString m_disk;
    QString m_usb;
    QString m_ram;
    QString m_lsof;

    QProcess *m_tempProcess = nullptr;
    QProcess *m_diskProcess = nullptr;
    QProcess *m_usbProcess = nullptr;
    QProcess *m_ramProcess = nullptr;
    QProcess *m_lsofProcess = nullptr;
    QTimer *m_slow = nullptr;
    QTimer *m_fast = nullptr;
    int m_step = 0;
    // lsof prints hundreds of thousands of lines: only their count is kept.
    qint64 m_lsofPieces = 0;
};
