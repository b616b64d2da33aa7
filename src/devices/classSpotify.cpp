#include "classSpotify.h"

#include "ChildObjects.h"
#include "DeviceSettings.h"
#include "DevicesLog.h"
#include "OutsideText.h"
#include "ProcessRunner.h"

#include <QDebug>
#include <QMetaType>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {
const QStringList kArguments { QStringLiteral("--no-daemon") };
}

classSpotify::classSpotify(QObject *parent)
    : QObject(parent)
{
    m_process = ChildObjects::makeProcess(this, "processSpotify");
    // Only its standard output is read: what it writes on the other would pile up unread.
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_restartTimer = ChildObjects::makeTimer(
        this, 0, ChildObjects::Shot::Single, &classSpotify::startSpotify, "spotifyRestartTimer");
    connect(
        m_process, &QProcess::readyReadStandardOutput, this, &classSpotify::readResultCommandExecuteSpotify);
    connect(m_process, &QProcess::finished, this, &classSpotify::finishedExecuteSpotify);
    connect(m_process, &QProcess::started, this, [this] { m_runTime.start(); });
    // A receiver that cannot be started gives no end to restart from: it stays off.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            qCWarning(lcDevices).noquote()
                << "startSpotify: demarrage impossible --" << OutsideText::forLog(m_process->errorString());
    });
    startSpotify();
}

classSpotify::~classSpotify()
{
    m_restartTimer->stop();
    ChildObjects::endChild(m_process, this);
}

void classSpotify::registerType()
{
    qRegisterMetaType<classSpotify *>("classSpotify*");
}

void classSpotify::startSpotify()
{
    const QString program = DeviceSettings::musicReceiver().program;
    qCDebug(lcDevices).noquote() << "startSpotify-->" + program + QLatin1Char(' ')
            + kArguments.join(QLatin1Char(' '));
    ProcessRunner::start(m_process, program, kArguments);
}

void classSpotify::finishedExecuteSpotify(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    Q_UNUSED(exitStatus)
    qCDebug(lcDevices).noquote() << "Execute Spotify->Finished";
    const DeviceSettings::MusicReceiver settings = DeviceSettings::musicReceiver();
    const bool quick = m_runTime.isValid() && m_runTime.elapsed() < settings.shortRunMs;
    m_runTime.invalidate();
    m_quickExits = quick ? m_quickExits + 1 : 0;
    if (m_quickExits < 2) {
        startSpotify();
        return;
    }
    // 1 s after the second quick exit in a row, doubling after each further one.
    qint64 delay = settings.firstDelayMs;
    for (int i = 2; i < m_quickExits && delay < settings.maxDelayMs; ++i)
        delay *= 2;
    delay = std::min<qint64>(delay, settings.maxDelayMs);
    qCDebug(lcDevices).noquote() << "startSpotify: arrets rapides repetes -- redemarrage dans" << delay
                                 << "ms";
    m_restartTimer->start(int(delay));
}

void classSpotify::readResultCommandExecuteSpotify()
{
    QByteArray bytes = m_process->readAllStandardOutput();
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString text = QString::fromLatin1(bytes);
    qCDebug(lcDevices).noquote() << "Execute Spotify=" + OutsideText::forLog(text);
    static const QRegularExpression title(QStringLiteral("(<([^>]+)>)"));
    const QRegularExpressionMatch match = title.match(text);
    if (match.hasMatch())
        qCDebug(lcDevices).noquote() << "Titre de la chanson:" + OutsideText::forLog(match.captured(1));
}
