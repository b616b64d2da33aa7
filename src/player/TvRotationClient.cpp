#include "TvRotationClient.h"

#include "BuildSettings.h"
#include "PlayerLog.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

TvRotationClient::TvRotationClient(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_address(defaultAddress())
    , m_preSharedKey(defaultPreSharedKey())
{ }

TvRotationClient::~TvRotationClient() = default;

// Build settings; by default the program runs on the TV itself.
QString TvRotationClient::defaultAddress()
{
    return QString::fromLatin1(BuildSettings::tvAddress);
}

QString TvRotationClient::defaultPreSharedKey()
{
    return QString::fromLatin1(BuildSettings::tvPreSharedKey);
}

QByteArray TvRotationClient::rotationBody(int rotation)
{
    QJsonObject params;
    params.insert(QStringLiteral("rotation"), rotation);
    QJsonObject body;
    body.insert(QStringLiteral("id"), 102);
    body.insert(QStringLiteral("method"), QStringLiteral("setScreenRotation"));
    body.insert(QStringLiteral("params"), QJsonArray { params });
    body.insert(QStringLiteral("version"), QStringLiteral("1.0"));
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}

void TvRotationClient::setScreenRotation(int rotation)
{
    QNetworkRequest request(QUrl(QStringLiteral("http://") + m_address + QStringLiteral("/sony/video")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("X-Auth-PSK", m_preSharedKey.toUtf8());
    // An unreachable TV must not leave one pending reply per rebuild.
    request.setTransferTimeout(m_transferTimeout);
    qCDebug(lcPlayer).noquote() << "setScreenRotation: rotation=" + QString::number(rotation)
            + " address=" + m_address + " key length=" + QString::number(m_preSharedKey.size());

    QNetworkReply *reply = m_network->post(request, rotationBody(rotation));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { logSonyReply(reply); });
}

void TvRotationClient::logSonyReply(QNetworkReply *reply)
{
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (ok)
        qCDebug(lcPlayer).noquote() << "Réponse:" << QString::fromUtf8(reply->readAll());
    else
        qCWarning(lcPlayer).noquote() << "Erreur:" << reply->errorString();
    reply->deleteLater();
    emit replyLogged(ok);
}
