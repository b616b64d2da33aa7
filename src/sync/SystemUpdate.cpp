#include "SystemUpdate.h"

#include "ChildObjects.h"
#include "Controller.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "ProcessRunner.h"
#include "SwapPlan.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncRules.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TimerProcess.h"
#include "TransferStatus.h"
#include "UpdateRules.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kDescriptor = QStringLiteral("LUSYNC/DOWNLOAD/update.lu");
const QString kScript = QStringLiteral("luUpdate.sh");
// A descriptor names ten entries in a few kilobytes; anything far larger is not one.
const qint64 kMaxDescriptorBytes = 256 * 1024;
// Long enough for any program to be started, short enough for the tick.
const int kInstallerStartMs = 5000;

bool isUnsetValue(const QString &value)
{
    return value.isEmpty() || value == QLatin1String("NULL") || value == QLatin1String("PB_OPEN");
}
} // namespace

SystemUpdate::SystemUpdate(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

SystemUpdate::~SystemUpdate()
{
    for (QProcess *process : { m_installerProcess.data(), m_tar.data(), m_chmod.data() })
        ChildObjects::endChild(process, this);
}

const QHash<int, SystemUpdate::State> &SystemUpdate::states()
{
    using namespace SyncStep;
    static const QHash<int, State> table {
        { CheckSystemUpdate, &SystemUpdate::finishOpenSwap },
        { DescriptorAddress, &SystemUpdate::descriptorAddress },
        { RequestDescriptor, &SystemUpdate::requestDescriptor },
        { WaitDescriptor, &SystemUpdate::waitDescriptor },
        { ResetEntry, &SystemUpdate::resetEntry },
        { SelectEntry, &SystemUpdate::selectEntry },
        { CheckVersion, &SystemUpdate::checkVersion },
        { RequestInfoFile, &SystemUpdate::requestInfoFile },
        { WaitInfoFile, &SystemUpdate::waitInfoFile },
        { AfterInfoFile, &SystemUpdate::afterInfoFile },
        { RequestInfoText, &SystemUpdate::requestInfoText },
        { WaitInfoText, &SystemUpdate::waitInfoText },
        { AfterInfoText, &SystemUpdate::afterInfoText },
        { RequestPackage, &SystemUpdate::requestPackage },
        { WaitPackage, &SystemUpdate::waitPackage },
        { StartShortPause, &SystemUpdate::startShortPause },
        { StartInstallPause, &SystemUpdate::startInstallPause },
        { WaitInstallPause, &SystemUpdate::waitInstallPause },
        { BeforeInstall, &SystemUpdate::beforeInstall },
        { InstallPackage, &SystemUpdate::installPackage },
        { UnpackArchive, &SystemUpdate::unpackArchive },
        { RunUpdateScript, &SystemUpdate::runUpdateScript },
        { UpdateInstalled, &SystemUpdate::updateInstalled },
        { UpdateRejected, &SystemUpdate::updateRejected },
        { UpdateFailed, &SystemUpdate::updateFailed },
    };
    return table;
}

QString SystemUpdate::entryValue(const QString &key) const
{
    return getParamCrypt(key + QString::number(m_indexMaj), kDescriptor);
}

void SystemUpdate::planNextSearch()
{
    m_ctx.m_systemUpdateTime = SyncRules::calculHeureMajSyst(
        m_ctx.m_currentTime.toString(QStringLiteral("hhmm")), m_ctx.m_Serial, SyncSettings::randomDraw());
}

// ---------------------------------------------------------------------------------------------
// The descriptor and the entry for this box

void SystemUpdate::finishOpenSwap()
{
    // An installer ends through the cycle's hand-over, which drops the swap plan: a plan left
    // open by a failed swap is carried to its end first, and while it cannot be, nothing is
    // installed.
    if (SwapPlan::exists() && !SwapPlan::resume()) {
        qCWarning(lcSync).noquote()
            << "CheckUpdateSyst: remplacement du contenu inachevé, mise à jour reportée";
        m_ctx.Indice_guide = SyncStep::PauseAfterCycle;
        return;
    }
    m_ctx.Indice_guide = SyncStep::DescriptorAddress;
}

void SystemUpdate::descriptorAddress()
{
    m_urlToDownload = UpdateRules::descriptorUrl(
        SyncSettings::updateBaseUrl(), PlatformTable::current().updateFolder.path);
    if (m_urlToDownload.isEmpty()) {
        qCDebug(lcSync).noquote() << "CheckUpdateSyst: pas de mise à jour pour ce système";
        m_ctx.Indice_guide = SyncStep::BackToIdle;
        return;
    }
    qCDebug(lcSync).noquote() << "CheckUpdateSyst: téléchargement du ficher link= " + m_urlToDownload;
    m_ctx.Indice_guide = SyncStep::RequestDescriptor;
}

void SystemUpdate::requestDownload(const QString &url, const QString &folder, int type, int waitStep)
{
    emit m_ctx.m_controller->signalurltodownload(url, folder, type);
    m_ctx.m_FLAG_FichierTelecharge = TransferStatus::Started;
    m_ctx.m_compteurActivite = 0;
    m_ctx.Indice_guide = waitStep;
}

void SystemUpdate::waitDownload(int doneStep, const char *error)
{
    m_ctx.m_compteurActivite += 1;
    if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Done) {
        m_ctx.Indice_guide = doneStep;
    } else if (m_ctx.downloadGivenUp()) {
        qCDebug(lcSync).noquote() << QString::fromUtf8(error);
        m_ctx.Indice_guide = SyncStep::EnterIdle;
    }
}

void SystemUpdate::requestDescriptor()
{
    // A descriptor of an earlier search is never read for this one.
    QFile::remove(resolvePath(kDescriptor));
    requestDownload(m_urlToDownload, m_ctx.m_downloadFolder, 1, SyncStep::WaitDescriptor);
}

void SystemUpdate::waitDescriptor()
{
    waitDownload(SyncStep::ResetEntry, "CheckUpdateSyst:ERROR téléchargement du ficher LINK");
    if (m_ctx.Indice_guide == SyncStep::EnterIdle)
        planNextSearch();
}

void SystemUpdate::resetEntry()
{
    m_indexMaj = 0;
    m_ctx.Indice_guide = SyncStep::SelectEntry;
}

void SystemUpdate::selectEntry()
{
    m_indexMaj = 0;
    const qint64 size = QFileInfo(resolvePath(kDescriptor)).size();
    if (size > kMaxDescriptorBytes) {
        qCWarning(lcSync).noquote() << "CheckUpdateSyst: descripteur refusé," << size << "octets";
    } else {
        m_numeroSerieMaj = m_ctx.m_box.getValue(QStringLiteral("NUMEROSERIE"));
        m_indexMaj = UpdateRules::selectEntry(
            [](const QString &key) { return getParamCrypt(key, kDescriptor); }, m_numeroSerieMaj);
    }
    if (m_indexMaj >= 1) {
        m_ctx.Indice_guide = SyncStep::CheckVersion;
        return;
    }
    qCDebug(lcSync).noquote() << (m_indexMaj == -1
            ? QStringLiteral("CheckUpdateSyst: Aucune mise à jour disponible - Numéro serie pas concerné")
            : QStringLiteral("CheckUpdateSyst: Aucune mise à jour disponible"));
    planNextSearch();
    m_ctx.Indice_guide = SyncStep::PauseAfterCycle;
}

void SystemUpdate::checkVersion()
{
    m_versionBox = m_ctx.m_box.getValue(QStringLiteral("VERSION"));
    m_versionMaj = entryValue(QStringLiteral("MVERSION"));
    qCDebug(lcSync).noquote() << "CheckUpdateSyst: CurrentBoxVersion=" + m_versionBox
            + " DownloadVersion=" + OutsideText::forLog(m_versionMaj);
    const QString entryBrand = entryValue(QStringLiteral("MBRAND"));
    const QString sum = entryValue(QStringLiteral("MCS"));
    const QString time = m_ctx.m_currentTime.toString(QStringLiteral("hh:mm:ss-->"));
    using UpdateRules::Verdict;
    const Verdict verdict
        = UpdateRules::checkEntry(m_versionBox, m_versionMaj, m_ctx.m_brand, entryBrand, sum);
    if (verdict == Verdict::AlreadyInstalled) {
        qCDebug(lcSync).noquote() << time + QStringLiteral("Version déjà installée");
        m_ctx.Indice_guide = SyncStep::PauseAfterCycle;
    } else {
        qCDebug(lcSync).noquote() << time + QStringLiteral("CheckUpdateSyst: Marque=") + m_ctx.m_brand
                + QStringLiteral(" MBRAND=") + OutsideText::forLog(entryBrand);
        if (verdict == Verdict::OtherBrand) {
            m_ctx.Indice_guide = SyncStep::PauseAfterCycle;
        } else if (verdict == Verdict::BadChecksum) {
            // No package is fetched that nothing could verify.
            qCDebug(lcSync).noquote() << "UpdateSyst: Mauvais checksum!!!";
            m_ctx.Indice_guide = SyncStep::UpdateRejected;
        } else {
            m_checksumMaj = sum;
            // A hash an earlier search left unread belongs to its package, never to this one.
            m_packageSum = {};
            const QString folder = resolvePath(m_ctx.m_updateFolder);
            QDir().mkpath(folder);
            SyncRules::purgeFiles(folder);
            m_ctx.Indice_guide = SyncStep::RequestInfoFile;
        }
    }
    planNextSearch();
}

// ---------------------------------------------------------------------------------------------
// The information files and the package

void SystemUpdate::requestUpdateFile(const char *key, const char *label, int waitStep, int skipStep)
{
    const QString url = entryValue(QLatin1String(key));
    qCDebug(lcSync).noquote() << QString::fromUtf8(label) + OutsideText::forLog(url);
    // An information file the entry does not name is none.
    if (skipStep >= 0 && isUnsetValue(url)) {
        m_ctx.Indice_guide = skipStep;
        return;
    }
    requestDownload(url, m_ctx.m_updateFolder, 0, waitStep);
}

void SystemUpdate::requestInfoFile()
{
    requestUpdateFile("MLINKINFO", "CheckUpdateSyst:Téléchargement fichier INFO=", SyncStep::WaitInfoFile,
        SyncStep::AfterInfoFile);
}

void SystemUpdate::waitInfoFile()
{
    waitDownload(SyncStep::AfterInfoFile, "CheckUpdateSyst:ERROR téléchargement du ficher INFO");
}

void SystemUpdate::afterInfoFile()
{
    m_ctx.Indice_guide = SyncStep::RequestInfoText;
}

void SystemUpdate::requestInfoText()
{
    requestUpdateFile("MLINKINFOTXT",
        "CheckUpdateSyst:Téléchargement fichier INFOTXT=", SyncStep::WaitInfoText, SyncStep::AfterInfoText);
}

void SystemUpdate::waitInfoText()
{
    waitDownload(SyncStep::AfterInfoText, "CheckUpdateSyst:ERROR téléchargement du ficher INFOTXT");
}

void SystemUpdate::afterInfoText()
{
    m_ctx.Indice_guide = SyncStep::RequestPackage;
}

void SystemUpdate::requestPackage()
{
    requestUpdateFile(
        "MLINK", "CheckUpdateSyst:Téléchargement fichier mise à jour=", SyncStep::WaitPackage, -1);
}

void SystemUpdate::waitPackage()
{
    waitDownload(SyncStep::StartShortPause, "CheckUpdateSyst:ERROR téléchargement du ficher mise à jour");
}

void SystemUpdate::startShortPause()
{
    m_ctx.m_deleteWait->start(SyncSettings::updateWait(SyncSettings::UpdateShortPause));
    m_ctx.Indice_guide = SyncStep::StartInstallPause;
}

void SystemUpdate::startInstallPause()
{
    m_ctx.m_deleteWait->start(SyncSettings::updateWait(SyncSettings::UpdateInstallPause));
    m_ctx.Indice_guide = SyncStep::WaitInstallPause;
}

void SystemUpdate::waitInstallPause()
{
    if (m_ctx.m_deleteWait->isFinished() != 1)
        return;
    qCDebug(lcSync).noquote() << "UpdateSyst: Mise à jour du système en cours...";
    m_ctx.Indice_guide = SyncStep::BeforeInstall;
}

void SystemUpdate::beforeInstall()
{
    m_ctx.Indice_guide = SyncStep::InstallPackage;
}

// ---------------------------------------------------------------------------------------------
// Installation

void SystemUpdate::installPackage()
{
    if (!m_packageSum.valid()) {
        const QString folder = resolvePath(m_ctx.m_updateFolder);
        qCDebug(lcSync).noquote() << "UpdateSyst: répertoire de la mise à jour (DirUpdateSyst)::" + folder;
        const bool apk = PlatformTable::current().has(SyncService::AndroidPackageInstaller);
        const QStringList installers = QDir(folder).entryList(
            { apk ? QStringLiteral("*.apk") : QStringLiteral("*.exe") }, QDir::Files, QDir::Name);
        const QStringList archives
            = QDir(folder).entryList({ QStringLiteral("*.tar") }, QDir::Files, QDir::Name);
        m_packageIsInstaller = !installers.isEmpty();
        if (!m_packageIsInstaller && archives.isEmpty()) {
            qCDebug(lcSync).noquote() << "UpdateSyst: aucun fichier de mise à jour dans" << folder;
            m_ctx.Indice_guide = SyncStep::UpdateRejected;
            return;
        }
        m_packageName = m_packageIsInstaller ? installers.first() : archives.first();
        m_dirUpdateSyst = folder + m_packageName;
        // A package may be large: it is hashed beside the main thread, the state waiting.
        m_packageSum = std::async(std::launch::async, SyncRules::fileMd5, m_dirUpdateSyst);
        return;
    }
    if (m_packageSum.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    const QString sum = m_packageSum.get();
    if (m_packageIsInstaller)
        installChecked(sum);
    else
        archiveChecked(sum);
}

void SystemUpdate::installChecked(const QString &sum)
{
    qCDebug(lcSync).noquote() << "UpdateSyst: ZipSource=" + OutsideText::forLog(m_dirUpdateSyst)
            + " cheksum=" + OutsideText::forLog(m_checksumMaj) + " checksum calcule=" + sum;
    if (!UpdateRules::installerSumMatches(sum, m_checksumMaj)) {
        qCDebug(lcSync).noquote() << "UpdateSyst: Mauvais checksum!!!";
        m_ctx.Indice_guide = SyncStep::UpdateRejected;
        return;
    }
    // An Android package is only verified: the system installs it.
    if (!PlatformTable::current().has(SyncService::AndroidPackageInstaller)
        && !startInstaller(m_dirUpdateSyst)) {
        qCWarning(lcSync).noquote() << "UpdateSyst: l'installeur ne démarre pas:"
                                    << OutsideText::forLog(m_dirUpdateSyst);
        m_ctx.Indice_guide = SyncStep::UpdateRejected;
        return;
    }
    qCDebug(lcSync).noquote() << "UpdateSyst: Mise à jour terminée avec succès!!!";
    m_ctx.m_box.setParamCrypt(kBoxFile, QStringLiteral("VERSION"), m_versionMaj);
    m_ctx.Indice_guide = SyncStep::ContentInPlace;
}

bool SystemUpdate::startInstaller(const QString &path)
{
    QProcess *process = ChildObjects::makeProcess(this);
    // Nobody reads what it prints, so none of it is kept.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [process](int exitCode, QProcess::ExitStatus) {
        qCDebug(lcSync).noquote() << "UpdateSyst: fin de l'installeur, code" << exitCode;
        process->deleteLater();
    });
    ProcessRunner::start(process, path, {});
    if (!process->waitForStarted(kInstallerStartMs)) {
        process->deleteLater();
        return false;
    }
    m_installerProcess = process;
    return true;
}

void SystemUpdate::archiveChecked(const QString &sum)
{
    qCDebug(lcSync).noquote() << "UpdateSyst: (*.tar)ZipSource=" + OutsideText::forLog(m_dirUpdateSyst)
            + " cheksum=" + OutsideText::forLog(m_checksumMaj) + " checksum calcule=" + sum;
    if (!UpdateRules::archiveSumMatches(sum, m_checksumMaj)) {
        qCDebug(lcSync).noquote() << "UpdateSyst: Mauvais checksum!!!";
        m_ctx.Indice_guide = SyncStep::UpdateRejected;
        return;
    }
    QDir().mkpath(resolvePath(m_ctx.m_updateFolder));
    m_ctx.m_deleteWait->start(SyncSettings::updateWait(SyncSettings::UpdateUnpackPause));
    m_ctx.Indice_guide = SyncStep::UnpackArchive;
}

void SystemUpdate::unpackArchive()
{
    if (m_ctx.m_deleteWait->isFinished() != 1)
        return;
    const QString folder = resolvePath(m_ctx.m_updateFolder);
    const QStringList arguments { QStringLiteral("-xf"), folder + m_packageName,
        QStringLiteral("--directory"), folder };
    // The package's name comes from the server's address.
    qCDebug(lcSync).noquote() << "Command tar:"
                              << OutsideText::forLog(
                                     QString(QStringLiteral("tar ") + arguments.join(QLatin1Char(' '))));
    qCDebug(lcSync).noquote() << "UpdateSyst: Décompression du fichier *.tar="
            + OutsideText::forLog(m_packageName) + " dans " + folder;
    m_tarEnded = false;
    m_tarOk = false;
    m_chmodStarted = false;
    QProcess *tar = ChildObjects::makeProcess(this);
    tar->setProcessChannelMode(QProcess::MergedChannels);
    connect(tar, &QProcess::finished, this, [this, tar](int exitCode, QProcess::ExitStatus status) {
        m_tarOk = status == QProcess::NormalExit && exitCode == 0;
        m_tarEnded = true;
        if (!m_tarOk)
            qCWarning(lcSync).noquote()
                << "UpdateSyst: tar a échoué, code" << exitCode << OutsideText::forLog(tar->readAll(), 1000);
        tar->deleteLater();
    });
    connect(tar, &QProcess::errorOccurred, this, [this, tar](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qCWarning(lcSync).noquote() << "UpdateSyst: tar ne démarre pas";
        m_tarEnded = true;
        tar->deleteLater();
    });
    m_tar = tar;
    ProcessRunner::start(tar, QStringLiteral("tar"), arguments);
    m_tarClock.start();
    m_ctx.m_deleteWait->start(SyncSettings::updateWait(SyncSettings::UpdateScriptPause));
    m_ctx.Indice_guide = SyncStep::RunUpdateScript;
}

// The script runs only once tar has ended; past its bound tar is stopped and counts as failed.
bool SystemUpdate::tarFinished()
{
    if (m_tarEnded)
        return true;
    if (m_tarClock.elapsed() <= SyncSettings::updateWait(SyncSettings::UpdateTarLimit))
        return false;
    qCWarning(lcSync).noquote() << "UpdateSyst: tar ne se termine pas, arrêté";
    ChildObjects::endChild(m_tar, this);
    if (m_tar)
        m_tar->deleteLater();
    m_tarEnded = true;
    m_tarOk = false;
    return true;
}

// Everything for the program's user, read and execute for everyone, on the whole LUSYNC/ tree;
// the script waits for it within a bound.
bool SystemUpdate::modesSet()
{
    if (!m_chmodStarted) {
        m_chmodStarted = true;
        m_chmodEnded = false;
        QProcess *chmod = ChildObjects::makeProcess(this);
        chmod->setStandardOutputFile(QProcess::nullDevice());
        chmod->setStandardErrorFile(QProcess::nullDevice());
        connect(chmod, &QProcess::finished, this, [this, chmod] {
            m_chmodEnded = true;
            chmod->deleteLater();
        });
        connect(chmod, &QProcess::errorOccurred, this, [this, chmod](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            m_chmodEnded = true;
            chmod->deleteLater();
        });
        m_chmod = chmod;
        ProcessRunner::start(chmod, QStringLiteral("chmod"),
            { QStringLiteral("-R"), QStringLiteral("u=rwx,go=rx"), resolvePath(QStringLiteral("LUSYNC")) });
        m_chmodClock.start();
        return false;
    }
    if (m_chmodEnded)
        return true;
    if (m_chmodClock.elapsed() <= SyncSettings::updateWait(SyncSettings::UpdateChmodLimit))
        return false;
    ChildObjects::endChild(m_chmod, this);
    if (m_chmod)
        m_chmod->deleteLater();
    m_chmodEnded = true;
    return true;
}

void SystemUpdate::runUpdateScript()
{
    if (m_ctx.m_deleteWait->isFinished() != 1 || !tarFinished())
        return;
    if (!m_tarOk) {
        m_ctx.Indice_guide = SyncStep::UpdateFailed;
        return;
    }
    const QString script = resolvePath(m_ctx.m_updateFolder) + kScript;
    if (!QFileInfo::exists(script)) {
        qCDebug(lcSync).noquote() << "INSTALLFILESYST + 4b";
        m_ctx.Indice_guide = SyncStep::UpdateFailed;
        return;
    }
    if (!modesSet())
        return;
    qCDebug(lcSync).noquote() << "UpdateSyst: lancement du script de mise à jour" << script;
    // The script outlives the program: it may stop and restart it.
    if (!ProcessRunner::startDetached(QStringLiteral("bash"), { script })) {
        qCWarning(lcSync).noquote() << "UpdateSyst: le script de mise à jour ne démarre pas";
        m_ctx.Indice_guide = SyncStep::UpdateFailed;
        return;
    }
    m_ctx.m_box.setParamCrypt(kBoxFile, QStringLiteral("VERSION"), m_versionMaj);
    m_ctx.Indice_guide = SyncStep::UpdateInstalled;
}

// ---------------------------------------------------------------------------------------------
// The three ends

void SystemUpdate::updateInstalled()
{
    if (m_ctx.m_etatWebSocket == 0)
        m_ctx.m_pendingUpload = 1;
    qCDebug(lcSync).noquote() << "MAJ SYST OK!!!!" + m_versionBox + " --> "
            + OutsideText::forLog(m_versionMaj);
    m_ctx.Indice_guide = SyncStep::AnnounceNewContent;
    // The running script still needs what it unpacked; only the package goes.
    QFile::remove(m_dirUpdateSyst);
    SyncRules::purgeFiles(resolvePath(m_ctx.m_downloadFolder));
    planNextSearch();
    m_ctx.m_pollerStep = 0;
}

void SystemUpdate::updateRejected()
{
    m_ctx.m_pollerStep = 0;
    SyncRules::purgeFiles(resolvePath(m_ctx.m_downloadFolder));
    m_ctx.Indice_guide = SyncStep::PauseAfterCycle;
}

void SystemUpdate::updateFailed()
{
    qCDebug(lcSync).noquote() << "MAJ SYST BAD!!!!" + m_versionBox + " --> "
            + OutsideText::forLog(m_versionMaj);
    m_ctx.Indice_guide = SyncStep::PauseAfterCycle;
    SyncRules::purgeFiles(resolvePath(m_ctx.m_downloadFolder));
    SyncRules::purgeFiles(resolvePath(m_ctx.m_updateFolder));
    planNextSearch();
    m_ctx.m_pollerStep = 0;
}
