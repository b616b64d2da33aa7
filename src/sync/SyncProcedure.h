// One procedure of the synchronisation engine: a child of LUSYNC that holds its own members,
// timers and replies, reads and writes the shared state through the engine's SyncContext, and
// runs the step-machine states it claims. LUSYNC calls runStep() for the state it is in at each
// tick; a procedure on a timer of its own claims no state. How a procedure is added:
// src/sync/README.md.
#pragma once

#include <QList>
#include <QObject>

class LUSYNC;
struct SyncContext;

class SyncProcedure : public QObject
{
    Q_OBJECT
public:
    // The states it runs (SyncStep); no two procedures claim the same one.
    virtual QList<int> steps() const { return {}; }
    // One tick in one of those states.
    virtual void runStep(int step) { Q_UNUSED(step) }

protected:
    SyncProcedure(LUSYNC &engine, SyncContext &context);

    // The engine's page, its shell signals and the operations it keeps or forwards.
    LUSYNC &m_engine;
    SyncContext &m_ctx;
};
