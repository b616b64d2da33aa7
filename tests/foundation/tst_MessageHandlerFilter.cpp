/*
 * Checks that the debug level of a logging category opens when either the live buffer or file
 * logging is on and closes when both are off. The steps share the handler's global state, so each
 * one builds on the switches left by the one before.
 */
#include "MessageHandler.h"

#include "TempDataRoot.h"

#include <QLoggingCategory>
#include <QtTest>

Q_LOGGING_CATEGORY(lcFiltered, "lubox.filtered")

// Debug-level lines are not even built while neither the file nor the live buffer keeps them.
class tst_MessageHandlerFilter : public QObject
{
    Q_OBJECT
private slots:
    void debugLinesFollowTheSwitches();
};

void tst_MessageHandlerFilter::debugLinesFollowTheSwitches()
{
    TempDataRoot root;
    MessageHandler::reset();
    MessageHandler::install();
    QVERIFY(!lcFiltered().isDebugEnabled());
    QVERIFY(lcFiltered().isWarningEnabled());

    MessageHandler::setLiveDebug(true);
    QVERIFY(lcFiltered().isDebugEnabled());
    qCDebug(lcFiltered) << "kept";
    QVERIFY(MessageHandler::takeLiveDebug().contains(QLatin1String("kept")));

    // File logging goes on before live debug goes off, so the next check passes on file logging
    // alone.
    MessageHandler::setFileLogging(true);
    MessageHandler::setLiveDebug(false);
    QVERIFY(lcFiltered().isDebugEnabled());
    MessageHandler::setFileLogging(false);
    QVERIFY(!lcFiltered().isDebugEnabled());
    qInstallMessageHandler(nullptr);
}

QTEST_GUILESS_MAIN(tst_MessageHandlerFilter)
#include "tst_MessageHandlerFilter.moc"
