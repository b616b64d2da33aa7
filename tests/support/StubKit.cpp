/*
 * Puts small shell scripts in front of real programs by prepending a temporary folder to PATH.
 * Both ways of defining a stub end in writeStub, whose script appends one line per call to a log
 * named after the stub, and calls() parses that log back. PATH belongs to the whole process, so
 * nested kits have to end in reverse order for the right value to return.
 */
#include "StubKit.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
// Must stay the byte the scripts write as octal 037, which is hex 1f.
const char kSeparator = '\x1f'; // between arguments on one log line
}

StubKit::StubKit()
    : m_oldPath(qgetenv("PATH"))
{
    QDir().mkpath(binDir());
    for (const QString &name : dangerousCommands())
        add(name);
    // The old PATH stays behind the stubs' folder because the scripts themselves still need tools
    // such as cat.
    qputenv("PATH", binDir().toLocal8Bit() + ':' + m_oldPath);
}

StubKit::~StubKit()
{
    qputenv("PATH", m_oldPath);
}

QStringList StubKit::dangerousCommands()
{
    return { QStringLiteral("labwc"), QStringLiteral("rpcc"), QStringLiteral("xinput"),
        QStringLiteral("sudo"), QStringLiteral("reboot"), QStringLiteral("shutdown"),
        QStringLiteral("poweroff"), QStringLiteral("halt"), QStringLiteral("killall"),
        QStringLiteral("pkill"), QStringLiteral("nmcli"), QStringLiteral("date"), QStringLiteral("tvservice"),
        QStringLiteral("vcgencmd"), QStringLiteral("systemctl"), QStringLiteral("hwclock"),
        QStringLiteral("xrandr"), QStringLiteral("wlr-randr"), QStringLiteral("timedatectl"),
        QStringLiteral("lp"), QStringLiteral("chromium"), QStringLiteral("cec-client"),
        QStringLiteral("iwlist"), QStringLiteral("taskkill") };
}

QString StubKit::binDir() const
{
    return m_dir.path() + QStringLiteral("/bin");
}

namespace {
void writeStub(const QString &base, const QString &dir, const QByteArray &body)
{
    QFile script(base);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QByteArray b = base.toLocal8Bit();
    // The call is logged before the body runs, so it counts even when the body exits early or
    // never ends. A call of date with -s and x logs CALL, -s and x, joined by the separator.
    script.write("#!/bin/sh\n"
                 "STUB_DIR='"
        + dir.toLocal8Bit()
        + "'; export STUB_DIR\n"
          // One write per call, so that stubs running side by side never mix their lines.
          "us=$(printf '\\037'); line=CALL; for a in \"$@\"; do line=\"$line$us$a\"; done\n"
          "printf '%s\\n' \"$line\" >> '"
        + b + ".log'\n" + body + "\n");
    // Closed before it can be started: Linux refuses to execute a file that is still open for
    // writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}
} // namespace

// Redefining a stub leaves its log alone, so earlier calls still count until clearCalls().
void StubKit::add(const QString &name, const QByteArray &output, int exitCode)
{
    const QString base = binDir() + QLatin1Char('/') + name;
    // The output travels through a file of its own, so quotes, dollar signs or zero bytes in it
    // need no shell escaping.
    QFile out(base + QStringLiteral(".out"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(output);
    out.close();
    writeStub(base, binDir(), "cat '" + base.toLocal8Bit() + ".out'\nexit " + QByteArray::number(exitCode));
}

void StubKit::addScript(const QString &name, const QByteArray &body)
{
    writeStub(binDir() + QLatin1Char('/') + name, binDir(), body);
}

QList<QStringList> StubKit::calls(const QString &name) const
{
    QList<QStringList> result;
    QFile log(binDir() + QLatin1Char('/') + name + QStringLiteral(".log"));
    // No log means the stub was not called since the last clearing.
    if (!log.open(QIODevice::ReadOnly))
        return result;
    const QList<QByteArray> lines = log.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith("CALL"))
            continue;
        QStringList args = QString::fromLocal8Bit(line).split(QLatin1Char(kSeparator));
        // Drops the word CALL. A call without arguments therefore still adds an empty list, and
        // the size of the result is the number of calls.
        args.removeFirst();
        result.append(args);
    }
    return result;
}

void StubKit::clearCalls(const QString &name)
{
    QFile::remove(binDir() + QLatin1Char('/') + name + QStringLiteral(".log"));
}

QString StubKit::unstubbed(const QStringList &names) const
{
    for (const QString &name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        // A name found nowhere gives an empty path, which differs from the stub's path too and is
        // reported.
        if (found != binDir() + QLatin1Char('/') + name)
            return name + QStringLiteral(" resolves to ") + found;
    }
    return QString();
}
