#include "ChildObjects.h"

#include <QEventLoop>
#include <QProcess>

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
