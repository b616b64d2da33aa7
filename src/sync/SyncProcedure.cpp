#include "SyncProcedure.h"

#include "LUSYNC.h"

SyncProcedure::SyncProcedure(LUSYNC &engine, SyncContext &context)
    : QObject(&engine)
    , m_engine(engine)
    , m_ctx(context)
{ }
