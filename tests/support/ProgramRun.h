// One start of the built program for a test, as a box would start it: a temporary folder with
// a data root (LUBOX/, copied without what earlier runs left), LUBOX_DATA_ROOT and the display
// platform set, the recording stubs first on PATH, the program (or a launcher such as the stub
// launcher or strace in front of it) in a process group of its own, so that ending the run ends
// every child the program started. The logs it reads are the dated debug logs this run wrote;
// the console (standard output and error) goes to a file of the run.
#pragma once

#include "StubKit.h"

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ProgramRun
{
public:
    ProgramRun();
    ~ProgramRun(); // stop()

    bool isValid() const { return m_dir.isValid(); }
    // The temporary folder; the data roots of screens 2 and up (LUBOX2/, ...) go beside LUBOX/.
    QString folder() const { return m_dir.path(); }
    // The first screen's data root, ending with "/".
    QString root() const { return folder() + QStringLiteral("/LUBOX/"); }
    QString path(const QString &relativeName) const { return root() + relativeName; }
    StubKit &stubs() { return m_stubs; }

    // Copies a data root into root() (DataRootCopy). The program reads what it copied only.
    bool copyRoot(const QString &source);

    // "offscreen" unless set; "xcb" under a virtual display.
    void setPlatform(const QString &platform) { m_platform = platform; }
    void setEnvironment(const QString &name, const QString &value) { m_extraEnvironment.insert(name, value); }

    bool start(const QString &program, const QStringList &arguments = {});
    // launcher launcherArguments... program arguments...
    bool startThrough(const QString &launcher, const QStringList &launcherArguments, const QString &program,
        const QStringList &arguments = {});
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    qint64 processId() const { return m_groupId; }

    // The dated debug logs (Qdebug-*.txt) of every data root of the run, first screen's first.
    QString log();
    // Until the log holds text, the program ends, or timeoutMs passes: whether it holds it.
    bool waitForLog(const QString &text, int timeoutMs);
    // What the program printed on its standard output and error.
    QString console() const;
    QString consolePath() const { return folder() + QStringLiteral("/console.txt"); }

    // SIGTERM to the group, then SIGKILL to what is left of it after graceMs.
    void stop(int graceMs = 15000);
    // SIGKILL to the whole group at once, as a power cut would end it.
    void kill();

private:
    bool launch(const QString &program, const QStringList &arguments);
    void signalGroup(int signal) const;

    QTemporaryDir m_dir;
    StubKit m_stubs;
    QProcess m_process;
    qint64 m_groupId = 0;
    QString m_platform = QStringLiteral("offscreen");
    QHash<QString, QString> m_extraEnvironment;
    struct LogFile
    {
        qint64 offset = 0;
        QString text;
    };
    QHash<QString, LogFile> m_logs; // by path: what has been read of each dated log so far
};
