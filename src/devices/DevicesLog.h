// The logging category of the local control servers and devices, "lubox.devices": one for the
// whole library, so that one rule ("lubox.devices.debug=false") switches all its lines.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDevices)
