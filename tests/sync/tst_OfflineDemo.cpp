#include "StubKit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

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
bool copyTree(const QString &source, const QString &target)
{
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString destination = target + QDir(source).relativeFilePath(file);
        QDir().mkpath(QFileInfo(destination).absolutePath());
        if (!QFile::copy(file, destination))
            return false;
    }
    return true;
}

QString datedLog(const QString &root)
{
    const QStringList logs = QDir(root).entryList({ QStringLiteral("Qdebug-*.txt") }, QDir::Files);
    QString text;
    for (const QString &name : logs) {
        QFile file(root + name);
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// The traced program's own process: strace's child.
qint64 tracedChild(qint64 strace)
{
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(strace));
    if (!children.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromLatin1(children.readAll())
        .split(QLatin1Char(' '), Qt::SkipEmptyParts)
        .value(0)
        .toLongLong();
}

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

    StubKit stubs; // nothing the program starts can reach a real outside program
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/LUBOX/");
    QVERIFY(copyTree(QStringLiteral(LUBOX_DEMO_ROOT "/"), root));
    QVERIFY(QFile::exists(root + QStringLiteral("DATA/BOX.lupub")));
    const QString tracePath = dir.path() + QStringLiteral("/trace.txt");

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LUBOX_DATA_ROOT"), dir.path() + QStringLiteral("/LUBOX"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(strace,
        { QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
            QStringLiteral("trace=connect,sendto,sendmsg"), QStringLiteral("-o"), tracePath,
            QStringLiteral(LUBOX_PROGRAM) });
    QVERIFY(program.waitForStarted(10000));

    const bool played = QTest::qWaitFor(
        [&root] {
            const QString log = datedLog(root);
            return log.contains(QStringLiteral("Lancement Player:"))
                && log.contains(QStringLiteral("setPlaylistSlide="));
        },
        60000);

    const qint64 child = tracedChild(program.processId());
    if (child > 0)
        ::kill(pid_t(child), SIGTERM);
    if (!program.waitForFinished(15000)) {
        if (child > 0)
            ::kill(pid_t(child), SIGKILL);
        program.kill();
        program.waitForFinished(5000);
    }

    const QString log = datedLog(root);
    QVERIFY2(played, qPrintable(log.right(3000)));
    QVERIFY(log.contains(QStringLiteral("Envoi du fichier de config:")));
    QFile trace(tracePath);
    QVERIFY(trace.open(QIODevice::ReadOnly));
    const QStringList far = farCalls(QString::fromLatin1(trace.readAll()));
    QVERIFY2(far.isEmpty(), qPrintable(far.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_OfflineDemo)
#include "tst_OfflineDemo.moc"
