// Recording stubs for outside programs. Each stub is an executable placed in a folder that is
// put first on PATH; it appends its arguments to a log, prints what the test asked and exits
// with the code the test asked. The commands that could harm the machine (sudo, reboot,
// shutdown, killall, nmcli, date, tvservice, the display and input tools, ...), print (lp) or open a
// browser (chromium) always get a silent stub, so a test that forgets one still cannot reach the real
// program.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class StubKit
{
public:
    StubKit();
    ~StubKit(); // PATH is restored

    // (Re)defines a stub: what it prints on standard output and its exit code.
    void add(const QString &name, const QByteArray &output = {}, int exitCode = 0);
    // (Re)defines a stub that records its arguments like the others, then runs the given
    // POSIX shell body (its arguments are "$@"; STUB_DIR names the stubs' folder).
    void addScript(const QString &name, const QByteArray &body);
    // Each call's arguments, in call order.
    QList<QStringList> calls(const QString &name) const;
    void clearCalls(const QString &name);
    QString binDir() const;
    // Empty when every name resolves through PATH to its stub; else which one does not, and where
    // it leads: a suite checks this before it lets the code under test start anything.
    QString unstubbed(const QStringList &names) const;

    static QStringList dangerousCommands();

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};
