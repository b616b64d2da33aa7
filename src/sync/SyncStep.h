// The states of the engine's step machine (`Indice_guide`), one section per procedure that runs
// them. The numbers are the ones the logs, the server's tools and the remote-control commands
// know, so a name never changes its number. A state without a procedure reaches the machine's
// default branch, which logs it and goes idle.
#pragma once

namespace SyncStep {

enum Step : int {
    // Start-up (StartupStates): identity and network, then the first page.
    ReadIdentity = 80,
    CheckProxy = 81,
    HandOverToGuides = 82, // device code, summary, then a guide restarts the machine
    StartConnectionCheck = 83,
    CheckConnection = 84, // and the pairing guide when the box needs it
    WaitForAccount = 85, // the settle pause, then the short-code guide without an account
    StartDiffuser = 86,
    PlanSystemUpdate = 0,
    BeforeFirstPage = 1,
    RequestFirstPage = 2,
    FirstPagePause = 3,

    // Idle state and the way back to it (IdleState).
    EnterIdle = 90,
    Idle = 91,
    PauseAfterCycle = 100,
    BackToIdle = 101,
    AnnounceNewContent = 300, // the shell reloads the players

    // Check cycle, the playlist list (CheckCycle).
    PreparePlaylistList = 600,
    BeforePlaylistListRequest = 601,
    RequestPlaylistList = 602,
    WaitPlaylistList = 603,
    ReadPlaylistList = 604,
    // Check cycle, each player file: compared by its server sum, then downloaded.
    PreparePlayerRequest = 10,
    ClearMd5Answer = 11,
    RequestPlayer = 12,
    WaitPlayer = 13,
    NextPlayer = 14,
    ComparePlayers = 20,
    VerifyAndMergePlayers = 21,
    // Check cycle, the media.
    HashLocalMedia = 22,
    StoreLocalSum = 23,
    CompareMedia = 24,
    AnnounceDownloads = 30,
    WaitTransferIdle = 31,
    RequestMedium = 32,
    WaitMedium = 33,
    VerifyMedium = 34,
    PauseBeforeSwap = 35,
    PlanSwap = 40,
    DeleteMedium = 41,
    PurgePlayerFolders = 42, // the UPDATE command enters here
    MoveDownloadTree = 43,
    WaitMove = 44,
    ContentInPlace = 50,

    // System update (SystemUpdate): the descriptor, the entry for this box, its files, then
    // the installer or the archive and its script; the three ends.
    CheckSystemUpdate = 310, // a swap left open is finished first
    DescriptorAddress = 311,
    RequestDescriptor = 312,
    WaitDescriptor = 313,
    ResetEntry = 314,
    SelectEntry = 320,
    CheckVersion = 321,
    RequestInfoFile = 330,
    WaitInfoFile = 331,
    AfterInfoFile = 332,
    RequestInfoText = 333,
    WaitInfoText = 334,
    AfterInfoText = 335,
    RequestPackage = 336,
    WaitPackage = 337,
    StartShortPause = 338,
    StartInstallPause = 340,
    WaitInstallPause = 341,
    BeforeInstall = 342,
    InstallPackage = 343, // an installer is started, an archive verified
    UnpackArchive = 344,
    RunUpdateScript = 345,
    UpdateInstalled = 55,
    UpdateRejected = 60, // no package, or a wrong sum: nothing installed
    UpdateFailed = 65, // the archive did not unpack, or holds no script

    // Backup restore (BackupRestore).
    RestoreBackup = 70,
    CopyBackup = 71,

    // Standby, wake and reboot (PowerSchedule).
    StandbyDecided = 525,
    StandbyPause = 526,
    StandbyDisplayOff = 527, // the remote-control channel enters here too
    WakeDisplayOn = 528, // ... and here
    WakeReboot = 529,
    WakeRebootAgain = 530,
    Reboot = 535, // ... and here, as do the command file and the check cycle
    RebootPause = 536,
    RebootNow = 537,

    // The remote-control channel (RemoteChannel, RemoteCommands) claims no state: its display
    // and reboot commands enter StandbyDisplayOff, WakeDisplayOn and Reboot, at once from the idle
    // and power states, and otherwise through the idle state once the current steps have ended.
};

} // namespace SyncStep
