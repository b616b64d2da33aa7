#include "PacLookup.h"

#include "FoundationLog.h"
#include "ProcessRunner.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

constexpr int kDefaultTimeLimitMs = 2000;
// Start-up of the helper (libraries, script engine) on a slow box, on top of the script's time.
constexpr int kDefaultMarginMs = 1000;
// Address space, libraries included: the helper needs about 20 MiB of memory for a sound script,
// and no script can make it hold more than this.
constexpr qint64 kDefaultMemoryLimit = qint64(256) * 1024 * 1024;
// The hosts one box talks to are few; a script that answers per host cannot grow this.
constexpr int kMaxKeptHosts = 256;
constexpr qint64 kMaxErrorBytes = 8 * 1024;

struct FileIdentity
{
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QDateTime changed;
    bool operator==(const FileIdentity &other) const
    {
        return path == other.path && size == other.size && modified == other.modified
            && changed == other.changed;
    }
};

FileIdentity identityOf(const QString &path)
{
    const QFileInfo info(path);
    return FileIdentity { path, info.size(), info.lastModified(), info.metadataChangeTime() };
}

struct State
{
    QString helperPath;
    int timeLimitMs = kDefaultTimeLimitMs;
    int marginMs = kDefaultMarginMs;
    qint64 memoryLimit = kDefaultMemoryLimit;
    FileIdentity file;
    bool failed = false;
    QHash<QString, QString> answers;
};

QMutex g_mutex;
State &state()
{
    static State s;
    return s;
}

QString defaultHelperPath()
{
    // The environment can point at another build of it (the test runs do).
    const QString fromEnvironment = qEnvironmentVariable("LUBOX_PAC_HELPER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("lubox-pac.exe");
#else
    const QString name = QStringLiteral("lubox-pac");
#endif
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

void logHelperErrors(const QByteArray &errors)
{
    const QList<QByteArray> lines = errors.left(kMaxErrorBytes).split('\n');
    for (const QByteArray &line : lines) {
        if (!line.trimmed().isEmpty())
            qCWarning(lcFoundation).noquote() << QString::fromUtf8(line);
    }
}

// One run of the helper; false when the script failed, overran or the helper could not run.
bool runHelper(const QString &pacPath, const QString &host, const State &settings, QString *answer)
{
    const QString helper = settings.helperPath.isEmpty() ? defaultHelperPath() : settings.helperPath;
    QProcess process;
#ifdef Q_OS_UNIX
    const rlim_t memory = rlim_t(settings.memoryLimit);
    // Whole seconds of processor time, rounded up, one more for the helper's start-up.
    const rlim_t cpuSeconds = rlim_t((settings.timeLimitMs + 999) / 1000 + 1);
    process.setChildProcessModifier([memory, cpuSeconds] {
        // Runs in the child between fork and exec: plain system calls only.
        const struct rlimit space = { memory, memory };
        setrlimit(RLIMIT_AS, &space);
        const struct rlimit cpu = { cpuSeconds, cpuSeconds };
        setrlimit(RLIMIT_CPU, &cpu);
    });
#endif
    const int deadlineMs = settings.timeLimitMs + settings.marginMs;
    QElapsedTimer clock;
    clock.start();
    ProcessRunner::start(&process, helper, { pacPath, host, QString::number(settings.timeLimitMs) });
    if (!process.waitForStarted(deadlineMs)) {
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("qERROR: assistant PAC introuvable:") << helper << process.errorString();
        return false;
    }
    const int left = int(qMax<qint64>(1, deadlineMs - clock.elapsed()));
    if (!process.waitForFinished(left)) {
        process.kill();
        process.waitForFinished(1000);
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("qERROR: fichier PAC arrêté après %1 ms:").arg(deadlineMs) << pacPath;
        return false;
    }
    logHelperErrors(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit) {
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("qERROR: fichier PAC arrêté (mémoire ou temps dépassés):") << pacPath;
        return false;
    }
    if (process.exitCode() != 0) {
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("qERROR: fichier PAC en erreur (code %1):").arg(process.exitCode()) << pacPath;
        return false;
    }
    *answer = QString::fromUtf8(process.readAllStandardOutput().left(16 * 1024));
    return true;
}

} // namespace

QString PacLookup::helperPath()
{
    QMutexLocker lock(&g_mutex);
    return state().helperPath.isEmpty() ? defaultHelperPath() : state().helperPath;
}

void PacLookup::setHelperPath(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    state().helperPath = path;
}

int PacLookup::timeLimitMs()
{
    QMutexLocker lock(&g_mutex);
    return state().timeLimitMs;
}

void PacLookup::setTimeLimitMs(int value)
{
    QMutexLocker lock(&g_mutex);
    state().timeLimitMs = value;
}

int PacLookup::marginMs()
{
    QMutexLocker lock(&g_mutex);
    return state().marginMs;
}

void PacLookup::setMarginMs(int value)
{
    QMutexLocker lock(&g_mutex);
    state().marginMs = value;
}

qint64 PacLookup::memoryLimitBytes()
{
    QMutexLocker lock(&g_mutex);
    return state().memoryLimit;
}

void PacLookup::setMemoryLimitBytes(qint64 value)
{
    QMutexLocker lock(&g_mutex);
    state().memoryLimit = value;
}

bool PacLookup::lookup(const QString &pacPath, const QString &host, QString *answer)
{
    const FileIdentity file = identityOf(pacPath);
    State settings;
    {
        QMutexLocker lock(&g_mutex);
        State &s = state();
        if (!(s.file == file)) {
            s.file = file;
            s.failed = false;
            s.answers.clear();
        }
        if (s.failed) {
            qCDebug(lcFoundation).noquote()
                << QStringLiteral("fichier PAC en échec, ignoré jusqu'à sa modification:") << pacPath;
            return false;
        }
        const auto kept = s.answers.constFind(host);
        if (kept != s.answers.constEnd()) {
            *answer = kept.value();
            return true;
        }
        settings.helperPath = s.helperPath;
        settings.timeLimitMs = s.timeLimitMs;
        settings.marginMs = s.marginMs;
        settings.memoryLimit = s.memoryLimit;
    }

    // Run without the lock: lookups from other threads wait for no one but their own helper.
    QString result;
    const bool ok = runHelper(pacPath, host, settings, &result);

    QMutexLocker lock(&g_mutex);
    State &s = state();
    if (s.file == file) {
        if (!ok)
            s.failed = true;
        else if (s.answers.size() < kMaxKeptHosts)
            s.answers.insert(host, result);
    }
    if (ok)
        *answer = result;
    return ok;
}

void PacLookup::reset()
{
    QMutexLocker lock(&g_mutex);
    state() = State();
}
