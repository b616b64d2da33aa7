// The timers and processes an object owns as children: one factory for each, and one way to
// end a child process the owner no longer wants, so that no outcome handler runs for an end
// the owner asked for and no child outlives it or is left a zombie.
#pragma once

#include <QObject>
#include <QTimer>

#include <type_traits>

class QProcess;

namespace ChildObjects {

enum class Shot { Repeating, Single };

// A timer child of owner, not started; name (null: none) lets tests find it.
QTimer *makeTimer(QObject *owner, int intervalMs, Shot shot, const char *name = nullptr);

// ... whose timeout calls slot on owner.
template <typename Owner, typename Slot,
    typename = std::enable_if_t<!std::is_convertible_v<Slot, const char *>>>
QTimer *makeTimer(Owner *owner, int intervalMs, Shot shot, Slot slot, const char *name = nullptr)
{
    QTimer *timer = makeTimer(static_cast<QObject *>(owner), intervalMs, shot, name);
    QObject::connect(timer, &QTimer::timeout, owner, slot);
    return timer;
}

// A process child of owner, not started; name (null: none) lets tests find it.
QProcess *makeProcess(QObject *owner, const char *name = nullptr);

// A pipeline run through a shell ("bash -c 'a | b'") leaves its commands running when only the
// shell is killed. A process given its own group before it starts is ended whole by killGroup:
// every process of the group, then the process itself.
void ownProcessGroup(QProcess *process);
void killGroup(QProcess *process);

// How the owner waits for the killed child: blocking (a destructor, where no event loop may run),
// or with the event loop running meanwhile (the GUI thread goes on rendering).
enum class Reap { Blocking, EventsRunning };

// Cuts the process's signals to receiver (null: to everyone), then kills a running process and
// waits for its end, at most waitMs. A null process is left alone.
void endChild(QProcess *process, const QObject *receiver, int waitMs = 3000, Reap reap = Reap::Blocking);

} // namespace ChildObjects
