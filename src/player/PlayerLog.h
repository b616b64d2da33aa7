// The logging category of the playlist engine. Its debug lines are many (several per slide at
// every reload): switching the category's debug level off skips building them altogether.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
