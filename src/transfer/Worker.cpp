#include "Worker.h"

#include "ChildObjects.h"
#include "Clock.h"
#include "FolderTree.h"
#include "PathResolver.h"
#include "ReplyLimits.h"
#include "RequestSetup.h"
#include "TransferLog.h"
#include "TransferRules.h"
#include "TransferSettings.h"
#include "TransferStatus.h"
#include "classVersion.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStorageInfo>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <limits>
#include <memory>
#include <optional>

using namespace TransferRules;

namespace {

// Data is copied from the reply to the file in pieces of this size, and the reply buffers at
// most this much, so memory stays the same whatever the file size.
constexpr qint64 kDownloadChunk = 1024 * 1024;

// While well clear of the free-space reserve, the partition is asked again only this often.
constexpr qint64 kSpaceRecheckBytes = 64 * 1024 * 1024;

Worker::ChunkHook &chunkHook()
{
    static Worker::ChunkHook hook;
    return hook;
}

// What may still be written into folder before its partition's free space falls under the
// reserve; unlimited when the partition cannot be asked.
qint64 spaceAboveReserve(const QString &folder, qint64 reserve)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return std::numeric_limits<qint64>::max();
    return storage.bytesAvailable() - reserve;
}

quintptr threadId()
{
    return reinterpret_cast<quintptr>(QThread::currentThreadId());
}

QJsonObject jsonObject(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

QString jsonString(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QString failureText(QNetworkReply *reply)
{
    return errorTail(reply->errorString());
}

// The error text of a failed request, logged after logText; nothing when the request went through.
std::optional<QString> failureOf(QNetworkReply *reply, const char *logText)
{
    if (reply->error() == QNetworkReply::NoError)
        return std::nullopt;
    const QString text = failureText(reply);
    qCWarning(lcTransfer) << logText << text;
    return text;
}

// Logs a JSON answer as it came and its size, and returns it parsed.
QJsonObject loggedJson(const QByteArray &answer)
{
    qCDebug(lcTransfer) << "Recept Post Json:" << QString::fromUtf8(answer);
    const QJsonObject jo = jsonObject(answer);
    qCDebug(lcTransfer) << "jo size: " << jo.size();
    return jo;
}

// The "erreur" text of an answer, logged.
QString loggedError(const QJsonObject &jo)
{
    const QString error = jsonString(jo, "erreur");
    qCDebug(lcTransfer) << "Reponse POST erreur: " << error;
    return error;
}

} // namespace

Worker::Worker(QObject *parent)
    : QObject(parent)
    , m_downloadWatchdog(ChildObjects::makeTimer(this, 0, ChildObjects::Shot::Repeating, &Worker::poll))
    , m_uploadWatchdog(ChildObjects::makeTimer(this, 0, ChildObjects::Shot::Repeating, &Worker::pollUpload))
{ }

Worker::~Worker()
{
    // Replies belong to the managers; dropping them first keeps their signals from reaching a
    // half-destroyed worker.
    m_localManager.reset();
    m_serverManager.reset();
    m_uploadManager.reset();
    m_downloadManager.reset();
}

QNetworkAccessManager *Worker::manager(std::unique_ptr<QNetworkAccessManager> &slot)
{
    // Created on first use, so inside the worker thread.
    if (!slot)
        slot = std::make_unique<QNetworkAccessManager>();
    return slot.get();
}

void Worker::applyRequestSetup(QNetworkRequest &request, QNetworkAccessManager *manager)
{
    RequestSetup::Options options;
    options.log = lcTransfer;
    RequestSetup::apply(request, *manager, options);
}

void Worker::emitStatus(const char *key, int value)
{
    emit resultReady(QString::fromLatin1(key), value);
}

void Worker::doWork(QString parameter)
{
    qCDebug(lcTransfer) << "doing work in thread " << threadId();
    qCDebug(lcTransfer) << "doWork parameters: " << parameter;
}

void Worker::doInfo(
    QString Dir, QString DirDownload, QString Marque, QString Modele, QString Account, QString Serial)
{
    m_Dir = Dir;
    m_DirDownload = DirDownload;
    m_Marque = Marque;
    m_Modele = Modele;
    m_Account = Account;
    m_Serial = Serial;
}

void Worker::dofilepath(QString parameter)
{
    m_downloadFolder = parameter;
}

void Worker::dofileCAPdownload(QString parameter)
{
    m_capturePath = parameter;
}

// ---------------------------------------------------------------------------------------------
// Download

void Worker::dourltodownload(QString parameter, QString parameter2, int type)
{
    if (m_downloadReply)
        abandonDownload();

    m_urlText = parameter;
    m_downloadFolder = parameter2;
    qCDebug(lcTransfer) << "DOWNLOAD id thread: " << threadId();
    qCDebug(lcTransfer) << "Priority thread: " << QThread::currentThread()->priority();

    m_transferKind = type == 2 ? 3 : 2;
    m_downloadType = type;
    m_downloadFailed = false;
    m_localError.clear();
    m_announcedSize = 0;
    m_spaceLeft = -1;
    m_bytesSinceSpaceCheck = 0;
    m_lengthChecked = false;
    m_url = QUrl(parameter);

    const QString fileName = QFileInfo(m_url.path()).fileName();
    m_sizeCap = fileName.endsWith(QLatin1String(".lupub"), Qt::CaseInsensitive)
        ? TransferSettings::answerLimitBytes()
        : 0;
    m_written = 0;
    const QString folder = resolvePath(parameter2);
    QDir().mkpath(folder);
    QString tested;
    if (type == 0 || type == 2) {
        m_localPath = folder + fileName;
        tested = folder;
    } else {
        m_localPath = resolvePath(m_DirDownload + fileName);
        tested = resolvePath(m_DirDownload);
    }
    qCDebug(lcTransfer) << "filepath: " << folder;
    qCDebug(lcTransfer) << "filepathfull: " << m_localPath;

    if (!QFileInfo::exists(tested)) {
        const QString capture = m_capturePath.section(QLatin1Char('/'), 1, 1);
        if (!capture.isEmpty() && isSafeRelativeName(capture))
            QDir(resolvePath(m_DirDownload)).mkpath(capture);
    }

    // The data goes to a temporary file beside the target, which replaces the target only
    // once the whole file has arrived: a failed download leaves the old file as it was.
    m_downloadFile = std::make_unique<QSaveFile>(m_localPath);
    const bool isFolder = fileName.isEmpty() || QFileInfo(m_localPath).isDir();
    if (isFolder || !m_downloadFile->open(QIODevice::WriteOnly)) {
        const QString reason
            = isFolder ? QStringLiteral("Is a directory") : errorTail(m_downloadFile->errorString());
        emit Message(QStringLiteral("Unable to save the file ") + m_localPath + QStringLiteral(": ") + reason
            + QLatin1Char('.'));
        m_downloadFile.reset();
        failDownloadBeforeSending(reason);
        return;
    }

    const QString urlText = brandedUrlText(m_urlText, classVersion::Marque());
    const QUrl url = QUrl::fromUserInput(urlText, QString());
    qCDebug(lcTransfer) << "startRequestHttp-->url=" << url;
    startRequestHttp(url);
    m_elapsed.start();
}

void Worker::startRequestHttp(const QUrl &url)
{
    m_url = url;
    QNetworkRequest request(url);
    QNetworkAccessManager *downloads = manager(m_downloadManager);
    applyRequestSetup(request, downloads);
    QNetworkReply *reply = downloads->get(request);
    reply->setReadBufferSize(kDownloadChunk);
    m_downloadReply = reply;
    connect(reply, &QNetworkReply::finished, this, &Worker::httpFinished);
    connect(reply, &QIODevice::readyRead, this, &Worker::httpReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &Worker::updateDataReadProgress);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply == m_downloadReply.data() && !checkDeclaredLength(reply))
            reply->abort();
    });
    m_FLAG_FichierTelecharge = TransferStatus::Started;
    m_downloadWatchdog->start(TransferSettings::transferWatchdogMs());
    emitStatus("m_FLAG_FichierTelecharge", TransferStatus::Started);
    emit Message(QStringLiteral("Téléchargement en cours..."));
}

void Worker::failDownloadBeforeSending(const QString &reason)
{
    // Nothing was sent, so the connection indicator has nothing to say.
    qCWarning(lcTransfer) << "Download failed Command: " << reason;
    m_downloadFailed = true;
    m_FLAG_FichierTelecharge = TransferStatus::Started;
    emitStatus("m_FLAG_FichierTelecharge", TransferStatus::Started);
    m_FLAG_FichierTelecharge = TransferStatus::Failed;
    emitStatus("m_FLAG_FichierTelecharge", TransferStatus::Failed);
}

void Worker::abandonDownload()
{
    // A new download ends the running one first: it is reported as failed.
    qCWarning(lcTransfer) << "download replaced before its end:" << m_urlText;
    abortTransfer(m_downloadReply.data(), m_FLAG_FichierTelecharge, &Worker::httpFinished);
}

void Worker::setDownloadChunkHook(ChunkHook hook)
{
    chunkHook() = std::move(hook);
}

bool Worker::checkDeclaredLength(QNetworkReply *reply)
{
    if (m_lengthChecked)
        return m_localError.isEmpty();
    m_lengthChecked = true;
    const qint64 reserve = TransferSettings::freeSpaceReserveBytes();
    bool known = false;
    const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && m_sizeCap > 0 && declared > m_sizeCap) {
        failForSize();
        return false;
    }
    if (reserve <= 0 || !known || declared <= 0)
        return true;
    if (spaceAboveReserve(QFileInfo(m_localPath).absolutePath(), reserve) >= declared)
        return true;
    failForDiskSpace();
    return false;
}

bool Worker::roomFor(qint64 bytes)
{
    const qint64 reserve = TransferSettings::freeSpaceReserveBytes();
    if (reserve <= 0)
        return true;
    // Counted down from the last answer of the partition, asked again near the reserve and
    // now and then (other writers fill it too).
    if (m_spaceLeft < bytes || m_bytesSinceSpaceCheck >= kSpaceRecheckBytes) {
        m_spaceLeft = spaceAboveReserve(QFileInfo(m_localPath).absolutePath(), reserve);
        m_bytesSinceSpaceCheck = 0;
    }
    if (m_spaceLeft < bytes) {
        failForDiskSpace();
        return false;
    }
    m_spaceLeft -= bytes;
    m_bytesSinceSpaceCheck += bytes;
    return true;
}

void Worker::failForSize()
{
    // A list, player or command file has no reason to be this large: a server that keeps
    // sending one must not fill the disk.
    qCWarning(lcTransfer).noquote()
        << QStringLiteral("Téléchargement abandonné: fichier de plus de %1 octets").arg(m_sizeCap)
        << m_localPath;
    m_localError = QStringLiteral("fichier trop long");
}

void Worker::failForDiskSpace()
{
    // A full data partition would make every later settings and log write fail.
    qCWarning(lcTransfer).noquote() << QStringLiteral(
        "Téléchargement abandonné: il resterait moins de %1 octets libres pour")
                                           .arg(TransferSettings::freeSpaceReserveBytes())
                                    << m_localPath;
    m_localError = QStringLiteral("espace disque insuffisant");
}

bool Worker::writeAvailable(QNetworkReply *reply)
{
    if (!reply || !m_downloadFile || !m_localError.isEmpty())
        return m_localError.isEmpty();
    // The declared length is weighed before the first byte is written.
    if (!checkDeclaredLength(reply))
        return false;
    if (m_readBuffer.size() != kDownloadChunk)
        m_readBuffer.resize(kDownloadChunk);
    while (reply->bytesAvailable() > 0) {
        if (const ChunkHook &hook = chunkHook())
            hook(reply->bytesAvailable());
        const qint64 n = reply->read(m_readBuffer.data(), m_readBuffer.size());
        if (n <= 0)
            break;
        m_written += n;
        if (m_sizeCap > 0 && m_written > m_sizeCap) {
            failForSize();
            return false;
        }
        if (!roomFor(n))
            return false;
        if (m_downloadFile->write(m_readBuffer.constData(), n) != n) {
            m_localError = errorTail(m_downloadFile->errorString());
            return false;
        }
    }
    return true;
}

void Worker::httpReadyRead()
{
    QNetworkReply *reply = m_downloadReply.data();
    if (!reply) {
        qCCritical(lcTransfer) << "reply is NULL in httpReadyRead()";
        return;
    }
    if (!writeAvailable(reply)) {
        qCWarning(lcTransfer) << "Unable to write" << m_localPath << m_localError;
        reply->abort();
    }
}

void Worker::updateDataReadProgress(qint64 bytesRead, qint64 totalBytes)
{
    qCDebug(lcTransfer) << "updateDataReadProgress Read" << bytesRead << "of Total:" << totalBytes;
    m_announcedSize = totalBytes;
    if (!m_downloadFailed) {
        m_downloadWatchdog->start(TransferSettings::transferWatchdogMs());
        emit ActivityDownload(0);
    }
}

void Worker::httpFinished()
{
    qCDebug(lcTransfer) << "httpFinished: ";
    if (m_FLAG_FichierTelecharge != TransferStatus::Started)
        return;
    QNetworkReply *reply = m_downloadReply.data();
    m_downloadReply = nullptr;
    m_downloadWatchdog->stop();

    const qint64 speed = downloadSpeed(m_elapsed.isValid() ? m_elapsed.elapsed() : 0, m_announcedSize);
    qCDebug(lcTransfer) << "Vitesse du fichier: " + QString::number(speed / 1000) + "(Ko/s)";
    qCDebug(lcTransfer) << "m_FLAG_FichierTelecharge=" << m_FLAG_FichierTelecharge;
    if (m_announcedSize > 500000)
        emitStatus("m_FLAG_VitesseFichier", speedForStatus(speed));

    const bool networkError = !reply || reply->error() != QNetworkReply::NoError;
    QString errorText;
    if (!reply)
        errorText = QStringLiteral("no reply");
    else if (networkError && m_localError.isEmpty())
        errorText = failureText(reply);

    bool localFailure = !m_localError.isEmpty();
    if (!networkError && !localFailure) {
        if (!writeAvailable(reply) || !m_downloadFile || !m_downloadFile->commit()) {
            if (m_localError.isEmpty())
                m_localError
                    = m_downloadFile ? errorTail(m_downloadFile->errorString()) : QStringLiteral("no file");
            localFailure = true;
        }
    }

    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
    }

    if (networkError || localFailure) {
        if (m_downloadFile)
            m_downloadFile->cancelWriting();
        m_downloadFile.reset();
        const QString shown = localFailure ? m_localError : errorText;
        emit Message(QStringLiteral("Download failed: ") + shown + QLatin1Char('.'));
        // A local write failure says nothing against the connection.
        if (m_downloadType != 2) {
            m_FLAG_IndicConnect
                = localFailure ? TransferStatus::ConnectionOk : TransferStatus::ConnectionFailed;
            emitStatus("m_FLAG_IndicConnect", m_FLAG_IndicConnect);
        }
        qCWarning(lcTransfer) << "Download failed Command: " << shown;
        m_downloadFailed = true;
        m_FLAG_FichierTelecharge = TransferStatus::Failed;
        emitStatus("m_FLAG_FichierTelecharge", TransferStatus::Failed);
        return;
    }

    m_downloadFile.reset();
    m_FLAG_IndicConnect = TransferStatus::ConnectionOk;
    emitStatus("m_FLAG_IndicConnect", TransferStatus::ConnectionOk);
    m_FLAG_FichierTelecharge = TransferStatus::Done;
    emitStatus("m_FLAG_FichierTelecharge", TransferStatus::Done);
    qCDebug(lcTransfer) << "HttpFinished worker";
}

void Worker::poll()
{
    qCDebug(lcTransfer) << "poll doing work in thread " << threadId();
    watchTransfer(m_FLAG_FichierTelecharge, m_downloadWatchdog, m_downloadReply.data(),
        "poll: téléchargement bloqué, abandon de la requête", &Worker::httpFinished);
}

void Worker::watchTransfer(
    const int &flag, QTimer *watchdog, QNetworkReply *reply, const char *hungText, void (Worker::*finish)())
{
    if (flag != TransferStatus::Started) {
        watchdog->stop();
        return;
    }
    if (!reply || reply->isFinished()) {
        (this->*finish)();
        return;
    }
    qCWarning(lcTransfer) << hungText;
    abortTransfer(reply, flag, finish);
}

void Worker::abortTransfer(QNetworkReply *reply, const int &flag, void (Worker::*finish)())
{
    if (reply)
        reply->abort();
    // The abort usually finishes the transfer through the reply's finished signal already.
    if (flag == TransferStatus::Started)
        (this->*finish)();
}

// ---------------------------------------------------------------------------------------------
// Upload

void Worker::dourltoUpload(QString NameFileCloud, QString path, QString State, int type)
{
    dourltoUpload(NameFileCloud, path, State, type, 0);
}

void Worker::dourltoUpload(QString NameFileCloud, QString path, QString State, int type, int typePath)
{
    if (m_uploadReply)
        abandonUpload();

    const QString localPath = typePath != 0 ? path : resolvePath(path);
    const QDateTime now = Clock::now();
    qCDebug(lcTransfer) << "UPLOAD id thread " << threadId();
    qCDebug(lcTransfer) << "Priority thread: " << QThread::currentThread()->priority();
    qCDebug(lcTransfer) << "DOUPLOADHttp path:" << localPath << "FileCloud:" << NameFileCloud;
    emit Message(QStringLiteral("Envoi au serveur en cours..."));
    m_transferKind = 1;

    const UploadTarget target = uploadTarget(type, NameFileCloud, State,
        UploadIdentity { m_Dir, m_Marque, m_Modele, m_Account, m_Serial },
        classVersion::NomDeDomaineProduction(), now);
    if (type == 0)
        qCDebug(lcTransfer) << "TmpNameFileCloud: " << target.nameOnServer;
    const QString urlText = uploadUrlText(target, now.time());
    qCDebug(lcTransfer) << "TempUrl: " << urlText.left(urlText.indexOf(QLatin1String("&CHK=")));

    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto *file = new QFile(localPath, multiPart);
    if (!file->open(QIODevice::ReadOnly)) {
        const QString reason = errorTail(file->errorString());
        delete multiPart;
        failUploadBeforeSending(reason);
        return;
    }
    QHttpPart part;
    const QString disposition = QStringLiteral("form-data; name=\"file\"; filename=\"")
        + dispositionFileName(target.nameOnServer) + QLatin1Char('"');
    part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
    part.setHeader(QNetworkRequest::ContentLengthHeader, file->size());
    part.setBodyDevice(file);
    multiPart->append(part);

    QNetworkRequest request(QUrl(urlText, QUrl::TolerantMode));
    QNetworkAccessManager *uploads = manager(m_uploadManager);
    applyRequestSetup(request, uploads);
    QNetworkReply *reply = uploads->post(request, multiPart);
    multiPart->setParent(reply);
    m_uploadReply = reply;

    m_FLAG_FichierEnvoye = TransferStatus::Started;
    m_uploadWatchdog->start(TransferSettings::transferWatchdogMs());
    emitStatus("m_FLAG_FichierEnvoye", TransferStatus::Started);
    connect(reply, &QNetworkReply::uploadProgress, this, &Worker::upLoadDataReadProgress);
    connect(reply, &QNetworkReply::finished, this, &Worker::uploadFinishedHttp);
}

void Worker::failUploadBeforeSending(const QString &reason)
{
    qCWarning(lcTransfer) << "error uploadFinishedHttp :" << reason;
    m_FLAG_FichierEnvoye = TransferStatus::Started;
    emitStatus("m_FLAG_FichierEnvoye", TransferStatus::Started);
    m_FLAG_FichierEnvoye = TransferStatus::Failed;
    emitStatus("m_FLAG_FichierEnvoye", TransferStatus::Failed);
}

void Worker::abandonUpload()
{
    qCWarning(lcTransfer) << "upload replaced before its end";
    abortTransfer(m_uploadReply.data(), m_FLAG_FichierEnvoye, &Worker::uploadFinishedHttp);
}

void Worker::upLoadDataReadProgress(qint64 bytesRead, qint64 totalBytes)
{
    qCDebug(lcTransfer) << "upLoadDataReadProgress Read" << bytesRead << "of Total:" << totalBytes;
    if (m_FLAG_FichierEnvoye == TransferStatus::Started)
        m_uploadWatchdog->start(TransferSettings::transferWatchdogMs());
}

void Worker::uploadFinishedHttp()
{
    qCDebug(lcTransfer) << "uploadFinishedHttp";
    if (m_FLAG_FichierEnvoye != TransferStatus::Started)
        return;
    QNetworkReply *reply = m_uploadReply.data();
    m_uploadReply = nullptr;
    m_uploadWatchdog->stop();

    if (!reply || reply->error() != QNetworkReply::NoError) {
        qCWarning(lcTransfer) << "error uploadFinishedHttp :"
                              << (reply ? reply->errorString() : QStringLiteral("no reply"));
        m_FLAG_IndicConnect = TransferStatus::ConnectionFailed;
        emitStatus("m_FLAG_IndicConnect", TransferStatus::ConnectionFailed);
        m_FLAG_FichierEnvoye = TransferStatus::Failed;
        emitStatus("m_FLAG_FichierEnvoye", TransferStatus::Failed);
    } else {
        m_FLAG_IndicConnect = TransferStatus::ConnectionOk;
        emitStatus("m_FLAG_IndicConnect", TransferStatus::ConnectionOk);
        m_FLAG_FichierEnvoye = TransferStatus::Done;
        emitStatus("m_FLAG_FichierEnvoye", TransferStatus::Done);
    }
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
    }
}

void Worker::pollUpload()
{
    watchTransfer(m_FLAG_FichierEnvoye, m_uploadWatchdog, m_uploadReply.data(),
        "poll: envoi bloqué, abandon de la requête", &Worker::uploadFinishedHttp);
}

// ---------------------------------------------------------------------------------------------
// Folder move and copy

bool Worker::MoveFiles(QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove)
{
    FolderTree::transferFiles(
        FolderTree::Mode::Move, Source, Destination, SourceFileRemove, DestinationFileRemove);
    return true;
}

bool Worker::CopyFiles(QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove)
{
    FolderTree::transferFiles(
        FolderTree::Mode::Copy, Source, Destination, SourceFileRemove, DestinationFileRemove);
    return true;
}

bool Worker::MoveFolder(
    QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove)
{
    transferFolder(FolderTree::Mode::Move, Source, Destination, SourceFileRemove, DestinationFileRemove);
    return true;
}

bool Worker::copyFolder(
    QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove)
{
    transferFolder(FolderTree::Mode::Copy, Source, Destination, SourceFileRemove, DestinationFileRemove);
    return true;
}

void Worker::transferFolder(FolderTree::Mode mode, const QString &source, const QString &destination,
    bool sourceFileRemove, bool destinationFileRemove)
{
    m_FLAG_Copy = TransferStatus::Started;
    emitStatus("m_FLAG_Copy", TransferStatus::Started);
    FolderTree::transferTree(mode, source, destination, sourceFileRemove, destinationFileRemove);
    m_FLAG_Copy = TransferStatus::Done;
    emitStatus("m_FLAG_Copy", TransferStatus::Done);
}

// ---------------------------------------------------------------------------------------------
// Requests

void Worker::track(
    QPointer<QNetworkReply> &slot, QNetworkReply *reply, const char *kind, AnswerHandler handler)
{
    if (QNetworkReply *earlier = slot.data()) {
        // Its answer could otherwise be taken for the new request's.
        disconnect(earlier, nullptr, this, nullptr);
        earlier->abort();
        earlier->deleteLater();
    }
    slot = reply;
    // The answer is held whole in memory until the reply ends: a server that keeps sending
    // must not grow the process, nor hold the request open for ever.
    ReplyLimits::apply(reply, QString::fromUtf8(kind));
    connect(reply, &QNetworkReply::finished, this, [this, &slot, reply, handler] {
        if (slot.data() != reply) {
            reply->deleteLater();
            return;
        }
        slot = nullptr;
        // Parsed once, whole: an answer split over many packets reads the same. What came of
        // an answer abandoned for its size is neither parsed nor logged.
        const QByteArray body
            = ReplyLimits::oversized(reply) || !reply->isOpen() ? QByteArray() : reply->readAll();
        handler(reply, body);
        reply->deleteLater();
    });
}

QNetworkRequest Worker::serviceRequest(const QUrl &url, bool withSetup)
{
    QNetworkRequest request(url);
    const int timeout = TransferSettings::requestTimeoutMs();
    if (timeout > 0)
        request.setTransferTimeout(timeout);
    if (withSetup)
        applyRequestSetup(request, manager(m_serverManager));
    return request;
}

QNetworkRequest Worker::formRequest(const QString &url)
{
    QNetworkRequest request = serviceRequest(QUrl(url), true);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return request;
}

void Worker::doAssociationPlayerHttp(
    QString Compte, QString Login, QString Groupe, QString Serial, QString CodeMacAddress, QString Name)
{
    const QString url = classVersion::NomDeDomaineProduction()
        + QStringLiteral("WebManager/modeles/AssocierPlayerDepuisExterieur.php");
    QList<QPair<QString, QString>> fields;
    fields.append({ QStringLiteral("clefExterieure"), TransferSettings::accessKey() });
    fields.append({ QStringLiteral("nomCompte"), Compte });
    fields.append({ QStringLiteral("numSerie"), Serial });
    fields.append({ QStringLiteral("code"), CodeMacAddress });
    if (!Login.isEmpty())
        fields.append({ QStringLiteral("login"), Login });
    fields.append({ QStringLiteral("nomGroupe"), Groupe });
    fields.append({ QStringLiteral("name"), Name });

    const QNetworkRequest request = formRequest(url);

    QString logLine = QStringLiteral("Url=") + url;
    for (int i = 1; i < fields.size(); ++i)
        logLine += QLatin1Char(' ') + fields.at(i).first + QLatin1Char('=') + fields.at(i).second;
    qCDebug(lcTransfer).noquote() << logLine;

    QNetworkReply *reply = manager(m_serverManager)->post(request, formBody(fields));
    track(m_replyAssociation, reply, "association", [this](QNetworkReply *r, const QByteArray &body) {
        bool associationOK = false;
        QString error;
        if (!body.isEmpty()) {
            const QJsonObject jo = loggedJson(body);
            associationOK = jo.value(QLatin1String("associationOK")).toBool(false);
            qCDebug(lcTransfer) << "Reponse POST associationOK: " << associationOK;
            error = loggedError(jo);
        }
        if (const auto failure = failureOf(r, "Post failed Command: ")) {
            // Whatever an error page says, a failed request has not paired the box.
            emit signalReadyAssociation(false, *failure);
            return;
        }
        qCDebug(lcTransfer) << "Post Command finished: ";
        emit signalReadyAssociation(associationOK, error);
    });
    emit signalReadyAssociation(false, QStringLiteral("ASSOCIATION EN COURS"));
}

void Worker::doInfoPlayerHttp(QString Serial)
{
    const QString url = classVersion::NomDeDomaine() + QStringLiteral("WebManager/modeles/GetDataPlayer.php");
    const QNetworkRequest request = formRequest(url);
    const QByteArray body = formBody({ { QStringLiteral("clefExterieure"), TransferSettings::accessKey() },
        { QStringLiteral("numSerie"), Serial } });
    qCDebug(lcTransfer) << "startInfoPlayerHttp:" << url;

    QNetworkReply *reply = manager(m_serverManager)->post(request, body);
    track(m_replyInfoPlayer, reply, "informations du player",
        [this](QNetworkReply *r, const QByteArray &answer) {
            if (const auto failure = failureOf(r, "Post failed Command: ")) {
                emit signalReadyInfoPlayer(*failure, {}, {}, {}, {}, {}, {}, {});
                return;
            }
            QString error;
            QString fields[7];
            if (!answer.isEmpty()) {
                const QJsonObject jo = loggedJson(answer);
                error = loggedError(jo);
                const QJsonObject player = jo.value(m_Serial).toObject();
                static const char *const keys[7]
                    = { "nomCompte", "nom", "codePostal", "ville", "groupName", "latitude", "longitude" };
                static const char *const logs[7] = { "Reponse m_Compte: ", "Reponse m_NomPlayer: ",
                    "Reponse m_CodePostale: ", "Reponse m_Ville: ", "Reponse m_Groupe: ",
                    "Reponse m_Latitude: ", "Reponse m_Longitude: " };
                for (int i = 0; i < 7; ++i) {
                    fields[i] = jsonString(player, keys[i]);
                    qCDebug(lcTransfer) << logs[i] << fields[i];
                }
            }
            qCDebug(lcTransfer) << "Post Command finished: ";
            // Signal order: Compte, CodePostale, Ville, NomPlayer, Groupe, Latitude, Longitude.
            emit signalReadyInfoPlayer(
                error, fields[0], fields[2], fields[3], fields[1], fields[4], fields[5], fields[6]);
        });
}

void Worker::doNewSerial(QString TypeSerial, QString macAddress)
{
    const QString url
        = classVersion::NomDeDomaineProduction() + QStringLiteral("WebManager/?page=getSerialNumber");
    QNetworkRequest request = formRequest(url);
    request.setRawHeader("Isajax", "true");
    const QByteArray body = formBody({ { QStringLiteral("clefExterieure"), TransferSettings::accessKey() },
        { QStringLiteral("typeSerialNumber"), TypeSerial }, { QStringLiteral("code"), macAddress } });
    qCDebug(lcTransfer) << "code:" << macAddress;
    qCDebug(lcTransfer) << "startNewSerial:" << url;

    QNetworkReply *reply = manager(m_serverManager)->post(request, body);
    track(m_replySerial, reply, "numéro de série", [this](QNetworkReply *r, const QByteArray &answer) {
        if (const auto failure = failureOf(r, "Post failed Command Serial: ")) {
            emit signalReadyInfoSerial(*failure, {}, {});
            return;
        }
        QString error, serial, shortCode;
        if (!answer.isEmpty()) {
            const QJsonObject jo = loggedJson(answer);
            error = loggedError(jo);
            serial = jsonString(jo, "serialNumber");
            qCDebug(lcTransfer) << "Reponse POST serial: " << serial;
            shortCode = jsonString(jo, "shortCode");
            qCDebug(lcTransfer) << "Reponse POST code: " << shortCode;
        }
        qCDebug(lcTransfer) << "Post Command Serial finished: ";
        emit signalReadyInfoSerial(error, serial, shortCode);
    });
}

void Worker::doInfoEvents(QString Id)
{
    QUrl url(TransferSettings::queueTicketBase());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("route"), QStringLiteral("Ticket"));
    query.addQueryItem(QStringLiteral("action"), QStringLiteral("ifTicketsToCall"));
    query.addQueryItem(QStringLiteral("idAgency"), QString::fromLatin1(QUrl::toPercentEncoding(Id)));
    url.setQuery(query);

    QNetworkRequest request = serviceRequest(url, true);
    request.setRawHeader("Content-Type", "multipart/form-data");
    request.setRawHeader("X-Requested-With", "XMLHttpRequest");
    qCDebug(lcTransfer) << "startInfoEvents:" << url;

    QNetworkReply *reply = manager(m_serverManager)->post(request, QByteArray());
    track(m_replyEvents, reply, "événements", [this](QNetworkReply *r, const QByteArray &answer) {
        if (const auto failure = failureOf(r, "Post failed Command Events: ")) {
            emit signalReadyInfoEvents(*failure, QString());
            return;
        }
        const QJsonObject jo = loggedJson(answer);
        const QString error = loggedError(jo);
        const QJsonValue call
            = jo.value(QLatin1String("data")).toObject().value(QLatin1String("ifTicketsToCall"));
        const QString events = call.isBool() && call.toBool() ? QStringLiteral("OUI") : QStringLiteral("NON");
        qCDebug(lcTransfer) << "Reponse ifTicketsToCall: " << events;
        qCDebug(lcTransfer) << "Post Command Events finished: ";
        emit signalReadyInfoEvents(error, events);
    });
}

void Worker::doPrice(QString provRef, QString provWidth, QString provHeight, QString serialNumber)
{
    const QString url
        = TransferSettings::priceServiceBase() + QStringLiteral("WebManager/?page=getProvImageText");
    QNetworkRequest request = formRequest(url);
    request.setRawHeader("Isajax", "true");
    const QByteArray body
        = formBody({ { QStringLiteral("provRef"), provRef }, { QStringLiteral("provWidth"), provWidth },
            { QStringLiteral("provHeight"), provHeight }, { QStringLiteral("numeroSerie"), serialNumber } });
    qCDebug(lcTransfer) << "startPrice:" << url << body;

    QNetworkReply *reply = manager(m_serverManager)->post(request, body);
    track(m_replyPrice, reply, "image de prix", [this](QNetworkReply *r, const QByteArray &answer) {
        if (const auto failure = failureOf(r, "Post failed Command Price: ")) {
            emit signalReadyPrice(*failure, QString());
            return;
        }
        const QString text = QString::fromUtf8(answer);
        qCDebug(lcTransfer) << "Recept Post Json:" << text;
        QString error, image;
        if (const auto path = priceImagePath(text)) {
            image = *path;
            qCDebug(lcTransfer) << "Reponse POST Url: " << image;
        } else {
            error = text;
        }
        qCDebug(lcTransfer) << "Post Command Price finished: ";
        emit signalReadyPrice(error, image);
    });
}

void Worker::doPython(QString compte, QString uuid)
{
    const QString url
        = TransferSettings::scriptServiceBase() + QStringLiteral("WebManager/api/media/getPythonByUUID");
    QNetworkRequest request = serviceRequest(QUrl(url), true);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QJsonObject object;
    object.insert(QStringLiteral("nomCompte"), compte);
    object.insert(QStringLiteral("uuid"), uuid);
    const QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Indented);
    qCDebug(lcTransfer) << "startPython:" << url << body;

    QNetworkReply *reply = manager(m_serverManager)->post(request, body);
    track(m_replyPython, reply, "script Python", [this, uuid](QNetworkReply *r, const QByteArray &answer) {
        const QString text = QString::fromUtf8(answer);
        if (r->error() != QNetworkReply::NoError) {
            const QString error = failureText(r);
            qCWarning(lcTransfer) << "Post failed Command Python: " << error << text;
            emit signalReadyPython(error, QString(), uuid);
            return;
        }
        qCDebug(lcTransfer) << "Recept Post Json:" << text;
        QString error, script;
        const QJsonValue python = jsonObject(answer).value(QLatin1String("python"));
        if (python.isString()) {
            script = python.toString();
            qCDebug(lcTransfer) << "Valeur 'python' extraite avec succès";
        } else {
            qCDebug(lcTransfer) << "Le champ 'python' n'existe pas ou n'est pas une chaîne";
        }
        if (!text.contains(QLatin1String("python")))
            error = text;
        else
            qCDebug(lcTransfer) << "m_NewPython= " << script.mid(20);
        qCDebug(lcTransfer) << "Post Command Python finished: ";
        emit signalReadyPython(error, script, uuid);
    });
}

void Worker::doBarCode(QString id, QString name)
{
    const QString base = ticketBase(classVersion::NomDeDomaine(), TransferSettings::developmentHostName(),
        TransferSettings::ticketProductionBase(), TransferSettings::ticketDevelopmentBase());
    QUrl url(base + QStringLiteral("/launch/ee_register/exit-by-qr"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), QString::fromLatin1(QUrl::toPercentEncoding(id)));
    url.setQuery(query);
    qCDebug(lcTransfer) << url.toString() + QStringLiteral(" id=") + id;
    qCDebug(lcTransfer) << url.toString() + QStringLiteral(" name=") + name;

    QNetworkReply *reply = manager(m_serverManager)->get(serviceRequest(url, false));
    track(m_replyBarCode, reply, "code-barre", [this, name](QNetworkReply *r, const QByteArray &answer) {
        qCDebug(lcTransfer) << "Reponse replyBarCode: " << QString::fromUtf8(answer);
        qCDebug(lcTransfer) << "onBarCodePostFinish ";
        if (const auto failure = failureOf(r, "Get failed Status QRcode: ")) {
            emit signalReadyStatusQrcode(*failure, QString());
            return;
        }
        qCDebug(lcTransfer) << "Get Status QRcode finished: ";
        emit signalReadyStatusQrcode(QString(), name);
    });
}

void Worker::doNfcTicket(QString Compte, QString Serial)
{
    const QString base = ticketBase(classVersion::NomDeDomaine(), TransferSettings::developmentHostName(),
        TransferSettings::ticketProductionBase(), TransferSettings::ticketDevelopmentBase());
    const QString url = base + QStringLiteral("/api/callTicketBySerialNumber");

    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart serialPart;
    serialPart.setHeader(
        QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"serialNumber\""));
    serialPart.setBody(Serial.toUtf8());
    multiPart->append(serialPart);
    QHttpPart accountPart;
    accountPart.setHeader(
        QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"nomCompte\""));
    accountPart.setBody(Compte.toUtf8());
    multiPart->append(accountPart);
    qCDebug(lcTransfer) << url + QStringLiteral(" compte=") + Compte + QStringLiteral(" serial=") + Serial;

    QNetworkReply *reply = manager(m_serverManager)->post(serviceRequest(QUrl(url), false), multiPart);
    multiPart->setParent(reply);
    track(m_replyNfc, reply, "ticket NFC", [](QNetworkReply *r, const QByteArray &answer) {
        qCDebug(lcTransfer) << "Reponse onNfcTicket: " << QString::fromUtf8(answer);
        if (!failureOf(r, "onNfcTicketPostFinish "))
            qCDebug(lcTransfer) << "onNfcTicketPostFinish ";
    });
}

// ---------------------------------------------------------------------------------------------
// Scent diffuser

namespace {

QUrl scentUrl(const QString &path, const QList<QPair<QString, QString>> &items)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(TransferSettings::scentServiceHost());
    url.setPort(TransferSettings::scentServicePort());
    url.setPath(path);
    QUrlQuery query;
    for (const auto &item : items)
        query.addQueryItem(item.first, QString::fromLatin1(QUrl::toPercentEncoding(item.second)));
    url.setQuery(query);
    return url;
}

} // namespace

QNetworkRequest Worker::scentRequest(const QUrl &url)
{
    QNetworkRequest request = serviceRequest(url, false);
    request.setRawHeader("X-API-Token", TransferSettings::scentServiceToken().toUtf8());
    applyRequestSetup(request, manager(m_localManager));
    return request;
}

void Worker::doOlfactif(QString intensity)
{
    startNewOlfactif(intensity);
}

void Worker::doStatusOlfactif()
{
    startStatusOlfactif();
}

void Worker::startNewOlfactif(const QString &intensity)
{
    const QUrl url = scentUrl(QStringLiteral("/start_diffusion"),
        { { QStringLiteral("slot"), QStringLiteral("1") }, { QStringLiteral("intensity"), intensity } });
    const QNetworkRequest request = scentRequest(url);
    qCDebug(lcTransfer) << "startNewOlfactif:" << url;
    QNetworkReply *reply = manager(m_localManager)->get(request);
    track(m_replyOlfactif, reply, "diffusion de parfum", [](QNetworkReply *r, const QByteArray &answer) {
        if (!answer.isEmpty()) {
            const QJsonObject jo = loggedJson(answer);
            qCDebug(lcTransfer) << "Reponse GET erreur: " << jsonString(jo, "error");
            qCDebug(lcTransfer) << "Reponse POST description: " << jsonString(jo, "description");
        }
        if (!failureOf(r, "Get failed Command Olfactif: "))
            qCDebug(lcTransfer) << "Get Command Olfactif finished: ";
    });
}

void Worker::startStatusOlfactif()
{
    const QUrl url
        = scentUrl(QStringLiteral("/get_status"), { { QStringLiteral("slot"), QStringLiteral("1") } });
    const QNetworkRequest request = scentRequest(url);
    qCDebug(lcTransfer) << "startStatusOlfactif:" << url;
    QNetworkReply *reply = manager(m_localManager)->get(request);
    track(m_replyStatusOlfactif, reply, "état du diffuseur",
        [this](QNetworkReply *r, const QByteArray &answer) {
            if (const auto failure = failureOf(r, "Get failed Status Olfactif: ")) {
                emit signalReadyStatusOlfactif(*failure, {}, {}, {}, {}, {});
                return;
            }
            QString error, capsuleId, fragranceId, fragranceName, current, end;
            if (!answer.isEmpty()) {
                const QByteArray patched = patchScentStatus(answer);
                qCDebug(lcTransfer) << "Recept Post Json:" << patched;
                QJsonParseError parse;
                const QJsonDocument document = QJsonDocument::fromJson(patched, &parse);
                if (parse.error != QJsonParseError::NoError)
                    qCDebug(lcTransfer) << "JSON Parsing Error:" << parse.errorString();
                else
                    qCDebug(lcTransfer) << "JSON Parsed Successfully!";
                if (!document.isObject())
                    qCWarning(lcTransfer) << "Le JSON n'est pas valide.";
                const QJsonObject jo = document.object();
                const QJsonObject slot
                    = jo.value(QLatin1String("slots")).toObject().value(QLatin1String("slot")).toObject();
                const QJsonObject capsule = slot.value(QLatin1String("capsule")).toObject();
                const QJsonObject fragrance = capsule.value(QLatin1String("fragrance")).toObject();
                error = jsonString(jo, "error");
                capsuleId = jsonString(capsule, "id");
                fragranceId = jsonString(fragrance, "id");
                fragranceName = jsonString(fragrance, "name");
                current = jsonString(capsule, "current");
                end = jsonString(capsule, "end");
                qCDebug(lcTransfer) << "Error:" << error;
                qCDebug(lcTransfer) << "Description:" << jsonString(jo, "description");
                qCDebug(lcTransfer) << "Slot ID:" << jsonString(slot, "id");
                qCDebug(lcTransfer) << "Capsule ID:" << capsuleId;
                qCDebug(lcTransfer) << "Fragrance ID:" << fragranceId;
                qCDebug(lcTransfer) << "Fragrance Name:" << fragranceName;
                qCDebug(lcTransfer) << "Current:" << current;
                qCDebug(lcTransfer) << "End:" << end;
            }
            qCDebug(lcTransfer) << "Get Status Olfactif finished: ";
            emit signalReadyStatusOlfactif(error, capsuleId, fragranceId, fragranceName, current, end);
        });
}
