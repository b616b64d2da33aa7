#include "ServerRequests.h"

#include "CheckRules.h"
#include "Clock.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "ReplyLimits.h"
#include "RequestSetup.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TransferRules.h"
#include "TransferStatus.h"
#include "classVersion.h"

#include <QDebug>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace {
// The own upload reads 1 once it has succeeded, where the worker's 1 means "started".
const int kOwnUploadDone = 1;
// The longest part of a server's answer that reaches the log.
const qsizetype kLoggedAnswer = 512;
} // namespace

ServerRequests::ServerRequests(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
    , m_networkManager(new QNetworkAccessManager(this))
    , m_uploadBody(new QFile(this))
{ }

void ServerRequests::getMd5Player(const QString &Path)
{
    QUrl url(classVersion::NomDeDomaine() + QStringLiteral("lubox/json_Cmd.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Cmd_Php"), QStringLiteral("GET_MD5"));
    query.addQueryItem(QStringLiteral("PathDir"), QString::fromLatin1(QUrl::toPercentEncoding(Path, "/")));
    query.addQueryItem(QStringLiteral("CHK"), SyncSettings::md5CheckDigit());
    url.setQuery(query);
    qCDebug(lcSync).noquote() << "Requestmd5 urlCMD" << url.toString();
    m_requestUrl = url;
    QNetworkRequest request(url);
    RequestSetup::apply(request, *m_networkManager);
    if (m_replyMd5)
        abortRequestMd5();
    m_ctx.m_reponseMd5.clear();
    m_replyMd5 = m_networkManager->get(request);
    ReplyLimits::apply(m_replyMd5, QStringLiteral("GET_MD5"));
    connect(m_replyMd5, &QNetworkReply::finished, this, &ServerRequests::requestmd5);
    m_requeteMd5EnCours = true;
}

void ServerRequests::abortRequestMd5()
{
    if (!m_replyMd5)
        return;
    qCDebug(lcSync).noquote() << "Requestmd5: abandon de la requete precedente encore en vol";
    QNetworkReply *reply = m_replyMd5;
    m_replyMd5 = nullptr;
    disconnect(reply, &QNetworkReply::finished, this, &ServerRequests::requestmd5);
    reply->abort();
    reply->deleteLater();
    m_requeteMd5EnCours = false;
}

void ServerRequests::requestmd5()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        reply = m_replyMd5;
    m_ctx.m_FLAG_FichierOK = true;
    if (!m_requeteMd5EnCours || !reply) {
        qCDebug(lcSync).noquote() << "Requestmd5 Fatal error";
        return;
    }
    if (!reply->isFinished()) {
        qCDebug(lcSync).noquote() << "Requestmd5: reponse ignoree, requete non terminee";
    } else if (reply->error() != QNetworkReply::NoError) {
        m_ctx.m_reponseMd5 = reply->errorString();
        qCDebug(lcSync).noquote() << "Requestmd5 ERROR: " << m_ctx.m_reponseMd5;
        if (m_ctx.m_reponseMd5.contains(QLatin1String("Network access is disabled.")))
            setParam(QStringLiteral("#200#"), QStringLiteral("ERRORMESSAGE: Network access is disabled."),
                kServiceMailbox);
    } else {
        const QByteArray text = reply->readAll();
        qCDebug(lcSync).noquote() << "Requestmd5 Recept Json:" << OutsideText::forLog(text, kLoggedAnswer);
        const QJsonObject object = QJsonDocument::fromJson(text).object();
        qCDebug(lcSync).noquote() << "jo size: " << object.size();
        const QJsonValue value = object.value(QLatin1String("md5"));
        const QString md5 = value.isString() ? value.toString() : QString();
        qCDebug(lcSync).noquote() << "md5Player: " << md5;
        m_ctx.m_reponseMd5 = md5;
        emit md5Received(md5);
    }
    disconnect(reply, &QNetworkReply::finished, this, &ServerRequests::requestmd5);
    reply->deleteLater();
    if (reply == m_replyMd5) {
        m_replyMd5 = nullptr;
        m_requeteMd5EnCours = false;
    }
}

void ServerRequests::requestDeleteFile(const QString &path)
{
    m_codeCommande = 5;
    m_ctx.m_FLAG_FichierOK = false;
    QUrl url(classVersion::NomDeDomaine() + QStringLiteral("lubox/json_Cmd.php"));
    // The path is one query value: it can neither end the query nor add items.
    url.setQuery(
        QStringLiteral("Cmd_Php=DELETE_FILE&PathFile=") + QString::fromLatin1(QUrl::toPercentEncoding(path)),
        QUrl::StrictMode);
    qCDebug(lcSync).noquote() << "urlSpec:" << url.toString();
    if (url.isEmpty())
        return;
    m_requestUrl = url;
    QNetworkRequest request(url);
    RequestSetup::apply(request, *m_networkManager);
    QNetworkReply *reply = m_networkManager->get(request);
    ReplyLimits::apply(reply, QStringLiteral("DELETE_FILE"));
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void ServerRequests::DOUPLOADHttp(
    const QString &NameFileCloud, const QString &path, const QString &State, int type)
{
    const QString localPath = resolvePath(path);
    qCDebug(lcSync).noquote() << "DOUPLOADHttp path:" << localPath << "FileCloud:" << NameFileCloud;
    m_codeCommande = 1;
    m_ctx.m_FLAG_FichierOK = false;
    if (type != 0 && type != 1)
        m_ctx.m_currentTime = Clock::now().time();
    const int kind = type == 0 || type == 1 ? type : 2;
    const QString server = classVersion::NomDeDomaine() + QStringLiteral("lubox/");
    const TransferRules::UploadTarget target = TransferRules::uploadTarget(kind, NameFileCloud, State,
        TransferRules::UploadIdentity {
            server, m_ctx.m_brand, m_ctx.m_model, m_ctx.m_Account, m_ctx.m_Serial },
        server, QDateTime(Clock::now().date(), m_ctx.m_currentTime));
    const QString urlText = TransferRules::uploadUrlText(target, m_ctx.m_currentTime);
    qCDebug(lcSync).noquote() << "TempUrl: " << urlText.left(urlText.indexOf(QLatin1String("&CHK=")));

    m_uploadBody->close();
    m_uploadBody->setFileName(localPath);
    if (!m_uploadBody->open(QIODevice::ReadOnly)) {
        qCDebug(lcSync).noquote() << "error uploadFinishedHttp :" << m_uploadBody->errorString();
        m_ctx.m_FLAG_FichierEnvoye = TransferStatus::NotStarted;
        return;
    }
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
        QString(QStringLiteral("form-data; name=\"file\"; filename=\"")
            + TransferRules::dispositionFileName(target.nameOnServer) + QLatin1Char('"')));
    part.setHeader(QNetworkRequest::ContentLengthHeader, m_uploadBody->size());
    part.setBodyDevice(m_uploadBody);
    multiPart->append(part);
    const QUrl url(urlText, QUrl::TolerantMode);
    m_requestUrl = url;
    QNetworkRequest request(url);
    RequestSetup::apply(request, *m_networkManager);
    QNetworkReply *reply = m_networkManager->post(request, multiPart);
    multiPart->setParent(reply);
    ReplyLimits::apply(reply, QStringLiteral("upload"));
    m_ctx.m_FLAG_FichierEnvoye = TransferStatus::NotStarted;
    connect(reply, &QNetworkReply::finished, this, &ServerRequests::uploadFinishedHttp);
}

void ServerRequests::uploadFinishedHttp()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    qCDebug(lcSync).noquote() << "uploadFinishedHttp";
    m_ctx.m_FLAG_FichierOK = true;
    m_uploadBody->close();
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError)
        qCDebug(lcSync).noquote() << "error uploadFinishedHttp :" << reply->errorString();
    else
        m_ctx.m_FLAG_FichierEnvoye = kOwnUploadDone;
    disconnect(reply, &QNetworkReply::finished, this, &ServerRequests::uploadFinishedHttp);
    reply->deleteLater();
}

void ServerRequests::httpReadyScan()
{
    if (auto *reply = qobject_cast<QNetworkReply *>(sender()))
        m_listedFiles = CheckRules::parseFileList(reply->readAll());
}

void ServerRequests::scanFinishedHttp()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    qCDebug(lcSync).noquote() << "scanFinishedHttp";
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        qCDebug(lcSync).noquote() << "error scanFinishedHttp :" << reply->errorString();
    } else {
        m_listingDone = true;
        for (const QString &entry : std::as_const(m_listedFiles))
            qCDebug(lcSync).noquote() << "ListFile:" << entry;
    }
    disconnect(reply, &QIODevice::readyRead, this, &ServerRequests::httpReadyScan);
    disconnect(reply, &QNetworkReply::finished, this, &ServerRequests::scanFinishedHttp);
    reply->deleteLater();
}

void ServerRequests::mkDirFinishedHttp()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    qCDebug(lcSync).noquote() << "mkDirFinishedHttp";
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError)
        qCDebug(lcSync).noquote() << "error mkDirFinishedHttp :" << reply->errorString();
    else
        m_folderCreated = true;
    disconnect(reply, &QNetworkReply::finished, this, &ServerRequests::mkDirFinishedHttp);
    reply->deleteLater();
}

void ServerRequests::uploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    qCDebug(lcSync).noquote() << "Uploaded " << bytesSent << "of " << bytesTotal;
}
