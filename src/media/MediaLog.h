// The logging category of the media players and widgets, "lubox.media": one for the
// whole library, so that one rule ("lubox.media.debug=false") switches all its lines.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMedia)
