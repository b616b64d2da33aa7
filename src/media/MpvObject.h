// The in-process video item of a zone screen: plays files, playlists and network streams through
// libmpv and draws each frame into its own framebuffer object. libmpv's callbacks only post
// queued calls, so every event is handled on the GUI thread; RTSP addresses with credentials go
// through a local VLC relay so that libmpv never sees them.
#pragma once

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QQuickFramebufferObject>
#include <QString>
#include <QStringList>

#include <atomic>

struct mpv_handle;
struct mpv_event;
struct mpv_event_end_file;
struct mpv_event_property;
struct mpv_render_context;
class QOpenGLContext;
class QProcess;
class MpvRenderer;

class MpvObject : public QQuickFramebufferObject
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(double position READ position WRITE seek NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(int volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool mute READ mute WRITE setMute NOTIFY muteChanged)
    Q_PROPERTY(bool loop READ loop WRITE setLoop NOTIFY loopChanged)
    Q_PROPERTY(QString hwdecActive READ hwdecActive NOTIFY hwdecActiveChanged)
    Q_PROPERTY(bool videoReady READ videoReady NOTIFY videoReadyChanged)
    Q_PROPERTY(QString instanceName READ instanceName WRITE setInstanceName NOTIFY instanceNameChanged)
    // A picture of the current file has been drawn: the item shows it, not an empty buffer.
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged)

public:
    explicit MpvObject(QQuickItem *parent = nullptr);
    ~MpvObject() override;

    Renderer *createRenderer() const override;

    QString source() const { return m_source; }
    bool playing() const { return m_playing; }
    bool paused() const { return m_paused; }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    int volume() const { return m_volume; }
    bool mute() const { return m_mute; }
    bool loop() const { return m_loop; }
    QString hwdecActive() const { return m_hwdecActive; }
    bool videoReady() const { return m_videoReady; }
    QString instanceName() const { return m_instanceName; }
    bool hasFrame() const { return m_hasFrame; }

    void setSource(const QString &value);
    void setVolume(int value);
    void setMute(bool value);
    void setLoop(bool value);
    void setInstanceName(const QString &value);

    Q_INVOKABLE void setPlaylist(const QStringList &files, bool loop);
    Q_INVOKABLE void setPlaylist(const QStringList &files);

    // One entry per render that reached the framebuffer: its steady-clock time in nanoseconds
    // and whether it drew a new libmpv frame (false: cleared to transparent). Read by benchmarks;
    // only the latest kRenderRecordsKept are kept, so a box playing for days holds no more.
    struct RenderRecord
    {
        qint64 nanoseconds;
        bool newFrame;
    };
    static constexpr int kRenderRecordsKept = 4096;
    // Renders recorded since the item was made, the dropped ones included.
    quint64 renderCount() const;
    // The kept records from the given count on (renderCount() before an action: what followed it).
    QList<RenderRecord> renderRecords(quint64 fromCount = 0) const;

signals:
    void sourceChanged();
    void playingChanged();
    void pausedChanged();
    void positionChanged();
    void durationChanged();
    void volumeChanged();
    void muteChanged();
    void loopChanged();
    void hwdecActiveChanged();
    void videoReadyChanged();
    void finished();
    void error(const QString &message);
    void instanceNameChanged();
    void hasFrameChanged();

public slots:
    void play();
    void pause();
    void stop();
    void seek(double seconds);
    void seekRelative(double seconds);

private slots:
    void onMpvEvents();

private:
    friend class MpvRenderer;

    bool initMpv();
    void handleMpvEvent(const mpv_event *event);
    void onEndFile(const mpv_event_end_file *end);
    void onFileLoaded();
    void onPropertyChange(const mpv_event_property *property);
    bool ensureRenderContext();
    void loadPlaylistNow(const QStringList &files, bool loop);
    void freeRenderContext();
    void onRenderUpdate();
    void onFrameDrawn(quint64 load);
    void newLoad();
    void command(const QStringList &args);
    void setMpvProperty(const char *name, const QString &value);
    void setMpvFlag(const char *name, bool value);
    void recordRender(bool newFrame);

    QString startVlcRelay(const QString &rtspUrl);
    void stopVlcRelay();
    static QString findVlcExecutable();

    mpv_handle *m_mpv = nullptr;
    mutable mpv_render_context *m_renderCtx = nullptr;
    QString m_source;
    bool m_playing = false;
    bool m_paused = false;
    double m_position = 0.0;
    double m_duration = 0.0;
    int m_volume = 100;
    bool m_mute = false;
    bool m_loop = false;
    QString m_hwdecActive = QStringLiteral("none");
    bool m_videoReady = false;
    // 1: draw the current state again; 2: clear, even over a frame still queued (stopped).
    std::atomic<int> m_forceRedraw { 0 };
    bool m_stopRequested = false;
    qint64 m_videoWidth = 0;
    qint64 m_videoHeight = 0;
    mutable QString m_pendingSource;
    mutable QStringList m_pendingPlaylist;
    mutable bool m_pendingLoop = true;
    QString m_instanceName = QStringLiteral("MPV");
    QPointer<QProcess> m_vlcProcess;
    int m_vlcPort = 0;

    QPointer<QOpenGLContext> m_glContext; // the context the render context was created in
    quint64 m_sourceGeneration = 0;
    bool m_destroying = false;

    // Each source, playlist or stop is a new load; the renderer reports the first picture of a
    // load once its file has loaded, so that a frame still queued from the file before is not
    // taken for the new one.
    std::atomic<quint64> m_load { 0 };
    std::atomic<quint64> m_loadedLoad { 0 };
    std::atomic<quint64> m_reportedLoad { 0 };
    bool m_hasFrame = false;

    mutable QMutex m_recordsMutex;
    QList<RenderRecord> m_renderRecords;
    quint64 m_renderCount = 0;
};
