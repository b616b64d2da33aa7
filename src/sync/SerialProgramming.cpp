#include "SerialProgramming.h"

#include "AtomicFile.h"
#include "Clock.h"
#include "Controller.h"
#include "FolderPurge.h"
#include "IdentityRules.h"
#include "LUSYNC.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TimerProcess.h"
#include "TransferStatus.h"
#include "classVersion.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
const QString kMainPlayer = QStringLiteral("LUPLAYER/DATA/PLAYER.lupub");
const QString kSerialLog = QStringLiteral("DATA/SERIAL.lupub");

// A path as one word of a shell command line.
QString shellWord(const QString &path)
{
    for (const QChar c : path) {
        if (!(c.isLetterOrNumber() || QStringLiteral("/._-").contains(c))) {
            QString quoted = path;
            quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
            return QLatin1Char('\'') + quoted + QLatin1Char('\'');
        }
    }
    return path;
}
} // namespace

SerialProgramming::SerialProgramming(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

void SerialProgramming::slotInfoNewSerial(
    const QString &error, const QString &Serial, const QString &shortCode)
{
    qCDebug(lcSync).noquote() << QStringLiteral("slotSerialRetourPost: -> erreur: %1, Events: %2")
                                     .arg(OutsideText::forLog(error), OutsideText::forLog(Serial));
    m_nouveauSerial = Serial;
    m_ShortCode = shortCode;
}

bool SerialProgramming::oem() const
{
    return classVersion::TypeSerial() == QLatin1String("1");
}

QString SerialProgramming::counterName() const
{
    return oem() ? QStringLiteral("PROD_EOM.lupub") : QStringLiteral("PROD.lupub");
}

void SerialProgramming::GuideProgSerialNumber()
{
    qCDebug(lcSync).noquote() << "indice_prog=" << m_ctx.indice_prog;
    runStep();
}

void SerialProgramming::runStep()
{
    int &step = m_ctx.indice_prog;
    switch (step) {
    case ChooseNumbering:
        step = classVersion::NomCompteAssociation() == IdentityRules::kVelmontAccount ? CounterAddress
                                                                                      : ServerAsk;
        break;
    case ServerAsk:
        m_nouveauSerial.clear();
        emit m_ctx.m_controller->signalNewSerial(
            oem() ? QStringLiteral("oem") : QStringLiteral("prod"), m_ctx.m_codeAppareil);
        m_attenteSerial->start(SyncSettings::period(SyncSettings::SerialWait));
        step = ServerWaitSerial;
        break;
    case ServerWaitSerial:
        serverWaitSerial();
        break;
    case ServerIdentity:
        m_ctx.m_Serial = m_nouveauSerial;
        writeIdentity(true);
        step = ServerReport;
        break;
    case ServerReport:
        uploadReport();
        step = ServerWaitReport;
        break;
    case ServerWaitReport:
        waitUpload(ServerHostname);
        break;
    case ServerHostname:
        nameHost();
        step = ServerDefaultPlayer;
        break;
    case ServerDefaultPlayer:
        writeDefaultPlayer();
        step = ServerHandBack;
        break;
    case ServerHandBack:
        handBack();
        break;
    case CounterAddress:
        m_counterUrl
            = classVersion::NomDeDomaineProduction() + QStringLiteral("lubox/Production/") + counterName();
        step = CounterDownload;
        break;
    case CounterDownload:
        emit m_ctx.m_controller->signalurltodownload(m_counterUrl, m_ctx.m_downloadFolder, 1);
        m_ctx.m_FLAG_FichierTelecharge = TransferStatus::Started;
        step = CounterWaitDownload;
        break;
    case CounterWaitDownload:
        if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Done)
            step = CounterDownloaded;
        else if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Failed)
            stop();
        break;
    case CounterDownloaded:
        step = CounterRead;
        break;
    case CounterRead:
        readCounter();
        break;
    case CounterIdentity:
        writeIdentity(false);
        step = CounterReport;
        break;
    case CounterReport:
        uploadReport();
        step = CounterWaitReport;
        break;
    case CounterWaitReport:
        waitUpload(CounterNext);
        break;
    case CounterNext:
        nextCounter();
        break;
    case CounterPause:
        if (++m_ctx.m_TimerMAJCheck >= 8) {
            m_ctx.m_TimerMAJCheck = 0;
            step = CounterUpload;
        }
        break;
    case CounterUpload:
        emit m_ctx.m_controller->signalurltoUpload(QStringLiteral("Production/") + counterName(),
            m_ctx.m_downloadFolder + counterName(), QString(), 3, 0);
        m_ctx.m_FLAG_FichierEnvoye = TransferStatus::Started;
        step = CounterWaitUpload;
        break;
    case CounterWaitUpload:
        waitUpload(CounterHostname);
        break;
    case CounterHostname:
        nameHost();
        step = CounterTick;
        break;
    case CounterTick:
        step = CounterDefaultPlayer;
        break;
    case CounterDefaultPlayer:
        writeDefaultPlayer();
        step = CounterHandBack;
        break;
    case CounterHandBack:
        if (++m_ctx.m_TimerMAJCheck >= 6) {
            // The counter file has reached the server: the download folder may be emptied now.
            FolderPurge::purgeFiles(resolvePath(m_ctx.m_downloadFolder));
            handBack();
        }
        break;
    case Stop:
        stop();
        break;
    default:
        break;
    }
}

void SerialProgramming::serverWaitSerial()
{
    if (m_nouveauSerial.isEmpty()) {
        if (m_attenteSerial->isFinished() == 1)
            stop();
        return;
    }
    // The number names the host and every server folder of the box.
    if (!IdentityRules::isAcceptableSerial(m_nouveauSerial)) {
        qCDebug(lcSync).noquote() << "ERREUR numéro de série refusé: "
                                  << OutsideText::forLog(m_nouveauSerial);
        stop();
        return;
    }
    m_ctx.indice_prog = ServerIdentity;
}

void SerialProgramming::writeIdentity(bool withShortCode)
{
    QList<QPair<QString, QString>> entries { { QStringLiteral("NUMEROSERIE"), m_ctx.m_Serial },
        { QStringLiteral("DATEFABRICATION"), Clock::now().date().toString(QStringLiteral("dd/MM/yyyy")) } };
    if (withShortCode)
        entries.append({ QStringLiteral("SHORTCODE"), m_ShortCode });
    if (!replaceParamsCrypt(kBoxFile, entries))
        qCDebug(lcSync).noquote() << QStringLiteral("ERROR: ") + resolvePath(kBoxFile)
                + QStringLiteral(" write");
}

void SerialProgramming::uploadReport()
{
    emit m_ctx.m_controller->signalurltoUpload(QStringLiteral("Production/Reports/") + m_ctx.m_Serial
            + QLatin1Char('_') + m_ctx.m_codeAppareil + QStringLiteral(".lupub"),
        kBoxFile, QString(), 3, 0);
    m_ctx.m_FLAG_FichierEnvoye = TransferStatus::Started;
}

void SerialProgramming::waitUpload(int next)
{
    if (m_ctx.m_FLAG_FichierEnvoye == TransferStatus::Done)
        m_ctx.indice_prog = next;
    else if (m_ctx.m_FLAG_FichierEnvoye == TransferStatus::Failed)
        stop();
}

void SerialProgramming::readCounter()
{
    qCDebug(lcSync).noquote() << "CHECKVALIDATION:";
    qCDebug(lcSync).noquote() << "m_DirDownload:" << m_ctx.m_downloadFolder + QStringLiteral("PROD.lupub");
    const QString relative = m_ctx.m_downloadFolder + counterName();
    QFile file(resolvePath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcSync).noquote() << QStringLiteral("ERROR: ") + file.fileName() + QStringLiteral(" read");
        stop();
        return;
    }
    file.close();
    const QString counter = getParam(QStringLiteral("NUM_SERIAL"), relative);
    qCDebug(lcSync).noquote() << "ResultName NUM_SERIAL:" << OutsideText::forLog(counter);
    const QString serial = IdentityRules::counterSerial(counter);
    if (serial.isEmpty()) {
        stop();
        return;
    }
    m_ctx.m_Serial = serial;
    qCDebug(lcSync).noquote() << "m_Serial: " << serial;
    m_ctx.indice_prog = CounterIdentity;
}

void SerialProgramming::nextCounter()
{
    setParam(QStringLiteral("NUM_SERIAL"), IdentityRules::nextCounterSerial(m_ctx.m_Serial),
        m_ctx.m_downloadFolder + counterName());
    QFile log(resolvePath(kSerialLog));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(IdentityRules::serialLogLine(m_ctx.m_Serial));
    else
        qCDebug(lcSync).noquote() << QStringLiteral("ERROR: ") + QStringLiteral("DATA/LOG/")
                + QStringLiteral(" write");
    m_ctx.m_TimerMAJCheck = 0;
    m_ctx.indice_prog = CounterPause;
}

void SerialProgramming::nameHost()
{
    const PlatformRow &row = PlatformTable::current();
    if (!row.has(ProvisioningFact::NamesHost))
        return;
    const QString path = SyncSettings::hostnameFile();
    m_engine.SendSystemCommand(QStringLiteral("sudo chmod 777 ") + shellWord(path));
    if (row.has(ProvisioningFact::ExpandsRootFilesystem))
        m_engine.SendSystemCommand(QStringLiteral("sudo raspi-config --expand-rootfs"));
    const QByteArray text = IdentityRules::hostnameText(m_ctx.m_Serial);
    if (AtomicFile::write(path, text))
        return;
    // Without the right to write beside it, the file itself may still be writable.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qCDebug(lcSync).noquote() << QStringLiteral("ERROR: ") + path + QStringLiteral(" write");
}

void SerialProgramming::writeDefaultPlayer()
{
    const QString path = resolvePath(kMainPlayer);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!AtomicFile::write(path, IdentityRules::defaultPlayer(SyncSettings::defaultPlayerFootprint())))
        qCDebug(lcSync).noquote() << QStringLiteral("ERROR: ") + path + QStringLiteral(" write");
}

void SerialProgramming::handBack()
{
    if (m_ctx.indice_prog == ServerHandBack)
        FolderPurge::purgeFiles(resolvePath(m_ctx.m_downloadFolder));
    m_ctx.m_TimerMAJCheck = 0;
    m_ctx.indice_prog = ChooseNumbering;
    m_ctx.m_serialTimer->stop();
    m_ctx.Indice_guide = SyncStep::ReadIdentity;
    m_ctx.m_generalTimer->start(SyncSettings::period(SyncSettings::GeneralTick));
}

void SerialProgramming::stop()
{
    qCDebug(lcSync).noquote() << "indice_prog=" << int(Stop);
    m_ctx.indice_prog = ChooseNumbering;
    m_ctx.m_serialTimer->stop();
    m_ctx.m_generalTimer->stop();
}
