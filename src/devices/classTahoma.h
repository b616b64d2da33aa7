// The shutter gateway module as the shell wires it: it hears of event playlists through
// slotPlaylistEvent. The configuration, the gateway discovery and the shutter commands come
// with the module itself; until then it reads nothing and sends nothing.
#pragma once

#include <QObject>
#include <QString>

class classTahoma : public QObject
{
    Q_OBJECT
public:
    explicit classTahoma(QObject *parent = nullptr);

    // The last event state heard, -1 before any.
    int lastEventActive() const { return m_lastEventActive; }

signals:
    void signalConnected(bool ok);
    void signalDevicesUpdated(int count);
    void signalCommandSent(QString label, QString command);
    void signalError(QString reason);

public slots:
    void slotPlaylistEvent(int active, QString playlistName, bool loop);
    void closeShutters();
    void openShutters();

private:
    int m_lastEventActive = -1;
};
