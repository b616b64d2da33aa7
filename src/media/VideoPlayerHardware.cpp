#include "VideoPlayerHardware.h"

#include "ChildObjects.h"
#include "MediaLog.h"

#include <QDebug>
#include <QQuickWindow>
#include <QTimer>

VideoPlayerHardware::VideoPlayerHardware(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    const QString rule(44, QChar(0x2550));
    qCDebug(lcMedia).noquote() << rule;
    qCDebug(lcMedia) << "=== VideoPlayerHardware Init (INSTANCE) ===";
    qCDebug(lcMedia) << "=== Instance:" << static_cast<void *>(this) << "===";
    qCDebug(lcMedia).noquote() << rule;

    m_positionTimer = ChildObjects::makeTimer(this, 250, ChildObjects::Shot::Repeating, [] {});
    m_healthTimer = ChildObjects::makeTimer(this, 1000, ChildObjects::Shot::Repeating, [] {});
    m_healthTimer->start();
    m_sinceStart.start();
    m_sinceProgress.start();

    qCWarning(lcMedia) << "VideoPlayerHardware only works on Android";
}

VideoPlayerHardware::~VideoPlayerHardware()
{
    m_positionTimer->stop();
    m_healthTimer->stop();
}

void VideoPlayerHardware::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange && value.window)
        qCDebug(lcMedia) << "📱 Item attached to window";
    QQuickItem::itemChange(change, value);
}

void VideoPlayerHardware::setLoop(bool value)
{
    if (m_loop == value)
        return;
    m_loop = value;
    emit loopChanged();
}

void VideoPlayerHardware::setVideoVisible(bool value)
{
    if (m_videoVisible == value)
        return;
    m_videoVisible = value;
    emit videoVisibleChanged();
}

void VideoPlayerHardware::setZOrderOnTop(bool) { }
void VideoPlayerHardware::setZOrderMediaOverlay(bool) { }
void VideoPlayerHardware::setContainerZOrder(float) { }
void VideoPlayerHardware::setSurfacesVisible(bool) { }
void VideoPlayerHardware::play() { }
void VideoPlayerHardware::pause() { }
void VideoPlayerHardware::stop() { }
void VideoPlayerHardware::setPosition(qlonglong) { }
void VideoPlayerHardware::seek(float) { }
void VideoPlayerHardware::updateContainerGeometry() { }
