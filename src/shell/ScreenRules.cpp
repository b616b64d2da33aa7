#include "ScreenRules.h"

#include "OutsideText.h"
#include "ShellLog.h"

#include <QDebug>
#include <QRegularExpression>

namespace ScreenRules {

QString xrandrRotation(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("right");
    case 2:
        return QStringLiteral("inverted");
    case 3:
        return QStringLiteral("left");
    default:
        return QStringLiteral("normal");
    }
}

QStringList calibrationMatrix(int code)
{
    switch (code) {
    case 1:
        return { "0", "1", "0", "-1", "0", "1", "0", "0", "1" };
    case 2:
        return { "-1", "0", "1", "0", "-1", "1", "0", "0", "1" };
    case 3:
        return { "0", "-1", "1", "1", "0", "0", "0", "0", "1" };
    default:
        return { "1", "0", "0", "0", "1", "0", "0", "0", "1" };
    }
}

QString waylandTransform(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("90");
    case 2:
        return QStringLiteral("180");
    case 3:
        return QStringLiteral("270");
    default:
        return QStringLiteral("normal");
    }
}

QString resolutionMode(const QString &width, const QString &height)
{
    bool widthOk = false;
    bool heightOk = false;
    const int w = width.toInt(&widthOk);
    const int h = height.toInt(&heightOk);
    if (widthOk && heightOk && w >= 1 && h >= 1)
        return QString::number(w) + QLatin1Char('x') + QString::number(h);
    return QStringLiteral("1920x1080");
}

QStringList getSlavePointers(const QString &listing)
{
    qCDebug(lcShell).noquote() << "getSlavePointers";
    QStringList entries;
    for (const QString &line : listing.split(QLatin1Char('\n'))) {
        if (!line.contains(QLatin1String("slave")) || !line.contains(QLatin1String("pointer")))
            continue;
        qCDebug(lcShell).noquote() << OutsideText::forLog(line, 512);
        const qsizetype id = line.indexOf(QLatin1String("\tid="));
        if (id < 0)
            continue;
        qsizetype end = line.indexOf(QLatin1Char('\t'), id + 4);
        if (end < 0)
            end = line.size();
        const QString number = line.mid(id + 4, end - id - 4).trimmed();
        // xinput's tree prefix (a box-drawing character, three blanks, an arrow and a blank)
        // is 6 and then 3 characters long in bytes.
        QString name = line.left(id).mid(6);
        name.remove(QLatin1Char(' '));
        name = QString::fromUtf8(name.mid(3).toLatin1());
        entries.append(name + QStringLiteral(" (id=") + number + QLatin1Char(')'));
    }
    return entries;
}

QString touchDeviceNumber(const QString &entry)
{
    static const QRegularExpression id(QStringLiteral("id=(\\d+)"));
    const QRegularExpressionMatch match = id.match(entry);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("0");
}

} // namespace ScreenRules
