#include "VideoPlayerHardware.h"

VideoPlayerHardware::VideoPlayerHardware(QQuickItem *parent)
    : QQuickItem(parent)
{ }

VideoPlayerHardware::~VideoPlayerHardware() = default;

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
