#include "StatusReport.h"

#include "Controller.h"
#include "LUSYNC.h"
#include "LogFiles.h"
#include "PlatformInfo.h"
#include "PlatformTable.h"
#include "StatusRules.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "TransferStatus.h"
#include "classVersion.h"

#include <QDebug>

namespace {
// More open files than this on a Pi and the program restarts before the system runs out.
const qlonglong kOpenFilesBound = 150000;
} // namespace

StatusReport::StatusReport(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
    , m_sensors([] { return SensorTexts(); })
{ }

QStringList StatusReport::statusItems(const SensorTexts &sensors) const
{
    return { QString::number(m_ctx.m_serverState), m_ctx.m_Empreinte, m_ctx.m_PlayListName,
        QString::number(m_ctx.m_screenPowerState), sensors.temp, sensors.disk,
        StatusRules::resolution(m_engine.largeurPage(), m_engine.hauteurPage(), m_engine.devicePixelRatio()),
        classVersion::System(), PlatformInfo::productVersion(), m_engine.version(), sensors.usb,
        StatusRules::connectionSpeed(m_ctx.m_FLAG_VitesseFichier), sensors.ram, m_engine.ipAddress(),
        m_ctx.m_MacAdress };
}

void StatusReport::sendStatus()
{
    qCDebug(lcSync).noquote() << QStringLiteral("sendStatus:") + QString(51, QLatin1Char('!'));
    // The worker sends one file at a time: the report waits for the next period.
    if (m_ctx.m_FLAG_FichierEnvoye == TransferStatus::Started)
        return;
    const SensorTexts sensors = m_sensors();
    const QStringList items = statusItems(sensors);

    if (sensors.lsof.toLongLong() > kOpenFilesBound
        && PlatformTable::current().has(SyncService::RestartsOnOpenFiles))
        emit restartDue();

    writeFtpStatus(items);
    // A box without an account or serial has no server folder: its report stays local.
    const bool identified = !SyncContext::isUnset(m_ctx.m_Serial) && !SyncContext::isUnset(m_ctx.m_Account)
        && !m_ctx.m_Account.contains(QLatin1String("NULL"));
    if (!identified)
        return;
    emit m_ctx.m_controller->signalurltoUpload(
        QStringLiteral("STATUS.lupub"), QStringLiteral("DATA/LOG/ftp-status.lupub"), QString(), 1, 0);
    m_ctx.m_FLAG_FichierEnvoye = TransferStatus::Started;
}
