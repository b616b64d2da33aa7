#include "Clock.h"

#include <atomic>
#include <mutex>

namespace {
std::mutex g_mutex;
QDateTime g_fixed;
std::atomic<qint64> g_offset { 0 };
std::atomic<bool> g_isFixed { false };
} // namespace

QDateTime Clock::now()
{
    if (g_isFixed.load()) {
        std::lock_guard<std::mutex> lock(g_mutex);
        return g_fixed;
    }
    const qint64 offset = g_offset.load();
    return offset == 0 ? QDateTime::currentDateTime() : QDateTime::currentDateTime().addMSecs(offset);
}

qint64 Clock::currentMSecsSinceEpoch()
{
    if (g_isFixed.load()) {
        std::lock_guard<std::mutex> lock(g_mutex);
        return g_fixed.toMSecsSinceEpoch();
    }
    return QDateTime::currentMSecsSinceEpoch() + g_offset.load();
}

void Clock::setNow(const QDateTime &fixed)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fixed = fixed;
    g_isFixed = true;
}

void Clock::setOffsetFromSystem(qint64 msecs)
{
    g_isFixed = false;
    g_offset = msecs;
}

void Clock::reset()
{
    g_isFixed = false;
    g_offset = 0;
}
