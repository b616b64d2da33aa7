// The logging category of the server transfers, "lubox.transfer": one for the whole library, so
// that one rule ("lubox.transfer.debug=false") switches all its lines.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTransfer)
