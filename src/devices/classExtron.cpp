#include "classExtron.h"

#include "DevicesLog.h"

#include <QDebug>

classExtron::classExtron(QObject *parent)
    : QObject(parent)
{ }

void classExtron::slotPlaylistEvent(int active, QString playlistName, bool loop)
{
    Q_UNUSED(playlistName)
    qCDebug(lcDevices).noquote() << "[Extron] slotPlaylistEvent active=" << active
                                 << " loop=" << (loop ? "true" : "false");
    m_lastEventActive = active;
    // The on and off commands go out once the switcher server exists.
}

void classExtron::sendVideoOn() { }
void classExtron::sendVideoOff() { }
