/*
 * Runs sway as a child process and points this process's Wayland environment at it. The
 * constructor saves the two variables, start() launches sway in the temporary folder and polls
 * that folder for a display socket, and the destructor ends sway before it puts the saved values
 * back. The environment changes only once a socket is found, so a failed start() leaves it as it
 * was, with the reason in m_failure.
 */
#include "HeadlessSway.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

HeadlessSway::HeadlessSway()
    : m_hadWayland(qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
    , m_hadRuntime(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
{
    // qgetenv() gives the same empty bytes for an unset and an empty variable, hence the separate
    // flags that decide between restoring and unsetting.
    m_oldWayland = qgetenv("WAYLAND_DISPLAY");
    m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
}

HeadlessSway::~HeadlessSway()
{
    if (m_sway.state() != QProcess::NotRunning) {
        m_sway.terminate();
        if (!m_sway.waitForFinished(5000)) {
            m_sway.kill();
            m_sway.waitForFinished(5000);
        }
    }
    if (m_hadWayland)
        qputenv("WAYLAND_DISPLAY", m_oldWayland);
    else
        qunsetenv("WAYLAND_DISPLAY");
    if (m_hadRuntime)
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

// Empty when the file cannot be opened, for instance before start() has launched anything.
QString HeadlessSway::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("sway.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

bool HeadlessSway::start(int timeoutMs)
{
    const QString sway = QStandardPaths::findExecutable(QStringLiteral("sway"));
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (sway.isEmpty() || setpriv.isEmpty()) {
        m_failure = QStringLiteral("sway or setpriv is not installed");
        return false;
    }
    if (geteuid() != 0) {
        m_failure = QStringLiteral("switching to the unprivileged user needs root");
        return false;
    }
    const passwd *nobody = getpwnam("nobody");
    if (!nobody || !m_dir.isValid()) {
        m_failure = QStringLiteral("no user nobody or no temporary folder");
        return false;
    }
    const QByteArray dir = QFile::encodeName(m_dir.path());
    // QTemporaryDir makes its folder for the owner alone, so sway could not create its socket
    // there unless nobody owned it.
    if (chown(dir.constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
        m_failure = QStringLiteral("cannot give the runtime folder to nobody");
        return false;
    }
    QFile config(m_dir.filePath(QStringLiteral("config")));
    if (!config.open(QIODevice::WriteOnly) || config.write("xwayland disable\n") < 0) {
        m_failure = QStringLiteral("cannot write the sway configuration");
        return false;
    }
    // Closing flushes the buffered line to disk before sway reads the file.
    config.close();

    m_sway.setStandardOutputFile(m_dir.filePath(QStringLiteral("sway.log")));
    m_sway.setProcessChannelMode(QProcess::MergedChannels);
    // setpriv and env each replace themselves with the next command, so the process that m_sway
    // tracks and terminates becomes sway itself. env -i drops the inherited variables: sway sees
    // only those listed here.
    m_sway.start(setpriv,
        { QStringLiteral("--reuid=%1").arg(nobody->pw_uid), QStringLiteral("--regid=%1").arg(nobody->pw_gid),
            QStringLiteral("--clear-groups"), QStringLiteral("env"), QStringLiteral("-i"),
            QStringLiteral("HOME=") + m_dir.path(), QStringLiteral("PATH=/usr/bin:/bin"),
            QStringLiteral("XDG_RUNTIME_DIR=") + m_dir.path(), QStringLiteral("WLR_BACKENDS=headless"),
            QStringLiteral("WLR_RENDERER=pixman"), QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1"), sway,
            QStringLiteral("-c"), config.fileName() });
    if (!m_sway.waitForStarted(5000)) {
        m_failure = QStringLiteral("sway did not start");
        return false;
    }
    // The display socket appears once sway is ready for clients.
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // A socket is not a regular file: QDir::System is what makes entryList() return it.
        const QStringList sockets
            = QDir(m_dir.path()).entryList({ QStringLiteral("wayland-*") }, QDir::System);
        for (const QString &socket : sockets) {
            if (!socket.endsWith(QLatin1String(".lock"))) {
                qputenv("WAYLAND_DISPLAY", socket.toLocal8Bit());
                qputenv("XDG_RUNTIME_DIR", dir);
                return true;
            }
        }
        // Also the pause between two looks at the folder: 50 ms each, so about 400 looks in the
        // default 20000 ms.
        if (m_sway.waitForFinished(50)) {
            m_failure = QStringLiteral("sway ended at once: ") + log();
            return false;
        }
    }
    m_failure = QStringLiteral("sway opened no display in time: ") + log();
    return false;
}
