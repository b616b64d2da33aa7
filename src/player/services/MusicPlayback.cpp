/*
 * Plays one selected track at a time through a step machine that a 100 ms timer drives. A
 * selection stores its command and indexes and starts the timer; the ticks then end the old
 * process, wait until it is gone, start the new track, report the status, and send the remembered
 * volume and position after a wait each. A command other than 1 takes the same path without
 * starting a track. Volume and position leave as commandRequested signals, not through the player
 * process.
 */
#include "MusicPlayback.h"

#include "ChildObjects.h"
#include "PathResolver.h"
#include "PlayerLog.h"
#include "PlaylistScheduler.h"
#include "ProcessRunner.h"
#include "TagFileStore.h"
#include "classVersion.h"

#include <QTimer>

namespace {
QString musicAudioOutput(const QString &marque, int soundOutput)
{
    if (marque == QLatin1String("VANTO"))
        return QStringLiteral("alsa");
    return soundOutput == 1 ? QStringLiteral("local") : QStringLiteral("hdmi");
}
} // namespace

MusicPlayback::MusicPlayback(const PlaylistScheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
    m_processMp3 = ChildObjects::makeProcess(this, "processMp3");
    connect(
        m_processMp3, &QProcess::readyReadStandardOutput, this, &MusicPlayback::readResultCommandExecuteMp3);
    connect(m_processMp3, &QProcess::finished, this, &MusicPlayback::finishedExecuteMp3);
    m_timerSetPlaylistSlideMusic
        = ChildObjects::makeTimer(this, 100, ChildObjects::Shot::Repeating, "timerSetPlaylistSlideMusic");
    connect(m_timerSetPlaylistSlideMusic, &QTimer::timeout, this, &MusicPlayback::slotSetPlaylistSlideMusic);
    // Text that is not a number gives 0, which musicAudioOutput turns into hdmi like every value
    // but 1, except on VANTO.
    m_soundOutput = getParam(QStringLiteral("#400#"), QStringLiteral("DATA/SCREEN.txt")).toInt();
}

MusicPlayback::~MusicPlayback()
{
    // The process reports to slots of this object, so it is ended while the members still exist.
    stopProcess();
}

void MusicPlayback::stopProcess()
{
    ChildObjects::endChild(m_processMp3, this);
}

void MusicPlayback::slotPlaylistSlideMusic(int cmd, int indexPlaylist, int indexSlide)
{
    // A bad playlist index leaves the earlier selection and the timer as they are; the slide index
    // is checked later, in startTrack.
    if (indexPlaylist < 0 || indexPlaylist >= m_scheduler.lists().count())
        return;
    mem_commandMusic = cmd;
    mem_indexPlaylistMusic = indexPlaylist;
    mem_indexSlideMusic = indexSlide;
    m_timerSetPlaylistSlideMusic->start();
}

void MusicPlayback::slotActionsActionsMusicVolume(int volume)
{
    // Stored before the command check, so a volume set while nothing plays is sent for the next
    // track in step 2.
    m_musicVolume = DeviceActions::clampPercent(volume);
    if (mem_commandMusic != 1)
        return;
    const DeviceActions::Command command = DeviceActions::musicVolume(m_deviceSettings, m_musicVolume);
    emit commandRequested(command);
    qCDebug(lcPlayer).noquote() << "slotActionsActionsMusicVolume-->" + command.line();
}

void MusicPlayback::slotActionsActionsMusicPosition(long position)
{
    // Unlike the volume, a position that arrives without a play command is dropped, not
    // remembered.
    if (mem_commandMusic != 1)
        return;
    m_musicPosition = DeviceActions::clampPosition(position);
    const DeviceActions::Command command = DeviceActions::musicPosition(m_deviceSettings, m_musicPosition);
    emit commandRequested(command);
    qCDebug(lcPlayer).noquote() << "slotActionsActionsMusicPosition-->" + command.line();
}

void MusicPlayback::slotSetPlaylistSlideMusic()
{
    switch (m_musicStep) {
    case 0:
        stopTrack();
        m_musicStep = 1;
        return;
    case 1:
        // The stopped track is still being reaped: start the new one on the next tick.
        if (m_processMp3->state() != QProcess::NotRunning)
            return;
        startTrack();
        emit statusMusic(mem_indexPlaylistMusic, mem_indexSlideMusic, 0, mem_commandMusic);
        m_wait.start(m_waitMs);
        m_musicStep = 2;
        return;
    case 2:
        if (m_wait.isFinished() != 1)
            return;
        slotActionsActionsMusicVolume(m_musicVolume);
        if (mem_commandMusic != 1) {
            // No case has this number, so the next tick reaches default, which ends the run
            // without the position step.
            m_musicStep = 100;
            return;
        }
        m_wait.start(m_waitMs);
        m_musicStep = 3;
        return;
    case 3:
        if (m_wait.isFinished() != 1)
            return;
        slotActionsActionsMusicPosition(m_musicPosition);
        m_musicStep = 4;
        return;
    // Step 4 and step 100 both land here; going back to 0 makes the next selection begin with
    // stopTrack.
    default:
        m_timerSetPlaylistSlideMusic->stop();
        m_musicStep = 0;
        return;
    }
}

void MusicPlayback::stopTrack()
{
    qCDebug(lcPlayer).noquote() << "----------------------------------UpdateLuPlayerIndiceMusic="
            + QString::number(mem_indexPlaylistMusic) + "---------------------------------";
    if (mem_commandMusic == 0)
        qCDebug(lcPlayer) << "processEXECUTEMp3->PAUSE";
    else if (mem_commandMusic == 1)
        qCDebug(lcPlayer) << "processEXECUTEMp3->PLAY";
    if (m_processMp3->state() == QProcess::NotRunning)
        return;
    qCDebug(lcPlayer) << "processEXECUTEMp3->write(q)";
    m_processMp3->write("q");
    m_processMp3->closeWriteChannel();
    m_processMp3->closeReadChannel(QProcess::StandardOutput);
    // kill() does not wait for the exit, so step 1 checks the state before the process object is
    // started again.
    m_processMp3->kill();
}

void MusicPlayback::startTrack()
{
    // Read at this tick, after the selection was checked, so the playlist index is tested again
    // against the list used here.
    const PlayerLists::SlideList &names = m_scheduler.lists().videoLIST;
    if (mem_commandMusic != 1 || mem_indexPlaylistMusic < 0 || mem_indexPlaylistMusic >= names.size()) {
        qCWarning(lcPlayer).noquote() << QStringLiteral("Le fichier MP3 ne peut pas être joué!!!")
                + " mem_indexPlaylistMusic=" + QString::number(mem_indexPlaylistMusic)
                + " ListNameVideo.count()=" + QString::number(names.size())
                + "mem_commandMusic=" + QString::number(mem_commandMusic);
        return;
    }
    const QStringList &tracks = names.at(mem_indexPlaylistMusic);
    if (mem_indexSlideMusic < 0 || mem_indexSlideMusic >= tracks.size()) {
        qCWarning(lcPlayer).noquote() << QStringLiteral("Le fichier MP3 ne peut pas être joué!!!")
                + " mem_indexSlideMusic=" + QString::number(mem_indexSlideMusic)
                + " ListMp3.count()=" + QString::number(tracks.size());
        return;
    }
    const QString file = resolvePath(QStringLiteral("LUPLAYER/") + tracks.at(mem_indexSlideMusic));
    qCDebug(lcPlayer).noquote() << "Lien MP3 à jouer:" + file;
    // stdbuf turns off the buffering of the player's input and output. The 10 by 10 window with
    // alpha 0 keeps the picture of a video file out of sight, and the separate D-Bus name keeps
    // this player apart from one under omxplayer's default name.
    ProcessRunner::start(m_processMp3, QStringLiteral("stdbuf"),
        { QStringLiteral("-o"), QStringLiteral("0"), QStringLiteral("-i"), QStringLiteral("0"),
            QStringLiteral("/usr/bin/omxplayer"), QStringLiteral("--win"), QStringLiteral("0,0,10,10"),
            QStringLiteral("--alpha"), QStringLiteral("0"), QStringLiteral("--dbus_name"),
            QStringLiteral("org.mpris.MediaPlayer2.omxplayer.music"), QStringLiteral("-o"),
            musicAudioOutput(classVersion::Marque(), m_soundOutput), QStringLiteral("--no-osd"), file });
}

void MusicPlayback::readResultCommandExecuteMp3()
{
    qCDebug(lcPlayer).noquote() << "Execute Mp3="
            + QString::fromLatin1(m_processMp3->readAllStandardOutput());
}

void MusicPlayback::finishedExecuteMp3(int, QProcess::ExitStatus)
{
    qCDebug(lcPlayer) << "Execute Mp3->Finished";
}
