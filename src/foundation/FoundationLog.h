// The logging category of the runtime foundation, "lubox.foundation": one for the
// whole library, so that one rule ("lubox.foundation.debug=false") switches all its lines.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFoundation)
