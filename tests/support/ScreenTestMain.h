// The main of a test that loads the screens: the program's own start-up environment around
// the application object, then the test object.
#pragma once

#include "StartupEnvironment.h"

#include <QApplication>
#include <QtTest>

#define LUBOX_SCREEN_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        StartupEnvironment::beforeApplication();                                                             \
        QApplication app(argc, argv);                                                                        \
        StartupEnvironment::afterApplication();                                                              \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
