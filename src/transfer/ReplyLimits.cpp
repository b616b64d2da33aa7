#include "ReplyLimits.h"

#include "TransferLog.h"
#include "TransferSettings.h"

#include <QDebug>
#include <QNetworkReply>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <memory>

namespace {
const char kOversized[] = "luboxOversized";
} // namespace

void ReplyLimits::apply(QNetworkReply *reply, const QString &kind)
{
    apply(reply, kind, TransferSettings::answerLimitBytes(), TransferSettings::requestDeadlineMs());
}

void ReplyLimits::apply(QNetworkReply *reply, const QString &kind, qint64 limitBytes, int deadlineMs)
{
    if (!reply)
        return;
    if (limitBytes > 0) {
        auto received = std::make_shared<qint64>(0);
        // The declared length as soon as the headers are in, then what has come so far.
        auto check = [reply, kind, limitBytes, received] {
            bool known = false;
            const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            const qint64 come = std::max(*received, reply->bytesAvailable());
            if ((!known || declared <= limitBytes) && come <= limitBytes)
                return;
            if (reply->property(kOversized).toBool() || !reply->isRunning())
                return;
            qCWarning(lcTransfer).noquote()
                << QStringLiteral("Réponse %1 trop longue (plus de %2 octets), requête abandonnée")
                       .arg(kind)
                       .arg(limitBytes);
            reply->setProperty(kOversized, true);
            reply->abort();
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, check);
        QObject::connect(reply, &QIODevice::readyRead, reply, check);
        QObject::connect(
            reply, &QNetworkReply::downloadProgress, reply, [received, check](qint64 bytes, qint64) {
                *received = std::max(*received, bytes);
                check();
            });
    }
    if (deadlineMs > 0) {
        QTimer::singleShot(deadlineMs, reply, [reply, kind, deadlineMs] {
            if (!reply->isRunning())
                return;
            qCWarning(lcTransfer).noquote()
                << QStringLiteral("Requête %1 abandonnée après %2 ms").arg(kind).arg(deadlineMs);
            reply->abort();
        });
    }
}

bool ReplyLimits::oversized(const QNetworkReply *reply)
{
    return reply && reply->property(kOversized).toBool();
}
