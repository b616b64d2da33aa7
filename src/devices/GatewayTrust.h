// The trust anchor of the shutter gateway, which presents its own certificate on the local
// network: the authority that issued it (CERTIFICAT_CA, a PEM file under the data root; the
// chain must verify to it alone and the certificate name the gateway's address), or the
// certificate's SHA-256 fingerprint (CERTIFICAT_SHA256: only a certificate that matches it is
// accepted, and then its chain and name errors are forgiven, for it alone). Without either no
// request is sent.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

class QNetworkReply;
class QNetworkRequest;

class GatewayTrust
{
public:
    // From the module's key table; an anchor that cannot be used is logged and left out.
    static GatewayTrust fromConfig(const QHash<QString, QString> &values);

    bool isConfigured() const { return !m_authorities.isEmpty() || !m_fingerprint.isEmpty(); }

    // The request trusts the authority alone: never the system's store.
    void prepare(QNetworkRequest &request) const;
    // Forgives a pinned certificate's chain and name errors, and ends a reply whose
    // certificate is not the pinned one.
    void watch(QNetworkReply *reply) const;

    // The reason a reply was ended on purpose, on the reply as a property of this name.
    static constexpr char failureProperty[] = "gatewayFailure";

    // A fingerprint in hexadecimal, with or without colons: its 32 bytes, empty when it is not one.
    static QByteArray fingerprintFromText(const QString &text);
    // The errors a matching pin forgives: those of the chain and of the name.
    static bool isChainOrNameError(QSslError::SslError error);

private:
    QList<QSslCertificate> m_authorities;
    QByteArray m_fingerprint;
};
