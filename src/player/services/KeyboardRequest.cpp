/*
 * Splits a page's keyboard request and fires due() 300 ms after the last accepted one, since a new
 * start() restarts the wait; the receiver then reads request().
 */
#include "KeyboardRequest.h"

#include "ChildObjects.h"

#include <QTimer>

KeyboardRequest::KeyboardRequest(QObject *parent)
    : QObject(parent)
{
    m_timerClavier = ChildObjects::makeTimer(this, 300, ChildObjects::Shot::Single, "timerClavier");
    connect(m_timerClavier, &QTimer::timeout, this, &KeyboardRequest::due);
}

void KeyboardRequest::take(const QString &request)
{
    const QStringList parts = request.split(QLatin1Char('|'));
    if (parts.size() < 3)
        return;
    // Stored before the type check, so "a|b|checkbox" replaces the request without starting the
    // wait.
    m_request = parts.mid(0, 3);
    static const QStringList inputTypes { QStringLiteral("text"), QStringLiteral("email"),
        QStringLiteral("password"), QStringLiteral("search"), QStringLiteral("url"), QStringLiteral("tel"),
        QStringLiteral("number") };
    if (!parts.at(0).isEmpty() && inputTypes.contains(parts.at(2)))
        m_timerClavier->start();
}
