// The pointer poll of the shell: every 500 ms it asks where the cursor is, by the window system on
// a box with the system-tray rule (Windows) and by the pointer tool elsewhere, and turns what it
// sees into positions, clicks for the player (every second movement) and, under the idle rule, a
// stop of the player at the first two movements and a restart once the cursor has been still for
// the system-tray time.
#pragma once

#include <QObject>
#include <QPoint>
#include <QProcess>

#include <climits>

class QTimer;

class PointerWatch : public QObject
{
    Q_OBJECT
public:
    explicit PointerWatch(QObject *parent = nullptr);
    ~PointerWatch() override;

    // The kiosk controller wants the pointer watched: the poll keeps running the tool.
    void watch();
    // ... no longer: the poll stops once the running tool has ended.
    void release();

    // The poll's step: 0, 1, 2 or 100.
    int step() const { return indiceMouse; }
    bool running() const;

public slots:
    void slotMouse();

signals:
    void mousePosition(int x, int y);
    void mouseClick();
    void playerStop();
    // The cursor has been still for the system-tray time.
    void idleExpired();

private slots:
    void readResultCommandExecuteMouse();
    void finishedExecuteMouse(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void readCursor();
    void startTool();

    // Whether the idle rule is on: a system-tray time other than "0" and "-1".
    static bool idleRuleOn();

    QTimer *timerMouse = nullptr;
    QTimer *timerIdle = nullptr;
    QProcess *processExecuteMouse = nullptr;
    int indiceMouse = 0;
    int m_mouseX = -1;
    int m_mouseY = -1;
    int m_mouseMoves = 0;
    QPoint m_cursorPos;
    // Where no cursor can be, so that the first reading counts as a movement.
    int m_cursorLastX = INT_MIN;
    int m_cursorLastY = INT_MIN;
    int m_playerStopCount = 0;
    bool m_executeMouse = false;
};
