// Keeps the music receiver program running as a child process and writes the title it plays
// into the debug log. The meta-object system can make one with no arguments; nothing in the
// program does.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>

class QTimer;

class classSpotify : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit classSpotify(QObject *parent = nullptr);
    // Stops and reaps the receiver; it is not started again.
    ~classSpotify() override;

    // Makes "classSpotify*" known to the meta-type system by name.
    static void registerType();

private slots:
    void readResultCommandExecuteSpotify();
    void finishedExecuteSpotify(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void startSpotify();

    QProcess *m_process = nullptr;
    // A receiver that keeps ending at once is started again later and later.
    QTimer *m_restartTimer = nullptr;
    QElapsedTimer m_runTime;
    int m_quickExits = 0;
};
