// The switcher module as the shell wires it: it hears of event playlists through
// slotPlaylistEvent. The configuration file and the switcher server come with the module
// itself; until then it reads nothing, listens on nothing and sends nothing.
#pragma once

#include <QObject>
#include <QString>

class classExtron : public QObject
{
    Q_OBJECT
public:
    explicit classExtron(QObject *parent = nullptr);

    // The last event state heard, -1 before any.
    int lastEventActive() const { return m_lastEventActive; }

signals:
    void signalClientConnected(bool ok);
    void signalCommandSent(QString command);
    void signalError(QString reason);

public slots:
    void slotPlaylistEvent(int active, QString playlistName, bool loop);
    void sendVideoOn();
    void sendVideoOff();

private:
    int m_lastEventActive = -1;
};
