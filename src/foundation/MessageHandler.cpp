#include "MessageHandler.h"

#include "Clock.h"
#include "FoundationLog.h"
#include "LogFiles.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "TagFileStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>
#include <QTextStream>

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

namespace {
std::atomic<bool> g_fileLogging { false };
std::atomic<bool> g_liveDebug { false };

// The live-debug buffer, one entry per line so that the oldest lines can be dropped
// without moving the rest.
std::mutex g_liveMutex;
std::deque<QString> g_liveEntries;
qsizetype g_liveSize = 0;

bool writeDefaultServiceRequest()
{
    return setParam(QStringLiteral("#200#"), QStringLiteral("ERRORMESSAGE: Fatal Error HDMI"),
        QStringLiteral("DATA/KOSERVICE.txt"));
}

void quitApplication()
{
    QCoreApplication::quit();
}

std::mutex g_hookMutex;
QPointer<QObject> g_shell;
std::function<void()> g_shellAction;
std::function<bool()> g_serviceRequestWriter = writeDefaultServiceRequest;
std::function<void()> g_quitAction = quitApplication;
// The request and the quit are queued once: a failing display repeats its error many times
// before the event loop gets to the quit.
std::atomic<bool> g_fatalDisplayRequested { false };

void appendLiveEntry(QString entry)
{
    std::lock_guard<std::mutex> lock(g_liveMutex);
    g_liveSize += entry.size();
    g_liveEntries.push_back(std::move(entry));
    while (g_liveSize > MessageHandler::liveDebugCapacity && g_liveEntries.size() > 1) {
        g_liveSize -= g_liveEntries.front().size();
        g_liveEntries.pop_front();
    }
}

void runOnMainThread(std::function<void()> job)
{
    if (!job)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (app)
        QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
    else
        job();
}

void requestShellStopServer()
{
    QPointer<QObject> shell;
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        shell = g_shell;
        action = g_shellAction;
    }
    if (shell && action)
        QMetaObject::invokeMethod(shell.data(), std::move(action), Qt::QueuedConnection);
}

// The box cannot recover from these display errors: leave a request for the service
// program and quit, so that the supervisor starts the player again.
void requestFatalDisplayRestart(bool fatalMessage)
{
    if (g_fatalDisplayRequested.exchange(true))
        return;
    std::function<bool()> writer;
    std::function<void()> quit;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        writer = g_serviceRequestWriter;
        quit = g_quitAction;
    }
    if (fatalMessage) {
        // Qt ends the process as soon as the handler returns: a queued write would never run.
        if (writer)
            writer();
        runOnMainThread(std::move(quit));
        return;
    }
    runOnMainThread([writer = std::move(writer), quit = std::move(quit)] {
        if (writer)
            writer(); // a failed write does not keep the player running on a dead display
        if (quit)
            quit();
    });
}
} // namespace

QString MessageHandler::formatLine(QtMsgType type, const QString &message)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug: ") + message;
    case QtWarningMsg:
        return QStringLiteral("Warning: ") + message;
    case QtCriticalMsg:
        return QStringLiteral("Critical: ") + message;
    case QtFatalMsg:
        return QStringLiteral("Fatal: ") + message;
    case QtInfoMsg:
        return QStringLiteral("<font color='yellow'>Info: ") + message + QStringLiteral("</font>");
    }
    return QString();
}

namespace {
enum TriggerPhrase { ImageDecodingPhrase, OutOfMemoryPhrase, XcbErrorPhrase, DrmPageFlipPhrase };
} // namespace

const QStringList &MessageHandler::triggerPhrases()
{
    static const QStringList phrases {
        QStringLiteral("QML QQuickImage: Error decoding"),
        QStringLiteral("QImage: out of memory"),
        QStringLiteral("QXcbConnection: XCB error"),
        QStringLiteral("Could not queue DRM page flip on screen HDMI"),
    };
    return phrases;
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context);
    const QString line = MessageHandler::formatLine(type, message);
    if (line.isEmpty())
        return;
    const bool severe = type == QtCriticalMsg || type == QtFatalMsg;

    const QStringList &phrases = MessageHandler::triggerPhrases();
    if (line.contains(phrases.at(ImageDecodingPhrase)) || line.contains(phrases.at(OutOfMemoryPhrase)))
        requestShellStopServer();

    const bool toFile = g_fileLogging.load(std::memory_order_relaxed);
    const bool toLive = g_liveDebug.load(std::memory_order_relaxed);
    if (toFile || toLive) {
        const LogStamp stamp = currentLogStamp();
        // The dated file and the live buffer take the same entry.
        QString entry = datedLogLine(stamp.time, line);
        if (toFile) {
            QString failedPath;
            if (!writeDatedLogLine(
                    stamp.date, resolvePath(QString()), QStringLiteral("Qdebug"), entry, &failedPath)) {
                // Logging from here would come straight back into this handler.
                const QByteArray text = "qERROR: " + failedPath.toLocal8Bit() + " write\n";
                std::fputs(text.constData(), stderr);
            }
        }
        if (toLive)
            appendLiveEntry(std::move(entry));
    }

    if (PlatformTable::current().has(PlatformFact::RestartsOnXcbError)
        && line.contains(QLatin1String("Warning: ") + phrases.at(XcbErrorPhrase)))
        requestFatalDisplayRestart(type == QtFatalMsg);
    else if (severe && line.contains(phrases.at(DrmPageFlipPhrase)))
        requestFatalDisplayRestart(type == QtFatalMsg);
}

bool checkDebugActif()
{
    const QString path = resolvePath(QStringLiteral("DebugActif.txt"));
    const QDate today = Clock::today();
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        QTextStream stream(&file);
        const QString firstLine = stream.readLine();
        file.close();
        // On from the written date through the fifth day after it: six calendar days.
        const QDate from = QDate::fromString(firstLine, QStringLiteral("dd/MM/yyyy"));
        if (from.isValid() && from <= today && today <= from.addDays(5)) {
            qCDebug(lcFoundation).noquote() << QStringLiteral("***Enregistrement QDebug Actif***");
            return true;
        }
        return false;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray date = today.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    const bool written = file.write(date) == date.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

namespace {
std::atomic<bool> g_filterInstalled { false };
QLoggingCategory::CategoryFilter g_defaultFilter = nullptr;

void debugLevelFilter(QLoggingCategory *category)
{
    if (g_defaultFilter)
        g_defaultFilter(category);
    if (!g_fileLogging.load() && !g_liveDebug.load())
        category->setEnabled(QtDebugMsg, false);
}

// Every category is filtered again when the switches change what the handler keeps.
void reapplyFilter(bool wasTaking)
{
    const bool taking = g_fileLogging.load() || g_liveDebug.load();
    if (g_filterInstalled.load() && taking != wasTaking)
        QLoggingCategory::installFilter(debugLevelFilter);
}
} // namespace

void MessageHandler::install()
{
    qInstallMessageHandler(messageHandler);
    if (!g_filterInstalled.exchange(true))
        g_defaultFilter = QLoggingCategory::installFilter(debugLevelFilter);
}

bool MessageHandler::fileLogging()
{
    return g_fileLogging.load();
}
void MessageHandler::setFileLogging(bool on)
{
    const bool wasTaking = g_fileLogging.load() || g_liveDebug.load();
    g_fileLogging.store(on);
    reapplyFilter(wasTaking);
}
bool MessageHandler::liveDebug()
{
    return g_liveDebug.load();
}
void MessageHandler::setLiveDebug(bool on)
{
    const bool wasTaking = g_fileLogging.load() || g_liveDebug.load();
    g_liveDebug.store(on);
    reapplyFilter(wasTaking);
}

void MessageHandler::activeDebug()
{
    qCDebug(lcFoundation).noquote() << QStringLiteral("DebugActif activée!!!");
    setFileLogging(true);
}

void MessageHandler::desActiveDebug()
{
    qCDebug(lcFoundation).noquote() << QStringLiteral("DebugActif désactivée!!!");
    setFileLogging(false);
}

void MessageHandler::activeDebugLive()
{
    setLiveDebug(true);
    qCDebug(lcFoundation).noquote() << QStringLiteral("DebugActif LIVE activée!!!");
}

void MessageHandler::desActiveDebugLive()
{
    qCDebug(lcFoundation).noquote() << QStringLiteral("DebugActif LIVE désactivée!!!");
    setLiveDebug(false);
}

QString MessageHandler::takeLiveDebug()
{
    std::deque<QString> entries;
    qsizetype size = 0;
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        entries.swap(g_liveEntries);
        size = g_liveSize;
        g_liveSize = 0;
    }
    QString text;
    text.reserve(size);
    for (const QString &entry : entries)
        text += entry;
    return text;
}

void MessageHandler::setShellAction(QObject *shell, std::function<void()> action)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_shell = shell;
    g_shellAction = std::move(action);
}

void MessageHandler::setServiceRequestWriter(std::function<bool()> writer)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_serviceRequestWriter = std::move(writer);
}

void MessageHandler::setQuitAction(std::function<void()> quit)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_quitAction = std::move(quit);
}

void MessageHandler::reset()
{
    setFileLogging(false);
    setLiveDebug(false);
    takeLiveDebug();
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        g_shell = nullptr;
        g_shellAction = nullptr;
        g_serviceRequestWriter = writeDefaultServiceRequest;
        g_quitAction = quitApplication;
    }
    g_fatalDisplayRequested.store(false);
    closeDatedLogs();
}
