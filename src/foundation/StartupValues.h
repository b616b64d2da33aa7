// Process-wide values that start-up settles once, before any worker thread exists,
// and that other parts only read afterwards.
#pragma once

#include <QString>

class StartupValues
{
public:
    static QString platformName();
    static void setPlatformName(const QString &name);

    // 0 until start-up has chosen the screen.
    static int targetScreenNumber();
    static void setTargetScreenNumber(int number);

    static int targetScreenX();
    static void setTargetScreenX(int x);
};
