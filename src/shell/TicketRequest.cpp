#include "TicketRequest.h"

#include "OutsideText.h"
#include "ShellLog.h"
#include "ShellSettings.h"

#include <QBuffer>
#include <QFont>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

namespace TicketRequest {

namespace {
bool acceptedLength(const QString &payload)
{
    if (payload.size() <= ShellSettings::maxPrintPayload())
        return true;
    qCWarning(lcShell).noquote() << "Requête d'impression refusée, trop longue:" << payload.size()
                                 << "caractères";
    return false;
}

// Decoded twice, each pass logged as it stands.
QString decodedTwice(const QString &payload)
{
    const QString first = percentDecoded(payload);
    qCDebug(lcShell).noquote() << "First decoded string:" << OutsideText::forLog(first);
    const QString second = percentDecoded(first);
    qCDebug(lcShell).noquote() << "Second decoded string:" << OutsideText::forLog(second);
    return second;
}

QFont ticketFont(int pointSize)
{
    QFont font;
    // Liberation Sans has Arial's metrics, for a box without Arial.
    font.setFamilies({ QStringLiteral("Arial"), QStringLiteral("Liberation Sans") });
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}
} // namespace

QString percentDecoded(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

QStringList decodeTicketUrl(const QString &payload)
{
    if (!acceptedLength(payload))
        return {};
    const QString json = decodedTwice(payload);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCDebug(lcShell).noquote() << "Failed to parse JSON.";
        return {};
    }
    qCDebug(lcShell).noquote() << "Parsed JSON object:"
                               << OutsideText::forLog(document.toJson(QJsonDocument::Compact));
    // A document that is not an object gives three empty fields.
    const QJsonObject object = document.object();
    const QString number = object.value(QStringLiteral("number")).toString();
    const QString waiting = object.value(QStringLiteral("waiting")).toString();
    const QString name = object.value(QStringLiteral("name")).toString();
    qCDebug(lcShell).noquote() << "Number:" << OutsideText::forLog(number);
    qCDebug(lcShell).noquote() << "Waiting:" << OutsideText::forLog(waiting);
    qCDebug(lcShell).noquote() << "Name:" << OutsideText::forLog(name);
    return { number, waiting, name };
}

QImage decodeImagePayload(const QString &payload)
{
    if (!acceptedLength(payload))
        return {};
    QByteArray bytes = QByteArray::fromBase64(decodedTwice(payload).toLatin1());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(ShellSettings::pictureAllocationLimitMb());
    const QImage picture = reader.read();
    if (picture.isNull()) {
        qCDebug(lcShell).noquote() << "Erreur lors du chargement bas64 de l'image";
        return {};
    }
    qCDebug(lcShell).noquote() << "Sauvegarde de l'image depuis base64";
    return picture;
}

QList<TicketLine> ticketLines(const QString &number, const QString &waiting, const QString &name)
{
    const int w = ticketWidth;
    const int h = ticketHeight;
    // The last rectangle starts at two thirds and is half the height high: it reaches past the
    // bottom edge, so its text sits below the middle of the last third.
    QList<TicketLine> lines { { QStringLiteral("N°") + number, 30, QRect(0, h / 3, w, h / 3) } };
    if (!name.isEmpty())
        lines.append({ name, 10, QRect(0, h / 2, w, h / 2) });
    if (!waiting.isEmpty())
        lines.append({ QStringLiteral("Attente: ") + waiting + QStringLiteral("min"), 10,
            QRect(0, int(h / 1.5), w, h / 2) });
    return lines;
}

QImage ticketPicture(const QString &number, const QString &waiting, const QString &name)
{
    QImage picture(ticketWidth, ticketHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    for (const TicketLine &line : ticketLines(number, waiting, name)) {
        painter.setFont(ticketFont(line.pointSize));
        painter.drawText(line.rect, Qt::AlignCenter, line.text);
    }
    painter.end();
    return picture;
}

QImage printablePicture(const QImage &picture)
{
    // Both mirrors are an exact half turn, with no smoothing.
    QImage turned = picture.mirrored(true, true);
    turned.setDotsPerMeterX(8031);
    turned.setDotsPerMeterY(8031);
    return turned;
}

QString ticketPrinter(const QStringList &printerNames)
{
    for (const QString &name : printerNames) {
        if (name.contains(QLatin1String("SANEI"), Qt::CaseInsensitive))
            return name;
    }
    return QString();
}

QStringList lpArguments(const QString &printer, const QString &media, const QString &file)
{
    return { QStringLiteral("-d"), printer, QStringLiteral("-o"), media, QStringLiteral("-o"),
        QStringLiteral("fit-to-page"), file };
}

} // namespace TicketRequest
