// The background radio of a "#RADIO#" web application: a child process that plays the radio
// address, started when a zone changes its video, stopped while a zone plays a live stream, and
// started again when it ends by itself.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class QTimer;

class RadioPlayback : public QObject
{
    Q_OBJECT
public:
    struct Settings
    {
        QString program; // plays the radio address given as its last argument
        QStringList arguments;
        static Settings defaults();
    };

    explicit RadioPlayback(QObject *parent = nullptr);
    ~RadioPlayback() override;

    void setSettings(const Settings &settings) { m_settings = settings; }
    const Settings &settings() const { return m_settings; }
    // Set from the main player's web application; kept for the rest of the run.
    void setUrlRadio(const QString &address) { m_urlRadio = address; }
    QString urlRadio() const { return m_urlRadio; }
    bool radioInprogress() const { return m_radioInprogress; }
    // Ends the radio at once; nothing of it calls back afterwards.
    void stopProcess();

public slots:
    // A zone's current video name (empty for a slide without video).
    void slotNomVideo(const QString &Nom);
    void processRADIO();
    void readResultCommandExecuteRadio();
    void finishedExecuteRadio(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void startRadio();

    Settings m_settings;
    QTimer *m_timerRadio = nullptr;
    QProcess *m_processRadio = nullptr;
    QString m_urlRadio;
    QString memNomVideo;
    bool m_radioInprogress = false;
    int m_radioStep = 0;
};
