#include "SensorParsing.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// Only lines ended by a line feed are whole; the piece after the last one may be cut.
QStringList wholeLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
}

QStringList fields(const QString &line)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return line.split(spaces, Qt::SkipEmptyParts);
}

// A field that is not one decimal integer reads as 0.
qint64 integerField(const QStringList &row, qsizetype index)
{
    bool ok = false;
    const qint64 value = row.value(index).toLongLong(&ok);
    return ok ? value : 0;
}

QString diskFor(const QStringList &lines, const QString &device)
{
    for (const QString &line : lines) {
        const QStringList row = fields(line);
        if (!row.isEmpty() && row.first() == device)
            return QString::number(integerField(row, 2)) + QLatin1Char('-')
                + QString::number(integerField(row, 1));
    }
    return {};
}

QString memory(const QStringList &lines)
{
    qsizetype totalColumn = -1;
    qsizetype availableColumn = -1;
    for (const QString &line : lines) {
        const QStringList row = fields(line);
        if (totalColumn < 0 && row.contains(QLatin1String("total"))) {
            totalColumn = row.indexOf(QLatin1String("total"));
            availableColumn = row.indexOf(QLatin1String("available"));
        } else if (totalColumn >= 0 && availableColumn >= 0 && row.value(0) == QLatin1String("Mem:")) {
            // The header has no label column: the figures sit one field to the right.
            return QString::number(integerField(row, availableColumn + 1)) + QLatin1Char('-')
                + QString::number(integerField(row, totalColumn + 1));
        }
    }
    return {};
}
} // namespace

namespace SensorParsing {

Readings parse(const QString &text)
{
    Readings readings;
    const qsizetype temp = text.indexOf(QLatin1String("temp="));
    if (temp >= 0)
        readings.temp = text.mid(temp + 5, 4);
    const QStringList lines = wholeLines(text);
    readings.disk = diskFor(lines, QStringLiteral("/dev/root"));
    const QString sda2 = diskFor(lines, QStringLiteral("/dev/sda2"));
    if (!sda2.isEmpty())
        readings.disk = sda2;
    readings.ram = memory(lines);
    readings.huawei = text.contains(QLatin1String("Huawei"));
    return readings;
}

} // namespace SensorParsing
