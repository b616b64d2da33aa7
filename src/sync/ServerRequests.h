// The requests the engine sends to the maker's server itself, on its own network access
// manager in the main thread rather than through its worker: the md5 request for a player
// file's sum (at most one in flight), the DELETE_FILE command and the engine's own upload, with
// the answer slots of a folder listing and a folder creation.
#pragma once

#include "SyncProcedure.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

class ServerRequests : public SyncProcedure
{
    Q_OBJECT
public:
    ServerRequests(LUSYNC &engine, SyncContext &context);

    // Abandons an md5 request still in flight first; the answer's text lands in the context's
    // m_reponseMd5.
    void getMd5Player(const QString &Path);
    void abortRequestMd5();
    void requestDeleteFile(const QString &path);
    void DOUPLOADHttp(const QString &NameFileCloud, const QString &path, const QString &State, int type);

    bool md5RequestRunning() const { return m_requeteMd5EnCours; }
    // 1 after the own upload started, 5 after DELETE_FILE.
    int commandCode() const { return m_codeCommande; }
    QStringList listedFiles() const { return m_listedFiles; }

signals:
    // An md5 answer that came through, with its sum (empty when it names none).
    void md5Received(const QString &md5);

private slots:
    void requestmd5();
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void uploadFinishedHttp();
    void scanFinishedHttp();
    void mkDirFinishedHttp();
    void httpReadyScan();

private:
    QNetworkAccessManager *m_networkManager = nullptr;
    QUrl m_requestUrl;
    QFile *m_uploadBody = nullptr;
    QNetworkReply *m_replyMd5 = nullptr;
    bool m_requeteMd5EnCours = false;
    int m_codeCommande = 0;
    QStringList m_listedFiles;
    bool m_listingDone = false;
    bool m_folderCreated = false;
};
