// How the engine and its services make and end their child timers and processes: named (the
// tests find them by name), stopped, and a process ended so that it can no longer call back.
#pragma once

class QObject;
class QProcess;
class QTimer;

namespace PlayerChildren {

QTimer *createTimer(QObject *parent, const char *name, int interval, bool singleShot);
QProcess *createProcess(QObject *parent, const char *name);
// Disconnects process from receiver, then kills a running one and waits up to 3 s for its end.
void endProcess(QProcess *process, QObject *receiver);

} // namespace PlayerChildren
