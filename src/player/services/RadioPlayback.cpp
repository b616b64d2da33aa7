#include "RadioPlayback.h"

#include "BuildSettings.h"
#include "ChildObjects.h"
#include "PlayerLog.h"
#include "ProcessRunner.h"

#include <QTimer>
#include <QUrl>

namespace {
// The radio address comes from a downloaded file: only a stream address with a host is played.
bool isStreamAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("rtsp"));
}
} // namespace

RadioPlayback::Settings RadioPlayback::Settings::defaults()
{
    Settings settings;
    settings.program = QString::fromUtf8(BuildSettings::radioPlayer);
    settings.arguments
        = QString::fromUtf8(BuildSettings::radioPlayerArguments).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return settings;
}

RadioPlayback::RadioPlayback(QObject *parent)
    : QObject(parent)
    , m_settings(Settings::defaults())
{
    m_timerRadio = ChildObjects::makeTimer(this, 1000, ChildObjects::Shot::Repeating, "timerRadio");
    connect(m_timerRadio, &QTimer::timeout, this, &RadioPlayback::processRADIO);
    m_processRadio = ChildObjects::makeProcess(this, "processRadio");
    connect(m_processRadio, &QProcess::readyReadStandardOutput, this,
        &RadioPlayback::readResultCommandExecuteRadio);
    connect(m_processRadio, &QProcess::finished, this, &RadioPlayback::finishedExecuteRadio);
    // The radio counts as on only once its process runs; a failed start leaves it off.
    connect(m_processRadio, &QProcess::started, this, [this] { m_radioInprogress = true; });
    connect(m_processRadio, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            qCWarning(lcPlayer).noquote() << "RADIO: start failed:" << m_processRadio->errorString();
    });
}

RadioPlayback::~RadioPlayback()
{
    stopProcess();
}

void RadioPlayback::stopProcess()
{
    ChildObjects::endChild(m_processRadio, this);
}

void RadioPlayback::slotNomVideo(const QString &Nom)
{
    qCDebug(lcPlayer).noquote() << "slotNomVideo=" + Nom;
    if (m_radioInprogress) {
        qCDebug(lcPlayer) << "radioInprogress==true";
        if (Nom.contains(QLatin1String("http")) || Nom.contains(QLatin1String("rtsp"))) {
            memNomVideo = Nom;
            m_radioStep = 110;
            m_timerRadio->start();
        }
        return;
    }
    qCDebug(lcPlayer).noquote() << "memNomVideo=" + memNomVideo;
    qCDebug(lcPlayer).noquote() << "m_urlRadio=" + m_urlRadio;
    if (!m_urlRadio.isEmpty() && Nom != memNomVideo) {
        memNomVideo = Nom;
        m_radioStep = 0;
        m_timerRadio->start();
    }
}

void RadioPlayback::startRadio()
{
    if (!isStreamAddress(m_urlRadio)) {
        qCWarning(lcPlayer).noquote() << "RADIO: not a stream address, radio off:" << m_urlRadio;
        return;
    }
    ProcessRunner::start(
        m_processRadio, m_settings.program, m_settings.arguments + QStringList { m_urlRadio });
    // The start is followed through the process's signals; one that hangs is given up.
    QTimer::singleShot(1000, m_processRadio, [this] {
        if (m_processRadio->state() == QProcess::Starting) {
            qCWarning(lcPlayer) << "RADIO: start timed out";
            m_processRadio->kill();
        }
    });
}

void RadioPlayback::processRADIO()
{
    switch (m_radioStep) {
    case 0:
        if (m_processRadio->state() != QProcess::NotRunning) {
            qCDebug(lcPlayer) << "Fermeture du Qprocess RADIO";
            m_processRadio->terminate();
        }
        m_radioStep = 1;
        return;
    case 1:
        // The previous radio has not ended yet: make sure it does, and start on the next tick.
        if (m_processRadio->state() != QProcess::NotRunning) {
            m_processRadio->kill();
            return;
        }
        startRadio();
        m_radioStep = 100;
        return;
    case 110:
        m_radioInprogress = false;
        if (m_processRadio->state() != QProcess::NotRunning) {
            qCDebug(lcPlayer) << "Fermeture du Qprocess RADIO";
            m_processRadio->terminate();
        }
        m_timerRadio->stop();
        m_radioStep = 0;
        return;
    default:
        m_timerRadio->stop();
        m_radioStep = 0;
        return;
    }
}

void RadioPlayback::readResultCommandExecuteRadio()
{
    qCDebug(lcPlayer).noquote() << "Execute RADIO="
            + QString::fromLatin1(m_processRadio->readAllStandardOutput());
}

void RadioPlayback::finishedExecuteRadio(int, QProcess::ExitStatus)
{
    qCDebug(lcPlayer) << "Execute Radio->Finished";
    if (!m_radioInprogress)
        return;
    m_radioInprogress = false;
    m_radioStep = 0;
    m_timerRadio->start();
}
