// The program's main window as the program makes it, over a shell the test owns: the shell as
// "luBoxBackend", Main.qml loaded, and the shell handed over to the window.
#pragma once

#include "LuBox.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QUrl>

namespace ShellWindow {

enum class HandOver { Now, Later };

// Null when Main.qml did not give one window.
inline QQuickWindow *load(QQmlApplicationEngine &engine, LuBox &shell, HandOver handOver = HandOver::Now)
{
    engine.rootContext()->setContextProperty(QStringLiteral("luBoxBackend"), &shell);
    engine.load(QUrl(QStringLiteral("qrc:/qml6/Main.qml")));
    if (engine.rootObjects().size() != 1)
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window && handOver == HandOver::Now)
        window->setProperty("luBox", QVariant::fromValue<QObject *>(&shell));
    return window;
}

} // namespace ShellWindow
