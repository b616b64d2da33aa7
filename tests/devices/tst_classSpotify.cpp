/*
 * Runs classSpotify against a shell script that stands in for the receiver program, and checks
 * what it logs, when it starts the program again and that destroying it ends the program.
 * Constructing a classSpotify is enough to launch the script, so the settings, the plan and the
 * text to print must be in place before that. The script's call log tells how often it was
 * started, and LogCapture holds the messages the tests compare. init() and cleanup() rebuild this
 * state, with the global DeviceSettings, around each test.
 */
#include "DeviceSettings.h"
#include "LogCapture.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "classSpotify.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

// The receiver stub prints spotifyd.print and then, for its n-th start, does what line n of
// spotifyd.plan says: "quick" exits at once, "long" runs a few seconds, anything else (or no
// line) stays until it is killed.
static const QByteArray kStubBody
    = "n=$(grep -c '^CALL' \"$STUB_DIR/spotifyd.log\")\n"
      "step=$(sed -n \"${n}p\" \"$STUB_DIR/spotifyd.plan\" 2>/dev/null)\n"
      "[ -f \"$STUB_DIR/spotifyd.print\" ] && cat \"$STUB_DIR/spotifyd.print\"\n"
      "case \"$step\" in\n"
      "quick) exit 1 ;;\n"
      "long) exec sleep 3 ;;\n"
      "*) exec sleep 600 ;;\n"
      "esac\n";

class tst_classSpotify : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void titleOfEachOutputIsLogged_data();
    void titleOfEachOutputIsLogged();
    void exitRestartsAtOnce();
    void quickExitsBackOffAndALongRunResets();
    void receiverThatCannotStartIsNotRetried();
    void metaObjectMakesOneAndDestroyingStopsTheReceiverForGood();

private:
    void setPlan(const QByteArray &plan);
    // Counts the calls the script has recorded. The count can run ahead of what classSpotify logs,
    // so tests wait for the log lines separately.
    int starts() const { return int(m_kit->calls(QStringLiteral("spotifyd")).size()); }
    QList<int> delaysLogged() const;

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_kit;
    std::unique_ptr<LogCapture> m_log;
};

void tst_classSpotify::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_kit = std::make_unique<StubKit>();
    m_kit->addScript(QStringLiteral("spotifyd"), kStubBody);
    // The capture is running before a test builds its receiver, so the very first start is in it.
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.devices") });
    DeviceSettings::MusicReceiver settings;
    settings.program = m_kit->binDir() + QStringLiteral("/spotifyd");
    DeviceSettings::setMusicReceiver(settings);
}

void tst_classSpotify::cleanup()
{
    m_log.reset();
    m_kit.reset();
    m_root.reset();
    // DeviceSettings is global: without this, the short delays or the unusable program path of one
    // test would reach the next.
    DeviceSettings::resetToDefaults();
}

void tst_classSpotify::setPlan(const QByteArray &plan)
{
    // The script looks for its plan beside its call log. Leaving this function closes the file, so
    // the plan is on disk before the caller builds a receiver.
    QFile file(m_kit->binDir() + QStringLiteral("/spotifyd.plan"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(plan);
}

// Returns the announced waits in the order they were logged: "redemarrage dans 40 ms" gives 40. A
// restart without a wait adds nothing to the list.
QList<int> tst_classSpotify::delaysLogged() const
{
    static const QRegularExpression delay(QStringLiteral("redemarrage dans (\\d+) ms"));
    QList<int> delays;
    for (const QString &line : LogCapture::lines()) {
        const QRegularExpressionMatch match = delay.match(line);
        if (match.hasMatch())
            delays.append(match.captured(1).toInt());
    }
    return delays;
}

void tst_classSpotify::titleOfEachOutputIsLogged_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title"); // empty: no title line

    QTest::newRow("first bracketed text only")
        << QByteArray("Playing <Artist - Title> next <x>")
        << QStringLiteral("Playing <Artist - Title> next <x>") << QStringLiteral("<Artist - Title>");
    QTest::newRow("no brackets") << QByteArray("Loading credentials") << QStringLiteral("Loading credentials")
                                 << QString();
    // The size is explicit because a plain C string would already end at the NUL here: 7 letters,
    // the NUL, a space and 8 more characters make 17 bytes.
    QTest::newRow("a NUL cuts the text")
        << QByteArray("Playing\0 <Hidden>", 17) << QStringLiteral("Playing") << QString();
    // A lone 0xE9 is an e with acute accent in Latin-1 but malformed in UTF-8, so decoding as
    // UTF-8 would lose the accents.
    QTest::newRow("read as Latin-1") << QByteArray("Playing <Caf\xe9 - \xc9t\xe9>")
                                     << QStringLiteral("Playing <Caf\u00e9 - \u00c9t\u00e9>")
                                     << QStringLiteral("<Caf\u00e9 - \u00c9t\u00e9>");
}

void tst_classSpotify::titleOfEachOutputIsLogged()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, text);
    QFETCH(QString, title);
    // The script prints this file as it starts, so it must be written and closed before the
    // receiver exists. With no plan the script then stays up, and the text is printed once only.
    QFile print(m_kit->binDir() + QStringLiteral("/spotifyd.print"));
    QVERIFY(print.open(QIODevice::WriteOnly));
    print.write(output);
    print.close();

    classSpotify receiver;
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("Execute Spotify=")), 10000);
    QCOMPARE(LogCapture::lines().filter(QStringLiteral("Execute Spotify=")),
        QStringList { QStringLiteral("Execute Spotify=") + text });
    // There is no second wait: the title line must already be there when the text line is seen.
    const QStringList titles = LogCapture::lines().filter(QStringLiteral("Titre de la chanson:"));
    QCOMPARE(titles,
        title.isEmpty() ? QStringList() : QStringList { QStringLiteral("Titre de la chanson:") + title });
}

void tst_classSpotify::exitRestartsAtOnce()
{
    // Only the first start has a step. The second finds no line and stays up, so the number of
    // starts settles at 2 with a single exit.
    setPlan("quick\n");
    classSpotify receiver;
    QTRY_COMPARE_WITH_TIMEOUT(starts(), 2, 10000);
    QTRY_COMPARE(LogCapture::count(QStringLiteral("startSpotify-->")), 2);
    QCOMPARE(LogCapture::count(QStringLiteral("Execute Spotify->Finished")), 1);
    QVERIFY(delaysLogged().isEmpty());
    const QString command
        = QStringLiteral("startSpotify-->") + m_kit->binDir() + QStringLiteral("/spotifyd --no-daemon");
    QCOMPARE(LogCapture::lines().filter(QStringLiteral("startSpotify-->")).value(0), command);
    for (const QStringList &arguments : m_kit->calls(QStringLiteral("spotifyd")))
        QCOMPARE(arguments, QStringList { QStringLiteral("--no-daemon") });
}

void tst_classSpotify::quickExitsBackOffAndALongRunResets()
{
    DeviceSettings::MusicReceiver settings = DeviceSettings::musicReceiver();
    settings.shortRunMs = 2000; // "long" runs 3 s
    settings.firstDelayMs = 40;
    settings.maxDelayMs = 160;
    DeviceSettings::setMusicReceiver(settings);
    // Exits 1 to 5 give no wait, 40, 80, 160 and 160 (320 is capped). The long run, past
    // shortRunMs, clears the count, so exit 7 restarts at once and exit 8 waits 40 again. "stay"
    // is no known step and keeps the ninth start alive.
    setPlan("quick\nquick\nquick\nquick\nquick\nlong\nquick\nquick\nstay\n");

    classSpotify receiver;
    QTRY_COMPARE_WITH_TIMEOUT(starts(), 9, 30000);
    QTRY_COMPARE(LogCapture::count(QStringLiteral("Execute Spotify->Finished")), 8);
    // The 1st quick exit restarts at once, the 2nd waits the first delay, doubling to the cap;
    // after the long run the count starts again.
    QCOMPARE(delaysLogged(), (QList<int> { 40, 80, 160, 160, 40 }));
}

void tst_classSpotify::receiverThatCannotStartIsNotRetried()
{
    DeviceSettings::MusicReceiver settings = DeviceSettings::musicReceiver();
    // Nothing creates this path, so QProcess reports a failed start and never emits finished(),
    // hence the 0 expected below.
    settings.program = m_root->path(QStringLiteral("missing/spotifyd"));
    DeviceSettings::setMusicReceiver(settings);
    // Must be registered before the receiver is built. QtTest also fails the test if the message
    // never comes.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^startSpotify: demarrage impossible")));
    classSpotify receiver;
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("demarrage impossible")), 10000);
    QCoreApplication::processEvents();
    QCOMPARE(LogCapture::count(QStringLiteral("startSpotify-->")), 1);
    QCOMPARE(LogCapture::count(QStringLiteral("Execute Spotify->Finished")), 0);
}

void tst_classSpotify::metaObjectMakesOneAndDestroyingStopsTheReceiverForGood()
{
    // The lookup by name on the next line finds the type only once it is registered.
    classSpotify::registerType();
    const QMetaType type = QMetaType::fromName("classSpotify*");
    QVERIFY(type.isValid());
    QVERIFY(type.metaObject());
    std::unique_ptr<QObject> receiver(type.metaObject()->newInstance());
    QVERIFY(qobject_cast<classSpotify *>(receiver.get()));

    auto *process = receiver->findChild<QProcess *>(QStringLiteral("processSpotify"));
    QVERIFY(process);
    QTRY_COMPARE_WITH_TIMEOUT(starts(), 1, 10000);
    QTRY_COMPARE(process->state(), QProcess::Running); // the stub records its start before Qt sees it
    // The path is built while the process object still exists. A killed child that nobody has
    // waited for keeps its /proc entry, so the later check covers the reaping too.
    const QString procEntry = QStringLiteral("/proc/%1").arg(process->processId());
    QVERIFY(QFileInfo::exists(procEntry));

    receiver.reset();
    QVERIFY(!QFileInfo::exists(procEntry)); // killed and reaped
    // Lets a restart that was queued during destruction show itself before the starts are counted.
    QCoreApplication::processEvents();
    QCOMPARE(starts(), 1);
    QCOMPARE(LogCapture::count(QStringLiteral("Execute Spotify->Finished")), 0);
}

QTEST_GUILESS_MAIN(tst_classSpotify)
#include "tst_classSpotify.moc"
