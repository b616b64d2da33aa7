// The engine's resting state and the way back to it: at each idle tick, in this order and at
// most one of them, a due check cycle, a power transition of the schedule, or a command of
// DATA/COMMAND.txt; and the end-of-cycle states that lead back to the idle tick.
#pragma once

#include "SyncProcedure.h"

#include <QHash>

namespace CheckRules {
struct IdleCommand;
}

class IdleState : public SyncProcedure
{
    Q_OBJECT
public:
    IdleState(LUSYNC &engine, SyncContext &context);

    QList<int> steps() const override;
    void runStep(int step) override;

signals:
    // A check cycle starts at the next tick: its members are prepared now.
    void cycleStarting();
    // The RESEARCH command: the players' pass starts again from the box's own player.
    void researchRequested();
    // The UPDATE command: the swap runs without the deletions of an earlier cycle.
    void updateRequested();
    void screenshotRequested();

private:
    using State = void (IdleState::*)();
    // Each state it runs and what it does there.
    static const QHash<int, State> &states();

    void enterIdle();
    void idleTick();
    void announceNewContent();
    void pauseAfterCycle();
    void backToIdle();
    void runCommand(const CheckRules::IdleCommand &row);
    void startCheckCycle();
};
