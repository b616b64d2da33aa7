// Collects the process's log lines, from any thread, while it lives, so that a test can wait for
// a line, count lines, or make sure that no line shows a text (a secret). Warnings and worse still
// reach QTest (QTest::ignoreMessage and failOnWarning hold); debug and info lines too when
// LUBOX_TEST_LOG is set. The categories it is given log their debug lines while it lives.
// Create it once the test runs (init(), initTestCase() or the test itself): QTest installs its own
// handler when it starts. Captures may nest; the queries read the innermost one alive.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QLoggingCategory;

class LogCapture
{
public:
    // debugCategories: category names ("lubox.player") whose debug lines are switched on.
    explicit LogCapture(const QStringList &debugCategories = {});
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    static QStringList lines();
    static bool contains(const QString &text);
    // How many lines contain text.
    static int count(const QString &text);
    // The first line that contains text, empty when none: QVERIFY2(lineContaining(key).isEmpty(),
    // qPrintable(lineContaining(key))) checks that no line contains it.
    static QString lineContaining(const QString &text);
    // The lines of a warning or worse that contain text, since the capture started: clear() keeps
    // them, so that a check at the end of a test sees them all.
    static QStringList warnings(const QString &text = QString());
    // Forgets the lines collected so far.
    static void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
    static void switchCategories(QLoggingCategory *category);

    QStringList m_debugCategories;
    QStringList m_lines;
    QStringList m_warnings;
    LogCapture *m_outer = nullptr;
};
