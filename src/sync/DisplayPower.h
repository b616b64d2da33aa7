// Display power: switches the display on and off with each platform's tool (the Pi firmware's
// display tool, xrandr, or vcgencmd and HDMI-CEC), toggles the synchronisation page's black
// overlay, and sends the power requests of a display that runs the player itself to its local
// REST interface. It owns the CEC and xrandr processes, which the connection and resolution
// checks use too: a command never finds its process busy and is lost, it waits for the running
// one (a newer waiting command replaces an older one), and each output text holds the whole
// output of the current run.
#pragma once

#include "SyncProcedure.h"

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class DisplayPower : public SyncProcedure
{
    Q_OBJECT
public:
    DisplayPower(LUSYNC &engine, SyncContext &context);
    ~DisplayPower() override;

    bool StartHdmi();
    bool StopHdmi();

    // The display's REST interface: its address (host[:port]) and pre-shared key, build
    // settings by default.
    void setTvAddress(const QString &address) { m_tvAddress = address; }
    void setTvPreSharedKey(const QString &key) { m_tvPreSharedKey = key; }
    void sendSonyReboot();
    void sendSonySetPlayContent(bool power);

    // A command line for cec-client, run through bash.
    void runCec(const QString &commandLine);
    // An xrandr query.
    void runXrandr(const QStringList &arguments);
    QString cecOutput() const { return m_cec.output; }
    bool cecFinished() const { return m_cec.finished; }
    void clearCecFinished() { m_cec.finished = false; }
    // Ends the running CEC command, pipeline and all; the one waiting starts after it.
    void endCecRun();
    QString xrandrOutput() const { return m_xrandr.output; }
    bool xrandrFinished() const { return m_xrandr.finished; }
    void clearXrandrFinished() { m_xrandr.finished = false; }

public slots:
    void readResultCommandCEC();
    void finishedCEC(int exitCode, QProcess::ExitStatus exitStatus);
    void readResultCommandXrandr();
    void finishedXrandr(int exitCode, QProcess::ExitStatus exitStatus);

private:
    // One of the two tool processes, with the command waiting for it and its run's output.
    struct Tool
    {
        const char *name; // as the log lines name it
        QProcess *process = nullptr;
        QTimer *runLimit = nullptr;
        QString output;
        bool outputCut = false;
        bool finished = false;
        bool hasWaiting = false;
        QString waitingProgram;
        QStringList waitingArguments;
    };

    void setUpTool(Tool &tool, void (DisplayPower::*output)(),
        void (DisplayPower::*finished)(int, QProcess::ExitStatus));
    void run(Tool &tool, const QString &program, const QStringList &arguments);
    void start(Tool &tool, const QString &program, const QStringList &arguments);
    void read(Tool &tool);
    void ended(Tool &tool, int exitCode, QProcess::ExitStatus exitStatus);
    void startFailed(Tool &tool);
    void startTvservice(const QString &argument);
    void setDisplay(bool on);
    void sendSonyRequest(const QString &method, int id, const QJsonObject &params);
    void logSonyReply(QNetworkReply *reply);

    Tool m_cec { "CEC" };
    Tool m_xrandr { "Xrandr" };
    QNetworkAccessManager *m_tvNetwork = nullptr;
    QString m_tvAddress;
    QString m_tvPreSharedKey;
};
