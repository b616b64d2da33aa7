#include "MpvObject.h"

MpvObject::MpvObject(QQuickItem *parent)
    : QQuickItem(parent)
{ }

MpvObject::~MpvObject() = default;

void MpvObject::setSource(const QString &value)
{
    if (m_source == value)
        return;
    m_source = value;
    emit sourceChanged();
}

void MpvObject::setVolume(int value)
{
    if (m_volume == value)
        return;
    m_volume = value;
    emit volumeChanged();
}

void MpvObject::setMute(bool value)
{
    if (m_mute == value)
        return;
    m_mute = value;
    emit muteChanged();
}

void MpvObject::setLoop(bool value)
{
    if (m_loop == value)
        return;
    m_loop = value;
    emit loopChanged();
}

void MpvObject::setInstanceName(const QString &value)
{
    m_instanceName = value;
    emit instanceNameChanged();
}

void MpvObject::setPlaylist(const QStringList &, bool) { }

void MpvObject::setPlaylist(const QStringList &files)
{
    setPlaylist(files, true);
}

void MpvObject::play() { }
void MpvObject::pause() { }
void MpvObject::stop() { }
void MpvObject::seek(double) { }
void MpvObject::seekRelative(double) { }
void MpvObject::onMpvEvents() { }
