// The one way this program starts outside programs: by name through PATH (or by a path held in
// a setting) with an argument list, never through a shell unless a command line is the feature.
// Tests put recording stubs first on PATH, so nothing here needs to know it runs under test.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class ProcessRunner
{
public:
    struct Result
    {
        bool started = false;
        bool timedOut = false;
        int exitCode = -1;
        QByteArray standardOutput;
        QByteArray standardError;
        bool ok() const { return started && !timedOut && exitCode == 0; }
    };

    // The program to start for a name: the path set for it, else the name itself (found on PATH).
    static QString programPath(const QString &name);
    static void setProgramPath(const QString &name, const QString &path);
    static void clearProgramPaths();

    // Starts without waiting; the caller owns the process and its outcome handlers.
    static void start(QProcess *process, const QString &name, const QStringList &arguments);

    // Starts and waits, for short commands whose answer is needed at once. The process is
    // killed and reaped when it runs past the timeout.
    static Result run(const QString &name, const QStringList &arguments, int timeoutMs = 30000);

    // Starts a program that outlives this one and whose outcome nobody reads; false when it
    // could not be started.
    static bool startDetached(const QString &name, const QStringList &arguments);
};
