#include "StartupValues.h"

namespace {
QString g_platformName;
int g_targetScreenNumber = 0;
int g_targetScreenX = 0;
} // namespace

QString StartupValues::platformName()
{
    return g_platformName;
}
void StartupValues::setPlatformName(const QString &name)
{
    g_platformName = name;
}
int StartupValues::targetScreenNumber()
{
    return g_targetScreenNumber;
}
void StartupValues::setTargetScreenNumber(int number)
{
    g_targetScreenNumber = number;
}
int StartupValues::targetScreenX()
{
    return g_targetScreenX;
}
void StartupValues::setTargetScreenX(int x)
{
    g_targetScreenX = x;
}
