#include "ConnectionRules.h"

#include "classParam.h"

#include <QSet>

#include <limits>

namespace ConnectionRules {

QStringList ssidList(const QString &listing)
{
    QString text = listing;
    text.remove(QString(20, QLatin1Char(' ')) + QStringLiteral("ESSID:"));
    text.remove(QLatin1Char('"'));
    QStringList names;
    QSet<QString> seen;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty() || seen.contains(line))
            continue;
        seen.insert(line);
        names << line;
    }
    return names;
}

XrandrScreens parseXrandr(const QString &listing)
{
    XrandrScreens screens;
    enum { Neither, Hdmi1, Hdmi2 } block = Neither;
    for (const QString &line : listing.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("HDMI-1 connected"))) {
            block = Hdmi1;
            screens.hdmi1Connected = true;
            continue;
        }
        if (line.contains(QLatin1String("HDMI-2 connected"))) {
            block = Hdmi2;
            continue;
        }
        if (block == Neither) {
            if (line.contains(QLatin1String("640x480")) && line.contains(QLatin1Char('*')))
                screens.smallModeElsewhere = true;
            continue;
        }
        // Every line after the header counts, other outputs' headers included.
        QStringList &modes = block == Hdmi1 ? screens.hdmi1 : screens.hdmi2;
        if (line.contains(QLatin1Char('*')))
            (block == Hdmi1 ? screens.current1 : screens.current2) = int(modes.size());
        modes << line.left(16).remove(QLatin1Char(' '));
    }
    return screens;
}

namespace {
int positiveOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : fallback;
}
} // namespace

QString wantedResolution(const QString &width, const QString &height)
{
    const int w = positiveOr(width, 1920);
    const int h = positiveOr(height, 1080);
    return QString::number(qMax(w, h)) + QLatin1Char('x') + QString::number(qMin(w, h));
}

Route chooseRoute(int hdmi1Modes, int hdmi2Modes, bool relaunched)
{
    if (hdmi1Modes > 5)
        return hdmi2Modes < 6 ? Route::Hdmi1 : Route::DualScreen;
    if (hdmi2Modes >= 6)
        return Route::Hdmi2;
    return relaunched ? Route::Hdmi1 : Route::Relaunch;
}

bool needsReprogramming(const QStringList &modes, int current, const QString &wanted)
{
    if (current < 0 || current >= modes.size())
        return false;
    return !modes.at(current).contains(wanted);
}

bool offersMode(const QStringList &modes, const QString &wanted)
{
    for (const QString &mode : modes) {
        if (mode.contains(wanted))
            return true;
    }
    return false;
}

bool isKillablePid(const QString &text)
{
    if (text.isEmpty() || text.size() > 10)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const qint64 pid = text.toLongLong(&ok);
    return ok && pid > 1 && pid <= std::numeric_limits<int>::max();
}

QString declaredProxy(const QString &pac)
{
    if (pac.contains(QLatin1String("var proxy")) || pac.contains(QLatin1String("var  proxy")))
        return pac;
    QString text = pac;
    text.replace(QStringLiteral("proxy ="), QStringLiteral("var proxy ="));
    text.replace(QStringLiteral("proxy="), QStringLiteral("var proxy="));
    return text;
}

bool isScriptUuid(const QString &uuid)
{
    if (uuid.isEmpty() || uuid.size() > 64)
        return false;
    for (const QChar c : uuid) {
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
        if (!allowed)
            return false;
    }
    return true;
}

std::optional<QByteArray> decodeScript(const QString &answer, const QString &hexKey)
{
    if (answer.isEmpty() || answer.size() % 2 != 0)
        return std::nullopt;
    for (const QChar c : answer) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return std::nullopt;
    }
    return QByteArray::fromHex(classParam::decryptKey(hexKey, answer).toLatin1());
}

} // namespace ConnectionRules
