/*
 * Starts outside programs under a name that a shared, mutex-guarded map may redirect to a set
 * path. Each start looks the name up through programPath, which copies the path out under the
 * lock, so the lock is no longer held while a process starts or runs.
 */
#include "ProcessRunner.h"

#include <QHash>
#include <QMutex>

namespace {
QMutex g_mutex;
// Hands out a reference to the map itself, so callers hold g_mutex for as long as they use it.
QHash<QString, QString> &programPaths()
{
    static QHash<QString, QString> paths;
    return paths;
}
} // namespace

QString ProcessRunner::programPath(const QString &name)
{
    QMutexLocker lock(&g_mutex);
    return programPaths().value(name, name);
}

void ProcessRunner::setProgramPath(const QString &name, const QString &path)
{
    QMutexLocker lock(&g_mutex);
    programPaths().insert(name, path);
}

void ProcessRunner::clearProgramPaths()
{
    QMutexLocker lock(&g_mutex);
    programPaths().clear();
}

void ProcessRunner::start(QProcess *process, const QString &name, const QStringList &arguments)
{
    process->start(programPath(name), arguments);
}

ProcessRunner::Result ProcessRunner::run(const QString &name, const QStringList &arguments, int timeoutMs)
{
    Result result;
    QProcess process;
    process.start(programPath(name), arguments);
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.started = true;
    // This wait gets the full timeout again after the start's own: with 30000 ms, a call can last
    // about 61 s, counting the second after the kill.
    if (!process.waitForFinished(timeoutMs)) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished(1000);
    }
    // Read after a kill too, so a timed-out result carries whatever the program had written by
    // then.
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    // A crash gives -1, the same value a timeout leaves in place; timedOut tells them apart.
    if (!result.timedOut)
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

bool ProcessRunner::startDetached(const QString &name, const QStringList &arguments)
{
    return QProcess::startDetached(programPath(name), arguments);
}
