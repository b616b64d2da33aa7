// The cost of the shell's application-wide event filter: a million events sent to a plain object
// (nine in ten of types the filter passes over, one in ten mouse moves, whose positions the shell
// hands on), through the shell's filter and through a filter that does nothing. The two take turns
// for a few rounds and each keeps its best, so that other work on the machine weighs on neither.
// The shell's filter should cost at most 1.3 times the empty one.
#include "LuBox.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr int totalEvents = 1000000;
constexpr double target = 1.3;
constexpr int rounds = 7;

class EmptyFilter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *) override { return false; }
};

// A plain receiver; its events reach it whatever the filter does.
class Receiver : public QObject
{
public:
    long long received = 0;
    bool event(QEvent *) override
    {
        ++received;
        return true;
    }
};

// The events, made once and sent again and again: positions change from move to move.
std::vector<std::unique_ptr<QEvent>> makeEvents()
{
    const QEvent::Type ignored[]
        = { QEvent::Timer, QEvent::UpdateRequest, QEvent::MetaCall, QEvent::HoverMove, QEvent::Paint,
              QEvent::Polish, QEvent::DeferredDelete, QEvent::Enter, QEvent::Leave };
    std::vector<std::unique_ptr<QEvent>> events;
    for (int i = 0; i < 1000; ++i) {
        if (i % 10 == 9) {
            const QPointF at(i % 1920, (i * 7) % 1080);
            events.push_back(std::make_unique<QMouseEvent>(
                QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier));
        } else {
            events.push_back(std::make_unique<QEvent>(ignored[i % 9]));
        }
    }
    return events;
}

double run(Receiver &receiver, const std::vector<std::unique_ptr<QEvent>> &events)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < totalEvents; ++i)
        QCoreApplication::sendEvent(&receiver, events[i % events.size()].get());
    return timer.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TempDataRoot root;
    QDir().mkpath(root.path(QStringLiteral("DATA/LOG")));
    // A platform without the control server: the shell opens no port of all interfaces.
    classVersion::setSystem(QStringLiteral("linux"));
    classVersion::setSystemTrayTime(QStringLiteral("0"));

    const auto events = makeEvents();
    Receiver receiver;

    EmptyFilter empty;
    LuBox shell; // installs its filter on the application
    app.removeEventFilter(&shell);
    auto measure = [&](QObject *filter) {
        app.installEventFilter(filter);
        const double ms = run(receiver, events);
        app.removeEventFilter(filter);
        return ms;
    };
    measure(&empty); // warm-up
    measure(&shell);
    double emptyMs = 1e300;
    double shellMs = 1e300;
    for (int round = 0; round < rounds; ++round) {
        emptyMs = std::min(emptyMs, measure(&empty));
        shellMs = std::min(shellMs, measure(&shell));
    }

    const double ratio = emptyMs > 0 ? shellMs / emptyMs : 0;
    std::printf(
        "events: %d (90%% ignored types, 10%% mouse moves), received %lld\n", totalEvents, receiver.received);
    std::printf("empty filter: %.1f ms (%.0f ns per event), best of %d\n", emptyMs,
        emptyMs * 1e6 / totalEvents, rounds);
    std::printf("shell filter: %.1f ms (%.0f ns per event), best of %d\n", shellMs,
        shellMs * 1e6 / totalEvents, rounds);
    std::printf("ratio: %.2fx (target at most %.1fx)\n", ratio, target);
    return ratio <= target ? 0 : 1;
}
