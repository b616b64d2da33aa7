#include "PointerToolOutput.h"

#include <QString>

namespace PointerToolOutput {

namespace {
int numberAfter(const QString &text, QLatin1String label)
{
    const qsizetype at = text.indexOf(label);
    if (at < 0)
        return 0;
    const QString field = text.mid(at + label.size(), 4);
    qsizetype digits = 0;
    while (digits < field.size() && field.at(digits).isDigit() && field.at(digits).unicode() < 0x80)
        ++digits;
    return field.left(digits).toInt();
}
} // namespace

Location parse(const QByteArray &output)
{
    const qsizetype nul = output.indexOf('\0');
    const QString text = QString::fromLatin1(nul < 0 ? output : output.left(nul));
    Location location;
    location.x = numberAfter(text, QLatin1String("x:"));
    location.y = numberAfter(text, QLatin1String("y:"));
    const QLatin1String windowLabel("window:");
    const qsizetype window = text.indexOf(windowLabel);
    if (window >= 0)
        location.window = text.mid(window + windowLabel.size()).trimmed().toInt();
    return location;
}

} // namespace PointerToolOutput
