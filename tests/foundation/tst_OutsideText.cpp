/*
 * Checks that text from outside is made harmless to the log before it is written: control
 * characters and undecodable bytes become visible escapes, long input is cut, and phrases that
 * trigger the message handler's hooks no longer match. The first tests compare the output of
 * OutsideText::forLog directly, for both strings and bytes. The last one passes that output on to
 * messageHandler and counts the hooks that fire.
 */
#include "MessageHandler.h"
#include "OutsideText.h"
#include "classVersion.h"

#include <QtTest>

class tst_OutsideText : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each data row, so hooks installed for one row are not left to the
    // next; they refer to locals that are gone by then.
    void cleanup() { MessageHandler::reset(); }

    void escapesControlCharacters_data();
    void escapesControlCharacters();
    void readsBytesAsUtf8AndEscapesTheRest_data();
    void readsBytesAsUtf8AndEscapesTheRest();
    void cutsLongTextAndSaysItsLength();
    void triggerPhrasesInOutsideTextLeaveTheHooksAlone_data();
    void triggerPhrasesInOutsideTextLeaveTheHooksAlone();
};

void tst_OutsideText::escapesControlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::newRow("plain") << QStringLiteral("Café 12 €") << QStringLiteral("Café 12 €");
    QTest::newRow("CR LF starts no line")
        << QStringLiteral("a\r\nWarning: b") << QStringLiteral("a\\r\\nWarning: b");
    QTest::newRow("tab, NUL, ESC, DEL") << QStringLiteral("a\tb") + QChar(0) + QChar(0x1b) + QChar(0x7f)
                                        << QStringLiteral("a\\tb\\x00\\x1b\\x7f");
    QTest::newRow("C1 and line separator")
        << QString(QChar(0x85)) + QChar(0x2028) << QStringLiteral("\\x85\\x2028");
    // The input is a backslash followed by the letter n. Doubling the backslash keeps it distinct
    // from an escaped line feed, which is logged with a single one.
    QTest::newRow("backslash stays readable") << QStringLiteral("C:\\n") << QStringLiteral("C:\\\\n");
}

void tst_OutsideText::escapesControlCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QCOMPARE(OutsideText::forLog(text), logged);
}

void tst_OutsideText::readsBytesAsUtf8AndEscapesTheRest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("logged");
    QTest::newRow("utf-8") << QByteArray("Caf\xc3\xa9 \xf0\x9f\x98\x80") << QString::fromUtf8("Café 😀");
    QTest::newRow("lone continuation") << QByteArray("a\x80z") << QStringLiteral("a\\x80z");
    // 0xe9 would open a three-byte sequence, but '!' cannot continue it. Only the bad byte is
    // escaped and the '!' is kept.
    QTest::newRow("Latin-1 byte") << QByteArray("Caf\xe9!") << QStringLiteral("Caf\\xe9!");
    QTest::newRow("cut sequence at end") << QByteArray("x\xe2\x82") << QStringLiteral("x\\xe2\\x82");
    // These two bytes are an overlong form of '/', so they must be escaped and not decoded to a
    // slash.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QStringLiteral("\\xc0\\xaf");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("\\xed\\xa0\\x80");
    QTest::newRow("LF") << QByteArray("a\nb") << QStringLiteral("a\\nb");
}

void tst_OutsideText::readsBytesAsUtf8AndEscapesTheRest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, logged);
    QCOMPARE(OutsideText::forLog(bytes), logged);
}

void tst_OutsideText::cutsLongTextAndSaysItsLength()
{
    const QString logged = OutsideText::forLog(QString(10000, QLatin1Char('a')), 100);
    QCOMPARE(logged, QString(100, QLatin1Char('a')) + QStringLiteral("...(10000)"));
    // Each line feed grows to two characters when escaped. Ten of them plus the nine characters of
    // the suffix make 29 at most, hence the bound of 40; the suffix still gives the input's length
    // in bytes.
    const QString bytes = OutsideText::forLog(QByteArray(5000, '\n'), 10);
    QVERIFY(bytes.size() < 40);
    QVERIFY(bytes.endsWith(QStringLiteral("...(5000)")));
}

void tst_OutsideText::triggerPhrasesInOutsideTextLeaveTheHooksAlone_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("debug") << int(QtDebugMsg);
    QTest::newRow("info") << int(QtInfoMsg);
    QTest::newRow("warning") << int(QtWarningMsg);
    QTest::newRow("critical") << int(QtCriticalMsg);
}

// The same phrases logged as they stand do trip the hooks (the handler's own tests); through
// the helper, none does, whatever the level and wherever the phrase stands.
void tst_OutsideText::triggerPhrasesInOutsideTextLeaveTheHooksAlone()
{
    QFETCH(int, type);
    classVersion::setSystem(QStringLiteral("ubuntu"));
    int shellActions = 0;
    int restarts = 0;
    MessageHandler::setShellAction(this, [&] { ++shellActions; });
    // The service request and the quit action share one counter, so either of them firing fails
    // the test.
    MessageHandler::setServiceRequestWriter([&] {
        ++restarts;
        return true;
    });
    MessageHandler::setQuitAction([&] { ++restarts; });

    for (const QString &phrase : MessageHandler::triggerPhrases()) {
        // Here the phrase stands inside a longer address; the second call below logs it alone and
        // as bytes, which covers the other overload.
        const QString address = QStringLiteral("http://x/?q=") + phrase + QStringLiteral("-1");
        const QString logged = OutsideText::forLog(address);
        QVERIFY2(!logged.contains(phrase), qPrintable(logged));
        messageHandler(QtMsgType(type), QMessageLogContext(), QStringLiteral("URL: ") + logged);
        messageHandler(QtMsgType(type), QMessageLogContext(), OutsideText::forLog(phrase.toUtf8()));
    }
    // Lets queued calls run before the counters are read, so that a deferred action cannot go
    // unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(shellActions, 0);
    QCOMPARE(restarts, 0);
}

QTEST_GUILESS_MAIN(tst_OutsideText)
#include "tst_OutsideText.moc"
