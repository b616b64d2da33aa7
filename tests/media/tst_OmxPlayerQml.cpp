#include "API_OMXPLAYER.h"
#include "MediaTypes.h"
#include "StartupValues.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "VideoPlayerStub.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

// The zone's QML wrapper around the player item.
class tst_OmxPlayerQml : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bindsZoneIntoTheItem();
    void forwardsItsSignalsAndCalls();

private:
    std::unique_ptr<QObject> create(const QVariantMap &properties);
    QQmlEngine m_engine;
    StubKit m_stubs;
    TempDataRoot m_root;
};

void tst_OmxPlayerQml::initTestCase()
{
    VideoPlayerStub::install(m_stubs);
    StartupValues::setPlatformName(QStringLiteral("raspbian"));
    MediaTypes::registerQmlTypes();
}

std::unique_ptr<QObject> tst_OmxPlayerQml::create(const QVariantMap &properties)
{
    QQmlComponent component(&m_engine,
        QUrl::fromLocalFile(QStringLiteral(LUBOX_TEST_SOURCE_DIR "/../../qml6/omxPlayer/OmxPlayer.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(properties));
    if (!root)
        qWarning() << component.errors();
    return root;
}

void tst_OmxPlayerQml::bindsZoneIntoTheItem()
{
    auto root
        = create({ { "omx_x", "10" }, { "omx_y", "20" }, { "omx_largeur", "300" }, { "omx_hauteur", "200" },
            { "omx_orientation", "0" }, { "omx_largeurEcran", "1920" }, { "omx_hauteurEcran", "1080" },
            { "omx_screen", 2 }, { "omx_playlist", QStringList { "a.mp4", "" } } });
    QVERIFY(root);
    auto *item = root->findChild<API_OMXPLAYER *>();
    QVERIFY(item);
    QCOMPARE(item->window(), QStringLiteral("10,20,310,220"));
    QCOMPARE(item->screen(), 2);
    QCOMPARE(item->commandPlayeur(), 1);
    QCOMPARE(item->playlist(), (QStringList { "a.mp4", "" }));
    root->setProperty("omx_x", "100");
    QCOMPARE(item->window(), QStringLiteral("100,20,400,220"));
    root->setProperty("omx_activeRadio", true);
    QVERIFY(item->activeRadio());
    root->setProperty("omx_command_manuel", 0);
    QCOMPARE(item->commandPlayeur(), 0);
}

void tst_OmxPlayerQml::forwardsItsSignalsAndCalls()
{
    auto root = create({ { "omx_screen", 1 } });
    QVERIFY(root);
    auto *item = root->findChild<API_OMXPLAYER *>();
    QVERIFY(item);
    QSignalSpy stopVideo(root.get(), SIGNAL(stopVideo()));
    QSignalSpy pauseVideo(root.get(), SIGNAL(pauseVideo()));
    QVERIFY(QMetaObject::invokeMethod(root.get(), "stop"));
    QVERIFY(QMetaObject::invokeMethod(root.get(), "pause"));
    QCOMPARE(stopVideo.count(), 1);
    QCOMPARE(pauseVideo.count(), 1);

    QVERIFY(QMetaObject::invokeMethod(root.get(), "setIndice", Q_ARG(QVariant, 3)));
    QVERIFY(QMetaObject::invokeMethod(root.get(), "setTempsAffiche", Q_ARG(QVariant, 8000)));
    QVERIFY(QMetaObject::invokeMethod(root.get(), "setSource", Q_ARG(QVariant, "rtsp://cam.local/1")));
    QCOMPARE(item->indice(), 3);
    QCOMPARE(item->tempsAffiche(), 8000);
    QCOMPARE(item->source(), QStringLiteral("rtsp://cam.local/1"));

    root->setProperty("omx_seek", 61000);
    QCOMPARE(item->seekText(), QStringLiteral("00:01:01"));

    QVERIFY(QMetaObject::invokeMethod(root.get(), "play"));
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs.calls(QStringLiteral("stdbuf")).size(), 1, 15000);
    QVERIFY(!m_stubs.calls(QStringLiteral("stdbuf")).first().contains(QStringLiteral("--loop")));
    // The players' output reaches the wrapper's position.
    QTRY_VERIFY_WITH_TIMEOUT(root->property("omx_position").toInt() > 0, 15000);
    QVERIFY(QMetaObject::invokeMethod(root.get(), "init"));
    QCOMPARE(item->playerStatus(1), int(API_OMXPLAYER::STOPVIDEO));
}

QTEST_MAIN(tst_OmxPlayerQml)
#include "tst_OmxPlayerQml.moc"
