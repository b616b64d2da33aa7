// The state that the engine's procedures share, in one place: LUSYNC owns the one instance and
// lends it to every procedure it creates, so no flag exists twice. What one procedure alone uses
// stays in that procedure's class. The timers, waits and the transfer controller belong to the
// engine, which creates them all in one place; the context only lends them.
#pragma once

#include "SyncStep.h"
#include "TransferStatus.h"
#include "classParam.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

class Controller;
class QTimer;
class TimerProcess;

// The files several procedures read or write.
inline const QString kBoxFile = QStringLiteral("DATA/BOX.lupub");
inline const QString kServiceMailbox = QStringLiteral("DATA/KOSERVICE.txt");

struct SyncContext
{
    // "NULL" (what the tag store reads for a missing key) or empty.
    static bool isUnset(const QString &value) { return value == QLatin1String("NULL") || value.isEmpty(); }

    // A reported event: its marker to the dated event log while the remote-control channel is
    // connected, its text to the page's event log otherwise.
    void reportEvent(const QString &text, const QString &marker) const;
    // Tells the worker the server folder and the identity it files every transfer under.
    void sendIdentityToWorker() const;
    // A download waited for has failed, or made no progress for 301 ticks.
    bool downloadGivenUp() const
    {
        return m_FLAG_FichierTelecharge == TransferStatus::Failed || m_compteurActivite >= 301;
    }

    // The step machine.
    int Indice_guide = SyncStep::ReadIdentity;
    int m_TimerGeneral = 0; // ticks run so far
    int m_TimerMAJCheck = 0; // idle ticks since the last check cycle
    int m_checkThreshold = 10;
    int m_statusThreshold = 30; // read by the remote-command poller
    QTime m_currentTime; // taken at the start of every tick
    QDate m_currentDate; // ... and its date
    bool m_demarrageRapide = false;
    bool m_pageOuverte = false; // a settings page opened from the synchronisation page is shown

    // Identity and network, read at start-up; the configuration upload reads the first ones
    // before that.
    classParam m_box; // DATA/BOX.lupub
    QString m_Account;
    QString m_Serial;
    QString m_brand;
    QString m_model;
    QString m_programName;
    QString m_CodeAgence;
    QString m_TypeAppareil;
    QString m_storedShortCode;
    QString m_systemVersion;
    QString m_MacAdress;
    QString m_codeAppareil;
    QString m_typeConnexion;
    QString m_accountFolder; // "lu_" + account + "/" + serial
    QString m_accountRoot; // "lu_" + account
    QString m_downloadFolder = QStringLiteral("LUSYNC/DOWNLOAD/");
    QString m_downloadDataFolder = QStringLiteral("LUSYNC/DOWNLOAD/DATA/");
    QString m_backupFolder = QStringLiteral("LUSYNC/BACKUP/");
    QString m_updateFolder = QStringLiteral("LUSYNC/UPDATE/");
    QString m_defaultPath;
    QString m_serverFolder;
    QString m_Empreinte;
    QString m_PlayListName;
    QTime m_systemUpdateTime;

    // The worker's status pairs (TransferStatus) and its download progress.
    int m_FLAG_FichierTelecharge = TransferStatus::NotStarted;
    int m_FLAG_FichierEnvoye = TransferStatus::NotStarted;
    int m_FLAG_Copy = TransferStatus::NotStarted;
    int m_FLAG_VitesseFichier = 0;
    int m_FLAG_IndicConnect = 0; // no transfer has ended yet
    int m_compteurActivite = 0;
    bool m_FLAG_FichierOK = false; // a direct request of the engine has ended

    // The check cycle and what is reported to the server.
    int m_PlaylistChecked = 0; // cycles since the playlist list was fetched
    QString m_reponseMd5; // the last md5 answer: the sum or the error text
    int m_serverState = 2; // the STATE reported to the server
    int m_screenPowerState = 0; // the screen power state reported to the server
    bool m_smallScreen = false;
    int m_pendingUpload = 0; // the upload code the remote-command poller carries out
    QString m_command_Upload_Argu;
    int m_pollerStep = 0;

    // The remote-control channel.
    int m_etatWebSocket = 0;
    int m_veilleWebSocket = 0;
    int m_demandeMaj = 0; // a check cycle is asked for
    // Written by the channel's commands (RemoteCommands): whether ERROR messages go out (SAV 0
    // and 1), and the step-machine jumps held until the idle state applies them, in arrival order.
    int m_envoiErreurs = 1;
    QList<int> m_heldJumps;
    // The channel's timers, lent by the engine: the reconnection (also armed by the connection
    // check), the keep-alive ping and the live-debug relay.
    QTimer *m_timerReconnect = nullptr;
    QTimer *m_timerPing = nullptr;
    QTimer *m_timerDebugLive = nullptr;

    // The steps of the guides and checks, which the start-up resets before it starts them.
    int indice_proxy = 0;
    int indice_verifConnexion = 0;
    int indice_appairage = 0;
    int indice_infoPlayer = 0;
    int indice_prog = 0;

    // The power schedule.
    QList<QStringList> m_PowerTimeOnOff;
    QStringList m_DayWeek;

    // The clock request (ClockSync); the schedule's no-connection reboot reads both and moves the
    // deadline a day on when it fires.
    int m_clockState = 0; // 2 once the clock server answered
    QDateTime m_rebootDeadline;

    // The connection and resolution checks, the access point and the scripts.
    int indice_accesspoint = 0; // the connection check resets it at its start; the access point steps it
    QStringList m_listeScripts; // the check cycle names the scripts to fetch; their download takes them
    QTimer *m_resolutionRelaunchTimer = nullptr; // lent by the engine, started by the resolution check
    TimerProcess *m_resolutionWait = nullptr; // ... the resolution check's own wait
    // Pairing: set once an association succeeded, so the start-up does not pair again in this
    // run (Pairing writes it, the start-up reads it).
    bool m_pairedThisRun = false;

    // Lent by the engine.
    Controller *m_controller = nullptr;
    QTimer *m_generalTimer = nullptr; // the step machine's tick
    QTimer *m_pollerTimer = nullptr;
    QTimer *m_pairingTimer = nullptr;
    QTimer *m_playerInfoTimer = nullptr;
    QTimer *m_serialTimer = nullptr;
    QTimer *m_pythonTimer = nullptr;
    QTimer *m_resolutionTimer = nullptr;
    QTimer *m_configUploadTimer = nullptr;
    QTimer *m_relaunchTimer = nullptr;
    QTimer *m_fastRestartTimer = nullptr; // the fast restart's countdown (SystemCommands)
    TimerProcess *m_wait = nullptr; // start-up, check cycle, connection check, guides
    TimerProcess *m_deleteWait = nullptr; // deletions, system update
};
