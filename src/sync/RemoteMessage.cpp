#include "RemoteMessage.h"

#include <QJsonDocument>

QByteArray RemoteMessage::toJson(Layout layout) const
{
    QJsonObject object;
    object.insert(QStringLiteral("command"), command);
    object.insert(QStringLiteral("data"), data);
    return QJsonDocument(object).toJson(
        layout == Layout::Indented ? QJsonDocument::Indented : QJsonDocument::Compact);
}
