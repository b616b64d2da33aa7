// Bounds one end-of-loop request. The next-player selection, the power-time gate and the
// playlist push call each other synchronously (a player outside its hours, or with nothing to
// show, sends the request on); every nested call continues the same request, and the guard
// remembers which players it has already tried so that none is tried twice and the search ends.
//
// PlaylistScheduler holds one guard and opens a Scope for each request; the outermost Scope's
// end forgets the tried players.
#pragma once

#include <QSet>

class LoopRequestGuard
{
public:
    class Scope
    {
    public:
        explicit Scope(LoopRequestGuard &guard)
            : m_guard(guard)
        {
            ++m_guard.m_depth;
        }
        ~Scope()
        {
            if (--m_guard.m_depth == 0)
                m_guard.m_tried.clear();
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        LoopRequestGuard &m_guard;
    };

    bool isTried(int player) const { return m_tried.contains(player); }
    void markTried(int player) { m_tried.insert(player); }
    // True while a request is running (a Scope is open).
    bool active() const { return m_depth > 0; }
    const QSet<int> &tried() const { return m_tried; }

private:
    int m_depth = 0;
    QSet<int> m_tried;
};
