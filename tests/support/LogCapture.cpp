/*
 * Keeps the live captures as a chain from g_innermost outwards through m_outer, guarded by
 * g_mutex. The outermost capture installs the message handler and the category filter and puts the
 * former ones back when it ends; nested ones only join the chain. A message is added to every
 * capture in the chain, while the static queries read the innermost.
 */
#include "LogCapture.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>

namespace {
// The innermost capture alive, the handler and filter the outermost replaced.
QMutex g_mutex;
LogCapture *g_innermost = nullptr;
QtMessageHandler g_previousHandler = nullptr;
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;
} // namespace

LogCapture::LogCapture(const QStringList &debugCategories)
    : m_debugCategories(debugCategories)
{
    bool outermost = false;
    {
        QMutexLocker lock(&g_mutex);
        m_outer = g_innermost;
        g_innermost = this;
        outermost = !m_outer;
    }
    // The lock is released by now: installFilter() runs switchCategories() at once for the
    // categories that exist, and that takes the same non-recursive mutex.
    if (outermost) {
        g_previousHandler = qInstallMessageHandler(&LogCapture::handle);
        g_previousFilter = QLoggingCategory::installFilter(&LogCapture::switchCategories);
    } else if (!debugCategories.isEmpty()) {
        QLoggingCategory::installFilter(&LogCapture::switchCategories); // applied again, with these
    }
}

LogCapture::~LogCapture()
{
    bool outermost = false;
    {
        QMutexLocker lock(&g_mutex);
        // Captures end in the reverse order of their start.
        g_innermost = m_outer;
        outermost = !m_outer;
    }
    if (outermost) {
        QLoggingCategory::installFilter(g_previousFilter);
        qInstallMessageHandler(g_previousHandler);
    } else if (!m_debugCategories.isEmpty()) {
        // This capture has left the chain, so running the filter again works out the debug
        // switches from the captures that remain.
        QLoggingCategory::installFilter(&LogCapture::switchCategories);
    }
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool quiet = type == QtDebugMsg || type == QtInfoMsg;
    QtMessageHandler forward = nullptr;
    {
        QMutexLocker lock(&g_mutex);
        for (LogCapture *capture = g_innermost; capture; capture = capture->m_outer) {
            capture->m_lines.append(message);
            if (!quiet)
                capture->m_warnings.append(message);
        }
        // Copied under the lock but called after it, so the former handler never runs while
        // g_mutex is held.
        forward = g_previousHandler;
    }
    if (forward && (!quiet || qEnvironmentVariableIsSet("LUBOX_TEST_LOG")))
        forward(type, context, message);
}

void LogCapture::switchCategories(QLoggingCategory *category)
{
    // Called with Qt's category registry locked: nothing here may log.
    if (g_previousFilter)
        g_previousFilter(category);
    QMutexLocker lock(&g_mutex);
    const QLatin1String name(category->categoryName());
    for (const LogCapture *capture = g_innermost; capture; capture = capture->m_outer) {
        if (capture->m_debugCategories.contains(name)) {
            category->setEnabled(QtDebugMsg, true);
            return;
        }
    }
}

QStringList LogCapture::lines()
{
    // The list is returned by value, so callers search their own copy while other threads go on
    // logging.
    QMutexLocker lock(&g_mutex);
    return g_innermost ? g_innermost->m_lines : QStringList();
}

bool LogCapture::contains(const QString &text)
{
    return count(text) > 0;
}

int LogCapture::count(const QString &text)
{
    // Counts lines, not occurrences: a line "ab ab" counts once for "ab". The match is
    // case-sensitive.
    return int(lines().filter(text).size());
}

QString LogCapture::lineContaining(const QString &text)
{
    return lines().filter(text).value(0);
}

QStringList LogCapture::warnings(const QString &text)
{
    QMutexLocker lock(&g_mutex);
    return g_innermost ? g_innermost->m_warnings.filter(text) : QStringList();
}

void LogCapture::clear()
{
    QMutexLocker lock(&g_mutex);
    // Only the innermost capture forgets; the outer ones keep the same lines.
    if (g_innermost)
        g_innermost->m_lines.clear();
}
