#include "GatewayTrust.h"

#include "DevicesLog.h"
#include "PathResolver.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>

namespace {
QByteArray sha256Of(const QSslCertificate &certificate)
{
    return certificate.isNull() ? QByteArray() : certificate.digest(QCryptographicHash::Sha256);
}
} // namespace

GatewayTrust GatewayTrust::fromConfig(const QHash<QString, QString> &values)
{
    GatewayTrust trust;
    const QString authorityFile = values.value(QStringLiteral("CERTIFICAT_CA")).trimmed();
    if (!authorityFile.isEmpty()) {
        const QString path = resolvePath(authorityFile);
        trust.m_authorities
            = QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
        if (trust.m_authorities.isEmpty())
            qCWarning(lcDevices).noquote() << "[Tahoma] CERTIFICAT_CA illisible ou sans certificat :" << path;
    }
    const QString fingerprintText = values.value(QStringLiteral("CERTIFICAT_SHA256"));
    if (!fingerprintText.trimmed().isEmpty()) {
        trust.m_fingerprint = fingerprintFromText(fingerprintText);
        if (trust.m_fingerprint.isEmpty())
            qCWarning(lcDevices).noquote()
                << "[Tahoma] CERTIFICAT_SHA256 invalide (64 chiffres hexadecimaux attendus) -- ignore";
    }
    return trust;
}

QByteArray GatewayTrust::fingerprintFromText(const QString &text)
{
    QString hex = text.trimmed();
    hex.remove(QLatin1Char(':'));
    static const QRegularExpression sha256Hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (!sha256Hex.match(hex).hasMatch())
        return {};
    return QByteArray::fromHex(hex.toLatin1());
}

bool GatewayTrust::isChainOrNameError(QSslError::SslError error)
{
    switch (error) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
    case QSslError::InvalidCaCertificate:
    case QSslError::PathLengthExceeded:
    case QSslError::HostNameMismatch:
        return true;
    default:
        return false;
    }
}

void GatewayTrust::prepare(QNetworkRequest &request) const
{
    QSslConfiguration tls = request.sslConfiguration();
    // Set explicitly, the list replaces the system's store (empty with a pin alone: then every
    // certificate reaches the pin check below).
    tls.setCaCertificates(m_authorities);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
}

void GatewayTrust::watch(QNetworkReply *reply) const
{
    if (m_fingerprint.isEmpty())
        return;
    const QByteArray pin = m_fingerprint;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply, pin](const QList<QSslError> &errors) {
        if (sha256Of(reply->sslConfiguration().peerCertificate()) != pin)
            return;
        for (const QSslError &error : errors) {
            if (!isChainOrNameError(error.error()))
                return;
        }
        reply->ignoreSslErrors(errors);
    });
    // A certificate that verified against the authority must still be the pinned one.
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [reply, pin] {
        if (sha256Of(reply->sslConfiguration().peerCertificate()) == pin)
            return;
        reply->setProperty(failureProperty, QStringLiteral("Certificat different de CERTIFICAT_SHA256"));
        reply->abort();
    });
}
