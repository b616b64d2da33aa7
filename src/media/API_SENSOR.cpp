#include "API_SENSOR.h"

#include "ChildObjects.h"
#include "MediaLog.h"
#include "PlatformTable.h"
#include "ProcessRunner.h"
#include "SensorParsing.h"
#include "StartupValues.h"
#include "WidgetSettings.h"

#include <QDebug>

namespace {
// The boards whose tools this object reads.
bool measuresOn(const QString &platform)
{
    return PlatformTable::forName(platform).has(PlatformFact::ReadsBoardSensors);
}

QByteArray upToNul(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}
} // namespace

API_SENSOR::API_SENSOR(QObject *parent, int slowMs, int fastMs)
    : QObject(parent)
{
    if (!measuresOn(StartupValues::platformName()))
        return;
    m_tempProcess = makeProcess(&API_SENSOR::readResultCommandOmx, &API_SENSOR::finished);
    m_diskProcess = makeProcess(&API_SENSOR::readResultCommandOmxDisk, &API_SENSOR::finishedDisk);
    m_usbProcess = makeProcess(&API_SENSOR::readResultCommandOmxUsb, &API_SENSOR::finishedUsb);
    m_ramProcess = makeProcess(&API_SENSOR::readResultCommandOmxRam, &API_SENSOR::finishedRam);
    m_lsofProcess = makeProcess(&API_SENSOR::readResultCommandOmxlsof, &API_SENSOR::finishedlsof);
    m_slow
        = ChildObjects::makeTimer(this, slowMs, ChildObjects::Shot::Repeating, &API_SENSOR::GuideRecupInfo);
    m_fast
        = ChildObjects::makeTimer(this, fastMs, ChildObjects::Shot::Repeating, &API_SENSOR::GuideRecupInfo);
    m_slow->start();
    m_fast->start();
    m_step = 0;
    m_lsof = QStringLiteral("0");
}

API_SENSOR::~API_SENSOR()
{
    for (QProcess *process : { m_tempProcess, m_diskProcess, m_usbProcess, m_ramProcess, m_lsofProcess })
        ChildObjects::endChild(process, this, 1000);
}

QProcess *API_SENSOR::makeProcess(
    void (API_SENSOR::*reader)(), void (API_SENSOR::*end)(int, QProcess::ExitStatus))
{
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    connect(process, &QProcess::readyReadStandardOutput, this, reader);
    connect(process, &QProcess::finished, this, end);
    return process;
}

void API_SENSOR::GuideRecupInfo()
{
    switch (m_step) {
    case 0:
        ProcessRunner::start(m_tempProcess, QStringLiteral("vcgencmd"), { QStringLiteral("measure_temp") });
        m_step = 1;
        break;
    case 1:
        ProcessRunner::start(m_diskProcess, QStringLiteral("df"), {});
        m_step = 2;
        break;
    case 2:
        setReading(m_usb, QString(), &API_SENSOR::usbChanged);
        ProcessRunner::start(m_usbProcess, QStringLiteral("lsusb"), {});
        m_step = 3;
        break;
    case 3:
        setReading(m_ram, QString(), &API_SENSOR::ramChanged);
        ProcessRunner::start(m_ramProcess, QStringLiteral("free"), {});
        m_step = 4;
        break;
    case 4:
        m_lsof.clear();
        // A run still going on keeps its count: only a new run starts from zero.
        if (m_lsofProcess->state() == QProcess::NotRunning) {
            m_lsofPieces = 0;
            ProcessRunner::start(m_lsofProcess, WidgetSettings::lsofPath(), {});
        }
        m_step = 0;
        m_fast->stop();
        break;
    default:
        m_step = 0;
        m_fast->stop();
        break;
    }
}

void API_SENSOR::setReading(QString &field, const QString &value, void (API_SENSOR::*notify)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*notify)();
}

void API_SENSOR::parseSensorOutput(const QString &text)
{
    const SensorParsing::Readings readings = SensorParsing::parse(text);
    if (!readings.temp.isEmpty())
        setReading(m_temp, readings.temp, &API_SENSOR::tempChanged);
    if (!readings.disk.isEmpty()) {
        qCDebug(lcMedia).noquote() << text;
        setReading(m_disk, readings.disk, &API_SENSOR::diskChanged);
    }
    if (!readings.ram.isEmpty())
        setReading(m_ram, readings.ram, &API_SENSOR::ramChanged);
    if (readings.huawei)
        setReading(m_usb, QStringLiteral("Huawei"), &API_SENSOR::usbChanged);
}

void API_SENSOR::readAndParse(QProcess *process, const char *label)
{
    const QByteArray bytes = upToNul(process->readAllStandardOutput());
    parseSensorOutput(QString::fromLatin1(bytes));
    qCDebug(lcMedia).noquote() << QString::fromLatin1(label) + QString::fromLatin1(bytes);
}

void API_SENSOR::readResultCommandOmx()
{
    readAndParse(m_tempProcess, "Temp->readyOut: ");
}
void API_SENSOR::readResultCommandOmxDisk()
{
    readAndParse(m_diskProcess, "Disk->readyOut: ");
}
void API_SENSOR::readResultCommandOmxUsb()
{
    readAndParse(m_usbProcess, "Usb->readyOut: ");
}
void API_SENSOR::readResultCommandOmxRam()
{
    readAndParse(m_ramProcess, "Ram->readyOut: ");
}

void API_SENSOR::readResultCommandOmxlsof()
{
    m_lsofPieces += SensorParsing::linePieces(m_lsofProcess->readAllStandardOutput());
}

void API_SENSOR::endTool(QProcess *process, const char *label, int exitCode)
{
    qCDebug(lcMedia).noquote() << QString::fromLatin1(label) + QString::number(exitCode);
    process->close();
}

void API_SENSOR::finished(int exitCode, QProcess::ExitStatus)
{
    endTool(m_tempProcess, "Temp->Finished: ", exitCode);
}

void API_SENSOR::finishedDisk(int exitCode, QProcess::ExitStatus)
{
    endTool(m_diskProcess, "Disk->Finished: ", exitCode);
}

void API_SENSOR::finishedUsb(int exitCode, QProcess::ExitStatus)
{
    endTool(m_usbProcess, "Usb->Finished: ", exitCode);
}

void API_SENSOR::finishedRam(int exitCode, QProcess::ExitStatus)
{
    endTool(m_ramProcess, "Ram->Finished: ", exitCode);
}

void API_SENSOR::finishedlsof(int exitCode, QProcess::ExitStatus)
{
    qCDebug(lcMedia).noquote() << QStringLiteral("lsof->Finished: ") + QString::number(exitCode);
    // Output still buffered when the end is reported belongs to this run.
    if (m_lsofProcess->bytesAvailable() > 0)
        readResultCommandOmxlsof();
    m_lsof = QString::number(m_lsofPieces);
    qCDebug(lcMedia).noquote() << QStringLiteral("lsof->FileNumber: ") + m_lsof;
    emit lsofChanged();
    m_lsofProcess->close();
}
