// The libmpv video item really playing clips under a display: pending work, file ends, the
// property rules and the item's lifetime.
#include "MpvScene.h"
#include "VideoClip.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

using MpvScene::near;

namespace {
const QColor kGreen(32, 160, 64);
const QColor kBlue(40, 60, 200);
const QColor kBackground(255, 0, 255);
constexpr int kWait = 20000;
} // namespace

class tst_MpvObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { LogCapture::clear(); }
    void pendingSourcePlaysWithoutPause();
    void pendingPlaylistWinsOverPendingSource();
    void laterSourceLoadsPausedUntilPlay();
    void sameSourceAgainReloadsAndEmits();
    void hasFrameFollowsEachLoad();
    void fileEnd_data();
    void fileEnd();
    void percentEscapedFileUrlPlays();
    void propertyWritesFollowTheirRules();
    void playlistWithoutLoopStopsAfterLoopingOne();
    void foreignNumericLocaleLeavesItemInert();
    void destroyedWhilePlaying();

private:
    QString clip(const QString &name) const { return m_dir.filePath(name); }
    QString url(const QString &name) const { return QUrl::fromLocalFile(clip(name)).toString(); }

    QTemporaryDir m_dir;
    std::unique_ptr<LogCapture> m_log;
};

void tst_MpvObject::initTestCase()
{
    m_log = std::make_unique<LogCapture>();
    QVERIFY(m_dir.isValid());
    QVERIFY(VideoClip::make(clip("green.mp4"), 2, "0x20a040"));
    QVERIFY(VideoClip::make(clip("blue.mp4"), 2, "0x283cc8"));
    QVERIFY(VideoClip::make(clip("long green.mp4"), 6, "0x20a040"));
    QVERIFY(VideoClip::truncate(clip("green.mp4"), clip("broken.mp4")));
}

void tst_MpvObject::pendingSourcePlaysWithoutPause()
{
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent; instanceName: \"1\" }");
    QVERIFY(scene.mpv);
    scene.mpv->setSource(url("long green.mp4"));
    QVERIFY(LogCapture::contains(" Renderer pas prêt, source mise en attente"));
    QVERIFY(scene.show());
    // Nobody calls play(): the pending source starts by itself.
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->position() > 0.3, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(near(scene.pixel(0.75, 0.75), kGreen), kWait);
    QVERIFY(LogCapture::contains("[MPV] Chargement source en attente :"));
}

void tst_MpvObject::pendingPlaylistWinsOverPendingSource()
{
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    scene.mpv->setSource(url("green.mp4"));
    scene.mpv->setPlaylist({ url("blue.mp4") }, false);
    LogCapture::clear();
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(near(scene.pixel(0.75, 0.75), kBlue), kWait);
    QVERIFY(LogCapture::contains("[MPV] Chargement playlist en attente"));
    QVERIFY(!LogCapture::contains("[MPV] Chargement source en attente :"));
}

void tst_MpvObject::laterSourceLoadsPausedUntilPlay()
{
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);
    QSignalSpy positions(scene.mpv, &MpvObject::positionChanged);
    scene.mpv->setSource(url("long green.mp4"));
    positions.clear();
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->videoReady() && scene.mpv->playing(), kWait);
    // Loaded paused: the picture is there, the position does not move.
    QTRY_VERIFY_WITH_TIMEOUT(near(scene.pixel(0.75, 0.75), kGreen), kWait);
    QVERIFY(!positions.wait(800));
    QCOMPARE(scene.mpv->position(), 0.0);
    scene.mpv->play();
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->position() > 0.3, kWait);
}

void tst_MpvObject::sameSourceAgainReloadsAndEmits()
{
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);
    scene.mpv->setSource(url("long green.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->playing(), kWait);
    scene.mpv->play();
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->position() > 0.5, kWait);

    QSignalSpy sources(scene.mpv, &MpvObject::sourceChanged);
    QSignalSpy ready(scene.mpv, &MpvObject::videoReadyChanged);
    scene.mpv->setSource(url("long green.mp4"));
    QCOMPARE(sources.count(), 1);
    QCOMPARE(scene.mpv->position(), 0.0);
    // Reloaded: the old file ends, the new one is loaded again (paused, so it stays near 0).
    QTRY_VERIFY_WITH_TIMEOUT(ready.count() >= 3 && scene.mpv->videoReady(), kWait);
    // A position the old file reported before its end may still be queued: wait for the new one's.
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->position() < 0.5, kWait);
}

void tst_MpvObject::hasFrameFollowsEachLoad()
{
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);
    QVERIFY(!scene.mpv->hasFrame());
    // A file loaded paused has its first picture drawn, and that picture is the file's.
    scene.mpv->setSource(url("long green.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->hasFrame(), kWait);
    QVERIFY(near(scene.pixel(0.75, 0.75), kGreen));
    // The next file while the first plays: no picture until its own; the first's frames do not count.
    scene.mpv->play();
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->position() > 0.3, kWait);
    QSignalSpy changes(scene.mpv, &MpvObject::hasFrameChanged);
    scene.mpv->setSource(url("blue.mp4"));
    QVERIFY(!scene.mpv->hasFrame());
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->hasFrame(), kWait);
    QCOMPARE(changes.count(), 2);
    QVERIFY(near(scene.pixel(0.75, 0.75), kBlue));
    // A stop leaves no picture.
    scene.mpv->stop();
    QVERIFY(!scene.mpv->hasFrame());
    QVERIFY(!changes.wait(500) || !scene.mpv->hasFrame());
}

void tst_MpvObject::fileEnd_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("stopIt");
    QTest::addColumn<int>("finishedCount");
    QTest::addColumn<int>("errorCount");
    QTest::newRow("natural end") << "green.mp4" << false << false << 1 << 0;
    QTest::newRow("truncated file") << "broken.mp4" << false << false << 0 << 1;
    QTest::newRow("stop") << "long green.mp4" << false << true << 0 << 0;
    QTest::newRow("loop never ends") << "green.mp4" << true << false << 0 << 0;
}

void tst_MpvObject::fileEnd()
{
    QFETCH(QString, file);
    QFETCH(bool, loop);
    QFETCH(bool, stopIt);
    QFETCH(int, finishedCount);
    QFETCH(int, errorCount);

    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);
    QSignalSpy finished(scene.mpv, &MpvObject::finished);
    QSignalSpy errors(scene.mpv, &MpvObject::error);
    QSignalSpy playing(scene.mpv, &MpvObject::playingChanged);
    double highest = 0;
    bool wrapped = false;
    connect(scene.mpv, &MpvObject::positionChanged, this, [&] {
        if (scene.mpv->position() + 0.5 < highest)
            wrapped = true;
        highest = qMax(highest, scene.mpv->position());
    });
    scene.mpv->setLoop(loop);
    scene.mpv->setSource(url(file));
    scene.mpv->play();

    if (errorCount) {
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, kWait);
        QVERIFY(!errors.first().first().toString().isEmpty());
    } else if (stopIt) {
        QTRY_VERIFY_WITH_TIMEOUT(near(scene.pixel(0.75, 0.75), kGreen), kWait);
        scene.mpv->stop();
        QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(" ⏹ END_FILE reason = \"STOP\""), kWait);
        QTRY_VERIFY2_WITH_TIMEOUT(
            near(scene.pixel(0.75, 0.75), kBackground, 2), qPrintable(scene.pixel(0.75, 0.75).name()), kWait);
    } else if (loop) {
        QTRY_VERIFY_WITH_TIMEOUT(wrapped, kWait);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWait);
    }
    QVERIFY(!scene.mpv->playing() || loop);
    QCOMPARE(finished.count(), finishedCount);
    QCOMPARE(errors.count(), errorCount);
    LogCapture::clear();
}

void tst_MpvObject::percentEscapedFileUrlPlays()
{
    const QString address = QUrl::fromLocalFile(clip("long green.mp4")).toString(QUrl::FullyEncoded);
    QVERIFY(address.contains("%20"));
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);
    scene.mpv->setSource(address);
    QCOMPARE(scene.mpv->source(), address);
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->videoReady(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(near(scene.pixel(0.75, 0.75), kGreen), kWait);
}

void tst_MpvObject::propertyWritesFollowTheirRules()
{
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    MpvObject *mpv = scene.mpv;
    QSignalSpy volume(mpv, &MpvObject::volumeChanged);
    QSignalSpy name(mpv, &MpvObject::instanceNameChanged);
    QSignalSpy loop(mpv, &MpvObject::loopChanged);
    QSignalSpy mute(mpv, &MpvObject::muteChanged);

    mpv->setVolume(100);
    QCOMPARE(volume.count(), 0);
    mpv->setVolume(40);
    QCOMPARE(volume.count(), 1);
    QCOMPARE(mpv->volume(), 40);

    QCOMPARE(mpv->instanceName(), QString("MPV"));
    mpv->setInstanceName("MPV");
    mpv->setInstanceName("MPV");
    QCOMPARE(name.count(), 2);

    mpv->setMute(false);
    QCOMPARE(mute.count(), 0);
    mpv->setMute(true);
    QCOMPARE(mute.count(), 1);

    mpv->setLoop(true);
    mpv->setLoop(true);
    QCOMPARE(loop.count(), 1);
    // An empty playlist changes nothing, not even the loop flag.
    mpv->setPlaylist({}, false);
    QVERIFY(mpv->loop());
    QVERIFY(!LogCapture::contains("playlist mise en attente"));
    // A playlist's loop flag is stored silently.
    mpv->setPlaylist({ url("green.mp4") }, false);
    QVERIFY(!mpv->loop());
    QCOMPARE(loop.count(), 1);

    QCOMPARE(mpv->hwdecActive(), QString("none"));
    QCOMPARE(mpv->duration(), 0.0);
}

void tst_MpvObject::playlistWithoutLoopStopsAfterLoopingOne()
{
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);
    QSignalSpy finished(scene.mpv, &MpvObject::finished);
    scene.mpv->setPlaylist({ url("green.mp4") }, true);
    scene.mpv->play();
    // Looping: the one entry ends and starts again.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->playing(), kWait);

    LogCapture::clear();
    finished.clear();
    scene.mpv->setPlaylist({ url("blue.mp4") }, false);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWait);
    // libmpv goes idle instead of starting the playlist again.
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(" 💤 IDLE (en attente de fichier)"), kWait);
    QVERIFY(!scene.mpv->playing());
}

void tst_MpvObject::foreignNumericLocaleLeavesItemInert()
{
    // libmpv takes "C.UTF-8" too: a French numeric locale (decimal comma) is compiled here.
    QProcess localedef;
    QDir().mkpath(m_dir.filePath("locales"));
    localedef.start("localedef", { "-i", "fr_FR", "-f", "UTF-8", m_dir.filePath("locales/fr_FR.UTF-8") });
    if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
        QSKIP("localedef could not compile fr_FR");
    qputenv("LOCPATH", QFile::encodeName(m_dir.filePath("locales")));
    const auto setFrench = [] { return std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr; };

    // "windows" is a platform where the item leaves the locale alone.
    StartupValues::setPlatformName("windows");
    QVERIFY(setFrench());
    {
        MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
        QVERIFY(scene.mpv);
        QSignalSpy errors(scene.mpv, &MpvObject::error);
        QVERIFY(LogCapture::contains("Impossible de créer le contexte MPV"));
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, kWait);
        QCOMPARE(errors.first().first().toString(), QString("Impossible de créer le contexte MPV"));
        QVERIFY(scene.show());
        scene.mpv->setSource(url("green.mp4"));
        scene.mpv->play();
        scene.mpv->setPlaylist({ url("green.mp4") });
        scene.mpv->stop();
        QVERIFY(!scene.mpv->playing());
    }
    std::setlocale(LC_NUMERIC, "C");
    StartupValues::setPlatformName("raspberry5");
    // On a platform of its own the item puts the locale right itself.
    QVERIFY(setFrench());
    MpvScene::Window scene("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    QSignalSpy errors(scene.mpv, &MpvObject::error);
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));
    QVERIFY(!errors.wait(200));
    qunsetenv("LOCPATH");
}

void tst_MpvObject::destroyedWhilePlaying()
{
    auto scene
        = std::make_unique<MpvScene::Window>("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    QVERIFY(scene->show());
    scene->mpv->setSource(url("long green.mp4"));
    scene->mpv->play();
    QTRY_VERIFY_WITH_TIMEOUT(scene->mpv->position() > 0.3, kWait);
    delete scene->mpv;
    // Whatever libmpv had posted to the item is delivered now, or dropped with it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    scene.reset();

    // The process goes on playing with a new item.
    MpvScene::Window next("MpvObject { objectName: \"mpv\"; anchors.fill: parent }");
    QVERIFY(next.show());
    next.mpv->setSource(url("green.mp4"));
    QSignalSpy finished(next.mpv, &MpvObject::finished);
    next.mpv->play();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWait);
}

int main(int argc, char **argv)
{
    MpvScene::prepareApplication(QStringLiteral("raspberry5"));
    QGuiApplication app(argc, argv);
    MpvScene::afterApplication();
    tst_MpvObject test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MpvObject.moc"
