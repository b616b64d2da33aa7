// Takes a picture of the whole screen when the synchronisation engine asks, with the capture
// tool of the platform, makes a half-size JPEG of it and either hands its path back (mode 1)
// or uploads it into the box's folder on the maker's server through a transfer controller of
// its own. A 100 ms step machine runs each request.
#pragma once

#include "TimerProcess.h"

#include <QDateTime>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <memory>

class Controller;

// The waits of a run; tests shorten them.
struct ScreenShotTimings
{
    int tickMs = 100;
    int captureTimeoutMs = 10000;
    int pauseMs = 1000;
    int sdcardPauseMs = 2000;
    int endPauseMs = 2000;
    int toolStartMs = 5000;
};

class API_SCREENSHOT_VIEW : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename NOTIFY filenameChanged)

public:
    explicit API_SCREENSHOT_VIEW(QObject *parent = nullptr, const ScreenShotTimings &timings = {});
    ~API_SCREENSHOT_VIEW() override;

    void startScreenShot(int mode);
    void setScreenSize(int width, int height);
    void grabScreenShot();

    QString filename() const { return m_fileName; }
    int step() const { return m_step; }
    bool isRunning() const { return m_stepTimer.isActive(); }

signals:
    void filenameChanged();
    void signalScreenShot(QString FileName);
    void signalFileImage(QString pathImage);

public slots:
    void slotSetHTTPStatus(QString str, int status);
    void readResultCommandOmx();
    void finished(int exitCode, QProcess::ExitStatus exitStatus);
    void shotProcess();

private:
    struct FileStamp
    {
        bool exists = false;
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const FileStamp &other) const
        {
            return exists == other.exists && modified == other.modified && size == other.size;
        }
    };
    static FileStamp stampOf(const QString &path);
    void makeJpeg();
    void deliver();

    ScreenShotTimings m_timings;
    QString m_fileName;
    QString m_target;
    QProcess m_capture;
    bool m_captureFinished = false;
    QTimer m_stepTimer;
    int m_step = 0;
    int m_lastLoggedStep = -1;
    int m_mode = 0;
    std::unique_ptr<Controller> m_controller;
    int m_FLAG_FichierEnvoye = 0;
    TimerProcess m_stepWait;
    TimerProcess m_endWait;
    int m_width = 0;
    int m_height = 0;
    FileStamp m_pngBeforeCapture;
    int m_saveFailures = 0;
};
