/*
 * Checks the log writers byte by byte: the dated logs, the QEvents journal, the UI log with its
 * size limit and the FTP status record. Each test starts with a new temporary data root and a
 * clock set to a fixed moment, so that file names and stamps can be written out in the expected
 * text. A test calls a writer, moves the clock or changes files where needed, and reads the result
 * back through m_root. The open dated logs, the clock and the TZ variable are shared by the whole
 * process and must be put back for the next test.
 */
#include "Clock.h"
#include "LogFiles.h"
#include "TempDataRoot.h"

#include <QDir>
#include <QtTest>

#include <memory>

class tst_LogFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void datedLogAppendsStampedLinesToDayFile();
    void datedLogMovesToNewFileAtMidnight();
    void datedLogRecreatesFileRemovedBetweenLines();
    void logStampFollowsLocalOffsetChanges_data();
    void logStampFollowsLocalOffsetChanges();

    void qEventsPurgesJournalsOlderThanSevenDaysOnFirstWriteOfDay();
    void qEventsKeepsOldJournalsOnceTodaysFileExists();
    void qEventsTextFollowsStampWithoutSeparator_data();
    void qEventsTextFollowsStampWithoutSeparator();

    void uiLogAppendsUpToSizeLimitThenStartsAgainWithLine_data();
    void uiLogAppendsUpToSizeLimitThenStartsAgainWithLine();

    void ftpStatusWritesSixteenLinesReplacingWholeRecord();
    void ftpStatusShortListLeavesRecordIntact();
    void ftpStatusReplacesRecordWhole();

    void missingDataRootLogsQErrorAndWritesNothing_data();
    void missingDataRootLogsQErrorAndWritesNothing();

private:
    static QStringList statusItems(const QString &prefix);
    // Set only between init() and cleanup(), so that no test sees the files of another.
    std::unique_ptr<TempDataRoot> m_root;
};

void tst_LogFiles::init()
{
    // appendQEvents, appendUiLog and writeFtpStatus take no root argument, yet must write below
    // this one; it therefore has to exist before they are called.
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("DATA/LOG"))));
    // The 456 ms matter: the QEvents stamp shows them, while the dated, UI and status stamps stop
    // at 10:20:30.
    Clock::setNow(QDateTime(QDate(2024, 3, 12), QTime(10, 20, 30, 456)));
}

void tst_LogFiles::cleanup()
{
    // A dated log stays open between lines, so it is closed before its folder goes; otherwise the
    // next test could write on into a removed file.
    closeDatedLogs();
    Clock::reset();
    m_root.reset();
}

void tst_LogFiles::datedLogAppendsStampedLinesToDayFile()
{
    appendDatedLog(m_root->root(), QStringLiteral("Qdebug"), QStringLiteral("Debug: première"));
    Clock::setNow(QDateTime(QDate(2024, 3, 12), QTime(10, 20, 31)));
    appendDatedLog(m_root->root(), QStringLiteral("Qdebug"), QStringLiteral("Warning: deuxième"));
    QCOMPARE(QString::fromUtf8(m_root->read(QStringLiteral("Qdebug-24-03-12.txt"))),
        QStringLiteral("**10:20:30** Debug: première\n**10:20:31** Warning: deuxième\n"));
}

// The open file has to be left when the date changes. Going from 31 December to 1 January also
// changes the year in the name, from 24-12-31 to 25-01-01.
void tst_LogFiles::datedLogMovesToNewFileAtMidnight()
{
    Clock::setNow(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    appendDatedLog(m_root->root(), QStringLiteral("Pairing"), QStringLiteral("avant"));
    Clock::setNow(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1)));
    appendDatedLog(m_root->root(), QStringLiteral("Pairing"), QStringLiteral("après"));
    QCOMPARE(QString::fromUtf8(m_root->read(QStringLiteral("Pairing-24-12-31.txt"))),
        QStringLiteral("**23:59:59** avant\n"));
    QCOMPARE(QString::fromUtf8(m_root->read(QStringLiteral("Pairing-25-01-01.txt"))),
        QStringLiteral("**00:00:01** après\n"));
}

void tst_LogFiles::datedLogRecreatesFileRemovedBetweenLines()
{
    appendDatedLog(m_root->root(), QStringLiteral("Qdebug"), QStringLiteral("un"));
    QVERIFY(QFile::remove(m_root->path(QStringLiteral("Qdebug-24-03-12.txt"))));
    // The removal is noticed within a second; the lines until then are lost with the file.
    QDeadlineTimer deadline(5000);
    // Real time passes in the wait while the test clock stands still, so every stamp remains
    // 10:20:30. The loop stops at the first append that brings the file back, which is why exactly
    // one "deux" is expected in it. If five seconds are not enough, the comparison below fails.
    do {
        QTest::qWait(20);
        appendDatedLog(m_root->root(), QStringLiteral("Qdebug"), QStringLiteral("deux"));
    } while (!m_root->exists(QStringLiteral("Qdebug-24-03-12.txt")) && !deadline.hasExpired());
    appendDatedLog(m_root->root(), QStringLiteral("Qdebug"), QStringLiteral("trois"));
    QCOMPARE(m_root->read(QStringLiteral("Qdebug-24-03-12.txt")),
        QByteArray("**10:20:30** deux\n**10:20:30** trois\n"));
}

void tst_LogFiles::logStampFollowsLocalOffsetChanges_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("utc");
    QTest::addColumn<QString>("local");
    // Paris moves from UTC+1 to UTC+2 at 01:00 UTC on this day: 00:59:59 gives 01:59:59, and
    // 01:00:00 already gives 03:00:00.
    QTest::newRow("before summer time")
        << QByteArray("Europe/Paris") << QStringLiteral("2024-03-31T00:59:59.900")
        << QStringLiteral("2024-03-31 01:59:59");
    QTest::newRow("summer time") << QByteArray("Europe/Paris") << QStringLiteral("2024-03-31T01:00:00.100")
                                 << QStringLiteral("2024-03-31 03:00:00");
    // At UTC+5:45, 18:14:59 is still 23:59:59, and one second later both the day and the year
    // change. An offset of whole hours would miss this.
    QTest::newRow("quarter-hour offset")
        << QByteArray("Asia/Kathmandu") << QStringLiteral("2024-12-31T18:14:59.999")
        << QStringLiteral("2024-12-31 23:59:59");
    QTest::newRow("quarter-hour offset, next day")
        << QByteArray("Asia/Kathmandu") << QStringLiteral("2024-12-31T18:15:00.000")
        << QStringLiteral("2025-01-01 00:00:00");
}

void tst_LogFiles::logStampFollowsLocalOffsetChanges()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, utc);
    QFETCH(QString, local);
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", zone);
    QDateTime moment = QDateTime::fromString(utc, Qt::ISODateWithMs);
    // The text has no zone and was read as local time. This relabels the same clock reading as UTC
    // without converting it.
    moment.setTimeSpec(Qt::UTC);
    // A stamp a minute earlier first, so that the cached minute must be left.
    Clock::setNow(moment.addSecs(-60).toLocalTime());
    // The result is not needed; the call only fills the cache. In the summer time row it stores
    // 01:59 at UTC+1, and a stamp that kept this offset would then say 02:00:00 where 03:00:00 is
    // right.
    currentLogStamp();
    Clock::setNow(moment.toLocalTime());
    const LogStamp stamp = currentLogStamp();
    // TZ is put back before the comparison, since a failing QCOMPARE leaves the function at once.
    // qgetenv gives an empty array for a variable that is not set, so that case is restored by
    // unsetting it.
    if (previous.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    QCOMPARE(
        stamp.date.toString(Qt::ISODate) + QLatin1Char(' ') + stamp.time.toString(QStringLiteral("hh:mm:ss")),
        local);
}

static void writeWithModificationTime(TempDataRoot &root, const QString &name, const QDateTime &modified)
{
    QVERIFY(root.write(name, "old\n"));
    QFile file(root.path(name));
    // ReadWrite keeps the content. The time is set after the writing, which would itself have
    // moved it to the present.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The days are counted by date, not by hours. At 10:20:30 on 12 March the file of 4 March, 23:59,
// and that of 5 March, 00:01, are both seven days and some ten hours old, only two minutes apart,
// yet the first must go and the second stay.
void tst_LogFiles::qEventsPurgesJournalsOlderThanSevenDaysOnFirstWriteOfDay()
{
    // Eight and seven midnights before 12 March, whatever the hour of the file.
    writeWithModificationTime(
        *m_root, QStringLiteral("QEvents-24-03-04.txt"), QDateTime(QDate(2024, 3, 4), QTime(23, 59)));
    writeWithModificationTime(
        *m_root, QStringLiteral("QEvents-24-03-05.txt"), QDateTime(QDate(2024, 3, 5), QTime(0, 1)));
    // This file and the next are old enough to go, but their names do not begin with QEvents: one
    // belongs to another log, the other merely contains the word.
    writeWithModificationTime(
        *m_root, QStringLiteral("Qdebug-24-02-01.txt"), QDateTime(QDate(2024, 2, 1), QTime(12, 0)));
    writeWithModificationTime(
        *m_root, QStringLiteral("OldQEvents-24-02-01.txt"), QDateTime(QDate(2024, 2, 1), QTime(12, 0)));
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("QEvents-archive"))));

    // There is no file for 12 March yet, and it is this first write that starts the purge.
    appendQEvents(QStringLiteral(" connexion"));

    QVERIFY(!m_root->exists(QStringLiteral("QEvents-24-03-04.txt")));
    QVERIFY(m_root->exists(QStringLiteral("QEvents-24-03-05.txt")));
    QVERIFY(m_root->exists(QStringLiteral("Qdebug-24-02-01.txt")));
    QVERIFY(m_root->exists(QStringLiteral("OldQEvents-24-02-01.txt")));
    QVERIFY(m_root->exists(QStringLiteral("QEvents-archive")));
    QCOMPARE(m_root->read(QStringLiteral("QEvents-24-03-12.txt")),
        QByteArray("[ti]2024-03-12 10:20:30.456 connexion\n"));
}

void tst_LogFiles::qEventsKeepsOldJournalsOnceTodaysFileExists()
{
    appendQEvents(QStringLiteral(" premier"));
    // Put in place after the first write of the day: an old journal that appears now must survive
    // the second write, because today's file already exists.
    writeWithModificationTime(
        *m_root, QStringLiteral("QEvents-24-01-01.txt"), QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    appendQEvents(QStringLiteral(" second"));
    QVERIFY(m_root->exists(QStringLiteral("QEvents-24-01-01.txt")));
    QCOMPARE(m_root->read(QStringLiteral("QEvents-24-03-12.txt")),
        QByteArray("[ti]2024-03-12 10:20:30.456 premier\n[ti]2024-03-12 10:20:30.456 second\n"));
}

void tst_LogFiles::qEventsTextFollowsStampWithoutSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("caller's space") << QStringLiteral(" WebSocket")
                                    << QByteArray("[ti]2024-03-12 10:20:30.456 WebSocket\n");
    QTest::newRow("no space") << QStringLiteral("WebSocket")
                              << QByteArray("[ti]2024-03-12 10:20:30.456WebSocket\n");
    // The literal is split after \xa9 because the c that follows is a hex digit and would be read
    // as part of the escape.
    QTest::newRow("utf-8") << QStringLiteral(" écran")
                           << QByteArray("[ti]2024-03-12 10:20:30.456 \xc3\xa9"
                                         "cran\n");
}

void tst_LogFiles::qEventsTextFollowsStampWithoutSeparator()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, line);
    appendQEvents(text);
    QCOMPARE(m_root->read(QStringLiteral("QEvents-24-03-12.txt")), line);
}

void tst_LogFiles::uiLogAppendsUpToSizeLimitThenStartsAgainWithLine_data()
{
    QTest::addColumn<int>("existingBytes");
    QTest::addColumn<bool>("emptied");
    // The size is tested before the line is added, and only a larger one empties the file. At
    // 100000 bytes the 39-byte line is still appended, giving 100039; at 100001 the old content
    // goes and the line stands alone.
    QTest::newRow("at the limit") << 100000 << false;
    QTest::newRow("one byte past") << 100001 << true;
}

void tst_LogFiles::uiLogAppendsUpToSizeLimitThenStartsAgainWithLine()
{
    QFETCH(int, existingBytes);
    QFETCH(bool, emptied);
    const QByteArray existing(existingBytes, 'x');
    QVERIFY(m_root->write(QStringLiteral("DATA/LOG/Events.lupub"), existing));

    appendUiLog(QStringLiteral("Events.lupub"), QStringLiteral("Démarrage"));

    const QByteArray line = "2024-03-12 | 10:20:30 [ui] D\xc3\xa9marrage\r\n";
    QCOMPARE(m_root->read(QStringLiteral("DATA/LOG/Events.lupub")), emptied ? line : existing + line);
}

// Gives the 15 values a record needs, prefix0 to prefix14, so that a value in the wrong field can
// be recognised by its number.
QStringList tst_LogFiles::statusItems(const QString &prefix)
{
    QStringList items;
    for (int i = 0; i < 15; ++i)
        items << prefix + QString::number(i);
    return items;
}

void tst_LogFiles::ftpStatusWritesSixteenLinesReplacingWholeRecord()
{
    // The old record is longer than the new one, so anything left of it after the write would show
    // in the comparison.
    QVERIFY(m_root->write(
        QStringLiteral("DATA/LOG/ftp-status.lupub"), QByteArray(4000, 'z') + "\r\nOLD=\"1\"\r\n"));
    QStringList items = statusItems(QStringLiteral("v"));
    // Item 13 is the IP field. Its inner quotes must come out as they are, with no escaping.
    items[13] = QStringLiteral("192.168.1.20 \"brut\"");

    writeFtpStatus(items);

    // The sixteen lines are the CONNECT stamp, taken from the clock, and the 15 items in order.
    const QByteArray expected = "CONNECT=\"2024-03-12 | 10:20:30\"\r\n"
                                "STATE=\"v0\"\r\nEMPREINTE=\"v1\"\r\nPlayListName=\"v2\"\r\nSCREEN=\"v3\"\r\n"
                                "TMP=\"v4\"\r\nDSK=\"v5\"\r\nRES=\"v6\"\r\nSYS=\"v7\"\r\nVER=\"v8\"\r\n"
                                "BOX=\"v9\"\r\nUSB=\"v10\"\r\nCONNECTIONSPEED=\"v11\"\r\nRAM=\"v12\"\r\n"
                                "IP=\"192.168.1.20 \"brut\"\"\r\nMAC=\"v14\"\r\n";
    QCOMPARE(m_root->read(QStringLiteral("DATA/LOG/ftp-status.lupub")), expected);
}

void tst_LogFiles::ftpStatusShortListLeavesRecordIntact()
{
    writeFtpStatus(statusItems(QStringLiteral("a")));
    const QByteArray previous = m_root->read(QStringLiteral("DATA/LOG/ftp-status.lupub"));
    // Makes sure that a record was written; otherwise two empty reads would compare equal below.
    QVERIFY(previous.startsWith("CONNECT="));

    // The message is required, not just hidden: QtTest fails the test if it does not come. It has
    // to name the record and the 14 items received.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^qERROR: .*ftp-status.*14")));
    writeFtpStatus(statusItems(QStringLiteral("b")).mid(0, 14));
    QCOMPARE(m_root->read(QStringLiteral("DATA/LOG/ftp-status.lupub")), previous);
}

void tst_LogFiles::ftpStatusReplacesRecordWhole()
{
    // The uploader may be reading the record while a new one is written: it must go on
    // reading the old one whole, so the new one is written aside and renamed over it.
    writeFtpStatus(statusItems(QStringLiteral("a")));
    const QByteArray previous = m_root->read(QStringLiteral("DATA/LOG/ftp-status.lupub"));
    QFile reader(m_root->path(QStringLiteral("DATA/LOG/ftp-status.lupub")));
    // Opened before the second write. After a rename this handle still reads the old file, whereas
    // writing in place would let the new content show through it.
    QVERIFY(reader.open(QIODevice::ReadOnly));
    writeFtpStatus(statusItems(QStringLiteral("b")));
    QCOMPARE(reader.readAll(), previous);
    // Opening by name, on the other hand, must give the new record.
    QVERIFY(m_root->read(QStringLiteral("DATA/LOG/ftp-status.lupub")).contains("STATE=\"b0\""));
}

void tst_LogFiles::missingDataRootLogsQErrorAndWritesNothing_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("error"); // the text after the data root, or the whole text
    QTest::newRow("dated") << QStringLiteral("dated") << QStringLiteral("ROOT/Qdebug-24-03-12.txt write\n");
    QTest::newRow("events") << QStringLiteral("events")
                            << QStringLiteral("ROOT/QEvents-24-03-12.txt write\n");
    QTest::newRow("ui") << QStringLiteral("ui") << QStringLiteral("DATA/LOG/ write\n");
    QTest::newRow("status") << QStringLiteral("status") << QStringLiteral("DATA/LOG/ write\n");
}

void tst_LogFiles::missingDataRootLogsQErrorAndWritesNothing()
{
    QFETCH(QString, writer);
    QFETCH(QString, error);
    // Copied first, as the path is still needed once the folder is gone.
    const QString root = m_root->root();
    QVERIFY(QDir(root).removeRecursively());
    // The root ends with a slash, which the rows starting with ROOT already contain.
    const QString rootNoSlash = root.chopped(1);
    error.replace(QStringLiteral("ROOT"), rootNoSlash);

    // Only the QEvents writer gives this warning as well, so it may be expected in that row alone.
    if (writer == QLatin1String("events"))
        QTest::ignoreMessage(QtWarningMsg, "Le répertoire spécifié n'existe pas.");
    // Has to be set before the writer runs, and the text must match in full, including its final
    // line feed.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("qERROR: ") + error));
    if (writer == QLatin1String("dated"))
        appendDatedLog(root, QStringLiteral("Qdebug"), QStringLiteral("ligne"));
    else if (writer == QLatin1String("events"))
        appendQEvents(QStringLiteral(" ligne"));
    else if (writer == QLatin1String("ui"))
        appendUiLog(QStringLiteral("Events.lupub"), QStringLiteral("ligne"));
    else
        writeFtpStatus(statusItems(QStringLiteral("v")));

    // A writer must not bring the missing root back by creating folders.
    QVERIFY(!QFileInfo::exists(root));
}

QTEST_GUILESS_MAIN(tst_LogFiles)
#include "tst_LogFiles.moc"
