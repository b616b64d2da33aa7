#include "ConfigUpload.h"

#include "Controller.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncRules.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TransferStatus.h"
#include "classParam.h"
#include "classVersion.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
const QString kChecksumFile = QStringLiteral("CHEKSUM.lupub");

QString sumKey(int index)
{
    return QStringLiteral("CHECKSUM_") + QString::number(index);
}
} // namespace

ConfigUpload::ConfigUpload(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

QStringList ConfigUpload::configurationFiles() const
{
    QStringList files { resolvePath(kBoxFile), resolvePath(QStringLiteral("DATA/NETWORK.txt")),
        resolvePath(QStringLiteral("MAKER.lupub")), resolvePath(QStringLiteral("DATA/SCREEN.txt")) };
    if (PlatformTable::current().has(PlatformFact::UploadsNetworkConfigFiles))
        files << SyncSettings::wpaSupplicantPath() << SyncSettings::dhcpcdPath();
    return files;
}

void ConfigUpload::slotEnvoiFichierConfig()
{
    qCDebug(lcSync).noquote() << "indice_EnvoiConfig=" << indice_EnvoiConfig;
    switch (indice_EnvoiConfig) {
    case ReadIdentity:
        readIdentity();
        break;
    case CompareSums:
        compareSums();
        break;
    case SendNext:
        sendNext();
        break;
    case WaitSent:
        if (m_ctx.m_FLAG_FichierEnvoye == TransferStatus::Done) {
            m_files.removeFirst();
            indice_EnvoiConfig = SendNext;
        } else if (m_ctx.m_FLAG_FichierEnvoye == TransferStatus::Failed) {
            indice_EnvoiConfig = Finish;
        }
        break;
    default:
        finish();
        break;
    }
}

void ConfigUpload::readIdentity()
{
    m_files = configurationFiles();
    // The worker files the uploads under the account and serial, which it learns here, before
    // the start-up states read the identity themselves.
    classParam box;
    box.loadParams(kBoxFile, { QStringLiteral("ALL") });
    m_ctx.m_Account = box.getValue(QStringLiteral("ACCOUNT"));
    m_ctx.m_Serial = box.getValue(QStringLiteral("NUMEROSERIE"));
    m_ctx.m_brand = classVersion::Marque();
    m_ctx.m_model = classVersion::Model();
    m_ctx.m_serverFolder = classVersion::NomDeDomaine() + QStringLiteral("lubox/");
    m_ctx.sendIdentityToWorker();
    indice_EnvoiConfig = CompareSums;
}

void ConfigUpload::compareSums()
{
    const QString path = resolvePath(kChecksumFile);
    m_newSums.clear();
    if (QFileInfo::exists(path)) {
        if (m_files.isEmpty()) {
            indice_EnvoiConfig = Finish;
            return;
        }
        bool changed = false;
        for (int i = 0; i < m_files.size() && !changed; ++i)
            changed = SyncRules::fileMd5(m_files.at(i)) != getParamCrypt(sumKey(i), kChecksumFile);
        if (!changed) {
            indice_EnvoiConfig = Finish;
            return;
        }
    } else {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            qCDebug(lcSync).noquote() << QStringLiteral("Erreur création du fichier ") + path;
            return;
        }
        file.close();
    }
    for (const QString &file : std::as_const(m_files))
        m_newSums.append(SyncRules::fileMd5(file));
    indice_EnvoiConfig = SendNext;
}

void ConfigUpload::sendNext()
{
    if (SyncContext::isUnset(m_ctx.m_Serial) || m_ctx.m_Serial.contains(QLatin1String("NULL"))) {
        indice_EnvoiConfig = Finish;
    } else if (m_files.isEmpty()) {
        // Every file reached the server: only now do the sums stand for what it holds.
        for (int i = 0; i < m_newSums.size(); ++i)
            setParamCryptFile(kChecksumFile, sumKey(i), m_newSums.at(i));
        indice_EnvoiConfig = Finish;
    } else {
        const QString path = m_files.constFirst();
        const QString name = QString(path).replace(QLatin1Char('/'), QLatin1Char('-'));
        qCDebug(lcSync).noquote() << "Envoi du fichier de config:" << path;
        emit m_ctx.m_controller->signalurltoUpload(name, path, QString(), 1, 1);
        m_ctx.m_FLAG_FichierEnvoye = TransferStatus::Started;
        indice_EnvoiConfig = WaitSent;
    }
}

void ConfigUpload::finish()
{
    m_ctx.m_configUploadTimer->stop();
    // After a fast start the machine already runs, or a guide holds it stopped: leave it.
    if (!m_ctx.m_generalTimer->isActive() && m_ctx.m_TimerGeneral == 0)
        m_ctx.m_generalTimer->start(SyncSettings::period(SyncSettings::GeneralTick));
    indice_EnvoiConfig = ReadIdentity;
}
