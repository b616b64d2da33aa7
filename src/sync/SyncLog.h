// The logging category of the synchronisation engine, "lubox.sync": one for the
// whole library, so that one rule ("lubox.sync.debug=false") switches all its lines.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSync)
