// Runs the proxy auto-configuration file of the data root in the PAC helper, a short-lived
// child process started under an address-space and a CPU limit and killed at its deadline, so
// that a hostile script costs this process neither time past the limit nor memory. Answers
// are kept per host while the file stays the same; a file whose script failed or overran is
// not run again until it changes (size, modification or change time).
#pragma once

#include <QString>

class PacLookup
{
public:
    // The helper program: the path set here, else the environment's LUBOX_PAC_HELPER, else
    // "lubox-pac" in the program's own folder.
    static QString helperPath();
    static void setHelperPath(const QString &path);
    // The script's own time limit; the helper is killed this long plus a margin after start.
    static int timeLimitMs();
    static void setTimeLimitMs(int value);
    static int marginMs();
    static void setMarginMs(int value);
    // Address space the helper may use, its program and libraries included.
    static qint64 memoryLimitBytes();
    static void setMemoryLimitBytes(qint64 value);

    // The script's answer for the host. False when the file is unusable: it cannot be read,
    // or its script failed or overran, now or earlier while the file has stayed the same.
    static bool lookup(const QString &pacPath, const QString &host, QString *answer);
    // Forgets every kept answer and failure, and restores the default settings.
    static void reset();
};
