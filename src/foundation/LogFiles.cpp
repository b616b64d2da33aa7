#include "LogFiles.h"

#include "AtomicFile.h"
#include "Clock.h"
#include "FoundationLog.h"
#include "PathResolver.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <chrono>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

namespace {
constexpr qint64 uiLogMaxBytes = 100000;

// Each writer has its own lock: a failure is logged only after the lock is released, and
// that log line may come back into appendDatedLog through the message handler.
std::mutex g_datedMutex;
std::mutex g_eventsMutex;
std::mutex g_uiMutex;
std::mutex g_statusMutex;

// The dated debug log is written once per log line from every thread, so its file stays
// open between lines and is reopened when the day's name changes or when someone removed it.
// The removal is looked for once a second, not per line: a stat between writes makes the
// file system store a fresh modification time at every write, which triples its cost.
constexpr auto removalCheckPeriod = std::chrono::seconds(1);
struct OpenDatedFile
{
    QString path;
    std::unique_ptr<QFile> file;
    std::chrono::steady_clock::time_point checkedAt;
};
// By name: a new data root or a new day replaces the file of that name.
std::map<QString, OpenDatedFile> g_openDated;

void appendTwoDigits(QString &out, int value)
{
    out += QLatin1Char(char('0' + value / 10 % 10));
    out += QLatin1Char(char('0' + value % 10));
}

// "yy-MM-dd", built by hand: this runs for every log line.
QString shortDate(const QDate &date)
{
    QString out;
    out.reserve(8);
    appendTwoDigits(out, date.year() % 100);
    out += QLatin1Char('-');
    appendTwoDigits(out, date.month());
    out += QLatin1Char('-');
    appendTwoDigits(out, date.day());
    return out;
}

void logWriteError(const QString &what)
{
    qCDebug(lcFoundation).noquote() << QStringLiteral("qERROR: ") + what + QStringLiteral(" write\n");
}

bool appendToFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    file.write(bytes);
    file.close();
    return true;
}

void purgeOldJournals(const QString &root, const QDateTime &now)
{
    QDir dir(root);
    if (!dir.exists())
        qCWarning(lcFoundation).noquote() << QStringLiteral("Le répertoire spécifié n'existe pas.");
    const QFileInfoList files
        = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &info : files) {
        if (!info.fileName().startsWith(QLatin1String("QEvents-")))
            continue;
        // Days are counted as midnights passed, not as periods of 24 hours.
        if (info.lastModified().date().daysTo(now.date()) <= 7)
            continue;
        if (!QFile::remove(info.absoluteFilePath()))
            qCWarning(lcFoundation).noquote()
                << QStringLiteral("Impossible de supprimer le fichier") << info.absoluteFilePath();
    }
}
} // namespace

LogStamp currentLogStamp()
{
    // A local-time conversion costs microseconds and takes global locks; local offsets are
    // whole minutes, so one conversion per minute serves every line of that minute.
    struct MinuteCache
    {
        qint64 start = std::numeric_limits<qint64>::min();
        QDate date;
        QTime time;
    };
    thread_local MinuteCache cache;
    const qint64 msecs = Clock::currentMSecsSinceEpoch();
    const qint64 minuteStart = msecs - ((msecs % 60000) + 60000) % 60000;
    if (minuteStart != cache.start) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(minuteStart, Qt::LocalTime);
        if (local.time().second() != 0 || local.time().msec() != 0) {
            // An offset with seconds (old local mean times): no shortcut.
            const QDateTime exact = QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
            return { exact.date(), exact.time() };
        }
        cache = { minuteStart, local.date(), local.time() };
    }
    return { cache.date, cache.time.addMSecs(int(msecs - minuteStart)) };
}

QString datedLogLine(const QTime &time, const QString &text)
{
    QString line;
    line.reserve(text.size() + 15);
    line += QLatin1String("**");
    appendTwoDigits(line, time.hour());
    line += QLatin1Char(':');
    appendTwoDigits(line, time.minute());
    line += QLatin1Char(':');
    appendTwoDigits(line, time.second());
    line += QLatin1String("** ");
    line += text;
    line += QLatin1Char('\n');
    return line;
}

bool writeDatedLogLine(
    const QDate &date, const QString &folder, const QString &name, const QString &line, QString *failedPath)
{
    const QString path = folder + name + QLatin1Char('-') + shortDate(date) + QStringLiteral(".txt");
    const QByteArray bytes = line.toUtf8();

    std::lock_guard<std::mutex> lock(g_datedMutex);
    OpenDatedFile &entry = g_openDated[name];
    const auto now = std::chrono::steady_clock::now();
    bool reopen = !entry.file || entry.path != path;
    if (!reopen && now - entry.checkedAt >= removalCheckPeriod) {
        reopen = !QFileInfo::exists(path);
        entry.checkedAt = now;
    }
    if (reopen) {
        entry.file = std::make_unique<QFile>(path);
        entry.path = path;
        entry.checkedAt = now;
        // Unbuffered: each line goes to the system in one write, whole, at once, so nothing
        // is lost when the program is killed and readers never see half a line.
        if (!entry.file->open(
                QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered)) {
            entry.file.reset();
            if (failedPath)
                *failedPath = path;
            return false;
        }
    }
    if (entry.file->write(bytes) != bytes.size()) {
        entry.file.reset();
        if (failedPath)
            *failedPath = path;
        return false;
    }
    return true;
}

void closeDatedLogs()
{
    std::lock_guard<std::mutex> lock(g_datedMutex);
    g_openDated.clear();
}

void appendDatedLog(QString folder, QString name, QString text)
{
    const LogStamp stamp = currentLogStamp();
    QString failedPath;
    if (!writeDatedLogLine(stamp.date, folder, name, datedLogLine(stamp.time, text), &failedPath))
        logWriteError(failedPath);
}

void appendQEvents(QString text)
{
    const QDateTime now = Clock::now();
    const QString root = resolvePath(QString());
    const QString path = root + QStringLiteral("QEvents-") + shortDate(now.date()) + QStringLiteral(".txt");
    const QByteArray bytes = (QStringLiteral("[ti]") + now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
        + text + QLatin1Char('\n'))
                                 .toUtf8();

    bool written;
    {
        std::lock_guard<std::mutex> lock(g_eventsMutex);
        // The first write into a new day's file purges; the purge logs, so it must not run
        // under a lock that the message handler could need — this one it never takes.
        if (!QFileInfo::exists(path))
            purgeOldJournals(root, now);
        written = appendToFile(path, bytes);
    }
    if (!written)
        logWriteError(path);
}

void appendUiLog(QString name, QString text)
{
    const QString path = resolvePath(QStringLiteral("DATA/LOG/")) + name;
    const QByteArray bytes = (Clock::now().toString(QStringLiteral("yyyy-MM-dd | hh:mm:ss"))
        + QStringLiteral(" [ui] ") + text + QStringLiteral("\r\n"))
                                 .toUtf8();
    bool written = false;
    {
        std::lock_guard<std::mutex> lock(g_uiMutex);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            // An oversized log starts again, with the line of this call as its first line.
            if (file.size() > uiLogMaxBytes)
                file.resize(0);
            written = file.write(bytes) == bytes.size();
            file.close();
            written = written && file.error() == QFileDevice::NoError;
        }
    }
    if (!written)
        logWriteError(QStringLiteral("DATA/LOG/"));
}

void writeFtpStatus(QStringList items)
{
    static const char *const keys[] = { "STATE", "EMPREINTE", "PlayListName", "SCREEN", "TMP", "DSK", "RES",
        "SYS", "VER", "BOX", "USB", "CONNECTIONSPEED", "RAM", "IP", "MAC" };
    constexpr int itemCount = int(sizeof(keys) / sizeof(keys[0]));
    if (items.size() < itemCount) {
        // A short list would upload a record with missing fields; keep the last good one.
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("qERROR: DATA/LOG/ftp-status.lupub: %1 valeurs au lieu de %2")
                   .arg(items.size())
                   .arg(itemCount);
        return;
    }

    QString record;
    record += QStringLiteral("CONNECT=\"") + Clock::now().toString(QStringLiteral("yyyy-MM-dd | hh:mm:ss"))
        + QStringLiteral("\"\r\n");
    for (int i = 0; i < itemCount; ++i)
        record += QLatin1String(keys[i]) + QStringLiteral("=\"") + items.at(i) + QStringLiteral("\"\r\n");
    const QByteArray bytes = record.toUtf8();

    bool written = false;
    {
        std::lock_guard<std::mutex> lock(g_statusMutex);
        // Written aside and renamed, so the uploader never sends a half-written record.
        const QString path = resolvePath(QStringLiteral("DATA/LOG/")) + QStringLiteral("ftp-status.lupub");
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            file.write(bytes);
            written = file.commit();
            if (written)
                AtomicFile::syncFolderOf(path);
        }
    }
    if (!written)
        logWriteError(QStringLiteral("DATA/LOG/"));
}
