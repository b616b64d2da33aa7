#include "TransferRules.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QUrl>

#include <limits>

namespace TransferRules {

QString errorTail(const QString &description)
{
    const int slash = description.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? description : description.mid(slash + 1);
}

qint64 downloadSpeed(qint64 elapsedMs, qint64 announcedSize)
{
    if (elapsedMs == 0 || announcedSize == 0)
        return 0;
    if (elapsedMs > 1000)
        return announcedSize / (elapsedMs / 1000);
    return (announcedSize / elapsedMs) * 1000;
}

int speedForStatus(qint64 speed)
{
    if (speed > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (speed < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(speed);
}

QString brandedUrlText(const QString &urlText, const QString &brand)
{
    if (brand != QLatin1String("VANTO") || !urlText.contains(QLatin1String(".png")))
        return urlText;
    QString text = urlText;
    text.replace(QLatin1String(".png"), QLatin1String(".png?minia=true"));
    return text;
}

std::optional<QNetworkProxy> proxyFromAnswer(const QString &answer)
{
    if (answer.isEmpty())
        return std::nullopt;
    const QStringList parts = answer.split(QLatin1Char(':'));
    if (parts.size() != 2 || parts.at(0).isEmpty())
        return std::nullopt;
    return QNetworkProxy(QNetworkProxy::HttpProxy, parts.at(0), parts.at(1).toUShort());
}

UploadTarget uploadTarget(int type, const QString &nameFileCloud, const QString &state,
    const UploadIdentity &identity, const QString &productionBase, const QDateTime &now)
{
    UploadTarget target;
    switch (type) {
    case 0:
        target.nameOnServer = identity.marque + QLatin1Char('-') + identity.modele + QLatin1Char('-')
            + identity.account + QLatin1Char('-') + identity.serial + QLatin1Char('-')
            + now.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss_")) + state + QStringLiteral(".txt");
        target.uploadPath = QStringLiteral("Reports/");
        target.base = identity.dir;
        break;
    case 1:
        target.nameOnServer = nameFileCloud;
        target.uploadPath = QStringLiteral("lu_") + identity.account + QLatin1Char('/') + identity.serial
            + QLatin1Char('/');
        target.base = identity.dir;
        break;
    default: {
        const int slash = nameFileCloud.lastIndexOf(QLatin1Char('/'));
        target.nameOnServer = nameFileCloud.mid(slash + 1);
        target.uploadPath = slash < 0 ? QString() : nameFileCloud.left(slash + 1);
        target.base = type == 3 ? productionBase + QStringLiteral("lubox/") : identity.dir;
        break;
    }
    }
    return target;
}

QString uploadCheck(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper())
        .left(4);
}

QString uploadUrlText(const UploadTarget &target, const QTime &time)
{
    const QString text = target.base + QStringLiteral("upload.php?Upload_Path=")
        + QString::fromLatin1(QUrl::toPercentEncoding(target.uploadPath, "/")) + QStringLiteral("&Time=")
        + time.toString(QStringLiteral("hhmmss"));
    return text + QStringLiteral("&CHK=") + uploadCheck(text);
}

QString dispositionFileName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char('_');
    }
    return safe;
}

QByteArray formBody(const QList<QPair<QString, QString>> &fields)
{
    QByteArray body;
    for (const auto &field : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    return body;
}

std::optional<QString> priceImagePath(const QString &answer)
{
    if (!answer.contains(QLatin1String("..\\/lubox")))
        return std::nullopt;
    QString path = answer;
    path.remove(QLatin1Char('\\'));
    path.remove(QLatin1String("\n\".."));
    path.remove(QLatin1Char('"'));
    return path;
}

QByteArray patchScentStatus(QByteArray answer)
{
    answer.replace(QByteArrayLiteral("{\"slots\""), QByteArrayLiteral("\"slots\""));
    answer.replace(QByteArrayLiteral("}}}}}"), QByteArrayLiteral("}}}}"));
    return answer;
}

QString ticketBase(const QString &mainBase, const QString &developmentHost, const QString &productionBase,
    const QString &developmentBase)
{
    if (!developmentHost.isEmpty() && mainBase.contains(developmentHost))
        return developmentBase;
    return productionBase;
}

} // namespace TransferRules
