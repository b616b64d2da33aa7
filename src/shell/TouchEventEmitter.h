// A touch notice for QML: a position and an action (0 press, 1 release, other values a move).
// Kept for a touch area of the root window; nothing creates or registers it today.
#pragma once

#include <QObject>

class TouchEventEmitter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void touchEventReceived(float x, float y, int action);
};
