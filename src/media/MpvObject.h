// The in-process video item of a zone screen: the source it plays and the playback state the
// zone screen binds to. Rendering through libmpv arrives with the video-item issue; until then
// it is a plain item that draws nothing and plays nothing.
#pragma once

#include <QQuickItem>
#include <QString>
#include <QStringList>

class MpvObject : public QQuickItem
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

public:
    explicit MpvObject(QQuickItem *parent = nullptr);
    ~MpvObject() override;

    QString source() const { return m_source; }
    bool playing() const { return false; }
    bool paused() const { return false; }
    double position() const { return 0.0; }
    double duration() const { return 0.0; }
    int volume() const { return m_volume; }
    bool mute() const { return m_mute; }
    bool loop() const { return m_loop; }
    QString hwdecActive() const { return QStringLiteral("none"); }
    bool videoReady() const { return false; }
    QString instanceName() const { return m_instanceName; }

    void setSource(const QString &value);
    void setVolume(int value);
    void setMute(bool value);
    void setLoop(bool value);
    void setInstanceName(const QString &value);

    Q_INVOKABLE void setPlaylist(const QStringList &files, bool loop);
    Q_INVOKABLE void setPlaylist(const QStringList &files);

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

public slots:
    void play();
    void pause();
    void stop();
    void seek(double seconds);
    void seekRelative(double seconds);

private slots:
    void onMpvEvents();

private:
    QString m_source;
    int m_volume = 100;
    bool m_mute = false;
    bool m_loop = false;
    QString m_instanceName;
};
