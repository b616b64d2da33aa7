#include "MediaHasher.h"

#include "CheckRules.h"
#include "ChildObjects.h"
#include "ProcessRunner.h"
#include "SyncLog.h"
#include "SyncRules.h"
#include "SyncSettings.h"

#include <QDebug>
#include <QFileInfo>

MediaHasher::MediaHasher(QObject *parent)
    : QObject(parent)
    , m_processChecksum(new QProcess(this))
{
    m_processChecksum->setProcessChannelMode(QProcess::MergedChannels);
    connectProcess();
}

MediaHasher::~MediaHasher()
{
    // The process must not outlive the hasher, nor be left a zombie.
    ChildObjects::endChild(m_processChecksum, this);
}

void MediaHasher::connectProcess()
{
    connect(
        m_processChecksum, &QProcess::readyReadStandardOutput, this, &MediaHasher::readResultCommandChecksum);
    connect(m_processChecksum, &QProcess::finished, this, &MediaHasher::finishedChecksum);
}

bool MediaHasher::md5sumFile(const QString &path)
{
    switch (m_state) {
    case Ready:
        m_state = Idle;
        return true;
    case Running: {
        const qint64 bound = SyncSettings::checksumWaitMs() + QFileInfo(path).size() / (20 * 1000);
        const bool notStarted = m_processChecksum->state() == QProcess::NotRunning;
        if (notStarted || m_clock.elapsed() > bound) {
            // No usable md5sum: the sum is computed in process instead.
            qCWarning(lcSync).noquote() << "_checksum->md5sum sans résultat, calcul interne:" << path;
            if (!notStarted) {
                ChildObjects::endChild(m_processChecksum, this);
                connectProcess();
            }
            m_threadSum = std::async(std::launch::async, SyncRules::fileMd5, path);
            m_state = InThread;
        }
        return false;
    }
    case InThread:
        if (m_threadSum.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        m_checksumMd5 = m_threadSum.get();
        m_state = Idle;
        return true;
    case Idle:
        break;
    }
    m_started += 1;
    m_output.clear();
    m_checksumMd5.clear();
    m_clock.start();
    m_path = path;
    ProcessRunner::start(m_processChecksum, QStringLiteral("md5sum"), { path });
    m_state = Running;
    return false;
}

void MediaHasher::readResultCommandChecksum()
{
    m_output += m_processChecksum->readAll();
}

void MediaHasher::finishedChecksum(int, QProcess::ExitStatus)
{
    qCDebug(lcSync).noquote() << "_checksum->Finished";
    m_output += m_processChecksum->readAll();
    m_processChecksum->close();
    if (m_state != Running)
        return;
    const QString output = QString::fromLatin1(m_output);
    const QString sum = CheckRules::md5sumDigits(output);
    if (sum.isEmpty()) {
        qCWarning(lcSync).noquote() << "_checksum->sortie sans somme:" << output.left(200);
        m_threadSum = std::async(std::launch::async, SyncRules::fileMd5, m_path);
        m_state = InThread;
        return;
    }
    m_checksumMd5 = sum;
    qCDebug(lcSync).noquote() << "_checksum->File=" << output.mid(32).trimmed();
    qCDebug(lcSync).noquote() << "_checksum->checksumMd5=" << m_checksumMd5;
    qCDebug(lcSync).noquote() << "_checksum->vitesse="
                              << QString::number(m_clock.elapsed()) + QStringLiteral("ms");
    m_state = Ready;
}
