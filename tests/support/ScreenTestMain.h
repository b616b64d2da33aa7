// The main of a test that loads the screens: the program's start-up settings first (web view,
// basic render loop, Basic controls style, OpenGL), then the application and the test object.
#pragma once

#include <QApplication>
#include <QQuickWindow>
#include <QtTest>
#include <QtWebView>

#define LUBOX_SCREEN_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        QtWebView::initialize();                                                                             \
        qputenv("QSG_RENDER_LOOP", "basic");                                                                 \
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");                                                         \
        QApplication app(argc, argv);                                                                        \
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);                                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
