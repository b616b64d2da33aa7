#include "PointerWatch.h"

#include "ChildObjects.h"
#include "PlatformTable.h"
#include "PointerToolOutput.h"
#include "ProcessRunner.h"
#include "ShellLog.h"
#include "ShellSettings.h"
#include "classVersion.h"

#include <QTimer>

#include <limits>

namespace {
bool readsWindowSystemCursor()
{
    return PlatformTable::current().has(PlatformFact::SystemTray);
}
} // namespace

PointerWatch::PointerWatch(QObject *parent)
    : QObject(parent)
{
    using ChildObjects::makeTimer;
    using ChildObjects::Shot;
    timerMouse = makeTimer(this, 500, Shot::Repeating, &PointerWatch::slotMouse, "timerMouse");
    timerIdle = makeTimer(this, 3000, Shot::Single, &PointerWatch::idleExpired, "timerIdle");

    processExecuteMouse = ChildObjects::makeProcess(this, "processExecuteMouse");
    // Only the position is read; what the tool complains of would pile up unread.
    processExecuteMouse->setStandardErrorFile(QProcess::nullDevice());
    connect(processExecuteMouse, &QProcess::readyReadStandardOutput, this,
        &PointerWatch::readResultCommandExecuteMouse);
    connect(processExecuteMouse, &QProcess::finished, this, &PointerWatch::finishedExecuteMouse);
    // A tool that cannot start ends the run as one that ended, so the poll goes on.
    connect(processExecuteMouse, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            indiceMouse = 100;
    });

    // Elsewhere the poll starts only when the kiosk controller asks for it.
    if (readsWindowSystemCursor() && idleRuleOn())
        timerMouse->start();
}

PointerWatch::~PointerWatch()
{
    ChildObjects::endChild(processExecuteMouse, this);
}

bool PointerWatch::running() const
{
    return timerMouse->isActive();
}

void PointerWatch::watch()
{
    m_executeMouse = true;
    timerMouse->start();
}

void PointerWatch::release()
{
    m_executeMouse = false;
}

bool PointerWatch::idleRuleOn()
{
    const QString trayTime = classVersion::SystemTrayTime();
    return trayTime != QLatin1String("0") && trayTime != QLatin1String("-1");
}

void PointerWatch::slotMouse()
{
    const bool windowSystem = readsWindowSystemCursor();
    switch (indiceMouse) {
    case 0:
        if (windowSystem) {
            readCursor();
        } else if (processExecuteMouse->state() != QProcess::NotRunning) {
            processExecuteMouse->terminate();
        }
        indiceMouse = 1;
        break;
    case 1:
        if (windowSystem)
            indiceMouse = 0;
        else
            startTool();
        break;
    case 2:
        break; // the tool runs; its end sets step 100
    case 100:
        if (m_executeMouse) {
            indiceMouse = 1;
            break;
        }
        indiceMouse = 0;
        timerMouse->stop();
        break;
    default:
        indiceMouse = 0;
        timerMouse->stop();
        break;
    }
}

void PointerWatch::readCursor()
{
    m_cursorPos = ShellSettings::cursorPosition();
    if (m_cursorPos.x() == m_cursorLastX && m_cursorPos.y() == m_cursorLastY)
        return;
    m_cursorLastX = m_cursorPos.x();
    m_cursorLastY = m_cursorPos.y();
    qCDebug(lcShell).noquote() << "SystemTray x:" + QString::number(m_cursorLastX) + QStringLiteral(" y:")
            + QString::number(m_cursorLastY);
    emit mousePosition(m_cursorLastX, m_cursorLastY);
    if (!idleRuleOn())
        return;
    // A tray time that is not a positive number leaves the rule off altogether: stopping the
    // player without ever restarting it would leave the screens still.
    const qint64 idleMs = qint64(classVersion::SystemTrayTime().toInt()) * 1000;
    if (idleMs <= 0)
        return;
    timerIdle->start(int(qMin<qint64>(idleMs, std::numeric_limits<int>::max())));
    if (m_playerStopCount < 2) {
        ++m_playerStopCount;
        qCDebug(lcShell).noquote() << "slotMouse->showMinimized()";
        emit playerStop();
    }
}

void PointerWatch::startTool()
{
    ProcessRunner::start(processExecuteMouse, QStringLiteral("bash"),
        { QStringLiteral("-c"), QStringLiteral("xdotool getmouselocation") });
    indiceMouse = 2;
}

void PointerWatch::readResultCommandExecuteMouse()
{
    const PointerToolOutput::Location location
        = PointerToolOutput::parse(processExecuteMouse->readAllStandardOutput());
    if (m_mouseX == -1 && m_mouseY == -1) {
        m_mouseX = location.x;
        m_mouseY = location.y;
        m_mouseMoves = 0;
        return;
    }
    if (location.x == m_mouseX && location.y == m_mouseY)
        return;
    qCDebug(lcShell).noquote() << "ExecuteMouse->x:" + QString::number(location.x) + QStringLiteral(" y:")
            + QString::number(location.y) + QStringLiteral(" window:") + QString::number(location.window);
    emit mousePosition(location.x, location.y);
    m_mouseX = location.x;
    m_mouseY = location.y;
    if (++m_mouseMoves > 1) {
        m_mouseMoves = 0;
        emit mouseClick();
        qCDebug(lcShell).noquote() << " emit signalMouseClick()";
    }
}

void PointerWatch::finishedExecuteMouse(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    Q_UNUSED(exitStatus)
    indiceMouse = 100;
}
