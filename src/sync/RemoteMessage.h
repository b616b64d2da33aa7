// The envelope of every message on the remote-control channel: a command word and its data
// object. Written with the members of every object in key order (QJsonObject keeps them so);
// only the connection token's AUTH message is indented.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

struct RemoteMessage
{
    enum class Layout { Compact, Indented };

    QString command;
    QJsonObject data;

    QByteArray toJson(Layout layout = Layout::Compact) const;
};
