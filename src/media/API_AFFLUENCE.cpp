#include "API_AFFLUENCE.h"

#include "MediaLog.h"
#include "OutsideText.h"
#include "ReplyLimits.h"
#include "RequestSetup.h"
#include "WidgetSettings.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

API_AFFLUENCE::API_AFFLUENCE(QObject *parent, int refreshMs)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    m_refreshTimer.setInterval(refreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &API_AFFLUENCE::GuideRecupInfo);
}

API_AFFLUENCE::~API_AFFLUENCE()
{
    abandonPending();
}

void API_AFFLUENCE::setIdGroup(const QString &value)
{
    if (value.isEmpty() || value == m_idGroup)
        return;
    m_idGroup = value;
    emit idGroupChanged();
    // The refresh timer starts when this request ends, so two requests never overlap.
    infoAffluencePost(value);
}

void API_AFFLUENCE::setPourcentAffluence(const QString &value)
{
    m_pourcentAffluence = value;
    emit pourcentAffluenceChanged();
}

void API_AFFLUENCE::setColorAffluence(const QString &value)
{
    m_colorAffluence = value;
    emit colorAffluenceChanged();
}

void API_AFFLUENCE::setTextAffluence(const QString &value)
{
    m_textAffluence = value;
    emit textAffluenceChanged();
}

QByteArray API_AFFLUENCE::requestBody(const QString &idGroup)
{
    return QByteArrayLiteral("affichage=") + QUrl::toPercentEncoding(QStringLiteral("getDataAffluence"))
        + QByteArrayLiteral("&idEnsemble=") + QUrl::toPercentEncoding(idGroup);
}

void API_AFFLUENCE::GuideRecupInfo()
{
    infoAffluencePost(m_idGroup);
}

void API_AFFLUENCE::abandonPending()
{
    if (!m_pending)
        return;
    // Its end must neither clear the newer request nor start the refresh timer.
    QNetworkReply *old = m_pending;
    m_pending = nullptr;
    disconnect(old, nullptr, this, nullptr);
    old->abort();
    old->deleteLater();
}

void API_AFFLUENCE::infoAffluencePost(const QString &idGroup)
{
    m_errorMessage.clear();
    m_colorAffluence.clear();
    m_pourcentAffluence.clear();
    m_textAffluence.clear();
    m_refreshTimer.stop();

    QString base = WidgetSettings::affluenceBase();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + QStringLiteral("/BackEnd/"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("multipart/form-data"));
    request.setTransferTimeout(WidgetSettings::requestTimeoutMs());

    // Only the proxy: this service's requests keep the TLS default.
    RequestSetup::Options options;
    options.lookup = RequestSetup::ProxyLookup::ByHost;
    options.platformTls = false;
    options.log = lcMedia;
    RequestSetup::apply(request, *m_manager, options);

    abandonPending();
    m_pending = m_manager->post(request, requestBody(idGroup));
    ReplyLimits::apply(m_pending, QStringLiteral("affluence"));
    // The answer is read once whole: a body that arrives in pieces is never parsed half-way.
    connect(m_pending, &QNetworkReply::finished, this, &API_AFFLUENCE::onInfoAffluencePostAnswer);
    connect(m_pending, &QNetworkReply::finished, this, &API_AFFLUENCE::onInfoAffluencePostFinish);
}

void API_AFFLUENCE::onInfoAffluencePostAnswer()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_pending)
        return;
    const QByteArray bytes = reply->readAll();
    if (reply->error() != QNetworkReply::NoError) {
        qCDebug(lcMedia) << "Error recept Post Json!!!!!";
        return;
    }
    const QString text = QString::fromUtf8(bytes);
    if (!text.contains(QLatin1String("affluenceTempsReelEnPourcentage")))
        return;
    qCDebug(lcMedia).noquote() << QStringLiteral("Recept Post Json:") << OutsideText::forLog(text, 512);
    const QJsonObject answer = QJsonDocument::fromJson(bytes).object();
    m_errorMessage = answer.value(QLatin1String("messageErreur")).toString();
    const int percent = answer.value(QLatin1String("affluenceTempsReelEnPourcentage")).toInt();
    setPourcentAffluence(QString::number(percent / 100.0, 'g', 2));
    setTextAffluence(QString::number(answer.value(QLatin1String("affluenceTempsReel")).toInt()));
    setColorAffluence(answer.value(QLatin1String("couleurHexa")).toString());
}

void API_AFFLUENCE::onInfoAffluencePostFinish()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_pending)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        const QString error = reply->errorString();
        qCDebug(lcMedia).noquote() << QStringLiteral("Post failed Command: ")
                + error.mid(error.lastIndexOf(QLatin1Char('/')) + 1);
    } else {
        qCDebug(lcMedia) << "Post Command finished: ";
    }
    m_pending = nullptr;
    reply->deleteLater();
    m_refreshTimer.start();
}
