#include "classDenonAmplifier.h"

#include <QtGlobal>

namespace {
QString &defaultHostSetting()
{
    static QString host;
    return host;
}
} // namespace

classDenonAmplifier::classDenonAmplifier(const QString &host, quint16 port, QObject *parent)
    : QObject(parent)
    , host(host)
    , port(port)
{ }

classDenonAmplifier::classDenonAmplifier(QObject *parent)
    : classDenonAmplifier(defaultHost(), 11080, parent)
{ }

QString classDenonAmplifier::defaultHost()
{
    return defaultHostSetting();
}
void classDenonAmplifier::setDefaultHost(const QString &host)
{
    defaultHostSetting() = host;
}

void classDenonAmplifier::storeVolume(int percent)
{
    const int clamped = qBound(0, percent, 97);
    if (clamped != m_volume) {
        m_volume = clamped;
        emit volumeChanged(m_volume);
    }
    // Sending the volume to the receiver comes with the client's requests.
}

void classDenonAmplifier::setVolume(int percent)
{
    storeVolume(percent);
}
void classDenonAmplifier::stepUp(int step)
{
    storeVolume(m_volume + step);
}
void classDenonAmplifier::stepDown(int step)
{
    storeVolume(m_volume - step);
}
void classDenonAmplifier::startHold(Direction dir)
{
    Q_UNUSED(dir)
}
void classDenonAmplifier::stopHold() { }
void classDenonAmplifier::toggleMute() { }
void classDenonAmplifier::setMuted(bool muted)
{
    Q_UNUSED(muted)
}

void classDenonAmplifier::startPolling(int intervalMs)
{
    // Only recorded: the poll requests come with the client's requests.
    m_pollInterval = intervalMs;
    ++m_pollStarts;
}

void classDenonAmplifier::stopPolling() { }
