// The RTSP relay of the libmpv item: a recording VLC stub (named through LUBOX_VLC_PATH) sends
// a test pattern as MPEG-TS over UDP to its --sout port on 127.0.0.1, so libmpv really plays
// the relayed address. The fixed ports 9001 and 9002 are locked for this test in CTest.
#include "MpvScene.h"
#include "RelayPortRows.h"
#include "StubKit.h"
#include "VideoPlayerStub.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>

#include <memory>

using MpvScene::near;

namespace {
const QColor kGreen(32, 160, 64);
constexpr int kWait = 60000;
const QString kSecret = QStringLiteral("s3cretPW");

QByteArray vlcStubBody()
{
    return R"(port=9001
for a in "$@"; do case "$a" in --sout=*) port="${a##*:}"; port="${port%\}}";; esac; done
for p in $(cat "$STUB_DIR/vlc.pids" 2>/dev/null); do
  s=$(cut -d' ' -f3 "/proc/$p/stat" 2>/dev/null); [ -n "$s" ] && [ "$s" != Z ] && echo "$p" >> "$STUB_DIR/vlc.alive"
done
echo $$ >> "$STUB_DIR/vlc.pids"
exec ffmpeg -nostdin -hide_banner -loglevel quiet -re -f lavfi -i color=c=0x20a040:s=320x240:r=25 -t 120 -an -c:v mpeg2video -g 10 -f mpegts "udp://127.0.0.1:$port?pkt_size=1316")";
}

QString credentialedAddress(int port = 8554)
{
    return QStringLiteral("rtsp://viewer:%1@127.0.0.1:%2/live").arg(kSecret).arg(port);
}

// A relay killed but not yet reaped has ended too.
bool alive(qint64 pid)
{
    return VideoPlayerStub::isAlive(pid);
}
} // namespace

class tst_MpvRelay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_log = std::make_unique<LogCapture>(); }
    void init();
    void cleanup();
    void relayArgumentsAndPort_data();
    void relayArgumentsAndPort();
    void relayedStreamDrawsFrames();
    void stopWithinDelayCancelsLoad();
    void secondWriteEndsFirstRelayBeforeStarting();
    void withoutVlcLibmpvGetsTheAddress();

private:
    QList<qint64> relayPids() const;
    void verifyNoSecretLogged() const;

    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<LogCapture> m_log;
};

void tst_MpvRelay::init()
{
    LogCapture::clear();
    m_stubs = std::make_unique<StubKit>();
    m_stubs->addScript("vlc", vlcStubBody());
    qputenv("LUBOX_VLC_PATH", QFile::encodeName(m_stubs->binDir() + "/vlc"));
}

void tst_MpvRelay::cleanup()
{
    qunsetenv("LUBOX_VLC_PATH");
    m_stubs.reset();
}

QList<qint64> tst_MpvRelay::relayPids() const
{
    QList<qint64> pids;
    QFile file(m_stubs->binDir() + "/vlc.pids");
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                pids.append(line.trimmed().toLongLong());
    return pids;
}

void tst_MpvRelay::verifyNoSecretLogged() const
{
    for (const QString &line : LogCapture::lines())
        QVERIFY2(!line.contains(kSecret), qPrintable(line));
}

void tst_MpvRelay::relayArgumentsAndPort_data()
{
    addRelayPortRows();
}

void tst_MpvRelay::relayArgumentsAndPort()
{
    QFETCH(QString, instance);
    QFETCH(int, port);
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    scene.mpv->setInstanceName(instance);
    scene.mpv->setSource(credentialedAddress());
    // The stub records once its shell runs, a moment after the relay has started.
    QTRY_COMPARE_WITH_TIMEOUT(relayPids().size(), 1, kWait);
    const QList<QStringList> calls = m_stubs->calls("vlc");
    QCOMPARE(calls.size(), 1);
    const QStringList expected { "-I", "dummy", "--no-osd", "--no-video-title-show", "--rtsp-tcp",
        "--network-caching=300", credentialedAddress(),
        QStringLiteral("--sout=#std{access=udp,mux=ts,dst=127.0.0.1:%1}").arg(port), "--sout-keep" };
    QCOMPARE(calls.first(), expected);
    QVERIFY(LogCapture::contains(QStringLiteral("udp://@127.0.0.1:%1").arg(port)));
    scene.mpv->stop();
    QCOMPARE(relayPids().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!alive(relayPids().first()), kWait);
    verifyNoSecretLogged();
}

void tst_MpvRelay::relayedStreamDrawsFrames()
{
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent; instanceName: \"2\" }");
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);
    scene.mpv->setSource(credentialedAddress());
    QVERIFY(LogCapture::contains("setSource path final = \"udp://@127.0.0.1:9002\""));
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->playing(), kWait);
    scene.mpv->play();
    QTRY_VERIFY_WITH_TIMEOUT(near(scene.pixel(0.75, 0.75), kGreen), kWait);
    verifyNoSecretLogged();
}

void tst_MpvRelay::stopWithinDelayCancelsLoad()
{
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent; instanceName: \"1\" }");
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);
    QSignalSpy playing(scene.mpv, &MpvObject::playingChanged);
    scene.mpv->setSource(credentialedAddress());
    scene.mpv->stop();
    QVERIFY(LogCapture::contains("⏹ arrêt relais VLC"));
    // The delayed load would have come after 1200 ms.
    QVERIFY(!playing.wait(2500));
    QVERIFY(!LogCapture::contains("START_FILE"));
}

void tst_MpvRelay::secondWriteEndsFirstRelayBeforeStarting()
{
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent; instanceName: \"1\" }");
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);
    scene.mpv->setSource(credentialedAddress(8554));
    QTRY_COMPARE_WITH_TIMEOUT(relayPids().size(), 1, kWait);
    scene.mpv->setSource(credentialedAddress(8555));
    QTRY_COMPARE_WITH_TIMEOUT(relayPids().size(), 2, kWait);
    const QList<qint64> pids = relayPids();
    QTRY_VERIFY_WITH_TIMEOUT(!alive(pids.at(0)), kWait);
    QVERIFY(alive(pids.at(1)));
    // The second relay found no first one still running when it started.
    QVERIFY(!QFile::exists(m_stubs->binDir() + "/vlc.alive"));
    QCOMPARE(m_stubs->calls("vlc").at(1).at(6), credentialedAddress(8555));
    // Both delayed loads name the same address; the stream of the second relay plays.
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->playing(), kWait);
    scene.mpv->play();
    QTRY_VERIFY_WITH_TIMEOUT(near(scene.pixel(0.75, 0.75), kGreen), kWait);
    verifyNoSecretLogged();
}

void tst_MpvRelay::withoutVlcLibmpvGetsTheAddress()
{
    qunsetenv("LUBOX_VLC_PATH");
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const int closedPort = probe.serverPort();
    probe.close();

    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent; instanceName: \"1\" }");
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);
    QSignalSpy errors(scene.mpv, &MpvObject::error);
    scene.mpv->setSource(credentialedAddress(closedPort));
    QVERIFY(LogCapture::contains(
        "❌ VLC non démarré ( \"vlc.exe\" ) — relais RTSP impossible. Définir LUBOX_VLC_PATH si besoin."));
    QVERIFY(LogCapture::contains(
        QStringLiteral("setSource path final = \"rtsp://***:***@127.0.0.1:%1/live\"").arg(closedPort)));
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, kWait);
    verifyNoSecretLogged();
}

int main(int argc, char **argv)
{
    MpvScene::prepareApplication(QStringLiteral("raspberry5"));
    QGuiApplication app(argc, argv);
    MpvScene::afterApplication();
    tst_MpvRelay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MpvRelay.moc"
