#include "POC_Uptime.h"

POC_Uptime::POC_Uptime()
{
    m_elapsed.start();
}

POC_Uptime::~POC_Uptime() = default;
