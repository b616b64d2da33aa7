#include "MpvObject.h"

#include "ChildObjects.h"
#include "MediaLog.h"
#include "MpvRenderer.h"
#include "MpvRules.h"
#include "PlatformTable.h"
#include "classVersion.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QProcess>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <clocale>

#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace {

// libmpv refuses any numeric locale but "C"; on these platforms the item sets it itself.
bool itemSetsNumericLocale(const QString &platform)
{
    return PlatformTable::forName(platform).has(PlatformFact::MpvSetsNumericLocale);
}

// Formats the items as the debug stream does, then masks the credentials of any address.
template <typename... Args> void writeLine(QtMsgType type, const Args &...args)
{
    QString line;
    {
        QDebug stream(&line);
        (stream << ... << args);
    }
    if (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    line = MpvRules::redactCredentials(line);
    if (type == QtWarningMsg)
        qCWarning(lcMedia).noquote() << line;
    else
        qCDebug(lcMedia).noquote() << line;
}

template <typename... Args> void itemLine(QtMsgType type, const QString &instance, const Args &...args)
{
    writeLine(type, "[MPV]:", instance, "]", args...);
}

void onMpvWakeup(void *context)
{
    QMetaObject::invokeMethod(static_cast<MpvObject *>(context), "onMpvEvents", Qt::QueuedConnection);
}

void *glProcAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(QByteArray(name))) : nullptr;
}

// Waits for one of the process's signals, the event loop running meanwhile, at most timeoutMs.
template <typename Signal> void waitForProcessSignal(QProcess *process, Signal signal, int timeoutMs)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(process, signal, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(process, &QObject::destroyed, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

MpvObject::MpvObject(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
{
    initMpv();
    qCDebug(lcMedia).noquote() << "initMpv terminé";
}

MpvObject::~MpvObject()
{
    m_destroying = true;
    stopVlcRelay();
    if (m_mpv)
        mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    if (m_renderCtx) {
        // The render context owns OpenGL objects of the window's context: free it there.
        QOpenGLContext *previous = QOpenGLContext::currentContext();
        QSurface *previousSurface = previous ? previous->surface() : nullptr;
        QOffscreenSurface surface;
        if (m_glContext && m_glContext != previous) {
            surface.setFormat(m_glContext->format());
            surface.create();
            m_glContext->makeCurrent(&surface);
        }
        freeRenderContext();
        if (previous && previous != QOpenGLContext::currentContext())
            previous->makeCurrent(previousSurface);
        else if (!previous && QOpenGLContext::currentContext())
            QOpenGLContext::currentContext()->doneCurrent();
    }
    if (m_mpv) {
        mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
    }
}

bool MpvObject::initMpv()
{
    if (itemSetsNumericLocale(classVersion::System()))
        std::setlocale(LC_NUMERIC, "C");

    const auto fail = [this](const char *text) {
        // The QML engine cannot catch a constructor's exception: the item stays inert instead,
        // and the error reaches QML once its handlers are connected.
        const QString message = QString::fromUtf8(text);
        qCWarning(lcMedia).noquote() << message;
        QMetaObject::invokeMethod(
            this, [this, message] { emit error(message); }, Qt::QueuedConnection);
        return false;
    };

    m_mpv = mpv_create();
    if (!m_mpv)
        return fail("Impossible de créer le contexte MPV");

    mpv_set_option_string(m_mpv, "hwdec", "auto");
    mpv_set_option_string(m_mpv, "vo", "libmpv");
    mpv_set_option_string(m_mpv, "gpu-context", "auto");
    mpv_set_option_string(m_mpv, "no-osc", "yes");
    mpv_set_option_string(m_mpv, "no-border", "yes");
    mpv_set_option_string(m_mpv, "audio-client-name", "MpvQmlPlayer");
    mpv_set_option_string(m_mpv, "audio-spdif", "ac3,eac3,truehd");
    mpv_set_option_string(m_mpv, "audio-channels", "auto-safe");
    mpv_set_option_string(m_mpv, "audio-exclusive", "yes");
    mpv_request_log_messages(m_mpv, "info");

    mpv_set_wakeup_callback(m_mpv, onMpvWakeup, this);
    if (mpv_initialize(m_mpv) < 0) {
        mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
        mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
        return fail("mpv_initialize() a échoué");
    }

    mpv_observe_property(m_mpv, 0, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, 0, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, 0, "dwidth", MPV_FORMAT_INT64);
    mpv_observe_property(m_mpv, 0, "dheight", MPV_FORMAT_INT64);
    return true;
}

void MpvObject::onMpvEvents()
{
    const QPointer<MpvObject> self(this);
    while (self && m_mpv) {
        mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleMpvEvent(event);
    }
}

void MpvObject::handleMpvEvent(const mpv_event *event)
{
    switch (event->event_id) {
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *message = static_cast<const mpv_event_log_message *>(event->data);
        const QString text = QString::fromUtf8(message->text).trimmed();
        itemLine(message->log_level > MPV_LOG_LEVEL_WARN ? QtDebugMsg : QtWarningMsg, m_instanceName, "[",
            message->prefix, "]", text);
        break;
    }
    case MPV_EVENT_GET_PROPERTY_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
    case MPV_EVENT_COMMAND_REPLY:
        if (event->error < 0)
            itemLine(QtWarningMsg, m_instanceName, mpv_event_name(event->event_id),
                "erreur :", mpv_error_string(event->error));
        break;
    case MPV_EVENT_START_FILE: {
        const auto *start = static_cast<const mpv_event_start_file *>(event->data);
        itemLine(QtDebugMsg, m_instanceName, " ▶ START_FILE  playlist_entry_id =", start->playlist_entry_id);
        m_videoReady = false;
        emit videoReadyChanged();
        break;
    }
    case MPV_EVENT_END_FILE:
        onEndFile(static_cast<const mpv_event_end_file *>(event->data));
        break;
    case MPV_EVENT_FILE_LOADED:
        onFileLoaded();
        break;
    case MPV_EVENT_IDLE:
        itemLine(QtDebugMsg, m_instanceName, " 💤 IDLE (en attente de fichier)");
        break;
    case MPV_EVENT_VIDEO_RECONFIG:
        itemLine(QtDebugMsg, m_instanceName, " 🎬 VIDEO_RECONFIG", m_videoWidth, "x", m_videoHeight);
        // libmpv also reconfigures when the video goes away after a file's end: no picture then.
        if (!m_videoReady && m_playing) {
            m_videoReady = true;
            emit videoReadyChanged();
            itemLine(QtDebugMsg, m_instanceName, "   renderCtx      =", m_renderCtx ? "OK" : "NULL ⚠️");
            update();
        }
        break;
    case MPV_EVENT_SEEK:
        itemLine(QtDebugMsg, m_instanceName, " ⏩ SEEK");
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        itemLine(QtDebugMsg, m_instanceName, " 🔄 PLAYBACK_RESTART (reprise après seek/pause)");
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        onPropertyChange(static_cast<const mpv_event_property *>(event->data));
        break;
    default:
        itemLine(QtDebugMsg, m_instanceName, " event non géré :", mpv_event_name(event->event_id));
        break;
    }
}

void MpvObject::onEndFile(const mpv_event_end_file *end)
{
    const QString errorText = QString::fromUtf8(mpv_error_string(end->error));
    if (end->reason == MPV_END_FILE_REASON_ERROR)
        itemLine(QtDebugMsg, m_instanceName,
            " ⏹ END_FILE reason =", MpvRules::endFileReasonText(end->reason),
            QStringLiteral("→ %1").arg(errorText));
    else
        itemLine(
            QtDebugMsg, m_instanceName, " ⏹ END_FILE reason =", MpvRules::endFileReasonText(end->reason));
    m_playing = false;
    m_paused = false;
    m_videoReady = false;
    if (end->reason == MPV_END_FILE_REASON_STOP) {
        // The redraw that stop() or a new source asked for may have drawn a last frame still
        // queued; once the file has really ended, clear again instead of keeping it.
        m_forceRedraw.store(m_stopRequested ? 2 : 1);
        update();
    }
    const QPointer<MpvObject> self(this);
    emit playingChanged();
    emit pausedChanged();
    emit videoReadyChanged();
    if (!self)
        return;
    if (end->reason == MPV_END_FILE_REASON_EOF)
        emit finished();
    else if (end->reason == MPV_END_FILE_REASON_ERROR)
        emit error(errorText);
}

void MpvObject::onFileLoaded()
{
    writeLine(QtDebugMsg, "[MPV:", m_instanceName, "]", "✅ FILE_LOADED");
    m_loadedLoad.store(m_load.load());
    m_playing = true;
    m_paused = false;
    m_videoReady = true;
    const QPointer<MpvObject> self(this);
    emit playingChanged();
    emit pausedChanged();
    emit videoReadyChanged();
    if (!self)
        return;
    update();
    writeLine(QtDebugMsg, "[MPV:", m_instanceName, "]", "Video ready + update forcé");
}

void MpvObject::onPropertyChange(const mpv_event_property *property)
{
    const QByteArray name(property->name);
    if (name == "time-pos" && property->format == MPV_FORMAT_DOUBLE && property->data) {
        // Until the new file has loaded, a report is the replaced file's last position.
        if (m_loadedLoad.load() != m_load.load())
            return;
        const double reported = *static_cast<const double *>(property->data);
        if (MpvRules::positionChangeMatters(m_position, reported)) {
            m_position = reported;
            emit positionChanged();
        }
    } else if (name == "dwidth" && property->format == MPV_FORMAT_INT64 && property->data) {
        m_videoWidth = *static_cast<const int64_t *>(property->data);
    } else if (name == "dheight" && property->format == MPV_FORMAT_INT64 && property->data) {
        m_videoHeight = *static_cast<const int64_t *>(property->data);
    }
}

QQuickFramebufferObject::Renderer *MpvObject::createRenderer() const
{
    auto *self = const_cast<MpvObject *>(this);
    itemLine(QtDebugMsg, m_instanceName, " createRenderer() appelé");
    if (window())
        window()->setPersistentGraphics(true);
    // Without a render context the renderer draws nothing and tries again on later frames.
    self->ensureRenderContext();
    writeLine(QtDebugMsg, "[MPV] renderCtx créé :", m_renderCtx ? "OK" : "NULL");
    return new MpvRenderer(m_mpv, m_renderCtx, self);
}

bool MpvObject::ensureRenderContext()
{
    if (m_renderCtx)
        return true;
    if (!m_mpv)
        return false;

    mpv_opengl_init_params glInit { glProcAddress, nullptr };
    int advancedControl = 0;
    mpv_render_param params[] = {
        { MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL) },
        { MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit },
        { MPV_RENDER_PARAM_ADVANCED_CONTROL, &advancedControl },
        { MPV_RENDER_PARAM_INVALID, nullptr },
    };
    if (mpv_render_context_create(&m_renderCtx, m_mpv, params) < 0) {
        m_renderCtx = nullptr;
        qCWarning(lcMedia).noquote() << "mpv_render_context_create() a échoué";
        return false;
    }
    m_glContext = QOpenGLContext::currentContext();
    mpv_render_context_set_update_callback(
        m_renderCtx,
        [](void *context) {
            QMetaObject::invokeMethod(
                static_cast<MpvObject *>(context), &MpvObject::onRenderUpdate, Qt::QueuedConnection);
        },
        this);
    // The scene graph may go away before the item (window closed): free the context while its
    // OpenGL context is still current.
    if (window())
        connect(window(), &QQuickWindow::sceneGraphInvalidated, this, &MpvObject::freeRenderContext,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));

    if (!m_pendingPlaylist.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                qCDebug(lcMedia).noquote() << "[MPV] Chargement playlist en attente";
                loadPlaylistNow(m_pendingPlaylist, m_pendingLoop);
                m_pendingPlaylist.clear();
            },
            Qt::QueuedConnection);
    } else if (!m_pendingSource.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                writeLine(QtDebugMsg, "[MPV] Chargement source en attente :", m_pendingSource);
                command({ QStringLiteral("loadfile"), m_pendingSource });
                m_pendingSource.clear();
            },
            Qt::QueuedConnection);
    }
    return true;
}

void MpvObject::freeRenderContext()
{
    if (!m_renderCtx)
        return;
    mpv_render_context_set_update_callback(m_renderCtx, nullptr, nullptr);
    mpv_render_context_free(m_renderCtx);
    m_renderCtx = nullptr;
    m_glContext = nullptr;
}

void MpvObject::onRenderUpdate()
{
    update();
    if (window())
        window()->update();
}

void MpvObject::recordRender(bool newFrame)
{
    if (newFrame) {
        const quint64 load = m_load.load();
        if (m_loadedLoad.load() == load && m_reportedLoad.exchange(load) != load)
            QMetaObject::invokeMethod(
                this, [this, load] { onFrameDrawn(load); }, Qt::QueuedConnection);
    }
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    QMutexLocker locker(&m_recordsMutex);
    if (m_renderRecords.size() >= kRenderRecordsKept)
        m_renderRecords.remove(0, kRenderRecordsKept / 4);
    m_renderRecords.append({ now, newFrame });
    ++m_renderCount;
}

quint64 MpvObject::renderCount() const
{
    QMutexLocker locker(&m_recordsMutex);
    return m_renderCount;
}

QList<MpvObject::RenderRecord> MpvObject::renderRecords(quint64 fromCount) const
{
    QMutexLocker locker(&m_recordsMutex);
    const quint64 first = m_renderCount - quint64(m_renderRecords.size());
    const qsizetype skip
        = fromCount > first ? qsizetype(qMin(fromCount - first, quint64(m_renderRecords.size()))) : 0;
    return m_renderRecords.mid(skip);
}

void MpvObject::onFrameDrawn(quint64 load)
{
    if (load != m_load.load() || m_hasFrame)
        return;
    m_hasFrame = true;
    emit hasFrameChanged();
}

void MpvObject::newLoad()
{
    ++m_load;
    if (!m_hasFrame)
        return;
    m_hasFrame = false;
    emit hasFrameChanged();
}

void MpvObject::command(const QStringList &args)
{
    if (!m_mpv)
        return;
    QList<QByteArray> utf8;
    utf8.reserve(args.size());
    for (const QString &arg : args)
        utf8.append(arg.toUtf8());
    QVector<const char *> argv;
    argv.reserve(utf8.size() + 1);
    for (const QByteArray &arg : utf8)
        argv.append(arg.constData());
    argv.append(nullptr);
    mpv_command_async(m_mpv, 0, argv.data());
}

void MpvObject::setMpvProperty(const char *name, const QString &value)
{
    if (!m_mpv)
        return;
    QByteArray utf8 = value.toUtf8();
    char *text = utf8.data();
    mpv_set_property_async(m_mpv, 0, name, MPV_FORMAT_STRING, &text);
}

void MpvObject::setMpvFlag(const char *name, bool value)
{
    if (!m_mpv)
        return;
    int flag = value ? 1 : 0;
    mpv_set_property_async(m_mpv, 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvObject::play()
{
    itemLine(QtDebugMsg, m_instanceName, " play()");
    setMpvFlag("pause", false);
}

void MpvObject::pause()
{
    itemLine(QtDebugMsg, m_instanceName, " pause()");
    setMpvFlag("pause", true);
}

void MpvObject::stop()
{
    itemLine(QtDebugMsg, m_instanceName, " stop()");
    command({ QStringLiteral("stop") });
    m_position = 0.0;
    m_videoReady = false;
    m_stopRequested = true;
    m_forceRedraw.store(1);
    update();
    const QPointer<MpvObject> self(this);
    newLoad();
    if (!self)
        return;
    emit positionChanged();
    emit videoReadyChanged();
    if (self)
        stopVlcRelay();
}

void MpvObject::seek(double seconds)
{
    command({ QStringLiteral("seek"), QString::number(seconds, 'g', 6), QStringLiteral("absolute") });
}

void MpvObject::seekRelative(double seconds)
{
    command({ QStringLiteral("seek"), QString::number(seconds, 'g', 6), QStringLiteral("relative") });
}

void MpvObject::setVolume(int value)
{
    itemLine(QtDebugMsg, m_instanceName, " setVolume =", value);
    if (m_volume == value)
        return;
    if (m_mpv) {
        double volume = value;
        mpv_set_property_async(m_mpv, 0, "volume", MPV_FORMAT_DOUBLE, &volume);
    }
    m_volume = value;
    emit volumeChanged();
}

void MpvObject::setMute(bool value)
{
    if (m_mute == value)
        return;
    setMpvFlag("mute", value);
    m_mute = value;
    emit muteChanged();
}

void MpvObject::setLoop(bool value)
{
    itemLine(QtDebugMsg, m_instanceName, " Loop");
    if (m_loop == value)
        return;
    setMpvProperty("loop-file", value ? QStringLiteral("inf") : QStringLiteral("no"));
    m_loop = value;
    emit loopChanged();
}

void MpvObject::setInstanceName(const QString &value)
{
    m_instanceName = value;
    emit instanceNameChanged();
}

void MpvObject::setSource(const QString &value)
{
    const QPointer<MpvObject> self(this);
    const quint64 generation = ++m_sourceGeneration;
    m_source = value;
    m_videoReady = false;
    m_position = 0.0;
    m_duration = 0.0;
    m_stopRequested = false;
    m_forceRedraw.store(1);
    update();
    newLoad();
    if (!self)
        return;
    emit sourceChanged();
    if (!self)
        return;
    emit videoReadyChanged();
    if (!self)
        return;

    QString path = MpvRules::loadPath(value);
    // The relay waits run the event loop: a newer write or the item's end supersedes this one.
    const auto superseded = [&] { return !self || generation != m_sourceGeneration; };
    stopVlcRelay();
    if (superseded())
        return;
    bool relayed = false;
    if (MpvRules::needsRtspRelay(path)) {
        const QString udp = startVlcRelay(path);
        if (superseded())
            return;
        if (!udp.isEmpty()) {
            path = udp;
            relayed = true;
        }
    }
    itemLine(QtDebugMsg, m_instanceName, " setSource path final =", path);

    if (!m_renderCtx) {
        itemLine(QtDebugMsg, m_instanceName, " Renderer pas prêt, source mise en attente");
        m_pendingSource = path;
        return;
    }
    m_pendingSource.clear();
    setMpvFlag("pause", true);
    if (relayed) {
        QTimer::singleShot(1200, this, [this, path] {
            if (m_vlcProcess)
                command({ QStringLiteral("loadfile"), path });
        });
    } else {
        command({ QStringLiteral("loadfile"), path });
    }
}

void MpvObject::setPlaylist(const QStringList &files, bool loop)
{
    if (files.isEmpty())
        return;
    m_loop = loop;
    newLoad();
    if (!m_renderCtx) {
        itemLine(QtDebugMsg, m_instanceName, " Renderer pas prêt, playlist mise en attente");
        m_pendingPlaylist = files;
        m_pendingLoop = loop;
        return;
    }
    loadPlaylistNow(files, loop);
}

void MpvObject::setPlaylist(const QStringList &files)
{
    setPlaylist(files, true);
}

void MpvObject::loadPlaylistNow(const QStringList &files, bool loop)
{
    m_stopRequested = false;
    m_forceRedraw.store(1);
    update();
    for (int i = 0; i < files.size(); ++i) {
        const QString &entry = files.at(i);
        const QString path = entry.startsWith(QLatin1String("file://")) ? QUrl(entry).toLocalFile() : entry;
        command({ QStringLiteral("loadfile"), path,
            i == 0 ? QStringLiteral("replace") : QStringLiteral("append") });
    }
    // A playlist without loop must not go on looping after an earlier looping one.
    setMpvProperty("loop-playlist", loop ? QStringLiteral("inf") : QStringLiteral("no"));
    itemLine(QtDebugMsg, m_instanceName, " Playlist chargée :", files.size(), "fichiers, loop=", loop);
}

QString MpvObject::findVlcExecutable()
{
    const QString configured = QString::fromLocal8Bit(qgetenv("LUBOX_VLC_PATH"));
    if (!configured.isEmpty() && QFileInfo::exists(configured))
        return configured;
    for (const char *path :
        { "C:/Program Files/VideoLAN/VLC/vlc.exe", "C:/Program Files (x86)/VideoLAN/VLC/vlc.exe" }) {
        if (QFileInfo::exists(QString::fromLatin1(path)))
            return QString::fromLatin1(path);
    }
    return QStringLiteral("vlc.exe");
}

QString MpvObject::startVlcRelay(const QString &rtspUrl)
{
    stopVlcRelay();
    const int port = MpvRules::relayPort(m_instanceName);
    const QString udpAddress = MpvRules::relayUdpAddress(port);
    const QString program = findVlcExecutable();

    auto *process = new QProcess(this);
    // Nothing reads the relay's output: it goes nowhere instead of piling up in memory.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    const QPointer<QProcess> guard(process);
    connect(process, &QProcess::errorOccurred, this, [this, guard](QProcess::ProcessError) {
        writeLine(QtWarningMsg, "[MPV]:", m_instanceName,
            "] relais VLC erreur =", guard ? guard->errorString() : QString());
    });
    m_vlcProcess = process;
    m_vlcPort = port;
    writeLine(QtDebugMsg, "[MPV]:", m_instanceName, "] 🎥 Relais VLC RTSP ->", udpAddress, "via", program);

    const QPointer<MpvObject> self(this);
    process->start(program, MpvRules::vlcRelayArguments(rtspUrl, port), QIODevice::ReadWrite);
    if (process->state() == QProcess::Starting)
        waitForProcessSignal(process, &QProcess::started, 3000);
    if (!self)
        return {};
    if (guard && m_vlcProcess == guard && guard->state() == QProcess::Running)
        return udpAddress;
    writeLine(QtWarningMsg, "[MPV]:", m_instanceName, "] ❌ VLC non démarré (", program,
        ") — relais RTSP impossible. Définir LUBOX_VLC_PATH si besoin.");
    if (m_vlcProcess == guard)
        stopVlcRelay();
    return {};
}

void MpvObject::stopVlcRelay()
{
    if (!m_vlcProcess)
        return;
    QProcess *process = m_vlcProcess;
    m_vlcProcess = nullptr;
    m_vlcPort = 0;
    writeLine(QtDebugMsg, "[MPV]:", m_instanceName, "] ⏹ arrêt relais VLC");
    // No event loop may run inside the destructor; elsewhere the GUI thread goes on rendering.
    ChildObjects::endChild(process, nullptr, 1000,
        m_destroying ? ChildObjects::Reap::Blocking : ChildObjects::Reap::EventsRunning);
    process->deleteLater();
}
