// How long the program has been running, and the status texts the sibling service leaves in
// the screen file. The engine keeps one from its start; the status reading arrives with the
// synchronisation issue.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class POC_Uptime : public QObject
{
    Q_OBJECT
public:
    POC_Uptime();
    ~POC_Uptime() override;

    qint64 elapsedMs() const { return m_elapsed.elapsed(); }

signals:
    void signalUpdatePlayer();

private:
    QElapsedTimer m_elapsed;
};
