// The MD5 of one local file at a time through the md5sum program, advanced once per tick of the
// check cycle. When md5sum cannot start, prints no sum or runs past its bound (a few seconds
// plus one per 20 MB), the sum is computed in a worker thread instead, so a hash always ends.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>

#include <future>

class MediaHasher : public QObject
{
    Q_OBJECT
public:
    explicit MediaHasher(QObject *parent = nullptr);
    ~MediaHasher() override;

    // One step of the file's hash: true once its sum is in checksumMd5().
    bool md5sumFile(const QString &path);
    QString checksumMd5() const { return m_checksumMd5; }
    // No hash under way: the next md5sumFile() starts one.
    bool isIdle() const { return m_state == Idle; }
    // Forgets a hash that a cut cycle left under way.
    void reset() { m_state = Idle; }
    // The hashes started so far.
    int startedCount() const { return m_started; }

private slots:
    void readResultCommandChecksum();
    void finishedChecksum(int exitCode, QProcess::ExitStatus exitStatus);

private:
    enum State { Idle, Running, Ready, InThread };

    void connectProcess();

    QProcess *m_processChecksum = nullptr;
    State m_state = Idle;
    QString m_checksumMd5;
    QElapsedTimer m_clock;
    QByteArray m_output;
    QString m_path;
    std::future<QString> m_threadSum;
    int m_started = 0;
};
