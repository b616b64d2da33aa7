// The system update: on the RESEARCHSYST command the engine fetches the update descriptor of
// its platform, picks the entry for this box by serial, version and brand, downloads its two
// information files and its package, checks the package's MD5 against the descriptor and
// installs it: an installer is started (an Android package only verified), an archive is
// unpacked and its script luUpdate.sh run. Only then is the new VERSION written.
#pragma once

#include "SyncProcedure.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QString>

#include <future>

class SystemUpdate : public SyncProcedure
{
    Q_OBJECT
public:
    SystemUpdate(LUSYNC &engine, SyncContext &context);
    ~SystemUpdate() override;

    QList<int> steps() const override { return states().keys(); }
    void runStep(int step) override { (this->*states().value(step))(); }

private:
    using State = void (SystemUpdate::*)();
    static const QHash<int, State> &states();

    QString entryValue(const QString &key) const;
    void planNextSearch();
    void requestDownload(const QString &url, const QString &folder, int type, int waitStep);
    void waitDownload(int doneStep, const char *error);
    void requestUpdateFile(const char *key, const char *label, int waitStep, int skipStep);
    bool startInstaller(const QString &path);
    void installChecked(const QString &sum);
    void archiveChecked(const QString &sum);
    bool tarFinished();
    bool modesSet();

    void finishOpenSwap();
    void descriptorAddress();
    void requestDescriptor();
    void waitDescriptor();
    void resetEntry();
    void selectEntry();
    void checkVersion();
    void requestInfoFile();
    void waitInfoFile();
    void afterInfoFile();
    void requestInfoText();
    void waitInfoText();
    void afterInfoText();
    void requestPackage();
    void waitPackage();
    void startShortPause();
    void startInstallPause();
    void waitInstallPause();
    void beforeInstall();
    void installPackage();
    void unpackArchive();
    void runUpdateScript();
    void updateInstalled();
    void updateRejected();
    void updateFailed();

    int m_indexMaj = 0; // the selected entry; -1: this serial is not concerned
    QString m_versionBox;
    QString m_versionMaj;
    QString m_numeroSerieMaj;
    QString m_checksumMaj;
    QString m_dirUpdateSyst; // LUSYNC/UPDATE/, then the package found there
    QString m_packageName;
    bool m_packageIsInstaller = false;
    QString m_urlToDownload;
    std::future<QString> m_packageSum;

    QPointer<QProcess> m_installerProcess;
    QPointer<QProcess> m_tar;
    bool m_tarEnded = false;
    bool m_tarOk = false;
    QElapsedTimer m_tarClock;
    QPointer<QProcess> m_chmod;
    bool m_chmodStarted = false;
    bool m_chmodEnded = false;
    QElapsedTimer m_chmodClock;
};
