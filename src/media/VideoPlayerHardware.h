// The Android video item of a zone screen. Off Android it only carries the interface the zone
// screen binds to: it stores a few values, always reports "stopped" and every playback action
// does nothing. Its opacity is the item's own.
#pragma once

#include <QElapsedTimer>
#include <QQuickItem>
#include <QString>

class QTimer;

class VideoPlayerHardware : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool loop READ loop WRITE setLoop NOTIFY loopChanged)
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(float progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(int videoX READ videoX WRITE setVideoX NOTIFY videoSizeChanged)
    Q_PROPERTY(int videoY READ videoY WRITE setVideoY NOTIFY videoSizeChanged)
    Q_PROPERTY(int videoWidth READ videoWidth WRITE setVideoWidth NOTIFY videoSizeChanged)
    Q_PROPERTY(int videoHeight READ videoHeight WRITE setVideoHeight NOTIFY videoSizeChanged)
    Q_PROPERTY(bool videoVisible READ videoVisible WRITE setVideoVisible NOTIFY videoVisibleChanged)
    Q_PROPERTY(bool healthy READ healthy NOTIFY healthChanged)

public:
    explicit VideoPlayerHardware(QQuickItem *parent = nullptr);
    ~VideoPlayerHardware() override;

    QString source() const { return m_source; }
    bool playing() const { return false; }
    bool loop() const { return m_loop; }
    qint64 position() const { return 0; }
    qint64 duration() const { return 0; }
    float progress() const { return 0.0f; }
    QString state() const { return QStringLiteral("stopped"); }
    int videoX() const { return m_videoX; }
    int videoY() const { return m_videoY; }
    int videoWidth() const { return m_videoWidth; }
    int videoHeight() const { return m_videoHeight; }
    bool videoVisible() const { return m_videoVisible; }
    bool healthy() const { return true; }

    void setSource(const QString &value) { m_source = value; }
    void setLoop(bool value);
    void setVideoX(int value) { m_videoX = value; }
    void setVideoY(int value) { m_videoY = value; }
    void setVideoWidth(int value) { m_videoWidth = value; }
    void setVideoHeight(int value) { m_videoHeight = value; }
    void setVideoVisible(bool value);

    Q_INVOKABLE void setZOrderOnTop(bool onTop);
    Q_INVOKABLE void setZOrderMediaOverlay(bool isMediaOverlay);
    Q_INVOKABLE void setContainerZOrder(float z);
    Q_INVOKABLE void setSurfacesVisible(bool visible);

signals:
    void sourceChanged();
    void playingChanged();
    void loopChanged();
    void positionChanged();
    void durationChanged();
    void progressChanged();
    void stateChanged();
    void videoSizeChanged();
    void videoVisibleChanged();
    void healthChanged();
    void playerStalled();

public slots:
    void play();
    void pause();
    void stop();
    void setPosition(qlonglong pos);
    void seek(float percentage);
    void updateContainerGeometry();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QString m_source;
    bool m_loop = false;
    int m_videoX = 0;
    int m_videoY = 0;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    bool m_videoVisible = true;
    // The Android build's position poll and health watch; idle here.
    QTimer *m_positionTimer = nullptr;
    QTimer *m_healthTimer = nullptr;
    QElapsedTimer m_sinceStart;
    QElapsedTimer m_sinceProgress;
};
