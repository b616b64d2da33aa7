#include "ConnectionCheck.h"

#include "Controller.h"
#include "LUSYNC.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "TimerProcess.h"
#include "TransferStatus.h"
#include "classVersion.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kSpeedTestImage = QStringLiteral("/lubox/TESTVITESSE/NORVAPaysage-TestVitesse.png");
const QString kCecScan = QStringLiteral("echo 'scan' | cec-client -s -d 1");

bool isUnsetPreset(const QString &value)
{
    return value == QLatin1String("-1");
}
} // namespace

ConnectionCheck::ConnectionCheck(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

bool ConnectionCheck::verificationConnexion()
{
    int &step = m_ctx.indice_verifConnexion;
    qCDebug(lcSync).noquote() << "indice_verifConnexion:" << step;
    return runStep(step);
}

bool ConnectionCheck::runStep(int &step)
{
    switch (step) {
    case ClearMessages:
        m_messages.clear();
        m_ctx.indice_accesspoint = 0;
        step = ScanWifi;
        return false;
    case ScanWifi: {
        if (!m_engine.verificationListSSID())
            return false;
        const QString ip = m_engine.ipAddress();
        if (!SyncContext::isUnset(ip)) {
            m_engine.setIpButtonText(ip);
            step = WriteTest;
        } else {
            m_ctx.m_FLAG_IndicConnect = TransferStatus::ConnectionFailed;
            step = NoAddress;
        }
        return false;
    }
    case WriteTest:
        writeTest();
        step = ShowServer;
        return false;
    case ShowServer:
        m_engine.setWebButtonText(classVersion::NomDeDomaine());
        m_engine.setAnimSpeedText(true);
        step = StartSpeedTest;
        return false;
    case StartSpeedTest:
        emit m_ctx.m_controller->signalurltodownload(
            classVersion::NomDeDomaine() + kSpeedTestImage, QStringLiteral("LUSYNC/"), 0);
        m_ctx.m_FLAG_FichierTelecharge = TransferStatus::Started;
        m_downloadTicks = 0;
        step = WaitSpeedTest;
        return false;
    case WaitSpeedTest:
        waitSpeedTest(step);
        return false;
    case ShowSpeed:
        showSpeed();
        step = OpenChannel;
        return false;
    case OpenChannel:
        m_engine.connectWebSocket();
        step = LookForCamera;
        return false;
    case LookForCamera:
        if (QFileInfo::exists(resolvePath(QStringLiteral("DATA/KOCAM.txt")))) {
            step = CameraState;
        } else {
            m_engine.setCameraButtonText(QStringLiteral("OFF"));
            step = StartCecScan;
        }
        return false;
    case CameraState:
        if (m_engine.cameraConnected())
            m_engine.setCameraButtonText(QStringLiteral("ON"));
        step = StartCecScan;
        return false;
    case StartCecScan:
        startCecScan();
        step = WaitCecScan;
        return false;
    case WaitCecScan:
        waitCecScan(step);
        return false;
    case NoConnection:
        return noConnection();
    case NoAddress:
        m_ctx.m_wait->start(SyncSettings::period(classVersion::Marque() == QLatin1String("VANTO")
                ? SyncSettings::NoAddressPauseVanto
                : SyncSettings::NoAddressPause));
        step = WaitNoAddress;
        return false;
    case WaitNoAddress:
        waitNoAddress(step);
        return false;
    case MismatchPause:
        m_ctx.m_wait->start(SyncSettings::period(SyncSettings::QuitPause));
        step = StopService;
        return false;
    case StopService:
        if (m_ctx.m_wait->isFinished() != 1)
            return false;
        m_engine.KillProgram(QStringLiteral("KO-SERVICE"));
        step = QuitProgram;
        return false;
    case QuitProgram:
        m_engine.slotQuitButton();
        return finish();
    default:
        return finish();
    }
}

void ConnectionCheck::writeTest()
{
    const QString path = resolvePath(QStringLiteral("Test"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" write\n");
    file.close();
    QFile::remove(path);
}

void ConnectionCheck::waitSpeedTest(int &step)
{
    m_downloadTicks += 1;
    if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Done) {
        step = ShowSpeed;
    } else if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Failed
        || m_downloadTicks > SyncSettings::period(SyncSettings::SpeedTestTicks)) {
        m_ctx.m_FLAG_IndicConnect = TransferStatus::ConnectionFailed;
        step = NoConnection;
    }
}

void ConnectionCheck::showSpeed()
{
    // The worker measures only a large image: a small one ended well too, so the check goes on
    // with the text as it was.
    if (m_ctx.m_FLAG_VitesseFichier != 0)
        m_engine.setSpeedButtonText(
            QString::number(m_ctx.m_FLAG_VitesseFichier / 1000) + QStringLiteral(" ko/s"));
    m_engine.setAnimSpeedText(false);
}

void ConnectionCheck::startCecScan()
{
    if (!PlatformTable::current().has(SyncService::ScansCec))
        return;
    m_engine.clearCecFinished();
    qCDebug(lcSync).noquote() << kCecScan;
    m_engine.runCec(kCecScan);
    m_ctx.m_wait->start(SyncSettings::period(SyncSettings::CecScanLimit));
}

void ConnectionCheck::waitCecScan(int &step)
{
    const PlatformRow &platform = PlatformTable::current();
    if (platform.has(SyncService::ScansCec)) {
        if (m_engine.cecFinished()) {
            m_engine.setCecButtonText(m_engine.cecOutput().contains(QLatin1String("0.0.0.0"))
                    ? QStringLiteral("ON")
                    : QStringLiteral("OFF"));
        } else if (m_ctx.m_wait->isFinished() == 1) {
            m_engine.setCecButtonText(QStringLiteral("OFF"));
            // A hung cec-client would hold the display's CEC commands behind it.
            m_engine.endCecRun();
        } else {
            return;
        }
        step = Finished;
        return;
    }
    if (platform.has(PlatformFact::WindowsToolsAndPaths)) {
        const QString height = classVersion::ScreenH();
        if (isUnsetPreset(classVersion::MoveX()) || isUnsetPreset(classVersion::MoveY())
            || isUnsetPreset(classVersion::ScreenW()) || isUnsetPreset(height)) {
            step = Finished;
            return;
        }
        qCDebug(lcSync).noquote() << "classVersion::ScreenH()=" << height;
        qCDebug(lcSync).noquote() << "HauteurPage=" << m_engine.hauteurPage();
        if (height.toInt() == m_engine.hauteurPage()) {
            step = Finished;
            return;
        }
        qCDebug(lcSync).noquote() << "Problèmes sur les dimensions détectés. L'application va s'arrêter ";
        step = MismatchPause;
        return;
    }
    step = Finished;
}

bool ConnectionCheck::noConnection()
{
    // At every call, so that the channel's first attempt comes a full period after the check.
    m_engine.restartReconnectTimer();
    if (!m_engine.accessPoint())
        return false;
    m_engine.restoreDateTime();
    m_ctx.m_FLAG_IndicConnect = TransferStatus::ConnectionFailed;
    return finish();
}

void ConnectionCheck::waitNoAddress(int &step)
{
    if (m_ctx.m_wait->isFinished() != 1)
        return;
    if (m_ipRetries < 2) {
        m_ipRetries += 1;
        step = ClearMessages;
        m_ctx.Indice_guide = SyncStep::ReadIdentity;
    } else {
        step = NoConnection;
    }
}

bool ConnectionCheck::finish()
{
    emit m_engine.signalMessageBluetooth(m_messages);
    m_ctx.indice_verifConnexion = ClearMessages;
    return true;
}
