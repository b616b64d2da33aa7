#include "ChildObjects.h"

#include <QEventLoop>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace ChildObjects {

QTimer *makeTimer(QObject *owner, int intervalMs, Shot shot, const char *name)
{
    auto *timer = new QTimer(owner);
    if (name)
        timer->setObjectName(QLatin1String(name));
    timer->setInterval(intervalMs);
    timer->setSingleShot(shot == Shot::Single);
    return timer;
}

QProcess *makeProcess(QObject *owner, const char *name)
{
    auto *process = new QProcess(owner);
    if (name)
        process->setObjectName(QLatin1String(name));
    return process;
}

void ownProcessGroup(QProcess *process)
{
#ifdef Q_OS_UNIX
    process->setChildProcessModifier([] { ::setpgid(0, 0); });
#else
    Q_UNUSED(process)
#endif
}

void killGroup(QProcess *process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
#ifdef Q_OS_UNIX
    const qint64 pid = process->processId();
    // Only a group of its own: the group of this program is never signalled.
    if (pid > 1 && ::getpgid(pid_t(pid)) == pid_t(pid))
        ::kill(-pid_t(pid), SIGKILL);
#endif
    process->kill();
}

void endChild(QProcess *process, const QObject *receiver, int waitMs, Reap reap)
{
    if (!process)
        return;
    process->disconnect(receiver);
    if (process->state() == QProcess::NotRunning)
        return;
    process->kill();
    if (reap == Reap::Blocking) {
        process->waitForFinished(waitMs);
        return;
    }
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process, &QObject::destroyed, &loop, &QEventLoop::quit);
    limit.start(waitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace ChildObjects
