// The two codes the engines and the pages send to the shell: the page to show (ShellButton,
// through signalButton) and the synchronisation status (ShellStatus, through signalStatus).
// Signals and QML carry them as plain ints, so each name keeps its number.
#pragma once

namespace ShellButton {
enum Code : int {
    SynchronisationPage = 0,
    PlayerPage = 1, // or the main player's web application
    NetworkPage = 3,
    FactoryPage = 4,
};
} // namespace ShellButton

namespace ShellStatus {
enum Code : int {
    HideStatus = 0, // the player page hides its status icon
    Downloading = 1,
    UpToDate = 2, // nothing new, or the new files are in place
    StopPlayback = 8, // a settings menu is in front
    ResumePlayback = 9,
    CycleFinished = 100, // the player reloads its players
};
} // namespace ShellStatus
