#include "classTahoma.h"

classTahoma::classTahoma(QObject *parent)
    : QObject(parent)
{ }

void classTahoma::slotPlaylistEvent(int active, QString playlistName, bool loop)
{
    Q_UNUSED(playlistName)
    Q_UNUSED(loop)
    m_lastEventActive = active;
    // Closing and reopening the shutters comes with the gateway client.
}

void classTahoma::closeShutters() { }
void classTahoma::openShutters() { }
