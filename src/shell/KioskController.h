// Runs a player's web application outside the window: a command line, or the kiosk browser with its
// remote debugging on the local port. A 50 ms step machine ends what runs, waits, launches, connects
// to the debugging port and polls the browser's current page, acting on the addresses a touch web
// application goes to (leave the touch mode, print a ticket or a picture); a mandatory site's
// browser is launched again when it ends. Every wait is a signal with a limit, never a block of the
// main thread: while a start, a connection or an answer is awaited the machine holds its step.
#pragma once

#include "PlatformTable.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QTcpSocket>

#include <functional>

class QTimer;
class TimerProcess;

class KioskController : public QObject
{
    Q_OBJECT
public:
    // pageSize: the shell's page size when a browser line is built; makerHost: the host of the
    // maker's pages, which may send requests like the launched site.
    KioskController(
        std::function<QSize()> pageSize, std::function<QString()> makerHost, QObject *parent = nullptr);
    ~KioskController() override;

    // Classifies a web-application setting; true for a command line on a platform that runs
    // them (the caller then does not load the player). Sets the application's cursor.
    bool checkIfApp(const QString &url);

    // The machine as tests and the shell observe it.
    int step() const { return indiceApps; }
    bool running() const;
    QString launchLine() const { return m_urlApps; }
    // The command of the last launch that started: the same command again starts nothing.
    QString lastLaunched() const { return memExecute; }
    QString activeUrl() const { return m_urlActive; }

public slots:
    void slotApps();
    void slotStartExecuteMouse();
    void slotStopExecuteMouse();
    void slotFinWebApp();

signals:
    void signalExitTablette();
    // The pointer poll: watch the pointer (keep running, and start), or stop once the tool ends.
    void pointerWatchRequested();
    void pointerWatchReleased();
    void ticketRequested(const QString &number, const QString &waiting, const QString &name);
    // payload: the text after "image=".
    void imageRequested(const QString &payload);

private slots:
    void readResultCommandExecute();
    void finishedExecute(int exitCode, QProcess::ExitStatus exitStatus);

private:
    // What the machine waits for while it holds its step.
    enum class Pending { None, Start, Connection, Answer };

    PlatformRow::KioskMode mode() const;
    bool browserPlatform() const;

    // Step 0 or after: (re)start the machine from step 0, or stop it; both drop what it awaits.
    void restartMachine();
    void stopMachine();
    void cancelPending();
    void awaitPending(Pending pending, int limitMs);

    void endRunningApplication();
    void killBrowsers();
    void launch();
    void launchStarted();
    void connectDebugger();
    void debuggerConnected();
    void debuggerUnreachable();
    void checkActiveBrowserUrl();
    void answerRead();
    void answerEnded();
    void actOnPage(const QString &url);
    void checkChromiumRelaunch();
    void runPgrep(const QString &name);
    void pgrepEnded(bool found);
    void pendingTimedOut();
    // Each failure is said once until a poll succeeds.
    void logFailure(const QString &text);

    const std::function<QSize()> m_pageSize;
    const std::function<QString()> m_makerHost;

    QTimer *timerApps = nullptr;
    int indiceApps = 0;
    QString memExecute;
    QString m_urlApps;
    QString m_urlAppsOrigine;
    QString m_urlActive;
    bool m_chromiumObligatoire = false;
    bool m_arretVolontaire = false;
    QProcess *processExecute = nullptr;
    TimerProcess *m_timerProcess = nullptr;
    QTcpSocket m_socketDebogueur;

    // The address the browser was launched from; empty for a command line, whose pages may all
    // send requests.
    QString m_launchAddress;
    Pending m_pending = Pending::None;
    QTimer *m_pendingLimit = nullptr;
    QByteArray m_answer;
    QString m_lastFailure;
    QProcess *m_pgrep = nullptr;
    QTimer *m_pgrepLimit = nullptr;
    QString m_pgrepName;
    bool m_pgrepTimedOut = false;
    bool m_relaunchCheck = false;
};
