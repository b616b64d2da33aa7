// The logging category of the application shell and its settings pages, "lubox.shell": one for the
// whole library, so that one rule ("lubox.shell.debug=false") switches all its lines.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcShell)
