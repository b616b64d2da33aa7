#include "ScreenFixture.h"
#include "ScreenTestMain.h"

#include <QCoreApplication>
#include <QTranslator>

// The clocks, the scrolling text and the banner.
class tst_ScreenWidgets : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_fixture = std::make_unique<ScreenFixture>(); }
    void cleanup();

    void dialSize_data();
    void dialSize();
    void scrollingTextSize_data();
    void scrollingTextSize();
    void bannerRunsForwardAndBack();
    void bannerWithOnePictureRestsInView();
    void bannerShorterListGoesToItsLast();
    void digitalClockNamesAreTranslated();

private:
    std::unique_ptr<QObject> inside(const QString &type, int width, int height);
    std::unique_ptr<ScreenFixture> m_fixture;
};

void tst_ScreenWidgets::cleanup()
{
    const QStringList warnings = LogCapture::warnings(QStringLiteral("qrc:/qml6/"));
    m_fixture.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// The widget filling a parent of the given size; the wrapper's "widget" is the item.
std::unique_ptr<QObject> tst_ScreenWidgets::inside(const QString &type, int width, int height)
{
    QQmlComponent component(&m_fixture->engine);
    component.setData(
        QStringLiteral("import QtQuick\nItem { width: %1; height: %2; property alias widget: w\n"
                       "  %3 { id: w; anchors.fill: parent } }")
            .arg(width)
            .arg(height)
            .arg(type)
            .toUtf8(),
        QUrl(QStringLiteral("qrc:/qml6/WidgetTestWrapper.qml")));
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning().noquote() << component.errorString();
    return object;
}

void tst_ScreenWidgets::dialSize_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSize>("parent");
    QTest::addColumn<double>("size");
    QTest::newRow("analog, wide") << "Clock" << QSize(900, 540) << 540 / 1.8;
    QTest::newRow("analog, tall") << "Clock" << QSize(540, 900) << 540 / 1.6;
    QTest::newRow("digital, wide") << "NumericalClock" << QSize(384, 216) << 216 / 1.8;
    QTest::newRow("digital, tall") << "NumericalClock" << QSize(216, 384) << 216 / 1.2;
}

void tst_ScreenWidgets::dialSize()
{
    QFETCH(QString, type);
    QFETCH(QSize, parent);
    QFETCH(double, size);
    auto wrapper = inside(type, parent.width(), parent.height());
    QVERIFY(wrapper);
    QObject *widget = ScreenFixture::child(wrapper.get(), "widget");
    QCOMPARE(widget->property("tailleHorloge").toDouble(), size);
    QTRY_VERIFY(!widget->property("timeText").toString().isEmpty());
}

void tst_ScreenWidgets::scrollingTextSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pixels");
    QTest::newRow("strip") << QSize(1920, 108) << 54;
    QTest::newRow("block") << QSize(400, 300) << 75;
}

void tst_ScreenWidgets::scrollingTextSize()
{
    QFETCH(QSize, size);
    QFETCH(int, pixels);
    auto wrapper = inside(QStringLiteral("TextDefilement"), size.width(), size.height());
    QVERIFY(wrapper);
    QObject *text = ScreenFixture::child(wrapper.get(), "widget");
    text->setProperty("textDefilement", QStringLiteral("Soldes d'hiver"));
    QCOMPARE(text->property("textPixelSize").toInt(), pixels);
    QObject *scroll = ScreenFixture::child(text, "scroll");
    QVERIFY(scroll->property("running").toBool());
    QCOMPARE(scroll->property("from").toDouble(), double(size.width()));
}

void tst_ScreenWidgets::bannerRunsForwardAndBack()
{
    auto wrapper = inside(QStringLiteral("BacheImage"), 320, 180);
    QVERIFY(wrapper);
    QObject *banner = ScreenFixture::child(wrapper.get(), "widget");
    banner->setProperty("playlistImage",
        QStringList { "qrc:/images/bache1.png", "qrc:/images/bache2.png", "qrc:/images/bache3.png" });
    banner->setProperty("playlistDelay", QStringList { "10", "20", "30" });
    QObject *timer = ScreenFixture::child(banner, "scrollTimer");
    QMetaObject::invokeMethod(banner, "startTimer");
    QCOMPARE(timer->property("interval").toInt(), 1000);
    QList<int> shown { banner->property("currentIndex").toInt() + 1 };
    QList<int> intervals;
    for (int i = 0; i < 5; ++i) {
        QVariant ignored;
        QMetaObject::invokeMethod(banner, "tick", Q_RETURN_ARG(QVariant, ignored));
        intervals << timer->property("interval").toInt() / 1000;
        const int before = banner->property("currentIndex").toInt();
        QTRY_VERIFY_WITH_TIMEOUT(banner->property("currentIndex").toInt() != before, 5000);
        shown << banner->property("currentIndex").toInt() + 1;
        QCOMPARE(banner->property("columnY").toDouble(), -180.0 * (shown.last() - 1));
    }
    QCOMPARE(shown, (QList<int> { 1, 2, 3, 2, 1, 2 }));
    QCOMPARE(intervals, (QList<int> { 15, 25, 35, 25, 15 }));
}

void tst_ScreenWidgets::bannerWithOnePictureRestsInView()
{
    auto wrapper = inside(QStringLiteral("BacheImage"), 320, 180);
    QObject *banner = ScreenFixture::child(wrapper.get(), "widget");
    banner->setProperty("playlistImage", QStringList { "qrc:/images/bache1.png" });
    banner->setProperty("playlistDelay", QStringList { "4" });
    for (int i = 0; i < 2; ++i) {
        QVariant ignored;
        QMetaObject::invokeMethod(banner, "tick", Q_RETURN_ARG(QVariant, ignored));
        QTest::qWait(1700);
        QCOMPARE(banner->property("columnY").toDouble(), 0.0);
        QCOMPARE(banner->property("currentIndex").toInt(), 0);
    }
}

void tst_ScreenWidgets::bannerShorterListGoesToItsLast()
{
    auto wrapper = inside(QStringLiteral("BacheImage"), 320, 180);
    QObject *banner = ScreenFixture::child(wrapper.get(), "widget");
    banner->setProperty("currentIndex", 3);
    banner->setProperty("playlistImage", QStringList { "qrc:/images/bache1.png", "qrc:/images/bache2.png" });
    QCOMPARE(banner->property("currentIndex").toInt(), 1);
    QCOMPARE(banner->property("direction").toInt(), -1);
    QCOMPARE(banner->property("columnY").toDouble(), -180.0);
}

void tst_ScreenWidgets::digitalClockNamesAreTranslated()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/GER.qm")));
    QCoreApplication::installTranslator(&translator);
    auto wrapper = inside(QStringLiteral("NumericalClock"), 384, 216);
    QVERIFY(wrapper);
    QObject *clock = ScreenFixture::child(wrapper.get(), "widget");
    const QStringList days = ScreenFixture::strings(clock->property("dayNames"));
    const QStringList months = ScreenFixture::strings(clock->property("monthNames"));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(days.value(0), QStringLiteral("Sonntag"));
    QCOMPARE(days.value(1), QStringLiteral("Montag"));
    QCOMPARE(months.value(2), QStringLiteral("März"));
    QCOMPARE(months.value(11), QStringLiteral("Dezember"));
}

LUBOX_SCREEN_TEST_MAIN(tst_ScreenWidgets)
#include "tst_ScreenWidgets.moc"
