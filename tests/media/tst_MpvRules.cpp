// The libmpv item's rules that need no libmpv: position reports, end-of-file texts, the relay
// rule, port and arguments, file URLs and the masking of credentials in log lines.
#include "MpvRules.h"
#include "RelayPortRows.h"

#include <QTest>

#include <mpv/client.h>

class tst_MpvRules : public QObject
{
    Q_OBJECT

private slots:
    void positionReports_data();
    void positionReports();
    void endFileReasons_data();
    void endFileReasons();
    void relayRule_data();
    void relayRule();
    void relayPort_data();
    void relayPort();
    void relayArgumentsAreTheNine();
    void loadPath_data();
    void loadPath();
    void redaction_data();
    void redaction();
};

void tst_MpvRules::positionReports_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("reported");
    QTest::addColumn<bool>("matters");
    QTest::newRow("10.00 to 10.05") << 10.00 << 10.05 << false;
    QTest::newRow("10.00 to 10.11") << 10.00 << 10.11 << true;
    QTest::newRow("backwards 10.00 to 9.85") << 10.00 << 9.85 << true;
    QTest::newRow("backwards 10.00 to 9.95") << 10.00 << 9.95 << false;
    QTest::newRow("start 0 to 0.04") << 0.0 << 0.04 << false;
}

void tst_MpvRules::positionReports()
{
    QFETCH(double, stored);
    QFETCH(double, reported);
    QFETCH(bool, matters);
    QCOMPARE(MpvRules::positionChangeMatters(stored, reported), matters);
}

void tst_MpvRules::endFileReasons_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("text");
    QTest::newRow("eof") << int(MPV_END_FILE_REASON_EOF) << "EOF (fin normale)";
    QTest::newRow("stop") << int(MPV_END_FILE_REASON_STOP) << "STOP";
    QTest::newRow("quit") << int(MPV_END_FILE_REASON_QUIT) << "QUIT";
    QTest::newRow("error") << int(MPV_END_FILE_REASON_ERROR) << "ERROR ⚠️";
    QTest::newRow("redirect") << int(MPV_END_FILE_REASON_REDIRECT) << "REDIRECT";
    QTest::newRow("unknown") << 42 << "INCONNU";
}

void tst_MpvRules::endFileReasons()
{
    QFETCH(int, reason);
    QFETCH(QString, text);
    QCOMPARE(MpvRules::endFileReasonText(reason), text);
}

void tst_MpvRules::relayRule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("relayed");
    QTest::newRow("credentials in host") << "rtsp://user:pass@127.0.0.1:8554/live" << true;
    QTest::newRow("user only, no path") << "rtsp://user@127.0.0.1" << true;
    QTest::newRow("no credentials") << "rtsp://127.0.0.1:8554/live" << false;
    QTest::newRow("@ only in path") << "rtsp://127.0.0.1/live@cam" << false;
    QTest::newRow("@ only in query") << "rtsp://127.0.0.1/live?u=a@b" << false;
    QTest::newRow("upper-case scheme") << "RTSP://user:pass@127.0.0.1/live" << false;
    QTest::newRow("other scheme") << "http://user:pass@127.0.0.1/live" << false;
    QTest::newRow("local file") << "/data/clip@2.mp4" << false;
}

void tst_MpvRules::relayRule()
{
    QFETCH(QString, path);
    QFETCH(bool, relayed);
    QCOMPARE(MpvRules::needsRtspRelay(path), relayed);
}

void tst_MpvRules::relayPort_data()
{
    addRelayPortRows();
}

void tst_MpvRules::relayPort()
{
    QFETCH(QString, instance);
    QFETCH(int, port);
    QCOMPARE(MpvRules::relayPort(instance), port);
    QCOMPARE(MpvRules::relayUdpAddress(port), QStringLiteral("udp://@127.0.0.1:%1").arg(port));
}

void tst_MpvRules::relayArgumentsAreTheNine()
{
    const QString address = "rtsp://user:pass@127.0.0.1:8554/live";
    const QStringList expected { "-I", "dummy", "--no-osd", "--no-video-title-show", "--rtsp-tcp",
        "--network-caching=300", address, "--sout=#std{access=udp,mux=ts,dst=127.0.0.1:9002}",
        "--sout-keep" };
    QCOMPARE(MpvRules::vlcRelayArguments(address, 9002), expected);
}

void tst_MpvRules::loadPath_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("path");
    QTest::newRow("file url") << "file:///home/LUBOX/LUPLAYER/VIDEO/clip.mp4"
                              << "/home/LUBOX/LUPLAYER/VIDEO/clip.mp4";
    QTest::newRow("percent escapes") << "file:///tmp/my%20clip.mp4"
                                     << "/tmp/my clip.mp4";
    QTest::newRow("plain path") << "/tmp/my clip.mp4"
                                << "/tmp/my clip.mp4";
    QTest::newRow("upper-case scheme unchanged") << "FILE:///tmp/a.mp4"
                                                 << "FILE:///tmp/a.mp4";
    QTest::newRow("stream") << "rtsp://127.0.0.1/live"
                            << "rtsp://127.0.0.1/live";
}

void tst_MpvRules::loadPath()
{
    QFETCH(QString, source);
    QFETCH(QString, path);
    QCOMPARE(MpvRules::loadPath(source), path);
}

void tst_MpvRules::redaction_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user and password") << "path = \"rtsp://admin:s3cret@127.0.0.1:554/live\""
                                       << "path = \"rtsp://***:***@127.0.0.1:554/live\"";
    QTest::newRow("user only") << "rtsp://admin@127.0.0.1/x"
                               << "rtsp://***@127.0.0.1/x";
    QTest::newRow("@ in password") << "rtsp://admin:p@ss@127.0.0.1/x"
                                   << "rtsp://***:***@127.0.0.1/x";
    QTest::newRow("two addresses") << "a rtsp://u:p@h1/x b http://v:q@h2/"
                                   << "a rtsp://***:***@h1/x b http://***:***@h2/";
    QTest::newRow("@ in path left alone") << "rtsp://127.0.0.1/live@cam"
                                          << "rtsp://127.0.0.1/live@cam";
    QTest::newRow("relay address left alone") << "udp://@127.0.0.1:9001"
                                              << "udp://@127.0.0.1:9001";
    QTest::newRow("no address") << "plain text user:pass@host"
                                << "plain text user:pass@host";
}

void tst_MpvRules::redaction()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(MpvRules::redactCredentials(text), shown);
}

QTEST_GUILESS_MAIN(tst_MpvRules)
#include "tst_MpvRules.moc"
