// Starts the player with the recording stubs of the test kit first on PATH, so that a demo
// run on a workstation reboots, reconfigures and kills nothing, and writes no display
// configuration of the user's; the calls the program made are listed when it ends.
#include "StubKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTextStream>

#include <csignal>
#include <sys/types.h>

namespace {
volatile pid_t g_player = 0;

// Whoever stops the launcher stops the player too, so that no player outlives it.
void forwardSignal(int signal)
{
    if (g_player > 0)
        ::kill(g_player, signal);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.isEmpty()) {
        QTextStream(stderr) << "usage: lubox_stubbed <program> [arguments]\n";
        return 2;
    }
    const QString program = args.takeFirst();

    StubKit stubs;
    // The display configuration a rotation rewrites (kanshi, labwc) stays beside the stubs.
    const QString home = stubs.binDir() + QStringLiteral("/../home");
    QDir().mkpath(home + QStringLiteral("/.config"));
    qputenv("HOME", QDir::cleanPath(home).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir::cleanPath(home + QStringLiteral("/.config")).toLocal8Bit());
    QProcess player;
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    player.setInputChannelMode(QProcess::ForwardedInputChannel);
    player.start(program, args);
    if (!player.waitForStarted(10000)) {
        QTextStream(stderr) << "lubox_stubbed: cannot start " << program << "\n";
        return 1;
    }
    g_player = pid_t(player.processId());
    for (int signal : { SIGINT, SIGTERM, SIGHUP })
        std::signal(signal, forwardSignal);
    player.waitForFinished(-1);

    QTextStream out(stderr);
    for (const QString &name : StubKit::dangerousCommands()) {
        for (const QStringList &call : stubs.calls(name))
            out << "lubox_stubbed: recorded " << name << ' ' << call.join(QLatin1Char(' ')) << '\n';
    }
    return player.exitStatus() == QProcess::NormalExit ? player.exitCode() : 1;
}
