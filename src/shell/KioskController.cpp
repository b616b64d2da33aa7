/*
 * Starts the application or browser that a web address asks for, and watches the browser's page
 * through its debugging port. A 50 ms timer drives a step machine: end the old process, wait,
 * launch, wait, connect, then ask for the page list over and over. Steps that depend on a process
 * or socket signal set a pending state with a time limit, and ticks do nothing until the signal or
 * the limit clears it. A changed page address may become an exit, ticket or image signal. Outside
 * the machine, the end of the process can lead to a new launch.
 */
#include "KioskController.h"

#include "ChildObjects.h"
#include "KioskRules.h"
#include "OutsideText.h"
#include "ProcessRunner.h"
#include "ShellLog.h"
#include "ShellSettings.h"
#include "TicketRequest.h"
#include "TimerProcess.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {
const QByteArray kHeaderEnd = QByteArrayLiteral("\r\n\r\n");

// Changes the cursor that is set, or sets one: the application's cursor stack never grows.
void showCursor(Qt::CursorShape shape)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

// The Content-Length of an answer's headers, -1 when they have none.
qsizetype contentLength(QByteArrayView headers)
{
    // A line such as "Content-Length: 312\r" is cut at its first colon and trimmed, which also
    // drops the carriage return; the name is compared in lower case. A value that is negative or
    // not a number counts as no length.
    for (const QByteArray &line : headers.toByteArray().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed().toLower() != "content-length")
            continue;
        bool ok = false;
        const qsizetype length = line.mid(colon + 1).trimmed().toLongLong(&ok);
        return ok && length >= 0 ? length : -1;
    }
    return -1;
}

QString restAfter(const QString &url, QLatin1String marker)
{
    return url.mid(url.indexOf(marker) + marker.size());
}
} // namespace

KioskController::KioskController(
    std::function<QSize()> pageSize, std::function<QString()> makerHost, QObject *parent)
    : QObject(parent)
    , m_pageSize(std::move(pageSize))
    , m_makerHost(std::move(makerHost))
    , m_socketDebogueur(this)
{
    using ChildObjects::makeTimer;
    using ChildObjects::Shot;
    timerApps = makeTimer(this, 50, Shot::Repeating, &KioskController::slotApps, "timerApps");
    m_timerProcess = new TimerProcess(this);
    m_pendingLimit = makeTimer(this, 0, Shot::Single, &KioskController::pendingTimedOut);

    processExecute = ChildObjects::makeProcess(this, "processExecute");
    // A browser writes to its standard error all day long; unread, it would only pile up.
    processExecute->setStandardErrorFile(QProcess::nullDevice());
    connect(
        processExecute, &QProcess::readyReadStandardOutput, this, &KioskController::readResultCommandExecute);
    connect(processExecute, &QProcess::finished, this, &KioskController::finishedExecute);
    // Acts only while a start is awaited; once the limit has moved the machine on, a late signal
    // changes nothing.
    connect(processExecute, &QProcess::started, this, [this] {
        if (m_pending == Pending::Start)
            launchStarted();
    });
    // A program that cannot start ends the wait too, or the machine would sit until the limit. The
    // launch then counts as done, and for a browser the failed connection leads back to it.
    connect(processExecute, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && m_pending == Pending::Start)
            launchStarted();
    });

    connect(&m_socketDebogueur, &QTcpSocket::connected, this, [this] {
        if (m_pending == Pending::Connection)
            debuggerConnected();
    });
    // A socket also reports an error when the other side closes the connection; while an answer is
    // awaited, that is left to the disconnected signal below.
    connect(&m_socketDebogueur, &QTcpSocket::errorOccurred, this, [this] {
        if (m_pending == Pending::Connection)
            debuggerUnreachable();
    });
    connect(&m_socketDebogueur, &QTcpSocket::readyRead, this, &KioskController::answerRead);
    connect(&m_socketDebogueur, &QTcpSocket::disconnected, this, [this] {
        if (m_pending == Pending::Answer)
            answerEnded();
    });

    m_pgrep = ChildObjects::makeProcess(this, "processPgrep");
    m_pgrep->setStandardOutputFile(QProcess::nullDevice());
    m_pgrep->setStandardErrorFile(QProcess::nullDevice());
    connect(m_pgrep, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        pgrepEnded(!m_pgrepTimedOut && status == QProcess::NormalExit && exitCode == 0);
    });
    // A process that fails to start never emits finished, so this end has to be reported here.
    connect(m_pgrep, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            pgrepEnded(false);
    });
    // A pgrep that hangs counts as one that found nothing.
    m_pgrepLimit = makeTimer(this, 0, Shot::Single);
    connect(m_pgrepLimit, &QTimer::timeout, this, [this] {
        // The kill makes finished follow, and the flag makes that end count as not found.
        m_pgrepTimedOut = true;
        m_pgrep->kill();
    });
}

KioskController::~KioskController()
{
    // A browser or an application started for a web application ends with the shell.
    ChildObjects::endChild(processExecute, this);
    ChildObjects::endChild(m_pgrep, this);
    // Disconnected first, because abort can emit signals at once and their handlers would run on
    // an object being destroyed.
    m_socketDebogueur.disconnect(this);
    m_socketDebogueur.abort();
}

PlatformRow::KioskMode KioskController::mode() const
{
    return PlatformTable::current().kioskMode;
}

bool KioskController::browserPlatform() const
{
    return KioskRules::isBrowserPlatform(mode(), ShellSettings::browserPresent());
}

bool KioskController::running() const
{
    return timerApps->isActive();
}

// ---- The machine's starts and stops ----------------------------------------------------------

void KioskController::restartMachine()
{
    cancelPending();
    indiceApps = 0;
    timerApps->start();
}

// indiceApps keeps its value; callers that want the next start to begin at the first step set it
// to 0 themselves.
void KioskController::stopMachine()
{
    cancelPending();
    timerApps->stop();
}

void KioskController::cancelPending()
{
    m_pendingLimit->stop();
    const Pending dropped = m_pending;
    // Cleared before the abort, whose disconnected signal would otherwise reach answerEnded and
    // move the step.
    m_pending = Pending::None;
    // A connection or an answer still on its way would be read as the next one's.
    if (dropped == Pending::Connection || dropped == Pending::Answer)
        m_socketDebogueur.abort();
}

void KioskController::awaitPending(Pending pending, int limitMs)
{
    m_pending = pending;
    m_pendingLimit->start(limitMs);
}

void KioskController::pendingTimedOut()
{
    switch (m_pending) {
    case Pending::Start:
        launchStarted();
        break;
    case Pending::Connection:
        m_socketDebogueur.abort();
        debuggerUnreachable();
        break;
    // Whatever has come so far is read: an answer without Content-Length is taken as complete only
    // when the connection closes or this limit passes.
    case Pending::Answer:
        answerEnded();
        break;
    case Pending::None:
        break;
    }
}

void KioskController::logFailure(const QString &text)
{
    // The machine retries for as long as the browser does not answer, so a repeated text is logged
    // once. A readable page list empties the memory and lets the same failure be logged again.
    if (text == m_lastFailure)
        return;
    m_lastFailure = text;
    qCDebug(lcShell).noquote() << text;
}

// ---- The setting --------------------------------------------------------------------------------

bool KioskController::checkIfApp(const QString &url)
{
    qCDebug(lcShell).noquote() << "checkIfApp:" << OutsideText::forLog(url);
    if (!KioskRules::handlesSettings(mode())) {
        showCursor(Qt::BlankCursor);
        return false;
    }
    // An application is launched from here. A plain site is only remembered below, and
    // slotStopExecuteMouse launches it later.
    if (KioskRules::isApplicationForm(url)) {
        m_urlApps = KioskRules::applicationCommand(url);
        // The address of an earlier site must not linger, or actOnPage would measure this
        // application's pages against it.
        m_launchAddress.clear();
        qCDebug(lcShell).noquote() << "m_urlApps:" << OutsideText::forLog(m_urlApps);
        qCDebug(lcShell).noquote() << "memExecute:" << OutsideText::forLog(memExecute);
        // memExecute is the command of the last launch; an equal one is not launched a second
        // time.
        if (memExecute == m_urlApps) {
            qCDebug(lcShell).noquote() << "timerApps->stop()";
            stopMachine();
        } else {
            qCDebug(lcShell).noquote() << " timerApps->start()";
            restartMachine();
        }
        showCursor(Qt::ArrowCursor);
        return true;
    }
    m_urlAppsOrigine = KioskRules::applicationAddress(url);
    m_chromiumObligatoire = KioskRules::isMandatorySite(m_urlAppsOrigine);
    qCDebug(lcShell).noquote() << "checkIfApp: chromium obligatoire =" << m_chromiumObligatoire;
    showCursor(Qt::BlankCursor);
    return false;
}

// ---- What the playlist engine asks ---------------------------------------------------------

void KioskController::slotStopExecuteMouse()
{
    qCDebug(lcShell).noquote() << "slotStopExecuteMouse-->m_urlAppsOrigine="
                               << OutsideText::forLog(m_urlAppsOrigine);
    if (m_urlAppsOrigine.isEmpty()) {
        emit pointerWatchReleased();
        return;
    }
    // The line is built while the address still holds its #SITEWEBAPP# marker. The marker goes
    // before the address is kept as m_launchAddress, against which actOnPage compares pages.
    const QString line
        = KioskRules::browserLine(mode(), m_urlAppsOrigine, m_pageSize(), ShellSettings::browserPresent());
    if (line.isEmpty()) {
        // The web application stays in the player's own web view.
        emit pointerWatchReleased();
        return;
    }
    m_urlAppsOrigine.remove(QStringLiteral("#SITEWEBAPP#"));
    m_launchAddress = m_urlAppsOrigine;
    m_urlApps = line;
    qCDebug(lcShell).noquote() << "slotStopExecuteMouse-->m_urlApps=" << OutsideText::forLog(m_urlApps);
    restartMachine();
}

void KioskController::slotStartExecuteMouse()
{
    const bool browser = browserPlatform();
    if (browser) {
        // Without this stop, the machine's next ticks would find the debugger gone and launch the
        // browser again.
        stopMachine();
        indiceApps = 0;
    }
    emit pointerWatchRequested();
    if (browser && processExecute->state() != QProcess::NotRunning) {
        // Marks the end as wanted, so that finishedExecute does not relaunch a mandatory site.
        m_arretVolontaire = true;
        processExecute->terminate();
    }
}

void KioskController::slotFinWebApp()
{
    qCDebug(lcShell).noquote() << "slotFinWebApp--> fermeture de Chromium, retour aux affiches";
    stopMachine();
    indiceApps = 0;
    if (processExecute->state() != QProcess::NotRunning) {
        m_arretVolontaire = true;
        processExecute->terminate();
    }
    if (KioskRules::killsBrowsers(mode()))
        killBrowsers();
    emit pointerWatchReleased();
}

// ---- The step machine ----------------------------------------------------------------------

void KioskController::slotApps()
{
    // The handler of the pending step chooses the next one; a tick acting now would launch,
    // connect or ask twice.
    if (m_pending != Pending::None)
        return;
    switch (indiceApps) {
    case 0:
        endRunningApplication();
        indiceApps = 1;
        break;
    case 1:
        m_timerProcess->start(ShellSettings::stepWait());
        indiceApps = 2;
        break;
    case 2:
        // The value 1 means the wait is over; until then the step stays and the next tick asks
        // again.
        if (m_timerProcess->isFinished() != 1)
            return;
        launch();
        break;
    case 3:
        m_timerProcess->start(ShellSettings::stepWait());
        indiceApps = 4;
        break;
    case 4:
        if (m_timerProcess->isFinished() != 1)
            return;
        connectDebugger();
        break;
    // A pause between an answer and the next question: the first tick after the answer comes here,
    // the second one asks.
    case 5:
        indiceApps = 6;
        break;
    case 6:
        checkActiveBrowserUrl();
        break;
    case 7:
        break;
    // Step 100 ends here: the timer stops, and a later start of it begins at step 0.
    default:
        indiceApps = 0;
        timerApps->stop();
        break;
    }
}

void KioskController::endRunningApplication()
{
    if (processExecute->state() != QProcess::NotRunning) {
        qCDebug(lcShell).noquote() << "Fermeture du Qprocess";
        m_arretVolontaire = true;
        processExecute->terminate();
    }
    if (KioskRules::killsBrowsers(mode()))
        killBrowsers();
}

void KioskController::killBrowsers()
{
    const QString command = KioskRules::killBrowsersCommand();
    qCDebug(lcShell).noquote() << command;
    // Not waited for; each one goes once it has ended.
    QProcess *kill = ChildObjects::makeProcess(this);
    kill->setStandardOutputFile(QProcess::nullDevice());
    kill->setStandardErrorFile(QProcess::nullDevice());
    connect(kill, &QProcess::finished, kill, &QObject::deleteLater);
    connect(kill, &QProcess::errorOccurred, kill, [kill](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            kill->deleteLater();
    });
    ProcessRunner::start(kill, QStringLiteral("bash"), { QStringLiteral("-c"), command });
}

void KioskController::launch()
{
    if (processExecute->state() != QProcess::NotRunning) {
        // The last one did not end when asked: a start over it would fail unseen.
        m_arretVolontaire = true;
        processExecute->kill();
        // The step stays at 2, so the next ticks come back here until the process has gone.
        return;
    }
    qCDebug(lcShell).noquote() << "Lancement de la page à exécuter:" << OutsideText::forLog(m_urlApps);
    // Armed before the start, because a start or failure signalled from within the call would find
    // nothing pending and be ignored.
    awaitPending(Pending::Start, ShellSettings::startWait());
    if (KioskRules::launchesWithoutShell(mode())) {
        // Quoted words stay together: app "a b" gives the program app and the single argument a b.
        QStringList arguments = QProcess::splitCommand(m_urlApps);
        const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
        ProcessRunner::start(processExecute, program, arguments);
    } else {
        ProcessRunner::start(processExecute, QStringLiteral("bash"), { QStringLiteral("-c"), m_urlApps });
    }
}

void KioskController::launchStarted()
{
    m_pendingLimit->stop();
    m_pending = Pending::None;
    // A mark left from the last process would make an unexpected end of the new one look wanted.
    m_arretVolontaire = false;
    memExecute = m_urlApps;
    // A command without the debugging port runs unwatched.
    indiceApps = m_urlApps.contains(KioskRules::debuggingSwitch()) ? 3 : 100;
}

void KioskController::connectDebugger()
{
    // Drops a connection left from an earlier round, since connectToHost needs a socket that is
    // not in use.
    m_socketDebogueur.abort();
    awaitPending(Pending::Connection, ShellSettings::answerWait());
    m_socketDebogueur.connectToHost(QStringLiteral("localhost"), ShellSettings::debuggingPort());
}

void KioskController::debuggerConnected()
{
    m_pendingLimit->stop();
    m_pending = Pending::None;
    indiceApps = 5;
}

// The browser may run without answering on its debugging port: step 2 then finds the process
// alive, kills it and launches again once it has gone.
void KioskController::debuggerUnreachable()
{
    m_pendingLimit->stop();
    m_pending = Pending::None;
    logFailure(QStringLiteral("Erreur: Impossible de se connecter au débogueur à distance."));
    // The launch is tried again at the next tick: its wait has already run out.
    indiceApps = 2;
}

// ---- The poll of the browser's page --------------------------------------------------------

void KioskController::checkActiveBrowserUrl()
{
    if (m_socketDebogueur.state() != QAbstractSocket::ConnectedState) {
        // The browser has gone away: wait, then connect again.
        logFailure(QStringLiteral("Erreur: Aucun contenu prêt à être lu."));
        indiceApps = 3;
        return;
    }
    // Bytes left over from an earlier answer would be taken for the start of this one.
    m_socketDebogueur.readAll();
    m_answer.clear();
    awaitPending(Pending::Answer, ShellSettings::answerWait());
    m_socketDebogueur.write("GET /json/list HTTP/1.1\r\nHost: localhost\r\n\r\n");
}

void KioskController::answerRead()
{
    if (m_pending != Pending::Answer) {
        m_socketDebogueur.readAll();
        return;
    }
    const QByteArray bytes = m_socketDebogueur.readAll();
    if (m_answer.size() + bytes.size() > ShellSettings::maxDebuggerAnswer()) {
        m_answer.clear();
        m_pendingLimit->stop();
        m_pending = Pending::None;
        logFailure(QStringLiteral("Erreur: réponse du débogueur trop longue."));
        // The rest of it would be read as the next answer.
        m_socketDebogueur.abort();
        // Step 5 leads to step 6, which finds the socket closed and goes to step 3 to wait and
        // connect again.
        indiceApps = 5;
        return;
    }
    m_answer += bytes;
    const qsizetype headerEnd = m_answer.indexOf(kHeaderEnd);
    if (headerEnd < 0)
        return;
    // With the end of the headers at byte 196 and a length of 500, the answer is complete at 196 +
    // 4 + 500 = 700 bytes. Without a usable length it stays open until the connection closes or
    // the limit passes.
    const qsizetype length = contentLength(QByteArrayView(m_answer).first(headerEnd));
    if (length >= 0 && m_answer.size() - headerEnd - kHeaderEnd.size() >= length)
        answerEnded();
}

void KioskController::answerEnded()
{
    m_pendingLimit->stop();
    m_pending = Pending::None;
    // Set before the checks, so that the early returns below also lead to the next question.
    indiceApps = 5;
    const QByteArray answer = std::exchange(m_answer, QByteArray());
    if (answer.isEmpty()) {
        logFailure(QStringLiteral("Erreur: Aucun contenu prêt à être lu."));
        return;
    }
    const qsizetype headerEnd = answer.indexOf(kHeaderEnd);
    if (headerEnd < 0) {
        logFailure(QStringLiteral("Erreur: Impossible de trouver la partie JSON de la réponse."));
        return;
    }
    QByteArray body = answer.mid(headerEnd + kHeaderEnd.size());
    // Bytes beyond the announced length would make the JSON unreadable. A body cut short is left
    // as it is and fails to parse below.
    const qsizetype length = contentLength(QByteArrayView(answer).first(headerEnd));
    if (length >= 0 && body.size() > length)
        body.truncate(length);
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isArray() || document.array().isEmpty()) {
        logFailure(QStringLiteral("Aucune page trouvée dans la réponse JSON."));
        return;
    }
    m_lastFailure.clear();
    const QString url = document.array().first().toObject().value(QStringLiteral("url")).toString();
    // The same page is seen at poll after poll; this check makes a ticket address that stays on
    // screen give one ticket and not one per poll.
    if (url == m_urlActive)
        return;
    qCDebug(lcShell).noquote() << "Active chromium URL:" << OutsideText::forLog(url);
    m_urlActive = url;
    actOnPage(url);
}

void KioskController::actOnPage(const QString &url)
{
    const QLatin1String ticket("ticket=");
    const QLatin1String image("image=");
    const bool request
        = url.contains(QLatin1String("exitTablette")) || url.contains(ticket) || url.contains(image);
    if (!request)
        return;
    // A browser opened on a site takes requests only from that site and the maker's pages.
    if (!m_launchAddress.isEmpty()
        && !KioskRules::pageMaySendRequests(url, m_launchAddress, m_makerHost ? m_makerHost() : QString())) {
        qCDebug(lcShell).noquote() << "Requête ignorée, hôte non autorisé:" << OutsideText::forLog(url);
        return;
    }
    // When an address holds more than one of the words, an exit comes before a ticket and a ticket
    // before an image.
    if (url.contains(QLatin1String("exitTablette"))) {
        if (processExecute->state() != QProcess::NotRunning)
            processExecute->terminate();
        stopMachine();
        indiceApps = 1;
        emit signalExitTablette();
    } else if (url.contains(ticket)) {
        const QStringList fields = TicketRequest::decodeTicketUrl(restAfter(url, ticket));
        if (fields.size() == 3)
            emit ticketRequested(fields.at(0), fields.at(1), fields.at(2));
    } else {
        const QString payload = restAfter(url, image);
        qCDebug(lcShell).noquote() << "image=" + OutsideText::forLog(payload);
        emit imageRequested(payload);
    }
}

// ---- The application's process -------------------------------------------------------------

void KioskController::readResultCommandExecute()
{
    QByteArray bytes = processExecute->readAllStandardOutput();
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    qCDebug(lcShell).noquote() << "Execute=" + OutsideText::forLog(QString::fromLatin1(bytes));
}

void KioskController::finishedExecute(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    Q_UNUSED(exitStatus)
    qCDebug(lcShell).noquote() << "Execute->Finished";
    // Off the browser platforms the timer resumes at the step the machine holds; once step 100 has
    // been handled that is step 0, so the command gets a full new launch.
    if (!browserPlatform()) {
        qCDebug(lcShell).noquote() << "Redémarrer l'Apps";
        timerApps->start();
        return;
    }
    // Read and cleared together, so the mark covers one end of the process only.
    const bool voluntary = std::exchange(m_arretVolontaire, false);
    if (m_chromiumObligatoire && !voluntary)
        QTimer::singleShot(ShellSettings::stepWait(), this, &KioskController::checkChromiumRelaunch);
    else
        qCDebug(lcShell).noquote() << "Ne pas redémarrer l'Apps";
}

void KioskController::checkChromiumRelaunch()
{
    // One check at a time; the one on its way decides.
    if (m_relaunchCheck)
        return;
    // Stays set through both searches, chrome and then chromium, and falls when one is found or
    // the relaunch begins.
    m_relaunchCheck = true;
    runPgrep(QStringLiteral("chrome"));
}

void KioskController::runPgrep(const QString &name)
{
    m_pgrepName = name;
    m_pgrepTimedOut = false;
    m_pgrepLimit->start(ShellSettings::pgrepWait());
    // With -x the whole process name has to match, so a helper with a longer name does not count
    // as the browser.
    ProcessRunner::start(m_pgrep, QStringLiteral("pgrep"), { QStringLiteral("-x"), name });
}

void KioskController::pgrepEnded(bool found)
{
    m_pgrepLimit->stop();
    if (found) {
        m_relaunchCheck = false;
        qCDebug(lcShell).noquote() << "Chromium tourne encore : pas de relance";
        return;
    }
    if (m_pgrepName == QLatin1String("chrome")) {
        // Started from the event loop, not from within the last one's end.
        QMetaObject::invokeMethod(
            this, [this] { runPgrep(QStringLiteral("chromium")); }, Qt::QueuedConnection);
        return;
    }
    m_relaunchCheck = false;
    qCDebug(lcShell).noquote() << "Site web obligatoire : relance de Chromium";
    restartMachine();
}
