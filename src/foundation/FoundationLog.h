// The logging category of the runtime foundation, "lubox.foundation": one for the
// whole library, so that one rule ("lubox.foundation.debug=false") switches all its lines.
// Its start-up child holds the details start-up writes before the message handler takes over:
// they would only reach the console, so they are off unless a rule asks for them
// ("lubox.foundation.startup.debug=true").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFoundation)
Q_DECLARE_LOGGING_CATEGORY(lcFoundationStartup)
