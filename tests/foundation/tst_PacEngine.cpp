/*
 * Pins down what PAC scripts get when PacEngine runs them: the answers of the helper functions,
 * the outcome of broken or endless scripts, and when a file is loaded again. Helper tests go
 * through answerOf, which wraps one expression in its own FindProxyForURL; the wildcard speed test
 * calls the matcher directly, and the others load scripts or temporary files into an engine. A
 * failed call gives an empty answer, so the tests also register the warning they expect, which
 * tells an error from an interruption. The date tests set the shared Clock, which cleanup resets.
 */
#include "Clock.h"
#include "PacEngine.h"
#include "PacHelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A script whose answer is the text of one expression, to reach each helper as a PAC file does.
QString answerOf(const QString &expression, const QString &url = QString(), const QString &host = QString())
{
    // A new engine for each expression keeps script globals from leaking between rows.
    PacEngine engine;
    // String() turns booleans, numbers and undefined into text, so one column of strings can hold
    // each expected answer. A script that does not load gives a marker, which cannot be mistaken
    // for the empty answer of a failed call.
    if (!engine.loadScript(
            QStringLiteral("function FindProxyForURL(url, host) { return String(%1); }").arg(expression)))
        return QStringLiteral("<load failed>");
    return engine.findProxyForUrl(url, host);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // A short write counts as failure. The file is closed when the function returns, so the bytes
    // are flushed before the caller loads the path.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

// For a slot with a _data partner, Qt Test builds the table first and then runs the slot once per
// row, with cleanup after each.
class tst_PacEngine : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void helpersAnswerAsPacFileSees_data();
    void helpersAnswerAsPacFileSees();
    void dayAndMonthRangesFollowTheClock_data();
    void dayAndMonthRangesFollowTheClock();
    void wildcardMatchStaysFastOnManyStars();
    void missingFunctionsAndSandboxFailTheCall_data();
    void missingFunctionsAndSandboxFailTheCall();
    void brokenScriptsGiveNoAnswer_data();
    void brokenScriptsGiveNoAnswer();
    void endlessLoopInFindProxyIsInterruptedAndEngineRecovers();
    void endlessLoopAtLoadIsInterrupted();
    void scriptToStringRunsUnderTheTimeLimit_data();
    void scriptToStringRunsUnderTheTimeLimit();
    void fileIsKeptLoadedUntilItChanges();
    void failingFileIsNotRunAgainUntilItChanges();
    void unreadableFileGivesNoAnswer();
};

void tst_PacEngine::cleanup()
{
    Clock::reset();
}

void tst_PacEngine::helpersAnswerAsPacFileSees_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    QTest::newRow("shExp star matches run") << "shExpMatch('http://a.b/c', 'http://*/c')"
                                            << "true";
    QTest::newRow("shExp star matches empty") << "shExpMatch('ab', 'a*b')"
                                              << "true";
    QTest::newRow("shExp star alone matches empty text") << "shExpMatch('', '*')"
                                                         << "true";
    QTest::newRow("shExp question mark one char") << "shExpMatch('abc', 'a?c')"
                                                  << "true";
    QTest::newRow("shExp question mark not zero") << "shExpMatch('ac', 'a?c')"
                                                  << "false";
    QTest::newRow("shExp whole text only") << "shExpMatch('xabcx', 'abc')"
                                           << "false";
    QTest::newRow("shExp prefix not enough") << "shExpMatch('abcd', 'abc')"
                                             << "false";
    QTest::newRow("shExp case-sensitive") << "shExpMatch('ABC', 'abc')"
                                          << "false";
    QTest::newRow("shExp dot is literal") << "shExpMatch('axb', 'a.b')"
                                          << "false";
    // The first star takes 'a', then the second must stretch over 'bX' for the final c to meet the
    // end of the text.
    QTest::newRow("shExp backtracks past star") << "shExpMatch('aXbXc', '*X*c')"
                                                << "true";
    // The c at the third place fits the pattern, but 'ab' is left over after it, and a match has
    // to use up the whole text.
    QTest::newRow("shExp trailing text unmatched") << "shExpMatch('abcab', '*ab*c')"
                                                   << "false";
    // The pattern is three literal characters, not a character class, so a single 'a' cannot match
    // it.
    QTest::newRow("shExp brackets are literal") << "shExpMatch('a', '[a]')"
                                                << "false";

    QTest::newRow("plain host name") << "isPlainHostName('intranet')"
                                     << "true";
    QTest::newRow("dotted host not plain") << "isPlainHostName('www.example.net')"
                                           << "false";

    QTest::newRow("dnsDomainIs suffix") << "dnsDomainIs('www.example.net', '.example.net')"
                                        << "true";
    QTest::newRow("dnsDomainIs other domain") << "dnsDomainIs('www.example.org', '.example.net')"
                                              << "false";
    // The test is a plain comparison of the ending with no check for a dot before it. A script
    // that wants whole domains has to pass '.example.net'.
    QTest::newRow("dnsDomainIs plain text end") << "dnsDomainIs('badexample.net', 'example.net')"
                                                << "true";
    QTest::newRow("dnsDomainIs case-sensitive") << "dnsDomainIs('www.EXAMPLE.net', '.example.net')"
                                                << "false";

    QTest::newRow("localHostOrDomainIs equal") << "localHostOrDomainIs('www.a.net', 'www.a.net')"
                                               << "true";
    QTest::newRow("localHostOrDomainIs plain host differs") << "localHostOrDomainIs('www', 'www.a.net')"
                                                            << "false";

    QTest::newRow("dnsDomainLevels none") << "dnsDomainLevels('intranet')"
                                          << "0";
    QTest::newRow("dnsDomainLevels two") << "dnsDomainLevels('www.example.net')"
                                         << "2";

    // The expected answer is an empty string. Null or undefined would not pass, since String()
    // would turn them into 'null' or 'undefined'.
    QTest::newRow("dnsResolve resolves nothing") << "dnsResolve('localhost')"
                                                 << "";
    QTest::newRow("myIpAddress fixed") << "myIpAddress()"
                                       << "0.0.0.0";
    QTest::newRow("isResolvable never") << "isResolvable('127.0.0.1')"
                                        << "false";

    QTest::newRow("isInNet zero network holds any host") << "isInNet('127.0.0.1', '0.0.0.0', '0.0.0.0')"
                                                         << "true";
    QTest::newRow("isInNet own network not matched") << "isInNet('127.0.0.1', '127.0.0.0', '255.0.0.0')"
                                                     << "false";
    QTest::newRow("isInNet first number zero") << "isInNet('localhost', '0.168.1.0', '255.255.255.0')"
                                               << "true";
    QTest::newRow("isInNet empty pattern") << "isInNet('localhost', '', '0.0.0.0')"
                                           << "false";

    QTest::newRow("log does nothing") << "log('x')"
                                      << "undefined";
    // The outer call has an empty url and so takes the second branch. ProxyForURL then enters
    // FindProxyForURL again with 'u', which takes the first branch and ends the recursion.
    QTest::newRow("ProxyForURL forwards") << "(url === 'u' ? 'recursed' : ProxyForURL('u', host))"
                                          << "recursed";
}

void tst_PacEngine::helpersAnswerAsPacFileSees()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(answerOf(expression), expected);
}

void tst_PacEngine::dayAndMonthRangesFollowTheClock_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("expected");

    // The clock stands on Wednesday 13 March 2024.
    QTest::newRow("week inside") << "weekdayRange('MON', 'FRI')" << true;
    QTest::newRow("one-day range today") << "weekdayRange('WED', 'WED')" << true;
    // This range is in order only when Sunday is the first day of the week; counted from Monday it
    // would run backwards.
    QTest::newRow("whole week") << "weekdayRange('SUN', 'SAT')" << true;
    QTest::newRow("week later") << "weekdayRange('THU', 'SAT')" << false;
    // Friday to Thursday would include Wednesday if ranges went round the end of the week. They do
    // not, so a start after the end gives false.
    QTest::newRow("week wrapping") << "weekdayRange('FRI', 'THU')" << false;
    // One argument is not read as a one-day range: the answer is false even though the clock
    // stands on that day.
    QTest::newRow("week missing end") << "weekdayRange('WED')" << false;
    QTest::newRow("week unknown start") << "weekdayRange('XYZ', 'SAT')" << false;
    QTest::newRow("week lower case") << "weekdayRange('mon', 'fri')" << false;
    QTest::newRow("month inside") << "dateRange('JAN', 'DEC')" << true;
    QTest::newRow("month this one") << "dateRange('MAR', 'MAR')" << true;
    QTest::newRow("month later") << "dateRange('APR', 'JUN')" << false;
    // Months do not wrap either: November to March gives false in March.
    QTest::newRow("month wrapping") << "dateRange('NOV', 'MAR')" << false;
    QTest::newRow("month missing end") << "dateRange('MAR')" << false;
}

void tst_PacEngine::dayAndMonthRangesFollowTheClock()
{
    QFETCH(QString, expression);
    QFETCH(bool, expected);
    // The clock has to be set before the script runs, because the helpers read the day and month
    // during the call.
    Clock::setNow(QDateTime(QDate(2024, 3, 13), QTime(12, 0)));
    QCOMPARE(answerOf(expression), expected ? QStringLiteral("true") : QStringLiteral("false"));
}

void tst_PacEngine::wildcardMatchStaysFastOnManyStars()
{
    // A backtracking matcher would take exponential time here; this one answers at once.
    const QString text = QString(5000, QLatin1Char('a'));
    // The text has no b, so a matcher that retries each star would go through a huge number of
    // ways to place them before giving up. Adding a b in the second check shows that the same
    // pattern can still match.
    const QString pattern = QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*b");
    QVERIFY(!PacHelpers::wildcardMatch(text, pattern));
    QVERIFY(PacHelpers::wildcardMatch(text + QLatin1Char('b'), pattern));
}

void tst_PacEngine::missingFunctionsAndSandboxFailTheCall_data()
{
    QTest::addColumn<QString>("expression");
    QTest::newRow("timeRange does not exist") << "timeRange(8, 18)";
    QTest::newRow("include reads no file") << "include('/etc/hostname')";
    QTest::newRow("no network request object") << "new XMLHttpRequest()";
    QTest::newRow("no Qt object") << "Qt.openUrlExternally('http://127.0.0.1/')";
    QTest::newRow("no console") << "console.log('x')";
}

void tst_PacEngine::missingFunctionsAndSandboxFailTheCall()
{
    QFETCH(QString, expression);
    // The message must be registered before the call that logs it, and Qt Test fails the row if it
    // never arrives. The script itself loads, since an unknown name is looked up only when the
    // function runs.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^qERROR: FindProxyForURL en erreur")));
    QCOMPARE(answerOf(expression), QString());
}

void tst_PacEngine::brokenScriptsGiveNoAnswer_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("loads");
    QTest::newRow("syntax error") << "function FindProxyForURL(url, host) { return 'PROXY a:1'; " << false;
    QTest::newRow("throws at load") << "throw new Error('boom');" << false;
    // Loading only evaluates the script, so a missing FindProxyForURL is not noticed until the
    // call.
    QTest::newRow("no FindProxyForURL") << "function other() { return 'PROXY a:1'; }" << true;
    // The thrown value is a string that looks like a valid answer. It must be treated as an error
    // and not returned as the proxy.
    QTest::newRow("throws a plain text")
        << "function FindProxyForURL(u, h) { throw 'PROXY evil:1'; }" << true;
    // The undefined result becomes an empty answer, without a warning.
    QTest::newRow("answers nothing") << "function FindProxyForURL(u, h) { }" << true;
}

void tst_PacEngine::brokenScriptsGiveNoAnswer()
{
    QFETCH(QString, script);
    QFETCH(bool, loads);
    PacEngine engine;
    if (!loads)
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^qERROR: fichier PAC en erreur")));
    QCOMPARE(engine.loadScript(script), loads);
    // The row that answers nothing is recognised by its empty body '{ }' and registers no warning,
    // because an expected message that never comes would fail the test.
    if (loads && !script.contains(QLatin1String("{ }")))
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^qERROR: FindProxyForURL en erreur")));
    // After a failed load the engine must still accept this call and give the empty answer.
    QCOMPARE(engine.findProxyForUrl(QString(), QStringLiteral("www.example.net")), QString());
}

void tst_PacEngine::endlessLoopInFindProxyIsInterruptedAndEngineRecovers()
{
    PacEngine engine(200);
    // The catch must not swallow the interruption.
    QVERIFY(engine.loadScript(QStringLiteral("var calls = 0;"
                                             "function FindProxyForURL(url, host) {"
                                             "  calls++;"
                                             "  if (host === 'loop')"
                                             "    for (;;) { try { while (true) {} } catch (e) {} }"
                                             "  return 'PROXY p:' + calls;"
                                             "}")));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^qERROR: FindProxyForURL interrompue")));
    // The counter is already 1 when the loop starts. Globals outlive the interruption, which is
    // why the next call answers p:2 and not p:1.
    QCOMPARE(engine.findProxyForUrl(QString(), QStringLiteral("loop")), QString());
    // The same engine and its state serve the next request, which the stale interrupt must not hit.
    QCOMPARE(engine.findProxyForUrl(QString(), QStringLiteral("www")), QStringLiteral("PROXY p:2"));
}

void tst_PacEngine::endlessLoopAtLoadIsInterrupted()
{
    PacEngine engine(200);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^qERROR: fichier PAC interrompu")));
    QVERIFY(!engine.loadScript(QStringLiteral("while (true) {}\n"
                                              "function FindProxyForURL(u, h) { return 'PROXY a:1'; }")));
    // Function declarations are hoisted, so FindProxyForURL may exist even though the script never
    // got past its loop. A load that failed must still leave nothing that answers.
    QCOMPARE(engine.findProxyForUrl(QString(), QStringLiteral("www")), QString());
    // The interrupted engine is used again on purpose: a new script has to load and run normally
    // after the timeout.
    QVERIFY(engine.loadScript(QStringLiteral("function FindProxyForURL(u, h) { return 'PROXY b:2'; }")));
    QCOMPARE(engine.findProxyForUrl(QString(), QStringLiteral("www")), QStringLiteral("PROXY b:2"));
}

void tst_PacEngine::scriptToStringRunsUnderTheTimeLimit_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("loads");
    // %1 is a toString that never returns.
    const QString endless = QStringLiteral("function () { for (;;) {} }");
    // The function itself returns at once. The loop starts only when its result is converted to
    // text, so the conversion must fall under the limit too.
    QTest::newRow("answer with an endless toString")
        << QStringLiteral("function FindProxyForURL(u, h) { return { toString: %1 }; }").arg(endless) << true;
    // Here the conversion happens while the load error is being turned into text for the log.
    QTest::newRow("load error with an endless toString")
        << QStringLiteral("var e = new Error('x'); e.toString = %1; throw e;").arg(endless) << false;
    // Two conversions are chained: reading the outer error throws the inner one, and reading that
    // one never ends. Handling the second error must therefore be limited as well.
    QTest::newRow("call error whose toString throws one with an endless toString")
        << QStringLiteral("function FindProxyForURL(u, h) {"
                          "  var inner = new Error('in'); inner.toString = %1;"
                          "  var outer = new Error('out'); outer.toString = function () { throw inner; };"
                          "  throw outer;"
                          "}")
               .arg(endless)
        << true;
}

void tst_PacEngine::scriptToStringRunsUnderTheTimeLimit()
{
    QFETCH(QString, script);
    QFETCH(bool, loads);
    PacEngine engine(200);
    // The expected message is the one for an interruption and not the one for a script error,
    // although these scripts also throw.
    if (!loads)
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^qERROR: fichier PAC interrompu")));
    QCOMPARE(engine.loadScript(script), loads);
    if (loads)
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^qERROR: FindProxyForURL interrompue")));
    QCOMPARE(engine.findProxyForUrl(QString(), QStringLiteral("www")), QString());
}

void tst_PacEngine::fileIsKeptLoadedUntilItChanges()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("proxy.pac"));
    QVERIFY(writeFile(path,
        "var calls = 0;\n"
        "function FindProxyForURL(url, host) { calls++; return 'PROXY ' + host + ':' + calls; }\n"));
    PacEngine engine;
    QVERIFY(engine.loadFile(path));
    QCOMPARE(engine.findProxyForUrl(QString(), QStringLiteral("a")), QStringLiteral("PROXY a:1"));
    // Loading the unchanged path must not evaluate the script again. The count goes on to 2; a
    // fresh evaluation would have set it back and answered a:1.
    QVERIFY(engine.loadFile(path));
    QCOMPARE(engine.findProxyForUrl(QString(), QStringLiteral("a")), QStringLiteral("PROXY a:2"));

    // The new content also differs in length, so the change can be seen even if both writes get
    // the same file time.
    QVERIFY(writeFile(path,
        "var calls = 100;\n"
        "function FindProxyForURL(url, host) { calls++; return 'PROXY new:' + calls; }\n"));
    QVERIFY(engine.loadFile(path));
    // 101 is the new starting value plus one call, so the new script was evaluated and the old
    // counter dropped.
    QCOMPARE(engine.findProxyForUrl(QString(), QStringLiteral("a")), QStringLiteral("PROXY new:101"));
}

void tst_PacEngine::failingFileIsNotRunAgainUntilItChanges()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("proxy.pac"));
    // The closing brace is left out, which makes the load fail with a syntax error.
    QVERIFY(writeFile(path, "function FindProxyForURL(u, h) {\n"));
    PacEngine engine;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^qERROR: fichier PAC en erreur")));
    QVERIFY(!engine.loadFile(path));
    // No second error line: the broken file is remembered, not evaluated again.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // The remembered result is the failure: skipping the evaluation must not make the load look
    // successful.
    QVERIFY(!engine.loadFile(path));
}

void tst_PacEngine::unreadableFileGivesNoAnswer()
{
    QTemporaryDir dir;
    PacEngine engine;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^qERROR: fichier PAC illisible")));
    // The directory has just been created and is empty, so the file cannot exist.
    QVERIFY(!engine.loadFile(dir.filePath(QStringLiteral("missing.pac"))));
    QCOMPARE(engine.findProxyForUrl(QString(), QStringLiteral("www")), QString());
}

// Runs the tests with a QCoreApplication and no GUI. The moc output is included after it because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_PacEngine)
#include "tst_PacEngine.moc"
