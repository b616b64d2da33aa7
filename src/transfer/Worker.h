// Does the network and file work of one Controller in its worker thread: downloads and
// uploads with their watchdogs, background folder moves and copies, the account requests,
// the player-service requests and the scent-diffuser requests. Transfers report through
// resultReady status pairs; requests through one answer signal each.
#pragma once

#include "FolderTree.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QSaveFile;
class QTimer;

class Worker : public QObject
{
    Q_OBJECT
public:
    explicit Worker(QObject *parent = nullptr);
    ~Worker() override;

    // Called in the worker thread before each piece of a download is written, with the bytes
    // the reply holds at that moment; tests use it to stand for a slow disk.
    using ChunkHook = std::function<void(qint64 bufferedBytes)>;
    static void setDownloadChunkHook(ChunkHook hook);

    // File-level operations of one folder (paths end with "/"); they use no field.
    static bool MoveFiles(
        QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove);
    static bool CopyFiles(
        QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove);

signals:
    void resultReady(QString result, int status);
    void signalReadyAssociation(bool, QString);
    void signalReadyInfoPlayer(QString error, QString Compte, QString CodePostale, QString Ville,
        QString NomPlayer, QString Groupe, QString Latitude, QString Longitude);
    void signalReadyInfoEvents(QString error, QString Events);
    void signalReadyInfoSerial(QString error, QString Serial, QString shortCode);
    void signalReadyPrice(QString error, QString UrlImage);
    void Message(QString result);
    void ActivityDownload(int activity);
    void signalReadyStatusOlfactif(QString m_strErreurOlfactif, QString m_capsuleId, QString m_fragranceId,
        QString m_fragranceName, QString m_current, QString m_end);
    void signalReadyStatusQrcode(QString m_strErreur, QString m_Id);
    // The answer names the script it is for, so that a late one is never taken for another's.
    void signalReadyPython(QString error, QString PytonFile, QString uuid);

public slots:
    void doWork(QString parameter);
    void dourltodownload(QString parameter, QString parameter2, int type);
    void dourltoUpload(QString NameFileCloud, QString path, QString State, int type, int typePath);
    void dourltoUpload(QString NameFileCloud, QString path, QString State, int type);
    void dofilepath(QString parameter);
    void dofileCAPdownload(QString parameter);
    void doInfo(
        QString Dir, QString DirDownload, QString Marque, QString Modele, QString Account, QString Serial);
    bool copyFolder(QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove);
    bool MoveFolder(QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove);
    void doAssociationPlayerHttp(
        QString Compte, QString Login, QString Groupe, QString Serial, QString CodeMacAddress, QString Name);
    void doInfoPlayerHttp(QString Serial);
    void doInfoEvents(QString Id);
    void doNewSerial(QString TypeSerial, QString macAddress);
    void doPrice(QString provRef, QString provWidth, QString provHeight, QString serialNumber);
    void doOlfactif(QString intensity);
    void doStatusOlfactif();
    void doNfcTicket(QString Compte, QString Serial);
    void doBarCode(QString id, QString name);
    void doPython(QString compte, QString uuid);

private slots:
    void poll();
    void pollUpload();
    void httpFinished();
    void updateDataReadProgress(qint64 bytesRead, qint64 totalBytes);
    void upLoadDataReadProgress(qint64 bytesRead, qint64 totalBytes);
    void uploadFinishedHttp();
    void httpReadyRead();

private:
    using AnswerHandler = std::function<void(QNetworkReply *reply, const QByteArray &body)>;

    QNetworkAccessManager *manager(std::unique_ptr<QNetworkAccessManager> &slot);
    void applyRequestSetup(QNetworkRequest &request, QNetworkAccessManager *manager);
    // Makes reply the current one of its kind; an earlier reply of that kind is abandoned
    // unreported. The handler runs once, with the whole body, when the reply has finished.
    // An answer past the size limit, or a request past its deadline, is aborted and so
    // reported as failed; kind names the request in the log.
    void track(QPointer<QNetworkReply> &slot, QNetworkReply *reply, const char *kind, AnswerHandler handler);
    QNetworkRequest serviceRequest(const QUrl &url, bool withSetup);
    // A service request with set-up whose body is an encoded form.
    QNetworkRequest formRequest(const QString &url);
    // A scent-diffuser request: its token, and the set-up of the local manager.
    QNetworkRequest scentRequest(const QUrl &url);
    void emitStatus(const char *key, int value);

    void startRequestHttp(const QUrl &url);
    void failDownloadBeforeSending(const QString &reason);
    void abandonDownload();
    void abandonUpload();
    // A watchdog's tick over a transfer in progress (flag 1): a finished or lost reply is wrapped
    // up by finish, a hung one is aborted first; with no transfer running the watchdog stops.
    void watchTransfer(const int &flag, QTimer *watchdog, QNetworkReply *reply, const char *hungText,
        void (Worker::*finish)());
    // Aborts reply and runs finish unless the abort has already ended the transfer.
    void abortTransfer(QNetworkReply *reply, const int &flag, void (Worker::*finish)());
    void transferFolder(FolderTree::Mode mode, const QString &source, const QString &destination,
        bool sourceFileRemove, bool destinationFileRemove);
    void failUploadBeforeSending(const QString &reason);
    bool writeAvailable(QNetworkReply *reply);
    // The free-space reserve: the declared length is weighed once, before the first byte, and
    // each piece before it is written; a failure sets the local error.
    bool checkDeclaredLength(QNetworkReply *reply);
    bool roomFor(qint64 bytes);
    void failForDiskSpace();
    void failForSize();
    void startNewOlfactif(const QString &intensity);
    void startStatusOlfactif();

    // Identity set by doInfo.
    QString m_Dir;
    QString m_DirDownload;
    QString m_Marque;
    QString m_Modele;
    QString m_Account;
    QString m_Serial;

    // Download.
    QString m_urlText;
    QUrl m_url;
    QString m_downloadFolder;
    QString m_capturePath;
    QString m_localPath;
    std::unique_ptr<QSaveFile> m_downloadFile;
    QPointer<QNetworkReply> m_downloadReply;
    QTimer *m_downloadWatchdog = nullptr;
    QElapsedTimer m_elapsed;
    qint64 m_announcedSize = 0;
    int m_downloadType = 0;
    int m_transferKind = 0;
    bool m_downloadFailed = false;
    QString m_localError;
    QByteArray m_readBuffer;
    qint64 m_spaceLeft = -1;
    qint64 m_bytesSinceSpaceCheck = 0;
    bool m_lengthChecked = false;
    // A tag file (a list, a player or a command file) is no larger than an answer; 0: no cap.
    qint64 m_sizeCap = 0;
    qint64 m_written = 0;

    // Upload.
    QPointer<QNetworkReply> m_uploadReply;
    QTimer *m_uploadWatchdog = nullptr;

    int m_FLAG_FichierTelecharge = 0;
    int m_FLAG_FichierEnvoye = 0;
    int m_FLAG_Copy = 0;
    int m_FLAG_IndicConnect = 0;

    std::unique_ptr<QNetworkAccessManager> m_downloadManager;
    std::unique_ptr<QNetworkAccessManager> m_uploadManager;
    std::unique_ptr<QNetworkAccessManager> m_serverManager;
    std::unique_ptr<QNetworkAccessManager> m_localManager;

    // Current reply of each request kind.
    QPointer<QNetworkReply> m_replyAssociation;
    QPointer<QNetworkReply> m_replyInfoPlayer;
    QPointer<QNetworkReply> m_replySerial;
    QPointer<QNetworkReply> m_replyEvents;
    QPointer<QNetworkReply> m_replyPrice;
    QPointer<QNetworkReply> m_replyPython;
    QPointer<QNetworkReply> m_replyBarCode;
    QPointer<QNetworkReply> m_replyNfc;
    QPointer<QNetworkReply> m_replyOlfactif;
    QPointer<QNetworkReply> m_replyStatusOlfactif;
};
