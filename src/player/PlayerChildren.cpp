#include "PlayerChildren.h"

#include <QProcess>
#include <QTimer>

namespace PlayerChildren {

QTimer *createTimer(QObject *parent, const char *name, int interval, bool singleShot)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    return timer;
}

QProcess *createProcess(QObject *parent, const char *name)
{
    auto *process = new QProcess(parent);
    process->setObjectName(QLatin1String(name));
    return process;
}

void endProcess(QProcess *process, QObject *receiver)
{
    if (!process)
        return;
    process->disconnect(receiver);
    if (process->state() == QProcess::NotRunning)
        return;
    process->kill();
    process->waitForFinished(3000);
}

} // namespace PlayerChildren
