#include "WifiAccess.h"

#include "ChildObjects.h"
#include "ConnectionRules.h"
#include "LUSYNC.h"
#include "OutsideText.h"
#include "PlatformTable.h"
#include "ProcessRunner.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TimerProcess.h"
#include "classVersion.h"

#include <QDebug>
#include <QMetaEnum>

namespace {
const QString kScanCommand = QStringLiteral("sudo iwlist wlan0 scan | grep ESSID");
// A listing past this is not kept: a few dozen names fit many times over.
const int kMostListing = 256 * 1024;

bool isVanto()
{
    return classVersion::Marque() == QLatin1String("VANTO");
}

bool scansWifi()
{
    return PlatformTable::current().has(SyncService::ScansWifi);
}
} // namespace

WifiAccess::WifiAccess(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
    , m_processSSID(ChildObjects::makeProcess(this))
{
    m_processSSID->setProcessChannelMode(QProcess::MergedChannels);
    // The scan is a pipeline: a time-out ends all of it.
    ChildObjects::ownProcessGroup(m_processSSID);
    connect(m_processSSID, &QProcess::readyReadStandardOutput, this, &WifiAccess::readResultCommandListSSID);
    connect(m_processSSID, &QProcess::finished, this, &WifiAccess::finishedListSSID);
    connect(m_processSSID, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finishedListSSID(-1, QProcess::CrashExit);
    });
}

WifiAccess::~WifiAccess()
{
    ChildObjects::killGroup(m_processSSID);
    ChildObjects::endChild(m_processSSID, this);
}

// ---------------------------------------------------------------------------------------------
// The Wi-Fi scan

bool WifiAccess::verificationListSSID()
{
    qCDebug(lcSync).noquote() << "indice_listSSID:" << indice_listSSID;
    switch (indice_listSSID) {
    case StartScan:
        return startScan();
    case WaitScan:
        return scanEnded();
    default:
        qCDebug(lcSync).noquote() << "verificationListSSID-->TERMINE!!!";
        indice_listSSID = StartScan;
        return true;
    }
}

bool WifiAccess::startScan()
{
    if (!scansWifi()) {
        qCDebug(lcSync).noquote() << "STOP";
        return true;
    }
    m_ctx.m_wait->start(SyncSettings::period(SyncSettings::WifiScanLimit));
    m_scanFinished = false;
    m_messageListSSID.clear();
    qCDebug(lcSync).noquote() << kScanCommand;
    ProcessRunner::start(m_processSSID, QStringLiteral("bash"), { QStringLiteral("-c"), kScanCommand });
    indice_listSSID = WaitScan;
    return false;
}

bool WifiAccess::scanEnded()
{
    if (!m_scanFinished) {
        if (m_ctx.m_wait->isFinished() != 1)
            return false;
        qCDebug(lcSync).noquote() << "verificationListSSID-->TIMEOUT!!!";
        // A hung scan would hold the process for the next check.
        ChildObjects::killGroup(m_processSSID);
        indice_listSSID = StartScan;
        return true;
    }
    if (m_messageListSSID.contains(QLatin1String("Interface doesn't support scanning"))) {
        qCDebug(lcSync).noquote() << "indice_TentativesSSID=" << indice_TentativesSSID;
        indice_listSSID = StartScan;
        if (indice_TentativesSSID >= 1) {
            qCDebug(lcSync).noquote() << "verificationListSSID-->STOP!!!";
            return true;
        }
        qCDebug(lcSync).noquote() << "verificationListSSID-->RETRY!!!";
        indice_TentativesSSID += 1;
        return false;
    }
    qCDebug(lcSync).noquote() << "m_messageListSSID=" << OutsideText::forLog(m_messageListSSID);
    const QStringList list = ConnectionRules::ssidList(m_messageListSSID);
    for (int i = 0; i < list.size(); ++i)
        qCDebug(lcSync).noquote() << QStringLiteral("list[%1]=").arg(i) + OutsideText::forLog(list.at(i));
    emit m_engine.signalListSsid(list);
    indice_listSSID = ScanSent;
    return false;
}

void WifiAccess::readResultCommandListSSID()
{
    const QByteArray bytes = m_processSSID->readAllStandardOutput();
    qCDebug(lcSync).noquote() << "CmdLine->m_messageListSSID: " + OutsideText::forLog(bytes);
    // The whole run's output: a listing read in two chunks loses no network.
    const QString text = QString::fromLocal8Bit(bytes);
    m_messageListSSID += text.left(qMax<qsizetype>(kMostListing - m_messageListSSID.size(), 0));
}

void WifiAccess::finishedListSSID(int exitCode, QProcess::ExitStatus exitStatus)
{
    readResultCommandListSSID();
    m_scanFinished = true;
    qCDebug(lcSync).noquote() << "CmdLine->commandListSSIDFinished: " << exitCode
                              << QMetaEnum::fromType<QProcess::ExitStatus>().valueToKey(exitStatus);
}

// ---------------------------------------------------------------------------------------------
// The access point

bool WifiAccess::accessPoint()
{
    int &step = m_ctx.indice_accesspoint;
    qCDebug(lcSync).noquote() << "indice_accesspoint:" << step;
    TimerProcess &wait = *m_ctx.m_wait;
    switch (step) {
    case AskOpen: {
        const QString ip = m_engine.ipAddress();
        // The box's own address on its access point asks again.
        if (!scansWifi() || !(SyncContext::isUnset(ip) || ip == QLatin1String("192.168.4.1")))
            return true;
        wait.start(SyncSettings::period(
            isVanto() ? SyncSettings::AccessPointOpenVanto : SyncSettings::AccessPointOpen));
        setParam(QStringLiteral("#200#"), QStringLiteral("START ACCESSPOINT"), kServiceMailbox);
        step = WaitOpen;
        return false;
    }
    case WaitOpen:
        if (wait.isFinished() == 1)
            step = KeepOpen;
        return false;
    case KeepOpen:
        // This brand's access point stays open.
        if (isVanto()) {
            step = AskOpen;
            return true;
        }
        wait.start(SyncSettings::period(SyncSettings::AccessPointOpen));
        step = WaitOpenLonger;
        return false;
    case WaitOpenLonger:
        if (wait.isFinished() == 1)
            step = AskClose;
        return false;
    case AskClose:
        wait.start(SyncSettings::period(SyncSettings::AccessPointClose));
        setParam(QStringLiteral("#200#"), QStringLiteral("STOP ACCESSPOINT"), kServiceMailbox);
        step = WaitClose;
        return false;
    case WaitClose:
        if (wait.isFinished() != 1)
            return false;
        step = AskOpen;
        return true;
    default:
        step = AskOpen;
        return true;
    }
}

void WifiAccess::slotNewMessage()
{
    m_ctx.indice_accesspoint = Abandoned;
}
