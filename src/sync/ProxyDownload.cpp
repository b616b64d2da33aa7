#include "ProxyDownload.h"

#include "AtomicFile.h"
#include "ConnectionRules.h"
#include "Controller.h"
#include "LUSYNC.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "RegistryReader.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "TransferStatus.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString kInternetSettings
    = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
const QString kStoredPac = QStringLiteral("DATA/proxy-vmt.pac");
// A PAC file is a short script; one far larger is not one.
const qint64 kMostPac = 1024 * 1024;
} // namespace

ProxyDownload::ProxyDownload(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

int ProxyDownload::verificationProxy()
{
    int &step = m_ctx.indice_proxy;
    switch (step) {
    case RemoveOld:
        if (!PlatformTable::current().has(PlatformFact::WindowsToolsAndPaths)) {
            step = Done;
            return 0;
        }
        QFile::remove(resolvePath(kStoredPac));
        step = ReadRegistry;
        return 0;
    case ReadRegistry:
        m_downloadAddress = RegistryReader::value(kInternetSettings, QStringLiteral("AutoConfigURL"));
        qCDebug(lcSync).noquote() << "PROXY-->RegistreKey=" << m_downloadAddress;
        step = m_downloadAddress.isEmpty() ? Done : Download;
        return 0;
    case Download:
        emit m_ctx.m_controller->signalurltodownload(m_downloadAddress, QStringLiteral("DATA/"), 0);
        m_ctx.m_FLAG_FichierTelecharge = TransferStatus::Started;
        step = WaitDownload;
        return 0;
    case WaitDownload:
        // The worker always reports an end.
        if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Done)
            step = Process;
        else if (m_ctx.m_FLAG_FichierTelecharge == TransferStatus::Failed)
            step = Failed;
        return 0;
    case Process: {
        // Where the worker put it.
        const QString path
            = resolvePath(QStringLiteral("DATA/") + QFileInfo(QUrl(m_downloadAddress).path()).fileName());
        qCDebug(lcSync).noquote() << "PROXY-->Traitement du fichier " + path;
        traitementFichierPac(path);
        step = Done;
        return 0;
    }
    default:
        step = RemoveOld;
        return 1;
    }
}

void ProxyDownload::traitementFichierPac(const QString &path)
{
    qCDebug(lcSync).noquote() << "PROXY-->FileName:" + path;
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" read\n");
        return;
    }
    if (file.size() > kMostPac) {
        qCWarning(lcSync).noquote() << "PROXY-->Fichier trop grand, ignoré:" << file.size();
        return;
    }
    const QString text = QString::fromUtf8(file.read(kMostPac));
    file.close();
    const QString target = resolvePath(kStoredPac);
    if (!AtomicFile::write(target, ConnectionRules::declaredProxy(text).toUtf8()))
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + target + QStringLiteral(" write\n");
}
