/*
 * Ends a network save with a timer-driven state machine: each tick runs one step, and
 * indice_ConnexionWifi names the next. Steps that need nmcli start it through runNmcli() and
 * return; later ticks poll waitOver() until the process has finished or m_timerProcess has run
 * out, so the page stays responsive. The usual path lists the profiles, deletes the Wi-Fi ones,
 * then changes a password or joins the network. Success, failure and saves without nmcli all meet
 * at step 100, which announces the save, arms the restart and leads to end().
 */
#include "WifiConnection.h"

#include "ChildObjects.h"
#include "NetworkFiles.h"
#include "OutsideText.h"
#include "ProcessRunner.h"
#include "ShellLog.h"
#include "ShellSettings.h"
#include "TimerProcess.h"

#include <QDebug>
#include <QProcessEnvironment>
#include <QTimer>

namespace {
// The connection type that nmcli prints for a Wi-Fi profile. Profiles of another type, wired ones
// for instance, are left alone by readProfiles().
const QString kWifiType = QStringLiteral("802-11-wireless");
}

WifiConnection::WifiConnection(QObject *parent)
    : QObject(parent)
{
    using ChildObjects::makeTimer;
    using ChildObjects::Shot;
    m_processConnexionWifi = ChildObjects::makeProcess(this, "m_processConnexionWifi");
    // Error text is merged into standard output, so step 110 can log nmcli's reason for a failure
    // from m_sortieNmcli alone.
    m_processConnexionWifi->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_processConnexionWifi, &QProcess::readyReadStandardOutput, this,
        &WifiConnection::readResultConnexionWifi);
    connect(m_processConnexionWifi, &QProcess::finished, this, &WifiConnection::finishedConnexionWifi);
    // Repeating, because the machine moves only on its ticks. It runs from start() to end(), which
    // is also what isRunning() reports.
    m_timerConnexionWifi = makeTimer(this, ShellSettings::networkTimings().wifiStepMs, Shot::Repeating,
        &WifiConnection::checkConnexionWifi, "m_timerConnexionWifi");
    // Single shot: one save asks for one restart, however long the closing steps take.
    m_restartTimer = makeTimer(this, ShellSettings::networkTimings().restartDelayMs, Shot::Single,
        &WifiConnection::restartRequested, "m_restartTimer");
    m_timerProcess = new TimerProcess(this);
}

WifiConnection::~WifiConnection()
{
    // Done here while this object is still whole: its members are already gone by the time QObject
    // deletes its children.
    ChildObjects::endChild(m_processConnexionWifi, this);
}

// Keeps its own copy of the request, so edits on the page during the save do not change the
// network being joined. Calling it during a run starts again from step 0; a command still running
// is then stopped by the next runNmcli() or by end().
void WifiConnection::start(const Request &request)
{
    m_request = request;
    indice_ConnexionWifi = 0;
    m_timerConnexionWifi->start(ShellSettings::networkTimings().wifiStepMs);
}

bool WifiConnection::isRunning() const
{
    return m_timerConnexionWifi->isActive();
}

// True as soon as the command has ended or its time is up. The timer matters when nmcli hangs, and
// also when the process could not start, since QProcess then emits no finished signal. True does
// not mean success: callers that care also look at m_nmcliExitCode.
bool WifiConnection::waitOver() const
{
    return m_nmcliFinished || m_timerProcess->isFinished() == 1;
}

// Starts one command and resets what the steps read about it. The caller has to start
// m_timerProcess afterwards, otherwise waitOver() still answers for the previous wait.
void WifiConnection::runNmcli(const QStringList &args)
{
    if (m_processConnexionWifi->state() != QProcess::NotRunning) {
        qCWarning(lcShell).noquote() << "nmcli: commande précédente arrêtée";
        m_processConnexionWifi->kill();
        // Waits up to three seconds, during which the finished signal of the killed command is
        // delivered. That sets m_nmcliFinished, which is why the flags are reset after this block
        // and not before it.
        m_processConnexionWifi->waitForFinished(3000);
    }
    m_sortieNmcli.clear();
    m_nmcliFinished = false;
    m_nmcliExitCode = -1;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The C locale keeps nmcli's text from following the language of the box.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    m_processConnexionWifi->setProcessEnvironment(environment);
    // With -n, sudo fails instead of asking for a password that nobody could type here.
    const QStringList full = QStringList { QStringLiteral("-n"), QStringLiteral("nmcli") } + args;
    // The arguments can hold the Wi-Fi password, so they pass through maskedForLog() before they
    // reach the log.
    qCDebug(lcShell).noquote() << "nmcli:"
                               << OutsideText::forLog(
                                      NetworkFiles::maskedForLog(full).join(QLatin1Char(' ')));
    ProcessRunner::start(m_processConnexionWifi, QStringLiteral("sudo"), full);
}

void WifiConnection::readResultConnexionWifi()
{
    const QByteArray bytes = m_processConnexionWifi->readAllStandardOutput();
    m_sortieNmcli += QString::fromUtf8(bytes);
    qCDebug(lcShell).noquote() << "m_processConnexionWifi->readyOut: " << OutsideText::forLog(bytes);
}

void WifiConnection::finishedConnexionWifi(int exitCode, QProcess::ExitStatus exitStatus)
{
    qCDebug(lcShell).noquote() << "finishedConnexionWifi: " << exitCode << "/" << exitStatus;
    // The exit code means nothing after a crash. Recording -1 keeps a killed nmcli from passing
    // for a success, which is tested as 0.
    m_nmcliExitCode = exitStatus == QProcess::CrashExit ? -1 : exitCode;
    m_nmcliFinished = true;
}

// One tick runs one step. With two profiles to delete the index goes 0, 1, 2, 3, 2, 3, 2 and then
// on to 20, 44 or 100; a wait step may last several ticks.
void WifiConnection::checkConnexionWifi()
{
    qCDebug(lcShell).noquote() << "indice_ConnexionWifi=" << indice_ConnexionWifi;
    const auto timings = ShellSettings::networkTimings();
    switch (indice_ConnexionWifi) {
    case 0:
        stepStart();
        break;
    case 1:
        if (waitOver()) {
            // After a timeout this reads whatever part of the list has arrived, and the save goes
            // on with it.
            readProfiles();
            indice_ConnexionWifi = 2;
        }
        break;
    case 2:
        stepDeleteNext();
        break;
    case 3:
        // The result of a deletion is not looked at: a profile that could not be removed does not
        // stop the others.
        if (waitOver())
            indice_ConnexionWifi = 2;
        break;
    case 20:
        emit showMessage(tr("Mise à jour du mot de passe wifi..."), QStringLiteral("network"));
        // The profile is addressed by the network name. That works because readProfiles() kept one
        // whose name equals the SSID before this step could be reached.
        runNmcli({ QStringLiteral("con"), QStringLiteral("modify"), QStringLiteral("id"), m_request.ssid,
            QStringLiteral("wifi-sec.key-mgmt"), QStringLiteral("wpa-psk"), QStringLiteral("wifi-sec.psk"),
            m_request.password });
        m_timerProcess->start(timings.nmcliListWaitMs);
        indice_ConnexionWifi = 21;
        break;
    case 21:
        stepModifyResult();
        break;
    case 22:
    // 22 follows "con up" after a password change and 45 follows "dev wifi connect"; both are
    // judged the same way.
    case 45:
        stepConnectResult();
        break;
    case 43:
        if (waitOver())
            indice_ConnexionWifi = 44;
        break;
    case 44:
        stepConnect();
        break;
    case 100:
        emit showMessage(tr("Configuration sauvegardée."), QStringLiteral("info"));
        // The restart timer and the step timer get the same delay. The first emits
        // restartRequested, while step 101 waits on the second before closing the page.
        m_restartTimer->start(timings.restartDelayMs);
        m_timerProcess->start(timings.restartDelayMs);
        indice_ConnexionWifi = 101;
        break;
    case 101:
        if (m_timerProcess->isFinished() == 1)
            end();
        break;
    case 110:
        // Cleared once logged, so the following ticks of the error pause do not repeat it. After
        // the pause a failed connection goes to step 100 as well, and the box restarts all the
        // same.
        if (!m_sortieNmcli.isEmpty()) {
            qCDebug(lcShell).noquote()
                << "Connexion wifi KO, sortie nmcli:" << OutsideText::forLog(m_sortieNmcli.trimmed());
            m_sortieNmcli.clear();
        }
        if (m_timerProcess->isFinished() == 1)
            indice_ConnexionWifi = 100;
        break;
    default:
        // An index without a step ends the run instead of ticking for ever.
        end();
        break;
    }
}

// Chooses the mode by comparing the request with what the page had loaded. If "Home" was saved
// with "abc", then "Home" with "xyz" gives 1, "Home" with "abc" or with no password gives 2,
// another name gives 2 and no name gives 0. Without nmcli it jumps straight to the closing step.
void WifiConnection::stepStart()
{
    if (!m_request.useNmcli) {
        indice_ConnexionWifi = 100;
        return;
    }
    const QString &s = m_request.ssid;
    const QString &p = m_request.password;
    if (s.isEmpty())
        m_wifiMode = 0;
    else if (s == m_request.savedSsid && p != m_request.savedPassword && !p.isEmpty())
        m_wifiMode = 1;
    else
        m_wifiMode = 2;
    qCDebug(lcShell).noquote() << "Sauvegarde wifi : mode" << m_wifiMode
                               << "(0=nettoyage seul, 1=mot de passe, 2=reconnexion)";
    emit showMessage(tr("Nettoyage des réseaux wifi..."), QStringLiteral("network"));
    m_profilesToDelete.clear();
    // Both results of an earlier run are cleared here, because readProfiles() only adds to the
    // list and sets the flag.
    m_keepProfileFound = false;
    runNmcli({ QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("UUID,TYPE,NAME"),
        QStringLiteral("con"), QStringLiteral("show") });
    m_timerProcess->start(ShellSettings::networkTimings().nmcliListWaitMs);
    indice_ConnexionWifi = 1;
}

void WifiConnection::readProfiles()
{
    for (const NetworkFiles::Profile &profile : NetworkFiles::parseProfiles(m_sortieNmcli)) {
        if (profile.type != kWifiType)
            continue;
        // Password mode keeps the first profile that bears the network's name; a second one with
        // the same name is deleted with the rest.
        if (m_wifiMode == 1 && !m_keepProfileFound && profile.name == m_request.ssid) {
            m_keepProfileFound = true;
            continue;
        }
        // Deletion goes by UUID, since several profiles may share a name.
        m_profilesToDelete.append(profile.uuid);
        qCDebug(lcShell).noquote() << "  profil wifi a supprimer :" << OutsideText::forLog(profile.name, 256)
                                   << OutsideText::forLog(profile.uuid, 64);
    }
}

// Takes one profile off the list at each visit, so the loop with step 3 ends once the list is
// empty. Mode 1 goes to the password change only if a profile was kept; without one there is
// nothing to modify, and the network is joined afresh.
void WifiConnection::stepDeleteNext()
{
    if (m_profilesToDelete.isEmpty()) {
        if (m_wifiMode == 0)
            indice_ConnexionWifi = 100;
        else if (m_wifiMode == 1 && m_keepProfileFound)
            indice_ConnexionWifi = 20;
        else
            indice_ConnexionWifi = 44;
        return;
    }
    runNmcli({ QStringLiteral("con"), QStringLiteral("delete"), QStringLiteral("uuid"),
        m_profilesToDelete.takeFirst() });
    m_timerProcess->start(ShellSettings::networkTimings().nmcliListWaitMs);
    indice_ConnexionWifi = 3;
}

// Three ways out: a success activates the profile (22), an error deletes it and then joins the
// network (43, then 44), and a timeout goes directly to 44, where runNmcli() kills the command
// that hung.
void WifiConnection::stepModifyResult()
{
    const auto timings = ShellSettings::networkTimings();
    if (!m_nmcliFinished) {
        if (m_timerProcess->isFinished() == 1)
            indice_ConnexionWifi = 44;
        return;
    }
    if (m_nmcliExitCode == 0) {
        emit showMessage(tr("Connexion au wifi en cours... "), QStringLiteral("network"));
        runNmcli({ QStringLiteral("con"), QStringLiteral("up"), QStringLiteral("id"), m_request.ssid });
        m_timerProcess->start(timings.nmcliConnectWaitMs);
        indice_ConnexionWifi = 22;
        return;
    }
    // The profile kept by readProfiles() refused the change. It is removed so that the full
    // connection at step 44 creates a new one.
    qCDebug(lcShell).noquote() << "con modify KO (" << m_nmcliExitCode
                               << ") -> suppression puis connexion complete";
    runNmcli({ QStringLiteral("con"), QStringLiteral("delete"), QStringLiteral("id"), m_request.ssid });
    m_timerProcess->start(timings.nmcliListWaitMs);
    indice_ConnexionWifi = 43;
}

void WifiConnection::stepConnect()
{
    emit showMessage(tr("Connexion au wifi en cours... "), QStringLiteral("network"));
    QStringList args { QStringLiteral("dev"), QStringLiteral("wifi"), QStringLiteral("connect"),
        m_request.ssid };
    // An open network has no password, and the keyword is left out with it.
    if (!m_request.password.isEmpty())
        args << QStringLiteral("password") << m_request.password;
    if (m_request.hidden)
        args << QStringLiteral("hidden") << QStringLiteral("yes");
    runNmcli(args);
    m_timerProcess->start(ShellSettings::networkTimings().nmcliConnectWaitMs);
    indice_ConnexionWifi = 45;
}

// Waits for the end of the command or of its time. Only a command that ended with 0 counts as
// connected; a timeout is reported as a failure, and the command still running is left for end()
// to kill.
void WifiConnection::stepConnectResult()
{
    if (!m_nmcliFinished && m_timerProcess->isFinished() != 1)
        return;
    if (m_nmcliFinished && m_nmcliExitCode == 0) {
        emit showMessage(tr("Connexion au wifi réussi "), QStringLiteral("success"));
        indice_ConnexionWifi = 100;
        return;
    }
    emit showMessage(tr("Problème de connexion au wifi "), QStringLiteral("error"));
    // Gives the user time to read the error before step 100 replaces it with the saved message.
    m_timerProcess->start(ShellSettings::networkTimings().wifiErrorWaitMs);
    indice_ConnexionWifi = 110;
}

void WifiConnection::end()
{
    // A command that outlived its wait has nothing more to tell.
    if (m_processConnexionWifi->state() != QProcess::NotRunning) {
        m_processConnexionWifi->kill();
        m_processConnexionWifi->waitForFinished(3000);
    }
    m_timerConnexionWifi->stop();
    indice_ConnexionWifi = 0;
    m_sortieNmcli.clear();
    // Emitted last, once the state is reset: a slot that calls start() from here would otherwise
    // have its run stopped again.
    emit closeRequested();
}
