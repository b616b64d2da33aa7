// The Android video item off Android: an inert interface that stores a few values.
#include "VideoPlayerHardware.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

class tst_VideoPlayerHardware : public QObject
{
    Q_OBJECT

private slots:
    void playLeavesItStopped();
    void writesFollowTheirRules();
    void warnsOncePerItem();
};

void tst_VideoPlayerHardware::playLeavesItStopped()
{
    QTest::ignoreMessage(QtWarningMsg, "VideoPlayerHardware only works on Android");
    VideoPlayerHardware item;
    QSignalSpy playing(&item, &VideoPlayerHardware::playingChanged);
    QSignalSpy state(&item, &VideoPlayerHardware::stateChanged);
    item.setSource("file:///tmp/clip.mp4");
    item.play();
    item.setPosition(1000);
    item.seek(0.5f);
    item.pause();
    item.stop();
    QVERIFY(!item.playing());
    QCOMPARE(item.state(), QString("stopped"));
    QCOMPARE(item.position(), 0);
    QCOMPARE(item.duration(), 0);
    QCOMPARE(item.progress(), 0.0f);
    QVERIFY(item.healthy());
    QCOMPARE(playing.count(), 0);
    QCOMPARE(state.count(), 0);
    QVERIFY(item.flags().testFlag(QQuickItem::ItemHasContents));
}

void tst_VideoPlayerHardware::writesFollowTheirRules()
{
    QTest::ignoreMessage(QtWarningMsg, "VideoPlayerHardware only works on Android");
    VideoPlayerHardware item;
    QSignalSpy source(&item, &VideoPlayerHardware::sourceChanged);
    QSignalSpy loop(&item, &VideoPlayerHardware::loopChanged);
    QSignalSpy size(&item, &VideoPlayerHardware::videoSizeChanged);
    QSignalSpy visible(&item, &VideoPlayerHardware::videoVisibleChanged);
    QSignalSpy opacity(&item, &QQuickItem::opacityChanged);

    item.setSource("file:///tmp/a.mp4");
    QCOMPARE(item.source(), QString("file:///tmp/a.mp4"));
    QCOMPARE(source.count(), 0);
    item.setLoop(true);
    item.setLoop(true);
    QCOMPARE(loop.count(), 1);
    item.setVideoX(10);
    item.setVideoY(20);
    item.setVideoWidth(640);
    item.setVideoHeight(360);
    QCOMPARE(item.videoWidth(), 640);
    QCOMPARE(size.count(), 0);
    QVERIFY(item.videoVisible());
    item.setVideoVisible(true);
    item.setVideoVisible(false);
    QCOMPARE(visible.count(), 1);
    QCOMPARE(item.opacity(), 1.0);
    item.setOpacity(1.0);
    item.setOpacity(0.5);
    QCOMPARE(opacity.count(), 1);
    item.setZOrderOnTop(true);
    item.setZOrderMediaOverlay(true);
    item.setContainerZOrder(3);
    item.setSurfacesVisible(false);
    item.updateContainerGeometry();
}

void tst_VideoPlayerHardware::warnsOncePerItem()
{
    QTest::ignoreMessage(QtWarningMsg, "VideoPlayerHardware only works on Android");
    QTest::ignoreMessage(QtWarningMsg, "VideoPlayerHardware only works on Android");
    QTest::failOnWarning(QRegularExpression(".*"));
    QQuickWindow window;
    auto *first = new VideoPlayerHardware(window.contentItem());
    auto *second = new VideoPlayerHardware(window.contentItem());
    QVERIFY(first->window() == &window && second->window() == &window);
}

QTEST_MAIN(tst_VideoPlayerHardware)
#include "tst_VideoPlayerHardware.moc"
