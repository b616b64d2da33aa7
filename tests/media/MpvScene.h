// Shared by the libmpv video tests: the program's start-up environment around the application
// object and a QML window of the test's own holding one item; their log lines go to a LogCapture.
// Header only, since each test source is its own executable.
#pragma once

#include "LogCapture.h"
#include "MediaTypes.h"
#include "MpvObject.h"
#include "StartupEnvironment.h"
#include "StartupValues.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace MpvScene {

inline void prepareApplication(const QString &platform)
{
    StartupEnvironment::beforeApplication();
    StartupValues::setPlatformName(platform);
}

inline void afterApplication()
{
    StartupEnvironment::afterApplication();
    MediaTypes::registerQmlTypes();
}

// A window of the given background holding `body` (QML, after any extra imports); the item
// named "mpv" is found.
struct Window
{
    explicit Window(const QByteArray &body, const QColor &background = QColor(255, 0, 255), int width = 320,
        int height = 240, const QByteArray &imports = {})
    {
        QQmlComponent component(&engine);
        component.setData(imports
                + "import QtQuick\nimport QtQuick.Window\nimport MpvQmlPlayer 1.0\nWindow { width: "
                + QByteArray::number(width) + "; height: " + QByteArray::number(height) + "; color: \""
                + background.name().toLatin1() + "\"\n" + body + "\n}\n",
            QUrl(QStringLiteral("file:///scene.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window)
            qWarning() << component.errors();
        else
            mpv = window->findChild<MpvObject *>(QStringLiteral("mpv"));
    }
    // False when the window never showed: the caller's test fails there instead of going on.
    [[nodiscard]] bool show()
    {
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    QColor pixel(double fx, double fy) const
    {
        const QImage image = window->grabWindow();
        return image.pixelColor(int(image.width() * fx), int(image.height() * fy));
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    MpvObject *mpv = nullptr;
};

inline bool near(const QColor &a, const QColor &b, int tolerance = 28)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace MpvScene
