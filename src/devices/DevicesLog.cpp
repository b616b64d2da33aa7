#include "DevicesLog.h"

Q_LOGGING_CATEGORY(lcDevices, "lubox.devices")
