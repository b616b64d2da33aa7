// The pure rules of the transfer worker, kept apart from the sockets and threads so that they
// can be checked case by case: error texts, download speed, proxy answers, the upload address
// and its check letters, form bodies and the two answer clean-ups of the player services.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QNetworkProxy>
#include <QPair>
#include <QString>

#include <optional>

namespace TransferRules {

// The part of a reply's error description after its last "/" (all of it without one).
QString errorTail(const QString &description);

// Bytes per second from the elapsed time and the announced size; past one second the time
// counts in whole seconds. 0 when either is 0.
qint64 downloadSpeed(qint64 elapsedMs, qint64 announcedSize);
// The speed as the status pair carries it: clamped to the 32-bit range.
int speedForStatus(qint64 speed);

// The thumbnail form of picture URLs asked for by the VANTO brand.
QString brandedUrlText(const QString &urlText, const QString &brand);

// A proxy answer "host:port" as an HTTP proxy; nothing for an empty answer, one that does not
// split into exactly two parts, or one without a host.
std::optional<QNetworkProxy> proxyFromAnswer(const QString &answer);

struct UploadIdentity
{
    QString dir;
    QString marque;
    QString modele;
    QString account;
    QString serial;
};

struct UploadTarget
{
    QString nameOnServer;
    QString uploadPath;
    QString base;
};

// Name on the server, destination folder and server base of an upload of the given type.
UploadTarget uploadTarget(int type, const QString &nameFileCloud, const QString &state,
    const UploadIdentity &identity, const QString &productionBase, const QDateTime &now);
// First four upper-case hexadecimal digits of the SHA-1 of the UTF-8 text.
QString uploadCheck(const QString &text);
// The whole upload address, its destination folder percent-encoded as a query value (so that
// it can neither end the query nor add items) and the check computed over the text as sent.
QString uploadUrlText(const UploadTarget &target, const QTime &time);
// A file name safe inside the quoted filename of a Content-Disposition line.
QString dispositionFileName(const QString &name);

// application/x-www-form-urlencoded body, names and values fully percent-encoded.
QByteArray formBody(const QList<QPair<QString, QString>> &fields);

// Image path of a price answer ("..\/lubox..." JSON text); nothing when the marker is absent.
std::optional<QString> priceImagePath(const QString &answer);

// The scent-diffuser service wraps its status answer in one brace too many; this undoes it.
QByteArray patchScentStatus(QByteArray answer);

// The ticket service base for a main server base.
QString ticketBase(const QString &mainBase, const QString &developmentHost, const QString &productionBase,
    const QString &developmentBase);

} // namespace TransferRules
