#include "classDenonAmplifier.h"

#include "ChildObjects.h"
#include "Clock.h"
#include "DeviceSettings.h"
#include "DevicesLog.h"
#include "OutsideText.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <QtGlobal>

namespace {

constexpr int kMaxVolume = 97;
// The amplifier's answers are a few hundred bytes; past this an answer is not one.
constexpr qint64 kAnswerLimit = 64 * 1024;

QString &defaultHostSetting()
{
    static QString host;
    return host;
}

} // namespace

classDenonAmplifier::classDenonAmplifier(const QString &host, quint16 port, QObject *parent)
    : QObject(parent)
    , host(host)
    , port(port)
{
    using ChildObjects::makeTimer;
    using ChildObjects::Shot;
    const DeviceSettings::AmplifierPeriods periods = DeviceSettings::amplifierPeriods();
    m_network = new QNetworkAccessManager(this);
    // The amplifier sits on the local network, where no proxy reaches.
    m_network->setProxy(QNetworkProxy::NoProxy);
    m_sendTimer
        = makeTimer(this, periods.sendDelayMs, Shot::Single, &classDenonAmplifier::onSendVolumeTimeout);
    m_holdTimer = makeTimer(this, periods.holdRepeatMs, Shot::Repeating, &classDenonAmplifier::onHoldTick);
    m_graceTimer
        = makeTimer(this, periods.holdGraceMs, Shot::Single, &classDenonAmplifier::onUserAdjustGraceTimeout);
    m_pollTimer = makeTimer(this, periods.pollMs, Shot::Repeating, &classDenonAmplifier::onPollTick);
    qCDebug(lcDevices).noquote()
        << "[Denon] Contrôleur créé pour"
        << QStringLiteral("http://%1:%2").arg(OutsideText::forLog(host, 256)).arg(port);
}

classDenonAmplifier::classDenonAmplifier(QObject *parent)
    : classDenonAmplifier(defaultHost(), DeviceSettings::amplifierPort(), parent)
{ }

classDenonAmplifier::~classDenonAmplifier()
{
    m_holdTimer->stop();
    stopPolling();
    // No answer may reach an object that is going away.
    const QList<QNetworkReply *> replies = m_network->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies) {
        reply->disconnect(this);
        reply->abort();
    }
}

QString classDenonAmplifier::defaultHost()
{
    return defaultHostSetting();
}
void classDenonAmplifier::setDefaultHost(const QString &host)
{
    defaultHostSetting() = host;
}

bool classDenonAmplifier::sendPending() const
{
    return m_sendTimer->isActive() || m_volumeSendsInFlight > 0;
}

QUrl classDenonAmplifier::baseUrl() const
{
    if (host.isEmpty())
        return {};
    // Set as a host, not pasted into the address: a page's text cannot add a path or a user.
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host, QUrl::StrictMode);
    url.setPort(port);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

// ---- Volume and mute -------------------------------------------------------------------------

void classDenonAmplifier::storeVolume(qint64 percent)
{
    const int clamped = int(qBound(qint64(0), percent, qint64(kMaxVolume)));
    if (clamped != m_volume) {
        m_volume = clamped;
        emit volumeChanged(m_volume);
    }
}

void classDenonAmplifier::setVolume(int percent)
{
    ++m_localChanges;
    storeVolume(percent);
    m_sendTimer->start();
}

// 64 bits: a page's step may be as large as an int holds.
void classDenonAmplifier::stepUp(int step)
{
    ++m_localChanges;
    storeVolume(qint64(m_volume) + step);
    m_sendTimer->start();
}

void classDenonAmplifier::stepDown(int step)
{
    ++m_localChanges;
    storeVolume(qint64(m_volume) - step);
    m_sendTimer->start();
}

void classDenonAmplifier::holdStep()
{
    ++m_localChanges;
    storeVolume(qint64(m_volume) + (m_holdDirection == Up ? 1 : -1));
    m_sendTimer->start();
}

void classDenonAmplifier::startHold(Direction dir)
{
    m_holdTimer->stop();
    m_graceTimer->stop();
    m_userAdjusting = true;
    m_holdDirection = dir;
    holdStep();
    m_holdTimer->start();
}

void classDenonAmplifier::onHoldTick()
{
    holdStep();
}

void classDenonAmplifier::stopHold()
{
    m_holdTimer->stop();
    m_graceTimer->start();
}

void classDenonAmplifier::onUserAdjustGraceTimeout()
{
    m_userAdjusting = false;
}

void classDenonAmplifier::toggleMute()
{
    setMuted(!m_muted);
}

void classDenonAmplifier::setMuted(bool muted)
{
    ++m_localChanges;
    m_muted = muted;
    sendSetConfig(muted ? QStringLiteral("<MainZone><Mute>1</Mute></MainZone>")
                        : QStringLiteral("<MainZone><Mute>2</Mute></MainZone>"),
        false);
    emit muteChanged(m_muted);
}

void classDenonAmplifier::onSendVolumeTimeout()
{
    // While muted the amplifier keeps its level; unmuting does not resend it.
    if (m_muted)
        return;
    sendSetConfig(QStringLiteral("<MainZone><Volume>%1</Volume></MainZone>").arg(m_volume * 10), true);
}

// ---- Requests --------------------------------------------------------------------------------

namespace {

// Every request gives up after the transfer timeout without traffic, and after a deadline in any
// case, so that a trickling answer cannot hold the one poll slot for ever; an answer past the
// size limit is cut.
QNetworkReply *getBounded(QNetworkAccessManager *network, const QUrl &url, bool *tooLongLogged)
{
    const DeviceSettings::AmplifierPeriods periods = DeviceSettings::amplifierPeriods();
    QNetworkRequest request(url);
    request.setTransferTimeout(periods.requestTimeoutMs);
    QNetworkReply *reply = network->get(request);
    QTimer::singleShot(periods.requestDeadlineMs, reply, [reply] { reply->abort(); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, tooLongLogged, url] {
        if (reply->bytesAvailable() <= kAnswerLimit)
            return;
        if (!*tooLongLogged) {
            qCWarning(lcDevices).noquote()
                << "[Denon] Réponse de plus de" << kAnswerLimit
                << "octets abandonnée:" << OutsideText::forLog(url.toString(), 256);
            *tooLongLogged = true;
        }
        reply->abort();
    });
    return reply;
}

} // namespace

void classDenonAmplifier::sendSetConfig(const QString &data, bool volume)
{
    QUrl url = baseUrl();
    if (!url.isValid()) {
        const QString reason = host.isEmpty() ? QStringLiteral("Aucune adresse d'amplificateur")
                                              : QStringLiteral("Adresse d'amplificateur invalide");
        qCWarning(lcDevices).noquote() << "[Denon] Erreur set_config:" << reason;
        emit connectionError(reason);
        return;
    }
    url.setPath(QStringLiteral("/ajax/globals/set_config"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("type"), QStringLiteral("12"));
    query.addQueryItem(QStringLiteral("data"), data);
    url.setQuery(query);

    QNetworkReply *reply = getBounded(m_network, url, &m_tooLongLogged);
    if (volume)
        ++m_volumeSendsInFlight;
    connect(reply, &QNetworkReply::finished, this, [this, reply, volume] {
        if (volume)
            --m_volumeSendsInFlight;
        if (reply->error() != QNetworkReply::NoError) {
            const QString reason = reply->errorString();
            qCWarning(lcDevices).noquote() << "[Denon] Erreur set_config:" << OutsideText::forLog(reason);
            emit connectionError(reason);
        }
        reply->deleteLater();
    });
}

// ---- Polling ---------------------------------------------------------------------------------

void classDenonAmplifier::startPolling(int intervalMs)
{
    m_pollInterval = intervalMs;
    ++m_pollStarts;
    // A retarget: whatever the old target still answers is stale.
    ++m_localChanges;
    if (QNetworkReply *old = m_pollReply.data()) {
        m_pollReply.clear();
        old->abort();
    }
    m_pollTimer->setInterval(intervalMs > 0 ? intervalMs : DeviceSettings::amplifierPeriods().pollMs);
    onPollTick();
    m_pollTimer->start();
}

void classDenonAmplifier::stopPolling()
{
    m_pollTimer->stop();
}

void classDenonAmplifier::onPollTick()
{
    // One poll at a time: an amplifier that is off must not pile requests up.
    if (m_pollReply)
        return;
    QUrl url = baseUrl();
    if (!url.isValid())
        return;
    url.setPath(QStringLiteral("/ajax/globals/get_config"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("type"), QStringLiteral("12"));
    query.addQueryItem(QStringLiteral("_"), QString::number(Clock::currentMSecsSinceEpoch()));
    url.setQuery(query);

    QNetworkReply *reply = getBounded(m_network, url, &m_tooLongLogged);
    m_pollReply = reply;
    const quint64 issuedAt = m_localChanges;
    connect(
        reply, &QNetworkReply::finished, this, [this, reply, issuedAt] { onPollAnswer(reply, issuedAt); });
}

void classDenonAmplifier::onPollAnswer(QNetworkReply *reply, quint64 issuedAt)
{
    reply->deleteLater();
    if (m_pollReply == reply)
        m_pollReply.clear();
    if (reply->error() != QNetworkReply::NoError)
        return;
    m_tooLongLogged = false;
    const QString body = QString::fromUtf8(reply->readAll());

    static const QRegularExpression volumeExpression(
        QStringLiteral("<MainZone>[\\s\\S]*?<Volume>(\\d+)</Volume>"));
    static const QRegularExpression muteExpression(QStringLiteral("<MainZone>[\\s\\S]*?<Mute>(\\d+)</Mute>"));
    const QRegularExpressionMatch volumeMatch = volumeExpression.match(body);
    if (!volumeMatch.hasMatch())
        return;
    // Digits past an int are no volume (not a drop to 0).
    bool fits = false;
    const int deviceValue = volumeMatch.captured(1).toInt(&fits);
    if (!fits)
        return;
    // Tenths of a percent, halves away from zero (the value has no sign).
    const int percent = int(qMin((qint64(deviceValue) + 5) / 10, qint64(kMaxVolume)));
    const QRegularExpressionMatch muteMatch = muteExpression.match(body);
    const bool mutedNow = muteMatch.hasMatch() && muteMatch.captured(1).toInt() == 1;

    // The user's change wins over what the amplifier said before it: an answer to a poll issued
    // before the last change or retarget, or arriving while a send waits, is dropped.
    if (m_userAdjusting || issuedAt != m_localChanges || sendPending())
        return;
    if (percent != m_volume) {
        m_volume = percent;
        emit volumeChanged(m_volume);
    }
    if (mutedNow != m_muted) {
        m_muted = mutedNow;
        emit muteChanged(m_muted);
    }
}
