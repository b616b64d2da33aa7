#include "UrlMask.h"

namespace {
qsizetype authorityEnd(const QString &text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('"')
            || c.isSpace())
            break;
        ++i;
    }
    return i;
}

bool isSchemeChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('.') || c == QLatin1Char('-');
}
} // namespace

QString maskUrlUserInfo(const QString &text, UserInfoMask style)
{
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype scheme = text.indexOf(QLatin1String("://"), from);
        if (scheme < 0)
            break;
        const qsizetype start = scheme + 3;
        const qsizetype end = authorityEnd(text, start);
        // The user information ends at the last "@" of the authority (passwords may hold "@").
        const qsizetype at = end > start ? text.lastIndexOf(QLatin1Char('@'), end - 1) : -1;
        const bool hasScheme = scheme > 0 && isSchemeChar(text.at(scheme - 1));
        result += QStringView(text).mid(from, start - from);
        if (hasScheme && at > start) {
            const bool password = QStringView(text).mid(start, at - start).contains(QLatin1Char(':'));
            result += style == UserInfoMask::UserAndPassword && password ? QLatin1String("***:***")
                                                                         : QLatin1String("***");
            result += QStringView(text).mid(at, end - at);
        } else {
            result += QStringView(text).mid(start, end - start);
        }
        from = end;
    }
    result += QStringView(text).mid(from);
    return result;
}
