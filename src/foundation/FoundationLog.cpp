#include "FoundationLog.h"

Q_LOGGING_CATEGORY(lcFoundation, "lubox.foundation")
Q_LOGGING_CATEGORY(lcFoundationStartup, "lubox.foundation.startup", QtInfoMsg)
