// The operating system's answers (product type and version, the board model file) and the
// Linux data-root base, read in one place so that tests can stand in for any platform.
// Defaults are the real answers; the overrides exist for tests and never change during a run.
#pragma once

#include <QString>

class PlatformInfo
{
public:
    static QString productType();
    static QString productVersion();
    static QString modelFilePath();
    // "/home/LUBOX" by default; LUBOX_DATA_ROOT replaces it when set.
    static QString linuxDataRootBase();

    static void setProductType(const QString &type);
    static void setProductVersion(const QString &version);
    static void setModelFilePath(const QString &path);
    static void setLinuxDataRootBase(const QString &base);
    // Back to the operating system's answers.
    static void reset();
};
