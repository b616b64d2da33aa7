/*
 * Runs the amplifier client against an HTTP server on the loopback address and checks the level
 * and mute it holds, the signals it emits and the requests it makes. Polls read get_config, where
 * a handler answers with m_state, so a test shapes the amplifier's answer by assigning that field.
 * User changes go out as set_config requests, a level after a short delay, and setData() lists
 * what arrived. The delays are global settings: init() sets them, and a test that needs others
 * sets them before it makes its client.
 */
#include "DeviceSettings.h"
#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "classDenonAmplifier.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// The level is in tenths of a percent, so 305 stands for 30.5 % and the client rounds it to 31.
// Mute is 1 for on and 2 for off.
const QByteArray kState
    = "<listGlobals><MainZone><Volume>305</Volume><Mute>2</Mute></MainZone></listGlobals>";

QByteArray stateWith(const QByteArray &zone)
{
    return "<listGlobals><MainZone>" + zone + "</MainZone></listGlobals>";
}

QString volumeData(int deviceValue)
{
    return QStringLiteral("<MainZone><Volume>%1</Volume></MainZone>").arg(deviceValue);
}

DeviceSettings::AmplifierPeriods periods(int sendMs, int holdMs, int graceMs, int timeoutMs = 20000)
{
    DeviceSettings::AmplifierPeriods p;
    p.sendDelayMs = sendMs;
    p.holdRepeatMs = holdMs;
    p.holdGraceMs = graceMs;
    p.requestTimeoutMs = timeoutMs;
    return p;
}

} // namespace

class tst_classDenonAmplifier : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void volumeIsClampedAndSignalledOnChange_data();
    void volumeIsClampedAndSignalledOnChange();
    void changesCloseTogetherMakeOneSend();
    void pollAnswerSetsVolumeAndMute_data();
    void pollAnswerSetsVolumeAndMute();
    void holdRepeatsStepsAndPollsWaitForItsGrace();
    void holdDownAtZeroEmitsNothingButSendsAgain();
    void mutedChangesEmitButSendNothing();
    void staleAnswerNeverUndoesUserChange_data();
    void staleAnswerNeverUndoesUserChange();
    void silentAmplifierGetsOnePollAtATime();
    void slowAmplifierStillParses();
    void failedSendsReportConnectionError_data();
    void failedSendsReportConnectionError();

private:
    std::unique_ptr<classDenonAmplifier> makeDenon();
    QStringList setData() const;
    // Polls once and waits for the answer to be handled.
    bool pollOnce(classDenonAmplifier &denon);

    std::unique_ptr<FakeMakerServer> m_fake;
    std::unique_ptr<LogCapture> m_log;
    // The handler reads this at each request, so a new value counts from the next poll on with no
    // handler to register again.
    FakeMakerServer::Reply m_state;
};

void tst_classDenonAmplifier::init()
{
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.devices") });
    m_fake = std::make_unique<FakeMakerServer>();
    QVERIFY(m_fake->listen());
    m_state = FakeMakerServer::text(kState);
    m_fake->setHandler(
        "GET", "/ajax/globals/get_config", [this](const FakeMakerServer::Request &) { return m_state; });
    m_fake->setReply("GET", "/ajax/globals/set_config", FakeMakerServer::text("<ok/>"));
    DeviceSettings::setAmplifierPeriods(periods(50, 20, 60000));
}

void tst_classDenonAmplifier::cleanup()
{
    m_fake.reset();
    m_log.reset();
    DeviceSettings::resetToDefaults();
}

std::unique_ptr<classDenonAmplifier> tst_classDenonAmplifier::makeDenon()
{
    return std::make_unique<classDenonAmplifier>(QStringLiteral("127.0.0.1"), m_fake->port());
}

// Returns the decoded fragments in order of arrival, levels and mutes alike. Tests compare the
// whole list, which also catches a send too many.
QStringList tst_classDenonAmplifier::setData() const
{
    QStringList data;
    for (const FakeMakerServer::Request &request : m_fake->requestsTo("/ajax/globals/set_config")) {
        if (request.queryValue(QStringLiteral("type")) == QLatin1String("12"))
            data << request.queryValue(QStringLiteral("data"));
    }
    return data;
}

// Returns false if no poll started at once: without that check the wait would succeed immediately.
// The hour-long interval keeps a second poll from following.
bool tst_classDenonAmplifier::pollOnce(classDenonAmplifier &denon)
{
    denon.startPolling(3600000);
    return denon.pollInFlight() && QTest::qWaitFor([&] { return !denon.pollInFlight(); }, 20000);
}

void tst_classDenonAmplifier::volumeIsClampedAndSignalledOnChange_data()
{
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<int>>("emitted");
    // The client starts at 30. 120 is cut to 97 and signalled; 97 and then 100, cut to 97 as well,
    // change nothing and stay silent.
    QTest::newRow("above 97") << QStringList { "set 120", "set 97", "set 100" } << QList<int> { 97 };
    QTest::newRow("below 0") << QStringList { "set -5", "set 0" } << QList<int> { 0 };
    QTest::newRow("unchanged") << QStringList { "set 30" } << QList<int> {};
    // From 30: up 1 gives 31, a bare up adds one more, down 5 gives 27, up 0 changes nothing and
    // down -3 raises the level to 30.
    QTest::newRow("steps") << QStringList { "up 1", "up", "down 5", "up 0", "down -3" }
                           << QList<int> { 31, 32, 27, 30 };
    // 30 plus this step is past the range of an int, so the sum has to be limited without
    // overflowing.
    QTest::newRow("largest step up") << QStringList { "up 2147483647" } << QList<int> { 97 };
    QTest::newRow("largest step down") << QStringList { "down 2147483647" } << QList<int> { 0 };
    // The negative of this step has no int value, so a step down cannot simply become a step up by
    // changing the sign; the result is still the upper limit.
    QTest::newRow("smallest step down") << QStringList { "down -2147483648" } << QList<int> { 97 };
}

void tst_classDenonAmplifier::volumeIsClampedAndSignalledOnChange()
{
    QFETCH(QStringList, calls);
    QFETCH(QList<int>, emitted);
    auto denon = makeDenon();
    QSignalSpy changed(denon.get(), &classDenonAmplifier::volumeChanged);
    for (const QString &call : calls) {
        const QStringList parts = call.split(QLatin1Char(' '));
        // For a bare "up", value(1) is an empty string and toInt() gives 0, so the size check
        // below has to choose the call without an argument.
        const int argument = parts.value(1).toInt();
        if (parts.first() == QLatin1String("set"))
            denon->setVolume(argument);
        else if (parts.first() == QLatin1String("up"))
            parts.size() > 1 ? denon->stepUp(argument) : denon->stepUp();
        else
            denon->stepDown(argument);
    }
    QList<int> seen;
    for (const QList<QVariant> &arguments : std::as_const(changed))
        seen << arguments.first().toInt();
    QCOMPARE(seen, emitted);
    QCOMPARE(denon->volumePercent(), emitted.isEmpty() ? 30 : emitted.last());
    QCOMPARE(denon->property("volumePercent").toInt(), denon->volumePercent());
}

void tst_classDenonAmplifier::changesCloseTogetherMakeOneSend()
{
    DeviceSettings::setAmplifierPeriods(periods(1500, 20, 60000));
    auto denon = makeDenon();
    denon->setVolume(40);
    QTest::qWait(100);
    denon->setVolume(60);
    // The list is read right after this, so sendPending() has to stay true until the request has
    // reached the server.
    QTRY_VERIFY_WITH_TIMEOUT(!denon->sendPending(), 20000);
    QCOMPARE(setData(), QStringList { volumeData(600) });
    // The fragment travels encoded, as one query value.
    const QByteArray target = m_fake->requestsTo("/ajax/globals/set_config").first().target;
    QVERIFY2(!target.contains('<') && target.contains("%3C"), target.constData());
}

void tst_classDenonAmplifier::pollAnswerSetsVolumeAndMute_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("startMuted");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<int>("closeAfter"); // -1: whole answer
    // Halves round up: 30.5 becomes 31, while 30.4 stays 30.
    QTest::newRow("305 gives 31") << kState << false << 31 << false << -1;
    QTest::newRow("304 gives 30") << stateWith("<Volume>304</Volume>") << false << 30 << false << -1;
    QTest::newRow("1000 gives 97") << stateWith("<Volume>1000</Volume><Mute>2</Mute>") << false << 97 << false
                                   << -1;
    QTest::newRow("muted") << stateWith("<Volume>305</Volume><Mute>1</Mute>") << false << 31 << true << -1;
    // Mute is taken as off when the answer has a level but no mute element, so a muted client
    // comes back on.
    QTest::newRow("no mute element unmutes")
        << stateWith("<Volume>200</Volume>") << true << 20 << false << -1;
    // Without a readable level the whole answer is dropped: the Mute of 1 here, and in the row
    // with too many digits, leaves the client unmuted.
    QTest::newRow("no volume element") << stateWith("<Mute>1</Mute>") << false << 30 << false << -1;
    QTest::newRow("digits past an int")
        << stateWith("<Volume>99999999999</Volume><Mute>1</Mute>") << false << 30 << false << -1;
    // The length 2 is needed because the first byte is zero and would end the string. The level of
    // -5 is not taken as 0; the client keeps 30.
    QTest::newRow("garbage") << QByteArray("\x00\xff", 2) + "<MainZone><Volume>-5</Volume>" << false << 30
                             << false << -1;
    // The level's digits begin at byte 32 of the body, so a cut after 30 bytes delivers none of
    // them.
    QTest::newRow("cut mid-answer") << kState << false << 30 << false << 30;
}

void tst_classDenonAmplifier::pollAnswerSetsVolumeAndMute()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, startMuted);
    QFETCH(int, volume);
    QFETCH(bool, muted);
    QFETCH(int, closeAfter);
    m_state = FakeMakerServer::text(body);
    m_state.closeAfter = closeAfter;
    auto denon = makeDenon();
    if (startMuted)
        denon->setMuted(true);
    // Made after setMuted(), whose own signal would otherwise be counted.
    QSignalSpy volumeChanged(denon.get(), &classDenonAmplifier::volumeChanged);
    QSignalSpy muteChanged(denon.get(), &classDenonAmplifier::muteChanged);

    QVERIFY(pollOnce(*denon));
    const FakeMakerServer::Request poll = m_fake->requestsTo("/ajax/globals/get_config").value(0);
    QCOMPARE(poll.queryValue(QStringLiteral("type")), QStringLiteral("12"));
    QVERIFY(poll.queryValue(QStringLiteral("_")).toLongLong() > 0);
    QCOMPARE(denon->volumePercent(), volume);
    QCOMPARE(denon->muted(), muted);
    QCOMPARE(volumeChanged.count(), volume == 30 ? 0 : 1);
    QCOMPARE(muteChanged.count(), muted == startMuted ? 0 : 1);
}

void tst_classDenonAmplifier::holdRepeatsStepsAndPollsWaitForItsGrace()
{
    // 10 %: a level the hold, going up from 30, never passes through.
    m_state = FakeMakerServer::text(stateWith("<Volume>100</Volume>"));
    auto denon = makeDenon();
    denon->startHold(classDenonAmplifier::Up);
    QCOMPARE(denon->volumePercent(), 31); // one step at once
    QTRY_VERIFY_WITH_TIMEOUT(denon->volumePercent() >= 34, 20000);

    // During the hold, and in its grace after, the amplifier's answers change nothing.
    QVERIFY(pollOnce(*denon));
    QVERIFY(denon->volumePercent() > 30);
    denon->stopHold();
    const int held = denon->volumePercent();
    QTRY_VERIFY_WITH_TIMEOUT(!denon->sendPending(), 20000);
    QCOMPARE(setData().last(), volumeData(held * 10)); // sent once the hold ended
    // The server keeps answering 10 % whatever it was sent, so without the grace this poll would
    // pull the level down.
    QVERIFY(pollOnce(*denon));
    QCOMPARE(denon->volumePercent(), held);

    // Once the grace is over, polls apply again.
    DeviceSettings::setAmplifierPeriods(periods(10, 20, 50));
    auto shortGrace = makeDenon();
    shortGrace->startHold(classDenonAmplifier::Down);
    shortGrace->stopHold();
    // Polls come every 20 ms: those answered within the 50 ms grace are dropped, and a later one
    // takes the level from 29 to 10.
    shortGrace->startPolling(20);
    QTRY_COMPARE_WITH_TIMEOUT(shortGrace->volumePercent(), 10, 20000);
}

void tst_classDenonAmplifier::holdDownAtZeroEmitsNothingButSendsAgain()
{
    // An hour between repeats limits the hold to its first step, so exactly one further send is
    // expected.
    DeviceSettings::setAmplifierPeriods(periods(50, 3600000, 60000));
    auto denon = makeDenon();
    denon->setVolume(0);
    QTRY_VERIFY_WITH_TIMEOUT(!denon->sendPending(), 20000);
    QSignalSpy changed(denon.get(), &classDenonAmplifier::volumeChanged);
    // The step down from 0 changes and signals nothing, yet it still schedules a send that repeats
    // the level to the amplifier.
    denon->startHold(classDenonAmplifier::Down);
    QVERIFY(denon->sendPending());
    denon->stopHold();
    QTRY_VERIFY_WITH_TIMEOUT(!denon->sendPending(), 20000);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(setData(), QStringList({ volumeData(0), volumeData(0) }));
}

void tst_classDenonAmplifier::mutedChangesEmitButSendNothing()
{
    const QString muteOn = QStringLiteral("<MainZone><Mute>1</Mute></MainZone>");
    const QString muteOff = QStringLiteral("<MainZone><Mute>2</Mute></MainZone>");
    auto denon = makeDenon();
    QSignalSpy muteChanged(denon.get(), &classDenonAmplifier::muteChanged);
    QSignalSpy volumeChanged(denon.get(), &classDenonAmplifier::volumeChanged);

    denon->setMuted(true);
    // Unlike a level, a mute set to the value it already has is signalled and sent again, hence
    // two of each.
    denon->setMuted(true);
    QCOMPARE(muteChanged.count(), 2);
    QCOMPARE(muteChanged.last().first().toBool(), true);
    denon->setVolume(50);
    denon->stepUp(2);
    QCOMPARE(volumeChanged.count(), 2);
    // If a muted change did schedule a send, this wait would let it reach the server and show up
    // in the list.
    QTRY_VERIFY_WITH_TIMEOUT(!denon->sendPending(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(setData(), QStringList({ muteOn, muteOn }), 20000);

    // Unmuting sends the mute request alone; the level is not sent again.
    denon->toggleMute();
    QCOMPARE(muteChanged.last().first().toBool(), false);
    QTRY_COMPARE_WITH_TIMEOUT(setData(), QStringList({ muteOn, muteOn, muteOff }), 20000);
    QVERIFY(!denon->sendPending());
    // The step starts from the 52 reached while muted, so 510 goes out: the changes made in
    // silence were kept.
    denon->stepDown(1);
    QTRY_VERIFY_WITH_TIMEOUT(!denon->sendPending(), 20000);
    QCOMPARE(setData(), QStringList({ muteOn, muteOn, muteOff, volumeData(510) }));
}

void tst_classDenonAmplifier::staleAnswerNeverUndoesUserChange_data()
{
    QTest::addColumn<QString>("race");
    QTest::newRow("set while the answer is on its way") << QStringLiteral("set during answer");
    QTest::newRow("answer while the send waits") << QStringLiteral("answer during send");
    QTest::newRow("answer from before a retarget") << QStringLiteral("retarget during answer");
}

void tst_classDenonAmplifier::staleAnswerNeverUndoesUserChange()
{
    QFETCH(QString, race);
    // With an hour's delay the send is still waiting when the poll is answered, which is the case
    // that race needs.
    DeviceSettings::setAmplifierPeriods(
        periods(race == QLatin1String("answer during send") ? 3600000 : 50, 20, 60000));
    // The amplifier's answer (30 %) arrives in two pieces, the second well after the first.
    m_state = FakeMakerServer::text(stateWith("<Volume>300</Volume><Mute>2</Mute>"));
    m_state.chunkSize = 40;
    m_state.chunkIntervalMs = 500;
    auto denon = makeDenon();
    QSignalSpy asked(m_fake.get(), &FakeMakerServer::requestReceived);

    if (race == QLatin1String("answer during send")) {
        denon->setVolume(50);
        QVERIFY(pollOnce(*denon));
        QCOMPARE(denon->volumePercent(), 50);
        QVERIFY(denon->sendPending());
        return;
    }
    denon->startPolling(3600000);
    // The signal says the request is in but its answer still takes time, so what follows falls
    // between the two.
    QVERIFY(asked.wait(20000));
    if (race == QLatin1String("set during answer")) {
        denon->setVolume(50);
        QTRY_VERIFY_WITH_TIMEOUT(!denon->pollInFlight() && !denon->sendPending(), 20000);
        QCOMPARE(denon->volumePercent(), 50);
        QCOMPARE(setData(), QStringList { volumeData(500) });
        return;
    }
    // A second target's first answer is the one that counts.
    m_state = FakeMakerServer::text(stateWith("<Volume>700</Volume>"));
    // Starting again while a poll is under way makes a new request at once, and the level has to
    // come from its answer, 70, not from the earlier 30.
    denon->startPolling(3600000);
    QTRY_VERIFY_WITH_TIMEOUT(!denon->pollInFlight(), 20000);
    QCOMPARE(denon->volumePercent(), 70);
    QCOMPARE(m_fake->requestsTo("/ajax/globals/get_config").size(), 2);
}

void tst_classDenonAmplifier::silentAmplifierGetsOnePollAtATime()
{
    const int timeoutMs = 200;
    DeviceSettings::setAmplifierPeriods(periods(50, 20, 60000, timeoutMs));
    m_state.stallBeforeHeaders = true;
    auto denon = makeDenon();
    QElapsedTimer elapsed;
    elapsed.start();
    denon->startPolling(10);
    QTRY_VERIFY_WITH_TIMEOUT(m_fake->requestsTo("/ajax/globals/get_config").size() >= 4, 20000);
    const qint64 spent = elapsed.elapsed();
    // Each poll waited for the one before it to time out, so polls came no faster than that.
    const qsizetype polls = m_fake->requestsTo("/ajax/globals/get_config").size();
    // Four polls need three timeouts between them: 600 / 200 + 1 allows 4, where polls at the 10
    // ms interval would make about 60.
    QVERIFY2(polls <= spent / timeoutMs + 1,
        qPrintable(QStringLiteral("%1 polls in %2 ms").arg(polls).arg(spent)));
    QCOMPARE(denon->volumePercent(), 30);
}

void tst_classDenonAmplifier::slowAmplifierStillParses()
{
    // A trickle whose whole answer takes twice the timeout: only silence times a request out.
    DeviceSettings::setAmplifierPeriods(periods(50, 20, 60000, 1000));
    // The body has 82 bytes, so it comes in 21 pieces over about 2 s, with gaps of 100 ms against
    // a timeout of 1000 ms.
    m_state.chunkSize = 4;
    m_state.chunkIntervalMs = 100;
    auto denon = makeDenon();
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(pollOnce(*denon));
    QCOMPARE(denon->volumePercent(), 31);
    // Shows that the answer did outlast the timeout; a quick one would prove nothing.
    QVERIFY(elapsed.elapsed() > 1000);
}

void tst_classDenonAmplifier::failedSendsReportConnectionError_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("target"); // "fake", "closed" or "silent"
    QTest::addColumn<QString>("reason"); // empty: the network layer's text
    QTest::newRow("closed port") << QStringLiteral("127.0.0.1") << QStringLiteral("closed") << QString();
    QTest::newRow("silent amplifier") << QStringLiteral("127.0.0.1") << QStringLiteral("silent") << QString();
    QTest::newRow("empty host") << QString() << QStringLiteral("fake")
                                << QStringLiteral("Aucune adresse d'amplificateur");
    QTest::newRow("not a host") << QStringLiteral("127.0.0.1/x?y=") << QStringLiteral("fake")
                                << QStringLiteral("Adresse d'amplificateur invalide");
}

void tst_classDenonAmplifier::failedSendsReportConnectionError()
{
    QFETCH(QString, host);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    DeviceSettings::setAmplifierPeriods(periods(10, 20, 60000, 300));
    quint16 port = m_fake->port();
    if (target == QLatin1String("closed")) {
        // The system picks a free port, and the probe closes it at the end of the block, so the
        // connection is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    if (target == QLatin1String("silent")) {
        FakeMakerServer::Reply silent;
        silent.stallBeforeHeaders = true;
        m_fake->setReply("GET", "/ajax/globals/set_config", silent);
    }
    classDenonAmplifier denon(host, port);
    QSignalSpy errors(&denon, &classDenonAmplifier::connectionError);
    // One failure for the level and one for the mute. Each call covers one message, and a message
    // that never comes fails the test.
    for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Denon\\] Erreur set_config: .+")));

    denon.setVolume(50);
    QVERIFY(errors.wait(20000));
    denon.setMuted(true);
    // Compares the count instead of waiting for a signal, since the mute error may already have
    // come from within setMuted().
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 2, 20000);
    for (const QList<QVariant> &arguments : std::as_const(errors)) {
        const QString text = arguments.first().toString();
        QVERIFY(!text.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(text, reason);
        QVERIFY(!LogCapture::warnings(QStringLiteral("[Denon] Erreur set_config: ") + text).isEmpty());
    }
    // A failed send does not undo the change: the client keeps the level and the mute the user
    // chose.
    QCOMPARE(denon.volumePercent(), 50);
    QVERIFY(denon.muted());

    // Without a usable host a poll does nothing; no request reached the fake either way.
    if (!reason.isEmpty()) {
        denon.startPolling(10);
        QVERIFY(!denon.pollInFlight());
        QCOMPARE(m_fake->requestCount(), 0);
    }
}

QTEST_GUILESS_MAIN(tst_classDenonAmplifier)
#include "tst_classDenonAmplifier.moc"
