// MpvPlayer.qml, the zone's libmpv component, playing the demo's video clip: its flat colour
// fills the picture and its pattern corner moves; ends and errors reach the component.
#include "MpvScene.h"
#include "VideoClip.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

using MpvScene::near;

namespace {
const QColor kDemoTeal(0, 137, 123);
constexpr int kWait = 20000;

QByteArray playerScene()
{
    return "MpvPlayer { objectName: \"player\"; anchors.fill: parent; instanceName: \"1\" }";
}

QByteArray withQmlImport()
{
    return "import \"" + QUrl::fromLocalFile(QStringLiteral(LUBOX_QML_DIR)).toString().toUtf8() + "\"\n";
}
} // namespace

class tst_MpvPlayerQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { LogCapture::clear(); }
    void playsTheDemoClip();
    void forwardsEndAndError();
    void staysInsideItsRectangleOnScreen_data();
    void staysInsideItsRectangleOnScreen();

private:
    std::unique_ptr<MpvScene::Window> makeScene() const;

    QTemporaryDir m_dir;
    std::unique_ptr<LogCapture> m_log;
};

void tst_MpvPlayerQml::initTestCase()
{
    m_log = std::make_unique<LogCapture>();
    QVERIFY(QFile::exists(LUBOX_DEMO_CLIP));
    QVERIFY(VideoClip::make(m_dir.filePath("short.mp4"), 1, "0x20a040"));
    QVERIFY(VideoClip::truncate(m_dir.filePath("short.mp4"), m_dir.filePath("broken.mp4")));
}

std::unique_ptr<MpvScene::Window> tst_MpvPlayerQml::makeScene() const
{
    // The scene's imports come first; the Window wrapper adds QtQuick and the item's module.
    auto scene
        = std::make_unique<MpvScene::Window>(playerScene(), QColor(255, 0, 255), 960, 540, withQmlImport());
    return scene;
}

void tst_MpvPlayerQml::playsTheDemoClip()
{
    auto scene = makeScene();
    QVERIFY(scene->window);
    QObject *player = scene->window->findChild<QObject *>("player");
    QVERIFY(player && scene->mpv);
    QVERIFY(scene->show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);

    // As the zone does it: the source loads paused, play() starts it.
    player->setProperty("source", QUrl::fromLocalFile(LUBOX_DEMO_CLIP).toString());
    QTRY_VERIFY_WITH_TIMEOUT(player->property("videoReady").toBool(), kWait);
    QVERIFY(QMetaObject::invokeMethod(player, "play"));
    QTRY_VERIFY_WITH_TIMEOUT(scene->mpv->position() > 0.5, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(near(scene->pixel(0.75, 0.75), kDemoTeal), kWait);
    QCOMPARE(scene->mpv->opacity(), 1.0);

    const QRect corner(0, 0, 960 / 4, 540 / 4);
    const QImage first = scene->window->grabWindow().copy(corner);
    QTest::qWait(200); // the two grabs are 200 ms apart by definition
    // A loaded machine may be late drawing the next frame: the later grab is retried.
    QTRY_VERIFY_WITH_TIMEOUT(scene->window->grabWindow().copy(corner) != first, 5000);
    QVERIFY(near(scene->pixel(0.75, 0.75), kDemoTeal));
}

void tst_MpvPlayerQml::forwardsEndAndError()
{
    auto scene = makeScene();
    QObject *player = scene->window->findChild<QObject *>("player");
    QObject *errorText = scene->window->findChild<QObject *>("mpvErrorText");
    QObject *overlay = scene->window->findChild<QObject *>("mpvErrorOverlay");
    QVERIFY(player && errorText && overlay);
    QCOMPARE(player->property("hwdec").toString(), QString("none"));
    player->setProperty("muted", true);
    QVERIFY(scene->mpv->mute());
    QVERIFY(scene->show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);

    QSignalSpy finished(player, SIGNAL(finished()));
    player->setProperty("source", QUrl::fromLocalFile(m_dir.filePath("short.mp4")).toString());
    QVERIFY(QMetaObject::invokeMethod(player, "play"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWait);
    // Not ready any more: the picture fades out.
    QTRY_COMPARE_WITH_TIMEOUT(scene->mpv->opacity(), 0.0, kWait);

    player->setProperty("source", QUrl::fromLocalFile(m_dir.filePath("broken.mp4")).toString());
    QTRY_VERIFY_WITH_TIMEOUT(errorText->property("text").toString().startsWith("Erreur : "), kWait);
    QVERIFY(!overlay->property("visible").toBool());
}

void tst_MpvPlayerQml::staysInsideItsRectangleOnScreen_data()
{
    QTest::addColumn<QRect>("item");
    QTest::newRow("zone of the clip's shape") << QRect(240, 135, 480, 270);
    QTest::newRow("narrower zone") << QRect(300, 100, 360, 340);
}

// What the X server shows, not a re-render of the scene: the clip is scaled to fit the item (its
// pattern keeps to the top-left quarter of the picture) and nothing outside the item changes.
void tst_MpvPlayerQml::staysInsideItsRectangleOnScreen()
{
    QFETCH(QRect, item);
    MpvScene::Window scene("MpvPlayer { objectName: \"player\"; x: " + QByteArray::number(item.x())
            + "; y: " + QByteArray::number(item.y()) + "; width: " + QByteArray::number(item.width())
            + "; height: " + QByteArray::number(item.height())
            + "; instanceName: \"1\" }\n"
              "Rectangle { x: 40; y: 460; width: 60; height: 60; color: \"#2040c0\" }",
        QColor(255, 0, 255), 960, 540, withQmlImport());
    QObject *player = scene.window->findChild<QObject *>("player");
    QVERIFY(player && scene.mpv);
    QVERIFY(scene.show());
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains("[MPV] renderCtx créé : OK"), kWait);
    player->setProperty("source", QUrl::fromLocalFile(LUBOX_DEMO_CLIP).toString());
    QVERIFY(QMetaObject::invokeMethod(player, "play"));
    QTRY_VERIFY_WITH_TIMEOUT(scene.mpv->position() > 0.5, kWait);

    // The clip is 16:9: where its picture lands in the item.
    const int pictureHeight = qMin(item.height(), item.width() * 9 / 16);
    const int pictureWidth = pictureHeight * 16 / 9;
    const QRect picture(item.x() + (item.width() - pictureWidth) / 2,
        item.y() + (item.height() - pictureHeight) / 2, pictureWidth, pictureHeight);
    const auto at = [&picture](double fx, double fy) {
        return QPoint(picture.x() + int(picture.width() * fx), picture.y() + int(picture.height() * fy));
    };
    const auto onScreen
        = [&scene] { return scene.window->screen()->grabWindow(scene.window->winId()).toImage(); };
    QTRY_VERIFY_WITH_TIMEOUT(near(onScreen().pixelColor(at(0.75, 0.75)), kDemoTeal), kWait);
    const QImage image = onScreen();
    QVERIFY(near(image.pixelColor(at(0.9, 0.1)), kDemoTeal));
    QVERIFY(near(image.pixelColor(at(0.1, 0.9)), kDemoTeal));
    // Inside the pattern's quarter, beyond where a picture at the clip's own size would end.
    QVERIFY(!near(image.pixelColor(at(0.2, 0.2)), kDemoTeal));
    const QPoint outside[] = { { 5, 5 }, { 955, 5 }, { 955, 535 }, { item.left() - 8, item.center().y() },
        { item.right() + 8, item.center().y() }, { item.center().x(), item.top() - 8 },
        { item.center().x(), item.bottom() + 8 } };
    for (const QPoint &point : outside)
        QVERIFY2(near(image.pixelColor(point), QColor(255, 0, 255)),
            qPrintable(QString("background lost at %1,%2").arg(point.x()).arg(point.y())));
    QVERIFY(near(image.pixelColor(70, 490), QColor(0x20, 0x40, 0xc0)));
}

int main(int argc, char **argv)
{
    MpvScene::prepareApplication(QStringLiteral("raspberry5"));
    QGuiApplication app(argc, argv);
    MpvScene::afterApplication();
    tst_MpvPlayerQml test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MpvPlayerQml.moc"
