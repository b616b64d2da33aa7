#include "API_OMXPLAYER.h"

#include "ChildObjects.h"
#include "Clock.h"
#include "ExternalPlayerPlatform.h"
#include "MediaLog.h"
#include "PathResolver.h"
#include "PlayerCommandLine.h"
#include "PlayerOutput.h"
#include "ProcessRunner.h"
#include "StartupValues.h"
#include "TagFileStore.h"
#include "ZoneWindow.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTimer>

using ExternalPlayerPlatform::Mode;
using PlayerCommandLine::maskedForLog;

namespace {
const QString kStdbuf = QStringLiteral("stdbuf");
constexpr int kOmxplayerLayer = 32768;
constexpr int kOtherLayer = 32;

bool runs(const QProcess *process)
{
    return process->state() != QProcess::NotRunning;
}

QString timeText()
{
    return Clock::now().toString(QStringLiteral("hh:mm:ss"));
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

API_OMXPLAYER::API_OMXPLAYER(QObject *parent)
    : QObject(parent)
    , m_commandPlayeur(classVersion::Marque() == QLatin1String("VANTO") ? 0 : 3)
    , m_programFolder(QCoreApplication::applicationDirPath())
{
    m_omx = newProcess(&API_OMXPLAYER::readResultCommandOmx, &API_OMXPLAYER::finished);
    m_omx2 = newProcess(&API_OMXPLAYER::readResultCommandOmx2, &API_OMXPLAYER::finished2);
    m_omxInfo = newProcess(&API_OMXPLAYER::readResultCommandOmxInfo, &API_OMXPLAYER::finishedInfo);

    m_layer = initialLayer();
    m_window = omxplayerPlatform() ? QStringLiteral("0,0,1920,1080") : QStringLiteral("1920x1080+0+0");

    using ChildObjects::makeTimer;
    constexpr auto once = ChildObjects::Shot::Single;
    m_timerPause = makeTimer(this, 0, once, &API_OMXPLAYER::pause);
    m_timerPause2 = makeTimer(this, 0, once, &API_OMXPLAYER::pause2);
    m_timerPlayPause = makeTimer(this, 0, once, &API_OMXPLAYER::startPlayPause);
    m_timerPlayPause2 = makeTimer(this, 0, once, &API_OMXPLAYER::startPlayPause2);
    m_timerStop = makeTimer(this, 0, once, &API_OMXPLAYER::startStop);
    m_timerStop2 = makeTimer(this, 0, once, &API_OMXPLAYER::startStop2);
    m_timerRelance = makeTimer(this, 0, once, &API_OMXPLAYER::relanceStreaming);
    m_timerRelance2 = makeTimer(this, 0, once, &API_OMXPLAYER::relanceStreaming2);

    m_soundOutput = getParam(QStringLiteral("#400#"), QStringLiteral("DATA/SCREEN.txt")).toInt();

    const QString aspectFile = QStringLiteral("DATA/ASPECTMODE.txt");
    if (QFileInfo::exists(resolvePath(aspectFile))) {
        const QString mode = getParam(QStringLiteral("#000#"), aspectFile);
        qCDebug(lcMedia).noquote() << "ASPECTMODE:" << mode;
        if (mode == QLatin1String("1")) {
            m_aspectMode = 1;
            qCDebug(lcMedia).noquote() << "ASPECTMODE=FILL";
        } else if (mode == QLatin1String("2")) {
            m_aspectMode = 3;
        }
    }
}

API_OMXPLAYER::~API_OMXPLAYER()
{
    // No player may outlive its zone; the end handlers must not run on a half-destroyed item.
    for (QProcess *process : { m_omx, m_omx2, m_omxInfo }) {
        process->disconnect(this);
        quitProcess(process);
    }
}

QProcess *API_OMXPLAYER::newProcess(
    void (API_OMXPLAYER::*readSlot)(), void (API_OMXPLAYER::*finishedSlot)(int, QProcess::ExitStatus))
{
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    connect(process, &QProcess::readyReadStandardOutput, this, readSlot);
    connect(process, &QProcess::finished, this, finishedSlot);
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qCDebug(lcMedia).noquote() << "<--API_OMXPLAYER-->Echec du lancement (" << m_screen << ")"
                                   << process->program();
        // A player that never started holds nothing.
        if (process == m_omx) {
            statusVideo = STOPVIDEO;
            m_source_play.clear();
        } else if (process == m_omx2) {
            statusVideo2 = STOPVIDEO;
            m_source_play2.clear();
        }
    });
    return process;
}

API_OMXPLAYER::Player API_OMXPLAYER::player(int n)
{
    if (n == 2)
        return { m_omx2, statusVideo2, m_source_play2, m_relance2, m_resumeAtFirstOutput2, m_timerPause2,
            m_timerPlayPause2, m_timerStop2, m_timerRelance2 };
    return { m_omx, statusVideo, m_source_play, m_relance, m_resumeAtFirstOutput, m_timerPause,
        m_timerPlayPause, m_timerStop, m_timerRelance };
}

QString API_OMXPLAYER::platform() const
{
    return classVersion::System();
}

bool API_OMXPLAYER::omxplayerPlatform() const
{
    return ExternalPlayerPlatform::isOmxplayerPlatform(platform());
}

int API_OMXPLAYER::initialLayer() const
{
    return omxplayerPlatform() ? kOmxplayerLayer : kOtherLayer;
}

QString API_OMXPLAYER::screenSetting() const
{
    return getParam(QStringLiteral("#300#"), QStringLiteral("DATA/SCREEN.txt"));
}

PlayerCommandSettings API_OMXPLAYER::commandSettings() const
{
    PlayerCommandLine::Settings s;
    s.platform = platform();
    s.brand = classVersion::Marque();
    s.dataRoot = dataRoot();
    s.programFolder = m_programFolder;
    s.playerWindow = m_window;
    s.rotation = m_rotation;
    s.seekText = m_seekText;
    s.loop = m_loop;
    s.soundOutput = m_soundOutput;
    s.aspectMode = m_aspectMode;
    s.displaySelector = m_displaySelector;
    s.commandVolume = m_commandVolume;
    s.activeRadio = m_activeRadio;
    s.screen = m_screen;
    s.playlistText = m_playlistText;
    return s;
}

void API_OMXPLAYER::quitProcess(QProcess *process)
{
    if (!runs(process))
        return;
    const QSignalBlocker blocker(process);
    process->write("q");
    process->close(); // kills and reaps
    process->kill();
}

void API_OMXPLAYER::quitPlayer(int n)
{
    Player p = player(n);
    quitProcess(p.process);
    p.source.clear();
    p.resumeAtFirstOutput = false;
}

void API_OMXPLAYER::stopPlayerTimers(int n)
{
    Player p = player(n);
    p.pauseTimer->stop();
    p.stopTimer->stop();
}

void API_OMXPLAYER::armTimer(QTimer *timer, int intervalMs)
{
    timer->stop();
    if (intervalMs >= 0)
        timer->start(intervalMs);
}

void API_OMXPLAYER::startPlayer(int n, const QString &program, const QStringList &arguments)
{
    ProcessRunner::start(player(n).process, program, arguments);
}

void API_OMXPLAYER::logStart(int n, bool preload, const QStringList &arguments) const
{
    const QString head
        = preload ? QStringLiteral("<--API_OMXPLAYER-->") + timeText() : timeText() + QStringLiteral("-->");
    const QString which
        = n == 2 ? QStringLiteral("OMXPlayer2->play: (") : QStringLiteral("OMXPlayer->play: (");
    qCDebug(lcMedia).noquote() << head << which + QString::number(m_screen) + QLatin1Char(')')
                               << maskedForLog(arguments);
}

// ---- properties

void API_OMXPLAYER::setSource(const QString &value)
{
    if (value.isEmpty())
        return;
    qCDebug(lcMedia).noquote() << "OMXPlayer->setSource=" + maskedForLog(value);
    // A player would read such a source as one of its options.
    if (value.startsWith(QLatin1Char('-'))) {
        qCDebug(lcMedia).noquote() << "OMXPlayer->setSource [ERROR] La source commence par \"-\"";
        m_source.clear();
        emit sourceChanged();
        return;
    }
    QString local = value;
    const QString prefix = ExternalPlayerPlatform::fileUrlPrefix(platform());
    if (!prefix.isEmpty())
        local.remove(prefix);

    if (value.contains(QLatin1String("http")) || value.contains(QLatin1String("rtsp"))) {
        m_source = value;
    } else if (!QFileInfo::exists(local)) {
        qCDebug(lcMedia).noquote() << "OMXPlayer->setSource [ERROR] Le fichier source n'existe pas";
        m_source.clear();
    } else {
        m_source = value;
        if (omxplayerPlatform()) {
            if (m_commandPlayeur == 1) {
                quitProcess(m_omxInfo);
                const QStringList args = PlayerCommandLine::infoRunArguments(m_source);
                qCDebug(lcMedia).noquote() << "OMXPlayerInfo->source: " + maskedForLog(args);
                ProcessRunner::start(m_omxInfo, kStdbuf, args);
                m_omxInfo->waitForStarted(m_timings.startWaitMs);
            }
            m_duration = QStringLiteral("0");
            m_durationMs = 0;
            emit durationChanged();
        }
    }
    emit sourceChanged();
}

void API_OMXPLAYER::setPlaylist(const QStringList &value)
{
    m_playlist = value;
    for (int i = 0; i < m_playlist.size(); ++i)
        qCDebug(lcMedia).noquote() << "m_playlist(" + QString::number(i) + QLatin1Char(')')
                                   << maskedForLog(m_playlist.at(i));
    emit playlistChanged();
}

void API_OMXPLAYER::setPlaylistText(const QStringList &value)
{
    m_playlistText = value;
    for (int i = 0; i < m_playlistText.size(); ++i)
        qCDebug(lcMedia).noquote() << "m_playlistText(" + QString::number(i) + QLatin1Char(')')
                                   << maskedForLog(m_playlistText.at(i));
    emit playlistTextChanged();
}

void API_OMXPLAYER::setSeek(int value)
{
    qCDebug(lcMedia).noquote() << "OMXPlayer->setPosition=" + QString::number(value);
    if (value != 0) {
        const qint64 seconds = value / 1000;
        m_seekText
            = QStringLiteral("%1:%2:%3")
                  .arg(twoDigits(seconds / 3600), twoDigits((seconds % 3600) / 60), twoDigits(seconds % 60));
        m_seek = value;
    } else {
        m_seekText = QStringLiteral("0");
        m_seek = 0;
        videoSynchro();
    }
    emit positionChanged();
}

void API_OMXPLAYER::setWindow(const QString &value)
{
    if (value.isEmpty())
        return;
    qCDebug(lcMedia).noquote() << "OMXPlayer->setWindow (" + QString::number(m_screen) + ")=" + value;
    if (m_screen == 1
        && (value.contains(QLatin1String("312,416,312,416,0,624,832"))
            || value.contains(QLatin1String("312,0,312,416,0,624,832")))) {
        qCDebug(lcMedia).noquote() << "Probleme OMXPlayer";
        return;
    }
    const ZoneWindow::PlayerWindow converted = ZoneWindow::playerWindow(
        value, platform(), screenSetting(), StartupValues::targetScreenX(), m_displaySelector);
    m_window = converted.text;
    m_displaySelector = converted.displaySelector;
    m_rotation = ZoneWindow::rotationText(value, platform(), screenSetting());
    emit windowChanged();
}

void API_OMXPLAYER::setScreen(int value)
{
    if (value == 0)
        return;
    qCDebug(lcMedia).noquote() << "OMXPlayer->setScreen=" + QString::number(value);
    m_screen = value;
    emit screenChanged();
}

void API_OMXPLAYER::setIndice(int value)
{
    qCDebug(lcMedia).noquote() << "OMXPlayer->setIndice=" + QString::number(value);
    m_indice = value;
    emit indiceChanged();
}

void API_OMXPLAYER::setTempsAffiche(int value)
{
    qCDebug(lcMedia).noquote() << "OMXPlayer->setTempsAffiche=" + QString::number(value);
    m_tempsAffiche = value;
    emit tempsAfficheChanged();
}

void API_OMXPLAYER::setCommandPlayeur(int value)
{
    qCDebug(lcMedia).noquote() << "OMXPlayer->setCommandPlayeur=" + QString::number(value);
    if (value & 1) {
        qCDebug(lcMedia).noquote() << "AFFICHE=PLAY";
        m_commandPlayeur = 1;
    } else {
        qCDebug(lcMedia).noquote() << "AFFICHE=PAUSE";
        m_commandPlayeur = 0;
    }
    if (!(value & 2)) {
        if (m_videoCommand != 0) {
            m_videoCommand = 0;
            qCDebug(lcMedia).noquote() << "VIDEO=PAUSE";
            m_timerPlayPause->stop();
            m_timerPlayPause2->stop();
            pause();
            pause2();
        }
    } else if (m_videoCommand != 1) {
        m_videoCommand = 1;
        qCDebug(lcMedia).noquote() << "VIDEO=PLAY";
        // The same "p" pauses a playing omxplayer and resumes a paused one.
        pause();
        pause2();
    }
    emit commandPlayeurChanged();
}

void API_OMXPLAYER::setActiveRadio(bool value)
{
    qCDebug(lcMedia).noquote() << "OMXPlayer->setActiveRadio=" + QString::number(value);
    m_activeRadio = value;
    emit activeRadioChanged();
}

void API_OMXPLAYER::setActiveSinglePlayeur(bool value)
{
    qCDebug(lcMedia).noquote() << "OMXPlayer->setactiveSinglePlayeur=" + QString::number(value);
    m_activeSinglePlayeur = value;
    emit activeSinglePlayeurChanged();
}

void API_OMXPLAYER::setCommandVolume(int value)
{
    qCDebug(lcMedia).noquote() << "OMXPlayer->setCommandVolume=" + QString::number(value);
    m_commandVolume = value;
    emit commandVolumeChanged();
}

// ---- small slots

void API_OMXPLAYER::pause()
{
    if (runs(m_omx)) {
        qCDebug(lcMedia).noquote() << "<--API_OMXPLAYER-->pause(screen" + QString::number(m_screen)
                + QLatin1Char(')');
        if (omxplayerPlatform())
            m_omx->write("p");
        m_pausedFlag = true;
    }
    emit paused();
}

void API_OMXPLAYER::pause2()
{
    if (runs(m_omx2)) {
        qCDebug(lcMedia).noquote() << "<--API_OMXPLAYER-2-->pause(screen" + QString::number(m_screen)
                + QLatin1Char(')');
        if (omxplayerPlatform())
            m_omx2->write("p");
        m_pausedFlag = true;
    }
    emit paused();
}

void API_OMXPLAYER::stop()
{
    if (runs(m_omx) && statusVideo == PLAYVIDEO) {
        qCDebug(lcMedia).noquote() << "OMXPlayer->stop";
        quitPlayer(1);
        statusVideo = STOPVIDEO;
        qCDebug(lcMedia).noquote()
            << "*********************statusVideo==STOPVIDEO*********************************";
    }
    if (runs(m_omx2) && statusVideo2 == PLAYVIDEO) {
        qCDebug(lcMedia).noquote() << "OMXPlayer2->stop";
        quitPlayer(2);
        statusVideo2 = STOPVIDEO;
        qCDebug(lcMedia).noquote()
            << "*********************statusVideo2==STOPVIDEO*********************************";
    }
    emit stopped();
}

void API_OMXPLAYER::init()
{
    qCDebug(lcMedia).noquote() << "OMXPlayer->init";
    statusVideo = STOPVIDEO;
    statusVideo2 = STOPVIDEO;
    m_pausedFlag = false;
    m_indice = 0;
    m_source_play.clear();
    m_source_play2.clear();
    m_timerPlayPause->stop();
    m_timerPlayPause2->stop();
    m_relance = false;
    m_relance2 = false;
    m_timerRelance->stop();
    m_timerRelance2->stop();
    // A timer armed for the previous video must not quit or pause the next one.
    stopPlayerTimers(1);
    stopPlayerTimers(2);
    m_layer = initialLayer();
    if (runs(m_omx))
        qCDebug(lcMedia).noquote() << "_omx->write(q)";
    quitPlayer(1);
    if (runs(m_omx2))
        qCDebug(lcMedia).noquote() << "_omx2->write(q)";
    quitPlayer(2);
}

void API_OMXPLAYER::videoSynchro()
{
    qCDebug(lcMedia).noquote() << "OMXPlayer->videoSynchro";
    static const char kLeftArrow[] = "\x1b[D";
    if (runs(m_omx) && statusVideo == PLAYVIDEO) {
        qCDebug(lcMedia).noquote() << "OMXPlayer->rewind";
        m_omx->write(kLeftArrow, 3);
    }
    if (runs(m_omx2) && statusVideo2 == PLAYVIDEO) {
        qCDebug(lcMedia).noquote() << "OMXPlayer2->rewind";
        m_omx2->write(kLeftArrow, 3);
    }
}

// ---- play and the hand-over

void API_OMXPLAYER::play(bool activeloop)
{
    m_loop = activeloop;
    m_pausedFlag = false;
    if (m_source.isEmpty()) {
        qCDebug(lcMedia).noquote() << "OMXPlayer->setSource [ERROR] Le fichier source est vide";
        return;
    }
    switch (ExternalPlayerPlatform::modeFor(platform(), m_activeSinglePlayeur)) {
    case Mode::SingleOmx:
        playSingleOmx();
        break;
    case Mode::DoubleOmx:
        playDoubleOmx();
        break;
    case Mode::MpvProcess:
        playMpv();
        break;
    case Mode::None:
        break;
    }
    if (m_omx->state() == QProcess::Starting)
        m_omx->waitForStarted(m_timings.startWaitMs);
}

void API_OMXPLAYER::nextIndexFromIndice()
{
    m_nextIndex = m_indice + 1;
    if (m_nextIndex >= m_playlist.size())
        m_nextIndex = 0;
}

bool API_OMXPLAYER::sameSourceTest()
{
    if (m_source_play == m_source_play2 && !m_source_play.isEmpty()) {
        qCDebug(lcMedia).noquote() << "Source identique!!!!";
        return statusVideo2 == PAUSEVIDEOOK;
    }
    return false;
}

void API_OMXPLAYER::freshStart(bool bothPlayers, const QString &program, const QStringList &tail)
{
    quitPlayer(1);
    stopPlayerTimers(1);
    if (bothPlayers) {
        quitPlayer(2);
        stopPlayerTimers(2);
        m_source_play = m_source;
    }
    const QStringList args = m_prefix + tail;
    startPlayer(1, program, args);
    logStart(1, false, args);
}

void API_OMXPLAYER::playSingleOmx()
{
    const PlayerCommandLine::Settings settings = commandSettings();
    m_prefix = PlayerCommandLine::omxplayerPrefix(settings);
    freshStart(false, kStdbuf, PlayerCommandLine::omxplayerFreshTail(settings, m_layer--, m_source));
    statusVideo = PLAYVIDEO;
    qCDebug(lcMedia).noquote()
        << "*********************statusVideo==PLAYVIDEO*********************************";
}

void API_OMXPLAYER::playDoubleOmx()
{
    const PlayerCommandLine::Settings settings = commandSettings();
    m_prefix = PlayerCommandLine::omxplayerPrefix(settings);
    nextIndexFromIndice();
    if (m_layer < 3)
        m_layer = kOmxplayerLayer;
    const bool sameSource = sameSourceTest();
    const int lead = m_tempsAffiche - m_timings.handOverMs;

    if (m_source == m_source_play && !sameSource && m_commandPlayeur == 1) {
        qCDebug(lcMedia).noquote()
            << "*********************Condition PLAY m_source==m_source_play*************************";
        if (statusVideo == PAUSEVIDEOOK) {
            qCDebug(lcMedia).noquote() << "---------------------OmxPlay() m_source_play="
                    + maskedForLog(m_source) + "--------------------------------";
            pause(); // the second "p" resumes the frozen player
        }
        statusVideo = PLAYVIDEO;
        statusVideo2 = PAUSEVIDEO;
        armTimer(m_timerPlayPause2, lead);
        return;
    }
    if (m_source == m_source_play2 && m_commandPlayeur == 1) {
        qCDebug(lcMedia).noquote()
            << "*********************Condition PLAY m_source==m_source_play2*************************";
        if (statusVideo2 == PAUSEVIDEOOK) {
            qCDebug(lcMedia).noquote() << "---------------------OmxPlay2() m_source_play2="
                    + maskedForLog(m_source) + "--------------------------------";
            pause2();
        }
        statusVideo2 = PLAYVIDEO;
        statusVideo = PAUSEVIDEO;
        armTimer(m_timerPlayPause, lead);
        return;
    }
    qCDebug(lcMedia).noquote() << "*********************Condition PLAY SOURCE*************************";
    freshStart(true, kStdbuf, PlayerCommandLine::omxplayerFreshTail(settings, m_layer--, m_source));
    statusVideo = PLAYVIDEO;
    statusVideo2 = PAUSEVIDEO;
    qCDebug(lcMedia).noquote()
        << "*********************statusVideo==PLAYVIDEO*********************************";
    qCDebug(lcMedia).noquote() << "m_commandPlayeur=" + QString::number(m_commandPlayeur);
    if (m_commandPlayeur == 1)
        armTimer(m_timerPlayPause2, lead);
}

void API_OMXPLAYER::playMpv()
{
    const PlayerCommandLine::Settings settings = commandSettings();
    m_prefix = PlayerCommandLine::mpvPrefix(settings);
    nextIndexFromIndice();
    const bool sameSource = sameSourceTest();
    const int lead = m_tempsAffiche - m_timings.handOverMs;

    if (m_source == m_source_play && !sameSource) {
        qCDebug(lcMedia).noquote()
            << "*********************statusVideo==PLAYVIDEO*********************************";
        if (statusVideo == PAUSEVIDEOOK)
            pause();
        statusVideo = PLAYVIDEO;
        if (m_commandPlayeur != 0) {
            statusVideo2 = PAUSEVIDEO;
            armTimer(m_timerPlayPause2, lead);
        }
        return;
    }
    if (m_source == m_source_play2) {
        qCDebug(lcMedia).noquote()
            << "*********************statusVideo2==PLAYVIDEO*********************************";
        if (statusVideo2 == PAUSEVIDEOOK)
            pause2();
        statusVideo2 = PLAYVIDEO;
        if (m_commandPlayeur != 0) {
            statusVideo = PAUSEVIDEO;
            armTimer(m_timerPlayPause, lead);
        }
        return;
    }
    freshStart(true, PlayerCommandLine::program(settings),
        PlayerCommandLine::mpvFreshTail(settings, m_source, m_indice));
    m_relance = false;
    statusVideo = PLAYVIDEO;
    qCDebug(lcMedia).noquote()
        << "*********************statusVideo==PLAYVIDEO*********************************";
    if (m_commandPlayeur != 0) {
        statusVideo2 = PAUSEVIDEO;
        armTimer(m_timerPlayPause2, lead);
    }
}

void API_OMXPLAYER::preload(int n, bool resumeAtFirstOutput)
{
    if (m_nextIndex >= m_playlist.size())
        return;
    const QString entry = m_playlist.at(m_nextIndex);
    qCDebug(lcMedia).noquote() << (n == 2 ? "<--API_OMXPLAYER-->startPlayPause()2 m_source_play2="
                                          : "<--API_OMXPLAYER-->startPlayPause() m_source_play=")
            + maskedForLog(entry);
    Player p = player(n);
    // A blanked entry (the next slide will not play), or one a player would take for an option.
    if (entry.isEmpty() || entry.startsWith(QLatin1Char('-'))) {
        quitPlayer(n);
        p.status = STOPVIDEO;
        return;
    }
    quitPlayer(n);
    p.source = entry;

    const PlayerCommandLine::Settings settings = commandSettings();
    const PlayerCommandLine::Preload tail
        = PlayerCommandLine::preloadTail(settings, n, entry, m_layer, m_nextIndex);
    const QStringList args = m_prefix + tail.tail;
    if (tail.starts) {
        if (tail.usesLayer) {
            --m_layer;
            p.status = PAUSEVIDEO;
        }
        p.resumeAtFirstOutput = resumeAtFirstOutput;
        startPlayer(n, PlayerCommandLine::program(settings), args);
        logStart(n, true, args);
    }
    p.status = PAUSEVIDEO;
    if (m_commandPlayeur == 1)
        armTimer(n == 2 ? m_timerStop : m_timerStop2, m_timings.handOverMs);
    m_pausedFlag = false;
}

void API_OMXPLAYER::startPlayPause()
{
    preload(1, false);
}

void API_OMXPLAYER::startPlayPause2()
{
    preload(2, false);
}

void API_OMXPLAYER::startStop()
{
    quitPlayer(1);
    statusVideo = STOPVIDEO;
}

void API_OMXPLAYER::startStop2()
{
    quitPlayer(2);
    statusVideo2 = STOPVIDEO;
}

void API_OMXPLAYER::restart(int n)
{
    qCDebug(lcMedia).noquote() << (n == 2 ? "<--API_OMXPLAYER-->relanceStreaming2()"
                                          : "<--API_OMXPLAYER-->relanceStreaming()");
    Player p = player(n);
    if (!p.streamRestart)
        return;
    m_nextIndex = m_indice;
    p.streamRestart = false;
    // A live stream that came back plays on at once instead of waiting frozen for a play().
    preload(n, true);
}

void API_OMXPLAYER::relanceStreaming()
{
    restart(1);
}

void API_OMXPLAYER::relanceStreaming2()
{
    restart(2);
}

// ---- the players' output

void API_OMXPLAYER::readOutput(int n)
{
    Player p = player(n);
    const QByteArray chunk = PlayerOutput::upToNul(p.process->readAll());
    if (chunk.contains("Connection refused"))
        p.streamRestart = true;
    if (p.status != PAUSEVIDEOOK)
        parseStatus(chunk);
    if (p.status != PAUSEVIDEO)
        return;

    const bool omx = omxplayerPlatform();
    if (!omx) {
        // The player echoes its address, with whatever password the stream's address holds.
        qCDebug(lcMedia).noquote() << "<--API_OMXPLAYER-->traiterecpetion trame="
                + maskedForLog(QString::fromLatin1(chunk));
        if (PlayerOutput::readPosition(chunk, false) < 0)
            return;
    }
    m_pausedFlag = false;
    if (p.resumeAtFirstOutput) {
        p.resumeAtFirstOutput = false;
        p.status = PLAYVIDEO;
        qCDebug(lcMedia).noquote() << (n == 2 ? "<--API_OMXPLAYER-2->statusVideo2==PLAYVIDEO"
                                              : "<--API_OMXPLAYER-->statusVideo==PLAYVIDEO");
        return;
    }
    p.status = PAUSEVIDEOOK;
    qCDebug(lcMedia).noquote() << (n == 2 ? "<--API_OMXPLAYER-2->statusVideo2==PAUSEVIDEOOK"
                                          : "<--API_OMXPLAYER-->statusVideo==PAUSEVIDEOOK");
    if (omx)
        armTimer(p.pauseTimer, m_timings.pauseMs);
    else if (n == 2)
        pause2();
    else
        pause();
}

void API_OMXPLAYER::parseStatus(const QByteArray &chunk)
{
    const PlayerOutput::Status status = PlayerOutput::readStatus(chunk, omxplayerPlatform());
    if (status.omxPosition) {
        m_position = status.omxPositionMs;
        switch (PlayerOutput::omxplayerEnd(
            m_position, m_durationMs, m_loop, m_pausedFlag, statusVideo, statusVideo2)) {
        case PlayerOutput::EndAction::PausePlayer1:
            pause();
            qCDebug(lcMedia).noquote() << "<--API_OMXPLAYER-->Traite Reception->pause";
            break;
        case PlayerOutput::EndAction::PausePlayer2:
            pause2();
            qCDebug(lcMedia).noquote() << "<--API_OMXPLAYER-->Traite Reception->pause2";
            break;
        case PlayerOutput::EndAction::None:
            break;
        }
        emit positionChanged();
    }
    if (status.portSettingsChanged)
        qCDebug(lcMedia).noquote() << "<--API_OMXPLAYER-->" + timeText() + "-->"
                                   << "PortSettingsChanged";
    if (status.duration)
        storeDuration(status.durationMs);
    if (status.mpvPosition) {
        m_position = status.mpvPositionMs;
        switch (PlayerOutput::mpvEnd(m_position, m_durationMs, m_loop, statusVideo, statusVideo2)) {
        case PlayerOutput::EndAction::PausePlayer1:
            pause();
            break;
        case PlayerOutput::EndAction::PausePlayer2:
            pause2();
            break;
        case PlayerOutput::EndAction::None:
            break;
        }
        emit positionChanged();
        if (status.mpvDuration)
            storeDuration(status.mpvDurationMs);
    }
}

void API_OMXPLAYER::storeDuration(int ms)
{
    if (ms != m_durationMs || m_duration.isEmpty()) {
        m_durationMs = ms;
        m_duration = QString::number(ms);
    }
    emit durationChanged();
}

void API_OMXPLAYER::readResultCommandOmx()
{
    readOutput(1);
}

void API_OMXPLAYER::readResultCommandOmx2()
{
    readOutput(2);
}

void API_OMXPLAYER::readResultCommandOmxInfo()
{
    const QByteArray raw = m_omxInfo->readAll();
    qCDebug(lcMedia).noquote() << "<--API_OMXPLAYER-->(readResultCommandOmxInfo)(" + QString::number(m_screen)
            + QLatin1Char(')') << maskedForLog(QString::fromLatin1(raw));
    parseStatus(PlayerOutput::upToNul(raw));
}

void API_OMXPLAYER::playerFinished(int n, int exitCode)
{
    qCDebug(lcMedia).noquote() << (n == 2 ? "<--API_OMXPLAYER-2->Finished: ("
                                          : "<--API_OMXPLAYER-->Finished: (")
            + QString::number(m_screen)
            + QLatin1Char(')') << exitCode;
    Player p = player(n);
    p.process->close();
    p.status = STOPVIDEO;
    m_pausedFlag = false;
    qCDebug(lcMedia).noquote() << (n == 2 ? "<--API_OMXPLAYER-2->statusVideo2==STOPVIDEO"
                                          : "<--API_OMXPLAYER-->statusVideo==STOPVIDEO");
    // A player that ended holds nothing: the next play of its source starts it afresh.
    p.source.clear();
    p.resumeAtFirstOutput = false;
    if (exitCode == 0 || exitCode == 1)
        emit stopped();
    if (p.streamRestart)
        armTimer(p.restartTimer, m_timings.restartMs);
}

void API_OMXPLAYER::finished(int exitCode, QProcess::ExitStatus)
{
    playerFinished(1, exitCode);
}

void API_OMXPLAYER::finished2(int exitCode, QProcess::ExitStatus)
{
    playerFinished(2, exitCode);
}

void API_OMXPLAYER::finishedInfo(int exitCode, QProcess::ExitStatus)
{
    qCDebug(lcMedia).noquote() << "<--API_OMXPLAYER-->FinishedInfo: (" + QString::number(m_screen)
            + QLatin1Char(')') << exitCode;
    m_omxInfo->close();
}
