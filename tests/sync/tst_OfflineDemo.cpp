#include "ProgramRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

// The built program on a copy of the built demo root, with no server: it must reach the player
// page and show the demo slides by itself, and under strace no socket may go further than this
// machine, nor ask a name server.
class tst_OfflineDemo : public QObject
{
    Q_OBJECT
private slots:
    void playsOfflineWithoutLeavingTheMachine();
};

namespace {
// Socket calls that leave the loopback or ask a name server.
QStringList farCalls(const QString &trace)
{
    QStringList far;
    static const QRegularExpression inet4(
        QStringLiteral("sin_port=htons\\((\\d+)\\), sin_addr=inet_addr\\(\"([^\"]+)\"\\)"));
    static const QRegularExpression inet6(
        QStringLiteral("sin6_port=htons\\((\\d+)\\).*?inet_pton\\(AF_INET6, \"([^\"]+)\""));
    for (const QString &line : trace.split(QLatin1Char('\n'))) {
        for (const QRegularExpression *pattern : { &inet4, &inet6 }) {
            const QRegularExpressionMatch match = pattern->match(line);
            if (!match.hasMatch())
                continue;
            const QString address = match.captured(2);
            const bool loopback = address == QLatin1String("127.0.0.1") || address == QLatin1String("::1");
            if (!loopback || match.captured(1) == QLatin1String("53"))
                far.append(line);
        }
    }
    return far;
}
} // namespace

void tst_OfflineDemo::playsOfflineWithoutLeavingTheMachine()
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed (scripts/setup installs it)");

    ProgramRun run; // its stubs: nothing the program starts can reach a real outside program
    QVERIFY(run.isValid());
    QVERIFY(run.copyRoot(QStringLiteral(LUBOX_DEMO_ROOT)));
    QVERIFY(QFile::exists(run.path(QStringLiteral("DATA/BOX.lupub"))));
    const QString tracePath = run.folder() + QStringLiteral("/trace.txt");

    QVERIFY(run.startThrough(strace,
        { QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
            QStringLiteral("trace=connect,sendto,sendmsg"), QStringLiteral("-o"), tracePath },
        QStringLiteral(LUBOX_PROGRAM)));
    const bool played = run.waitForLog(QStringLiteral("Lancement Player:"), 120000)
        && run.waitForLog(QStringLiteral("setPlaylistSlide="), 60000);
    // strace ends with the program: both get the signal, and strace writes out its trace.
    run.stop();

    const QString log = run.log();
    QVERIFY2(played, qPrintable(log.right(3000) + run.console()));
    QVERIFY(log.contains(QStringLiteral("Envoi du fichier de config:")));
    QFile trace(tracePath);
    QVERIFY(trace.open(QIODevice::ReadOnly));
    const QStringList far = farCalls(QString::fromLatin1(trace.readAll()));
    QVERIFY2(far.isEmpty(), qPrintable(far.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_OfflineDemo)
#include "tst_OfflineDemo.moc"
