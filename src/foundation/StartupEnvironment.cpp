#include "StartupEnvironment.h"

#include "PlatformTable.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QtWebView>

#include <clocale>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace StartupEnvironment {

void beforeApplication()
{
#if defined(__GLIBC__)
    // A decoded full-screen picture is a block of several MiB, made in a loader thread and freed
    // in the GUI thread at the next change. Left to itself the allocator starts keeping such
    // blocks in its arenas after the first is freed, and the program's resident size climbs with
    // every slide until the arenas are fragmented full; a fixed threshold returns each to the
    // system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    // The platform name does not exist yet: this reads the system's own product type.
    if (PlatformTable::host().has(PlatformFact::WebEngineWithoutGpu))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    // The web engine, loaded while the application object is built, wants both of these set
    // by then; the web view's own initialisation does not set them.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QtWebView::initialize();
    qputenv("QSG_RENDER_LOOP", "basic");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
}

void afterApplication()
{
    // libmpv refuses any numeric locale but "C", and every zone holds two libmpv items.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace StartupEnvironment
