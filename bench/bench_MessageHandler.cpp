// Lines per second through the message handler into the dated debug file, from one and from
// four threads, beside plain QFile appends of the same lines. The handler should keep at
// least half the rate of the flushed plain append.
#include "LogFiles.h"
#include "MessageHandler.h"
#include "TempDataRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QtDebug>

#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// Total for one run, shared out among the threads: one thread writes 200000 lines, four write
// 50000 each. Thread counts should divide it evenly, as 1 and 4 do, because measure() truncates
// each share but reports the full total.
constexpr int totalLines = 200000;

QString lineText(int thread, int i)
{
    return QStringLiteral("Debug: bench thread %1 line %2 du lecteur").arg(thread).arg(i);
}

// Runs body(thread, i) for totalLines lines spread over the threads; answers lines per second.
double measure(int threads, const std::function<void(int, int)> &body)
{
    // The clock starts before the threads exist and is read after the last join, so the rate
    // includes thread start-up and waiting for the slowest worker.
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is copied because the loop changes it while workers run; the rest may be captured by
        // reference since the joins below outlast every use.
        workers.emplace_back([&, t] {
            for (int i = 0; i < totalLines / threads; ++i)
                body(t, i);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    return totalLines / (timer.nsecsElapsed() / 1e9);
}

double plainFlushed(const QString &path, int threads)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return 0;
    std::mutex mutex;
    return measure(threads, [&](int t, int i) {
        // The line is built and encoded before the lock is taken, so threads contend just for the
        // write and the flush.
        const QByteArray bytes
            = (QStringLiteral("**10:20:30** ") + lineText(t, i) + QLatin1Char('\n')).toUtf8();
        std::lock_guard<std::mutex> lock(mutex);
        file.write(bytes);
        file.flush();
    });
}

double plainOpenClose(const QString &path, int threads)
{
    std::mutex mutex;
    return measure(threads, [&](int t, int i) {
        const QByteArray bytes
            = (QStringLiteral("**10:20:30** ") + lineText(t, i) + QLatin1Char('\n')).toUtf8();
        std::lock_guard<std::mutex> lock(mutex);
        // Declared after the lock, so it is destroyed first: the file is closed, and its buffer
        // written out, while the mutex is still held.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            file.write(bytes);
    });
}

double throughHandler(int threads)
{
    MessageHandler::setFileLogging(true);
    const QtMessageHandler previous = qInstallMessageHandler(messageHandler);
    const double rate = measure(threads, [](int t, int i) {
        qDebug().noquote() << QStringLiteral("bench thread %1 line %2 du lecteur").arg(t).arg(i);
    });
    // measure() has joined its workers by now, so no bench line is still on its way when the
    // handler is swapped back and the logs are closed.
    qInstallMessageHandler(previous);
    MessageHandler::setFileLogging(false);
    closeDatedLogs();
    return rate;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TempDataRoot root;
    std::printf("%d lines per run, data root %s\n", totalLines, qPrintable(root.root()));
    for (int threads : { 1, 4 }) {
        // The thread count in the name gives each run its own file, so appends start from an empty
        // one.
        const double plain = plainFlushed(root.path(QStringLiteral("plain-%1.txt").arg(threads)), threads);
        const double reopened
            = plainOpenClose(root.path(QStringLiteral("reopen-%1.txt").arg(threads)), threads);
        const double handler = throughHandler(threads);
        std::printf("%d thread(s): plain append+flush %9.0f lines/s | plain open/append/close %9.0f lines/s"
                    " | handler %9.0f lines/s = %3.0f%% of plain append+flush\n",
            threads, plain, reopened, handler, 100.0 * handler / plain);
    }
    return 0;
}
