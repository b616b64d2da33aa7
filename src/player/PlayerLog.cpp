/*
 * Defines lcPlayer once, under the name that logging filter rules match.
 */
#include "PlayerLog.h"

Q_LOGGING_CATEGORY(lcPlayer, "lubox.player")
