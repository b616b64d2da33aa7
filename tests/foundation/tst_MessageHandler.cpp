/*
 * Feeds lines to messageHandler() and checks where they go: the dated debug file, the live buffer,
 * the shell action, or a restart made of a service request and a quit. Most tests call the handler
 * directly through log(); those that check the program's own qDebug lines install it with
 * HandlerInstalled. init() fixes the clock at 12 March 2024, 10:20:30, which decides both the file
 * name and the time prefix. Actions are queued, so a test must run the event loop before it counts
 * calls. The checkDebugActif tests move the same clock to try the limits of the dated switch file.
 */
#include "Clock.h"
#include "LogFiles.h"
#include "MessageHandler.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QDir>
#include <QSet>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// Routes the program's own log lines through the handler for the life of the guard.
class HandlerInstalled
{
public:
    // Keeps the handler that was active, here Qt Test's own, for the destructor to restore. A
    // failed check returns from the test early, and the destructor still runs then.
    HandlerInstalled()
        : m_previous(qInstallMessageHandler(messageHandler))
    { }
    ~HandlerInstalled() { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous;
};

// A text that ends in a newline splits into one extra empty part: "a\nb\n" gives "a", "b" and "".
// Dropping it makes the size the number of lines, and an empty text gives an empty list.
QStringList splitLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Calls the handler as a plain function. A fatal line sent through Qt would end the process, while
// here the call returns and the test can look at the result.
void log(QtMsgType type, const QString &text)
{
    messageHandler(type, QMessageLogContext(), text);
}
} // namespace

class tst_MessageHandler : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void prefixesLineByLevel_data();
    void prefixesLineByLevel();
    void writesNothingWithBothSwitchesOff();
    void liveBufferIsTakenAndEmptiedInOneStep();
    void liveBufferDropsOldestWholeLinesPastCapacity();
    void fileWriteFailureGoesToStderrNotBackIntoHandler();

    void debugSwitchesOrderTheirOwnLines();

    void imageDecodingErrorQueuesShellActionPerLineOnShellThread();
    void xcbErrorRestartsOnlyOnUbuntuAndRaspberry5_data();
    void xcbErrorRestartsOnlyOnUbuntuAndRaspberry5();
    void drmPageFlipRestartsOnlyWhenSevere_data();
    void drmPageFlipRestartsOnlyWhenSevere();
    void fatalDisplayErrorWritesServiceRequestThenQuits();
    void fatalDisplayErrorQuitsEvenWhenRequestCannotBeWritten();
    void fatalMessageWritesRequestBeforeHandlerReturns();
    void repeatedDisplayErrorsRestartOnce();

    void checkDebugActifCoversSixCalendarDays_data();
    void checkDebugActifCoversSixCalendarDays();
    void checkDebugActifCreatesMissingFileWithToday();
    void checkDebugActifOffWhenFileUnreadableOrUncreatable();

    void fourThreadsLinesReachFileAndBufferExactlyOnce();

private:
    // The name follows from the date set in init(): 2024-03-12 becomes 24-03-12. A test that moves
    // the clock to another day cannot use this helper.
    QString debugFile() const
    {
        return QString::fromUtf8(m_root->read(QStringLiteral("Qdebug-24-03-12.txt")));
    }
    // Replaces both halves of a restart with counters. The writer reports success without writing
    // DATA/KOSERVICE.txt, so tests that need the real request leave it in place and set only the
    // quit action.
    void recordRestarts()
    {
        MessageHandler::setServiceRequestWriter([this] {
            ++m_requests;
            return true;
        });
        MessageHandler::setQuitAction([this] { ++m_quits; });
    }

    std::unique_ptr<TempDataRoot> m_root;
    int m_requests = 0;
    int m_quits = 0;
};

// The handler keeps its switches, buffer and actions in global state, so reset() must give every
// test the same start, with both switches off.
void tst_MessageHandler::init()
{
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->isValid());
    Clock::setNow(QDateTime(QDate(2024, 3, 12), QTime(10, 20, 30)));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    MessageHandler::reset();
    m_requests = 0;
    m_quits = 0;
}

void tst_MessageHandler::cleanup()
{
    // Clears the actions before the event loop runs. The root is released last, so that anything
    // still queued finds its folder.
    MessageHandler::reset();
    // Queued actions that a test left must not run into the next one.
    QCoreApplication::processEvents();
    classVersion::setSystem(QString());
    Clock::reset();
    m_root.reset();
}

void tst_MessageHandler::prefixesLineByLevel_data()
{
    // Carried as an int, which also allows a row with 42, a value outside QtMsgType.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("line");
    QTest::newRow("debug") << int(QtDebugMsg) << QStringLiteral("Debug: texte");
    QTest::newRow("warning") << int(QtWarningMsg) << QStringLiteral("Warning: texte");
    QTest::newRow("critical") << int(QtCriticalMsg) << QStringLiteral("Critical: texte");
    QTest::newRow("fatal") << int(QtFatalMsg) << QStringLiteral("Fatal: texte");
    QTest::newRow("info") << int(QtInfoMsg) << QStringLiteral("<font color='yellow'>Info: texte</font>");
    QTest::newRow("unknown type") << 42 << QString();
}

void tst_MessageHandler::prefixesLineByLevel()
{
    QFETCH(int, type);
    QFETCH(QString, line);
    MessageHandler::setFileLogging(true);
    MessageHandler::setLiveDebug(true);

    log(QtMsgType(type), QStringLiteral("texte"));

    // For a debug line this gives "**10:20:30** Debug: texte" and a newline. File and buffer must
    // hold the same text.
    const QString entry
        = line.isEmpty() ? QString() : QStringLiteral("**10:20:30** ") + line + QLatin1Char('\n');
    QCOMPARE(debugFile(), entry);
    QCOMPARE(MessageHandler::takeLiveDebug(), entry);
    // For the unknown type the file must not even be created; reading an empty text would not
    // prove that.
    QCOMPARE(m_root->exists(QStringLiteral("Qdebug-24-03-12.txt")), !line.isEmpty());
}

void tst_MessageHandler::writesNothingWithBothSwitchesOff()
{
    log(QtWarningMsg, QStringLiteral("rien"));
    QVERIFY(!m_root->exists(QStringLiteral("Qdebug-24-03-12.txt")));
    QCOMPARE(MessageHandler::takeLiveDebug(), QString());
}

void tst_MessageHandler::liveBufferIsTakenAndEmptiedInOneStep()
{
    MessageHandler::setLiveDebug(true);
    log(QtDebugMsg, QStringLiteral("un"));
    Clock::setNow(QDateTime(QDate(2024, 3, 12), QTime(10, 20, 31)));
    log(QtWarningMsg, QStringLiteral("deux"));
    QCOMPARE(MessageHandler::takeLiveDebug(),
        QStringLiteral("**10:20:30** Debug: un\n**10:20:31** Warning: deux\n"));
    // The first call emptied the buffer, so a second one without new lines returns nothing.
    QCOMPARE(MessageHandler::takeLiveDebug(), QString());
    QVERIFY(!m_root->exists(QStringLiteral("Qdebug-24-03-12.txt")));
}

void tst_MessageHandler::liveBufferDropsOldestWholeLinesPastCapacity()
{
    MessageHandler::setLiveDebug(true);
    const QString filler(100, QLatin1Char('x'));
    // A line is longer than its 100 filler characters, so this count produces more than three
    // times the capacity and forces lines to be dropped.
    const int count = int(3 * MessageHandler::liveDebugCapacity / filler.size());
    for (int i = 0; i < count; ++i)
        log(QtDebugMsg, QString::number(i) + QLatin1Char(' ') + filler);

    const QString text = MessageHandler::takeLiveDebug();
    QVERIFY(text.size() <= MessageHandler::liveDebugCapacity);
    QVERIFY(text.size() > MessageHandler::liveDebugCapacity - 200);
    const QStringList lines = splitLines(text);
    QVERIFY(lines.first().startsWith(QStringLiteral("**10:20:30** Debug: ")));
    QCOMPARE(lines.last(), QStringLiteral("**10:20:30** Debug: %1 %2").arg(count - 1).arg(filler));
    // Consecutive newest lines, none cut.
    const int first = lines.first().section(QLatin1Char(' '), 2, 2).toInt();
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), QStringLiteral("**10:20:30** Debug: %1 %2").arg(first + i).arg(filler));
}

// With the data root deleted, the debug file cannot be opened. The report must go to stderr,
// because logging it would call the handler again from inside itself.
void tst_MessageHandler::fileWriteFailureGoesToStderrNotBackIntoHandler()
{
    QVERIFY(QDir(m_root->root()).removeRecursively());
    MessageHandler::setFileLogging(true);
    MessageHandler::setLiveDebug(true);

    QTemporaryFile capture;
    QVERIFY(capture.open());
    // Empties what is already buffered, so that earlier output does not land in the capture. The
    // flush after log() does the same for the handler's report before stderr is restored.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    // No check stands between this and the second dup2(): a failing one would return with stderr
    // still redirected.
    dup2(capture.handle(), STDERR_FILENO);
    log(QtWarningMsg, QStringLiteral("perdue"));
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);

    // The duplicated descriptor shares its file position with the temporary file, so the write
    // left it at the end.
    capture.seek(0);
    QCOMPARE(QString::fromLocal8Bit(capture.readAll()),
        QStringLiteral("qERROR: %1Qdebug-24-03-12.txt write\n").arg(m_root->root()));
    // The failure did not come back as a line of its own.
    QCOMPARE(MessageHandler::takeLiveDebug(), QStringLiteral("**10:20:30** Warning: perdue\n"));
}

// The position of a switch's own line against the switch itself decides whether the line is
// recorded. The file gets the line for switching off but none for switching on; the live buffer
// gets both.
void tst_MessageHandler::debugSwitchesOrderTheirOwnLines()
{
    HandlerInstalled installed;
    MessageHandler::activeDebug();
    qDebug("pendant le fichier");
    MessageHandler::desActiveDebug();
    qDebug("après le fichier");
    QCOMPARE(splitLines(debugFile()),
        QStringList({ QStringLiteral("**10:20:30** Debug: pendant le fichier"),
            QStringLiteral("**10:20:30** Debug: DebugActif désactivée!!!") }));

    // Both switches are off at this point, so this line must appear nowhere.
    qDebug("avant le direct");
    MessageHandler::activeDebugLive();
    qWarning("pendant le direct");
    MessageHandler::desActiveDebugLive();
    qDebug("après le direct");
    QCOMPARE(splitLines(MessageHandler::takeLiveDebug()),
        QStringList({ QStringLiteral("**10:20:30** Debug: DebugActif LIVE activée!!!"),
            QStringLiteral("**10:20:30** Warning: pendant le direct"),
            QStringLiteral("**10:20:30** Debug: DebugActif LIVE désactivée!!!") }));
    QVERIFY(!MessageHandler::fileLogging());
    QVERIFY(!MessageHandler::liveDebug());
}

void tst_MessageHandler::imageDecodingErrorQueuesShellActionPerLineOnShellThread()
{
    // Must not be kept for later: the count of 3 below leaves it out.
    log(QtWarningMsg, QStringLiteral("QImage: out of memory")); // no shell yet: nothing to ask

    QObject shell;
    int calls = 0;
    bool onShellThread = true;
    MessageHandler::setShellAction(&shell, [&] {
        ++calls;
        // Combined with the earlier result, so one call on a wrong thread keeps the flag false.
        onShellThread = onShellThread && QThread::currentThread() == shell.thread();
    });
    log(QtWarningMsg, QStringLiteral("QImage: out of memory, returning null image"));
    log(QtWarningMsg, QStringLiteral("QML QQuickImage: Error decoding: file:///a.png"));
    // Joined before the count is checked, so its request is already queued. The debug level shows
    // that the pattern counts here, not the severity.
    std::thread worker([] { log(QtDebugMsg, QStringLiteral("QImage: out of memory")); });
    worker.join();
    log(QtWarningMsg, QStringLiteral("qimage: OUT OF MEMORY")); // the patterns are case-sensitive
    QCOMPARE(calls, 0); // queued, not run from inside the handler

    // Three calls: two lines from this thread and one from the worker. The extra processEvents()
    // that follows would bring out a fourth.
    QTRY_COMPARE(calls, 3);
    QCoreApplication::processEvents();
    QCOMPARE(calls, 3);
    QVERIFY(onShellThread);
}

// The platform name must match exactly: "ubuntu-20.04" does not count as "ubuntu".
void tst_MessageHandler::xcbErrorRestartsOnlyOnUbuntuAndRaspberry5_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("ubuntu") << QStringLiteral("ubuntu") << true;
    QTest::newRow("raspberry5") << QStringLiteral("raspberry5") << true;
    QTest::newRow("ubuntu-20.04") << QStringLiteral("ubuntu-20.04") << false;
    QTest::newRow("raspberry4") << QStringLiteral("raspberry4") << false;
    QTest::newRow("windows") << QStringLiteral("windows") << false;
}

void tst_MessageHandler::xcbErrorRestartsOnlyOnUbuntuAndRaspberry5()
{
    QFETCH(QString, platform);
    QFETCH(bool, restarts);
    classVersion::setSystem(platform);
    recordRestarts();

    log(QtWarningMsg, QStringLiteral("QXcbConnection: XCB error: 3 (BadWindow)"));
    // Lets a queued quit run before the counts are read; without it a restart could be missed and
    // the rows that expect none would prove nothing.
    QCoreApplication::processEvents();

    QCOMPARE(m_requests, restarts ? 1 : 0);
    QCOMPARE(m_quits, restarts ? 1 : 0);
}

// An XCB error restarts at warning level, but a failed page flip needs critical or fatal. The
// platform is raspberry4 from init(), where an XCB error would not restart.
void tst_MessageHandler::drmPageFlipRestartsOnlyWhenSevere_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("debug") << int(QtDebugMsg) << false;
    QTest::newRow("info") << int(QtInfoMsg) << false;
    QTest::newRow("warning") << int(QtWarningMsg) << false;
    QTest::newRow("critical") << int(QtCriticalMsg) << true;
    QTest::newRow("fatal") << int(QtFatalMsg) << true;
}

void tst_MessageHandler::drmPageFlipRestartsOnlyWhenSevere()
{
    QFETCH(int, type);
    QFETCH(bool, restarts);
    recordRestarts();

    log(QtMsgType(type), QStringLiteral("Could not queue DRM page flip on screen HDMI1 (Invalid argument)"));
    QCoreApplication::processEvents();

    QCOMPARE(m_requests, restarts ? 1 : 0);
    QCOMPARE(m_quits, restarts ? 1 : 0);
}

// Uses the real request writer and replaces only the quit. The request is read inside the quit
// action, which proves the order: had the quit come first, the file would not hold the text yet.
// The error comes from a worker thread, so a line need not come from the main one.
void tst_MessageHandler::fatalDisplayErrorWritesServiceRequestThenQuits()
{
    classVersion::setSystem(QStringLiteral("ubuntu"));
    QString requestAtQuit;
    MessageHandler::setQuitAction([&] {
        ++m_quits;
        requestAtQuit = getParam(QStringLiteral("#200#"), QStringLiteral("DATA/KOSERVICE.txt"));
    });

    std::thread worker([] { log(QtWarningMsg, QStringLiteral("QXcbConnection: XCB error: 148")); });
    worker.join();
    QTRY_COMPARE(m_quits, 1);
    QCOMPARE(requestAtQuit, QStringLiteral("ERRORMESSAGE: Fatal Error HDMI"));
}

// The restart must not depend on the request: a failed write still leads to the quit. The line is
// critical because a page flip error below that level is ignored.
void tst_MessageHandler::fatalDisplayErrorQuitsEvenWhenRequestCannotBeWritten()
{
    // A folder where the request file should be: the write fails.
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("DATA/KOSERVICE.txt"))));
    MessageHandler::setQuitAction([this] { ++m_quits; });

    log(QtCriticalMsg, QStringLiteral("Could not queue DRM page flip on screen HDMI-A-1"));
    QTRY_COMPARE(m_quits, 1);
}

void tst_MessageHandler::fatalMessageWritesRequestBeforeHandlerReturns()
{
    recordRestarts();
    log(QtFatalMsg, QStringLiteral("Could not queue DRM page flip on screen HDMI-A-1"));
    // Checked before the event loop has run, so a request that was merely queued would still count
    // as 0 here.
    QCOMPARE(m_requests, 1); // Qt ends the process right after a fatal line
    QTRY_COMPARE(m_quits, 1);
}

// Six errors of two kinds must lead to one restart. The processEvents() after the first quit gives
// a second one the chance to show up.
void tst_MessageHandler::repeatedDisplayErrorsRestartOnce()
{
    classVersion::setSystem(QStringLiteral("raspberry5"));
    recordRestarts();
    for (int i = 0; i < 5; ++i)
        log(QtWarningMsg, QStringLiteral("QXcbConnection: XCB error: %1").arg(i));
    log(QtCriticalMsg, QStringLiteral("Could not queue DRM page flip on screen HDMI-A-1"));
    QTRY_COMPARE(m_quits, 1);
    QCoreApplication::processEvents();
    QCOMPARE(m_requests, 1);
    QCOMPARE(m_quits, 1);
}

// The switch is on for an age of 0 to 5 days. On 12 March, 7 March is 5 days old and on, 6 March
// is 6 days old and off, and tomorrow, at -1, is off too. Text that is not a real date in
// day/month/year form also means off.
void tst_MessageHandler::checkDebugActifCoversSixCalendarDays_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("on");
    QTest::newRow("today") << QByteArray("12/03/2024") << true;
    QTest::newRow("five days ago") << QByteArray("07/03/2024") << true;
    QTest::newRow("six days ago") << QByteArray("06/03/2024") << false;
    QTest::newRow("tomorrow") << QByteArray("13/03/2024") << false;
    QTest::newRow("later lines ignored") << QByteArray("10/03/2024\r\n01/01/2000\n") << true;
    QTest::newRow("other format") << QByteArray("2024-03-12") << false;
    QTest::newRow("not a date") << QByteArray("31/02/2024") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_MessageHandler::checkDebugActifCoversSixCalendarDays()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, on);
    QVERIFY(m_root->write(QStringLiteral("DebugActif.txt"), content));
    QCOMPARE(checkDebugActif(), on);
    // Reading must not renew the date, or the six days would never run out.
    QCOMPARE(m_root->read(QStringLiteral("DebugActif.txt")), content);
}

void tst_MessageHandler::checkDebugActifCreatesMissingFileWithToday()
{
    QVERIFY(checkDebugActif());
    QCOMPARE(m_root->read(QStringLiteral("DebugActif.txt")), QByteArray("12/03/2024"));
    // The fifth day after still logs; the sixth does not.
    Clock::setNow(QDateTime(QDate(2024, 3, 17), QTime(23, 59, 59)));
    QVERIFY(checkDebugActif());
    Clock::setNow(QDateTime(QDate(2024, 3, 18), QTime(0, 0, 0)));
    QVERIFY(!checkDebugActif());
}

void tst_MessageHandler::checkDebugActifOffWhenFileUnreadableOrUncreatable()
{
    // A folder under the file's name exists but cannot be read. Below, the missing root prevents
    // the file from being created. Both must mean off.
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("DebugActif.txt"))));
    QVERIFY(!checkDebugActif());

    QVERIFY(QDir(m_root->root()).removeRecursively());
    QVERIFY(!checkDebugActif());
    QVERIFY(!m_root->exists(QStringLiteral("DebugActif.txt")));
}

// Four threads log 80000 distinct lines while this thread empties the live buffer. Each must come
// out once in the buffer and once in the file, so a lost, doubled or torn line is caught.
void tst_MessageHandler::fourThreadsLinesReachFileAndBufferExactlyOnce()
{
    constexpr int threadCount = 4;
    constexpr int linesPerThread = 20000;
    // Producers stay this many lines ahead of the drain at most, so the buffer's capacity is
    // never reached and every line must come out.
    constexpr int maxAhead = 4000;

    HandlerInstalled installed;
    MessageHandler::setFileLogging(true);
    MessageHandler::setLiveDebug(true);

    std::atomic<int> produced { 0 };
    std::atomic<int> drained { 0 };
    std::atomic<int> finished { 0 };
    std::vector<std::thread> producers;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value, since the loop changes it while the threads run.
        producers.emplace_back([&, t] {
            for (int i = 0; i < linesPerThread; ++i) {
                // Holds a producer back until the drain has caught up. The drain must therefore
                // count what it takes, or the producers would wait forever.
                while (produced.load() - drained.load() > maxAhead)
                    std::this_thread::yield();
                // Without noquote() the string would be logged in quotation marks and would not
                // match the lines built below.
                qDebug().noquote() << QStringLiteral("T%1 %2").arg(t).arg(i);
                ++produced;
            }
            // Raised after the thread's last line, so once it reaches 4 every line has been handed
            // to the handler.
            ++finished;
        });
    }

    QHash<QString, int> seenLive;
    auto drain = [&] {
        const QStringList lines = splitLines(MessageHandler::takeLiveDebug());
        for (const QString &line : lines)
            ++seenLive[line];
        drained += int(lines.size());
    };
    while (finished.load() < threadCount)
        drain();
    for (std::thread &producer : producers)
        producer.join();
    // Collects lines logged between the last take in the loop and the end of the threads.
    drain();

    MessageHandler::setFileLogging(false);
    MessageHandler::setLiveDebug(false);
    closeDatedLogs();

    QHash<QString, int> seenFile;
    for (const QString &line : splitLines(debugFile()))
        ++seenFile[line];

    // With 80000 distinct lines found and each expected one seen once, there is no room for
    // fragments, which would add keys of their own.
    QCOMPARE(seenLive.size(), threadCount * linesPerThread);
    QCOMPARE(seenFile.size(), threadCount * linesPerThread);
    for (int t = 0; t < threadCount; ++t) {
        for (int i = 0; i < linesPerThread; ++i) {
            const QString line = QStringLiteral("**10:20:30** Debug: T%1 %2").arg(t).arg(i);
            if (seenLive.value(line) != 1 || seenFile.value(line) != 1)
                QFAIL(qPrintable(QStringLiteral("%1: %2 times in the buffer, %3 in the file")
                                     .arg(line)
                                     .arg(seenLive.value(line))
                                     .arg(seenFile.value(line))));
        }
    }
}

// The QCoreApplication made here provides the event loop that the queued shell and quit actions
// need.
QTEST_GUILESS_MAIN(tst_MessageHandler)
#include "tst_MessageHandler.moc"
