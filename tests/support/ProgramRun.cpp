/*
 * Launches the program in a process group of its own, with an environment built around the run's
 * temporary folder, and reads back its logs and console. start() and startThrough() both end in
 * launch(), which records the group's id; stop() and kill() signal that group and reset the id.
 * log() reads the dated logs piece by piece, and waitForLog() calls it until the text appears or
 * the program ends.
 */
#include "ProgramRun.h"

#include "DataRootCopy.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

ProgramRun::ProgramRun()
{
    QDir().mkpath(root());
}

ProgramRun::~ProgramRun()
{
    stop();
}

bool ProgramRun::copyRoot(const QString &source)
{
    QString failed;
    if (DataRootCopy::copy(source, root(), &failed))
        return true;
    qWarning("ProgramRun: cannot copy %s", qPrintable(failed));
    return false;
}

bool ProgramRun::start(const QString &program, const QStringList &arguments)
{
    return launch(program, arguments);
}

bool ProgramRun::startThrough(const QString &launcher, const QStringList &launcherArguments,
    const QString &program, const QStringList &arguments)
{
    // For example strace with -f, program P and argument x runs as "strace -f P x".
    return launch(launcher, launcherArguments + QStringList { program } + arguments);
}

bool ProgramRun::launch(const QString &program, const QStringList &arguments)
{
    // One program at a time; a new start is possible once the former has ended.
    if (isRunning())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment(); // PATH has the stubs first
    env.insert(QStringLiteral("LUBOX_DATA_ROOT"), folder() + QStringLiteral("/LUBOX"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), m_platform);
    // The web view runs as root here, which its sandbox refuses.
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    // A session's private runtime folder, which a test run as root has none of.
    const QString runtime = folder() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // The display configuration a rotation rewrites (kanshi, labwc) is the run's own.
    const QString home = folder() + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    // Inserted last, so a value from setEnvironment() overrides any default above, the data root
    // included.
    for (auto it = m_extraEnvironment.cbegin(); it != m_extraEnvironment.cend(); ++it)
        env.insert(it.key(), it.value());
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Appending keeps the console output of an earlier start of the same run.
    m_process.setStandardOutputFile(consolePath(), QIODevice::Append);
    // Its own process group: one signal reaches the program and every child it started.
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(30000)) {
        qWarning("ProgramRun: cannot start %s: %s", qPrintable(program), qPrintable(m_process.errorString()));
        return false;
    }
    // The child made itself group leader, so its process id is also the group's id. It is kept
    // here because QProcess forgets the id when the process ends, while children may live on in
    // the group.
    m_groupId = m_process.processId();
    return true;
}

void ProgramRun::signalGroup(int signal) const
{
    // A negative id addresses the whole group. The check matters: an id of 0 would signal the
    // test's own group.
    if (m_groupId > 0)
        ::kill(-pid_t(m_groupId), signal);
}

void ProgramRun::stop(int graceMs)
{
    // Nothing was started or the run was already ended, so the destructor can call this after an
    // explicit stop() or kill().
    if (m_groupId <= 0)
        return;
    if (isRunning()) {
        signalGroup(SIGTERM);
        if (!m_process.waitForFinished(graceMs)) {
            signalGroup(SIGKILL);
            m_process.waitForFinished(10000);
        }
    }
    signalGroup(SIGKILL); // children that outlived the program
    // The system may give the number to another process later, so it must not be signalled again.
    m_groupId = 0;
}

void ProgramRun::kill()
{
    if (m_groupId <= 0)
        return;
    signalGroup(SIGKILL);
    m_process.waitForFinished(10000);
    m_groupId = 0;
}

QString ProgramRun::log()
{
    QStringList roots = QDir(folder()).entryList({ QStringLiteral("LUBOX*") }, QDir::Dirs, QDir::Name);
    QString text;
    for (const QString &rootName : std::as_const(roots)) {
        const QString rootPath = folder() + QLatin1Char('/') + rootName + QLatin1Char('/');
        const QStringList names
            = QDir(rootPath).entryList({ QStringLiteral("Qdebug-*.txt") }, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            // The entry remembers the text and the offset already read, so repeated calls while
            // waiting read only what was added.
            LogFile &log = m_logs[rootPath + name];
            QFile file(rootPath + name);
            if (file.open(QIODevice::ReadOnly)) {
                // A file shorter than the offset was replaced, so its reading starts again from
                // the beginning.
                if (file.size() < log.offset)
                    log = LogFile(); // written anew
                file.seek(log.offset);
                const QByteArray more = file.readAll();
                // Whole lines only, so that no character is cut in two.
                const qsizetype end = more.lastIndexOf('\n') + 1;
                // With "ab\ncd" unread, end is 3: "ab" and its line end are taken and "cd" waits
                // for its own. Without a line end, end is 0 and nothing moves.
                log.text += QString::fromUtf8(more.left(end));
                log.offset += end;
            }
            text += log.text;
        }
    }
    return text;
}

bool ProgramRun::waitForLog(const QString &text, int timeoutMs)
{
    // An ended program writes no more: the wait stops there.
    if (!QTest::qWaitFor([&] { return log().contains(text) || !isRunning(); }, timeoutMs))
        return false;
    // Reads once more, because the program may have written its last lines between the log check
    // and the moment it was seen to have ended.
    return log().contains(text);
}

QString ProgramRun::console() const
{
    QFile file(consolePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
