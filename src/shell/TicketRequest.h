// The print requests of a touch web application as plain rules: the queue ticket's fields decoded
// from the text after "ticket=", the picture decoded from the text after "image=", the ticket's
// drawing, the printer chosen among the system's and the lp arguments.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace TicketRequest {

// One pass of the request's decoding: the text's UTF-8 bytes with every %XX replaced by its byte,
// read as UTF-8 ("+" stays).
QString percentDecoded(const QString &text);

// The ticket's number, waiting time and name from the JSON object the payload holds once decoded
// twice; empty when it is not JSON or too long (ShellSettings::maxPrintPayload). A member that is
// missing or not a string gives an empty field.
QStringList decodeTicketUrl(const QString &payload);

// The picture the payload holds once decoded twice (standard base64 of a PNG); null when it is too
// long, not a PNG or larger in memory than ShellSettings::pictureAllocationLimitMb.
QImage decodeImagePayload(const QString &payload);

// One text of the ticket: drawn centred in its rectangle.
struct TicketLine
{
    QString text;
    int pointSize = 0;
    QRect rect;
};
// The ticket is 240 by 90 pixels.
inline constexpr int ticketWidth = 240;
inline constexpr int ticketHeight = 90;
// "N°" and the number, always; the name and "Attente: <waiting>min" when not empty.
QList<TicketLine> ticketLines(const QString &number, const QString &waiting, const QString &name);
// The ticket drawn black on white, upright (the printer gets it turned).
QImage ticketPicture(const QString &number, const QString &waiting, const QString &name);

// The picture as the printer takes it: turned by 180 degrees, at 8031 dots per metre.
QImage printablePicture(const QImage &picture);

// The first printer whose name holds "SANEI" in any letter case; empty when none does.
QString ticketPrinter(const QStringList &printerNames);

// lp's arguments for one print of file on printer; media is "media=w576h240" or "media=w576h480".
QStringList lpArguments(const QString &printer, const QString &media, const QString &file);

} // namespace TicketRequest
