#include "PlayerOutput.h"

#include <QtTest>

using PlayerOutput::EndAction;

Q_DECLARE_METATYPE(PlayerOutput::EndAction)

class tst_PlayerOutput : public QObject
{
    Q_OBJECT
private slots:
    void readsStatusChunk_data();
    void readsStatusChunk();
    void readsPosition_data();
    void readsPosition();
    void cutsAtFirstNul();
    void pausesNearTheEnd_data();
    void pausesNearTheEnd();
};

void tst_PlayerOutput::readsStatusChunk_data()
{
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<bool>("omx");
    QTest::addColumn<int>("omxPosition"); // -1: not seen
    QTest::addColumn<int>("duration"); // -1: not seen
    QTest::addColumn<int>("mpvPosition"); // -1: not seen
    QTest::addColumn<int>("mpvDuration"); // -1: not seen
    QTest::addColumn<bool>("portSettings");

    QTest::newRow("omx status") << QByteArray("M: 1234567 V:  6 Cached\n") << true << 1234 << -1 << -1 << -1
                                << false;
    QTest::newRow("omx beyond 35 minutes")
        << QByteArray("M:3000000000 V:") << true << 3000000 << -1 << -1 << -1 << false;
    QTest::newRow("omx no number") << QByteArray("M: abc V: 1") << true << 0 << -1 << -1 << -1 << false;
    QTest::newRow("omx no V") << QByteArray("M: 5000000") << true << 0 << -1 << -1 << -1 << false;
    QTest::newRow("omx first line only")
        << QByteArray("M: 1000000 V: 1\nM: 2000000 V: 1\n") << true << 1000 << -1 << -1 << -1 << false;
    QTest::newRow("omx port settings")
        << QByteArray("V:PortSettingsChanged: 1920x1080@25.00\n") << true << -1 << -1 << -1 << -1 << true;
    // The hundredths count ten ms each.
    QTest::newRow("duration") << QByteArray("Duration: 00:01:23.45, start: 0.000000\n") << true << -1 << 83450
                              << -1 << -1 << false;
    QTest::newRow("duration hour") << QByteArray("  Duration: 01:00:00.00, start") << true << -1 << 3600000
                                   << -1 << -1 << false;
    QTest::newRow("duration cut short")
        << QByteArray("Duration: 00:01") << true << -1 << 60000 << -1 << -1 << false;
    QTest::newRow("mpv pipe line") << QByteArray("\r\x1b[KV: 00:00:01 / 00:00:03 (33%)") << false << -1 << -1
                                   << 1000 << 3000 << false;
    QTest::newRow("mpv with sound") << QByteArray("\r\x1b[KAV: 00:00:59 / 00:01:00 (98%) A-V:  0.000")
                                    << false << -1 << -1 << 59000 << 60000 << false;
    QTest::newRow("mpv hours") << QByteArray("V: 01:02:03 / 02:00:00") << false << -1 << -1 << 3723000
                               << 7200000 << false;
    QTest::newRow("mpv no duration") << QByteArray("V: 00:00:05") << false << -1 << -1 << 5000 << -1 << false;
    QTest::newRow("mpv first line only")
        << QByteArray("\r\x1b[KV: 00:00:01 / 00:00:03 (33%)\r\x1b[KV: 00:00:02 / 00:00:04") << false << -1
        << -1 << 1000 << 3000 << false;
    // "V: " anywhere counts, even inside another line; fields that are no digits read as 0.
    QTest::newRow("omx line on mpv") << QByteArray("M: 1000000 V:  6") << false << -1 << -1 << 0 << -1
                                     << false;
    QTest::newRow("mpv line on omx") << QByteArray("V: 00:00:01 / 00:00:03") << true << -1 << -1 << -1 << -1
                                     << false;
    QTest::newRow("refused") << QByteArray("Connection refused\n") << true << -1 << -1 << -1 << -1 << false;
}

void tst_PlayerOutput::readsStatusChunk()
{
    QFETCH(QByteArray, chunk);
    QFETCH(bool, omx);
    QFETCH(int, omxPosition);
    QFETCH(int, duration);
    QFETCH(int, mpvPosition);
    QFETCH(int, mpvDuration);
    QFETCH(bool, portSettings);

    const PlayerOutput::Status s = PlayerOutput::readStatus(chunk, omx);
    QCOMPARE(s.omxPosition ? s.omxPositionMs : -1, omxPosition);
    QCOMPARE(s.duration ? s.durationMs : -1, duration);
    QCOMPARE(s.mpvPosition ? s.mpvPositionMs : -1, mpvPosition);
    QCOMPARE(s.mpvDuration ? s.mpvDurationMs : -1, mpvDuration);
    QCOMPARE(s.portSettingsChanged, portSettings);
}

void tst_PlayerOutput::readsPosition_data()
{
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<bool>("omx");
    QTest::addColumn<int>("position");
    QTest::newRow("omx") << QByteArray("M: 2500000 V: 1") << true << 2500;
    QTest::newRow("omx first output") << QByteArray("V:PortSettingsChanged: x\n") << true << -1;
    QTest::newRow("mpv") << QByteArray("\r\x1b[KV: 00:00:00 / 00:00:03") << false << 0;
    QTest::newRow("mpv other line") << QByteArray("Playing: a.mp4\n (+) Video --vid=1") << false << -1;
}

void tst_PlayerOutput::readsPosition()
{
    QFETCH(QByteArray, chunk);
    QFETCH(bool, omx);
    QFETCH(int, position);
    QCOMPARE(PlayerOutput::readPosition(chunk, omx), position);
}

void tst_PlayerOutput::cutsAtFirstNul()
{
    const QByteArray raw("M: 1000000 V: 1\0M: 9000000 V: 1", 31);
    QCOMPARE(PlayerOutput::upToNul(raw), QByteArray("M: 1000000 V: 1"));
    QCOMPARE(
        PlayerOutput::readStatus(PlayerOutput::upToNul(QByteArray("\0M: 1 V:", 8)), true).omxPosition, false);
    QCOMPARE(PlayerOutput::upToNul(QByteArray("plain")), QByteArray("plain"));
}

void tst_PlayerOutput::pausesNearTheEnd_data()
{
    QTest::addColumn<bool>("omx");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("pausedFlag");
    QTest::addColumn<int>("status1");
    QTest::addColumn<int>("status2");
    QTest::addColumn<EndAction>("action");

    QTest::newRow("omx 9.5 s of 10") << true << 9500 << 10000 << false << false << 3 << 0 << EndAction::None;
    QTest::newRow("omx past 9.5 s") << true << 9501 << 10000 << false << false << 3 << 0
                                    << EndAction::PausePlayer1;
    QTest::newRow("omx player 2") << true << 9900 << 10000 << false << false << 1 << 3
                                  << EndAction::PausePlayer2;
    QTest::newRow("omx pause pending") << true << 9900 << 10000 << false << true << 3 << 0 << EndAction::None;
    QTest::newRow("omx loops") << true << 9900 << 10000 << true << false << 3 << 0 << EndAction::None;
    QTest::newRow("omx no duration") << true << 9900 << 0 << false << false << 3 << 0 << EndAction::None;
    QTest::newRow("omx none playing") << true << 9900 << 10000 << false << false << 2 << 1 << EndAction::None;
    QTest::newRow("mpv 59 s of 60") << false << 59000 << 60000 << false << false << 3 << 0
                                    << EndAction::PausePlayer1;
    QTest::newRow("mpv before last second")
        << false << 58999 << 60000 << false << false << 3 << 0 << EndAction::None;
    QTest::newRow("mpv ignores paused flag")
        << false << 59500 << 60000 << false << true << 0 << 3 << EndAction::PausePlayer2;
    QTest::newRow("mpv loops") << false << 59500 << 60000 << true << false << 3 << 0 << EndAction::None;
    QTest::newRow("mpv none playing")
        << false << 59500 << 60000 << false << false << 2 << 1 << EndAction::None;
}

void tst_PlayerOutput::pausesNearTheEnd()
{
    QFETCH(bool, omx);
    QFETCH(int, position);
    QFETCH(int, duration);
    QFETCH(bool, loop);
    QFETCH(bool, pausedFlag);
    QFETCH(int, status1);
    QFETCH(int, status2);
    QFETCH(EndAction, action);
    const EndAction got = omx
        ? PlayerOutput::omxplayerEnd(position, duration, loop, pausedFlag, status1, status2)
        : PlayerOutput::mpvEnd(position, duration, loop, status1, status2);
    QCOMPARE(got, action);
}

QTEST_APPLESS_MAIN(tst_PlayerOutput)
#include "tst_PlayerOutput.moc"
