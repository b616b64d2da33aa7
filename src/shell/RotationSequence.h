// A rotation applied to the Wayland desktop of a Pi 5, one step per tick: wlr-randr lists the
// outputs, kanshi's file gets the transform and mode, wlr-randr applies them and kanshi is told
// to reload, then labwc's rc.xml maps the touch panel to the output and labwc rereads it. Every
// command has its wait; one that hangs is killed and the sequence ends.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class QTimer;
class TimerProcess;

class RotationSequence : public QObject
{
    Q_OBJECT
public:
    explicit RotationSequence(QObject *parent = nullptr);
    ~RotationSequence() override;

    // A run under way goes on from its step with the new code.
    void apply(int code);
    bool isRunning() const;
    int step() const { return indice_Rotation; }
    QString outputName() const { return m_outputName; }

signals:
    // After each ended run.
    void finished();

private slots:
    void checkRotation();
    void readResultRotation();
    void finishedRotation(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void run(const QString &program, const QStringList &args, int waitMs,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    bool commandOver() const;
    void killHung();
    void applyOutputs();
    void mapTouchPanel();
    void reconfigureLabwc();
    void end();

    int indice_Rotation = 0;
    int m_rotationTarget = 0;
    QString m_outputRotation;
    bool m_rotationFinished = false;
    QString m_outputName;
    QString m_touchPanel;

    QProcess *m_processRotation = nullptr;
    QTimer *m_timerRotation = nullptr;
    TimerProcess *m_timerProcess = nullptr;
};
